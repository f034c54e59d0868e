// The copies of the larval tables into their dBase files, read back, on both engines.

#include "larval/LarvalCampaignData.h"
#include "support/FileModes.h"
#include "support/TestDatabase.h"

#include "larval/records/LarvalExport.h"
#include "platform/db/DbError.h"
#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vetra::larval::LarvalExport;
using vetra::larval::larvalExportTable;

struct Expected
{
    int code;
    int module;
    const char *file;
    const char *label;
    bool byDistrict;
};

// Code 9 is the only code here whose file depends on the module: module 1 gives PQQUACON.DBF, and
// both module 2 and module 0 give TRQUACON.DBF. The label and the district choice stay the same
// across all three.
TEST(LarvalExportTables, EveryCodeNamesItsFileLabelAndDistrictChoice)
{
    const Expected cases[] = {
        {1, 1, "PQTABPES.DBF", "Tabela ZK740001 -  Pesquisa Larvária", false},
        {2, 1, "PQBOLCAB.DBF", "Tabela ZK740002 -  Boletim Diário de Pesquisa Larvária", true},
        {3, 1, "PQBOLSEQ.DBF", "Tabela ZK740003 -  Ativ. de Campo de Pesquisa Larvária", true},
        {4, 1, "PQRESEXA.DBF", "Tabela ZK740004 -  Resultado de Exame de Pesq. Larvária", true},
        {5, 1, "PQENDPOS.DBF", "Tabela ZK740005 -  Endereço de Imóveis Positivos", true},
        {6, 1, "TBAGESAN.DBF", "Tabela ZK740006 -  Agente Sanitário", true},
        {7, 1, "TBSEMEPI.DBF", "Tabela ZK740007 -  Semana Epidemológica", false},
        {8, 1, "TBQUAABR.DBF", "Tabela ZK740008 -  Quarteirões da Área de Abrangência", true},
        {9, 1, "PQQUACON.DBF", "Tabela ZK740009 -  Quarteirão Concluído", true},
        {9, 2, "TRQUACON.DBF", "Tabela ZK740009 -  Quarteirão Concluído", true},
        {9, 0, "TRQUACON.DBF", "Tabela ZK740009 -  Quarteirão Concluído", true},
        {10, 2, "TRTABTRA.DBF", "Tabela ZK740010 -  Tratamento Antivetorial", false},
        {11, 2, "TRBOLCAB.DBF", "Tabela ZK740011 -  Boletim Diário de Tratamento", true},
        {12, 2, "TRBOLSEQ.DBF", "Tabela ZK740012 -  Atividade de Campo de Tratamento", true},
        {13, 2, "TRENDPEN.DBF", "Tabela ZK740013 -  Endereços de Pendências", true},
        {20, 1, "TBTIPDEP.DBF", "Tabela ZK740020 -  Tipo de Depósito de Larvas", false},
        {30, 1, "TBAREABR.DBF", "Tabela ZK740030 -  Área de Abrangência por Distrito", true},
    };
    for (const Expected &e : cases) {
        // Code 9 appears three times in the table, so a failure traced only as 9 may come from any
        // of its three module rows.
        SCOPED_TRACE(e.code);
        const auto table = larvalExportTable(e.code, e.module);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->fileName, QString::fromLatin1(e.file));
        EXPECT_EQ(table->label, QString::fromUtf8(e.label));
        EXPECT_EQ(table->byDistrict, e.byDistrict);
    }
    // These codes lie just outside the known ones (0 below 1, 14 after 13, 19 and 21 beside 20, 31
    // after 30) and must resolve to no table, not to a neighbour.
    for (int code : {0, 14, 19, 21, 31})
        EXPECT_FALSE(larvalExportTable(code, 1).has_value()) << code;
}

// Each test runs once per database engine. SetUp seeds the shared registers, two survey campaigns
// (3 and 4) and one treatment campaign (6), and the tests below select by those campaign numbers.
class LarvalExportTest : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The temporary folder must exist before any file path is built from it. When the fixture
        // is destroyed the folder and every exported file are removed.
        ASSERT_TRUE(m_dir.isValid());
        vetra::test::seedLarvalRegisters(db());
        vetra::test::seedSurvey(db(), 3, 4, 3);
        vetra::test::seedSurvey(db(), 4, 2, 2);
        vetra::test::seedTreatment(db(), 6, 3, 3, 2);
    }

    QString path(const QString &file) const { return QDir(m_dir.path()).filePath(file); }

    // Writes code's table and reads it back, one list of values per row, by the given fields.
    QList<QStringList> exportAndRead(int code, int module, const QString &campaign, std::optional<int> district,
                                     const QStringList &fields, qint64 *written = nullptr)
    {
        // Precondition: code and module must name a known table, because the optional is
        // dereferenced without a check.
        const auto table = larvalExportTable(code, module);
        const LarvalExport copy(db(), *table);
        // write returns the number of rows copied. A district of nullopt means no district filter.
        const qint64 n = copy.write(path(table->fileName), campaign, district);
        if (written)
            *written = n;
        vetra::files::DbfReader in(path(table->fileName));
        QList<QStringList> rows;
        while (in.next()) {
            QStringList row;
            for (const QString &f : fields)
                row << in.value(f).toString();
            rows << row;
        }
        // Rows are sorted as strings because the order of the file is not under test. Lexical
        // order would put a value of "10" before "2".
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    QTemporaryDir m_dir;
};

