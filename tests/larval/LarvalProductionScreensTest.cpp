// The production table export (049) and the production statistics (631) through their widgets,
// over a fresh database of each engine and a program folder of their own.

#include "LarvalCampaignData.h"
#include "support/RegisterScreenFixture.h"
#include "support/FileModes.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include "framework/HandOver.h"
#include "framework/Session.h"
#include "larval/export/TfrmExpTab.h"
#include "larval/records/reports/ProductionStatistics.h"
#include "larval/statistics/TfrmESTAT_PROD.h"
#include "platform/files/DbfReader.h"
#include "platform/os/ProgramFolder.h"
#include "platform/report/ReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using vetra::test::MessageRecorder;

// Fixture for the export and statistics screens, built once per database engine: each test gets a
// temporary program folder and the seeded campaigns, logged in as a user of district 3000.
class ProductionScreenTest : public vetra::test::RegisterScreenTest
{
protected:
    // The environment variable is set before the base SetUp and seeding, so the program folder
    // points into m_home for the whole test. The export subfolder is created first so the export
    // forms have a place to write to.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // qgetenv returns a null array when the variable is unset, which TearDown uses to tell
        // unset from empty.
        m_oldHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", m_home.path().toUtf8());
        QDir(m_home.path()).mkpath(QStringLiteral("Arquivo_exportado"));
        RegisterScreenTest::SetUp();
        vetra::test::seedLarvalRegisters(db());
        // Survey 3 gets 4 bulletins of 3 properties (bulletins 2 and 4 in district 3000), survey 4
        // gets 2 of 2, and treatment 6 gets 3 bulletins of 2 places, only bulletin 2 in district
        // 3000.
        vetra::test::seedSurvey(db(), 3, 4, 3);
        vetra::test::seedSurvey(db(), 4, 2, 2);
        vetra::test::seedTreatment(db(), 6, 3, 3, 2);
        // The user's district 3000 is the one the export district box preselects.
        vetra::test::logIn(77, QStringLiteral("ANA"), QStringLiteral("3000"), QStringLiteral("3000 - X"), QStringLiteral("OPE"));
        vetra::framework::Session &s = vetra::framework::session();
        s.vIndDistrito = 3;
        // Module 1 gives the survey export titles and campaign; the treatment test switches it to
        // 2.
        s.vModulo = 1;
        // These campaign numbers and texts are what the export form shows; survey 3 is the one
        // exported, not survey 4.
        s.vNridepes = QStringLiteral("3");
        s.vDsidepes = QStringLiteral("LIRAa 3");
        s.vNridetra = QStringLiteral("6");
        s.vDsidetra = QStringLiteral("TRAT 6");
    }
    void TearDown() override
    {
        // The base teardown runs before the variable is restored, so it still sees the temporary
        // folder.
        RegisterScreenTest::TearDown();
        if (m_oldHome.isNull())
            qunsetenv("VETRA_HOME");
        else
            qputenv("VETRA_HOME", m_oldHome);
    }

    // Resolves a file name in the export folder of the current program folder, that is, inside
    // m_home.
    QString exported(const QString &file) const { return QDir(vetra::os::exportFolder()).filePath(file); }

    // Opens the export form for table `code`. The fixture takes ownership through show(), and the
    // returned raw pointer stays usable for the rest of the test.
    TfrmExpTab *openExport(int code)
    {
        auto form = std::make_unique<TfrmExpTab>();
        vetra::framework::handOver(form.get(), vetra::framework::ExportTable{code});
        auto *raw = form.get();
        show(std::move(form));
        return raw;
    }

    // Reads one field of every row of an exported DBF as text. The values are sorted, so checks do
    // not depend on row order.
    QStringList column(const QString &file, const QString &field)
    {
        vetra::files::DbfReader in(exported(file));
        QStringList values;
        while (in.next())
            values << in.value(field).toString();
        std::sort(values.begin(), values.end());
        return values;
    }

    // Removed with its contents when the fixture is destroyed, after TearDown has restored the
    // variable.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// Table 2 of survey 3 filtered to district 3000 keeps bulletins 2 and 4: odd bulletins were seeded
