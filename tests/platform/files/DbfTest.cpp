/*
 * Tests the dBase table writer and reader against each other and against the bytes on disk. Every
 * field type must survive a round trip with nulls, and headers and records must follow dBase III
 * in code page 1252. Values that do not fit and bad field definitions must raise FileError naming
 * the file, field and row. Long column names are cut to ten characters, clashes are numbered, and
 * readers find columns by the long names. The helpers le16 and recordBytes read the record offset
 * and length from the header, so tests can inspect or patch single records on disk and read them
 * back. Later tests cover the checked reads wholeNumber and text, deleted rows, atomic
 * replacement, and file modes.
 */
#include "FileBytes.h"

#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/FileError.h"
#include "support/DbfBytes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace vetra::files;

namespace {

using vetra::test::file_bytes::readBytes;

// Little-endian 16-bit value at offset at. For example, bytes 0x2B 0x00 give 43.
int le16(const QByteArray &b, int at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// Bytes of one record (deletion flag first) straight from the file.
QByteArray recordBytes(const QByteArray &file, int row)
{
    // The header length is at bytes 8–9 and the record length at 10–11. Row r starts at header + r
    // × length, so with length 43, row 1 starts 43 bytes after the header.
    const int header = le16(file, 8);
    const int length = le16(file, 10);
    return file.mid(header + row * length, length);
}

// Runs fn and returns the FileError it throws; fails the test when it throws none.
template <typename Fn>
FileError expectFileError(Fn fn)
{
    // Only FileError is caught; any other exception reaches gtest as a failure of its own.
    try {
        fn();
    } catch (const FileError &e) {
        return e;
    }
    ADD_FAILURE() << "no FileError thrown";
    // A placeholder return value, so the caller's checks can still run after the recorded failure.
    return FileError(FileError::Kind::ReadFailed, {}, {});
}

// One field of each type. A record is 1 + 20 + 8 + 5 + 8 + 1 = 43 bytes, as checked further down.
const QList<DbfField> kAnimalFields = {
    DbfField::character("NOME", 20), DbfField::numeric("PESO", 8, 2), DbfField::integer("IDADE", 5),
    DbfField::date("DTNASC"), DbfField::logical("VACINADO"),
};

class Dbf : public ::testing::Test
{
protected:
    // Paths inside a temporary directory owned by the fixture, so each test starts with an empty
    // folder.
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Dbf, RoundTripOfEveryTypeWithNulls)
{
    const QString path = file("animais.dbf");
    {
        DbfWriter w(path, kAnimalFields);
        w.appendRow({QStringLiteral("Ação São João €"), 12.5, 7, QDate(2017, 3, 9), true});
        w.appendRow({QStringLiteral("Rex"), -0.25, qint64(-1234), QDate(1999, 12, 31), false});
        // An all-null row, written as invalid QVariants.
        w.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // The same nulls in other forms: empty strings, blank text for the integer, an invalid
        // date and a typed null bool. Rows 3 and 4 must read back alike.
        w.appendRow({QString(), QString(), QStringLiteral("  "), QDate(), QVariant(QMetaType::fromType<bool>())});
        w.close();
        EXPECT_EQ(w.rowCount(), 4);
    }

    DbfReader r(path);
    EXPECT_EQ(r.rowCount(), 4);
    ASSERT_EQ(r.fields(), kAnimalFields);

    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("NOME"), QVariant(QStringLiteral("Ação São João €")));
    EXPECT_EQ(r.value("PESO").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(r.value("PESO").toDouble(), 12.5);
    EXPECT_EQ(r.value("IDADE").typeId(), QMetaType::LongLong);
    EXPECT_EQ(r.value("IDADE").toLongLong(), 7);
    EXPECT_EQ(r.value("DTNASC"), QVariant(QDate(2017, 3, 9)));
    EXPECT_EQ(r.value("VACINADO"), QVariant(true));

    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0), QVariant(QStringLiteral("Rex")));
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), -0.25);
    EXPECT_EQ(r.value(2).toLongLong(), -1234);
    EXPECT_EQ(r.value(3), QVariant(QDate(1999, 12, 31)));
    EXPECT_EQ(r.value(4), QVariant(false));

    for (int row = 3; row <= 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(r.next());
        // dBase has no null text: a null C field reads back empty.
        EXPECT_EQ(r.value("NOME"), QVariant(QString()));
        const struct { const char *name; int type; } nulls[] = {
            {"PESO", QMetaType::Double}, {"IDADE", QMetaType::LongLong},
            {"DTNASC", QMetaType::QDate}, {"VACINADO", QMetaType::Bool},
        };
        for (const auto &n : nulls) {
            const QVariant v = r.value(QString::fromLatin1(n.name));
            EXPECT_TRUE(v.isNull()) << n.name;
            // A null keeps its field's type, so callers can tell a null number from a null date.
            EXPECT_EQ(v.typeId(), n.type) << n.name;
        }
    }
    EXPECT_FALSE(r.next());
}

