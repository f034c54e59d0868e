// The report-selection family, once for every member: the period check, the district list, the
// filter handed to the report, and closing.

#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/StaffFixture.h"

#include "canine_survey/printing/TfrmBoletins.h"
#include "framework/ReportSelection.h"
#include "framework/Session.h"
#include "lab_intake/printing/TfrmSelRelLabProtocolo.h"
#include "lab_intake/quota/TfrmSelRelControleCota.h"
#include "lab_intake/sheets/TfrmEnvelopes.h"
#include "lab_intake/result_list/TfrmSelRelLab.h"
#include "lab_results/laudo/TfrmSelRelMonitoraImpLaudoLV.h"
#include "lab_results/older_laudo/TfrmLaudo.h"
#include "lab_results/monthly/TfrmSelRelMensal.h"
#include "lab_results/inquiry_statistics/TfrmSelRIC_Principal.h"
#include "larval/reports/TfrmParam342.h"
#include "larval/reports/TfrmParam391.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DatePicker.h"
#include "registers/territory/Tfrmzk740008_Sel_Quadra.h"
#include "shell/catalogues/TfrmEmpresaSelRelatorio.h"
#include "shell/staff/TfrmSelRelPrincipal.h"
#include "spraying/bonus/TfrmSelRelBCMRI.h"
#include "spraying/productivity/TfrmSelBorGeral.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>

using vetra::framework::ReportFilter;
using vetra::framework::ReportSelection;
using vetra::framework::session;
using vetra::test::child;