// in 2000, even ones in 3000.
TEST_P(ProductionScreenTest, ExportShowsTheCampaignAndTheUsersDistrictAndCopiesItsBulletins)
{
    MessageRecorder recorder;
    auto *form = openExport(2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZK740220   -   Exporta Tabelas de Produção de Pesquisa"));
    EXPECT_EQ(edit(QStringLiteral("edtNridepes"))->text(), QStringLiteral("3"));
    EXPECT_EQ(edit(QStringLiteral("edtDsidepes"))->text(), QStringLiteral("LIRAa 3"));
    EXPECT_EQ(edit(QStringLiteral("edtTabela"))->text(), QStringLiteral("\\VETRA\\ARQUIVO_EXPORTADO\\PQBOLCAB.DBF"));
    auto *districts = vetra::test::child<QComboBox>(form, QStringLiteral("cbxDsidedis"));
    EXPECT_TRUE(districts->isEnabled());
    EXPECT_EQ(districts->count(), 10);
    EXPECT_EQ(districts->itemText(0), QStringLiteral("0000 - Todos Distritos"));
    EXPECT_TRUE(districts->currentText().startsWith(QStringLiteral("3000 - D. S. ")));

    // The first message is the confirmation, answered Yes; the second reports success.
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(recorder.texts(), (QStringList{"O arquivo destino conterá os valores da seleção informada. Continua?",
                                             "Processamento efetuado com sucesso."}));
    EXPECT_EQ(column(QStringLiteral("PQBOLCAB.DBF"), QStringLiteral("NRIDEATI")), (QStringList{"2", "4"}));
    EXPECT_EQ(vetra::test::modeOf(exported(QStringLiteral("PQBOLCAB.DBF"))), vetra::test::ownerOnlyFile);
    // After a successful export the button stays disabled.
    EXPECT_FALSE(button(QStringLiteral("bitAtualizar"))->isEnabled());
}

// Index 0 is the all-districts entry. A No answer must write nothing and leave the button usable
// for a second try.
TEST_P(ProductionScreenTest, ExportOfEveryDistrictAndAnAnswerNo)
{
    MessageRecorder recorder;
    auto *form = openExport(3);
    vetra::test::child<QComboBox>(form, QStringLiteral("cbxDsidedis"))->setCurrentIndex(0);
    recorder.answer(QMessageBox::No);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_FALSE(QFile::exists(exported(QStringLiteral("PQBOLSEQ.DBF"))));
    EXPECT_TRUE(button(QStringLiteral("bitAtualizar"))->isEnabled());

    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("bitAtualizar"));
    // Every district of survey 3 gives 4 bulletins times 3 properties, 12 rows; survey 4's rows
    // are not included.
    EXPECT_EQ(column(QStringLiteral("PQBOLSEQ.DBF"), QStringLiteral("NRIDEAMO")).size(), 12);
}

// Module 2 makes the form take treatment 6 from the session instead of survey 3.
TEST_P(ProductionScreenTest, TreatmentModuleAndRegistersWithoutDistricts)
{
    vetra::framework::session().vModulo = 2;
    MessageRecorder recorder;
    auto *form = openExport(9);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZK740220   -   Exporta Tabelas de Produção de Tratamento"));
    EXPECT_EQ(edit(QStringLiteral("edtNridepes"))->text(), QStringLiteral("6"));
    EXPECT_EQ(edit(QStringLiteral("edtTabela"))->text(), QStringLiteral("\\VETRA\\ARQUIVO_EXPORTADO\\TRQUACON.DBF"));
    // The user's district 3000 concluded no block of the treatment.
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("bitAtualizar"));
    // The only concluded block of treatment 6 is in district 2000, so district 3000 yields an
    // empty table.
    EXPECT_TRUE(column(QStringLiteral("TRQUACON.DBF"), QStringLiteral("NRIDESER")).isEmpty());

    // Register tables have no district, so for each of these codes the box is disabled and has
    // nothing selected.
    for (int code : {1, 7, 10, 20}) {
        SCOPED_TRACE(code);
        auto *reg = openExport(code);
        auto *districts = vetra::test::child<QComboBox>(reg, QStringLiteral("cbxDsidedis"));
        EXPECT_FALSE(districts->isEnabled());
        EXPECT_EQ(districts->currentIndex(), -1);
    }
    // The click exports the deposit types register from the last form opened, code 20; the seed
    // has exactly one type.
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(column(QStringLiteral("TBTIPDEP.DBF"), QStringLiteral("DSIDEDEP")), QStringList{"PNEU"});
}