TEST_F(Dbf, ManyRowsComeBackInOrder)
{
    // Enough rows to span many blocks of the file buffering; odd record length on purpose.
    const QString path = file("muitos.dbf");
    // The row count is large enough that the records span many buffer blocks.
    const int rows = 7919;
    const QList<DbfField> fields = {DbfField::character("NOME", 17), DbfField::integer("N", 6), DbfField::date("D")};
    {
        DbfWriter w(path, fields);
        // Every value is derived from i, so the reader can check that rows come back in order.
        for (int i = 0; i < rows; ++i)
            w.appendRow({QStringLiteral("Cão %1").arg(i), i, QDate(2000, 1, 1).addDays(i)});
        w.close();
    }
    const QByteArray b = readBytes(path);
    // The expected size is the header, plus rows times the record size (flag, 17, 6, 8), plus one
    // end-of-file byte.
    EXPECT_EQ(b.size(), le16(b, 8) + rows * (1 + 17 + 6 + 8) + 1);

    DbfReader r(path);
    EXPECT_EQ(r.rowCount(), rows);
    int i = 0;
    while (r.next()) {
        if (r.value("NOME").toString() != QStringLiteral("Cão %1").arg(i) || r.value("N").toLongLong() != i
            || r.value("D").toDate() != QDate(2000, 1, 1).addDays(i)) {
            // Stops at the first bad row so that one shifted row does not report thousands of
            // failures; i then stays short of rows.
            ADD_FAILURE() << "row " << i << " differs";
            break;
        }
        ++i;
    }
    EXPECT_EQ(i, rows);
}

TEST_F(Dbf, BytesOnDiskAreDbaseIiiInCodePage1252)
{
    const QString path = file("bytes.dbf");
    DbfWriter w(path, kAnimalFields);
    w.appendRow({QStringLiteral("São"), 12.5, 7, QDate(2017, 3, 9), true});
    w.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    w.close();

    const QByteArray b = readBytes(path);
    ASSERT_GT(b.size(), 32);
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x03);  // dBase III without memo
    EXPECT_EQ(static_cast<unsigned char>(b[29]), 0x57); // LDID: ANSI 1252
    const QDate today = QDate::currentDate();
    // Bytes 1–3 hold the write date: the year less 1900, then the month and the day.
    EXPECT_EQ(static_cast<unsigned char>(b[1]) + 1900, today.year());
    EXPECT_EQ(static_cast<unsigned char>(b[2]), today.month());
    EXPECT_EQ(static_cast<unsigned char>(b[3]), today.day());
    // The first field descriptor starts at byte 32, with its name padded with NULs and its type
    // letter at offset 11.
    EXPECT_EQ(b.mid(32, 5), QByteArray("NOME\0", 5));
    EXPECT_EQ(b[32 + 11], 'C');
    EXPECT_EQ(b.back(), '\x1A');
    // The writer writes no code page file beside the table.
    EXPECT_FALSE(QFile::exists(file("bytes.cpg")));

    // 1 deletion flag + 20 + 8 + 5 + 8 + 1
    ASSERT_EQ(le16(b, 10), 43);
    // A blank deletion flag, the name padded with spaces to 20, the numbers right-aligned in 8
    // with two decimals and in 5, the date as YYYYMMDD, and T for true.
    EXPECT_EQ(recordBytes(b, 0),
              QByteArray(" S\xE3o") + QByteArray(17, ' ') + "   12.50" + "    7" + "20170309" + "T");
    // The null row is all blanks except the logical, which holds '?'.
    EXPECT_EQ(recordBytes(b, 1), QByteArray(1 + 20 + 8 + 5 + 8, ' ') + "?");
}

TEST_F(Dbf, EncodedRowsOfTextWriteWhatTheirTextsWould)
{
    const QList<DbfField> fields{DbfField::character("A", 5), DbfField::character("B", 3), DbfField::character("C", 4)};
    const struct
    {
        QVariantList texts;
        std::vector<QByteArray> bytes; // the same in code page 1252
    } rows[] = {
        {{QStringLiteral("São"), QStringLiteral("x"), QStringLiteral("1234")}, {"S\xE3o", "x", "1234"}},
        {{QStringLiteral("longer than five"), QStringLiteral("abcd"), QStringLiteral("ab")}, {"longer than five", "abcd", "ab"}},
        {{QVariant(), QString(), QStringLiteral("  a")}, {QByteArray(), "", "  a"}},
        {{QString::fromUtf8("a\0b", 3) /* a NUL ends the value, as shapelib reads it */, QStringLiteral("€"), QStringLiteral("z")},
         {QByteArray("a\0b", 3), "\x80", "z"}},
    };
    // The same rows are written twice, as texts through appendRow and as bytes already in 1252
    // through appendEncodedRow. The two files must match byte for byte.
    const QString byValues = file("valores.dbf"), byBytes = file("bytes.dbf");
    {
        DbfWriter w(byValues, fields);
        DbfWriter e(byBytes, fields);
        for (const auto &row : rows) {
            w.appendRow(row.texts);
            // The views point into row.bytes, which lives until the end of the loop, past the
            // appendEncodedRow call.
            std::vector<QByteArrayView> views;
            for (const QByteArray &b : row.bytes)
                views.emplace_back(b.constData(), b.size());
            e.appendEncodedRow(views);
        }
        EXPECT_EQ(e.rowCount(), 4);
        w.close();
        e.close();
    }
    const QByteArray written = readBytes(byBytes);
    EXPECT_EQ(written, readBytes(byValues));
    // Record 1 is the flag, "longe" cut to width 5, "abc" cut to 3, and "ab" padded to 4.
    EXPECT_EQ(recordBytes(written, 1), QByteArray(" longeabcab  "));
    // Record 3: the NUL ends "a", so the rest of width 5 is spaces. The euro is the single byte
    // 0x80, then z is padded to 4.
    EXPECT_EQ(recordBytes(written, 3), QByteArray(" a    \x80  z   "));
}

