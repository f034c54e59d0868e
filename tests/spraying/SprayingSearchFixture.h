/*
 * Builds the search data set with plain SQL: three operations, two spraying categories, six staff
 * members, one block with coordinates, four bulletins and six houses. addSearchFixture is the
 * entry point. It writes operations, categories and staff first, then the bulletins, then the
 * houses that name their bulletin by number, operation and district. House is a bag of fields
 * filled positionally, and its defaults place a house in operation 4, district 3000, block 00012,
 * sector 41.
 */
#pragma once
// Sprayed houses of two operations and two districts for the spraying search and the typist
// productivity: bulletins 57 and 58 of district 3000 (operation 4) in March 2019, bulletin 59 of
// 31/03/2019 23:59:30 (just after the search's period), bulletin 7 of district 1000 (operation 12),
// and operation 13 without bulletins.

#include "support/StaffFixture.h"

namespace vetra::test::spraying_search {

// category goes to id_Borrifacao_Categoria, while catbole is always 'AM' and numsitu always 0.
// week is free text stored as given. modifier and modifiedAt default to null, and only bulletin 57
// sets them.
inline void addBulletin(db::Database &db, int numbole, int oper, int district, const QVariant &area,
                        const QDateTime &day, const QVariant &week, int category, int agent, int supervisor,
                        int typist, const QDateTime &typed, const QVariant &modifier = {},
                        const QVariant &modifiedAt = {})
{
    execSql(db,
            QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, semepid,"
                           " catbole, numsupe, numsitu, numdigi, datdigi, ModificadoPor, ModificadiEm,"
                           " id_Borrifacao_Categoria, id_intercorrencia) values (:b, :o, :d, :a, :dt, :ag, :w, 'AM', :s,"
                           " 0, :t, :tt, :m, :mt, :c, 1)"),
            {{QStringLiteral("b"), numbole},
             {QStringLiteral("o"), oper},
             {QStringLiteral("d"), district},
             {QStringLiteral("a"), area},
             {QStringLiteral("dt"), day},
             {QStringLiteral("ag"), agent},
             {QStringLiteral("w"), week},
             {QStringLiteral("s"), supervisor},
             {QStringLiteral("t"), typist},
             {QStringLiteral("tt"), typed},
             {QStringLiteral("m"), modifier},
             {QStringLiteral("mt"), modifiedAt},
             {QStringLiteral("c"), category}});
}

// The addHouse calls fill this aggregate with brace lists in member order, so reordering fields
// changes what each of those calls means. Members past the last value given keep their defaults.
struct House
{
    QString seqbole;
    int numbole = 0;
    int oper = 4;
    int district = 3000;
    QString block = QStringLiteral("00012");
    QVariant sector = 41;
    QString owner;
    QVariant streetCode;
    QString street;
    QVariant number;
    int situation = 0;
    // Load, product, unit and reason stay null when left empty; that is how the closed house gets
    // no product.
    QVariant load;
    QVariant product;
    QVariant unit;
    QVariant reason;
};

inline void addHouse(db::Database &db, const House &h)
{
    // Every house gets street sequence 1, type RUA, apartment 'CASA 2' and the same observation
    // text; only the members of House vary.
    execSql(db,
            QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nrsetctm, nomprop,"
                           " codlogr, seqlogr, tiplogr, deslogr, numende, numapto, quacarg, proutil, uniborr, motirec,"
                           " obsborr, SituacaoBoletim) values (:s, :b, :o, :d, :q, :st, :n, :cl, 1, 'RUA', :l, :e, 'CASA 2',"
                           " :c, :p, :u, :m, 'CÃO BRAVO', :sit)"),
            {{QStringLiteral("s"), h.seqbole},
             {QStringLiteral("b"), h.numbole},
             {QStringLiteral("o"), h.oper},
             {QStringLiteral("d"), h.district},
             {QStringLiteral("q"), h.block},
             {QStringLiteral("st"), h.sector},
             {QStringLiteral("n"), h.owner},
             {QStringLiteral("cl"), h.streetCode},
             {QStringLiteral("l"), h.street},
             {QStringLiteral("e"), h.number},
             {QStringLiteral("c"), h.load},
             {QStringLiteral("p"), h.product},
             {QStringLiteral("u"), h.unit},
             {QStringLiteral("m"), h.reason},
             {QStringLiteral("sit"), h.situation}});
}

