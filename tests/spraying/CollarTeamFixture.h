/*
 * Seeds the test database for one collar-team month and builds the search filter and user that
 * tests query it with. fillMarch writes inquiry 10, four staff members, five collar bulletins,
 * their samples and six collar-release transactions. The helpers hard-code inquiry 10 and district
 * 1000 in their SQL, so callers choose only numbers, dates, people and collar sizes. marchFilter
 * and centralUser only build values and never touch the database. fillMarch inserts the bulletins
 * before the samples that name them by number.
 */
#pragma once
// A collar team's March in district 1000 of inquiry 10, for the collar-team bonus.
//
// ANA (501) is agent and BETO (502, BM 22222-2) supervisor of bulletins 1 to 3 (02/03, 03/03,
// 04/03); CIDA (503) typed a sample of bulletin 3 and both samples of bulletin 4 (05/03); DUDU
// (504) has no sample. Bulletin 5 (10/04) is after the period. Collars: 1 P, 2 M, 4 G, 5 P,
// 7 P, 8 M (and 9 P after the period). Laboratory codes on bulletins 1 and 3.

#include "support/StaffFixture.h"

#include "canine_survey/records/search/CanineSearch.h"

#include <QDateTime>

namespace vetra::test::collar_team {

// Spans 1 to 31 March 2026, so bulletin 5 of 10 April and the release of 15 April fall outside it;
// every other filter field keeps its default.
inline vetra::canine_survey::CanineSearchFilter marchFilter()
{
    vetra::canine_survey::CanineSearchFilter f;
    f.from = QDate(2026, 3, 1);
    f.to = QDate(2026, 3, 31);
    return f;
}

// The user's district is the string "0" and its current inquiry is 10. serverNow is fixed at 13
// December 2026 at noon, so anything worked out from the server clock gives the same result on
// every run.
inline vetra::canine_survey::SearchUser centralUser()
{
    vetra::canine_survey::SearchUser u;
    u.district = QStringLiteral("0");
    u.cdauxsan = 77;
    u.currentInquiry = 10;
    u.serverNow = QDateTime(QDate(2026, 12, 13), QTime(12, 0));
    return u;
}

// Stores a bulletin with category 'CE' and situation 0, dated at midnight of day. Supervisor, both
// agents and codlab accept an empty QVariant to leave the column null, which is how bulletin 4
// ends up with none of them.
inline void addBulletin(db::Database &db, int number, const QDate &day, const QVariant &supervisor, const QVariant &ace1,
                        const QVariant &ace2, const QVariant &codlab)
{
    execSql(db,
            QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, dtcoleta, cdauxsan1, "
                           "cdauxsan2, numsuperv, codlab, sitboletim) values (10, 1000, :b, 'CE', :d, :a1, :a2, :s, :l, 0)"),
            {{QStringLiteral("b"), number},
             {QStringLiteral("d"), QDateTime(day, QTime(0, 0))},
             {QStringLiteral("a1"), ace1},
             {QStringLiteral("a2"), ace2},
             {QStringLiteral("s"), supervisor},
             {QStringLiteral("l"), codlab}});
}

// Stores collar exactly as given, so "NENHUM" and an empty size reach tamanhoColeira unchanged. An
// empty typist leaves cdauxdig null. Street goes to codlograd; the sequence, type and description
// of the street are the same for every sample.
inline void addSample(db::Database &db, int bulletin, const char *code, const char *collar, int street, int number,
                      const QVariant &typist = {})
{
    execSql(db,
            QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, tamanhoColeira, codlograd, "
                           "seqlograd, tipolograd, desclograd, numendprop, cdauxdig) "
                           "values (10, 1000, :b, :c, :t, :r, 1, 'RUA', 'RUA X', :n, :dig)"),
            {{QStringLiteral("b"), bulletin},
             {QStringLiteral("c"), QString::fromLatin1(code)},
             {QStringLiteral("t"), QString::fromLatin1(collar)},
             {QStringLiteral("r"), street},
             {QStringLiteral("n"), number},
             {QStringLiteral("dig"), typist}});
}