namespace {

// The Tag under which the tests plug a report into the laboratory's selection.
constexpr int testTag = 4242;

// One member of the report-selection family, as the table-driven tests see it. Each test walks
// reportMembers() and skips a member whose field for that check is null, false or empty. So a
// member joins a check just by filling the field. Fields after `required` have defaults, so a
// positional initializer may stop early. Any field it fills must keep the declared order.
struct ReportMember
{
    // Used in SCOPED_TRACE so a failure names the member.
    const char *name;
    // Builds a fresh dialog each time open() is called, so no state carries from one case to the
    // next.
    std::function<std::unique_ptr<ReportSelection>()> make;
    // Object name of the push button that run() clicks.
    const char *runButton;
    // Object name of the button CloseAndEscRejectWithoutRunning clicks; null makes that test skip
    // the member.
    const char *closeButton;
    // The controls the member declares.
    bool period;
    const char *districtList;
    // Items expected after the nine districts; when non-empty, the last one is also checked to
    // yield code 0.
    QStringList districtExtras;
    // What the member needs chosen before it runs.
    std::function<void(ReportSelection &)> ready;
    // The report runs in a preview; otherwise it is the one the tests plug in.
    bool previews;
    // The lists that must be chosen, in the order they are checked, and the item each gets.
    struct Required
    {
        // Object name of the combo box, looked up under that name on the dialog.
        const char *list;
        // The text chosen with findText, and the text the filter must hand back for this list.
        QString item;
        // The message expected while this list is still unchosen and earlier lists are chosen.
        QString missing;
    };
    // Empty by default, which keeps a member out of
    // EachRequiredListIsAskedForInItsOrderUntilChosen.
    QList<Required> required = {};
    // How the run shows when it neither previews nor reaches the plugged-in report.
    std::function<bool(ReportSelection &)> ran = {};
    // The run makes a file of the member's own (a workbook), which its own suite reads back.
    bool runCheckedByMember = false;
    // A period that is neither bounded nor checked for order, under these names.
    const char *freeStart = nullptr;
    // Read only when freeStart is set; the two always go together.
    const char *freeEnd = nullptr;
    // The districts the session's user may choose, without "Todos".
    const char *ownDistrictList = nullptr;
    // The group the labelled fields stand in.
    const char *fieldsGroup = nullptr;
    // A field that takes any text and hands it as typed.
    const char *textField = nullptr;
};

// Every required list chosen.
void chooseRequired(const QList<ReportMember::Required> &required, ReportSelection &d)
{
    // Chooses in list order. If the item is absent, findText gives -1 and setCurrentIndex(-1)
    // leaves the list unchosen, so the run later complains.
    for (const ReportMember::Required &r : required) {
        // The list is looked up under its object name on the dialog.
        auto *list = child<QComboBox>(&d, QString::fromLatin1(r.list));
        list->setCurrentIndex(list->findText(r.item));
    }
}

// The member table, built once on first call and shared by every test and engine. Fields are
// positional. For example, in "bcmri" the `true` after `{}, {}` is runCheckedByMember. It is
// followed by freeStart "dtpInicial", freeEnd "dtpFinal", ownDistrictList "cbbDistrito" and
// fieldsGroup "GroupBox1".
const QList<ReportMember> &reportMembers()
{
    // A function-local static, so the std::function makers inside outlive every test that copies a
    // member out of it.
    static const QList<ReportMember> list{
        {"laboratorio",
         [] {
             // Only this member reaches the report the fixture plugs in, through the Tag set on
             // the next line.
             auto d = std::make_unique<TfrmSelRelPrincipal>();
             // With testTag set, running the laboratory selection calls the lambda SetUp
             // registers, which records the filter in `handed`.
             d->setTag(testTag);
             return d;
         },
         "BmpVisualizar", "BitBtn1", true, "cbbDistrito", {}, {}, false},
        {"quadras", [] { return std::make_unique<Tfrmzk740008_Sel_Quadra>(); }, "BitBtn2", nullptr, false, "cbbDistrito",
         {QStringLiteral("0000 - KOLVA / CCZ / BAXEL")}, {}, true},
        {"empresas", [] { return std::make_unique<TfrmEmpresaSelRelatorio>(QVariant(1)); }, "bitOk", "bitCancelar", false,
         nullptr, {}, [](ReportSelection &d) { child<QRadioButton>(&d, QStringLiteral("rbtGeral"))->setChecked(true); },
         true},
        {"cota",
         [] { return std::make_unique<TfrmSelRelControleCota>(); }, "BitBtn1", "BitBtn2", false, nullptr, {}, {}, false,
         {{"cbbMes", QStringLiteral("MARÇO"), QStringLiteral("Falta selecionar o mês.")}},
         [](ReportSelection &d) {
             // The cota selection neither previews nor hands a filter. Success is judged from the
             // dialog itself: it must be accepted and report the month chosen by `required`,
             // "MARÇO".
             return d.result() == QDialog::Accepted && static_cast<TfrmSelRelControleCota &>(d).month() == QStringLiteral("MARÇO");
         }},
        {"ric",
         [] {
             // The Tag property is set on the new dialog before open() shows it.
             auto d = std::make_unique<TfrmSelRIC_Principal>();
             // The value is given as it stands; the tests do not depend on what it selects beyond
             // the run succeeding.
             d->setProperty("Tag", 4);
             return d;
         },
         "BitBtn2", "BitBtn1", false, nullptr, {}, {}, true,
         {{"cbbDistrito", QStringLiteral("2000 - D. S. SUL"), TfrmSelRIC_Principal::noDistrict},
          {"cbbAno", QStringLiteral("2025"), TfrmSelRIC_Principal::noYear},
          {"cbbMes", QStringLiteral("Março"), TfrmSelRIC_Principal::noMonth}}},
        {"mensal",
         [] {
             // Same pattern as "ric": the Tag is set before showing.
             auto d = std::make_unique<TfrmSelRelMensal>();
             // The value is used as it stands.
             d->setProperty("Tag", 15);
             return d;
         },
         "bmpVisualizar", "bmpCancelar", false, nullptr, {}, {}, true,
         {{"cbbMes", QStringLiteral("Todos"), TfrmSelRelMensal::noMonth}}},
        {"bcmri", [] { return std::make_unique<TfrmSelRelBCMRI>(); }, "BitBtn1", "BitBtn2", false, nullptr, {}, {}, false,
         {}, {}, true, "dtpInicial", "dtpFinal", "cbbDistrito", "GroupBox1"},
        {"resultados", [] { return std::make_unique<TfrmSelRelLab>(); }, "bmpOK", "bmpFechar", false, nullptr, {}, {},
         false, {}, {}, true, nullptr, nullptr, nullptr, nullptr, "edtProtocolo"},
        {"impressao de protocolo", [] { return std::make_unique<TfrmSelRelLabProtocolo>(); }, "BitBtn1", "BitBtn2", false,
         nullptr, {}, {}, false, {}, {}, true},
        // The district list opens with a choice of what to list; a missing district is a warning.
        {"impressao de laudo", [] { return std::make_unique<TfrmSelRelMonitoraImpLaudoLV>(); }, "bmpVisualizar",
         "BmpCancelar", false, nullptr, {},
         [](ReportSelection &d) { child<QRadioButton>(&d, QStringLiteral("rdbDistrito"))->click(); },
         true, {{"cbbDistrito", QStringLiteral("Todos"), TfrmSelRelMonitoraImpLaudoLV::noDistrict}}},
        // The bulletins of a number typed, the criterion it starts with. Esc leaves it open.
        {"boletins", [] { return std::make_unique<TfrmBoletins>(); }, "btnok", nullptr, false, nullptr, {},
         [](ReportSelection &d) { child<QLineEdit>(&d, QStringLiteral("txtboletim"))->setText(QStringLiteral("25")); },
         true},
        {"laudos", [] { return std::make_unique<TfrmLaudo>(); }, "BitBtn1", "BitBtn2", false, nullptr, {},
         [](ReportSelection &d) { child<QLineEdit>(&d, QStringLiteral("txtboletim"))->setText(QStringLiteral("101")); },
         true},
        // The numbered larval reports write a text copy of their own, which their suites read back.
        {"parametro 342", [] { return std::make_unique<TfrmParam342>(); }, "bitAtualizar", "bitCancelar", false, nullptr,
         {}, {}, false, {}, {}, true},
        {"parametro 391", [] { return std::make_unique<TfrmParam391>(); }, "bitAtualizar", "bitCancelar", false, nullptr,
         {}, {}, false, {}, {}, true},
        // Esc leaves it open: no close button to try.
        {"envelopes", [] { return std::make_unique<TfrmEnvelopes>(); }, "btnok", nullptr, false, nullptr, {}, {}, false, {},
         {}, true},
        // Its period starts from the operation's dates and may leave them, and its district list also
        // offers the laboratory's units, the code kept beside each item: its own suite tries both.
        {"produtividade de digitação", [] { return std::make_unique<TfrmSelBorGeral>(); }, "BitBtn2", "BitBtn1", false,
         nullptr, {}, {}, true},
    };
    // Returned by reference; callers iterate it in declaration order, which SCOPED_TRACE output
    // follows.
    return list;
}

// A fixture run once per database engine. Each TEST_P then loops over every member itself, so one
// engine case covers the whole family. StaffDbTest supplies db() and the message `recorder` used
// below.
class ReportSelectionFamily : public vetra::test::StaffDbTest
{
protected:
    // The base SetUp runs first, so the database exists before the inquiry row is inserted.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // The registration is static and the lambda captures `this`, so TearDown must remove it.
        // Otherwise a later fixture would call into a destroyed one.
        TfrmSelRelPrincipal::setReport(testTag, [this](const ReportFilter &filter, QWidget *) { handed = filter; });
        // An inquiry of 2025, for the lists of reference years.
        db().execDirect(QStringLiteral("insert into zk740040 (numinca, AnoReferencia) values (1, '2025')"));
    }
    // Undoes SetUp in reverse order: the plugged-in report goes before the base tears down.
    void TearDown() override
    {
        TfrmSelRelPrincipal::setReport(testTag, {});
        StaffDbTest::TearDown();
    }

    // Shows a fresh member dialog and waits until it is active, so clicks and key presses reach
    // it. The caller owns the dialog, and it is destroyed at the end of each loop pass.
    std::unique_ptr<ReportSelection> open(const ReportMember &m)
    {
        auto d = m.make();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        // Cleared after showing, so only what a later run hands counts, not anything left from the
        // previous member.
        handed.reset();
        // The recorder is cleared for the same reason: messages from construction or showing are
        // not compared.
        recorder->clear();
        return d;
    }

