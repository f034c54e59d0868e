// The report parameter dialog through its widgets: what it shows for each number, its period and
// district refusals, the dispatch of OK to the report, and the report's preview with its text
// copy rewritten at every generation.

#include "larval/LarvalReportScreenFixture.h"

#include "support/FileModes.h"
#include "support/MessageRecorder.h"
#include "support/TestSession.h"
#include "support/uitest.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "larval/reports/LarvalReportPreview.h"
#include "larval/reports/LarvalReportsScreens.h"
#include "larval/reports/TfrmParam342.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FileError.h"
#include "platform/report/Render.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vetra::larval;
using vetra::test::child;
using vetra::test::typeText;
using vetra::test::whenModalShown;

namespace {

// The base fixture supplies the dialog under test, the session login, widget lookup, recorded
// messages, the export folder and the preview runner used below.
class TfrmParam342Test : public vetra::test::LarvalReportScreenTest<TfrmParam342>
{
};

TEST_P(TfrmParam342Test, ShowsTheCampaignAndPresetsTheDistrictAndPeriodByNumber)
{
    // One report number opened after logging in with a district and module, and what the dialog
    // should then show.
    struct Case
    {
        int number;
        QString district;
        // Module 1 shows the survey group "Pesquisa Larvária"; module 2 shows the treatment group
        // "Tratamento Antivetorial".
        int module;
        bool period;
        bool positivity;
        bool districtList;
        QString start;
        QString group;
        QString campaign;
        // The district list's expected index. In these cases a 0000 login gives 0, a 2000 login
        // gives 2 and a 3000 login gives 3.
        int entry;
    };
    const QList<Case> cases{
        {341, QStringLiteral("0000"), 1, true, false, true, QStringLiteral("01/03/2026"), QStringLiteral("Pesquisa Larvária"),
         QStringLiteral("3"), 0},
        {340, QStringLiteral("2000"), 1, false, true, true, QString(), QStringLiteral("Pesquisa Larvária"), QStringLiteral("3"), 2},
        {3612, QStringLiteral("3000"), 1, true, true, false, QStringLiteral("01/03/2026"), QStringLiteral("Pesquisa Larvária"),
         QStringLiteral("3"), 3},
        {351, QStringLiteral("0000"), 2, true, false, true, QStringLiteral("01/04/2026"),
         QStringLiteral("Tratamento Antivetorial"), QStringLiteral("5"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // The login must come before open, because the dialog presets its district and group from
        // the session.
        logInAs(c.district, QStringLiteral("OPE"), c.module);
        open(c.number);
        EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("ZK740342   -   Parâmetro    Relatório nº %1").arg(c.number));
        EXPECT_EQ(find<QGroupBox>(QStringLiteral("grbModulo"))->title(), c.group);
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtNridepes"))->text(), c.campaign);
        EXPECT_EQ(find<QGroupBox>(QStringLiteral("grbData"))->isEnabled(), c.period);
        EXPECT_EQ(find<QGroupBox>(QStringLiteral("rdgPositiv"))->isEnabled(), c.positivity);
        EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxDsidedis"))->isEnabled(), c.districtList);
        EXPECT_EQ(find<QComboBox>(QStringLiteral("cbxDsidedis"))->currentIndex(), c.entry);
        const QString start = find<QLineEdit>(QStringLiteral("mseDtini"))->text();
        // The start date is only compared where the period box is enabled, so report 340's period
        // is not checked.
        EXPECT_EQ(c.period ? start : QString(), c.start);
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("rdbAegypti"))->isChecked());
        // The window carries no close-button hint.
        EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowCloseButtonHint);
        // Destroys the dialog so the next case opens a fresh one under its own login.
        m_dialog.reset();
    }
}

// Each refused date shows one message, puts the campaign's bound back into the edit and leaves
// focus there.
TEST_P(TfrmParam342Test, DateChecksRefuseAndPutTheBoundBack)
{
    struct Case
    {
        int module;
        const char *edit;
        QString typed;
        QString message;
        QString restored;
    };
    // Dates outside the campaign on either side are refused, and so is an impossible day. Under
    // module 0 the message reads "deste" where module 1 reads "desta".
    const QList<Case> cases{
        {1, "mseDtini", QStringLiteral("28/02/2026"), QStringLiteral("Esta data não faz parte do intervalo desta Pesquisa Larvária."),
         QStringLiteral("01/03/2026")},
        {1, "mseDtfim", QStringLiteral("01/04/2026"), QStringLiteral("Esta data não faz parte do intervalo desta Pesquisa Larvária."),
         QStringLiteral("31/03/2026")},
        {1, "mseDtini", QStringLiteral("31/02/2026"), QStringLiteral("Data Inválida"), QStringLiteral("01/03/2026")},
        {0, "mseDtini", QStringLiteral("28/02/2026"), QStringLiteral("Esta data não faz parte do intervalo deste Pesquisa Larvária."),
         QStringLiteral("01/03/2026")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit + (" " + c.typed.toStdString()));
        logInAs(QStringLiteral("0000"), QStringLiteral("SUP"), c.module);
        open(341);
        // Drops anything recorded while opening, so only the date check's message is compared.
        messages.clear();
        typeDate(QString::fromLatin1(c.edit), c.typed);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(find<QLineEdit>(QString::fromLatin1(c.edit))->text(), c.restored);
        // Focus stays on the refused edit rather than moving on.
        EXPECT_EQ(focusName(), QString::fromLatin1(c.edit));
        m_dialog.reset();
    }
}