TEST_F(Dbf, EncodedRowsAreRefusedWhereTheyDoNotFit)
{
    const QByteArrayView one[] = {QByteArrayView("x")};
    DbfWriter numbers(file("numeros.dbf"), {DbfField::integer("N", 5)});
    // Encoded bytes are accepted only for character fields, so a numeric field refuses them with
    // WriteFailed.
    EXPECT_EQ(expectFileError([&] { numbers.appendEncodedRow(one); }).kind(), FileError::Kind::WriteFailed);
    DbfWriter texts(file("textos.dbf"), {DbfField::character("A", 5), DbfField::character("B", 5)});
    const FileError e = expectFileError([&] { texts.appendEncodedRow(one); });
    EXPECT_TRUE(e.message().contains(QStringLiteral("tem 1 valores para 2 campos"))) << e.message().toStdString();
    // Neither refused call counts a row.
    EXPECT_EQ(numbers.rowCount() + texts.rowCount(), 0);
}

TEST_F(Dbf, NumbersAreRoundedToTheFieldsDecimals)
{
    const QString path = file("numeros.dbf");
    // Each input is rounded to two decimals from its binary value, so 2.675, stored a little
    // below, becomes 2.67. A tiny negative number is written as positive zero, and text that holds
    // a number is accepted.
    const struct { QVariant in; double out; } cases[] = {
        {1.005, 1.0},   // 1.005 is 1.00499999... in binary
        {2.675, 2.67},
        {-0.001, 0.0},  // no "-0.00"
        {QStringLiteral("3.14159"), 3.14},
        {99999.994, 99999.99},
    };
    {
        DbfWriter w(path, {DbfField::numeric("V", 8, 2)});
        for (const auto &c : cases)
            w.appendRow({c.in});
        w.close();
    }
    const QByteArray b = readBytes(path);
    // The third record without its flag, showing the zero written without a sign.
    EXPECT_EQ(recordBytes(b, 2).mid(1), QByteArray("    0.00"));
    DbfReader r(path);
    for (const auto &c : cases) {
        ASSERT_TRUE(r.next());
        EXPECT_DOUBLE_EQ(r.value("V").toDouble(), c.out) << c.in.toString().toStdString();
    }
}

TEST_F(Dbf, TextIsCutByCharactersToTheWidth)
{
    const QString path = file("texto.dbf");
    {
        DbfWriter w(path, {DbfField::character("T", 3)});
        // Five characters are cut to the first three, each one byte in 1252.
        w.appendRow({QStringLiteral("ÃçõéÉ")});
        w.appendRow({QStringLiteral("  a")}); // leading spaces are data
        w.appendRow({QStringLiteral("中文")});
        w.close();
    }
    EXPECT_EQ(recordBytes(readBytes(path), 0), QByteArray(" \xC3\xE7\xF5"));
    DbfReader r(path);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("T").toString(), QStringLiteral("Ãçõ"));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("T").toString(), QStringLiteral("  a"));
    ASSERT_TRUE(r.next());
    // Two characters outside the code page become two '?', shorter than the width.
    EXPECT_EQ(r.value("T").toString(), QStringLiteral("??"));
}

TEST_F(Dbf, ValueThatDoesNotFitIsAnErrorNamingFileFieldAndRow)
{
    // In each case the good value fits and the bad one does not. Width 8 with 2 decimals holds at
    // most 99999.99. -100 needs four characters in width 3. The quint64 maximum is above qint64.
    // "abc" is not a number, NaN is refused, and dates must be QDate, not text or numbers.
    const struct { DbfField field; QVariant good; QVariant bad; } cases[] = {
        {DbfField::numeric("PESO", 8, 2), 12345.67, 123456.789},
        {DbfField::integer("QTD", 5), 99999, 123456},
        {DbfField::integer("SALDO", 3), -99, -100},
        {DbfField::integer("NUM", 19), qint64(1), QVariant::fromValue(quint64(18446744073709551615ull))},
        {DbfField::integer("QTD", 5), 1, QStringLiteral("abc")},
        {DbfField::numeric("TAXA", 6, 2), 1.0, std::numeric_limits<double>::quiet_NaN()},
        {DbfField::date("DATA"), QDate(2020, 1, 1), QStringLiteral("2020-01-01")},
        {DbfField::date("DATA"), QDate(2020, 1, 1), 20200101},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bad.toString().toStdString());
        const QString path = file(QStringLiteral("estouro%1.dbf").arg(++n));
        {
            DbfWriter w(path, {c.field});
            w.appendRow({c.good});
            // The bad value is in the second row appended, hence "registro 2" in the message.
            const FileError e = expectFileError([&] { w.appendRow({c.bad}); });
            EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
            EXPECT_TRUE(e.message().contains(path));
            EXPECT_TRUE(e.message().contains(c.field.name));
            EXPECT_TRUE(e.message().contains(QStringLiteral("registro 2")));
            w.close();
        }
        // The bad row left nothing behind.
        DbfReader r(path);
        // After the refusal the writer still closes with only the good row.
        EXPECT_EQ(r.rowCount(), 1);
    }
}

