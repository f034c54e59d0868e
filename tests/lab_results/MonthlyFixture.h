/*
 * Seeds two canine inquiries, quota rows and bulletins with samples in every state the monthly
 * controls, the canine-inquiry statistics and the monthly sheet tell apart. SetUp runs the base
 * setup first, then adds each row through three helpers. bulletin() adds the bulletin, sets its
 * area, category and collection date, and records when its laboratory code was given. sample()
 * adds a sample under a bulletin added before it, then sets its result, release mark, sample and
 * returned flags and a dog name built from the code.
 */
#pragma once
// Samples of inquiry 12 (reference year 2025) and 13 (2024) for the monthly controls, the
// canine-inquiry statistics and the monthly sheet.
//
// Quota rows of inquiry 12: "1" (1000: 7), "2" (nothing), "12" (1000: 10, 2000: 20, CCZ: 5),
// all of 2025.
//   1000/1 code 1DZ1 (given 05/12/2025), area 101, census "CE", collected 03/12/2025:
//     A1 NR, A2 PO, A3 RE, A4 AI, A5 NR not released, A6 IN returned, A7 MO typed without
//     sample, A8 released without result, A9 SA
//   1000/2 code 1DZ2 (given 31/12/2025 23:00), area 102, "AM": B1 AI typed without sample
//   2000/3 code 2JA1 (given 10/01/2025), area 201, "CE": C1 NR, C2 PO not released
//   0/4 code 0DZ1 (given 20/12/2024), area 1, "CE": D1 PO
//   10/9 code 0DZ7 (the laboratory's, given 06/12/2025): K1 NR
//   without protocol: 1000/5 collected 31/12/2025 23:30 (E1, E2), 2000/6 on 02/01/2026 (F1),
//     0/7 on 15/01/2025 (G1), 3000/8 on 10/12/2024 (H1)
//   inquiry 13: 1000/1 code 1DZ9 (given 10/12/2025): X1 NR
// Released means "OK"; every sample not said otherwise has its sample and was not returned.

#include "support/CanineFixture.h"

#include <QDateTime>

namespace vetra::test {

// Every row is added in SetUp, so each test of a deriving class starts from the same data on a
// fresh database.
class MonthlyDbTest : public CanineDbTest
{
protected:
    // Matches the inquiry that the quota rows and most bulletins belong to; inquiry 13 only adds
    // X1.
    static constexpr int kInca = 12;

