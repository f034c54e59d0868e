/*
 * Extends the canine database fixture with the rows the older laboratory screens read. SetUp sets
 * both session inquiry fields and adds the area row. It then adds three protocols, five bulletins
 * and nine samples through the protocol, bulletin and confirmed helpers, in that order, because
 * each helper's update targets rows that an earlier insert made. setSample and sampleValue write
 * and read one sample column by inquiry and code. recorded lists the samples with an emission
 * stored, so a test can check what a screen wrote.
 */
#pragma once
// Confirmed samples of two inquiries for the older laudo screen, the older result entry and the
// sample reports by district:
//
//   inquiry 12, protocol 5 (district 3000), code 3JA5:
//     bulletin 101 (collected 10/03/2026, area 7 "VILA NOVA", material 1, category AM):
//       3A101 PO OK, 3B101 MO OK, 3C101 IN OK, 3D101 IN (not confirmed), 3E101 NE OK
//     bulletin 102 (collected 20/03/2026, material 0): 3A102 MO OK
//   inquiry 12, protocol 8 (district 4000), code 4JA8: bulletin 201 (10/03/2026): 4A201 MO OK
//   inquiry 13, protocol 5 (district 3000), code 3JB5: bulletin 101 (12/03/2026): 3A101 MO OK
//   bulletin 103 of inquiry 12, district 3000: no protocol, no laboratory code: 3A103

#include "support/CanineFixture.h"

#include "framework/Session.h"

#include <QDate>
#include <QDateTime>

namespace vetra::test {

// Base of both screen suites: the data is in place before any screen is built, and the helpers
// stay usable during a test.
class OlderLabDbTest : public CanineDbTest
{
protected:
    // Inquiry 13 appears only as a literal, for the rows outside the session's inquiry.
    static constexpr int kInca = 12;

    void SetUp() override
    {
        CanineDbTest::SetUp();
        // Both fields hold the text "12", from QString::number(kInca).
        framework::session().vNumInca = QString::number(kInca);
        framework::session().vNumInca2 = QString::number(kInca);
        // The bulletin helper sets nrideaab = 7 on every bulletin, so every bulletin of district
        // 3000 reaches this name. No area 7 row is added for district 4000.
        execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 7, 'VILA NOVA')"));
        protocol(kInca, 5, 3000, QStringLiteral("3JA5"), QDate(2026, 3, 25));
        protocol(kInca, 8, 4000, QStringLiteral("4JA8"), QDate(2026, 3, 26));
        // Received in 2025, while its bulletin is collected on 12/03/2026.
        protocol(13, 5, 3000, QStringLiteral("3JB5"), QDate(2025, 3, 27));

        // The last argument is the material type: bulletin 101 alone gets 1, the rest 0.
        bulletin(kInca, 3000, 101, 5, QStringLiteral("3JA5"), QDate(2026, 3, 10), 1);
        bulletin(kInca, 3000, 102, 5, QStringLiteral("3JA5"), QDate(2026, 3, 20), 0);
        bulletin(kInca, 4000, 201, 8, QStringLiteral("4JA8"), QDate(2026, 3, 10), 0);
        bulletin(13, 3000, 101, 5, QStringLiteral("3JB5"), QDate(2026, 3, 12), 0);
        // Empty QVariants leave bulletin 103 without protocol number and laboratory code, and no
        // protocol row exists for it.
        bulletin(kInca, 3000, 103, {}, {}, QDate(2026, 3, 10), 0);

        confirmed(kInca, 3000, 101, QStringLiteral("3A101"), QStringLiteral("PO"));
        confirmed(kInca, 3000, 101, QStringLiteral("3B101"), QStringLiteral("MO"));
        confirmed(kInca, 3000, 101, QStringLiteral("3C101"), QStringLiteral("IN"));
        // Passing false stores a null confamostra, so 3D101 is the one unconfirmed sample.
        confirmed(kInca, 3000, 101, QStringLiteral("3D101"), QStringLiteral("IN"), false);
        confirmed(kInca, 3000, 101, QStringLiteral("3E101"), QStringLiteral("NE"));
        confirmed(kInca, 3000, 102, QStringLiteral("3A102"), QStringLiteral("MO"));
        confirmed(kInca, 4000, 201, QStringLiteral("4A201"), QStringLiteral("MO"));
        confirmed(13, 3000, 101, QStringLiteral("3A101"), QStringLiteral("MO"));
        // Added without confirmed's update, so its result, confirmation, dog, owner and address
        // columns stay as addSample leaves them.
        addSample({kInca, 3000, 103}, QStringLiteral("3A103"));
    }

