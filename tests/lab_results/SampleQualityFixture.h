#pragma once
// Released samples of inquiry 12 across groups, laboratory-code months and collection dates, for
// the tests of the sample-quality figures, chart and reports.
//
// Reception month "MR" (codes 1MR1, 0MR2, 9mr3):
//   1000: REX H, LUA HM, "S/ NOME" H, TOM N (all present, accepted); BIA C not released;
//         ZECA returned; "S/N" without sample; PIPA without sample
//         -> H 2, M 1, C 0, returned 1, without 1, base 4, without (every dog) 2
//   0 (CCZ): FIDO HMC; KIKA returned -> H 1, M 1, C 1, returned 1, base 1
//   9000: NICO M, released as "ok" -> M 1, base 1
//   not in "MR": 3000's 3AB4 (April), inquiry 13's 3MR5, district 10's 0MR6
// Year end: 2000's 2DZ7 (December: BOLT H) and 2JA8 (January: DUDA M).
//
// Collection dates (any inquiry, released or not), for the monthly report of 2024:
//   1000: 01/03/2024 00:00 MAX H, MEG M, ODIN N, "S/ RACA" H; 31/03/2024 23:59 TITA C;
//         01/04/2024 00:00 GUGA H; inquiry 13, 15/03/2024 JECA N
//   2000: 31/12/2024 18:00 NENE H; 01/01/2025 00:00 FOFO M (next year); 01/01/2024 PIPOCA HM
// Quota rows of inquiry 12 in this order: months 3, 4, 12, 1 (and one of inquiry 13, month 5).

#include "support/CanineFixture.h"

#include "framework/Session.h"

#include <QDateTime>

namespace vetra::test {

class SampleQualityDbTest : public CanineDbTest
{
protected:
    static constexpr int kInca = 12;

    void SetUp() override
    {
        CanineDbTest::SetUp();
        framework::session().vNumInca = QString::number(kInca);
        framework::session().vDescInca = QStringLiteral("INQUÉRITO 2024");
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values "
                                     "(12, 'INQUÉRITO 2024', '2024'), (13, 'INQUÉRITO 2025', '2025')"));

        bulletin(kInca, 1000, 1, QStringLiteral("1MR1"));
        released(kInca, 1000, 1, QStringLiteral("1A1"), QStringLiteral("REX"), QStringLiteral("H"));
        released(kInca, 1000, 1, QStringLiteral("1B1"), QStringLiteral("LUA"), QStringLiteral("HM"));
        released(kInca, 1000, 1, QStringLiteral("1C1"), QStringLiteral("S/ NOME"), QStringLiteral("H"));
        released(kInca, 1000, 1, QStringLiteral("1D1"), QStringLiteral("TOM"), QStringLiteral("N"));
        released(kInca, 1000, 1, QStringLiteral("1E1"), QStringLiteral("BIA"), QStringLiteral("C"), {}, "1", "0");
        released(kInca, 1000, 1, QStringLiteral("1F1"), QStringLiteral("ZECA"), {}, QStringLiteral("OK"), "1", "1");
        released(kInca, 1000, 1, QStringLiteral("1G1"), QStringLiteral("S/N"), {}, QStringLiteral("OK"), "0", "0");
        released(kInca, 1000, 1, QStringLiteral("1H1"), QStringLiteral("PIPA"), {}, QStringLiteral("OK"), "0", "0");

        bulletin(kInca, 0, 2, QStringLiteral("0MR2"));
        released(kInca, 0, 2, QStringLiteral("0A2"), QStringLiteral("FIDO"), QStringLiteral("HMC"));
        released(kInca, 0, 2, QStringLiteral("0B2"), QStringLiteral("KIKA"), {}, QStringLiteral("OK"), "1", "1");

        bulletin(kInca, 9000, 3, QStringLiteral("9mr3"));
        released(kInca, 9000, 3, QStringLiteral("9A3"), QStringLiteral("NICO"), QStringLiteral("M"), QStringLiteral("ok"));

