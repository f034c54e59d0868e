// The block import: the cadastre's qdrct2005.DBF into the block register (once per block) and
// its block codes into the working table destino2005.

#include "support/FocusedForRetype.h"
#include "support/RegisterScreenFixture.h"

#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"
#include "registers/territory/TfrmMigraDados.h"
#include "support/DbfBytes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using vetra::files::DbfField;

namespace {

// Fixture for the import screen. It keeps a temporary folder whose name contains a space, and
// holds a copy of the cadastre file that each test writes.
class BlockImport : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        // The screen looks in the program folder's BancoQuadra first: keep it to this test.
        m_home = qgetenv("VETRA_HOME");
        // The path points into the temporary folder at a "home" that is never created, so the
        // screen's first lookup finds nothing.
        qputenv("VETRA_HOME", m_dir.filePath(QStringLiteral("home")).toUtf8());
        m_folder = m_dir.filePath(QStringLiteral("BancoQuadra 2005"));
        QDir().mkpath(m_folder);
    }
    // The base TearDown runs first and closes the screen, and the variable is put back only after
    // that; if it had been unset before, it is removed rather than set to an empty value.
    void TearDown() override
    {
        RegisterScreenTest::TearDown();
        if (m_home.isNull())
            qunsetenv("VETRA_HOME");
        else
            qputenv("VETRA_HOME", m_home);
    }

    // The cadastre's file, named as it delivers it; answers its path.
    QString writeSource(const QList<QVariantList> &rowsOfFile, const QList<DbfField> &fields = cadastreFields())
    {
        // Every call writes to the same path in the working folder, so each call replaces the file
        // the screen will recognise.
        const QString path = QDir(m_folder).filePath(QStringLiteral("qdrct2005.DBF"));
        vetra::files::DbfWriter writer(path, fields);
        for (const QVariantList &row : rowsOfFile)
            writer.appendRow(row);
        writer.close();
        return path;
    }
    // The cadastre's layout. Each district number in the file comes out in the register multiplied
    // by 1000: 3 becomes 3000, 1 becomes 1000 and 9 becomes 9000.
    static QList<DbfField> cadastreFields()
    {
        return {DbfField::character(QStringLiteral("CDZONCTM"), 20), DbfField::character(QStringLiteral("CDQUACTM"), 10),
                DbfField::integer(QStringLiteral("NRIDEDIS"), 2),    DbfField::integer(QStringLiteral("NRIDEAAB"), 5),
                DbfField::integer(QStringLiteral("NRSETCTM"), 5),    DbfField::character(QStringLiteral("NRSETCEN"), 15)};
    }
    // The expected rows show the block part of each code: the first three characters dropped, at
    // most six kept, trimmed and padded. "12300015" gives "00015", "123 00016 " gives "00016", and
    // "789ABCDEFG" gives "ABCDEF". The third row gives district 1000, area 5, block "00015", which
    // one test stores beforehand.
    void writeSample()
    {
        writeSource({{QStringLiteral("Z1"), QStringLiteral("12300015"), 3, 12, 4, QStringLiteral("310620005000001")},
                     {QStringLiteral("Z1"), QStringLiteral("123 00016 "), 3, 12, 4, QStringLiteral("310620005000001")},
                     {QStringLiteral("Z2"), QStringLiteral("45600015"), 1, 5, 7, QStringLiteral("310620005000002")},
                     {QStringLiteral("Z3"), QStringLiteral("789ABCDEFG"), 9, 2, 1, QString()}});
    }

    TfrmMigraDados *openImport()
    {
        auto *form = open<TfrmMigraDados>();
        return form;
    }
    // Tab 0 recognises the folder, tab 1 migrates the codes into destino2005 and tab 2 imports the
    // blocks, as the tests below use them.
    void page(int index) { vetra::test::child<QTabWidget>(screen(), QStringLiteral("PageControl1"))->setCurrentIndex(index); }
    void recognise(const QString &folder)
    {
        page(0);
        QLineEdit *pasta = edit(QStringLiteral("edtPasta"));
        // The field is cleared first, so each call replaces the previous folder instead of adding
        // to it.
        pasta->clear();
        typeInto(QStringLiteral("edtPasta"), folder);
        click(QStringLiteral("bitReconhecerBase"));
    }
    QPlainTextEdit *memo(const QString &name) { return vetra::test::child<QPlainTextEdit>(screen(), name); }
    int tableRows(const QString &name) { return vetra::test::child<QTableView>(screen(), name)->model()->rowCount(); }
    QString progress() { return vetra::test::child<QLabel>(screen(), QStringLiteral("lblProgresso"))->text(); }
    // One "|"-joined line per register row, sorted by district, area and block; null columns
    // become empty fields, so imported rows end in "||" because they have no coordinate and no
    // type.
    QStringList blocks()
    {
        return rows(QStringLiteral("select nridedis, nrideaab, cdquactm, cdzonctm, nrsetcen, nrsetctm, coo_x, id_Zk740008_Tipo "
                                   "from zk740008 order by nridedis, nrideaab, cdquactm"));
    }

    // Removed together with everything written into it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_folder;
    QByteArray m_home;
};