    // Clicks the run button; true when the report ran.
    bool run(const ReportMember &m, ReportSelection &d)
    {
        // The click is wrapped so modalDuring can run it while watching for a modal window.
        const auto click = [&] { QTest::mouseClick(child<QPushButton>(&d, QString::fromLatin1(m.runButton)), Qt::LeftButton); };
        // Previewing members open a modal window. The click would not return until it closes, so
        // it is closed from inside.
        if (m.previews) {
            bool previewed = false;
            vetra::test::modalDuring(click, [&](QWidget *modal) {
                // True only when the modal is a report preview. Any other modal, such as a warning
                // box, counts as not run.
                previewed = qobject_cast<vetra::report::ReportPreview *>(modal) != nullptr;
                modal->close();
            });
            // A click that opened no modal leaves previewed false.
            return previewed;
        }
        // Non-previewing members run straight through the click.
        click();
        // A member's own `ran` decides when given. Otherwise success means the plugged-in report
        // received a filter.
        return m.ran ? m.ran(d) : handed.has_value();
    }

    // Set only by the lambda registered in SetUp, and reset by open().
    std::optional<ReportFilter> handed;
};

// Only "laboratorio" sets `period`, and it hands its filter to the plugged-in report. For example,
// 2024-02-05 to 2024-01-20 is refused: run() returns false, the message is recorded and the dialog
// stays open. Equal dates, 2024-01-20 to 2024-01-20, are accepted like an ordered period.
TEST_P(ReportSelectionFamily, APeriodThatStartsAfterItEndsIsRefused)
{
    struct Case
    {
        QDate start, end;
        bool refused;
    };
    // The third case shows the check is strict: a start equal to the end is not refused.
    const Case cases[] = {
        {{2024, 2, 5}, {2024, 1, 20}, true},
        {{2024, 1, 20}, {2024, 2, 5}, false},
        {{2024, 1, 20}, {2024, 1, 20}, false},
    };
    for (const ReportMember &m : reportMembers()) {
        if (!m.period)
            continue;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(m.name) + " " + c.start.toString(Qt::ISODate).toStdString());
            // A new dialog per case, so focus and dates from a refused case do not leak into the
            // next.
            auto d = open(m);
            QDateEdit *start = child<QDateEdit>(d.get(), QStringLiteral("dtpInicio"));
            QDateEdit *end = child<QDateEdit>(d.get(), QStringLiteral("dtpFim"));
            // Start is set before end, so the pair is only out of order once both are set.
            start->setDate(c.start);
            end->setDate(c.end);
            // A refused period means no filter is handed, so run() is false.
            EXPECT_EQ(run(m, *d), !c.refused);
            EXPECT_EQ(recorder->texts(), c.refused ? QStringList{QStringLiteral("A data de inicial não pode ser maior que a final.")}
                                                   : QStringList{});
            if (c.refused) {
                EXPECT_TRUE(d->isVisible());
                // Out of the run button, into the date that the box names.
                EXPECT_TRUE(vetra::test::readyForRetype(start));
            } else {
                // ASSERT ends the test here, since the next lines read through `handed`.
                ASSERT_TRUE(handed.has_value());
                EXPECT_EQ(handed->start, c.start);
                EXPECT_EQ(handed->end, c.end);
            }
        }
    }
}

// With the inquiry period set, the dialog opens on 2024-02-01 and 2024-06-30. Dates set outside
// that range do not leave it. For example, 2023-12-01 still gives a filter start of 2024-02-01,
// and 2024-08-01 an end of 2024-06-30.
TEST_P(ReportSelectionFamily, ThePeriodStartsAndStaysWithinTheGivenDates)
{
    session().vDtInicioInca2 = QStringLiteral("01/02/2024");
    session().vDtFimInca2 = QStringLiteral("30/06/2024");
    for (const ReportMember &m : reportMembers()) {
        if (!m.period)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        QDateEdit *start = child<QDateEdit>(d.get(), QStringLiteral("dtpInicio"));
        QDateEdit *end = child<QDateEdit>(d.get(), QStringLiteral("dtpFim"));
        EXPECT_EQ(start->date(), QDate(2024, 2, 1));
        EXPECT_EQ(end->date(), QDate(2024, 6, 30));
        // Both dates lie outside the inquiry period, one before it and one after.
        start->setDate(QDate(2023, 12, 1));
        end->setDate(QDate(2024, 8, 1));
        EXPECT_EQ(d->filter().start, QDate(2024, 2, 1));
        EXPECT_EQ(d->filter().end, QDate(2024, 6, 30));
    }
    // Without an inquiry period both start today, free.
    session().vDtInicioInca2.clear();
    // An empty start and an unreadable end count as having no inquiry period.
    session().vDtFimInca2 = QStringLiteral("not a date");
    for (const ReportMember &m : reportMembers()) {
        if (!m.period)
            continue;
        auto d = open(m);
        // With no period, both dates default to today.
        EXPECT_EQ(d->filter().start, QDate::currentDate());
        EXPECT_EQ(d->filter().end, QDate::currentDate());
        // With no bounds, a date years in the past is taken as set.
        child<QDateEdit>(d.get(), QStringLiteral("dtpInicio"))->setDate(QDate(2001, 1, 1));
        EXPECT_EQ(d->filter().start, QDate(2001, 1, 1));
    }
}