    // Adds two rows: the protocol with its district, and the laboratory code with the receipt date
    // at midnight. The two share only numinca, and the code row carries no protocol number.
    void protocol(int numinca, int numproto, int district, const QString &codlab, const QDate &received)
    {
        execSql(db(), QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito) values (:i, :p, :d)"),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("p"), numproto}, {QStringLiteral("d"), district}});
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca, dtcodlab) values (:c, :i, :t)"),
                {{QStringLiteral("c"), codlab}, {QStringLiteral("i"), numinca}, {QStringLiteral("t"), received.startOfDay()}});
    }
    // Creates the row through addBulletin, then updates it by inquiry, district and number, so the
    // insert must come first. Delivery is collection plus two days: collected 20/03/2026 gives
    // 22/03/2026.
    void bulletin(int numinca, int district, int number, const QVariant &numproto, const QVariant &codlab,
                  const QDate &collected, int material)
    {
        addBulletin({numinca, district, number}, numproto, {}, codlab);
        execSql(db(),
                QStringLiteral("update zk740041 set dtcoleta = :c, dtentrega = :e, nrideaab = 7, tipomat = :m "
                               "where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("c"), collected.startOfDay()},
                 {QStringLiteral("e"), collected.addDays(2).startOfDay()},
                 {QStringLiteral("m"), material},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
    }
    // Besides the result, every sample gets owner JOAO, RUA FLORES 10, block "0012", both exams
    // "RE", and the dog name "CÃO " plus its code, e.g. "CÃO 3B101". With ok false, confamostra is
    // bound as a typed null string, so the column ends up null.
    void confirmed(int numinca, int district, int number, const QString &code, const QString &result, bool ok = true)
    {
        addSample({numinca, district, number}, code);
        execSql(db(),
                QStringLiteral("update zk740042 set resultamostra = :r, confamostra = :ok, nomecao = :n, nompropri = 'JOAO', "
                               "tipolograd = 'RUA', desclograd = 'FLORES', numendprop = 10, numquart = '0012', "
                               "resultelisa = 'RE', resultrifi = 'RE' "
                               "where numinca = :i and numdistrito = :d and codamostra = :c"),
                {{QStringLiteral("r"), result},
                 {QStringLiteral("ok"), ok ? QVariant(QStringLiteral("OK")) : QVariant(QMetaType::fromType<QString>())},
                 {QStringLiteral("n"), QStringLiteral("CÃO ") + code},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("c"), code}});
    }
    // The column name is put into the SQL text by arg, so it must be a bare column name; only the
    // value is bound. Rows match on inquiry and code without district. 3A101 exists in inquiries
    // 12 and 13, and each call reaches the one of its numinca.
    void setSample(int numinca, const QString &code, const QString &column, const QVariant &value)
    {
        execSql(db(), QStringLiteral("update zk740042 set %1 = :v where numinca = :i and codamostra = :c").arg(column),
                {{QStringLiteral("v"), value}, {QStringLiteral("i"), numinca}, {QStringLiteral("c"), code}});
    }
    // Same matching as setSample; scalar returns the single value read.
    QVariant sampleValue(int numinca, const QString &code, const QString &column)
    {
        return scalar(db(), QStringLiteral("select %1 from zk740042 where numinca = :i and codamostra = :c").arg(column),
                      {{QStringLiteral("i"), numinca}, {QStringLiteral("c"), code}});
    }
    // "inquiry:code" of every sample whose emission is recorded, sorted.
    QStringList recorded()
    {
        QStringList out;
        // An empty list means no sample has emirelat set; inquiry 12's rows come before inquiry
        // 13's.
        for (const QVariantList &row :
             rowsOf(db(), QStringLiteral("select numinca, codamostra from zk740042 where emirelat is not null "
                                         "order by numinca, codamostra")))
            out << row.value(0).toString() + QLatin1Char(':') + row.value(1).toString();
        return out;
    }
};

} // namespace vetra::test
