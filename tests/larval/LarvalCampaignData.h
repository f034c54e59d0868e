#pragma once
// Larval campaigns for the export, statistics and archiving tests: a survey with its bulletins,
// inspected properties, exams, positive addresses and concluded blocks, a treatment with its
// places and pending addresses, and the registers they lean on.

#include "support/StaffFixture.h"

#include <QDate>

namespace vetra::test {

// The registers: coverage areas, staff, weeks, deposit types and blocks of districts 2000 and 3000.
inline void seedLarvalRegisters(db::Database &db)
{
    execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2001, 'VILA NOVA')"));
    execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 3001, 'CENTRO')"));
    execSql(db, QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, tpvinsan, nridedis, cdatisan, cdsensan) "
                               "values (41, 'MARTA', 'EFETIVO', 2000, 'OPE', 'segredo')"));
    execSql(db, QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, tpvinsan, nridedis, cdatisan) "
                               "values (51, 'JOSE', 'CONTRATO', 3000, 'OPE')"));
    execSql(db, QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                               "values (2026, 10, :a, :b, 'SE 10/2026')"),
            {{QStringLiteral("a"), QDate(2026, 3, 1)}, {QStringLiteral("b"), QDate(2026, 3, 7)}});
    execSql(db, QStringLiteral("insert into zk740020 (nridedep, dsidedep) values (1, 'PNEU')"));
    execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (2000, 2001, '00012')"));
    execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (3000, 3001, '00077')"));
}

// Survey `campaign`: bulletins 1..bulletins on `day`, alternately in districts 2000 and 3000;
// each with `units` inspected properties, the first of type "PE" and the others "R"; every
// property has one exam and the second one a positive address. Blocks concluded: one.
inline void seedSurvey(db::Database &db, int campaign, int bulletins, int units, const QDate &day = QDate(2026, 3, 5))
{
    execSql(db, QStringLiteral("insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
                               "values (:n, :d, 'LIR', 10.5, :a, :b)"),
            {{QStringLiteral("n"), campaign}, {QStringLiteral("d"), QStringLiteral("LIRAa %1").arg(campaign)},
             {QStringLiteral("a"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
             {QStringLiteral("b"), QDateTime(QDate(2026, 3, 31), QTime(0, 0))}});
    for (int b = 1; b <= bulletins; ++b) {
        const int district = b % 2 ? 2000 : 3000;
        execSql(db, QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridesep, dtreaati) "
                                   "values (:n, :b, :d, :a, 41, 10, :day)"),
                {{QStringLiteral("n"), campaign}, {QStringLiteral("b"), b}, {QStringLiteral("d"), district},
                 {QStringLiteral("a"), district + 1}, {QStringLiteral("day"), day}});
        for (int u = 1; u <= units; ++u) {
            const QVariantMap key{{QStringLiteral("n"), campaign}, {QStringLiteral("b"), b}, {QStringLiteral("u"), u}};
            QVariantMap unit = key;
            unit.insert(QStringLiteral("t"), u == 1 ? QStringLiteral("PE") : QStringLiteral("R"));
            execSql(db, QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                                       "values (:n, :b, :u, '00012', :t, 'Sim')"),
                    unit);
            execSql(db, QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa) "
                                       "values (:n, :b, :u, 1, 1, 3)"),
                    key);
            if (u == 2)
                execSql(db, QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) "
                                           "values (:n, :b, :u, 100, 12, 'FUNDOS')"),
                        key);
        }
    }
    execSql(db, QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                               "values (1, :n, 2000, 2001, '00012', :day)"),
            {{QStringLiteral("n"), campaign}, {QStringLiteral("day"), day}});
}

// Treatment `campaign` following survey `survey`: bulletins 1..bulletins on `day`, alternately
// in districts 2000 and 3000, each with `places` treated places, the first of type "PE"; the
// last place of each bulletin is pending (refused) with its address. Blocks concluded: one.
inline void seedTreatment(db::Database &db, int campaign, int survey, int bulletins, int places,
                          const QDate &day = QDate(2026, 3, 6))
{
    execSql(db, QStringLiteral("insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes) "
                               "values (:n, :d, 'FOCAL', :a, :b, :s)"),
            {{QStringLiteral("n"), campaign}, {QStringLiteral("d"), QStringLiteral("TRAT %1").arg(campaign)},
             {QStringLiteral("a"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
             {QStringLiteral("b"), QDateTime(QDate(2026, 3, 31), QTime(0, 0))}, {QStringLiteral("s"), survey}});
    for (int b = 1; b <= bulletins; ++b) {
        const int district = b % 2 ? 2000 : 3000;
        execSql(db, QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, dtreaatt) "
                                   "values (:n, :b, :d, 'F', :a, 41, :day)"),
                {{QStringLiteral("n"), campaign}, {QStringLiteral("b"), b}, {QStringLiteral("d"), district},
                 {QStringLiteral("a"), district + 1}, {QStringLiteral("day"), day}});
        for (int p = 1; p <= places; ++p) {
            const QVariantMap key{{QStringLiteral("n"), campaign}, {QStringLiteral("b"), b}, {QStringLiteral("p"), p}};
            QVariantMap place = key;
            place.insert(QStringLiteral("t"), p == 1 ? QStringLiteral("PE") : QStringLiteral("R"));
            place.insert(QStringLiteral("pend"), p == places ? QVariant(QStringLiteral("Rec")) : QVariant());
            execSql(db, QStringLiteral("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, cdpenloc) "
                                       "values (:n, :b, :p, '00012', :t, :pend)"),
                    place);
            if (p == places)
                execSql(db, QStringLiteral("insert into zk740013 (nridetra, nrideatt, nrideloc, nridelog, nrendent, tpsitent) "
                                           "values (:n, :b, :p, 100, 7, 'R')"),
                        key);
        }
    }
    execSql(db, QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                               "values (2, :n, 2000, 2001, '00012', :day)"),
            {{QStringLiteral("n"), campaign}, {QStringLiteral("day"), day}});
}

} // namespace vetra::test