// The stored block (1000, 5, "00015") is the same block the sample's third row describes, so the
// import adds the other three and leaves that one alone.
TEST_P(BlockImport, AddsEachNewBlockOnceAndSkipsKnownOnes)
{
    // The zone text of this stored row has to survive the import, which shows the known block is
    // skipped and not overwritten.
    exec(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, cdzonctm, nrsetctm) values (1000, 5, '00015', 'Campo não usado.', 7)"));
    writeSample();
    openImport();
    // The title has two blanks after the colon, where no user name is filled in.
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("Sistema de Cotas  - Usuário :  "));
    recognise(m_folder);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(memo(QStringLiteral("memResumo"))->toPlainText(), QStringLiteral("Local:\n") + m_folder);
    // Recognising the folder loads all four file rows into the source grid, but nothing is
    // imported yet, as "0 / 4" shows.
    EXPECT_EQ(tableRows(QStringLiteral("grdOrigem")), 4);
    EXPECT_EQ(progress(), QStringLiteral("0 / 4"));

    page(2);
    // BitBtn3 on the third tab starts the block import.
    click(QStringLiteral("BitBtn3"));
    // Every added row gets the zone "ZAP" whatever the file holds (Z1 to Z3), no coordinate and no
    // type; the third row has an empty census sector because its file value is empty.
    const QStringList once{
        QStringLiteral("1000|5|00015|Campo não usado.||7||"),
        QStringLiteral("3000|12|00015|ZAP|310620005000001|4||"),
        QStringLiteral("3000|12|00016|ZAP|310620005000001|4||"),
        QStringLiteral("9000|2|ABCDEF|ZAP||1||"),
    };
    EXPECT_EQ(blocks(), once);
    EXPECT_EQ(progress(), QStringLiteral("4 / 4"));
    const QString added = memo(QStringLiteral("memImportacao"))->toPlainText();
    // Each added block is written to the memo as seven lines: block, district, area, census
    // sector, CTM sector, zone, and a blank separator.
    EXPECT_EQ(added.split(u'\n').mid(0, 7),
              QStringList({"00015", "3000", "12", "310620005000001", "4", "ZAP", ""}));
    // Three "ZAP" entries mean three added blocks; the skipped one never reaches the memo.
    EXPECT_EQ(added.count(QStringLiteral("ZAP")), 3);
    // The register grid shows the stored row plus the three added rows.
    EXPECT_EQ(tableRows(QStringLiteral("dbgQuadras")), 4);

    // The look-up finds what the first run added: nothing more, nothing in the memo.
    click(QStringLiteral("BitBtn3"));
    EXPECT_EQ(blocks(), once);
    // The memo is neither cleared nor added to by a run that adds nothing.
    EXPECT_EQ(memo(QStringLiteral("memImportacao"))->toPlainText(), added);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A folder that cannot be recognised leaves nothing loaded. Afterwards both run buttons refuse to