// Campaign 3 has four bulletins. Bulletins 1 and 3 belong to district 2000 and bulletins 2 and 4
// to district 3000, so choosing 3000 keeps only 2 and 4.
TEST_P(LarvalExportTest, SurveyBulletinsOfTheCampaignAndTheChosenDistrict)
{
    qint64 written = 0;
    const QStringList fields{QStringLiteral("NRIDEPES"), QStringLiteral("NRIDEATI"), QStringLiteral("NRIDEDIS")};
    EXPECT_EQ(exportAndRead(2, 1, QStringLiteral("3"), std::nullopt, fields, &written),
              (QList<QStringList>{{"3", "1", "2000"}, {"3", "2", "3000"}, {"3", "3", "2000"}, {"3", "4", "3000"}}));
    EXPECT_EQ(written, 4);
    EXPECT_EQ(exportAndRead(2, 1, QStringLiteral("3"), 3000, fields),
              (QList<QStringList>{{"3", "2", "3000"}, {"3", "4", "3000"}}));
}

// The unit, positive and pending tables are filtered by the district of the bulletin they hang
// from. District 2000 therefore keeps the units of bulletins 1 and 3, the same two bulletins the
// header test kept for 2000.
TEST_P(LarvalExportTest, ChildrenOfBulletinsFollowTheirHeadersDistrict)
{
    const QStringList unit{QStringLiteral("NRIDEPES"), QStringLiteral("NRIDEATI"), QStringLiteral("NRIDEAMO"),
                           QStringLiteral("TPUNIAMO")};
    EXPECT_EQ(exportAndRead(3, 1, QStringLiteral("4"), std::nullopt, unit).size(), 4);
    EXPECT_EQ(exportAndRead(3, 1, QStringLiteral("3"), 2000, unit),
              (QList<QStringList>{{"3", "1", "1", "PE"}, {"3", "1", "2", "R"}, {"3", "1", "3", "R"},
                                  {"3", "3", "1", "PE"}, {"3", "3", "2", "R"}, {"3", "3", "3", "R"}}));
    const QStringList positive{QStringLiteral("NRIDEATI"), QStringLiteral("DSCOMENP")};
    EXPECT_EQ(exportAndRead(5, 1, QStringLiteral("3"), 3000, positive),
              (QList<QStringList>{{"2", "FUNDOS"}, {"4", "FUNDOS"}}));
    const QStringList pending{QStringLiteral("NRIDEATT"), QStringLiteral("NRIDELOC"), QStringLiteral("TPSITENT")};
    EXPECT_EQ(exportAndRead(13, 2, QStringLiteral("6"), 2000, pending), (QList<QStringList>{{"1", "2", "R"}, {"3", "2", "R"}}));
}

TEST_P(LarvalExportTest, ConcludedBlocksOfTheModulesCampaign)
{
    const QStringList fields{QStringLiteral("TPIDEMOD"), QStringLiteral("NRIDESER"), QStringLiteral("CDQUACTM")};
    // TPIDEMOD carries the module, and the block code comes back padded to five digits. Module 1
    // selects survey campaign 4, and module 2 selects treatment campaign 6.
    EXPECT_EQ(exportAndRead(9, 1, QStringLiteral("4"), std::nullopt, fields), (QList<QStringList>{{"1", "4", "00012"}}));
    EXPECT_EQ(exportAndRead(9, 2, QStringLiteral("6"), 2000, fields), (QList<QStringList>{{"2", "6", "00012"}}));
    // The only concluded block of campaign 6 is in district 2000, so district 3000 yields an empty
    // file, not an error.
    EXPECT_TRUE(exportAndRead(9, 2, QStringLiteral("6"), 3000, fields).isEmpty());
}

TEST_P(LarvalExportTest, StaffKeepsFiveColumnsOnly)
{
    const auto table = larvalExportTable(6, 1);
    const LarvalExport copy(db(), *table);
    // The staff table accepts an empty campaign. The same empty campaign on the bulletin table
    // throws DbError, as the failed-copy test shows.
    copy.write(path(table->fileName), {}, 2000);
    vetra::files::DbfReader in(path(table->fileName));
    QStringList names;
    for (const auto &f : in.fields())
        names << f.name;
    // Only these five columns are written, in this order, whatever else the staff table holds.
    EXPECT_EQ(names, (QStringList{"CDAUXSAN", "NMAUXSAN", "TPVINSAN", "NRIDEDIS", "CDATISAN"}));
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.value(QStringLiteral("NMAUXSAN")).toString(), QStringLiteral("MARTA"));
    EXPECT_FALSE(in.next());
}

