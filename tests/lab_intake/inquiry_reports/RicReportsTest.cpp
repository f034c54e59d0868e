// The laboratory's RIC reports on both engines: what RIC20 and RIC21 print for a small inquiry
// (districts, a month boundary, another inquiry, samples without material and returned ones), the
// heading-only members, and how the quota ledger's reports tab and the quota table open them.

#include "support/CanineFixture.h"
#include "lab_intake/IntakeFixture.h"
#include "support/ScreenTest.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_intake/quota/TfrmControleCota.h"
#include "lab_intake/quota/TfrmSelRelControleCota.h"
#include "lab_intake/quota_table/TfrmCotas.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/inquiry_reports/RicScreens.h"
#include "lab_intake/inquiry_reports/TfrmRelIC20.h"
#include "lab_intake/inquiry_reports/TfrmRelIC21.h"
#include "platform/db/Database.h"
#include "platform/report/ReportPreview.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using vetra::canine_survey::BulletinKey;
using vetra::framework::session;

using vetra::test::intake::kInca;

namespace {

// The message expected when the chosen month has no samples.
const QString noRecords = QStringLiteral("Não existem registros para o período solicitado !");

// What a modal preview showed: its class and the text of its pages.
struct ShownPreview
{
    // Meta-object class name of the modal, so the tests can tell which report screen opened it.
    QString className;
    QString text;
    // Stays 0 when the modal is not a ReportPreview.
    int pages = 0;
};

class RicReports : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The inquiry both february() and the report calls use.
        session().vNumInca = QString::number(kInca);
    }
    static void show(QWidget &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return vetra::test::child<T>(screen, QString::fromLatin1(name));
    }
    // The values are QVariants so a test can pass null. conf defaults to null, which leaves the
    // sample unreleased. The update matches on code alone, so codes must be unique across the
    // bulletins of a test.
    void sample(const BulletinKey &k, const QString &code, const QVariant &result, const QVariant &semCom,
                const QVariant &devolvida, const QVariant &conf = {})
    {
        addSample(k, code);
        vetra::test::execSql(db(),
                             QStringLiteral("update zk740042 set resultamostra = :r, LabSemComAmostra = :s, "
                                            "LabAmostraDevolvida = :v, confamostra = :o where codamostra = :c"),
                             {{QStringLiteral("r"), result},
                              {QStringLiteral("s"), semCom},
                              {QStringLiteral("v"), devolvida},
                              {QStringLiteral("o"), conf},
                              {QStringLiteral("c"), code}});
    }
    // February (FV) of the inquiry in two districts, with the end of January, the start of March
    // and the same month of another inquiry around it.
    void february()
    {
        // North and south are the February bulletins. January and March sit around the month, and
        // otherInca reuses north's bulletin code in inquiry 13, so only the inquiry filter keeps
        // I1 out.
        const BulletinKey north{kInca, 1000, 1}, south{kInca, 2000, 2}, january{kInca, 1000, 3}, march{kInca, 2000, 4},
            otherInca{13, 1000, 1};
        addBulletin(north, {}, {}, QStringLiteral("1FV001"));
        addBulletin(south, {}, {}, QStringLiteral("2FV002"));
        addBulletin(january, {}, {}, QStringLiteral("1JA099"));
        addBulletin(march, {}, {}, QStringLiteral("2MR001"));
        addBulletin(otherInca, {}, {}, QStringLiteral("1FV001"));
        // Flags "0"/"1" fill LabSemComAmostra and LabAmostraDevolvida.
        const QString ok = QStringLiteral("OK"), no = QStringLiteral("0"), yes = QStringLiteral("1");
        const QString ne = QStringLiteral("NE"), po = QStringLiteral("PO");
        sample(north, QStringLiteral("N1"), ne, no, no, ok);
        sample(north, QStringLiteral("N2"), ne, no, no, ok);
        sample(north, QStringLiteral("N3"), po, no, yes, ok); // returned and released
        sample(north, QStringLiteral("N4"), ne, yes, no);     // no material
        sample(south, QStringLiteral("S1"), po, no, no, ok);
        sample(south, QStringLiteral("S2"), ne, no, yes);     // returned
        sample(january, QStringLiteral("J1"), ne, yes, yes, ok);
        sample(march, QStringLiteral("M1"), ne, yes, yes, ok);
        sample(otherInca, QStringLiteral("I1"), ne, yes, yes, ok);
    }
    // Catches the next modal window into shown (a preview's pages) and closes it; shown must
    // outlive the window.
    static void catchPreview(ShownPreview &shown)
    {
        // Registers a handler for the next modal. It captures shown by reference, which is why
        // shown must outlive the window.
        vetra::test::whenModalShown([&shown](QWidget *modal) {
            shown.className = QString::fromLatin1(modal->metaObject()->className());
            if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
                shown.pages = preview->model().pageCount();
                for (int p = 0; p < shown.pages; ++p)
                    shown.text += preview->model().pageText(p) + QLatin1Char('\n');
            }
            // Rejecting closes the modal, so the click or call that opened it can return.
            qobject_cast<QDialog *>(modal)->reject();
        });
    }
    // Runs action and hands back the preview it shows.
    static ShownPreview previewOf(const std::function<void()> &action)
    {
        // The handler must be registered before action runs, because the modal blocks inside
        // action.
        ShownPreview shown;
        catchPreview(shown);
        action();
        return shown;
    }
    static void reportsTab(TfrmControleCota &screen)
    {
        auto *tabs = w<QTabWidget>(&screen, "PageControl1");
        // Tab 3 must be the reports sheet holding the RIC20 and RIC21 buttons the tests click.
        tabs->setCurrentIndex(3);
        ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
        EXPECT_EQ(tabs->tabText(3), QStringLiteral("Relatórios"));
        EXPECT_EQ(w<QPushButton>(&screen, "BitBtn8")->text(), QStringLiteral("RIC20 - Controle Mensal de Resultado..."));
        EXPECT_EQ(w<QPushButton>(&screen, "BitBtn9")->text(),
                  QStringLiteral("RIC21 - Relatório Mensal do Diagnóstico Laboratórial da LVC..."));
    }
    // Substring checks. A line with "\n" in it also requires those lines to be adjacent and in
    // order.
    static void expectLines(const QString &text, const QStringList &lines)
    {
        for (const QString &line : lines)
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    }
};

