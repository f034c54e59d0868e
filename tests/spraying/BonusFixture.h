#pragma once
// A small spraying month of district 3000 for the bonus tables: two agents, a bulletin without
// agent, an incident that keeps a day out, a bulletin of another district and one after the
// period.
//
// ANA (21, BM 11111-1): 02/03 two houses sprayed inside; 03/03 four outside; 04/03 three inside
// and outside, one closed, one refused; 05/03 (incident 2) five inside and outside; 10/04 one
// inside. BRUNO (22, no BM): 06/03 one closed, one refused. No agent: 02/03 one inside.
// CARLA (23) works in district 4000: 02/03 one inside.

#include "support/StaffFixture.h"

#include <QDateTime>

namespace vetra::test::bonus {

inline const QDate periodFrom{2026, 3, 1};
inline const QDate periodTo{2026, 3, 31};

inline void addBulletin(db::Database &db, int numbole, int district, const QDateTime &day, const QVariant &agent,
                        const QVariant &incident = 1, int oper = 4)
{
    execSql(db,
            QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, catbole, "
                           "numsupe, numsitu, id_intercorrencia) values (:b, :o, :d, 31, :dt, :ag, 'DE', 12, 0, :inc)"),
            {{QStringLiteral("b"), numbole},
             {QStringLiteral("o"), oper},
             {QStringLiteral("d"), district},
             {QStringLiteral("dt"), day},
             {QStringLiteral("ag"), agent},
             {QStringLiteral("inc"), incident}});
}

// count houses of the bulletin: part sprayed uniborr (null for none), reason motirec (null for none).
inline void addHouses(db::Database &db, int numbole, int district, int count, const QVariant &uniborr,
                      const QVariant &motirec = {}, int oper = 4)
{
    static int next = 0;
    for (int i = 0; i < count; ++i) {
        execSql(db,
                QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, uniborr, motirec, "
                               "SituacaoBoletim) values (:s, :b, :o, :d, '12', :u, :m, :sit)"),
                {{QStringLiteral("s"), QStringLiteral("H%1").arg(++next)},
                 {QStringLiteral("b"), numbole},
                 {QStringLiteral("o"), oper},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("u"), uniborr},
                 {QStringLiteral("m"), motirec},
                 {QStringLiteral("sit"), motirec.isNull() ? 0 : 1}});
    }
}

inline void setWeight(db::Database &db, const QString &name, const QString &value)
{
    execSql(db, QStringLiteral("delete from Parametro where nome_parametro = :n"), {{QStringLiteral("n"), name}});
    execSql(db, QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values (:n, :v)"),
            {{QStringLiteral("n"), name}, {QStringLiteral("v"), value}});
}

inline QDateTime at(int month, int day, int hour = 9)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, 0));
}

inline void fillMonth(db::Database &db)
{
    insertStaff(db, {21, 3000, QStringLiteral("ana"), QStringLiteral("Ana Lima")});
    insertStaff(db, {22, 3000, QStringLiteral("bruno"), QStringLiteral("Bruno Reis")});
    insertStaff(db, {23, 4000, QStringLiteral("carla"), QStringLiteral("Carla Dias")});
    execSql(db, QStringLiteral("update zk740006 set BM = '11111-1' where cdauxsan = 21"));
    execSql(db, QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) "
                               "values (2, 'CHUVA', 'ATIVO')"));

    addBulletin(db, 1, 3000, at(3, 2), 21);
    addHouses(db, 1, 3000, 2, 0);
    addBulletin(db, 2, 3000, at(3, 3), 21, QVariant());
    addHouses(db, 2, 3000, 4, 1);
    addBulletin(db, 3, 3000, at(3, 4, 23), 21);
    addHouses(db, 3, 3000, 3, 2);
    addHouses(db, 3, 3000, 1, QVariant(), 0);
    addHouses(db, 3, 3000, 1, QVariant(), 1);
    addBulletin(db, 4, 3000, at(3, 5), 21, 2);
    addHouses(db, 4, 3000, 5, 2);
    addBulletin(db, 5, 3000, at(4, 10), 21);
    addHouses(db, 5, 3000, 1, 0);
    addBulletin(db, 6, 3000, at(3, 6), 22);
    addHouses(db, 6, 3000, 1, QVariant(), 0);
    addHouses(db, 6, 3000, 1, QVariant(), 1);
    addBulletin(db, 7, 3000, at(3, 2), QVariant());
    addHouses(db, 7, 3000, 1, 0);
    addBulletin(db, 8, 4000, at(3, 2), 23);
    addHouses(db, 8, 4000, 1, 0);
}

} // namespace vetra::test::bonus