inline void addSearchFixture(db::Database &db)
{
    // Operation 4 is the only one with start and end dates. Operations 12 and 13 have neither, and
    // 13 gets no bulletin at all.
    execSql(db, QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER) values"
                               " (4, 'OPERAÇÃO MARÇO', :i, :f)"),
            {{QStringLiteral("i"), QDateTime(QDate(2019, 3, 1), QTime(0, 0))},
             {QStringLiteral("f"), QDateTime(QDate(2019, 3, 31), QTime(0, 0))}});
    execSql(db, QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER) values (12, 'OPERAÇÃO DOZE')"));
    execSql(db, QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER) values (13, 'OPERAÇÃO VAZIA')"));
    execSql(db, QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome) values (1, 'AM - AMOSTRAL')"));
    execSql(db, QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome) values (2, 'DE - DENÚNCIA')"));
    insertStaff(db, {11, 3000, QStringLiteral("ana agente"), QStringLiteral("ANA")});
    insertStaff(db, {12, 3000, QStringLiteral("bruno supervisor"), QStringLiteral("BRUNO")});
    insertStaff(db, {13, 3000, QStringLiteral("carla digitadora"), QStringLiteral("CARLA")});
    insertStaff(db, {14, 3000, QStringLiteral("davi"), QStringLiteral("DAVI")});
    insertStaff(db, {15, 3000, QStringLiteral("elisa supervisora"), QStringLiteral("ELISA")});
    insertStaff(db, {21, 1000, QStringLiteral("zeca agente"), QStringLiteral("ZECA")});
    // Only house 3A57 (bulletin 57, area 31, sector 41, block 00012) matches this block row and
    // its coordinates; no block row exists for the other houses.
    execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm, coo_x, coo_y) values"
                               " (3000, 31, 41, '00012', -49.25, -16.5)"));

    const QDate march4(2019, 3, 4);
    const QDate march31(2019, 3, 31);
    // Bulletin 57 is typed by 13 on 5 March and modified by 14 on 6 March at 10:20:30. Bulletin 58
    // is typed by 13 on 1 April with supervisor 15 and category 2.
    addBulletin(db, 57, 4, 3000, 31, QDateTime(march4, QTime(0, 0)), QStringLiteral("SE 10/2019 (03/03 a 09/03)"), 1,
                11, 12, 13, QDateTime(QDate(2019, 3, 5), QTime(9, 0)), 14,
                QDateTime(QDate(2019, 3, 6), QTime(10, 20, 30)));
    addBulletin(db, 58, 4, 3000, 32, QDateTime(march31, QTime(0, 0)), QStringLiteral("SE 14/2019"), 2, 11, 15, 13,
                QDateTime(QDate(2019, 4, 1), QTime(8, 0)));
    // Only the time of day separates this bulletin from 58. Its typist is 14, while 57 and 58 are
    // typed by 13.
    addBulletin(db, 59, 4, 3000, 32, QDateTime(march31, QTime(23, 59, 30)), QStringLiteral("SE 14/2019"), 2, 11, 15,
                14, QDateTime(QDate(2019, 4, 1), QTime(8, 30)));
    addBulletin(db, 7, 12, 1000, 5, QDateTime(QDate(2019, 3, 10), QTime(0, 0)), QStringLiteral("SE 11/2019"), 1, 21,
                21, 21, QDateTime(QDate(2019, 3, 11), QTime(14, 0)));

    // Values follow House's member order: code, bulletin, operation, district, block, sector,
    // owner, street code, street, number, situation, load, product, unit, reason.
    addHouse(db, {QStringLiteral("3A57"), 57, 4, 3000, QStringLiteral("00012"), 41, QStringLiteral("MARIA SILVA"), 500,
                  QStringLiteral("DAS FLORES"), 10, 0, 2.5, QStringLiteral("DELTAMETRINA - SC"), 0, {}});
    addHouse(db, {QStringLiteral("3B57"), 57, 4, 3000, QStringLiteral("00013"), 42, QStringLiteral("JOÃO"), 501,
                  QStringLiteral("NOVA"), 11, 0, 1.5, QStringLiteral("DELTAMETRINA - SC"), 2, {}});
    // 3C57 is the only house with situation 1. It has reason 1 and no load, product or unit.
    addHouse(db, {QStringLiteral("3C57"), 57, 4, 3000, QStringLiteral("00013"), 42, QStringLiteral("PEDRO"), 501,
                  QStringLiteral("NOVA"), 12, 1, {}, {}, {}, 1});
    addHouse(db, {QStringLiteral("3A58"), 58, 4, 3000, QStringLiteral("00020"), 43, QStringLiteral("LUCAS"), 502,
                  QStringLiteral("DO SOL"), 7, 0, 3, QStringLiteral("LAMBDACYALOTRINA - PM"), 1, {}});
    addHouse(db, {QStringLiteral("3A59"), 59, 4, 3000, QStringLiteral("00020"), 43, QStringLiteral("MARIO"), 502,
                  QStringLiteral("DO SOL"), 9, 0, 1, QStringLiteral("DELTAMETRINA - SC"), 0, {}});
    // 1A7 is the only house of operation 12 and district 1000.
    addHouse(db, {QStringLiteral("1A7"), 7, 12, 1000, QStringLiteral("00001"), 2, QStringLiteral("MARIANA"), 900,
                  QStringLiteral("DAS FLORES ALTAS"), 3, 0, 4, QStringLiteral("DELTAMETRINA - SC"), 0, {}});
}

} // namespace vetra::test::spraying_search