    void SetUp() override
    {
        // Runs before any row is added here, since every helper below writes through db() and the
        // base class's addBulletin/addSample.
        CanineDbTest::SetUp();
        inquiry(12, QStringLiteral("CANINO 2025"), QStringLiteral("2025"));
        inquiry(13, QStringLiteral("CANINO 2024"), QStringLiteral("2024"));

        // Quota codes 1, 2 and 3 cover months "1", "2" and "12"; code 2 keeps every column at 0,
        // so a month can have a quota row that asks for nothing.
        quota(1, QStringLiteral("1"), {{QStringLiteral("cota1000"), 7}});
        quota(2, QStringLiteral("2"), {});
        quota(3, QStringLiteral("12"),
              {{QStringLiteral("cota1000"), 10}, {QStringLiteral("cota2000"), 20}, {QStringLiteral("cotaCCZ"), 5}});

        // Code 1DZ1 is given on 05/12/2025 at 10:00, two days after collection, so a test can tell
        // a count by code date from one by collection date.
        bulletin(12, 1000, 1, 1, QStringLiteral("1DZ1"), QDateTime(QDate(2025, 12, 5), QTime(10, 0)), 101,
                 QStringLiteral("CE"), QDateTime(QDate(2025, 12, 3), QTime(0, 0)));
        sample(12, 1000, 1, QStringLiteral("A1"), QStringLiteral("NR"), true);
        sample(12, 1000, 1, QStringLiteral("A2"), QStringLiteral("PO"), true);
        sample(12, 1000, 1, QStringLiteral("A3"), QStringLiteral("RE"), true);
        sample(12, 1000, 1, QStringLiteral("A4"), QStringLiteral("AI"), true);
        sample(12, 1000, 1, QStringLiteral("A5"), QStringLiteral("NR"), false);
        // Passed as with sample "1" and returned "1"; the two trailing arguments override the
        // defaults of sample().
        sample(12, 1000, 1, QStringLiteral("A6"), QStringLiteral("IN"), true, QStringLiteral("1"), QStringLiteral("1"));
        // Typed without sample: LabSemComAmostra gets "0", so A7 counts as released MO with no
        // physical sample.
        sample(12, 1000, 1, QStringLiteral("A7"), QStringLiteral("MO"), true, QStringLiteral("0"), QStringLiteral("0"));
        // Released ("OK") but with a null result, which is the "released without result" case.
        sample(12, 1000, 1, QStringLiteral("A8"), {}, true);
        sample(12, 1000, 1, QStringLiteral("A9"), QStringLiteral("SA"), true);
        // Extra columns only A1 carries, for the sheet's lot and per-method results; the long dog
        // name replaces the "CAO A1" that sample() set.
        execSql(db(), QStringLiteral("update zk740042 set nomecao = 'BIDU DA SILVA SAUROPODE', NumLotRIFI = 'L77', "
                                     "resultelisa = 'NR', resultrifi = 'NE' where codamostra = 'A1'"));

        // Given at 23:00 on the last day of 2025, so it tests the end of December and of the year
        // as a bound.
        bulletin(12, 1000, 2, 1, QStringLiteral("1DZ2"), QDateTime(QDate(2025, 12, 31), QTime(23, 0)), 102,
                 QStringLiteral("AM"), QDateTime(QDate(2025, 12, 20), QTime(0, 0)));
        sample(12, 1000, 2, QStringLiteral("B1"), QStringLiteral("AI"), true, QStringLiteral("0"), QStringLiteral("0"));

        bulletin(12, 2000, 3, 2, QStringLiteral("2JA1"), QDateTime(QDate(2025, 1, 10), QTime(8, 0)), 201,
                 QStringLiteral("CE"), QDateTime(QDate(2025, 1, 8), QTime(0, 0)));
        sample(12, 2000, 3, QStringLiteral("C1"), QStringLiteral("NR"), true);
        sample(12, 2000, 3, QStringLiteral("C2"), QStringLiteral("PO"), false);

        // District 0 with its code given in December 2024, the year before inquiry 12's reference
        // year 2025.
        bulletin(12, 0, 4, 3, QStringLiteral("0DZ1"), QDateTime(QDate(2024, 12, 20), QTime(8, 0)), 1,
                 QStringLiteral("CE"), QDateTime(QDate(2024, 12, 18), QTime(0, 0)));
        sample(12, 0, 4, QStringLiteral("D1"), QStringLiteral("PO"), true);

        // District 10 has no area; the null QVariant is bound as is to nrideaab.
        bulletin(12, 10, 9, 4, QStringLiteral("0DZ7"), QDateTime(QDate(2025, 12, 6), QTime(8, 0)), {},
                 QStringLiteral("CE"), QDateTime(QDate(2025, 12, 4), QTime(0, 0)));
        sample(12, 10, 9, QStringLiteral("K1"), QStringLiteral("NR"), true);

        // No protocol and no code: numproto, codlab and given are null, so no zk740045 row is
        // written and only the collection date can place these samples in a month.
        bulletin(12, 1000, 5, {}, {}, {}, 103, QStringLiteral("CE"), QDateTime(QDate(2025, 12, 31), QTime(23, 30)));
        sample(12, 1000, 5, QStringLiteral("E1"), {}, false);
        sample(12, 1000, 5, QStringLiteral("E2"), {}, false);
        // F1 is collected on 02/01/2026, after inquiry 12's reference year.
        bulletin(12, 2000, 6, {}, {}, {}, 202, QStringLiteral("CE"), QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        sample(12, 2000, 6, QStringLiteral("F1"), {}, false);
        bulletin(12, 0, 7, {}, {}, {}, 2, QStringLiteral("CE"), QDateTime(QDate(2025, 1, 15), QTime(0, 0)));
        sample(12, 0, 7, QStringLiteral("G1"), {}, false);
        // H1 is collected in December 2024, in district 3000, which has no quota column set.
        bulletin(12, 3000, 8, {}, {}, {}, 301, QStringLiteral("CE"), QDateTime(QDate(2024, 12, 10), QTime(0, 0)));
        sample(12, 3000, 8, QStringLiteral("H1"), {}, false);

        // Inquiry 13's code is given in December 2025 while its sample was collected on
        // 03/12/2024, so code date and collection date fall in different years.
        bulletin(13, 1000, 1, 1, QStringLiteral("1DZ9"), QDateTime(QDate(2025, 12, 10), QTime(8, 0)), 101,
                 QStringLiteral("CE"), QDateTime(QDate(2024, 12, 3), QTime(0, 0)));
        sample(13, 1000, 1, QStringLiteral("X1"), QStringLiteral("NR"), true);
    }

    void inquiry(int numinca, const QString &desc, const QString &year)
    {
        // Sets both the description and the reference year that the monthly filters read.
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (:i, :d, :a)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), desc}, {QStringLiteral("a"), year}});
    }

    // A quota row of inquiry 12 for 2025; columns not given are 0.
    void quota(int code, const QString &month, const QVariantMap &columns)
    {
        // Inserts every cota column as 0 with inquiry 12 and year 2025 fixed in the SQL, so a
        // quota row only differs by its code, its month and the columns passed in.
        execSql(db(), QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno, cota1000, cota2000, "
                                     "cota3000, cota4000, cota5000, cota6000, cota7000, cota8000, cota9000, cotaCCZ) "
                                     "values (:c, 12, :m, 2025, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("m"), month}});
        // Each key is spliced into the SQL text as a column name, not bound, so it has to be a
        // real zk740047 column such as "cota1000".
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            execSql(db(), QStringLiteral("update zk740047 set %1 = :v where CodigoCota = :c").arg(it.key()),
                    {{QStringLiteral("v"), it.value()}, {QStringLiteral("c"), code}});
    }

    // A bulletin with its laboratory code given at `given` (none without a code).
    void bulletin(int numinca, int district, int number, const QVariant &numproto, const QVariant &codlab,
                  const QVariant &given, const QVariant &area, const QString &category, const QDateTime &collected)
    {
        // The numproto QVariant may be null; the bulletin is then left without a protocol.
        addBulletin({numinca, district, number}, numproto, {}, codlab);
        execSql(db(), QStringLiteral("update zk740041 set nrideaab = :a, catboletim = :c, dtcoleta = :t "
                                     "where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("a"), area},
                 {QStringLiteral("c"), category},
                 {QStringLiteral("t"), collected},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
        // A null codlab writes no code row, so the given date is ignored; a bulletin with a code
        // but a null date would still get a row.
        if (!codlab.isNull())
            execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca, dtcodlab) values (:l, :i, :t)"),
                    {{QStringLiteral("l"), codlab}, {QStringLiteral("i"), numinca}, {QStringLiteral("t"), given}});
    }

    // By default a sample has its sample ("1") and was not returned ("0").
    void sample(int numinca, int district, int number, const QString &code, const QVariant &result, bool released,
                const QString &withSample = QStringLiteral("1"), const QString &returned = QStringLiteral("0"))
    {
        addSample({numinca, district, number}, code);
        // confamostra gets "OK" when released and a null string otherwise, so "not released" means
        // a null column, not an empty one.
        execSql(db(),
                QStringLiteral("update zk740042 set resultamostra = :r, confamostra = :k, LabSemComAmostra = :s, "
                               "LabAmostraDevolvida = :v, nomecao = :n "
                               "where numinca = :i and numdistrito = :d and codamostra = :c"),
                {{QStringLiteral("r"), result},
                 {QStringLiteral("k"), released ? QVariant(QStringLiteral("OK")) : QVariant(QMetaType::fromType<QString>())},
                 {QStringLiteral("s"), withSample},
                 {QStringLiteral("v"), returned},
                 {QStringLiteral("n"), QStringLiteral("CAO ") + code},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("c"), code}});
    }
};

} // namespace vetra::test
