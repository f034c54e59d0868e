/*
 * Seeds spraying bulletin headers, raw house rows and blocks with plain SQL, and reads houses back
 * either as one row's stored columns or as the sorted list of a bulletin's house codes.
 * workedHouse and closedHouse only build SprayedHouse values, which tests hand to the program's
 * own code to write. A header goes in before its houses. houseAsRead takes whatever row its query
 * is on right after opening, so the house it asks for should exist.
 */
#pragma once
// A spraying bulletin header of the test's database, made with a plain insert, and the rows the
// sprayed-house tests read.

#include "support/StaffFixture.h"

#include "spraying/records/bulletins/BulletinKey.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "platform/db/AsRead.h"
#include "platform/db/Query.h"

namespace vetra::test::sprayed_houses {

// Bulletin 57 of district 3000 in operation 4.
inline const vetra::spraying::BulletinKey bulletin57{57, 4, 3000};

// Area defaults to 31. The same time, 2 March 2026 at 08:00, is stored both as the spraying date
// and as the typing date, with agent 11, supervisor 12 and typist 13.
inline void addHeader(db::Database &db, const vetra::spraying::BulletinKey &key, const QVariant &area = 31)
{
    execSql(db,
            QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, catbole, "
                           "numsupe, numsitu, numdigi, datdigi, id_intercorrencia) values (:b, :o, :d, :a, :dt, 11, "
                           "'DE', 12, 0, 13, :dt, 1)"),
            {{QStringLiteral("b"), key.numbole},
             {QStringLiteral("o"), key.numIdtoOper},
             {QStringLiteral("d"), key.nridedis},
             {QStringLiteral("a"), area},
             {QStringLiteral("dt"), QDateTime(QDate(2026, 3, 2), QTime(8, 0))}});
}

// A house stored as another program would, with only its code, block and situation.
inline void addRawHouse(db::Database &db, const vetra::spraying::BulletinKey &key, const QString &seqbole,
                        const QString &street = QStringLiteral("RUA A"))
{
    // The block is stored zero-padded as '00012', unlike the '12' of the built houses. Situation
    // is 1, reason 0 and typist 13; every other column is left to the table.
    execSql(db,
            QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, deslogr, "
                           "SituacaoBoletim, motirec, numdigi) values (:s, :b, :o, :d, '00012', :r, 1, 0, 13)"),
            {{QStringLiteral("s"), seqbole},
             {QStringLiteral("b"), key.numbole},
             {QStringLiteral("o"), key.numIdtoOper},
             {QStringLiteral("d"), key.nridedis},
             {QStringLiteral("r"), street}});
}

// Stores the block code exactly as given, so any padding is up to the caller.
inline void addBlock(db::Database &db, int district, int area, int sector, const QString &block)
{
    execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm) values (:d, :a, :s, :q)"),
            {{QStringLiteral("d"), district}, {QStringLiteral("a"), area}, {QStringLiteral("s"), sector},
             {QStringLiteral("q"), block}});
}

// The codes of the bulletin's houses, in code order.
// A house as a screen read it: the columns a change writes, as stored.
inline db::AsRead houseAsRead(db::Database &db, const vetra::spraying::BulletinKey &key, const QString &seqbole)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select * from zk740052 where seqbole = :s and numbole = :n and num_idto_oper = :o "
                            "and nridedis = :d"));
    q.bind(QStringLiteral("s"), seqbole);
    q.bind(QStringLiteral("n"), key.numbole);
    q.bind(QStringLiteral("o"), key.numIdtoOper);
    q.bind(QStringLiteral("d"), key.nridedis);
    q.open();
    // Keeps only the columns that houseColumns names, taken from the row that matches all four key
    // parts.
    return db::AsRead::fromCurrentRow(q, vetra::spraying::houseColumns());
}

// Each code is trimmed before it is returned, and the database's ordering of seqbole decides the
// order of the list.
inline QStringList codes(db::Database &db, const vetra::spraying::BulletinKey &key)
{
    QStringList list;
    for (const QVariantList &row :
         rowsOf(db, QStringLiteral("select seqbole from zk740052 where numbole = :b and num_idto_oper = :o and nridedis = :d "
                                   "order by seqbole"),
                {{QStringLiteral("b"), key.numbole}, {QStringLiteral("o"), key.numIdtoOper}, {QStringLiteral("d"), key.nridedis}}))
        list << row.value(0).toString().trimmed();
    return list;
}

// A worked house: load 2,5 of deltamethrin inside and outside.
inline vetra::spraying::SprayedHouse workedHouse(const QString &block = QStringLiteral("12"))
{
    // Situation 0 with a load, product and unit set; the address fields make the house complete.
    vetra::spraying::SprayedHouse h;
    h.numquat = block;
    h.nrsetctm = 41;
    h.nomprop = QStringLiteral("MARIA");
    h.codlogr = 500;
    h.seqlogr = 1;
    h.tiplogr = QStringLiteral("RUA");
    h.deslogr = QStringLiteral("DAS FLORES");
    h.numende = 10;
    h.situation = 0;
    h.quacarg = 2.5;
    h.proutil = QStringLiteral("DELTAMETRINA - SC");
    h.uniborr = 2;
    return h;
}

// Sets only the block, situation 1 and reason 0; every other field keeps SprayedHouse's default.
inline vetra::spraying::SprayedHouse closedHouse()
{
    vetra::spraying::SprayedHouse h;
    h.numquat = QStringLiteral("12");
    h.situation = 1;
    h.motirec = 0;
    return h;
}

} // namespace vetra::test::sprayed_houses
