/*
 * Seeds inquiry 12 with received protocols whose samples carry results, exams and release state,
 * plus one same-coded sample in inquiry 13, for the release tests. SetUp builds bulletins first,
 * then samples, then release flags, then exams, because each step updates or references rows the
 * previous one inserted. The bulletin, sample and exam helpers wrap the base fixture's inserts
 * with the columns these tests read. releaseOf reads one sample's stored release back as a single
 * comparable string, and releasedAtT0By81 builds the expected string for the one pre-released
 * sample.
 */
#pragma once
// Received protocols of inquiry 12 with results to release, for the tests of the release rules and
// of their screen.
//
//   protocol 5, code 3JA5 (district 3000): bulletin 101: 3A101 (NE; DPP NE, ELISA NE),
//       3B101 (no final result; DPP PO only); bulletin 102: 3A102 (PO, released by 81 at t0,
//       returned, without material); bulletin 105 of district 4000: 4A105 (IN)
//   protocol 6, code 3JA6 (district 3000): bulletin 103: 3A103 (NE, no exams)
//   protocol 7 (district 3000), not received: bulletin 104: 3A104
//   protocol 8, code 4JA8 (district 4000): bulletin 201: 4A201 (NE)
//   inquiry 13, protocol 5, code 3JB5 (district 3000): bulletin 101: 3A101

#include "support/CanineFixture.h"

#include "framework/Session.h"

#include <QDateTime>

namespace vetra::test {

class ReleaseDbTest : public CanineDbTest
{
protected:
    // The session inquiry; exam() writes 12 literally rather than reading this.
    static constexpr int kInca = 12;
    // Staff code stored as respconfamostra on the pre-released sample 3A102.
    static constexpr int kReleaser = 81;
    static constexpr int kUser = 77;