        bulletin(kInca, 3000, 4, QStringLiteral("3AB4"));
        released(kInca, 3000, 4, QStringLiteral("3A4"), QStringLiteral("LOLA"), QStringLiteral("H"));
        bulletin(13, 3000, 5, QStringLiteral("3MR5"));
        released(13, 3000, 5, QStringLiteral("3A5"), QStringLiteral("VELHO"), QStringLiteral("H"));
        bulletin(kInca, 10, 6, QStringLiteral("0MR6"));
        released(kInca, 10, 6, QStringLiteral("0A6"), QStringLiteral("LABO"), QStringLiteral("H"));

        bulletin(kInca, 2000, 7, QStringLiteral("2DZ7"));
        released(kInca, 2000, 7, QStringLiteral("2A7"), QStringLiteral("BOLT"), QStringLiteral("H"));
        bulletin(kInca, 2000, 8, QStringLiteral("2JA8"));
        released(kInca, 2000, 8, QStringLiteral("2A8"), QStringLiteral("DUDA"), QStringLiteral("M"));

        collected(kInca, 1000, 20, QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                  {{"MAX", "H"}, {"MEG", "M"}, {"ODIN", "N"}, {"S/ RACA", "H"}});
        collected(kInca, 1000, 21, QDateTime(QDate(2024, 3, 31), QTime(23, 59)), {{"TITA", "C"}});
        collected(kInca, 1000, 22, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), {{"GUGA", "H"}});
        collected(13, 1000, 23, QDateTime(QDate(2024, 3, 15), QTime(10, 0)), {{"JECA", "N"}});
        collected(kInca, 2000, 24, QDateTime(QDate(2024, 12, 31), QTime(18, 0)), {{"NENE", "H"}});
        collected(kInca, 2000, 25, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), {{"FOFO", "M"}});
        collected(kInca, 2000, 26, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), {{"PIPOCA", "HM"}});

        quotaRow(kInca, 1, 3);
        quotaRow(kInca, 2, 4);
        quotaRow(kInca, 3, 12);
        quotaRow(kInca, 4, 1);
        quotaRow(13, 1, 5);
    }

    void bulletin(int numinca, int district, int number, const QString &codlab)
    {
        addBulletin({numinca, district, number}, 1, {}, codlab);
    }
    // A sample as the laboratory leaves it: letters, release mark and the two flags.
    void released(int numinca, int district, int number, const QString &code, const QString &dog, const QVariant &letters,
                  const QVariant &conf = QStringLiteral("OK"), const char *present = "1", const char *returned = "0")
    {
        addSample({numinca, district, number}, code);
        execSql(db(),
                QStringLiteral("update zk740042 set nomecao = :n, LabQualiAmostra = :q, confamostra = :o, "
                               "LabSemComAmostra = :s, LabAmostraDevolvida = :d "
                               "where numinca = :i and numdistrito = :di and numboletim = :b and codamostra = :c"),
                {{QStringLiteral("n"), dog},
                 {QStringLiteral("q"), letters.isNull() ? QVariant(QMetaType::fromType<QString>()) : letters},
                 {QStringLiteral("o"), conf.isNull() ? QVariant(QMetaType::fromType<QString>()) : conf},
                 {QStringLiteral("s"), QString::fromLatin1(present)},
                 {QStringLiteral("d"), QString::fromLatin1(returned)},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("di"), district},
                 {QStringLiteral("b"), number},
                 {QStringLiteral("c"), code}});
    }
    // A bulletin collected at a time, its samples named and lettered, not received.
    void collected(int numinca, int district, int number, const QDateTime &at,
                   std::initializer_list<std::pair<const char *, const char *>> dogs)
    {
        addBulletin({numinca, district, number});
        execSql(db(),
                QStringLiteral("update zk740041 set dtcoleta = :t where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("t"), at}, {QStringLiteral("i"), numinca}, {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
        char letter = 'A';
        for (const auto &[dog, letters] : dogs) {
            const QString code = QString::number(district / 1000) + QLatin1Char(letter++) + QString::number(number);
            released(numinca, district, number, code, QString::fromUtf8(dog), QString::fromLatin1(letters), {});
        }
    }
    void quotaRow(int numinca, int codigo, int month)
    {
        execSql(db(),
                QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno, CotaTotal) "
                               "values (:c, :i, :m, 2024, 0)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("i"), numinca}, {QStringLiteral("m"), QString::number(month)}});
    }
};

} // namespace vetra::test