// North gives returned 1 (N3), negative 2 (N1, N2), no material 1 (N4), delivered 3 and analysed
// 2. South gives returned 1 (S2), positive 1 (S1), delivered 2 and analysed 1. Together that is 5
// delivered and 3 analysed. N3 counts as returned, not positive, and J1, M1 and I1 fall outside.
TEST_P(RicReports, MonthlyResultsPrintEachDistrictWithItsTotalsAndTheMonthsTotals)
{
    february();
    // A fixed clock makes the heading's timestamp exact.
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 30, 0));
    const vetra::report::PageModel page = TfrmRelIC20::layout(
        vetra::lab_intake::monthlyResultCounts(db(), kInca, QStringLiteral("FV")),
        QStringLiteral("Controle Mensal de Resultado  - FEVEREIRO"), now);
    ASSERT_EQ(page.pageCount(), 1);
    const QString text = page.pageText(0);
    expectLines(text, {QStringLiteral("Zelmora - Vetra 05/03/2024 14:30:00"),
                       QStringLiteral("RIC20 Controle Mensal de Resultado  - FEVEREIRO"),
                       QStringLiteral("Distrito Sanitário : D. S. NORTE\nAmostra Devolvida 1\nNegativo 2\nSem Amostra 1\n"
                                      "Total de Amostras Entregues : 3\nTotal de Amostras Analisadas : 2\n"),
                       QStringLiteral("Distrito Sanitário : D. S. SUL\nAmostra Devolvida 1\nPositivo 1\n"
                                      "Total de Amostras Entregues : 2\nTotal de Amostras Analisadas : 1\n"
                                      "Total de Amostras Entregues : 5\nTotal de Amostras Analisadas : 3")});

    // Nothing in the month: the heading and the summary's zeros.
    const QString empty =
        TfrmRelIC20::layout(vetra::lab_intake::monthlyResultCounts(db(), kInca, QStringLiteral("DZ")), TfrmRelIC20::title, now)
            .pageText(0);
    EXPECT_FALSE(empty.contains(QStringLiteral("Distrito Sanitário")));
    expectLines(empty, {QStringLiteral("RIC20 Controle Mensal de Resultado"),
                        QStringLiteral("Total de Amostras Entregues : 0\nTotal de Amostras Analisadas : 0")});
}