    void SetUp() override
    {
        // Base setup must run first so that db() and the schema exist before any insert below.
        CanineDbTest::SetUp();
        framework::session().vNumInca = QString::number(kInca);
        insertStaff(db(), {kUser, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
        insertStaff(db(), {kReleaser, 0, QStringLiteral("LABORATORISTA"), QStringLiteral("LABORATORISTA")});
        // Moves the releaser from district 0 to district 10 after insertStaff has created the row.
        execSql(db(), QStringLiteral("update zk740006 set Distrito = 10 where cdauxsan = 81"));
        insertStaff(db(), {90, 3000, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});

        // Must be set before any sample() call, since sample() stamps result dates as t0 minus one
        // day.
        t0 = QDateTime(QDate(2026, 5, 4), QTime(9, 30, 0));
        bulletin(kInca, 3000, 101, 5, QStringLiteral("3JA5"));
        bulletin(kInca, 3000, 102, 5, QStringLiteral("3JA5"));
        // A bulletin of district 4000 charged to protocol 5 of district 3000, so protocol 5 spans
        // two districts.
        bulletin(kInca, 4000, 105, 5, QStringLiteral("3JA5"));
        bulletin(kInca, 3000, 103, 6, QStringLiteral("3JA6"));
        // A null code leaves protocol 7 without a laboratory code, which stands for "not
        // received".
        bulletin(kInca, 3000, 104, 7, {});
        bulletin(kInca, 4000, 201, 8, QStringLiteral("4JA8"));
        bulletin(13, 3000, 101, 5, QStringLiteral("3JB5"));

        sample(kInca, 3000, 101, QStringLiteral("3A101"), QStringLiteral("REX"), QStringLiteral("NE"));
        // A null result also leaves dtresultamostra null (see sample()), so 3B101 has no final
        // result.
        sample(kInca, 3000, 101, QStringLiteral("3B101"), QStringLiteral("LUPI"), {});
        sample(kInca, 3000, 102, QStringLiteral("3A102"), QStringLiteral("TOBIAS"), QStringLiteral("PO"));
        sample(kInca, 4000, 105, QStringLiteral("4A105"), QStringLiteral("MEL"), QStringLiteral("IN"));
        sample(kInca, 3000, 103, QStringLiteral("3A103"), QStringLiteral("BOB"), QStringLiteral("NE"));
        sample(kInca, 3000, 104, QStringLiteral("3A104"), QStringLiteral("NINA"), QStringLiteral("NE"));
        sample(kInca, 4000, 201, QStringLiteral("4A201"), QStringLiteral("FAISCA"), QStringLiteral("NE"));
        sample(13, 3000, 101, QStringLiteral("3A101"), QStringLiteral("VELHO"), QStringLiteral("PO"));

        // Restricted to inquiry 12, so inquiry 13's samples are untouched; only 3A102 gets a
        // release, stamped by 81 at t0.
        execSql(db(), QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = :t, respconfamostra = 81, "
                                     "LabAmostraDevolvida = '1', LabSemComAmostra = '1' "
                                     "where numinca = 12 and codamostra = '3A102'"),
                {{QStringLiteral("t"), t0}});
        // Covers every other sample of both inquiries, giving them explicit '0' flags rather than
        // nulls.
        execSql(db(), QStringLiteral("update zk740042 set LabAmostraDevolvida = '0', LabSemComAmostra = '0' "
                                     "where codamostra <> '3A102'"));

        // Seeded methods 1 DPP, 2 ELISA; results 1 NE, 2 PO.
        exam(1, 3000, 101, QStringLiteral("3A101"), 1, 1);
        exam(2, 3000, 101, QStringLiteral("3A101"), 2, 1);
        exam(3, 3000, 101, QStringLiteral("3B101"), 1, 2);
        // Ids are inserted out of order (5 before 4), so tests cannot rely on insertion order
        // matching id order.
        exam(5, 3000, 102, QStringLiteral("3A102"), 2, 2);
        exam(4, 3000, 102, QStringLiteral("3A102"), 1, 2);
    }

    // Takes no delivery date; the third addBulletin argument is passed empty.
    void bulletin(int numinca, int district, int number, const QVariant &numproto, const QVariant &codlab)
    {
        addBulletin({numinca, district, number}, numproto, {}, codlab);
    }
    // Matches on inquiry, district and code but not bulletin, so a code must be unique within its
    // district and inquiry.
    void sample(int numinca, int district, int number, const QString &code, const QString &dog, const QVariant &result)
    {
        addSample({numinca, district, number}, code);
        execSql(db(),
                QStringLiteral("update zk740042 set nomecao = :n, resultamostra = :r, dtresultamostra = :t "
                               "where numinca = :i and numdistrito = :d and codamostra = :c"),
                {{QStringLiteral("n"), dog},
                 {QStringLiteral("r"), result},
                 {QStringLiteral("t"), result.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(t0.addDays(-1))},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("c"), code}});
    }
    // Always writes inquiry 12, so exams cannot be seeded for inquiry 13.
    void exam(int id, int district, int number, const QString &code, int method, int result)
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                               "Id_Tipo_resultado, Id_tipo_metodo_exame) values (:e, :c, :b, :d, 12, :r, :m)"),
                {{QStringLiteral("e"), id},
                 {QStringLiteral("c"), code},
                 {QStringLiteral("b"), number},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("r"), result},
                 {QStringLiteral("m"), method}});
    }

    // The stored release of a sample of inquiry 12: "OK/<user>/<dd/MM/yyyy HH:mm:ss>" or "-".
    QString releaseOf(const QString &code)
    {
        const QList<QVariantList> rows =
            rowsOf(db(), QStringLiteral("select confamostra, respconfamostra, dtconfamostra from zk740042 "
                                        "where numinca = 12 and codamostra = :c"),
                   {{QStringLiteral("c"), code}});
        // Zero rows or duplicates both give "missing", so a wrong code fails visibly instead of
        // reading as unreleased.
        if (rows.size() != 1)
            return QStringLiteral("missing");
        const QVariantList &r = rows.first();
        // "-" only when all three columns are null; a partial release still goes through the full
        // format below.
        if (r.value(0).isNull() && r.value(1).isNull() && r.value(2).isNull())
            return QStringLiteral("-");
        // For 3A102 this gives "OK/81/04/05/2026 09:30:00".
        return r.value(0).toString() + QLatin1Char('/') + r.value(1).toString() + QLatin1Char('/')
               + r.value(2).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // The expected releaseOf value for 3A102, built in the same format.
    QString releasedAtT0By81() const
    {
        return QStringLiteral("OK/81/") + t0.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }

    QDateTime t0;
};

} // namespace vetra::test
