#include "ProgramHome.h"
#include "support/MessageRecorder.h"

#include "framework/ConfigTable.h"
#include "framework/StartupAborted.h"
#include "framework/TNEBUConfigBDE.h"
#include "framework/TdmdZoo.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLocale>
#include <gtest/gtest.h>
#include <stdexcept>

using vetra::framework::ConfigTable;
using vetra::test::MessageRecorder;
using vetra::test::ProgramHome;

namespace {

// Every test starts under a machine locale that is not Portuguese and puts the old one back.
class DataModule : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    ProgramHome home;
    MessageRecorder messages;

private:
    QLocale m_saved;
};

} // namespace

TEST_F(DataModule, StartsOnTheDesignTimeFilesWhenTheMainTableIsMissing)
{
    home.mkdir("Bin");
    home.write("Dados/zzoo01.sqlite", {});
    ASSERT_EQ(dmdZoo(), nullptr);
    {
        TdmdZoo dmd;
        EXPECT_EQ(dmdZoo(), &dmd);
        EXPECT_EQ(dmd.BDE_Vetra_ZPDR().lastResult(), 2);
        EXPECT_EQ(dmd.BDE_Vetra_ZPDR().lastMessage(),
                  "A tabela de configuração Vetra_ZPDR.dbf não foi encontrada no diretório " + home.file("Bin"));
        // Nothing is shown for it; the server clock was read on the embedded file.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
        EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/zzoo01.sqlite"));
        ASSERT_TRUE(dmd.qryDataServer().isOpen());
        EXPECT_TRUE(dmd.qryDataServer().field("dataServer").asDateTime().isValid());

        // The shared query works on the same connection.
        dmd.queZPDR().setSql("select 1 + 1 as n");
        dmd.queZPDR().open();
        EXPECT_EQ(dmd.queZPDR().field("n").asInt(), 2);
        EXPECT_EQ(&dmd.queZPDR().database(), &dmd.dtbZoo());
    }
    EXPECT_EQ(dmdZoo(), nullptr);
}

TEST_F(DataModule, AliasesPointAtTheirPlacesInTheProgramFolder)
{
    home.write("Dados/zzoo01.sqlite", {});
    TdmdZoo dmd;
    const struct { vetra::db::Database *db; const char *alias, *file, *ns; } connections[] = {
        {&dmd.dtbZoo(), "Vetra_ZPDR", "Dados/zzoo01.sqlite", ""},
        {&dmd.dbZsci______(), "Vetra_ZSCI", "Dados/zsci.sqlite", "zsci"},
        {&dmd.DatabasePadrao(), "DadosPadrao", "Dados/padrao.sqlite", "padrao"},
        {&dmd.dtbHistorico(), "SQLSRVZZOO_Pesq", "Dados/zzoo01_pesq.sqlite", ""},
    };
    for (const auto &c : connections) {
        SCOPED_TRACE(c.alias);
        EXPECT_EQ(c.db->alias(), c.alias);
        EXPECT_EQ(vetra::db::Database::byAlias(c.alias), c.db);
        EXPECT_EQ(c.db->params().database, home.file(c.file));
        EXPECT_EQ(c.db->params().defaultNamespace, c.ns);
        EXPECT_TRUE(c.db->params().user.isEmpty());
        EXPECT_TRUE(c.db->params().password.isEmpty());
    }
    EXPECT_EQ(dmd.dtbDBF().alias(), "Vetra_DBF");
    EXPECT_EQ(dmd.dtbDBF().path(), home.file("Arquivo_exportado"));
    EXPECT_EQ(dmd.dtbExportacaoDados().alias(), "ExportacaoDados");
    EXPECT_EQ(dmd.dtbExportacaoDados().path(), home.file("Bin"));
    const struct { TNEBUConfigBDE *c; const char *table; } configurators[] = {
        {&dmd.BDE_Vetra_ZPDR(), "Vetra_ZPDR.dbf"}, {&dmd.BDE_Vetra_ZSCI(), "Vetra_ZSCI.dbf"},
        {&dmd.BDE_DadosPadrao(), "DadosPadrao.dbf"}, {&dmd.BDE_DadosControle(), "DadosControle.dbf"},
        {&dmd.BDE_SQLSRVZZOO_Pesq(), "SQLSRVZZOO_Pesq.dbf"},
    };
    for (const auto &c : configurators) {
        EXPECT_EQ(c.c->Path(), home.file("Bin"));
        EXPECT_EQ(c.c->Table(), c.table);
    }
}