TEST_P(TfrmParam342Test, ADateWithinTheCampaignIsTakenAndSairSkipsTheCheck)
{
    open(341);
    typeDate(QStringLiteral("mseDtini"), QStringLiteral("05/03/2026"));
    EXPECT_TRUE(messages.texts().isEmpty());
    // The accepted date is what the dialog's choice will carry to the report.
    EXPECT_EQ(m_dialog->choice().startText, QStringLiteral("05/03/2026"));

    auto *start = find<QLineEdit>(QStringLiteral("mseDtini"));
    start->setFocus(Qt::OtherFocusReason);
    // An incomplete date typed into the start edit.
    typeText(start, QStringLiteral("9"));
    // Moving focus to bitCancelar leaves that edit without any message, so the check does not run
    // on the way to the cancel button.
    find<QPushButton>(QStringLiteral("bitCancelar"))->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_P(TfrmParam342Test, OkWithoutADistrictIsRefused)
{
    open(340);
    auto *list = find<QComboBox>(QStringLiteral("cbxDsidedis"));
    // Index -1 leaves the list with no district selected.
    list->setCurrentIndex(-1);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("bitAtualizar")), Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Preenchimento obrigatório para Distrito Sanitário.")});
    EXPECT_EQ(focusName(), QStringLiteral("cbxDsidedis"));
    // The refusal comes before any text copy of report 340 is written.
    EXPECT_FALSE(QFile::exists(exportFile(QStringLiteral("Arquivo_340.txt"))));
}