TEST_F(Dbf, BadFieldDefinitionsAreRefused)
{
    // Refused in turn: no fields, an empty name, a leading digit, a space, a non-ASCII letter,
    // widths 0 and 255, a numeric width of 21, 3 decimals in width 4, names equal but for case,
    // and a field of type Other.
    const QList<QList<DbfField>> cases = {
        {},
        {DbfField::character("", 10)},
        {DbfField::character("1ANO", 10)},
        {DbfField::character("DATA NASC", 10)},
        {DbfField::character("REGIÃO", 10)},
        {DbfField::character("NOME", 0)},
        {DbfField::character("NOME", 255)},
        {DbfField::numeric("VALOR", 21, 0)},
        {DbfField::numeric("VALOR", 4, 3)},
        {DbfField::character("NOME", 10), DbfField::integer("nome", 3)},
        {{QStringLiteral("MEMO"), DbfField::Type::Other, 10, 0}},
    };
    for (const auto &fields : cases) {
        const QString path = file("def.dbf");
        // The constructor itself throws, and no file is left at the path.
        const FileError e = expectFileError([&] { DbfWriter w(path, fields); });
        EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(DbfFieldName, LongNamesAreCutToTenAndOnlyAClashIsNumbered)
{
    struct Case
    {
        const char *what;
        QStringList names;
        QStringList stored;
    };
    const Case cases[] = {
        {"short names are kept, case included", {"NOME", "Str_alias", "a"}, {"NOME", "Str_alias", "a"}},
        {"exactly ten characters", {"ABCDEFGHIJ", "int_max_ro"}, {"ABCDEFGHIJ", "int_max_ro"}},
        {"long names keep their first ten", {"mesBorrifacao", "NomeModificadoPor", "str_national_lang_driver"},
         {"mesBorrifa", "NomeModifi", "str_nation"}},
        {"the first of two long names keeps the cut, the next gives way to a number",
         {"int_schema_cache_size", "int_max_roww", "int_schema_cache_time"}, {"int_schema", "int_max_ro", "int_schem1"}},
        {"three of the same ten", {"CODCADASTRAVEL", "CODCADASTRAVELINQ", "CODCADASTRAVEL_2"},
         {"CODCADASTR", "CODCADAST1", "CODCADAST2"}},
        {"a name given in full keeps it, wherever it stands", {"mesBorrifacao", "MESBORRIFA"}, {"mesBorrif1", "MESBORRIFA"}},
        {"a number already taken is skipped", {"int_schem1", "int_schema_x", "int_schema_y"},
         {"int_schem1", "int_schema", "int_schem2"}},
        {"the tenth clash takes two digits",
         {"VALOR_MES_01", "VALOR_MES_02", "VALOR_MES_03", "VALOR_MES_04", "VALOR_MES_05", "VALOR_MES_06",
          "VALOR_MES_07", "VALOR_MES_08", "VALOR_MES_09", "VALOR_MES_10", "VALOR_MES_11"},
         {"VALOR_MES_", "VALOR_MES1", "VALOR_MES2", "VALOR_MES3", "VALOR_MES4", "VALOR_MES5", "VALOR_MES6",
          "VALOR_MES7", "VALOR_MES8", "VALOR_MES9", "VALOR_ME10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The lists are joined into strings so that a mismatch prints both whole lists.
        EXPECT_EQ(DbfField::storedNames(c.names).join(' ').toStdString(), c.stored.join(' ').toStdString());
    }
}

TEST(DbfFieldName, TheConfigurationColumnsStayDistinct)
{
    // The columns of the connection configuration tables: several share their first ten characters.
    const QStringList names = {
        "str_alias", "str_dtb_name", "str_serv_name", "str_login", "str_open_mode",
        "int_schema_cache_size", "bool_blob_edit_longging", "str_langdriver", "str_sql_qry_mode",
        "str_sql_pass_thru", "Int_date_mode", "int_schema_cache_time", "int_max_query_time",
        "int_max_roww", "int_batch_count", "bool_enable_schema_cache", "str_schema_cache_dir",
        "Str_appl_name", "str_national_lang_driver", "bool_enable_bcd", "int_tds_packet_size",
        "int_blobs_to_cache_size", "int_blob_size", "str_password", "int_transIsolation",
        "bool_keep_connection",
    };
    // Indices 5 and 11 share "int_schema", and 15 and 19 share "bool_enab". In each pair the later
    // name gets the 1.
    const QStringList stored = DbfField::storedNames(names);
    ASSERT_EQ(stored.size(), names.size());
    QSet<QString> distinct;
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        EXPECT_LE(stored.at(i).size(), 10);
        if (names.at(i).size() <= 10) {
            EXPECT_EQ(stored.at(i), names.at(i));
        }
        // Compared in upper case, since names that differ only in case count as a clash.
        distinct.insert(stored.at(i).toUpper());
    }
    EXPECT_EQ(distinct.size(), names.size());
    EXPECT_EQ(stored.at(11), QStringLiteral("int_schem1"));
    EXPECT_EQ(stored.at(19), QStringLiteral("bool_enab1"));
    // The same names in the same order always give the same file.
    EXPECT_EQ(DbfField::storedNames(names), stored);
}

TEST(DbfFieldName, TheNamesOlderTablesWereWrittenWithArePinned)
{
    // Tables written before keep being read by these names.
    EXPECT_EQ(DbfField::legacyStoredName("str_national_lang_driver"), QStringLiteral("str_na_MMJ"));
    // Fixed expected strings, so any change to the older naming shows here.
    EXPECT_EQ(DbfField::legacyStoredName("BOOL_BLOB_EDIT_LONGGING"), QStringLiteral("BOOL_B_0LI"));
    EXPECT_EQ(DbfField::legacyStoredName("str_alias"), QStringLiteral("str_alias"));
    EXPECT_NE(DbfField::legacyStoredName("int_schema_cache_size"), DbfField::legacyStoredName("int_schema_cache_time"));
}

TEST_F(Dbf, ColumnsAreFoundByNameInAnyCaseAndByTheirLongName)
{
    const QString path = file("Vetra_ZPDR.dbf");
    {
        DbfWriter w(path, {DbfField::character("str_alias", 30), DbfField::character("str_national_lang_driver", 30),
                           DbfField::integer("int_transIsolation", 1), DbfField::logical("bool_keep_connection")});
        // w.fields() reports the stored, cut names, not the ones given.
        EXPECT_EQ(w.fields()[1].name, QStringLiteral("str_nation"));
        w.appendRow({QStringLiteral("vetra_zpdr"), QStringLiteral("Portuguese"), 1, true});
        w.close();
    }
    DbfReader r(path);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("STR_ALIAS").toString(), QStringLiteral("vetra_zpdr"));
    EXPECT_EQ(r.value("Str_Alias").toString(), QStringLiteral("vetra_zpdr"));
    EXPECT_EQ(r.value("STR_NATIONAL_LANG_DRIVER").toString(), QStringLiteral("Portuguese"));
    EXPECT_EQ(r.value("int_transisolation").toLongLong(), 1);
    EXPECT_EQ(r.value("bool_keep_connection").toBool(), true);
    // fieldIndex answers -1 for an unknown name, while value() throws ReadFailed naming it.
    EXPECT_EQ(r.fieldIndex("str_alias_x"), -1);

    const FileError e = expectFileError([&] { r.value("str_senha"); });
    EXPECT_EQ(e.kind(), FileError::Kind::ReadFailed);
    EXPECT_TRUE(e.message().contains(QStringLiteral("str_senha")));
}

TEST_F(Dbf, LongNamesThatClashAreFoundByTheNamesTheTableWasWrittenWith)
{
    const QString path = file("clash.dbf");
    const QList<DbfField> fields{DbfField::integer("int_schema_cache_size", 6), DbfField::integer("int_schema_cache_time", 6),
                                 DbfField::character("mesBorrifacao", 4)};
    QStringList names;
    for (const DbfField &f : fields)
        names << f.name;
    {
        DbfWriter w(path, fields);
        QStringList stored;
        for (const DbfField &f : w.fields())
            stored << f.name;
        EXPECT_EQ(stored, (QStringList{"int_schema", "int_schem1", "mesBorrifa"}));
        w.appendRow({8, -1, QStringLiteral("3")});
        w.close();
    }
    // Given the long names in the order they were written, the reader maps each one to its own
    // stored column, so int_schema_cache_time finds int_schem1 rather than int_schema.
    DbfReader r(path, names);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("int_schema_cache_size").toLongLong(), 8);
    EXPECT_EQ(r.value("INT_SCHEMA_CACHE_TIME").toLongLong(), -1);
    EXPECT_EQ(r.value("mesBorrifacao").toString(), QStringLiteral("3"));
    EXPECT_EQ(r.value("int_schem1").toLongLong(), -1);
    // A long name missing from the list falls back to its first ten characters, "int_schema",
    // which is column 0.
    EXPECT_EQ(r.fieldIndex("int_schema_cache_dir"), 0); // not written with the table: its first ten

    // Without the names, a long name finds the column of its first ten characters.
    DbfReader plain(path);
    ASSERT_TRUE(plain.next());
    EXPECT_EQ(plain.value("mesBorrifacao").toString(), QStringLiteral("3"));
    EXPECT_EQ(plain.value("int_schema_cache_size").toLongLong(), 8);
}

TEST_F(Dbf, ColumnsOfOlderTablesAreStillFoundByTheirLongName)
{
    const QString path = file("antiga.dbf");
    {
        // As tables were written before: the first six characters, '_' and three of a hash.
        DbfWriter w(path, {DbfField::character("str_alias", 30), DbfField::character("str_na_MMJ", 30),
                           DbfField::logical("BOOL_B_0LI")});
        w.appendRow({QStringLiteral("vetra_zpdr"), QStringLiteral("Portuguese"), false});
        w.close();
    }
    // With and without the written names, the older stored names are still found.
    for (const QStringList &written : {QStringList{}, QStringList{"str_alias", "str_national_lang_driver",
                                                                   "bool_blob_edit_longging"}}) {
        SCOPED_TRACE(written.join(',').toStdString());
        DbfReader r(path, written);
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value("str_national_lang_driver").toString(), QStringLiteral("Portuguese"));
        EXPECT_EQ(r.value("bool_blob_edit_longging").toBool(), false);
        // A name one character longer does not match the column.
        EXPECT_EQ(r.fieldIndex("str_national_lang_drivers"), -1);
    }
}

