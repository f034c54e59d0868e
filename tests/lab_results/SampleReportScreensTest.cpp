// The report dialog of the samples under its laboratory Tags and the reports it previews, and the
// animal-control-centre layouts, through their widgets on both engines.

#include "LabReportUi.h"
#include "lab_results/OlderLabFixture.h"
#include "support/PrintedValues.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/control_centre/CczScreens.h"
#include "lab_results/control_centre/TfrmEmConstrucao.h"
#include "lab_results/sample_reports/SampleReportsScreens.h"
#include "lab_results/sample_reports/TfrmRelAmostrasDevolvidas.h"
#include "lab_results/sample_reports/TfrmRelPendenciaCanina.h"
#include "lab_results/sample_reports/TfrmRelacaoAnimalEutanasiado.h"
#include "platform/report/Render.h"
#include "platform/report/TextFit.h"
#include "shell/staff/TfrmSelRelPrincipal.h"
#include "platform/ui/DatePicker.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

using vetra::test::execSql;
using vetra::test::previewText;

namespace {

// Each TEST_P of this fixture runs once per engine. SetUp marks three samples of inquiry 12 as
// returned, 3A102 and 3B101 on the 3000 page and 4A201 on the page after it, and one of inquiry
// 13, so every total of 3 below counts inquiry 12 only.
class SampleReportScreens : public vetra::test::OlderLabDbTest
{
protected:
    void SetUp() override
    {
        OlderLabDbTest::SetUp();
        // The session is changed before any dialog is built, so each dialog and report made in a
        // test sees the 2026 dates and description; the follow-up preview expects that description
        // text.
        auto &s = vetra::framework::session();
        s.vDtInicioInca2 = QStringLiteral("01/01/2026");
        s.vDtFimInca2 = QStringLiteral("31/12/2026");
        s.vDescInca = QStringLiteral("INQUÉRITO 2026");
        // Unlike the control-centre fixture below, which opens screens from a registry it owns,
        // these tests reach the report screens only through the dialog, so they go into the
        // framework's shared registry.
        vetra::lab_results::registerSampleReportsScreens(vetra::framework::screens());
        // Inquiry 12's own 3A101 stays unreturned; the follow-up and euthanised tests use it as
        // the first sample, and the inquiry-13 3A101 here only checks that another inquiry's
        // returned sample stays out of the counts.
        for (const auto &[inca, code] : QList<std::pair<int, QString>>{{12, QStringLiteral("3A102")},
                                                                        {12, QStringLiteral("3B101")},
                                                                        {12, QStringLiteral("4A201")},
                                                                        {13, QStringLiteral("3A101")}})
            setSample(inca, code, QStringLiteral("LabAmostraDevolvida"), QStringLiteral("1"));
    }