// start and send focus back to the folder field.
TEST_P(BlockImport, ABadFolderLeavesNothingToMigrateAndSaysWhy)
{
    writeSample();
    openImport();
    const QString empty = m_dir.filePath(QStringLiteral("vazia"));
    QDir().mkpath(empty);
    // This folder is never created, and its name contains a non-ASCII letter.
    const QString missing = m_dir.filePath(QStringLiteral("não existe"));
    // A source whose second row holds a number that is no number.
    const QString broken = m_dir.filePath(QStringLiteral("com erro"));
    QDir().mkpath(broken);
    const QString brokenFile = QDir(broken).filePath(QStringLiteral("qdrct2005.DBF"));
    QFile::copy(QDir(m_folder).filePath(QStringLiteral("qdrct2005.DBF")), brokenFile);
    // Row index 1 is the file's second record, so the message below counts rows from one and names
    // "registro 2".
    vetra::test::setDbfBytes(brokenFile, 1, QStringLiteral("NRIDEDIS"), "1x");
    // Missing and empty folders get the same not-found text, naming a lowercase qdrct2005.dbf
    // inside that folder; empty text is refused before any lookup; the damaged file is named by
    // its real path.
    const struct
    {
        QString folder;
        QString why;
    } cases[] = {
        {missing, QStringLiteral("O arquivo %1 não foi encontrado.").arg(QDir(missing).filePath(QStringLiteral("qdrct2005.dbf")))},
        {empty, QStringLiteral("O arquivo %1 não foi encontrado.").arg(QDir(empty).filePath(QStringLiteral("qdrct2005.dbf")))},
        {QString(), QStringLiteral("Nenhuma pasta foi informada.")},
        {broken, QStringLiteral("Valor inválido \"1x\" no campo NRIDEDIS, registro 2, do arquivo %1.").arg(brokenFile)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        messages.clear();
        recognise(c.folder);
        // The common heading and the reason are joined by a carriage return.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Conecção com a Base de origem falhou!\r") + c.why});
        EXPECT_TRUE(vetra::test::readyForRetype(edit(QStringLiteral("edtPasta"))));
        // A failed recognition leaves the summary and the source grid empty.
        EXPECT_TRUE(memo(QStringLiteral("memResumo"))->toPlainText().isEmpty());
        EXPECT_EQ(tableRows(QStringLiteral("grdOrigem")), 0);
    }

    messages.clear();
    // Neither run starts from a folder not recognised: the folder's page comes back to take another.
    for (const auto &[onPage, button] : {std::pair{1, "bitMigrarDados"}, std::pair{2, "BitBtn3"}}) {
        page(onPage);
        click(QString::fromLatin1(button));
        EXPECT_TRUE(vetra::test::readyForRetype(edit(QStringLiteral("edtPasta")))) << button;
    }
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Conecção com uma das Bases falhou! Tente novamente.")));
    // Neither refusal writes anything: the register stays empty and no working table is created.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zk740008")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(QFileInfo::exists(QDir(m_folder).filePath(QStringLiteral("destino2005.dbf"))));
}

// Migrar copies every source row's block code into destino2005.dbf, next to the source file, and
// leaves the block register alone.
TEST_P(BlockImport, MigrarDadosAppendsTheBlockCodesToDestino2005)
{
    writeSample();
    openImport();
    recognise(m_folder);
    page(1);
    const QString work = QDir(m_folder).filePath(QStringLiteral("destino2005.dbf"));
    // Reads the working table again on every call, in file order, so both runs are seen as the
    // file holds them.
    auto codes = [&] {
        vetra::files::DbfReader table(work);
        QStringList out;
        while (table.next())
            out << table.value(QStringLiteral("CDQUACTM")).toString();
        return out;
    };
    // The codes are copied whole, not cut to their block part; the second row's trailing blank is
    // not there when the file is read back.
    const QStringList sample{"12300015", "123 00016", "45600015", "789ABCDEFG"};

    click(QStringLiteral("bitMigrarDados"));
    EXPECT_EQ(codes(), sample);
    EXPECT_EQ(tableRows(QStringLiteral("grdDestino")), 4);
    EXPECT_EQ(progress(), QStringLiteral("4 / 4"));

    // The working table only grows.
    click(QStringLiteral("bitMigrarDados"));
    // The second run appends the same four codes after the first four, so the table now has eight
    // rows.
    EXPECT_EQ(codes(), sample + sample);
    EXPECT_EQ(tableRows(QStringLiteral("grdDestino")), 8);
    EXPECT_TRUE(messages.texts().isEmpty());
    // Migrating never touches the block register.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zk740008")), QStringList{QStringLiteral("0")});
}

// Typed blocks are stored padded to five characters; imported ones match them.
TEST_P(BlockImport, ImportedBlockNumbersArePaddedLikeTypedOnes)
{
    // A block typed into the register, with a zone the import would never write.
    exec(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, cdzonctm, nrsetctm) values (3000, 12, '00015', 'Digitada', 4)"));
    // "12315" gives "15", padded to "00015", which matches the typed block, so it is skipped. "123
    // 7" gives "7", padded to "00007", which is added.
    writeSource({{QStringLiteral("Z1"), QStringLiteral("12315"), 3, 12, 4, QStringLiteral("310620005000001")},
                 {QStringLiteral("Z1"), QStringLiteral("123 7"), 3, 12, 4, QStringLiteral("310620005000001")},
                 {QStringLiteral("Z3"), QStringLiteral("789ABCDEFG"), 9, 2, 1, QString()}});
    openImport();
    recognise(m_folder);
    page(2);
    click(QStringLiteral("BitBtn3"));
    const QStringList padded{
        QStringLiteral("3000|12|00007|ZAP|310620005000001|4||"),
        QStringLiteral("3000|12|00015|Digitada||4||"),
        QStringLiteral("9000|2|ABCDEF|ZAP||1||"),
    };
    // The typed block keeps its own zone, and no unpadded duplicate such as "15" appears.
    EXPECT_EQ(blocks(), padded);
    // The memo lists the one added block first; the skipped one is not written.
    EXPECT_EQ(memo(QStringLiteral("memImportacao"))->toPlainText().split(u'\n').constFirst(), QStringLiteral("00007"));
    // A second run finds both padded blocks and changes nothing.
    click(QStringLiteral("BitBtn3"));
    EXPECT_EQ(blocks(), padded);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A value that does not fit its column stops the import at its row with the row and the field
// named; the rows before it stay, nothing after it is read. Fields wider than the cadastre's
// let the file hold what a damaged one could.
TEST_P(BlockImport, ARowWithAValueThatDoesNotFitStopsTheImportThere)
{
    // The district is decimal here and every field is wider than the cadastre's layout, so the
    // file can hold fractions, huge numbers and long texts.
    const QList<DbfField> wide{DbfField::character(QStringLiteral("CDZONCTM"), 20), DbfField::character(QStringLiteral("CDQUACTM"), 10),
                               DbfField::numeric(QStringLiteral("NRIDEDIS"), 12, 2), DbfField::integer(QStringLiteral("NRIDEAAB"), 12),
                               DbfField::integer(QStringLiteral("NRSETCTM"), 12),    DbfField::character(QStringLiteral("NRSETCEN"), 20)};
    // The second row is the one damaged in every case; the first row imports as (3000, 12,
    // "00015"), and the third is never read.
    const QList<QVariantList> sample{{QStringLiteral("Z1"), QStringLiteral("12300015"), 3, 12, 4, QStringLiteral("310620005000001")},
                                     {QStringLiteral("Z1"), QStringLiteral("12300016"), 3, 12, 4, QStringLiteral("310620005000002")},
                                     {QStringLiteral("Z2"), QStringLiteral("45600017"), 1, 5, 7, QStringLiteral("310620005000003")}};
    // The district limit is -32 to 32, so "33" is refused as well as "1e300" and "99999999999";
    // area and CTM sector are limited to -32768 to 32767; the census sector is limited to 15
    // characters. The NUL case passes its length of 9, so the embedded zero byte is kept. The
    // "\x01" literal is split because a hex escape would otherwise swallow the following "0016".
    const struct
    {
        const char *field;
        QByteArray bytes;
        const char *refused;
    } cases[] = {
        {"NRIDEDIS", "nan", "Valor inválido \"nan\""},
        {"NRIDEDIS", "1e300", "Valor \"1e300\" fora do limite de -32 a 32"},
        {"NRIDEDIS", "99999999999", "Valor \"99999999999\" fora do limite de -32 a 32"},
        {"NRIDEDIS", "33", "Valor \"33\" fora do limite de -32 a 32"},
        {"NRIDEAAB", "40000", "Valor \"40000\" fora do limite de -32768 a 32767"},
        {"NRSETCTM", "-99999", "Valor \"-99999\" fora do limite de -32768 a 32767"},
        {"NRSETCEN", QByteArray("3106\0" "2000", 9), "Caractere de controle no texto"},
        {"NRSETCEN", "3106200050000021", "Texto com mais de 15 caracteres"},
        {"CDQUACTM", "123\x01" "0016", "Caractere de controle no texto"},
    };
    // The screen is opened once; each case then clears the register, rewrites the file, damages it
    // and recognises it again.
    openImport();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.bytes.toHex().toStdString());
        // Clearing the register first keeps the previous case's first row from being counted as a
        // known block.
        exec(QStringLiteral("delete from zk740008"));
        messages.clear();
        const QString path = writeSource(sample, wide);
        // Only the second record is damaged, and only in the field of this case.
        vetra::test::setDbfBytes(path, 1, QString::fromLatin1(c.field), c.bytes);
        recognise(m_folder);
        // The damaged file has to pass recognition, so the refusal checked below comes from the
        // import itself.
        ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        page(2);
        click(QStringLiteral("BitBtn3"));
        // The refusal names the reason, the field, the second record counted from one, and the
        // file's path.
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("%1 no campo %2, registro 2, do arquivo %3.")
                                                    .arg(QString::fromUtf8(c.refused), QLatin1String(c.field), path)});
        EXPECT_EQ(blocks(), QStringList{QStringLiteral("3000|12|00015|ZAP|310620005000001|4||")});
        // The progress counts the refused row as read (2 of 3), while the third row is never
        // reached.
        EXPECT_EQ(progress(), QStringLiteral("2 / 3"));
        const QString added = memo(QStringLiteral("memImportacao"))->toPlainText();
        // Neither the refused block nor the unread one reaches the memo.
        EXPECT_FALSE(added.contains(QStringLiteral("00016")) || added.contains(QStringLiteral("00017")));
    }
}

// Each import test runs once per engine, named after that engine.
INSTANTIATE_TEST_SUITE_P(Engines, BlockImport, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