TEST_F(Dbf, MissingFileIsToldApartFromAnUnreadableOne)
{
    const QString missing = file("Vetra_ZSCI.dbf");
    // A missing file is NotFound and carries the path.
    const FileError notFound = expectFileError([&] { DbfReader r(missing); });
    EXPECT_EQ(notFound.kind(), FileError::Kind::NotFound);
    EXPECT_EQ(notFound.path(), missing);
    EXPECT_TRUE(notFound.message().contains(missing));

    const QString empty = file("vazio.dbf");
    // Opening for writing creates an empty file, which is closed when the temporary QFile is
    // destroyed.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString text = file("texto.dbf");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma tabela\n");
    }
    for (const QString &path : {empty, text, dir.path()}) {
        // Rows are read inside the lambda, since a damaged file may only fail while it is read and
        // not when it is opened.
        const FileError e = expectFileError([&] {
            DbfReader r(path);
            while (r.next()) {
            }
        });
        EXPECT_EQ(e.kind(), FileError::Kind::ReadFailed) << path.toStdString();
    }
}

TEST_F(Dbf, ValuesOfTheWrongFormInAFileAreErrors)
{
    const QString path = file("ruim.dbf");
    {
        DbfWriter w(path, {DbfField::integer("N", 4), DbfField::date("D"), DbfField::logical("L")});
        w.appendRow({1, QDate(2020, 2, 29), true});
        w.close();
    }
    QByteArray b = readBytes(path);
    // The start of the first record's data, after its flag. N is at offset 0 (width 4), D at 4
    // (width 8) and L at 12.
    const int at = le16(b, 8) + 1;
    // Bytes that do not parse: a letter inside the number, 29 February of a year that is not a
    // leap year, and a letter that is not a logical form.
    const struct { int offset; QByteArray bytes; const char *field; } cases[] = {
        {0, "12x4", "N"}, {4, "20210229", "D"}, {12, "X", "L"},
    };
    for (const auto &c : cases) {
        QByteArray changed = b;
        changed.replace(at + c.offset, c.bytes.size(), c.bytes);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(changed);
        f.close();
        DbfReader r(path);
        ASSERT_TRUE(r.next());
        const FileError e = expectFileError([&] { r.value(QString::fromLatin1(c.field)); });
        EXPECT_EQ(e.kind(), FileError::Kind::ReadFailed);
        // The message quotes the bad bytes.
        EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.bytes))) << e.message().toStdString();
    }
}