TEST_P(TfrmParam342Test, ANumberOfAnotherDialogDoesNothing)
{
    // 302 belongs to another dialog, so OK neither reports nor closes.
    open(302);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("bitAtualizar")), Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_P(TfrmParam342Test, OkPreviewsTheReportAndWritesItsTextCopyAgainAtEveryGeneration)
{
    open(360);
    // Entry 2 is district 2000, as the presets test shows for a 2000 login.
    find<QComboBox>(QStringLiteral("cbxDsidedis"))->setCurrentIndex(2);
    QTest::mouseClick(find<QRadioButton>(QStringLiteral("rdbAegypti")), Qt::LeftButton);
    const QString path = exportFile(QStringLiteral("arquivo_360.txt"));
    // An old copy is written beforehand; the run must replace it, not add to it.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("linha antiga\r\n");
    stale.close();

    int pages = 0;
    QStringList firstLines;
    QStringList reprinted;
    int generations = 0;
    // The callback runs while the preview is open, and the result says whether a preview was
    // shown.
    const bool shown = runWithPreview([&](LarvalReportPreview *preview) {
        EXPECT_EQ(preview->objectName(), QStringLiteral("TfrmRela360"));
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Relação de Quarteirões Positivos   -   Aedes aegypti"));
        pages = preview->model().pageCount();
        firstLines = fileLines(path);
        // Printing from the preview is a generation of its own: the copy holds one run again.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(m_home.path()).filePath(QStringLiteral("r360.pdf")));
        const int before = preview->generations();
        // Asks the preview to paint onto the PDF printer, which counts as a generation and
        // rewrites the copy.
        emit preview->paintRequested(&printer);
        generations = preview->generations() - before;
        reprinted = fileLines(path);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(firstLines, QStringList{QStringLiteral("2000;2001;00012")});
    // After the reprint the copy holds the same single line, not two runs.
    EXPECT_EQ(reprinted, firstLines);
    EXPECT_GE(generations, 1);
    EXPECT_TRUE(QFile::exists(QDir(m_home.path()).filePath(QStringLiteral("r360.pdf"))));
    EXPECT_TRUE(m_dialog->isVisible()); // the dialog stays for another run
}

TEST_P(TfrmParam342Test, AReportWhoseTextCopyCannotBeWrittenIsNotMade)
{
    // The export folder's name is taken by a file.
    ASSERT_TRUE(QDir(m_home.path()).rmdir(QStringLiteral("Arquivo_exportado")));
    QFile blocker(QDir(m_home.path()).filePath(QStringLiteral("Arquivo_exportado")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const LarvalReportEntry *entry = larvalReportEntry(340);
    ASSERT_NE(entry, nullptr);
    // The failure to write the copy comes out of the preview's constructor as FileError, so no
    // preview exists.
    EXPECT_THROW(LarvalReportPreview(*entry, surveyChoice(340)), vetra::files::FileError);
}

TEST_P(TfrmParam342Test, ATextCopyInterruptedMidwayLeavesThePreviousOneWhole)
{
    const LarvalReportEntry *entry = larvalReportEntry(340);
    ASSERT_NE(entry, nullptr);
    const QString path = exportFile(QStringLiteral("Arquivo_340.txt"));
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("linha antiga\r\n");
    previous.close();
    {
        // The disk fills up as the copy's first line is written.
        vetra::test::FileSizeLimit full(4);
        // Within the 4-byte limit the copy cannot be written, and the constructor throws.
        EXPECT_THROW(LarvalReportPreview(*entry, surveyChoice(340)), vetra::files::FileError);
    }
    // The previous copy is kept whole, so the new one is not written over it in place.
    EXPECT_EQ(fileLines(path), QStringList{QStringLiteral("linha antiga")});
    // Hidden files are listed too, so any temporary file left behind would show here.
    EXPECT_EQ(QDir(exportFile({})).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Arquivo_340.txt")});

    // With room again the copy is the report's.
    LarvalReportPreview preview(*entry, surveyChoice(340));
    EXPECT_FALSE(fileLines(path).isEmpty());
    EXPECT_NE(fileLines(path), QStringList{QStringLiteral("linha antiga")});
}

TEST_P(TfrmParam342Test, TheTextCopyAndTheFolderMadeForItAreTheOwnersOnly)
{
    // Clears the umask for this test so the modes seen are the ones the code sets.
    vetra::test::UmaskScope noUmask;
    // Removes the export folder so the preview has to create it.
    ASSERT_TRUE(QDir(exportFile({})).removeRecursively());
    const LarvalReportEntry *entry = larvalReportEntry(340);
    ASSERT_NE(entry, nullptr);
    LarvalReportPreview preview(*entry, surveyChoice(340));
    EXPECT_EQ(vetra::test::modeOf(exportFile({})), vetra::test::ownerOnlyFolder);
    EXPECT_EQ(vetra::test::modeOf(exportFile(QStringLiteral("Arquivo_340.txt"))), vetra::test::ownerOnlyFile);
}

TEST_P(TfrmParam342Test, ThePreviewPrintsThePageHeaderAndTheRows)
{
    // The first page's text should hold the page header, campaign, period, district heading, a
    // detail row and the page number.
    open(340);
    QString page;
    runWithPreview([&](LarvalReportPreview *preview) { page = preview->model().pageText(0); });
    // On a miss, the expected string and the whole page are printed.
    for (const QString &expected :
         {QStringLiteral("Vetra - Zelmora"), QStringLiteral("KIRVANTE"), QStringLiteral("ZK740340"),
          QStringLiteral("Relação de Quarteirões Concluídos"), QStringLiteral("LIRAa MARÇO"),
          QStringLiteral(" Período 01/03/2026 a 31/03/2026"), QStringLiteral("Distrito Sanitário: 2000 - D. S. SUL"),
          QStringLiteral("00012 06/03/2026 1 2"), QStringLiteral("Página 1")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
}

TEST_P(TfrmParam342Test, TheMenuOpensTheDirectListingsAsTheirOwnForms)
{
    vetra::framework::ScreenRegistry registry;
    // Registers the report screens on a fresh registry, so only what registerLarvalReportsScreens
    // adds is available.
    registerLarvalReportsScreens(registry);
    QString shown;
    // Records the class name of the modal window the registry shows.
    whenModalShown([&](QWidget *w) { shown = QString::fromLatin1(w->metaObject()->className()); });
    ASSERT_TRUE(registry.open(QStringLiteral("TFrmRela304"), nullptr));
    EXPECT_EQ(shown, QStringLiteral("TFrmRela304"));
    // Opening the listing also writes its text copy, here two lines.
    EXPECT_EQ(fileLines(exportFile(QStringLiteral("arquivo_304.txt"))), (QStringList{"1;PNEU", "2;VASO"}));
}

// Uses the same engine parameterisation as the other report suites.
INSTANTIATE_TEST_SUITE_P(Engines, TfrmParam342Test, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