TEST_P(ReportSelectionFamily, TheDistrictListOffersTodosAndTheNineDistricts)
{
    for (const ReportMember &m : reportMembers()) {
        if (!m.districtList)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        // The list is looked up under the member's own object name.
        auto *list = child<QComboBox>(d.get(), QString::fromLatin1(m.districtList));
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        QStringList expected{QStringLiteral("Todos"),
                             QStringLiteral("1000 - D. S. NORTE"),
                             QStringLiteral("2000 - D. S. SUL"),
                             QStringLiteral("3000 - D. S. LESTE"),
                             QStringLiteral("4000 - D. S. OESTE"),
                             QStringLiteral("5000 - D. S. CENTRO"),
                             QStringLiteral("6000 - D. S. NOROESTE"),
                             QStringLiteral("7000 - D. S. NORDESTE"),
                             QStringLiteral("8000 - D. S. SUDOESTE"),
                             QStringLiteral("9000 - D. S. SUDESTE")};
        // Extras come after the nine, such as the central unit that "quadras" appends.
        expected << m.districtExtras;
        EXPECT_EQ(items, expected);
        EXPECT_EQ(list->currentText(), QStringLiteral("Todos"));

        // "Todos" chooses no district; an item chooses the code before " - ".
        EXPECT_FALSE(d->filter().district.code.has_value());
        EXPECT_EQ(d->filter().district.text, QStringLiteral("Todos"));
        list->setCurrentIndex(3);
        // The code is the number before " - ", so "3000 - D. S. LESTE" gives 3000.
        EXPECT_EQ(d->filter().district.code, 3000);
        EXPECT_EQ(d->filter().district.text, QStringLiteral("3000 - D. S. LESTE"));
        // chosenItems starts with "/" followed by the chosen district's text.
        EXPECT_TRUE(d->filter().chosenItems.startsWith(QStringLiteral("/3000 - D. S. LESTE")));
        if (!m.districtExtras.isEmpty()) {
            list->setCurrentIndex(list->count() - 1);
            EXPECT_EQ(d->filter().district.code, 0);
        }
    }
}

// Every member whose run is judged here is made ready: its `ready` step, its required lists, and
// district index 2 where it has a list. It must then run without a message. Members flagged
// runCheckedByMember are left to their own suites.
TEST_P(ReportSelectionFamily, TheRunButtonHandsTheChosenFilterToTheReport)
{
    for (const ReportMember &m : reportMembers()) {
        if (m.runCheckedByMember)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        if (m.ready)
            m.ready(*d);
        chooseRequired(m.required, *d);
        if (m.districtList)
            child<QComboBox>(d.get(), QString::fromLatin1(m.districtList))->setCurrentIndex(2);
        // Snapshot taken before the run, so it can be compared with what the report received.
        const ReportFilter chosen = d->filter();
        EXPECT_TRUE(run(m, *d));
        EXPECT_TRUE(recorder->texts().isEmpty());
        // Only a member reaching the plugged-in report sets `handed`; previewing members and
        // "cota" skip the comparison.
        if (handed) {
            EXPECT_EQ(handed->district.code, chosen.district.code);
            EXPECT_EQ(handed->district.text, QStringLiteral("2000 - D. S. SUL"));
            EXPECT_EQ(handed->start, chosen.start);
            EXPECT_EQ(handed->end, chosen.end);
            // The district is the only list chosen for the members reaching here, so chosenItems
            // holds just that entry.
            EXPECT_EQ(handed->chosenItems, QStringLiteral("/2000 - D. S. SUL"));
        }
    }
}

// Both the close button and Esc must hide the dialog with a Rejected result and hand nothing.
// Members with no close button, where Esc leaves the dialog open, are skipped.
TEST_P(ReportSelectionFamily, CloseAndEscRejectWithoutRunning)
{
    for (const ReportMember &m : reportMembers()) {
        if (!m.closeButton)
            continue;
        // Each way runs on its own fresh dialog, since either one closes it.
        for (bool esc : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (esc ? " esc" : " button"));
            auto d = open(m);
            if (esc)
                vetra::test::press(d.get(), Qt::Key_Escape);
            else
                QTest::mouseClick(child<QPushButton>(d.get(), QString::fromLatin1(m.closeButton)), Qt::LeftButton);
            // Hidden and Rejected together mean the dialog was rejected, not just hidden.
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(d->result(), QDialog::Rejected);
            EXPECT_FALSE(handed.has_value());
        }
    }
}

// The required lists start unchosen and each run names only the first missing one. For "ric", the
// first run shows noDistrict with focus on cbbDistrito. After "2000 - D. S. SUL" is chosen, the
// next run shows noYear, then noMonth. Once all three are chosen, the run succeeds with no
// message.
TEST_P(ReportSelectionFamily, EachRequiredListIsAskedForInItsOrderUntilChosen)
{
    for (const ReportMember &m : reportMembers()) {
        if (m.required.isEmpty())
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        // `ready` runs first; for "impressao de laudo" it opens the district list by clicking
        // rdbDistrito.
        if (m.ready)
            m.ready(*d);
        // Nothing is preselected, so the first run must complain about the first list.
        for (const ReportMember::Required &r : m.required)
            EXPECT_EQ(child<QComboBox>(d.get(), QString::fromLatin1(r.list))->currentIndex(), -1) << r.list;
        for (qsizetype chosen = 0; chosen < m.required.size(); ++chosen) {
            const ReportMember::Required &next = m.required.at(chosen);
            SCOPED_TRACE(next.list);
            // Cleared so each pass compares only its own run's message.
            recorder->clear();
            EXPECT_FALSE(run(m, *d));
            EXPECT_EQ(recorder->texts(), QStringList{next.missing});
            // Focus goes to the list the message names, so the user can choose right away.
            EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(d.get(), QString::fromLatin1(next.list)));
            EXPECT_TRUE(d->isVisible());
            // Only this list is chosen, so the next run moves on to the following one.
            chooseRequired({next}, *d);
        }
        recorder->clear();
        EXPECT_TRUE(run(m, *d));
        EXPECT_TRUE(recorder->texts().isEmpty());
        // Each list hands its item with its place in the list.
        for (const ReportMember::Required &r : m.required) {
            // The filter hands each list by its object name, with both text and position.
            const ReportFilter::Item item = d->filter().list(QString::fromLatin1(r.list));
            EXPECT_EQ(item.text, r.item);
            // The index is the item's place in that list, found the same way chooseRequired found
            // it.
            EXPECT_EQ(item.index, child<QComboBox>(d.get(), QString::fromLatin1(r.list))->findText(r.item));
        }
    }
}