// With no campaign in the session, table 4 fails. The error text names the table, the failure
// reason goes to the error file, and no DBF is left behind.
TEST_P(ProductionScreenTest, AFailedExportLeavesItsMessageInTheErrorFile)
{
    vetra::framework::session().vNridepes.clear();
    MessageRecorder recorder;
    openExport(4);
    recorder.answer(QMessageBox::Yes);
    click(QStringLiteral("bitAtualizar"));
    ASSERT_EQ(recorder.texts().size(), 2);
    EXPECT_EQ(recorder.texts().last(), QStringLiteral("Erro no processamento. Tabela ZK740004 -  Resultado de Exame de Pesq. Larvária"));
    EXPECT_TRUE(button(QStringLiteral("bitAtualizar"))->isEnabled());
    EXPECT_FALSE(QFile::exists(exported(QStringLiteral("PQRESEXA.DBF"))));
    QFile error(TfrmExpTab::errorFilePath());
    ASSERT_TRUE(error.open(QIODevice::ReadOnly));
    // The bytes are compared exactly, including the single-byte encoding and the CR LF ending.
    EXPECT_EQ(error.readAll(), QByteArray("Campanha n\xe3o informada.\r\n"));
    EXPECT_EQ(vetra::test::modeOf(TfrmExpTab::errorFilePath()), vetra::test::ownerOnlyFile);
}

// Without a district, OK only warns and moves the focus to the box. No table is written and
// printing stays off.
TEST_P(ProductionScreenTest, StatisticsAskForTheDistrictFirst)
{
    MessageRecorder recorder;
    open<TfrmESTAT_PROD>();
    EXPECT_EQ(vetra::test::child<QComboBox>(screen(), QStringLiteral("cbxDsidedis"))->currentIndex(), -1);
    EXPECT_EQ(vetra::test::child<QDateEdit>(screen(), QStringLiteral("dttmpikDtini"))->date(), QDate::currentDate());
    EXPECT_FALSE(button(QStringLiteral("bitImprime"))->isEnabled());
    click(QStringLiteral("BitOk"));
    EXPECT_EQ(recorder.texts(), QStringList{"Preenchimento obrigatório para Distrito Sanitário."});
    EXPECT_EQ(focusName(), QStringLiteral("cbxDsidedis"));
    EXPECT_FALSE(QFile::exists(TfrmESTAT_PROD::tablePath()));
}