TEST_F(DataModule, ConfiguresTheThreeConnectionsFromTheirTables)
{
    home.write("Dados/zzoo01.sqlite", {});
    home.write("Dados/outro.sqlite", {});
    home.mkdir("Bin");
    // The main row points elsewhere and drops the connection after the test; the others are
    // not configured (no row): they keep the design-time files.
    ConfigTable::Row main = ConfigTable::row("Vetra_ZPDR", {}, "Dados/outro.sqlite");
    main.insert(ConfigTable::kKeepConnection, false);
    ConfigTable::write(home.file("Bin/Vetra_ZPDR.dbf"), {main});
    ConfigTable::write(home.file("Bin/Vetra_ZSCI.dbf"), {ConfigTable::row("Outro", {}, "x")});

    TdmdZoo dmd;
    EXPECT_EQ(dmd.BDE_Vetra_ZPDR().lastResult(), 0);
    EXPECT_EQ(dmd.dtbZoo().params().database, home.file("Dados/outro.sqlite"));
    EXPECT_FALSE(dmd.dtbZoo().params().keepConnection);
    EXPECT_EQ(dmd.dtbZoo().params().clientHostName, TNEBUConfigBDE::ObterNomeComputador());
    EXPECT_EQ(dmd.BDE_Vetra_ZSCI().lastResult(), 1);
    EXPECT_EQ(dmd.BDE_Vetra_ZSCI().lastMessage(), "Alias Vetra_ZSCI não cadastrado na tabela de configurações");
    EXPECT_EQ(dmd.dbZsci______().params().database, home.file("Dados/zsci.sqlite"));
    EXPECT_EQ(dmd.BDE_DadosPadrao().lastResult(), 2);
    // DadosControle is never called; the history alias waits for the login.
    EXPECT_TRUE(dmd.BDE_DadosControle().lastMessage().isEmpty());
    EXPECT_TRUE(dmd.BDE_SQLSRVZZOO_Pesq().parameterLines().isEmpty());
    // The server clock opened the main connection on the row's file.
    EXPECT_TRUE(dmd.qryDataServer().isOpen());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DataModule, ServerClockFailureIsShownAndStartUpGoesOn)
{
    // No database anywhere: the clock cannot be read.
    TdmdZoo dmd;
    EXPECT_FALSE(dmd.qryDataServer().isOpen());
    ASSERT_EQ(messages.texts(MessageRecorder::Kind::Error).size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(home.file("Dados/zzoo01.sqlite"))) << messages.texts().first().toStdString();
    EXPECT_EQ(dmdZoo(), &dmd);
}

TEST_F(DataModule, DatesAndDecimalsInThePortugueseFormatsWhateverTheMachine)
{
    for (const QLocale &machine : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(machine.name().toStdString());
        QLocale::setDefault(machine);
        ASSERT_EQ(QLocale().decimalPoint(), ".");
        home.write("Dados/zzoo01.sqlite", {});
        TdmdZoo dmd;
        const QLocale after;
        EXPECT_EQ(after.toString(QDate(2024, 3, 5), QLocale::ShortFormat), "05/03/2024");
        EXPECT_EQ(after.toString(1234.5, 'f', 2), "1234,50");
        EXPECT_EQ(after.decimalPoint(), ",");
        // Widgets made afterwards follow them too.
        QDoubleSpinBox number;
        number.setDecimals(2);
        number.setValue(2.5);
        EXPECT_EQ(number.text(), "2,50");
        QDateEdit date(QDate(2023, 7, 7));
        EXPECT_EQ(date.text(), "07/07/2023");
    }
}

TEST_F(DataModule, AnErrorEscapingTheConfigurationEndsTheStart)
{
    const std::function<void()> failures[] = {
        [] { throw std::runtime_error("falhou"); },
        [] { throw 42; },
    };
    for (const auto &fail : failures) {
        messages.clear();
        EXPECT_THROW(TdmdZoo::guardConfiguration(fail), vetra::framework::StartupAborted);
        ASSERT_EQ(messages.entries().size(), 1);
        EXPECT_EQ(messages.entries().first().kind, MessageRecorder::Kind::Error);
        EXPECT_EQ(messages.entries().first().text, "Erro ao conectar com o banco de dados");
    }
    messages.clear();
    bool ran = false;
    EXPECT_NO_THROW(TdmdZoo::guardConfiguration([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(messages.texts().isEmpty());
}
