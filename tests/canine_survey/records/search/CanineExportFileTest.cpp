// The canine-survey search's dBase file: its 54 fields, the text of each kind of value, the
// result fields under the visibility rule, the file name, replacing an old table, and the block
// centres it looks up.

#include "support/FileModes.h"
#include "support/StaffFixture.h"

#include "canine_survey/records/search/CanineExportFile.h"
#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using vetra::canine_survey::BlockCentres;
using vetra::canine_survey::CanineExportFile;
using vetra::canine_survey::ExportColumn;
using vetra::canine_survey::ExportRecord;
using vetra::files::DbfReader;
using vetra::test::execSql;

namespace {

// tablePath adds ".dbf" only when the chosen name does not already end in it, and the check
// ignores case. An existing extension keeps the case it was typed in. A ".dbf" earlier in the name
// does not count, so "pesquisa.dbf.txt" gets a second extension.
TEST(CanineExportFile, NamesTheTableWithOneDbfExtension)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/tmp/x/pesquisa"), QStringLiteral("/tmp/x/pesquisa.dbf")},
        {QStringLiteral("/tmp/x/pesquisa.dbf"), QStringLiteral("/tmp/x/pesquisa.dbf")},
        {QStringLiteral("/tmp/x/PESQUISA.DBF"), QStringLiteral("/tmp/x/PESQUISA.DBF")},
        {QStringLiteral("/tmp/x/pesquisa.Dbf"), QStringLiteral("/tmp/x/pesquisa.Dbf")},
        {QStringLiteral("/tmp/x/pesquisa.dbf.txt"), QStringLiteral("/tmp/x/pesquisa.dbf.txt.dbf")},
    };
    // The chosen path goes into the failure message because all cases run in one test, and this
    // names the one that broke.
    for (const auto &[chosen, path] : cases)
        EXPECT_EQ(CanineExportFile::tablePath(chosen), path) << chosen.toStdString();
}

// text turns each kind of QVariant into the field's text. A null variant gives an empty string and
// integers give plain digits. Dates give dd/MM/yyyy, and date-times give the same plus hh:mm:ss
// unless the time is midnight. Floating values use a comma as decimal separator. Strings lose
// trailing spaces but keep leading ones. For example, a date-time at 14:07:09 keeps its time,
// while the same day at 00:00 reads as the date alone.
TEST(CanineExportFile, WritesValuesAsTheProgramShowsThem)
{
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(), QString()},
        {42, QStringLiteral("42")},
        {qint64(3000), QStringLiteral("3000")},
        {QDate(2026, 3, 5), QStringLiteral("05/03/2026")},
        {QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QStringLiteral("05/03/2026")},
        {QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), QStringLiteral("05/03/2026 14:07:09")},
        {610000.5, QStringLiteral("610000,5")},
        {-12.25, QStringLiteral("-12,25")},
        {QStringLiteral("REX    "), QStringLiteral("REX")},
        {QStringLiteral("  RUA A"), QStringLiteral("  RUA A")},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(CanineExportFile::text(value), text) << value.toString().toStdString();
}