TEST_F(Dbf, LogicalsReadInEveryForm)
{
    const QString path = file("logicos.dbf");
    const QByteArray forms = "TtYyFfNn? ";
    {
        DbfWriter w(path, {DbfField::logical("L")});
        for (int i = 0; i < forms.size(); ++i)
            w.appendRow({true});
        w.close();
    }
    QByteArray b = readBytes(path);
    // Each record is 2 bytes (flag and one logical), so row i's value is at header + 2i + 1.
    for (int i = 0; i < forms.size(); ++i)
        b[le16(b, 8) + i * 2 + 1] = forms[i];
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();

    const QVariant null(QMetaType::fromType<bool>());
    // T, t, Y and y read as true; F, f, N and n as false; '?' and a blank as a null bool.
    const QVariantList expected = {true, true, true, true, false, false, false, false, null, null};
    DbfReader r(path);
    for (const QVariant &want : expected) {
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value("L").isNull(), want.isNull());
        EXPECT_EQ(r.value("L").toBool(), want.toBool());
    }
}

TEST_F(Dbf, DeletedRowsAreSkipped)
{
    const QString path = file("apagados.dbf");
    {
        DbfWriter w(path, {DbfField::integer("N", 3)});
        for (int i = 1; i <= 4; ++i)
            w.appendRow({i});
        w.close();
    }
    QByteArray b = readBytes(path);
    // A '*' in the flag byte marks the row deleted. Rows 2 and 4 are marked here.
    b[le16(b, 8) + 1 * le16(b, 10)] = '*';
    b[le16(b, 8) + 3 * le16(b, 10)] = '*';
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    f.close();

    DbfReader r(path);
    // The header still counts all four rows; only next() skips the deleted ones.
    EXPECT_EQ(r.rowCount(), 4);
    QList<qint64> seen;
    while (r.next())
        seen.append(r.value("N").toLongLong());
    EXPECT_EQ(seen, (QList<qint64>{1, 3}));
}

TEST_F(Dbf, FileKeepsTheExactNameItWasGiven)
{
    // shapelib by itself would write "PRODUCAO.dbf" and look for ".dbf"/".DBF" only.
    for (const QString &name : {QStringLiteral("PRODUCAO.DBF"), QStringLiteral("quadras.Dbf"), QStringLiteral("tabela")}) {
        const QString path = file(name);
        {
            DbfWriter w(path, {DbfField::character("C", 5)});
            w.appendRow({name.left(5)});
            w.close();
        }
        // The folder holds only the exact name, with no other case or extension.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
        DbfReader r(path);
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value("C").toString(), name.left(5));
        QFile::remove(path);
    }
}

TEST_F(Dbf, ExistingFileIsReplaced)
{
    const QString path = file("troca.dbf");
    // Five rows, then two, at the same path. The reader must see only the second table.
    for (int rows : {5, 2}) {
        DbfWriter w(path, {DbfField::integer("N", 3)});
        for (int i = 0; i < rows; ++i)
            w.appendRow({rows});
        w.close();
    }
    DbfReader r(path);
    EXPECT_EQ(r.rowCount(), 2);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value("N").toLongLong(), 2);
}