// Only "bcmri" sets freeStart. Even with an inquiry period in the session, its dates are handed as
// set. For example, 2001-05-01 to 2000-01-01 is out of both the bounds and the order, and still
// reaches the filter unchanged.
TEST_P(ReportSelectionFamily, AFreePeriodIsNeitherBoundedNorRefused)
{
    session().vDtInicioInca2 = QStringLiteral("01/02/2024");
    session().vDtFimInca2 = QStringLiteral("30/06/2024");
    for (const ReportMember &m : reportMembers()) {
        if (!m.freeStart)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        QDateEdit *start = child<QDateEdit>(d.get(), QString::fromLatin1(m.freeStart));
        QDateEdit *end = child<QDateEdit>(d.get(), QString::fromLatin1(m.freeEnd));
        start->setDate(QDate(2001, 5, 1));
        end->setDate(QDate(2000, 1, 1));
        EXPECT_EQ(d->filter().start, QDate(2001, 5, 1));
        EXPECT_EQ(d->filter().end, QDate(2000, 1, 1));
        // Where a fields group is named, both dates must sit inside it.
        if (m.fieldsGroup) {
            auto *group = child<QGroupBox>(d.get(), QString::fromLatin1(m.fieldsGroup));
            EXPECT_TRUE(group->isAncestorOf(start));
            EXPECT_TRUE(group->isAncestorOf(end));
        }
    }
}

// The own district list depends on the session user's district. A user at "0000" gets the nine
// districts with none chosen. A user at "4000" gets only "4000 - D. S. OESTE", already chosen at
// index 0.
TEST_P(ReportSelectionFamily, TheOwnDistrictListHoldsWhatTheUserMayChoose)
{
    const QStringList nine{QStringLiteral("1000 - D. S. NORTE"),    QStringLiteral("2000 - D. S. SUL"),
                           QStringLiteral("3000 - D. S. LESTE"),    QStringLiteral("4000 - D. S. OESTE"),
                           QStringLiteral("5000 - D. S. CENTRO"),   QStringLiteral("6000 - D. S. NOROESTE"),
                           QStringLiteral("7000 - D. S. NORDESTE"), QStringLiteral("8000 - D. S. SUDOESTE"),
                           QStringLiteral("9000 - D. S. SUDESTE")};
    // Each case pairs a user district with the items and current index expected.
    const struct
    {
        const char *userDistrict;
        QStringList items;
        int current;
    } cases[] = {{"0000", nine, -1}, {"4000", {QStringLiteral("4000 - D. S. OESTE")}, 0}};
    for (const ReportMember &m : reportMembers()) {
        if (!m.ownDistrictList)
            continue;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(m.name) + " " + c.userDistrict);
            // Set before open(), so the dialog built there sees this user's district.
            session().vNridedis = QString::fromLatin1(c.userDistrict);
            auto d = open(m);
            auto *list = child<QComboBox>(d.get(), QString::fromLatin1(m.ownDistrictList));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            EXPECT_EQ(items, c.items);
            EXPECT_EQ(list->currentIndex(), c.current);
        }
    }
}

// Only "resultados" names a text field. Text such as " 7a " keeps its spaces and letter, comes
// back unchanged from text(name), and yields no number.
TEST_P(ReportSelectionFamily, ATextFieldTakesAnyTextAndHandsItAsTyped)
{
    for (const ReportMember &m : reportMembers()) {
        if (!m.textField)
            continue;
        SCOPED_TRACE(m.name);
        auto d = open(m);
        const QString name = QString::fromLatin1(m.textField);
        auto *field = child<QLineEdit>(d.get(), name);
        // The field is usable with no option or other choice made first.
        EXPECT_TRUE(field->isEnabled());
        EXPECT_TRUE(d->filter().text(name).isEmpty());
        vetra::test::type(field, QStringLiteral(" 7a "));
        EXPECT_EQ(field->text(), QStringLiteral(" 7a "));
        EXPECT_EQ(d->filter().text(name), QStringLiteral(" 7a "));
        // A text that is not all digits gives no number, even though it contains 7.
        EXPECT_FALSE(d->filter().number(name).has_value());
    }
}

// The period as a keyboard user goes through it: each date is one Tab stop, between the field
// before it and the run button, and takes its digits; screen readers name it by its caption.
class PeriodSelection : public ReportSelection
{
public:
    // A minimal selection for the Tab test: a number field, then a free period, then the run
    // button, so Tab order follows declaration.
    PeriodSelection()
        : ReportSelection(QStringLiteral("Seleção"))
    {
        // The 6 is the same limit ChoiceSelection's test shows: at most six digits are kept.
        number = addNumber({QStringLiteral("txtboletim"), QStringLiteral("Boletim:")}, 6);
        // Period::Free with no bounds, so typed dates are kept as typed.
        addPeriod({QStringLiteral("dtpInicio"), QStringLiteral("Data inicial:")},
                  {QStringLiteral("dtpFim"), QStringLiteral("Data final:")}, {}, {}, Period::Free);
        // Kept so the test can check Tab lands on it after the end date.
        ok = addRunButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
    }
    // A no-op run, since this test only checks focus, typing and the filter.
    void run(const ReportFilter &) override {}
    using ReportSelection::periodEnd;
    using ReportSelection::periodStart;

    QLineEdit *number;
    QPushButton *ok;
};

// Tab moves number, start date, end date, OK, one stop each. The digits "01022024" become
// 2024-02-01 and "15122026" become 2026-12-15, read day, month, year. A screen reader gets the end
// date's caption as its name and "15/12/2026" as its value.
TEST(ReportSelectionPeriod, EachDateIsOneTabStopTypedAsItsDigits)
{
    PeriodSelection d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.number->setFocus();
    // Tab goes to whatever has focus, so each step checks where focus landed before typing.
    const auto tabTo = [](QWidget *next) {
        vetra::test::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    };
    tabTo(d.periodStart());
    vetra::test::type(d.periodStart(), "01022024");
    tabTo(d.periodEnd());
    vetra::test::type(d.periodEnd(), "15122026");
    tabTo(d.ok);
    EXPECT_EQ(d.filter().start, QDate(2024, 2, 1));
    EXPECT_EQ(d.filter().end, QDate(2026, 12, 15));
    // The accessible name comes from the caption given to addPeriod, not from the object name.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(d.periodEnd());
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Data final:"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("15/12/2026"));
}