// RIC21 puts each district on its own page, and only the first page carries the "RIC21" title.
// District 1000 prints "3 1 1" and district 2000 prints "1 1 0" for February.
TEST_P(RicReports, MonthlyDiagnosisPrintsEachDistrictOnItsOwnPage)
{
    february();
    const vetra::report::PageModel model = TfrmRelIC21::layout(
        vetra::lab_intake::monthlyDiagnosisCounts(db(), kInca, QStringLiteral("FV")), QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    ASSERT_EQ(model.pageCount(), 2);
    expectLines(model.pageText(0),
                {QStringLiteral("Zelmora - Vetra 05/03/2024 09:00:00"),
                 QStringLiteral("RIC21 Relatório Mensal do Diagnóstico Laboratórial da LVC"),
                 QStringLiteral("1000 Analisada Devolvida Sem Amostra NE RE IN\nFEVEREIRO 3 1 1")});
    expectLines(model.pageText(1), {QStringLiteral("2000 Analisada Devolvida Sem Amostra NE RE IN\nFEVEREIRO 1 1 0")});
    EXPECT_FALSE(model.pageText(1).contains(QStringLiteral("RIC21")));
}

// The first case's empty month makes findText return -1, so no month is selected. OK is then
// refused, the dialog stays open and Cancel closes it. DEZEMBRO gives the no-records message, and
// FEVEREIRO opens the RIC20 preview.
TEST_P(RicReports, TheLedgersMonthDialogRefusesNoMonthAndTheReportSaysWhenTheMonthIsEmpty)
{
    february();
    TfrmControleCota screen;
    show(screen);
    reportsTab(screen);
    struct Case
    {
        QString month; // empty: none chosen, then cancelled
        QStringList messages;
        QString shown;
    };
    const Case cases[] = {
        {{}, {QStringLiteral("Falta selecionar o mês.")}, {}},
        {QStringLiteral("DEZEMBRO"), {noRecords}, {}},
        {QStringLiteral("FEVEREIRO"), {}, QStringLiteral("TfrmRelIC20")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month.toStdString());
        recorder->clear();
        ShownPreview report;
        bool dialogStayed = false;
        // The dialog handler registers catchPreview itself, because the preview opens only after
        // the dialog's OK is clicked.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmSelRelControleCota *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Selecione"));
            auto *months = w<QComboBox>(dialog, "cbbMes");
            EXPECT_EQ(months->count(), 12);
            EXPECT_EQ(months->itemText(2), QStringLiteral("MARÇO"));
            months->setCurrentIndex(months->findText(c.month));
            if (c.month.isEmpty()) {
                QTest::mouseClick(w<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
                dialogStayed = dialog->isVisible();
                QTest::mouseClick(w<QPushButton>(dialog, "BitBtn2"), Qt::LeftButton);
                return;
            }
            if (!c.shown.isEmpty())
                catchPreview(report);
            QTest::mouseClick(w<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
        });
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn8"), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(dialogStayed, c.month.isEmpty());
        EXPECT_EQ(report.className, c.shown);
        if (!c.shown.isEmpty())
            expectLines(report.text, {QStringLiteral("Controle Mensal de Resultado  - FEVEREIRO"),
                                      QStringLiteral("Total de Amostras Entregues : 5")});
    }
}

// RIC21 asks for a month code in an input dialog that offers the current month's code from the
// server date. " fv " still picks February, so the code is trimmed and case-folded. "XX" still
// shows the RIC21 heading but no February line.
TEST_P(RicReports, TheLedgerAsksRic21sMonthCodeWithTheCurrentOneOffered)
{
    february();
    TfrmControleCota screen;
    show(screen);
    reportsTab(screen);
    const QString current = vetra::lab_intake::monthCode(db().serverNow().date().month());
    struct Case
    {
        QString typed; // null: cancelled
        QString expected;
    };
    const Case cases[] = {{QStringLiteral(" fv "), QStringLiteral("FEVEREIRO 3 1 1")},
                          {QStringLiteral("MR"), QStringLiteral("MARÇO 1 1 1")},
                          {QStringLiteral("XX"), {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QString caption, label, offered;
        ShownPreview report;
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *box = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            label = box->labelText();
            offered = box->textValue();
            box->setTextValue(c.typed);
            // Registered before accept, because accepting makes the ledger open the preview.
            catchPreview(report);
            box->accept();
        });
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn9"), Qt::LeftButton);
        EXPECT_EQ(caption, QStringLiteral("RIC20 - Re"));
        EXPECT_EQ(label, QStringLiteral("Informe o mês. Exmplo:JN,FV,MR..."));
        EXPECT_EQ(offered, current);
        EXPECT_EQ(report.className, QStringLiteral("TfrmRelIC21"));
        EXPECT_TRUE(report.text.contains(QStringLiteral("RIC21"))) << report.text.toStdString();
        if (c.expected.isEmpty())
            EXPECT_FALSE(report.text.contains(QStringLiteral("FEVEREIRO"))) << report.text.toStdString();
        else
            EXPECT_TRUE(report.text.contains(c.expected)) << report.text.toStdString();
    }
}

// Buttons 10 to 14 each open a one-page preview with just two lines, the dated heading and the
// report title. No message is shown.
TEST_P(RicReports, TheOtherLedgerButtonsShowTheHeadingOfTheirReportAlone)
{
    february();
    TfrmControleCota screen;
    show(screen);
    reportsTab(screen);
    const std::pair<const char *, QString> cases[] = {
        {"BitBtn10", QStringLiteral("TfrmRelIC22|RIC22 Resultado de Exame / RIFI-ELISA")},
        {"BitBtn11", QStringLiteral("TfrmRelIC23|RIC23 Controle de Amostra")},
        {"BitBtn12", QStringLiteral("TfrmRelIC24|RIC24 Resultado por Distrito")},
        {"BitBtn13", QStringLiteral("TfrmRelIC25|RIC25 Controle de Amostra mensal")},
        {"BitBtn14", QStringLiteral("TfrmRelIC26|RIC26 Controle de Cota")},
    };
    for (const auto &[button, expected] : cases) {
        SCOPED_TRACE(button);
        const ShownPreview shown = previewOf([&] { QTest::mouseClick(w<QPushButton>(&screen, button), Qt::LeftButton); });
        EXPECT_EQ(shown.className, expected.section(u'|', 0, 0));
        EXPECT_EQ(shown.pages, 1);
        const QStringList lines = shown.text.trimmed().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << shown.text.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Zelmora - Vetra "))) << lines[0].toStdString();
        EXPECT_EQ(lines[1], expected.section(u'|', 1));
    }
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// The bulletin code embeds this month's code, so the quota table's current-month reports find
// sample N1 whenever the test runs.
TEST_P(RicReports, TheQuotaTableOpensTheRegisteredReportsForTheCurrentMonth)
{
    // Samples of this month, whichever it is when the test runs.
    const QString code = vetra::lab_intake::monthCode(db().serverNow().date().month());
    const BulletinKey north{kInca, 1000, 1};
    addBulletin(north, {}, {}, QStringLiteral("1%1001").arg(code));
    sample(north, QStringLiteral("N1"), QStringLiteral("PO"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("OK"));

    // The global screen registry is saved, replaced with one holding only the RIC screens, and
    // restored at the end, so other tests see it unchanged.
    const vetra::framework::ScreenRegistry saved = vetra::framework::screens();
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    vetra::lab_intake::registerRicScreens(vetra::framework::screens());
    for (int n = 20; n <= 26; ++n)
        EXPECT_TRUE(vetra::framework::screens().contains(QStringLiteral("TfrmRelIC%1").arg(n))) << n;
    {
        TfrmCotas screen;
        show(screen);
        recorder->clear();
        // BitBtn1 opens RIC20 and BitBtn2 opens RIC21, both for the current month.
        const ShownPreview ric20 = previewOf([&] { QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton); });
        EXPECT_EQ(ric20.className, QStringLiteral("TfrmRelIC20"));
        expectLines(ric20.text, {QStringLiteral("RIC20 Controle Mensal de Resultado"),
                                 QStringLiteral("Distrito Sanitário : D. S. NORTE\nPositivo 1")});
        const ShownPreview ric21 = previewOf([&] { QTest::mouseClick(w<QPushButton>(&screen, "BitBtn2"), Qt::LeftButton); });
        EXPECT_EQ(ric21.className, QStringLiteral("TfrmRelIC21"));
        expectLines(ric21.text, {QStringLiteral("1000 Analisada Devolvida Sem Amostra NE RE IN")});
        EXPECT_TRUE(recorder->texts().isEmpty());
    }
    vetra::framework::screens() = saved;
}

TEST_P(RicReports, AMonthlyResultReportThatCannotBeReadSaysSo)
{
    february();
    // Renaming the table makes the monthly result query fail. Both the ledger and the quota table
    // must then report the same error and open no preview.
    execSql(db(), QStringLiteral("alter table tipo_resultado rename to tipo_resultado_fora"));
    const QString failed = QStringLiteral("Erro na manipulação do relatório. Tente novamente.");
    {
        TfrmControleCota screen;
        show(screen);
        reportsTab(screen);
        recorder->clear();
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *months = w<QComboBox>(modal, "cbbMes");
            months->setCurrentIndex(months->findText(QStringLiteral("FEVEREIRO")));
            QTest::mouseClick(w<QPushButton>(modal, "BitBtn1"), Qt::LeftButton);
        });
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn8"), Qt::LeftButton);
        // Only error-kind messages are compared.
        EXPECT_EQ(recorder->texts(Kind::Error), QStringList{failed});
    }
    const vetra::framework::ScreenRegistry saved = vetra::framework::screens();
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    vetra::lab_intake::registerRicScreens(vetra::framework::screens());
    {
        TfrmCotas screen;
        show(screen);
        recorder->clear();
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(recorder->texts(Kind::Error), QStringList{failed});
    }
    vetra::framework::screens() = saved;
}

INSTANTIATE_TEST_SUITE_P(Engines, RicReports, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