TEST_F(Dbf, WriterLeftWithoutCloseRemovesItsFile)
{
    const QString path = file("meio.dbf");
    {
        DbfWriter w(path, {DbfField::integer("N", 3)});
        w.appendRow({1});
    }
    // A writer destroyed without close() removes its unfinished file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Dbf, UnwritablePlacesAreReported)
{
    const QString noDir = file("nao/existe/x.dbf");
    const FileError e = expectFileError([&] { DbfWriter w(noDir, {DbfField::integer("N", 3)}); });
    EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
    EXPECT_TRUE(e.message().contains(noDir));

    // A full disk, whether it shows at a row or only when the file is closed.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // With 0 rows the failure can only come at close(); with many 200-byte rows it may come at a
    // row.
    for (int rows : {0, 1, 100}) {
        SCOPED_TRACE(rows);
        const FileError full = expectFileError([&] {
            DbfWriter w("/dev/full", {DbfField::character("C", 200)});
            for (int i = 0; i < rows; ++i)
                w.appendRow({QStringLiteral("x")});
            w.close();
        });
        EXPECT_EQ(full.kind(), FileError::Kind::WriteFailed);
    }
    // Cleanup after the failed write does not remove the device.
    EXPECT_TRUE(QFile::exists("/dev/full"));
}

// The checked reads of values bound for a database column, over what a damaged or
// hand-made file holds: each case is one row whose field holds the bytes given.
class DbfChecked : public Dbf
{
protected:
    // Writes one all-null row, then overwrites the bytes of the given field with setDbfBytes. The
    // same path is rewritten for each case.
    QString oneRow(const char *field, const QByteArray &bytes)
    {
        const QString path = file("verificado.dbf");
        {
            DbfWriter w(path, {DbfField::numeric("D", 12, 2), DbfField::integer("I", 12), DbfField::character("C", 20),
                               DbfField::logical("L")});
            w.appendRow({QVariant(), QVariant(), QVariant(), QVariant()});
            w.close();
        }
        vetra::test::setDbfBytes(path, 0, QString::fromLatin1(field), bytes);
        return path;
    }
    // The exact refusal message, naming the field, record 1 and the file.
    static QString refusal(const char *what, const char *field, const QString &path)
    {
        return QStringLiteral("%1 no campo %2, registro 1, do arquivo %3.").arg(QString::fromUtf8(what), QLatin1String(field), path);
    }
};

TEST_F(DbfChecked, WholeNumbersAreRoundedAndRefusedOutsideTheirLimits)
{
    const struct
    {
        const char *field;
        QByteArray bytes;
        qint64 min, max;
        std::optional<qint64> want;
        const char *refused; // nullptr: accepted
    } cases[] = {
        {"D", "3.49", -32, 32, 3, nullptr},
        {"D", "3.50", -32, 32, 4, nullptr},
        {"D", "-3.50", -32, 32, -4, nullptr},
        {"D", "32", -32, 32, 32, nullptr},
        {"D", "", -32, 32, std::nullopt, nullptr},
        {"D", "32.5", -32, 32, {}, "Valor \"32.5\" fora do limite de -32 a 32"},
        {"D", "1e300", -32, 32, {}, "Valor \"1e300\" fora do limite de -32 a 32"},
        {"D", "-1e300", -32, 32, {}, "Valor \"-1e300\" fora do limite de -32 a 32"},
        {"D", "nan", -32, 32, {}, "Valor inválido \"nan\""},
        {"D", "-inf", -32, 32, {}, "Valor inválido \"-inf\""},
        {"I", "-32768", -32768, 32767, -32768, nullptr},
        {"I", "99999999999", -32768, 32767, {}, "Valor \"99999999999\" fora do limite de -32768 a 32767"},
        {"I", "-32769", -32768, 32767, {}, "Valor \"-32769\" fora do limite de -32768 a 32767"},
        {"C", " 12 ", 0, 100, 12, nullptr},
        {"C", "   ", 0, 100, std::nullopt, nullptr},
        {"C", "12,5", 0, 100, {}, "Valor inválido \"12,5\""},
        {"C", "nan", 0, 100, {}, "Valor inválido \"nan\""},
        {"C", "%2x", 0, 100, {}, "Valor inválido \"%2x\""},
        {"L", "T", 0, 100, {}, "Valor inválido \"T\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.bytes.toStdString());
        const QString path = oneRow(c.field, c.bytes);
        DbfReader r(path);
        ASSERT_TRUE(r.next());
        if (!c.refused) {
            // An accepted value is compared as an optional, so a blank must give nullopt rather
            // than 0.
            EXPECT_EQ(r.wholeNumber(QString::fromLatin1(c.field), c.min, c.max), c.want);
            continue;
        }
        const FileError e = expectFileError([&] { r.wholeNumber(QString::fromLatin1(c.field), c.min, c.max); });
        EXPECT_EQ(e.kind(), FileError::Kind::ReadFailed);
        EXPECT_EQ(e.message().toStdString(), refusal(c.refused, c.field, path).toStdString());
    }
}

TEST_F(DbfChecked, TextsWithControlCharactersOrTooLongAreRefused)
{
    // maxLength -1 sets no limit. Leading spaces are kept, and "SÃO" comes from a 1252 byte. Any
    // control character inside the text is refused, NUL included.
    const struct
    {
        QByteArray bytes;
        qsizetype maxLength;
        QString want;
        const char *refused; // nullptr: accepted
    } cases[] = {
        {"ABC", 3, QStringLiteral("ABC"), nullptr},
        {"  AB", -1, QStringLiteral("  AB"), nullptr},
        {"S\xC3O", 3, QStringLiteral("SÃO"), nullptr},
        {QByteArray("ABC\0\0", 5), 3, QStringLiteral("ABC"), nullptr}, // NULs after the text pad it
        {"ABCD", 3, {}, "Texto com mais de 3 caracteres"},
        {QByteArray("A\0B", 3), -1, {}, "Caractere de controle no texto"},
        {"A\tB", -1, {}, "Caractere de controle no texto"},
        {"A\r\nB", -1, {}, "Caractere de controle no texto"},
        {"A\x7F", -1, {}, "Caractere de controle no texto"},
        {"A\x81", -1, {}, "Caractere de controle no texto"}, // undefined in code page 1252
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString path = oneRow("C", c.bytes);
        DbfReader r(path);
        ASSERT_TRUE(r.next());
        if (!c.refused) {
            EXPECT_EQ(r.text("C", c.maxLength).toStdString(), c.want.toStdString());
            continue;
        }
        const FileError e = expectFileError([&] { r.text("C", c.maxLength); });
        EXPECT_EQ(e.kind(), FileError::Kind::ReadFailed);
        EXPECT_EQ(e.message().toStdString(), refusal(c.refused, "C", path).toStdString());
    }
}

namespace {

// N of the first row, or -1 when the table has no row.
int readNumber(const QString &path)
{
    DbfReader r(path);
    return r.next() ? int(r.value("N").toLongLong()) : -1;
}

} // namespace

TEST_F(Dbf, AtomicReplacementLeavesTheOldTableUntilTheNewOneIsWhole)
{
    const QString path = file("config.dbf");
    {
        DbfWriter w(path, {DbfField::integer("N", 3)});
        w.appendRow({1});
        w.close();
    }
    // Every way a writer can end: closed, failing at a row, failing at its close, left unclosed.
    struct Ending
    {
        const char *what;
        std::function<void(DbfWriter &)> finish;
        int expected;
    };
    // Only a writer closed cleanly replaces the table (N becomes 2). Every failure or abandonment
    // leaves the old table holding 1.
    const Ending endings[] = {
        {"closed", [](DbfWriter &w) { w.close(); }, 2},
        {"a value that does not fit", [](DbfWriter &w) { w.appendRow({12345}); }, 1},
        {"a row with too few values", [](DbfWriter &w) { w.appendRow({}); }, 1},
        {"left without close", [](DbfWriter &) {}, 1},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        {
            DbfWriter w(path, {DbfField::integer("N", 3)}, DbfWriter::Option::ReplaceAtomically);
            EXPECT_EQ(w.path(), path);
            w.appendRow({2});
            // While the new table is being written the old one is still whole at its place.
            EXPECT_EQ(readNumber(path), 1);
            try {
                e.finish(w);
            } catch (const FileError &error) {
                EXPECT_EQ(error.kind(), FileError::Kind::WriteFailed);
                // The error names the final path, not the temporary one.
                EXPECT_EQ(error.path(), path);
            }
        }
        EXPECT_EQ(readNumber(path), e.expected);
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.dbf"});
        // Puts 1 back so that the next ending starts from the same table.
        if (e.expected == 2) {
            DbfWriter back(path, {DbfField::integer("N", 3)}, DbfWriter::Option::ReplaceAtomically);
            back.appendRow({1});
            back.close();
        }
    }
}

TEST_F(Dbf, AtomicReplacementIntoAFolderThatIsNotThereFailsWithoutATrace)
{
    const QString path = file("nao/existe/x.dbf");
    const FileError e = expectFileError(
        [&] { DbfWriter w(path, {DbfField::integer("N", 3)}, DbfWriter::Option::ReplaceAtomically); });
    EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
    EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
    // Not even a temporary file is created in the folder above.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Dbf, OwnerOnlyFilesWhateverTheUmaskAndTheModeTheyHad)
{
    struct UmaskGuard
    {
        // With umask 0, a plain new file keeps every permission the writer asks for. The old umask
        // is restored when the guard is destroyed.
        mode_t saved = ::umask(0);
        ~UmaskGuard() { ::umask(saved); }
    } noUmask;
    using P = QFileDevice;
    const QFileDevice::Permissions ownerOnly = P::ReadOwner | P::WriteOwner;
    const QFileDevice::Permissions before = P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther;
    const QFileDevice::Permissions everybody = ownerOnly | P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther;
    // A plain writer keeps an existing file's mode and creates new files readable and writable by
    // everybody. OwnerOnly and Export always give owner read/write only. ReplaceAtomically alone
    // gives a fresh file's mode even over an existing file.
    const struct
    {
        const char *what;
        DbfWriter::Options options;
        QFileDevice::Permissions created, replaced;
    } cases[] = {
        {"plain", {}, everybody, before},
        {"owner only", DbfWriter::Option::OwnerOnly, ownerOnly, ownerOnly},
        {"owner only, replaced atomically", DbfWriter::Option::OwnerOnly | DbfWriter::Option::ReplaceAtomically,
         ownerOnly, ownerOnly},
        {"an export", DbfWriter::Option::Export, ownerOnly, ownerOnly},
        {"replaced atomically, as a new file", DbfWriter::Option::ReplaceAtomically, everybody, everybody},
    };
    // QFileInfo also reports the User bits for the running user. They are masked out before the
    // mode is compared.
    const QFileDevice::Permissions user = P::ReadUser | P::WriteUser | P::ExeUser; // a copy of the owner's
    for (const auto &c : cases) {
        for (bool existed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (existed ? ", over an existing file" : ", new file"));
            const QString path = file("modo.dbf");
            QFile::remove(path);
            if (existed) {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                // The old file's mode, which a plain rewrite is expected to keep.
                ASSERT_TRUE(old.setPermissions(before));
            }
            DbfWriter w(path, {DbfField::integer("N", 3)}, c.options);
            w.appendRow({7});
            w.close();
            EXPECT_EQ(QFileInfo(path).permissions() & ~user, existed ? c.replaced : c.created);
            EXPECT_EQ(readNumber(path), 7);
        }
    }
}