    // Runs the dialog under tag for district item (empty: "Todos") and gives the preview's text.
    QString preview(int tag, const QString &district, const QDate &start = QDate(2026, 3, 1),
                    const QDate &end = QDate(2026, 3, 31))
    {
        TfrmSelRelPrincipal dialog;
        dialog.setTag(tag);
        vetra::test::showDialog(dialog);
        // Only a non-empty name changes the combo, and setCurrentText on a non-editable combo
        // selects an item only when its text matches exactly, so the district text must match the
        // item character for character.
        if (!district.isEmpty())
            dialog.cbbDistrito->setCurrentText(district);
        dialog.dtpInicio->setDate(start);
        dialog.dtpFim->setDate(end);
        // The click goes through the mouse, so the button's own handler with its period check
        // runs; previewText returns the text of the preview that click produces.
        QString text = previewText([&] { QTest::mouseClick(dialog.BmpVisualizar, Qt::LeftButton); });
        // A preview that went through closes the dialog; the inverted-period test below expects
        // the opposite, a refused click leaving it open.
        EXPECT_FALSE(dialog.isVisible());
        return text;
    }
};

TEST_P(SampleReportScreens, ReturnedSamplesPerDistrictAndTheSummaryOfEveryDistrict)
{
    const QString text = preview(TfrmSelRelPrincipal::tagAmostrasDevolvidas, QStringLiteral("3000 - D. S. LESTE"));
    EXPECT_TRUE(text.contains(QStringLiteral("Rel:0100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Período01/03/2026 a 31/03/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("3000 - D. S. LESTE")));
    // The row of 3B101 is the first of the two on the 3000 page, so rows run by the bulletin
    // number in the first column (101 before 102) and not by sample code.
    EXPECT_TRUE(text.contains(QStringLiteral("101 | 3B101 | CÃO 3B101 | MO | JOAO | RUA: FLORES, 10.")));
    EXPECT_TRUE(text.contains(QStringLiteral("102 | 3A102 |")));
    // The total is the district's returned samples of inquiry 12: 3A102 and 3B101 give 2, and
    // inquiry 13's 3A101 is not counted even though its code looks like one of this district's.
    EXPECT_TRUE(text.contains(QStringLiteral("Total de registro: 2")));
    // Only the chosen district has a page; the summary counts every district of the inquiry.
    EXPECT_FALSE(text.contains(QStringLiteral("4A201")));
    // The summary lists districts that have no page in this preview: 3000 with 2, the district of
    // 4A201 with 1, the centre with 0, and the total 3 = 2 + 1 leaves out the inquiry-13 sample.
    EXPECT_TRUE(text.contains(QStringLiteral("D. S. LESTE | 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("D. S. OESTE | 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("CCZ | 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Totais: | 3")));
}

TEST_P(SampleReportScreens, ReturnedSamplesOfEveryDistrictEachOnItsOwnPage)
{
    vetra::db::Database &database = db();
    vetra::framework::ReportFilter all;
    all.start = QDate(2026, 3, 1);
    all.end = QDate(2026, 3, 31);
    // With no district in the filter every district is laid out; layout is called directly with
    // inquiry 12 and a fixed print time, so the pages never depend on the clock.
    const auto model = TfrmRelAmostrasDevolvidas::layout(database, 12, all, QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
    // Eleven districts and the summary, one page each.
    ASSERT_EQ(model.pageCount(), 12);
    // By code: the centre, the central level (11), then 1000 to 9000.
    EXPECT_TRUE(model.pageText(4).contains(QStringLiteral("3000 - D. S. LESTE")));
    // Pages run by district code: the centre at 0, the central level at 1, 1000 at 2, so 3000 at 4
    // and 4000 at 5, 9000 at 10, and the summary closes at 11.
    EXPECT_TRUE(model.pageText(4).contains(QStringLiteral("Total de registro: 2")));
    EXPECT_TRUE(model.pageText(5).contains(QStringLiteral("4A201")));
    EXPECT_TRUE(model.pageText(5).contains(QStringLiteral("Total de registro: 1")));
    // The central level has no returned sample, yet it keeps a page with a zero total instead of
    // being dropped.
    EXPECT_TRUE(model.pageText(1).contains(QStringLiteral("Total de registro: 0")));
    EXPECT_TRUE(model.pageText(11).contains(QStringLiteral("Totais: | 3")));
}

TEST_P(SampleReportScreens, FollowUpAndEuthanisedReportsUnderTheirTags)
{
    // Setting codamostduvmon on 3B101 to 3A101 makes the follow-up report head 3A101's block and
    // list 3B101 under it as the second sample.
    setSample(12, QStringLiteral("3B101"), QStringLiteral("codamostduvmon"), QStringLiteral("3A101"));
    const QString followUp = preview(TfrmSelRelPrincipal::tagPendenciaCanina, QStringLiteral("3000 - D. S. LESTE"));
    EXPECT_TRUE(followUp.contains(QStringLiteral("RIC001"))) << followUp.toStdString();
    EXPECT_TRUE(followUp.contains(QStringLiteral("INQUÉRITO 2026")));
    EXPECT_TRUE(followUp.contains(QStringLiteral("AM - Amostral")));
    EXPECT_TRUE(followUp.contains(QStringLiteral("-------------  CÃO 3A101  ----------------")));
    EXPECT_TRUE(followUp.contains(QStringLiteral("==>2º Amostra - 3B101 CÃO 3B101 (MO)")));

    // The history row dated 09/04/2026 for 3A101 is what the euthanised report prints as the
    // second date on the dog's line.
    execSql(db(), QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                                 "dtresultlaudo) values (1, '3A101', 101, 3000, 12, :t)"),
            {{QStringLiteral("t"), QDate(2026, 4, 9).startOfDay()}});
    const QString euthanised = preview(TfrmSelRelPrincipal::tagAnimalEutanasiado, QStringLiteral("3000 - D. S. LESTE"));
    EXPECT_TRUE(euthanised.contains(QStringLiteral("RIC007"))) << euthanised.toStdString();
    EXPECT_TRUE(euthanised.contains(QStringLiteral("3A101 | CÃO 3A101 | PO | 10/03/2026 | 09/04/2026 | JOAO")));
    EXPECT_TRUE(euthanised.contains(QStringLiteral("Total de animais no distrito : 1")));
    // Another period leaves the dog out.
    const QString april = preview(TfrmSelRelPrincipal::tagAnimalEutanasiado, QStringLiteral("3000 - D. S. LESTE"),
                                  QDate(2026, 4, 1), QDate(2026, 4, 30));
    // The April count is 0 even though the history date 09/04/2026 falls in April, so the period
    // is not matched against that date.
    EXPECT_TRUE(april.contains(QStringLiteral("Total de animais no distrito : 0")));
}

// A dog's name, an owner, a street and a complement as long as their fields take: each line of
// the three sample lists goes on under itself, and every value on it is printed whole, the codes,
// results and dates after the long values too.
TEST_P(SampleReportScreens, LongValuesOnTheSampleListsArePrintedWhole)
{
    const vetra::test::LongSampleValues longValues;
    const QString &dog = longValues.dog;
    const QString &owner = longValues.owner;
    const QString &street = longValues.street;
    const QString &complement = longValues.complement;
    // Both the first sample and its second get every long value, so each of the three lists has
    // them on whichever sample line it prints.
    for (const QString &code : {QStringLiteral("3A101"), QStringLiteral("3B101")}) {
        setSample(12, code, QStringLiteral("nomecao"), dog);
        setSample(12, code, QStringLiteral("nompropri"), owner);
        setSample(12, code, QStringLiteral("desclograd"), street);
        setSample(12, code, QStringLiteral("aptocomprop"), complement);
    }
    setSample(12, QStringLiteral("3B101"), QStringLiteral("codamostduvmon"), QStringLiteral("3A101"));
    // Same link and history row as in the test above, but dated 20/03/2026 so the euthanised dog
    // falls inside the March period; the expected values list that date.
    execSql(db(), QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                                 "dtresultlaudo) values (1, '3A101', 101, 3000, 12, :t)"),
            {{QStringLiteral("t"), QDate(2026, 3, 20).startOfDay()}});
    vetra::framework::ReportFilter filter;
    filter.start = QDate(2026, 3, 1);
    filter.end = QDate(2026, 3, 31);
    filter.district = {3000, QStringLiteral("3000 - D. S. LESTE"), 3};
    // A fixed print time keeps the three layouts independent of the clock.
    const QDateTime printed(QDate(2026, 4, 2), QTime(9, 0));

    struct Case
    {
        const char *title;
        vetra::report::PageModel model;
        // Strings that must each be found unbroken inside the printable area of the rendered PDF.
        QStringList values;
    };
    const Case cases[] = {
        {"returned", TfrmRelAmostrasDevolvidas::layout(db(), 12, filter, printed),
         {QStringLiteral("3B101"), dog, QStringLiteral("MO"), owner, street}},
        {"follow-up", TfrmRelPendenciaCanina::layout(db(), 12, QStringLiteral("INQUÉRITO 2026"), filter, printed),
         {QStringLiteral("3A101"), QStringLiteral("(PO)"), QStringLiteral("3B101"), QStringLiteral("(MO)"), dog, owner, street,
          complement, QStringLiteral("10/03/2026")}},
        {"euthanised", TfrmRelacaoAnimalEutanasiado::layout(db(), QStringLiteral("INQUÉRITO 2026"), filter, printed),
         {QStringLiteral("3A101"), dog, QStringLiteral("PO"), QStringLiteral("10/03/2026"), QStringLiteral("20/03/2026"), owner,
          street}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Model-level check: for every text item on every page the drawn text equals the given
        // text, so no item was shortened when laid out; other item kinds are skipped.
        for (int page = 0; page < c.model.pageCount(); ++page) {
            for (const vetra::report::PageItem &item : c.model.items(page)) {
                if (item.kind == vetra::report::PageItem::Kind::Text) {
                    EXPECT_EQ(item.drawnText.toStdString(), item.text.toStdString());
                }
            }
        }
        // A fresh temporary directory per case, removed together with its PDF when the iteration
        // ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        ASSERT_TRUE(vetra::report::renderToPdf(c.model, pdf));
        // wholeValueFaults gives one message per value not found whole; an empty list passes, and
        // the messages are printed on failure.
        const QStringList faults = vetra::test::wholeValueFaults(pdf, c.values, vetra::report::printableArea(c.model));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Start 05/02 after end 20/01: the click gives exactly that one message and no preview, and the
// dialog stays up so the dates can be corrected.
TEST_P(SampleReportScreens, AnInvertedPeriodIsRefusedAndTheDialogStays)
{
    TfrmSelRelPrincipal dialog;
    dialog.setTag(TfrmSelRelPrincipal::tagAmostrasDevolvidas);
    vetra::test::showDialog(dialog);
    dialog.dtpInicio->setDate(QDate(2026, 2, 5));
    dialog.dtpFim->setDate(QDate(2026, 1, 20));
    QTest::mouseClick(dialog.BmpVisualizar, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("A data de inicial não pode ser maior que a final.")});
    EXPECT_TRUE(dialog.isVisible());
}

// Each TEST_P above runs once for every engine allEngines gives, and engineName names the
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, SampleReportScreens, vetra::test::allEngines(), vetra::test::engineName);

// Not parameterised: TEST_F runs only on the engine of StaffSqliteTest. The session's user name
// goes into the captions, and the regional and title go into the status-bar panels the test reads.
class CczScreens : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        vetra::framework::session().vNmauxsan = QStringLiteral("MARIA");
        vetra::framework::session().vRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
        vetra::framework::session().vTituloInquerito = QStringLiteral("INQUÉRITO 2026");
        vetra::lab_results::registerCczScreens(registry);
    }
    // As a member the registry exists before SetUp runs and dies with the fixture, so each test
    // starts with only the control-centre screens in it.
    vetra::framework::ScreenRegistry registry;
};

TEST_F(CczScreens, LayoutsOpenWithTheirCaptionsPanelsAndHelp)
{
    struct Case
    {
        const char *screen;
        QString caption;
        // Object name of the toolbar action that closes the screen; it and actAjuda are the only
        // actions allowed to be enabled.
        const char *leave;
        QString helpMessage; // empty: the help shows the notice form
    };
    const QList<Case> cases{
        {"TfrmBoletimDiarioCCZ", QStringLiteral("Boletim CCZ - Usuário : MARIA "), "actSair", {}},
        {"TfrmTriagem", QStringLiteral("Boletim CCZ - Usuário : MARIA "), "actFechar", QStringLiteral("Em construção!")},
        {"TfrmCCZEntregaCao", QStringLiteral("Entrega de cão no CCZ  - Usuário : MARIA "), "actFechar",
         QStringLiteral("Em construção")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        // Cleared per case so the help-message checks see only this screen's messages.
        recorder->clear();
        QString caption;
        QStringList panels;
        // Starts true and is only ANDed, so a toolbar with no actions besides help and leave also
        // passes.
        bool recordActionsDisabled = true;
        QString noticeText;
        bool closed = false;
        // The callback runs while the screen is up modally inside open; it only gathers values
        // into locals, and they are checked after open returns.
        vetra::test::whenModalShown([&](QWidget *screen) {
            caption = screen->windowTitle();
            auto *bar = screen->findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
            ASSERT_NE(bar, nullptr);
            for (QLabel *panel : bar->findChildren<QLabel *>())
                panels << panel->text();
            for (QAction *action : screen->findChild<QToolBar *>()->actions()) {
                if (action->objectName() != QLatin1String("actAjuda") && action->objectName() != QLatin1String(c.leave))
                    recordActionsDisabled = recordActionsDisabled && !action->isEnabled();
            }
            // When help opens the notice form instead of a message, a second handler must be in
            // place before help is triggered; it reads Label1 and clicks BitBtn1 so the modal
            // notice closes and control comes back.
            if (c.helpMessage.isEmpty()) {
                vetra::test::whenModalShown([&](QWidget *notice) {
                    if (auto *label = notice->findChild<QLabel *>(QStringLiteral("Label1")))
                        noticeText = label->text();
                    QTest::mouseClick(notice->findChild<QAbstractButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
                });
            }
            // Help is triggered before leave because leave closes the screen; isVisible right
            // after tells whether leave really closed it.
            screen->findChild<QAction *>(QStringLiteral("actAjuda"))->trigger();
            screen->findChild<QAction *>(QString::fromLatin1(c.leave))->trigger();
            closed = !screen->isVisible();
        });
        EXPECT_TRUE(registry.open(QString::fromLatin1(c.screen), nullptr));
        EXPECT_EQ(caption, c.caption);
        EXPECT_TRUE(panels.contains(QStringLiteral("0000 - NEBU CENTRAL / CCZ")));
        EXPECT_TRUE(panels.contains(QStringLiteral("INQUÉRITO 2026")));
        EXPECT_TRUE(recordActionsDisabled);
        EXPECT_TRUE(closed);
        if (c.helpMessage.isEmpty()) {
            // For that screen the help shows only the notice form, so the recorder has nothing,
            // and the label must equal TfrmEmConstrucao::notice.
            EXPECT_EQ(noticeText, TfrmEmConstrucao::notice);
            EXPECT_TRUE(recorder->texts().isEmpty());
        } else {
            EXPECT_EQ(recorder->texts(), QStringList{c.helpMessage});
        }
    }
    // The notice constant ends with a space, like the captions above.
    EXPECT_EQ(TfrmEmConstrucao::notice, QStringLiteral("Em construção! "));
}

} // namespace