// A selection by bulletin number or by period, as the bulletin and report dialogs choose.
class ChoiceSelection : public ReportSelection
{
public:
    // A choice between two options, each owning its fields. Only the checked option's fields are
    // enabled and handed.
    ChoiceSelection()
        : ReportSelection(QStringLiteral("Seleção"))
    {
        number = addNumber({QStringLiteral("txtboletim"), QStringLiteral("Boletim:")}, 6);
        // No Period::Free here, unlike PeriodSelection.
        addPeriod({QStringLiteral("dtpInicio"), QStringLiteral("Data inicial:")},
                  {QStringLiteral("dtpFim"), QStringLiteral("Data final:")});
        // The radio buttons are returned in the order given, so options.at(0) is Boletim and at(1)
        // is Período.
        options = addChoice({QStringLiteral("grbPor"), QStringLiteral("Por")},
                            {{{QStringLiteral("radioboletim"), QStringLiteral("Boletim")}, {number}},
                             {{QStringLiteral("radioperiodo"), QStringLiteral("Período")}, {periodStart(), periodEnd()}}});
        addRunButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
    }
    // Keeps the handed filter so the test can read what a click sent.
    void run(const ReportFilter &f) override { handed = f; }
    using ReportSelection::periodEnd;
    using ReportSelection::periodStart;

    QLineEdit *number;
    QList<QRadioButton *> options;
    std::optional<ReportFilter> handed;
};

// Every field sits inside the "Por" group with exactly one caption, also inside it. Nothing is
// enabled or chosen at first, giving option -1. Choosing Boletim enables only the number:
// "12a34567" becomes "123456" and is handed as 123456. Choosing Período disables it and drops the
// number from the filter while its text stays.
TEST(ReportSelectionChoice, EachOptionEnablesOnlyItsFieldsAndTheNumberIsHanded)
{
    ChoiceSelection d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Each field stands with its caption beside its option.
    auto *group = child<QGroupBox>(&d, QStringLiteral("grbPor"));
    for (QWidget *field : {static_cast<QWidget *>(d.number), static_cast<QWidget *>(d.periodStart()),
                           static_cast<QWidget *>(d.periodEnd())}) {
        EXPECT_TRUE(group->isAncestorOf(field)) << field->objectName().toStdString();
        // A caption is a label whose buddy is the field; exactly one may exist per field.
        int captions = 0;
        for (const QLabel *label : d.findChildren<QLabel *>()) {
            if (label->buddy() == field) {
                ++captions;
                EXPECT_TRUE(group->isAncestorOf(label)) << label->text().toStdString();
            }
        }
        EXPECT_EQ(captions, 1) << field->objectName().toStdString();
    }
    EXPECT_FALSE(d.number->isEnabled());
    EXPECT_FALSE(d.periodStart()->isEnabled());
    EXPECT_EQ(d.filter().option, -1);

    // setChecked alone, without a click, is enough to switch which fields are enabled.
    d.options.at(0)->setChecked(true);
    EXPECT_TRUE(d.number->isEnabled());
    // The period stays disabled while Boletim is chosen.
    EXPECT_FALSE(d.periodEnd()->isEnabled());
    // Digits only, six at most.
    vetra::test::type(d.number, QStringLiteral("12a34567"));
    // The letter is dropped and typing stops at six digits.
    EXPECT_EQ(d.number->text(), QStringLiteral("123456"));
    QTest::mouseClick(child<QPushButton>(&d, QStringLiteral("btnok")), Qt::LeftButton);
    ASSERT_TRUE(d.handed.has_value());
    EXPECT_EQ(d.handed->option, 0);
    EXPECT_EQ(d.handed->number(QStringLiteral("txtboletim")), 123456);

    // The period chosen: the number no longer counts, though it stays typed.
    d.options.at(1)->setChecked(true);
    EXPECT_FALSE(d.number->isEnabled());
    EXPECT_TRUE(d.periodStart()->isEnabled());
    EXPECT_EQ(d.filter().option, 1);
    // The number is still typed but no longer handed, since its option is not chosen.
    EXPECT_FALSE(d.filter().number(QStringLiteral("txtboletim")).has_value());
    // Cleared, so going back to Boletim has nothing to hand.
    d.number->clear();
    d.options.at(0)->setChecked(true);
    // An empty number gives no value even with its option chosen.
    EXPECT_FALSE(d.filter().number(QStringLiteral("txtboletim")).has_value());
}

// Options chosen first, the fields under them: a printout by protocol or by code.
class OptionsFirstSelection : public ReportSelection
{
public:
    // Builds the same options and field in one of two layouts. In the grouped layout the fields go
    // in a named group. In the plain layout a heading stands above them instead.
    explicit OptionsFirstSelection(bool grouped)
        : ReportSelection(QStringLiteral("Imprimir"))
    {
        // A heading stands above the fields only where they stand on the screen itself.
        if (grouped)
            setFieldsGroup({QStringLiteral("grbCampos"), QStringLiteral("Campos")});
        else
            heading = addHeading(QStringLiteral("lblTitulo"));
        // The option group has no caption, and the buttons come back in order: A first.
        options = addOptions({QStringLiteral("grbOpcao"), {}}, {{QStringLiteral("rdbA"), QStringLiteral("A")},
                                                               {QStringLiteral("rdbB"), QStringLiteral("B")}});
        // Called after the options are added and before the field, which the test shows then
        // stands below them.
        putOptionsAboveFields();
        // The field is added after the options, which keeps it after them in Tab order.
        field = addText({QStringLiteral("edtCodigo"), QStringLiteral("Código")});
        ok = addRunButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
    }
    // A no-op run: this test only checks placement and the chosen option.
    void run(const ReportFilter &) override {}

    QLabel *heading = nullptr;
    QList<QRadioButton *> options;
    QLineEdit *field;
    QPushButton *ok;
};