// March of 2026, all districts, local type PE.
TEST_P(ProductionScreenTest, StatisticsCountStoreAndPrint)
{
    MessageRecorder recorder;
    open<TfrmESTAT_PROD>();
    vetra::test::child<QDateEdit>(screen(), QStringLiteral("dttmpikDtini"))->setDate(QDate(2026, 3, 1));
    vetra::test::child<QDateEdit>(screen(), QStringLiteral("dttmpikDtfin"))->setDate(QDate(2026, 3, 31));
    vetra::test::child<QComboBox>(screen(), QStringLiteral("cbxDsidedis"))->setCurrentIndex(0);
    vetra::test::child<QRadioButton>(screen(), QStringLiteral("rbPE"))->setChecked(true);
    click(QStringLiteral("BitOk"));
    EXPECT_TRUE(recorder.texts().isEmpty());
    QStringList shown;
    for (int i = 1; i <= 7; ++i)
        shown << edit(QStringLiteral("Edit%1").arg(i))->text();
    // Edit1 counts the 6 survey bulletins (4 of survey 3, 2 of survey 4) and Edit5 the 3 treatment
    // bulletins. The other values match one PE unit first in each bulletin. The positive address
    // and the pending place both sit on R units, which fits the zeros.
    EXPECT_EQ(shown, (QStringList{"6", "6", "6", "0", "3", "3", "0"}));
    ASSERT_TRUE(button(QStringLiteral("bitImprime"))->isEnabled());

    // The statistics table file holds one row per shown value, with the period written as
    // dd/MM/yyyy text.
    const QList<vetra::larval::ProductionRow> rows = vetra::larval::ProductionStatistics::read(TfrmESTAT_PROD::tablePath());
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.at(4).process, QStringLiteral("Número de boletins de tratamento antivetorial"));
    EXPECT_EQ(rows.at(4).quantity, 3);
    EXPECT_EQ(rows.at(0).startText, QStringLiteral("01/03/2026"));
    EXPECT_EQ(rows.at(0).endText, QStringLiteral("31/03/2026"));
    EXPECT_EQ(vetra::test::modeOf(TfrmESTAT_PROD::tablePath()), vetra::test::ownerOnlyFile);

    QStringList lines;
    bool previewed = false;
    // The handler runs when the print preview opens modally, and it collects the text of every
    // page before the preview closes.
    vetra::test::whenModalShown([&](QWidget *modal) {
        if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
            previewed = true;
            for (int p = 0; p < preview->model().pageCount(); ++p)
                lines << preview->model().pageText(p).split(QLatin1Char('\n'));
        }
    });
    click(QStringLiteral("bitImprime"));
    ASSERT_TRUE(previewed);
    const QString text = lines.join(QLatin1Char('\n'));
    for (const char *expected : {"ZK740411", "Estatística de Produção", "Data de início: 01/03/2026", "Data de final: 31/03/2026",
                                 "Distrito Sanitário : 0000 - Todos Distritos", "Tipo Local : PE", "Processo Quantidade",
                                 "Número de boletins de tratamento antivetorial 3", "Página: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// Each change must disable printing until OK is pressed again, so the loop presses OK before every
// change.
TEST_P(ProductionScreenTest, AnyChangeOfTheInputsDisablesThePrintout)
{
    MessageRecorder recorder;
    open<TfrmESTAT_PROD>();
    auto *districts = vetra::test::child<QComboBox>(screen(), QStringLiteral("cbxDsidedis"));
    districts->setCurrentIndex(3);
    const std::function<void()> changes[] = {
        [&] { districts->setCurrentIndex(4); },
        [&] { vetra::test::child<QRadioButton>(screen(), QStringLiteral("rbPE"))->setChecked(true); },
        [&] { vetra::test::child<QRadioButton>(screen(), QStringLiteral("rbTodos"))->setChecked(true); },
        [&] { vetra::test::child<QDateEdit>(screen(), QStringLiteral("dttmpikDtini"))->setDate(QDate(2026, 1, 1)); },
        [&] { vetra::test::child<QDateEdit>(screen(), QStringLiteral("dttmpikDtfin"))->setDate(QDate(2026, 12, 31)); },
    };
    for (const auto &change : changes) {
        click(QStringLiteral("BitOk"));
        ASSERT_TRUE(button(QStringLiteral("bitImprime"))->isEnabled());
        change();
        EXPECT_FALSE(button(QStringLiteral("bitImprime"))->isEnabled());
    }
    // Bulletins of district 3000 over the whole year.
    districts->setCurrentIndex(3);
    click(QStringLiteral("BitOk"));
    // District 3000 has bulletins 2 and 4 of survey 3 plus bulletin 2 of survey 4, which makes 3.
    EXPECT_EQ(edit(QStringLiteral("Edit1"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(recorder.texts().isEmpty());
}

// An impossible period date typed whole is told, as a half-typed one is, with the focus in it and
// its first section selected: the next digits are the retype. A date half typed when the user
// leaves with Fechar goes with the window, untold, at the first press.
TEST_P(ProductionScreenTest, StatisticsTellAnImpossibleDateAndFecharDropsAHalfTypedOne)
{
    MessageRecorder recorder;
    open<TfrmESTAT_PROD>();
    auto *start = vetra::test::child<QDateEdit>(screen(), QStringLiteral("dttmpikDtini"));
    const QDate shown = start->date();
    // Eight digits fill the whole date, so the impossible day is reported at once and the shown
    // date is kept.
    vetra::test::type(start, QStringLiteral("31022026"));
    EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    EXPECT_EQ(start->date(), shown);
    ASSERT_EQ(focusName(), QStringLiteral("dttmpikDtini"));
    EXPECT_TRUE(vetra::test::readyForRetype(start));
    // Typed into the focused editor, these digits replace the whole date because its first section
    // is selected.
    vetra::test::type(QStringLiteral("01032026"));
    EXPECT_EQ(start->date(), QDate(2026, 3, 1));

    recorder.clear();
    // Seven digits leave the year incomplete. Fechar must close the window on its first press
    // without any message.
    vetra::test::type(QStringLiteral("0104202"));
    vetra::test::click(button(QStringLiteral("BitFechar")));
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
    EXPECT_FALSE(screen()->isVisible());
}

// Runs every test of the fixture once per database engine, named after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, ProductionScreenTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