// The same record is appended twice, first with the flag true and then false. The second row must
// come back with the seven result fields empty and every other field intact, which is how the
// visibility rule reaches the file.
TEST(CanineExportFile, HasItsFiftyFourFieldsAndHidesResultsWhereTheUserMayNotSeeThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("pesquisa"));

    ExportRecord record;
    record[ExportColumn::numinca] = 12;
    record[ExportColumn::codamostra] = QStringLiteral("1A0000123");
    record[ExportColumn::nompropri] = QStringLiteral("JOÃO DA CONCEIÇÃO");
    record[ExportColumn::dtcoleta] = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
    record[ExportColumn::resultFim] = QStringLiteral("PO");
    record[ExportColumn::confAmost] = QStringLiteral("OK");
    record[ExportColumn::dtconf] = QDateTime(QDate(2026, 2, 10), QTime(9, 30));
    record[ExportColumn::t_result1] = QStringLiteral("PO");
    record[ExportColumn::t_result2] = QStringLiteral("PO");
    record[ExportColumn::RN_Veldo] = QStringLiteral("4");
    record[ExportColumn::R_Veldo] = QStringLiteral("NR-Não realizado");
    record[ExportColumn::x_end] = 610000.5;
    record[ExportColumn::obs_end] = QStringLiteral("EXATO");
    // Longer than its 20 characters: cut.
    record[ExportColumn::TColeira] = QStringLiteral("MEDIA-GRANDE-EXTRA-LONGA");

    {
        // The constructor takes the path as typed. path() afterwards reports the name that
        // tablePath gives, with ".dbf" added.
        CanineExportFile file(chosen);
        file.append(record, true);
        file.append(record, false);
        // close is what finishes the table; the failing-export test below shows that a table left
        // unclosed never replaces the old one.
        file.close();
        EXPECT_EQ(file.path(), chosen + QStringLiteral(".dbf"));
    }

    DbfReader reader(chosen + QStringLiteral(".dbf"));
    // fields() is the fixed list of definitions, so the loop compares the written header with it
    // field by field, in order.
    const QList<vetra::files::DbfField> expected = CanineExportFile::fields();
    ASSERT_EQ(reader.fields().size(), 54);
    const QStringList someNames = {QStringLiteral("numinca"), QStringLiteral("Comp_end"), QStringLiteral("resultFim"),
                                   QStringLiteral("obs_end"), QStringLiteral("R_Veldo"), QStringLiteral("TColeira")};
    for (const QString &name : someNames)
        EXPECT_GE(reader.fieldIndex(name), 0) << name.toStdString();
    for (int i = 0; i < 54; ++i) {
        EXPECT_EQ(reader.fields().at(i).type, vetra::files::DbfField::Type::Character);
        EXPECT_EQ(reader.fields().at(i).width, expected.at(i).width);
        // Names are compared upper-cased, so the case the header stores a name in does not matter
        // here, e.g. "Comp_end".
        EXPECT_EQ(reader.fields().at(i).name.toUpper(), expected.at(i).name.toUpper());
    }
    EXPECT_EQ(reader.fields().at(reader.fieldIndex(QStringLiteral("nompropri"))).width, 100);
    EXPECT_EQ(reader.fields().at(reader.fieldIndex(QStringLiteral("R_Veldo"))).width, 50);
    ASSERT_EQ(reader.rowCount(), 2);

    const QStringList results = {QStringLiteral("resultFim"), QStringLiteral("confAmost"), QStringLiteral("dtconf"),
                                 QStringLiteral("t_result1"), QStringLiteral("t_result2"), QStringLiteral("RN_Veldo"),
                                 QStringLiteral("R_Veldo")};
    // This is the first row, appended with the flag true. Every field is as given: dates go
    // through text, x_end has a decimal comma, and TColeira is cut to its 20 characters.
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(QStringLiteral("numinca")).toString(), QStringLiteral("12"));
    EXPECT_EQ(reader.value(QStringLiteral("nompropri")).toString(), QStringLiteral("JOÃO DA CONCEIÇÃO"));
    EXPECT_EQ(reader.value(QStringLiteral("dtcoleta")).toString(), QStringLiteral("01/02/2026"));
    EXPECT_EQ(reader.value(QStringLiteral("dtconf")).toString(), QStringLiteral("10/02/2026 09:30:00"));
    EXPECT_EQ(reader.value(QStringLiteral("x_end")).toString(), QStringLiteral("610000,5"));
    EXPECT_EQ(reader.value(QStringLiteral("R_Veldo")).toString(), QStringLiteral("NR-Não realizado"));
    EXPECT_EQ(reader.value(QStringLiteral("TColeira")).toString(), QStringLiteral("MEDIA-GRANDE-EXTRA-L"));
    // This is the second row, appended with false. The seven result fields read empty, while
    // codamostra and obs_end keep their values.
    ASSERT_TRUE(reader.next());
    for (const QString &name : results)
        EXPECT_EQ(reader.value(name).toString(), QString()) << name.toStdString();
    EXPECT_EQ(reader.value(QStringLiteral("codamostra")).toString(), QStringLiteral("1A0000123"));
    EXPECT_EQ(reader.value(QStringLiteral("obs_end")).toString(), QStringLiteral("EXATO"));
    // Exactly two rows were written, so a third next() must fail.
    EXPECT_FALSE(reader.next());

    // The file is in code page 1252: "Ã" is one byte, 0xC3, and the header says so.
    QFile raw(chosen + QStringLiteral(".dbf"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(quint8(bytes.at(29)), 0x57);
    // The name is searched as its single-byte form, so a UTF-8 write, with two bytes for each
    // accented letter, would not match.
    EXPECT_TRUE(bytes.contains(QByteArray("JO\xC3O DA CONCEI\xC7\xC3O")));
}

// A second export to the same path with no rows leaves the full header and zero rows in place of
// the first file's one row. The folder holds just that one file afterwards, with no leftover copy,
// and the table's mode is owner-only.
TEST(CanineExportFile, AnEmptySearchGivesTheFieldsAndNoRecordAndASecondExportReplacesTheFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The chosen name already ends in ".DBF", so the table keeps exactly that name and case.
    const QString chosen = dir.filePath(QStringLiteral("saida.DBF"));
    {
        CanineExportFile file(chosen);
        ExportRecord record;
        record[ExportColumn::codamostra] = QStringLiteral("1A0000001");
        file.append(record, true);
        file.close();
    }
    {
        CanineExportFile file(chosen);
        file.close();
    }
    DbfReader reader(chosen);
    EXPECT_EQ(reader.fields().size(), 54);
    EXPECT_EQ(reader.rowCount(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saida.DBF")});
    EXPECT_EQ(vetra::test::modeOf(chosen), vetra::test::ownerOnlyFile);
}

// The second export appends a row, but its object is destroyed without close. The reader must
// still see the first export's single row, and the folder must hold only "saida.dbf".
TEST(CanineExportFile, AnExportThatFailsLeavesTheOldTableAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath(QStringLiteral("saida"));
    {
        CanineExportFile file(chosen);
        ExportRecord record;
        record[ExportColumn::codamostra] = QStringLiteral("1A0000001");
        file.append(record, true);
        file.close();
    }
    {
        CanineExportFile file(chosen);
        ExportRecord record;
        record[ExportColumn::codamostra] = QStringLiteral("2B0000002");
        file.append(record, true);
        // Not closed: the run stopped on an error.
    }
    DbfReader reader(chosen + QStringLiteral(".dbf"));
    ASSERT_EQ(reader.rowCount(), 1);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(QStringLiteral("codamostra")).toString(), QStringLiteral("1A0000001"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saida.dbf")});
}

// A path whose folder does not exist throws FileError from the constructor itself, before any
// append or close.
TEST(CanineExportFile, AFolderThatCannotBeWrittenIsAFileError)
{
    EXPECT_THROW(CanineExportFile(QStringLiteral("/nonexistent-folder/x/pesquisa")), vetra::files::FileError);
}

// The suite is run once per database engine by the instantiation at the end of the file, and db()
// is that engine's connection.
class BlockCentresTest : public vetra::test::StaffDbTest
{
};

TEST_P(BlockCentresTest, LooksBlocksUpByTheirPaddedCodeWithinTheCoverageArea)
{
    // Inserts one zk740008 row with district, area, block code and coordinates; x and y may be
    // null.
    const auto block = [&](int district, int area, const QString &code, const QVariant &x, const QVariant &y) {
        execSql(db(),
                QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, coo_x, coo_y) values (:d, :a, :c, :x, :y)"),
                {{QStringLiteral("d"), district}, {QStringLiteral("a"), area}, {QStringLiteral("c"), code},
                 {QStringLiteral("x"), x}, {QStringLiteral("y"), y}});
    };
    // Two rows share code 00123 but lie in areas 15 and 16, so the lookup must use the area. 00999
    // has no coordinates.
    block(1000, 15, QStringLiteral("00123"), 610100.0, 7790200.0);
    block(1000, 16, QStringLiteral("00123"), 1.0, 2.0);
    block(1000, 15, QStringLiteral("0012A"), 610300.0, 7790400.0);
    block(1000, 15, QStringLiteral("00999"), QVariant(), QVariant());

    // blockCode drops spaces and left-pads with zeros to five characters, so "12 3" becomes "123"
    // and then "00123". A code already longer than five is kept whole.
    EXPECT_EQ(BlockCentres::blockCode(QStringLiteral("12 3")), QStringLiteral("00123"));
    EXPECT_EQ(BlockCentres::blockCode(QStringLiteral("123456")), QStringLiteral("123456"));

    BlockCentres centres(db());
    struct Case
    {
        QVariant block;
        QVariant area;
        std::optional<QPointF> centre;
    };
    // "12 3" pads to 00123 in area 15. The area typed as " 16 " is trimmed and finds the other
    // 00123. A letter code pads the same way. 00999 has null coordinates and gives nullopt, and
    // 00124 does not exist. A null area or an empty block also gives nullopt.
    const Case cases[] = {
        {QStringLiteral("12 3"), 15, QPointF(610100.0, 7790200.0)},
        {QStringLiteral("00123"), QStringLiteral(" 16 "), QPointF(1.0, 2.0)},
        {QStringLiteral("12A"), 15, QPointF(610300.0, 7790400.0)},
        {QStringLiteral("999"), 15, std::nullopt},
        {QStringLiteral("124"), 15, std::nullopt},
        {QStringLiteral("123"), QVariant(), std::nullopt},
        {QString(), 15, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block.toString().toStdString());
        EXPECT_EQ(centres.centre(c.block, c.area), c.centre);
    }
}

// allEngines lists the database engines, and engineName labels each instance.
INSTANTIATE_TEST_SUITE_P(Engines, BlockCentresTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