TEST_P(LarvalExportTest, RegistersCopyEveryColumnWithDatesAndNumbers)
{
    const auto table = larvalExportTable(1, 1);
    const LarvalExport copy(db(), *table);
    // A district is never applied to the campaign register.
    EXPECT_EQ(copy.write(path(table->fileName), {}, 2000), 2);
    vetra::files::DbfReader in(path(table->fileName));
    QList<QStringList> rows;
    while (in.next())
        rows << QStringList{in.value(QStringLiteral("NRIDEPES")).toString(), in.value(QStringLiteral("DSIDEPES")).toString(),
                            QString::number(in.value(QStringLiteral("PEAMOPES")).toDouble(), 'f', 1),
                            in.value(QStringLiteral("DTINIPES")).toString()};
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QList<QStringList>{{"3", "LIRAa 3", "10.5", "01/03/2026 00:00:00"},
                                        {"4", "LIRAa 4", "10.5", "01/03/2026 00:00:00"}}));
}

TEST_P(LarvalExportTest, TheSameCodeTwiceReplacesTheFile)
{
    // Clearing the umask makes the mode checked below the one write sets itself, not one masked by
    // the process.
    vetra::test::UmaskScope noUmask;
    const QStringList fields{QStringLiteral("NRIDEATT")};
    EXPECT_EQ(exportAndRead(11, 2, QStringLiteral("6"), std::nullopt, fields).size(), 3);
    // The second write for the same code overwrites the file: the result is one row, not the three
    // earlier rows plus one.
    EXPECT_EQ(exportAndRead(11, 2, QStringLiteral("6"), 3000, fields), (QList<QStringList>{{"2"}}));
    // The bulletins name owners and addresses: the file is its owner's only.
    EXPECT_EQ(vetra::test::modeOf(path(QStringLiteral("TRBOLCAB.DBF"))), vetra::test::ownerOnlyFile);
}

TEST_P(LarvalExportTest, AFailedCopyLeavesTheFormerFileWhole)
{
    const QStringList fields{QStringLiteral("NRIDEATI")};
    ASSERT_EQ(exportAndRead(2, 1, QStringLiteral("3"), std::nullopt, fields).size(), 4);
    const auto table = larvalExportTable(2, 1);
    QFile before(path(table->fileName));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();

    const LarvalExport copy(db(), *table);
    // No campaign in the session: the selection cannot run.
    EXPECT_THROW(copy.write(path(table->fileName), QString(), std::nullopt), vetra::db::DbError);
    // A folder that is not there.
    EXPECT_THROW(copy.write(path(QStringLiteral("nenhuma/") + table->fileName), QStringLiteral("3"), std::nullopt),
                 vetra::files::FileError);
    QFile after(path(table->fileName));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // No partial or temporary file may be left beside the original after either failure.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{table->fileName});
}

TEST_P(LarvalExportTest, TheErrorFileHoldsOneLineReplacedEachTime)
{
    const QString file = path(QStringLiteral("ERRO_EXPORT.txt"));
    // Each call replaces the whole file, so only the second message remains.
    LarvalExport::writeErrorFile(file, QStringLiteral("primeiro erro"));
    LarvalExport::writeErrorFile(file, QStringLiteral("relação não existe"));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The message is written with one byte per accented letter, not in UTF-8, and ends in CR LF.
    EXPECT_EQ(in.readAll(), QByteArray("rela\xe7\xe3o n\xe3o existe\r\n"));
    in.close();

    // A disk that fills up while the next message is written keeps the last one whole.
    try {
        // The size limit lasts only for this scope. A ten-byte cap is shorter than the new
        // message, so the write must fail.
        vetra::test::FileSizeLimit full(10);
        LarvalExport::writeErrorFile(file, QStringLiteral("uma mensagem longa demais para o disco que resta"));
        ADD_FAILURE() << "a full disk went unnoticed";
    } catch (const vetra::files::FileError &e) {
        // The error names the file it could not write.
        EXPECT_TRUE(e.message().contains(file)) << e.message().toStdString();
    }
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("rela\xe7\xe3o n\xe3o existe\r\n"));
    // Hidden files are listed as well, so a leftover temporary file from the failed write would
    // show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ERRO_EXPORT.txt")});
}

// engineName gives each instantiation a readable suffix in the test output.
INSTANTIATE_TEST_SUITE_P(Engines, LarvalExportTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