// Compares vertical positions on screen. The heading, or in the grouped layout the options'
// relation to the fields group, comes first. Then option A, option B, the field and the OK button
// follow top to bottom. Focus goes from option B to the field in both layouts.
TEST(ReportSelectionOptions, OptionsPutAboveTheFieldsStandOverThemUnderAnyHeading)
{
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "fields in a group" : "plain fields");
        OptionsFirstSelection d(grouped);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Maps each widget's top-left corner into the dialog's coordinates, so widgets under
        // different parents compare.
        const auto top = [&d](QWidget *w) { return w->mapTo(&d, QPoint(0, 0)).y(); };
        if (d.heading)
            EXPECT_LT(top(d.heading), top(d.options.at(0)));
        else
            EXPECT_LT(top(d.options.at(0)), top(child<QGroupBox>(&d, QStringLiteral("grbCampos"))));
        EXPECT_LT(top(d.options.at(0)), top(d.options.at(1)));
        EXPECT_LT(top(d.options.at(1)), top(d.field));
        EXPECT_LT(top(d.field), top(d.ok));
        // The tab order stays the order of declaration.
        EXPECT_EQ(d.options.at(1)->nextInFocusChain(), d.field);
        d.options.at(1)->setChecked(true);
        EXPECT_EQ(d.filter().option, 1);
    }
}

// A number typed beside each option, both open whichever is chosen, as the envelope printout has them.
class OpenChoiceSelection : public ReportSelection
{
public:
    // An open choice: both options have their number field, and neither field is ever disabled.
    // Only `option` in the filter records which one is checked.
    OpenChoiceSelection()
        : ReportSelection(QStringLiteral("Envelopes"))
    {
        // Added first so it leads the focus chain checked in the test.
        list = addChoiceList({QStringLiteral("cbxLista"), QStringLiteral("Lista")}, {QStringLiteral("A"), QStringLiteral("B")});
        // Neither text field has a caption; the option buttons label them.
        first = addText({QStringLiteral("txtboletim"), {}});
        second = addText({QStringLiteral("txtprotocolo"), {}});
        // The fields made above are handed to the choice, which places them in its group.
        options = addOpenChoice({QStringLiteral("grbPor"), {}},
                                {{{QStringLiteral("radioboletim"), QStringLiteral("Boletim")}, {first}},
                                 {{QStringLiteral("radioprotocolo"), QStringLiteral("Protocolo")}, {second}}});
        ok = addRunButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
    }
    // A no-op run: the test reads the filter directly.
    void run(const ReportFilter &) override {}

    QComboBox *list;
    QLineEdit *first;
    QLineEdit *second;
    QList<QRadioButton *> options;
    QPushButton *ok;
};

// Both fields stay enabled whether no option, the first or the second is checked, and `option`
// follows the check: -1, 0, 1. Text is handed as typed, spaces included. Tab visits the list, both
// options, then both fields, then OK.
TEST(ReportSelectionChoice, AnOpenChoiceKeepsEveryFieldEnabledAndTabsThroughTheOptionsFirst)
{
    OpenChoiceSelection d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto *group = child<QGroupBox>(&d, QStringLiteral("grbPor"));
    EXPECT_TRUE(group->isAncestorOf(d.first));
    EXPECT_TRUE(group->isAncestorOf(d.second));
    for (int chosen : {-1, 0, 1}) {
        SCOPED_TRACE(chosen);
        // At -1 nothing is checked, so the first pass checks the state before any choice.
        if (chosen >= 0)
            d.options.at(chosen)->setChecked(true);
        EXPECT_TRUE(d.first->isEnabled());
        EXPECT_TRUE(d.second->isEnabled());
        EXPECT_EQ(d.filter().option, chosen);
    }
    // Typed into the second field while the second option is still checked from the loop.
    vetra::test::type(d.second, QStringLiteral(" 7a"));
    EXPECT_EQ(d.filter().text(QStringLiteral("txtprotocolo")), QStringLiteral(" 7a"));
    // The list, the options, then the fields in the options' order, then the buttons.
    const QList<QWidget *> expected{d.list, d.options.at(0), d.options.at(1), d.first, d.second, d.ok};
    // The focus chain also holds widgets not in `expected`, such as group boxes. Only listed
    // widgets are collected, in the order met.
    QList<QWidget *> chain{d.list};
    // Stops on wrapping back to the list or once six widgets are collected, so a broken chain
    // cannot loop forever.
    for (QWidget *w = d.list->nextInFocusChain(); w != d.list && chain.size() < expected.size(); w = w->nextInFocusChain()) {
        if (expected.contains(w))
            chain << w;
    }
    EXPECT_EQ(chain, expected);
}

// Each option with its own field in Tab order, standing among the grouped fields, as the bulletin
// and laudo printouts have them.
class EachWithItsFieldsSelection : public ReportSelection
{
public:
    // Options mixed with their fields in Tab order, all inside the fields group. It also adds a
    // district list with a central entry, a note beside the second option, a side button, a panel
    // and a side panel.
    EachWithItsFieldsSelection()
        : ReportSelection(QStringLiteral("Boletins"))
    {
        // Set first, so the fields added after it go inside "GroupBox1".
        setFieldsGroup({QStringLiteral("GroupBox1"), {}});
        // The two districts given come after an entry the call adds itself, making three items.
        list = addCentralDistrictList({QStringLiteral("cbxdistrito"), QStringLiteral("Distrito")},
                                      {QStringLiteral("1000 - NORTE"), QStringLiteral("2000 - SUL")});
        first = addText({QStringLiteral("txtboletim"), {}});
        // A free period: the start date has no caption and the end is captioned "até".
        addPeriod({QStringLiteral("txtdataini"), {}}, {QStringLiteral("txtdatafim"), QStringLiteral("até")}, {}, {},
                  Period::Free);
        // The third element of the second option is a note, which the test finds as a label in
        // "grbPor". Tab::EachWithItsFields puts each option's fields right after it in focus
        // order.
        options = addOpenChoice({QStringLiteral("grbPor"), {}},
                                {{{QStringLiteral("radioboletim"), QStringLiteral("Boletim")}, {first}},
                                 {{QStringLiteral("radioperiodo"), QStringLiteral("Período")},
                                  {periodStart(), periodEnd()},
                                  QStringLiteral("(Coleta)")}},
                                Tab::EachWithItsFields);
        // Moves the option group into the fields group, as the test checks with isAncestorOf.
        putOptionsInFields();
        // Added before the run button, which keeps it before OK in Tab order.
        side = addSideButton(QStringLiteral("bmpLimpar"), QStringLiteral("&Limpar"));
        ok = addRunButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
        // Parented to the dialog, so Qt deletes the label with it.
        panel = new QLabel(QStringLiteral("pendentes"), this);
        addPanel(panel);
        sidePanel = new QLabel(QStringLiteral("status"), this);
        // The two numbers are passed as they stand; the test only checks the side panel lies right
        // of OK.
        addSidePanel(sidePanel, 3, 2);
    }
    // Keeps the handed filter so the backward period can be checked.
    void run(const ReportFilter &f) override { handed = f; }
    using ReportSelection::periodEnd;
    using ReportSelection::periodStart;

