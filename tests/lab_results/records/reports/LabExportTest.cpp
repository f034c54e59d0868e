// The monthly sheet's file over the monthly fixture, on both engines: the nine columns read back,
// released and unreleased samples of one month of the reference year and of one inquiry, an
// existing table replaced, and the refusals.

#include "lab_results/MonthlyFixture.h"

#include "lab_results/records/reports/LabExport.h"
#include "platform/files/DbfReader.h"
#include "support/FileModes.h"

#include <QFile>
#include <QTemporaryDir>

using vetra::lab_results::LabExportRequest;

using vetra::test::execSql;

namespace {

// Each test gets its own QTemporaryDir, so the files one test writes never meet another's. db()
// and kInca come from the monthly fixture base.
class LabExport : public vetra::test::MonthlyDbTest
{
protected:
    // QTemporaryDir deletes the directory, and every file written into it, when the test object is
    // destroyed.
    QTemporaryDir dir;

    // "codLab codAmostra confamostr" per row, in file order.
    static QStringList rowsOf(const QString &path)
    {
        vetra::files::DbfReader reader(path);
        QStringList rows;
        // next() moves to the following record and is false once past the last, so a table with no
        // rows gives an empty list.
        while (reader.next())
            rows << reader.text(QStringLiteral("codLab")) + QLatin1Char(' ') + reader.text(QStringLiteral("codAmostra"))
                        + QLatin1Char(' ') + reader.text(QStringLiteral("confamostr"));
        return rows;
    }
};

TEST_P(LabExport, NineColumnsWithTheirWidthsAndValues)
{
    const QString path = dir.filePath(QStringLiteral("dezembro.dbf"));
    // writeLabExport returns the number of rows written; 10 matches the released December rows
    // listed in the next test.
    EXPECT_EQ(vetra::lab_results::writeLabExport(db(), {kInca, 12, true}, path), 10);

    vetra::files::DbfReader reader(path);
    QStringList layout;
    for (const auto &f : reader.fields())
        layout << QStringLiteral("%1 %2 %3").arg(f.name).arg(QChar(char(f.type))).arg(f.width);
    EXPECT_EQ(layout, (QStringList{"codLab C 7", "codAmostra C 9", "NomeCao C 15", "dtColeta D 8", "NumLotRIFI C 15",
                                   "Resultelis C 2", "resultrifi C 2", "confamostr C 2", "dtcodlab D 8"}));
    bool found = false;
    // !found is tested first, so the reader is not advanced past the A1 record once it has been
    // reached.
    while (!found && reader.next())
        found = reader.text(QStringLiteral("codAmostra")) == QStringLiteral("A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(reader.text(QStringLiteral("codLab")), QStringLiteral("1DZ1"));
    EXPECT_EQ(reader.text(QStringLiteral("codAmostra")), QStringLiteral("A1"));
    // The expected name is exactly 15 characters, the full NomeCao width.
    EXPECT_EQ(reader.text(QStringLiteral("NomeCao")), QStringLiteral("BIDU DA SILVA S"));
    EXPECT_EQ(reader.value(QStringLiteral("dtColeta")).toDate(), QDate(2025, 12, 3));
    EXPECT_EQ(reader.text(QStringLiteral("NumLotRIFI")), QStringLiteral("L77"));
    EXPECT_EQ(reader.text(QStringLiteral("Resultelis")), QStringLiteral("NR"));
    EXPECT_EQ(reader.text(QStringLiteral("resultrifi")), QStringLiteral("NE"));
    EXPECT_EQ(reader.text(QStringLiteral("confamostr")), QStringLiteral("OK"));
    EXPECT_EQ(reader.value(QStringLiteral("dtcodlab")).toDate(), QDate(2025, 12, 5));
}

TEST_P(LabExport, ReleasedAndUnreleasedSamplesOfTheMonth)
{
    // December 2025: 0DZ7, 1DZ1 and 1DZ2 (given on 31/12 at 23:00); not 0DZ1 (December 2024)
    // nor inquiry 13's 1DZ9.
    const QString released = dir.filePath(QStringLiteral("com.dbf"));
    vetra::lab_results::writeLabExport(db(), {kInca, 12, true}, released);
    // Only rows marked "OK" appear, in codLab then codAmostra order; the unreleased A5 is absent.
    EXPECT_EQ(rowsOf(released), (QStringList{"0DZ7 K1 OK", "1DZ1 A1 OK", "1DZ1 A2 OK", "1DZ1 A3 OK", "1DZ1 A4 OK", "1DZ1 A6 OK",
                                             "1DZ1 A7 OK", "1DZ1 A8 OK", "1DZ1 A9 OK", "1DZ2 B1 OK"}));

    const QString unreleased = dir.filePath(QStringLiteral("sem.dbf"));
    vetra::lab_results::writeLabExport(db(), {kInca, 12, false}, unreleased);
    // An unreleased row's confamostr is empty, so rowsOf leaves a trailing space after the sample
    // code.
    EXPECT_EQ(rowsOf(unreleased), QStringList{"1DZ1 A5 "});

    // An empty mark counts as none.
    execSql(db(), QStringLiteral("update zk740042 set confamostra = '' where codamostra = 'C1'"));
    const QString january = dir.filePath(QStringLiteral("janeiro.dbf"));
    vetra::lab_results::writeLabExport(db(), {kInca, 1, false}, january);
    EXPECT_EQ(rowsOf(january), (QStringList{"2JA1 C1 ", "2JA1 C2 "}));
}

TEST_P(LabExport, AnExistingTableIsReplacedAndTheExtensionAdded)
{
    const QString chosen = dir.filePath(QStringLiteral("planilha"));
    const QString path = chosen + QStringLiteral(".dbf");
    // The chosen name has no extension; the writer adds ".dbf", which is why path, not chosen, is
    // checked.
    vetra::lab_results::writeLabExport(db(), {kInca, 12, true}, chosen);
    ASSERT_TRUE(QFile::exists(path));
    // Writing to the same name again replaces the table. Only the single unreleased A5 row
    // remains, not the ten released ones.
    EXPECT_EQ(vetra::lab_results::writeLabExport(db(), {kInca, 12, false}, chosen), 1);
    EXPECT_EQ(rowsOf(path), QStringList{"1DZ1 A5 "});
    // The written file must carry owner-only permissions.
    EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);
    // A month without samples still makes the table, empty.
    EXPECT_EQ(vetra::lab_results::writeLabExport(db(), {kInca, 3, true}, path), 0);
    EXPECT_TRUE(rowsOf(path).isEmpty());
}

TEST_P(LabExport, Refusals)
{
    EXPECT_EQ(vetra::lab_results::labExportRefusal({{}, 12, true}), vetra::lab_results::labExportNoInquiry);
    // Months 0 and 13 both fall outside 1 to 12 and give the same refusal.
    EXPECT_EQ(vetra::lab_results::labExportRefusal({kInca, 0, true}), vetra::lab_results::labExportNoMonth);
    EXPECT_EQ(vetra::lab_results::labExportRefusal({kInca, 13, true}), vetra::lab_results::labExportNoMonth);
    // An empty text means the request is accepted; these checks need no database.
    EXPECT_TRUE(vetra::lab_results::labExportRefusal({kInca, 12, false}).isEmpty());
}

// Every test runs once per engine from allEngines, labelled by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, LabExport, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