// Stores one collar transaction at 10:00 of day, holding the small, medium and large counts. It
// defaults to a LiberaParaEquipe row with status ATIVO; the calls below override these for the
// inactive row and the Perda row.
inline void addRelease(db::Database &db, int id, int member, const QDate &day, int p, int m, int g,
                       const QString &operation = QStringLiteral("LiberaParaEquipe"),
                       const QString &status = QStringLiteral("ATIVO"))
{
    execSql(db,
            QStringLiteral("insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                           "qt_coleira_media_pronta, qt_coleira_grande_pronta, operacao, status_registro, dataOperacao) "
                           "values (:id, 1000, :c, :p, :m, :g, :op, :st, :d)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("c"), member},
             {QStringLiteral("p"), p},
             {QStringLiteral("m"), m},
             {QStringLiteral("g"), g},
             {QStringLiteral("op"), operation},
             {QStringLiteral("st"), status},
             {QStringLiteral("d"), QDateTime(day, QTime(10, 0))}});
}

inline void fillMarch(db::Database &db)
{
    execSql(db, QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca) values (10, 'INQUERITO 10', 'INQ')"));
    insertStaff(db, {501, 1000, QStringLiteral("ANA")});
    insertStaff(db, {502, 1000, QStringLiteral("BETO")});
    insertStaff(db, {503, 1000, QStringLiteral("CIDA")});
    insertStaff(db, {504, 1000, QStringLiteral("DUDU")});
    execSql(db, QStringLiteral("update zk740006 set BM = '22222-2' where cdauxsan = 502"));

    // Bulletin 3 names 501 as second agent rather than first. Bulletin 4 has no supervisor, no
    // agents and no laboratory code.
    addBulletin(db, 1, QDate(2026, 3, 2), 502, 501, {}, QStringLiteral("L1"));
    addBulletin(db, 2, QDate(2026, 3, 3), 502, 501, {}, {});
    addBulletin(db, 3, QDate(2026, 3, 4), 502, {}, 501, QStringLiteral("L3"));
    addBulletin(db, 4, QDate(2026, 3, 5), {}, {}, {}, {});
    addBulletin(db, 5, QDate(2026, 4, 10), 502, 501, {}, QStringLiteral("L5"));
    // S1 and S2 share number 10 on street 1. S3 and S6 carry NENHUM and S10 an empty size, so only
    // the collars listed in the header have a real size.
    addSample(db, 1, "S1", "P", 1, 10);
    addSample(db, 1, "S2", "M", 1, 10);
    addSample(db, 1, "S3", "NENHUM", 1, 12);
    addSample(db, 2, "S4", "G", 1, 14);
    addSample(db, 2, "S5", "P", 1, 16);
    addSample(db, 3, "S6", "NENHUM", 2, 1);
    // Only S7, S8 and S10 carry typist 503; every other sample leaves the typist null.
    addSample(db, 3, "S7", "P", 2, 3, 503);
    addSample(db, 4, "S8", "M", 3, 1, 503);
    addSample(db, 4, "S10", "", 3, 1, 503);
    addSample(db, 5, "S9", "P", 4, 1);

    // Rows 1 and 2 release on the first day of the period. Row 3 falls after it, and row 6 gives
    // two large collars on its last day. Row 4 is INATIVO with 100 small collars, and row 5 is a
    // Perda of minus two small collars.
    addRelease(db, 1, 501, QDate(2026, 3, 1), 5, 1, 0);
    addRelease(db, 2, 502, QDate(2026, 3, 1), 10, 0, 0);
    addRelease(db, 3, 503, QDate(2026, 4, 15), 7, 0, 0);
    addRelease(db, 4, 501, QDate(2026, 3, 2), 100, 0, 0, QStringLiteral("LiberaParaEquipe"), QStringLiteral("INATIVO"));
    addRelease(db, 5, 501, QDate(2026, 3, 3), -2, 0, 0, QStringLiteral("Perda"));
    addRelease(db, 6, 503, QDate(2026, 3, 31), 0, 0, 2);
}

} // namespace vetra::test::collar_team
