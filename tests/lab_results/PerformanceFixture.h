#pragma once
// Samples across districts, months and the turn of 2025 into 2026, for the performance charts.
// Inquiry 12 (reference year 2025) and 13 (2026); bulletins of inquiry 12 unless noted:
//
//   quota rows: inquiry 12 row 1 December 2025 (10, 20 ... 90 and the centre 5), row 2 January
//     2026 (1 each); inquiry 13 row 1 January 2026 (7 each)
//   laboratory codes: 1DZ1 and 3JA1 of inquiry 12 charged to its row 1, 2DZ9 to none; 1DZ1 of
//     inquiry 13 charged to its row 1
//   district 1000, bulletin 1, protocol 1, code 1DZ1, delivered 10/12/2025:
//     1A1 typed 01/12/2025 00:00 released, 1B1 typed 31/12/2025 23:59:30, 1C1 typed 01/01/2026 released
//   district 3000, bulletin 2, protocol 2, code 3JA1, delivered 05/01/2026: 3A2 typed 30/11/2025 released
//   district 0, bulletin 3, no protocol, delivered 02/12/2025: 0A3 typed 15/12/2025
//   district 2000, bulletin 4, protocol 4, code 2DZ9, delivered 20/12/2024: 2A4 typed 20/12/2024 released
//   inquiry 13, district 1000, bulletin 1, protocol 1, code 1DZ1, delivered 20/12/2025:
//     1A1 typed 20/12/2025 released

#include "support/StaffFixture.h"

#include "lab_intake/records/quota/QuotaTable.h"
#include "framework/Session.h"

#include <QDateTime>

namespace vetra::test {

class PerformanceDbTest : public StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        framework::session().vNumInca = QStringLiteral("12");
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values "
                                     "(12, 'INQUÉRITO 2025', '2025'), (13, 'INQUÉRITO 2026', '2026')"));
        quota(12, 1, 12, 2025, {10, 20, 30, 40, 50, 60, 70, 80, 90, 5});
        quota(12, 2, 1, 2026, QList<int>(10, 1));
        quota(13, 1, 1, 2026, QList<int>(10, 7));
        labCode(12, QStringLiteral("1DZ1"), 1);
        labCode(12, QStringLiteral("3JA1"), 1);
        labCode(12, QStringLiteral("2DZ9"), {});
        labCode(13, QStringLiteral("1DZ1"), 1);

        bulletin(12, 1000, 1, at(2025, 12, 10), 1, QStringLiteral("1DZ1"));
        sample(12, 1000, 1, QStringLiteral("1A1"), at(2025, 12, 1), true);
        sample(12, 1000, 1, QStringLiteral("1B1"), QDateTime(QDate(2025, 12, 31), QTime(23, 59, 30)), false);
        sample(12, 1000, 1, QStringLiteral("1C1"), at(2026, 1, 1), true);
        bulletin(12, 3000, 2, at(2026, 1, 5), 2, QStringLiteral("3JA1"));
        sample(12, 3000, 2, QStringLiteral("3A2"), at(2025, 11, 30), true);
        bulletin(12, 0, 3, at(2025, 12, 2), {}, {});
        sample(12, 0, 3, QStringLiteral("0A3"), at(2025, 12, 15), false);
        bulletin(12, 2000, 4, at(2024, 12, 20), 4, QStringLiteral("2DZ9"));
        sample(12, 2000, 4, QStringLiteral("2A4"), at(2024, 12, 20), true);
        bulletin(13, 1000, 1, at(2025, 12, 20), 1, QStringLiteral("1DZ1"));
        sample(13, 1000, 1, QStringLiteral("1A1"), at(2025, 12, 20), true);
    }

    static QDateTime at(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 0)); }

    void quota(int numinca, int codigo, int month, int year, const QList<int> &quotas)
    {
        QStringList columns{QStringLiteral("CodigoCota"), QStringLiteral("numinca"), QStringLiteral("cotames"),
                            QStringLiteral("cotaAno")};
        QVariantMap values{{QStringLiteral("CodigoCota"), codigo},
                           {QStringLiteral("numinca"), numinca},
                           {QStringLiteral("cotames"), QString::number(month)},
                           {QStringLiteral("cotaAno"), year}};
        for (int i = 0; i < quotas.size(); ++i) {
            columns << lab_intake::quotaColumns().at(i);
            values.insert(columns.last(), quotas.at(i));
        }
        QStringList params;
        for (const QString &c : columns)
            params << QLatin1Char(':') + c;
        execSql(db(), QStringLiteral("insert into zk740047 (%1) values (%2)").arg(columns.join(u','), params.join(u',')),
                values);
    }
    void labCode(int numinca, const QString &codlab, const QVariant &codigoCota)
    {
        execSql(db(), QStringLiteral("insert into zk740045 (codlab, numinca, CodigoCota) values (:c, :i, :q)"),
                {{QStringLiteral("c"), codlab}, {QStringLiteral("i"), numinca}, {QStringLiteral("q"), codigoCota}});
    }
    void bulletin(int numinca, int district, int number, const QDateTime &delivered, const QVariant &numproto,
                  const QVariant &codlab)
    {
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, dtentrega, numproto, codlab) "
                               "values (:i, :d, :b, :e, :p, :c)"),
                {{QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number},
                 {QStringLiteral("e"), delivered},
                 {QStringLiteral("p"), numproto},
                 {QStringLiteral("c"), codlab}});
    }
    void sample(int numinca, int district, int bulletin, const QString &code, const QDateTime &typed, bool released)
    {
        execSql(db(),
                QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, nomecao, "
                               "dtdigsequencia, confamostra) values (:i, :d, :b, :c, 'CAO', :t, :r)"),
                {{QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("b"), bulletin},
                 {QStringLiteral("c"), code},
                 {QStringLiteral("t"), typed},
                 {QStringLiteral("r"), released ? QVariant(QStringLiteral("OK")) : QVariant()}});
    }
};

} // namespace vetra::test