    QComboBox *list;
    QLineEdit *first;
    QList<QRadioButton *> options;
    QPushButton *side;
    QPushButton *ok;
    QLabel *panel;
    QLabel *sidePanel;
    std::optional<ReportFilter> handed;
};

// The district list holds the central entry plus the two given, with none chosen. Both options
// leave all fields enabled. Focus follows list, option 0, its field, option 1, its two dates, the
// side button, then OK. A backward period, 2024-05-09 to 2024-05-08, is handed unchanged.
TEST(ReportSelectionChoice, EachOptionTabsToItsOwnFieldsAndStandsAmongTheFields)
{
    EachWithItsFieldsSelection d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The central level first, then the districts given, none chosen; the place counts in thousands.
    ASSERT_EQ(d.list->count(), 3);
    EXPECT_EQ(d.list->itemText(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_EQ(d.list->itemText(2), QStringLiteral("2000 - SUL"));
    EXPECT_EQ(d.list->currentIndex(), -1);
    d.list->setCurrentIndex(2);
    // The filter hands the list's position, 2, counting the central entry.
    EXPECT_EQ(d.filter().list(QStringLiteral("cbxdistrito")).index, 2);

    auto *fields = child<QGroupBox>(&d, QStringLiteral("GroupBox1"));
    auto *group = child<QGroupBox>(&d, QStringLiteral("grbPor"));
    // The option group itself sits inside the fields group.
    EXPECT_TRUE(fields->isAncestorOf(group));
    EXPECT_TRUE(group->isAncestorOf(d.periodEnd()));
    bool noted = false;
    // Any label in the option group with the note's text counts.
    for (const QLabel *label : group->findChildren<QLabel *>())
        noted = noted || label->text() == QStringLiteral("(Coleta)");
    EXPECT_TRUE(noted);
    for (int chosen : {0, 1}) {
        // Checking either option leaves both options' fields enabled.
        d.options.at(chosen)->setChecked(true);
        EXPECT_TRUE(d.first->isEnabled());
        EXPECT_TRUE(d.periodStart()->isEnabled());
    }
    const QList<QWidget *> expected{d.list,          d.options.at(0), d.first, d.options.at(1),
                                    d.periodStart(), d.periodEnd(),   d.side,  d.ok};
    // Collected the same way as in the open-choice test: listed widgets only, in focus order.
    QList<QWidget *> chain{d.list};
    for (QWidget *w = d.list->nextInFocusChain(); w != d.list && chain.size() < expected.size(); w = w->nextInFocusChain()) {
        if (expected.contains(w))
            chain << w;
    }
    EXPECT_EQ(chain, expected);

    // The member's button left of the run button, its panel under the buttons, its side panel right.
    const auto at = [&d](QWidget *w) { return w->mapTo(&d, QPoint(0, 0)); };
    EXPECT_LT(at(d.side).x(), at(d.ok).x());
    EXPECT_GT(at(d.panel).y(), at(d.ok).y());
    // The side panel starts past OK's last pixel column. With OK at x=300 and width 80, it must
    // start at x 380 or beyond.
    EXPECT_GT(at(d.sidePanel).x(), at(d.ok).x() + d.ok->width() - 1);
    // A period that may run backwards goes to the member as it is.
    d.periodStart()->setDate(QDate(2024, 5, 9));
    d.periodEnd()->setDate(QDate(2024, 5, 8));
    QTest::mouseClick(d.ok, Qt::LeftButton);
    ASSERT_TRUE(d.handed.has_value());
    // Option 1 because the loop above checked it last.
    EXPECT_EQ(d.handed->option, 1);
    // The start after the end is handed unchanged.
    EXPECT_EQ(d.handed->start, QDate(2024, 5, 9));
}

TEST(ReportSelectionItems, MonthNamesInBothCases)
{
    // With no argument the names are title case, twelve of them, January first.
    const QStringList title = ReportSelection::monthNames();
    ASSERT_EQ(title.size(), 12);
    EXPECT_EQ(title.first(), QStringLiteral("Janeiro"));
    EXPECT_EQ(title.at(2), QStringLiteral("Março"));
    // The Upper case gives the same names in capitals, accent kept: "MARÇO".
    EXPECT_EQ(ReportSelection::monthNames(ReportSelection::MonthCase::Upper).at(2), QStringLiteral("MARÇO"));
    EXPECT_EQ(ReportSelection::monthNames(ReportSelection::MonthCase::Upper).last(), QStringLiteral("DEZEMBRO"));
}

TEST(ReportSelectionItems, TheCodeIsTheNumberBeforeTheDash)
{
    const struct
    {
        const char *item;
        std::optional<int> code;
    } cases[] = {
        {"Todos", std::nullopt}, {"", std::nullopt},     {"1000 - D. S. NORTE", 1000}, {"5 - VILA", 5},
        {"101 - X - Y", 101},    {"ABC - X", std::nullopt}, {" 0000 - KOLVA ", 0},
    };
    // The item is streamed on failure so the message names the failing case.
    for (const auto &c : cases)
        EXPECT_EQ(ReportSelection::itemCode(QString::fromLatin1(c.item)), c.code) << c.item;
}

// Each engine from allEngines() runs every ReportSelectionFamily test, named by engineName. The
// plain TEST cases above do not use the fixture and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ReportSelectionFamily, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
