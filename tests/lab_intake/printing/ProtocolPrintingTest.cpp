// The protocol printout, the conference report and the print chooser over a real database, on both
// engines: the chooser's modes and messages, the print sequence, and what the two reports lay out.

#include "support/CanineFixture.h"
#include "support/PrintedValues.h"
#include "lab_intake/IntakeFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_intake/records/protocols/PrintRequests.h"
#include "lab_intake/printing/PrintingScreens.h"
#include "lab_intake/printing/TfrmRelConferencia.h"
#include "lab_intake/printing/TfrmRelProtocolo2.h"
#include "lab_intake/printing/TfrmSelRelLabProtocolo.h"
#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TextFit.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <set>

using vetra::canine_survey::BulletinKey;
using vetra::lab_intake::ConferencePreset;
using vetra::lab_intake::ConferenceSelection;
using vetra::lab_intake::ProtocolBulletinRow;
using vetra::lab_intake::ProtocolPrintRequest;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

using vetra::test::intake::kInca;
using vetra::test::intake::kDistrict;

namespace {

// What OK (or an opener) showed: the class of the modal window and the text of its pages.
struct Shown
{
    // The class name of the window that opened; it stays empty when the work opens nothing, which
    // is how the tests tell "nothing shown" apart.
    QString screenClass;
    QString text;
    const vetra::report::PageModel *model = nullptr;
    // True when the preview's page is wider than it is tall in millimetres, so an A4 page turned
    // sideways (297 by 210) reads as landscape.
    bool landscape = false;
};

// Runs work, which may open one modal window, and reports that window; it is closed afterwards.
Shown runAndCatch(const std::function<void()> &work)
{
    // Starts empty and false, so a run in which no modal window appears returns an empty class and
    // empty text.
    Shown shown;
    // The inspector runs while the modal window is still up, so the preview's page model can still
    // be read here.
    vetra::test::modalDuring(work, [&](QWidget *modal) {
        shown.screenClass = QString::fromLatin1(modal->metaObject()->className());
        // Only a report preview carries pages; any other modal window, such as the chooser opened
        // by the registry, leaves text empty and landscape false.
        if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
            // The pages' texts are joined, each followed by a newline, so a test's contains() can
            // find a value on any page but not one that runs across a page break.
            for (int p = 0; p < preview->model().pageCount(); ++p)
                shown.text += preview->model().pageText(p) + QLatin1Char('\n');
            const QSizeF size = preview->model().pageSizeMm();
            shown.landscape = size.width() > size.height();
        }
    });
    return shown;
}

// Base fixture of the three suites below: every test starts with the session set to the inquiry
// kInca and with two staff members present.
class ProtocolPrinting : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The print sequence and the conference read look in the session's inquiry, so it must be
        // set before any screen or read runs; some tests change it later.
        vetra::framework::session().vNumInca = QString::number(kInca);
        // Staff 77 sits in district 0 and 88 in kDistrict; the conference tests expect a release
        // by 77 to print its number and one by 88 to print nothing.
        vetra::test::insertStaff(db(), {77, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
        vetra::test::insertStaff(db(), {88, kDistrict, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
    }

    // A bulletin with its samples ("<number>-<i>", dog "CAO <i>"), in a protocol or not.
    void bulletin(int number, int samples, const QVariant &numproto, const QVariant &codlab = {}, int tipomat = 1,
                  int numinca = kInca)
    {
        // The key is built from the given inquiry, so a bulletin of kInca + 1 with the same number
        // is a separate row from one of kInca.
        const BulletinKey k{numinca, kDistrict, number};
        addBulletin(k, numproto, {}, codlab);
        // The material type is set after the bulletin is added. It defaults to 1 here, and the
        // printout tests expect "Soro" for 1 and "Papel filtro" for 0.
        execSql(db(), QStringLiteral("update zk740041 set tipomat = :t where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("t"), tipomat}, {QStringLiteral("i"), numinca}, {QStringLiteral("d"), kDistrict},
                 {QStringLiteral("b"), number}});
        // A count of zero adds no sample, which leaves a bulletin with nothing to list, as 105
        // does below.
        for (int i = 1; i <= samples; ++i) {
            // For example, bulletin 102 and i = 3 give the code "102-3".
            const QString code = QStringLiteral("%1-%2").arg(number).arg(i);
            addSample(k, code);
            // The dog name is written by inquiry and code after the sample exists. A sample added
            // outside this helper under a code already used keeps no name, which is why one
            // conference line reads "101-1 - ".
            execSql(db(), QStringLiteral("update zk740042 set nomecao = :n where numinca = :i and codamostra = :c"),
                    {{QStringLiteral("n"), QStringLiteral("CAO %1").arg(i)}, {QStringLiteral("i"), numinca},
                     {QStringLiteral("c"), code}});
        }
    }

    // Shown without being modal, so the only modal window is what OK opens.
    static void show(QDialog &screen)
    {
        // With the chooser not modal, runAndCatch's modal hook fires only for the preview or the
        // other window that OK opens.
        screen.setModal(false);
        screen.show();
        // A fatal assertion inside a helper returns only from the helper; the test goes on but is
        // already marked failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        // Finds a child of the given type by its object name, so the tests can address controls by
        // their form names.
        return child<T>(screen, QString::fromLatin1(name));
    }
    // A click on the radio's own mark: its middle may lie beyond its text.
    static void choose(QWidget *screen, const char *radio)
    {
        auto *button = w<QRadioButton>(screen, radio);
        // The click lands 6 pixels in, at half the height, on the radio's indicator rather than
        // its label.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
};

// ---- the chooser ----

class Chooser : public ProtocolPrinting
{
protected:
    void SetUp() override
    {
        // Protocol 2 is added only under kInca + 1, so from the session's inquiry it cannot be
        // found. The protocol and conference cases below rely on that.
        ProtocolPrinting::SetUp();
        // Protocol 1 received under 3JA5; protocol 2 of another inquiry.
        bulletin(101, 2, 1, QStringLiteral("3JA5"));
        bulletin(102, 1, 1, QStringLiteral("3JA5"));
        bulletin(201, 1, 2, {}, 1, kInca + 1);
    }
};

// Walks the option changes in both directions and checks what the code edit looks like after each
// one.
TEST_P(Chooser, OpensWithNoOptionAndTheOptionsSetTheCodeEdit)
{
    TfrmSelRelLabProtocolo chooser;
    show(chooser);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("044 - Imprimir."));
    auto *protocolo = w<QRadioButton>(&chooser, "rdbProtocolo");
    auto *conferencia = w<QRadioButton>(&chooser, "rdbConferencia");
    auto *code = w<QLineEdit>(&chooser, "mkeCodLab");
    // Button is the greyed look and Base the editable look. Asserting that they differ stops the
    // colour checks from passing when the two happen to be equal.
    const QColor grey = QApplication::palette().color(QPalette::Button);
    const QColor window = QApplication::palette().color(QPalette::Base);
    ASSERT_NE(grey, window);

    EXPECT_FALSE(protocolo->isChecked());
    EXPECT_FALSE(conferencia->isChecked());
    // Before an option is chosen, the code edit is enabled but painted grey.
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(code->palette().color(QPalette::Base), grey);

    choose(&chooser, "rdbConferencia");
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(code->palette().color(QPalette::Base), window);
    // Lower-case input comes back upper-case, so the edit uppercases what is typed.
    typeText(code, QStringLiteral("3ja5"));
    EXPECT_EQ(code->text(), QStringLiteral("3JA5"));

    // Choosing the protocol option clears the code, disables the edit and greys it.
    choose(&chooser, "rdbProtocolo");
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_FALSE(code->isEnabled());
    EXPECT_EQ(code->palette().color(QPalette::Base), grey);

    choose(&chooser, "rdbConferencia");
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(code->palette().color(QPalette::Base), window);
    // None of these option changes puts up a message.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Return behaves like Tab in both edits: protocol, then code, then the OK button.
TEST_P(Chooser, EnterMovesFromTheEditsToTheNextControl)
{
    TfrmSelRelLabProtocolo chooser;
    show(chooser);
    choose(&chooser, "rdbConferencia");
    auto *protocol = w<QLineEdit>(&chooser, "mkeProtocolo");
    auto *code = w<QLineEdit>(&chooser, "mkeCodLab");
    protocol->setFocus();
    QTest::keyClick(protocol, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), code);
    QTest::keyClick(code, Qt::Key_Return);
    // BitBtn1 is the OK button that the table test below clicks.
    EXPECT_EQ(QApplication::focusWidget(), w<QPushButton>(&chooser, "BitBtn1"));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Table-driven: each case picks an option, types into both edits, presses OK and checks what
// opened, any message, where the focus went and that the chooser is still shown.
TEST_P(Chooser, OkRunsTheChosenSequenceAndStaysOpen)
{
    enum Option { None, Protocol, Conference };
    struct Case
    {
        const char *what;
        Option option;
        const char *protocol;
        const char *code;
        const char *shownClass; // "" when nothing opens
        Kind kind;              // of the one message, when message is set
        const char *message;
        // Left null when no message is expected; it is read only in the message branch.
        const char *field = nullptr; // where the message leaves the focus
    };
    // In short, a typed protocol number always decides and the code is used only when the protocol
    // edit is blank. Blanks are trimmed (" 1 " finds protocol 1). Text that is not a whole number
    // is an Error; unknown protocols are Info under the protocol option and Warning under
    // conference.
    const Case cases[] = {
        {"no option chosen", None, "1", "", "", Kind::Info, nullptr},
        {"protocol option, blank number", Protocol, "  ", "", "", Kind::Info, nullptr},
        {"protocol option, a protocol", Protocol, " 1 ", "", "TfrmRelProtocolo2", Kind::Info, nullptr},
        {"protocol option, no such protocol", Protocol, "7", "", "", Kind::Info, "Protocolo não encontrado.", "mkeProtocolo"},
        {"protocol option, another inquiry's", Protocol, "2", "", "", Kind::Info, "Protocolo não encontrado.", "mkeProtocolo"},
        {"protocol option, no number", Protocol, "1A", "", "", Kind::Error, "'1A' não é um valor inteiro válido", "mkeProtocolo"},
        {"conference, both blank", Conference, " ", " ", "", Kind::Info, "Falta informar o código do laboratório.", "mkeCodLab"},
        {"conference by code", Conference, "", "3ja5", "TfrmRelConferencia", Kind::Info, nullptr},
        {"conference by protocol", Conference, "1", "", "TfrmRelConferencia", Kind::Info, nullptr},
        {"typed protocol wins over a right code", Conference, "7", "3JA5", "", Kind::Warning,
         "Não há registro com a código informado.", "mkeProtocolo"},
        {"typed protocol wins over a wrong code", Conference, "1", "9ZZ9", "TfrmRelConferencia", Kind::Info, nullptr},
        {"conference, unknown code", Conference, "", "9ZZ9", "", Kind::Warning,
         "Não há registro com a código informado.", "mkeCodLab"},
        {"conference, another inquiry's protocol", Conference, "2", "", "", Kind::Warning,
         "Não há registro com a código informado.", "mkeProtocolo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh chooser for each case, so the option and the text of the previous case cannot
        // carry over.
        TfrmSelRelLabProtocolo chooser;
        show(chooser);
        if (c.option == Protocol)
            choose(&chooser, "rdbProtocolo");
        if (c.option == Conference)
            choose(&chooser, "rdbConferencia");
        // Both edits are typed even when their text is empty, which keeps each case's inputs
        // exactly as the table gives them.
        typeText(w<QLineEdit>(&chooser, "mkeProtocolo"), QString::fromLatin1(c.protocol));
        typeText(w<QLineEdit>(&chooser, "mkeCodLab"), QString::fromLatin1(c.code));
        // Cleared after typing, so only messages raised by OK are counted.
        recorder->clear();

        const Shown shown = runAndCatch([&] { vetra::test::click(w<QPushButton>(&chooser, "BitBtn1")); });
        EXPECT_EQ(shown.screenClass, QString::fromLatin1(c.shownClass));
        if (c.message) {
            // Exactly one message: a second one, even with the right text first, fails the case.
            ASSERT_EQ(recorder->entries().size(), 1);
            EXPECT_EQ(recorder->entries().first().kind, c.kind);
            EXPECT_EQ(recorder->entries().first().text, QString::fromUtf8(c.message));
            // The message must leave the named edit focused and ready for new input.
            EXPECT_TRUE(vetra::test::readyForRetype(QString::fromLatin1(c.field)));
        } else {
            EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(QLatin1Char('|')).toStdString();
        }
        // The chooser stays open after OK, whether a report was shown, a message was raised or
        // nothing happened.
        EXPECT_TRUE(chooser.isVisible());
    }
}

// Separates the two ways of selecting. If the code were used, 3JA5 would bring in protocol 1's
// samples, and 101-1 would appear.
TEST_P(Chooser, ATypedProtocolSelectsTheConferenceOverACode)
{
    // Protocol 3 has no code; the code 3JA5 belongs to protocol 1.
    bulletin(301, 1, 3);
    TfrmSelRelLabProtocolo chooser;
    show(chooser);
    choose(&chooser, "rdbConferencia");
    typeText(w<QLineEdit>(&chooser, "mkeProtocolo"), QStringLiteral("3"));
    typeText(w<QLineEdit>(&chooser, "mkeCodLab"), QStringLiteral("3JA5"));
    // A real mouse click on OK, not the helper click, so the path through the button's press is
    // covered too.
    const Shown shown = runAndCatch([&] { QTest::mouseClick(w<QPushButton>(&chooser, "BitBtn1"), Qt::LeftButton); });
    ASSERT_EQ(shown.screenClass, QStringLiteral("TfrmRelConferencia"));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("301-1 - CAO 1")));
    EXPECT_FALSE(shown.text.contains(QStringLiteral("101-1"))) << shown.text.toStdString();
    // The conference report prints on a landscape page.
    EXPECT_TRUE(shown.landscape);
}

// Checks that a screen opened through the registry with a ConferencePreset starts in conference
// mode with the code already filled in.
TEST_P(Chooser, TheRegistryOpensItPresetForTheConference)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_intake::registerPrintingScreens(registry);
    bool checked = false;
    QString code;
    bool enabled = false;
    QColor base;
    const Shown shown = runAndCatch([&] {
        // The callback gets the new screen; the state is read right after the hand-over, while the
        // screen is open.
        registry.open(QStringLiteral("TfrmSelRelLabProtocolo"), nullptr, [&](QWidget *screen) {
            // The preset carries only the laboratory code.
            vetra::framework::handOver(screen, ConferencePreset{QStringLiteral("3JA5")});
            checked = screen->findChild<QRadioButton *>(QStringLiteral("rdbConferencia"))->isChecked();
            auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("mkeCodLab"));
            code = edit->text();
            enabled = edit->isEnabled();
            base = edit->palette().color(QPalette::Base);
        });
    });
    // The only modal window is the chooser itself, because nothing presses OK, so no report text
    // is caught.
    EXPECT_EQ(shown.screenClass, QStringLiteral("TfrmSelRelLabProtocolo"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(code, QStringLiteral("3JA5"));
    EXPECT_TRUE(enabled);
    // The enabled code edit takes the application's Base colour, the editable look, and not the
    // grey Button colour.
    EXPECT_EQ(base, QApplication::palette().color(QPalette::Base));
}

// Each suite runs once per database engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Chooser, vetra::test::allEngines(), vetra::test::engineName);

// ---- the protocol printout ----

class ProtocolPrintout : public ProtocolPrinting
{
protected:
    // Protocol 1: bulletins 101 to 105 with 3, 7, 7, 2 and no samples; material "Soro" for all
    // but the fourth, "Papel filtro" for it. Protocol 1 of the next inquiry and protocol 2 elsewhere.
    void SetUp() override
    {
        // Protocol 1 totals 5 bulletins and 3 + 7 + 7 + 2 + 0 = 19 samples. Bulletins 106 and 107
        // and the next inquiry's 101 must stay out of it.
        ProtocolPrinting::SetUp();
        bulletin(101, 3, 1);
        bulletin(102, 7, 1);
        bulletin(103, 7, 1);
        bulletin(104, 2, 1, {}, 0);
        bulletin(105, 0, 1);
        bulletin(106, 4, 2);
        bulletin(107, 9, {});
        bulletin(101, 5, 1, {}, 1, kInca + 1);
    }
    // The five rows of protocol 1 in bulletin order, which is the order of the slots on the page.
    QList<ProtocolBulletinRow> protocolOne()
    {
        QList<ProtocolBulletinRow> rows;
        for (int b = 101; b <= 105; ++b)
            rows.append({kDistrict, 1, kInca, b});
        return rows;
    }
};

TEST_P(ProtocolPrintout, FourBulletinsToABandWithTheLinesOfTheLongestList)
{
    // The last argument matches the number of rows passed, 5 here and 4 in the mixed-row test.
    const vetra::lab_intake::ProtocolPrintout printout = TfrmRelProtocolo2::read(db(), protocolOne(), 5);
    EXPECT_EQ(printout.district, QStringLiteral("D.S. LESTE"));
    EXPECT_EQ(printout.numproto, QStringLiteral("1"));
    EXPECT_EQ(printout.totalBoletim, 5);
    EXPECT_EQ(printout.totalAmostras, 19);
    // "Papel filtro" comes from bulletin 104, the only one whose material type is 0; the others
    // give the "Material: Soro" line.
    EXPECT_EQ(printout.materialFirst, QStringLiteral("Papel filtro"));
    EXPECT_EQ(printout.materialLast, QStringLiteral("Material: Soro"));
    // Bulletins are laid four to a band, so five bulletins make two bands.
    ASSERT_EQ(printout.bands.size(), 2);

    const vetra::lab_intake::ProtocolBand &first = printout.bands.at(0);
    // Slots 1 and 2 (from zero) both list 7 samples; the bound slot is the later one, 2.
    EXPECT_EQ(first.boundSlot(), 2) << "a later slot wins a tie";
    // A band has as many lines as its longest sample list, 7 here.
    EXPECT_EQ(first.lineCount(), 7);
    const int sizes[] = {3, 7, 7, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(first.places.at(k).caption(), QStringLiteral("Boletim:"));
        EXPECT_EQ(first.places.at(k).number(), QString::number(101 + k));
        for (int line = 0; line < 7; ++line) {
            SCOPED_TRACE(QStringLiteral("slot %1 line %2").arg(k + 1).arg(line + 1).toStdString());
            if (line < sizes[k]) {
                EXPECT_EQ(first.code(k, line), QStringLiteral("%1-%2").arg(101 + k).arg(line + 1));
                // The name carries its " - " separator so it can print right after the code.
                EXPECT_EQ(first.dogName(k, line), QStringLiteral(" - CAO %1").arg(line + 1));
            } else {
                EXPECT_TRUE(first.code(k, line).isEmpty());
                EXPECT_TRUE(first.dogName(k, line).isEmpty());
            }
        }
    }

    // The fifth bulletin alone: "Boletim:" without its number (it has no sample), three blank slots.
    const vetra::lab_intake::ProtocolBand &second = printout.bands.at(1);
    EXPECT_EQ(second.places.at(0).caption(), QStringLiteral("Boletim:"));
    EXPECT_TRUE(second.places.at(0).number().isEmpty());
    for (int k = 1; k < 4; ++k) {
        EXPECT_TRUE(second.places.at(k).caption().isEmpty());
        EXPECT_TRUE(second.places.at(k).number().isEmpty());
    }
    // A band whose bulletins have no samples still takes one line.
    EXPECT_EQ(second.lineCount(), 1);
}

TEST_P(ProtocolPrintout, RowsOfSeveralProtocolsAndInquiriesEachGetTheirOwnBulletinsSamples)
{
    // Bulletin 101 of protocol 1 in this inquiry and in the next, and bulletin 106 of protocol 2.
    const QList<ProtocolBulletinRow> rows{{kDistrict, 1, kInca, 101}, {kDistrict, 2, kInca, 106},
                                          {kDistrict, 1, kInca + 1, 101}, {kDistrict, 1, kInca, 104}};
    const vetra::lab_intake::ProtocolPrintout printout = TfrmRelProtocolo2::read(db(), rows, 4);
    // The totals follow the first row's protocol, protocol 1 of kInca, with its 19 samples, even
    // though the rows come from other protocols.
    EXPECT_EQ(printout.totalAmostras, 19) << "the first row's protocol";
    // Four rows fit one band.
    ASSERT_EQ(printout.bands.size(), 1);
    const vetra::lab_intake::ProtocolBand &band = printout.bands.at(0);
    // Each slot must list the samples of its own bulletin, inquiry and protocol: 101 of kInca has
    // 3 samples, and 101 of kInca + 1 has 5.
    const std::pair<int, int> expected[] = {{101, 3}, {106, 4}, {101, 5}, {104, 2}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const auto &samples = band.places.at(k).samples;
        ASSERT_EQ(samples.size(), expected[k].second);
        for (int i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples.at(i).first, QStringLiteral("%1-%2").arg(expected[k].first).arg(i + 1));
            EXPECT_EQ(samples.at(i).second, QStringLiteral("CAO %1").arg(i + 1));
        }
    }
    // The largest list here is the 5 samples in slot 2, so slot 2 is bound.
    EXPECT_EQ(band.boundSlot(), 2);
}

TEST_P(ProtocolPrintout, ThePageShowsTheTitleTotalsLaboratoryBlockAndSampleColumns)
{
    const vetra::report::PageModel model = TfrmRelProtocolo2::layout(TfrmRelProtocolo2::read(db(), protocolOne(), 5));
    ASSERT_EQ(model.pageCount(), 1);
    const QString text = model.pageText(0);
    for (const char *expected :
         {"Vetra - Zelmora", "Protocolo de Amostras", "Cód. Laboratório", "Papel filtro", "Reg.: D.S. LESTE",
          "Proto.: 1", "Tot. Bol.: 5", "Tot. Amost.: 19", "Material: Soro", "Uso Exclusivo do Laboratório:",
          "Responsável pela Conferência :", "Data Entrega Lab.:", "NE PO IN Amostra DEV AI TOTAL",
          "Responsável pela liberação:", "Data Liberação:", "Data de Previsão de Entrega:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The four bulletin captions of the first band print in slot order on one line.
    EXPECT_TRUE(text.contains(QStringLiteral("Boletim: 101 Boletim: 102 Boletim: 103 Boletim: 104"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("106-1"))) << "another protocol's sample";

    // Which slots print a sample on each line, by the item's column.
    const double left = model.pageLayout().margins(QPageLayout::Millimeter).left();
    std::map<double, std::set<int>> slotsByLine;
    QStringList codes;
    for (const vetra::report::PageItem &item : model.items(0)) {
        // Keeps the sample codes, such as "103-4": they contain a dash and start with a digit.
        // Names start with " - " and so are left out.
        if (item.kind == vetra::report::PageItem::Kind::Text && item.text.contains(QLatin1Char('-'))
            && item.text.at(0).isDigit()) {
            codes << item.text;
            // The top is rounded to a tenth so that items on the same line share a key despite
            // floating-point noise. The map orders lines from the top down.
            slotsByLine[std::round(item.rect.top() * 10) / 10].insert(
                int((item.rect.left() - left) / TfrmRelProtocolo2::slotWidth()));
        }
    }
    EXPECT_EQ(codes.size(), 19) << codes.join(QLatin1Char(' ')).toStdString();
    const std::vector<std::set<int>> expected{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}};
    std::vector<std::set<int>> lines;
    for (const auto &line : slotsByLine)
        lines.push_back(line.second);
    EXPECT_EQ(lines, expected);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("protocolo.pdf"));
    // The same model must also render to a PDF file that is not empty.
    EXPECT_TRUE(vetra::report::renderToPdf(model, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Checks that the print sequence looks for the protocol only in the inquiry that the session holds
// at the time of the call.
TEST_P(ProtocolPrintout, ThePrintSequenceCountsInTheSessionsInquiry)
{
    struct Case
    {
        const char *what;
        int inquiry;
        const char *number;
        bool previewed;
        const char *expected; // message, or a text of the preview
    };
    // " 2 " is trimmed and finds protocol 2, whose one bulletin 106 gives "Tot. Bol.: 1". Inquiry
    // kInca + 2 has no data at all. Text such as "1 or 1=1" is turned down as not a whole number.
    const Case cases[] = {
        {"the protocol", kInca, "1", true, "Tot. Bol.: 5"},
        {"typed with blanks", kInca, " 2 ", true, "Tot. Bol.: 1"},
        {"a number no protocol has", kInca, "3", false, "Protocolo não encontrado."},
        {"another inquiry's protocol", kInca + 2, "1", false, "Protocolo não encontrado."},
        {"the next inquiry's protocol 1", kInca + 1, "1", true, "Tot. Amost.: 5"},
        {"not a whole number", kInca, "1 or 1=1", false, "'1 or 1=1' não é um valor inteiro válido"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the inquiry itself, so a case does not depend on the one before.
        vetra::framework::session().vNumInca = QString::number(c.inquiry);
        recorder->clear();
        bool result = false;
        // printSequence returns true only when a preview was shown.
        const Shown shown = runAndCatch([&] { result = TfrmRelProtocolo2::printSequence(QString::fromLatin1(c.number), nullptr); });
        EXPECT_EQ(result, c.previewed);
        if (c.previewed) {
            EXPECT_EQ(shown.screenClass, QStringLiteral("TfrmRelProtocolo2"));
            EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.expected))) << shown.text.toStdString();
            EXPECT_TRUE(recorder->texts().isEmpty());
        } else {
            // A refusal opens no window and raises exactly the expected message.
            EXPECT_TRUE(shown.screenClass.isEmpty());
            EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(c.expected)});
        }
    }
}

TEST_P(ProtocolPrintout, OtherScreensPrintAProtocolThroughTheRegistry)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_intake::registerPrintingScreens(registry);
    // Opens the printout as another screen would, handing over only the protocol number as text.
    const auto print = [&](const QString &number) {
        return runAndCatch([&] {
            // open() reports success both for a protocol that exists and for one that does not;
            // the refusal comes through the message.
            EXPECT_TRUE(registry.open(QStringLiteral("TfrmRelProtocolo2"), nullptr, [&](QWidget *screen) {
                vetra::framework::handOver(screen, ProtocolPrintRequest{number});
            }));
        });
    };
    const Shown found = print(QStringLiteral("1"));
    EXPECT_EQ(found.screenClass, QStringLiteral("TfrmRelProtocolo2"));
    EXPECT_TRUE(found.text.contains(QStringLiteral("Tot. Bol.: 5"))) << found.text.toStdString();
    EXPECT_TRUE(recorder->texts().isEmpty());

    const Shown missing = print(QStringLiteral("9"));
    EXPECT_TRUE(missing.screenClass.isEmpty());
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Protocolo não encontrado.")});

    // Opened from a screen whose field holds the number: the refusal sends the focus back there.
    QDialog opener;
    // The opener's field is named "numero", and that name goes into the request.
    auto *number = new QLineEdit(QStringLiteral("9"), &opener);
    number->setObjectName(QStringLiteral("numero"));
    auto *elsewhere = new QLineEdit(&opener);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    // The focus is put on another field first, so the retype check proves the refusal moved it
    // back.
    elsewhere->setFocus();
    recorder->clear();
    runAndCatch([&] {
        EXPECT_TRUE(registry.open(QStringLiteral("TfrmRelProtocolo2"), &opener, [&](QWidget *screen) {
            // The request names the field that holds the number, so the refusal can return the
            // focus there.
            vetra::framework::handOver(screen, ProtocolPrintRequest{number->text(), number->objectName()});
        }));
    });
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Protocolo não encontrado.")});
    EXPECT_TRUE(vetra::test::readyForRetype(QStringLiteral("numero")));
}

// Known district codes print as names; any other code prints as its own number, as 10 and 2500 do.
TEST_P(ProtocolPrintout, DistrictsPrintByTheirNames)
{
    const std::pair<int, const char *> cases[] = {
        {0, "CCZ"}, {1000, "D.S. NORTE"}, {9000, "D.S. SUDESTE"}, {10, "10"}, {2500, "2500"}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(TfrmRelProtocolo2::districtText(code), QString::fromLatin1(text)) << code;
}

// Names as long as the field takes in every slot: each name gives way where its column ends, and
// the next slot's sample code beside it is printed whole.
TEST_P(ProtocolPrintout, ALongNameNeverTakesTheCodeBesideIt)
{
    // Every dog of the inquiry gets a 100-character name, so in every slot a name reaches into the
    // next column.
    execSql(db(), QStringLiteral("update zk740042 set nomecao = :n where numinca = :i"),
            {{QStringLiteral("n"), vetra::test::valueOfLength(QStringLiteral("PRÍNCIPE ALEXANDRE DE SAXE-COBURGO"), 100)},
             {QStringLiteral("i"), kInca}});
    const vetra::report::PageModel model = TfrmRelProtocolo2::layout(TfrmRelProtocolo2::read(db(), protocolOne(), 5));
    // Matches only protocol 1's codes; every sample number here is a single digit.
    static const QRegularExpression sampleCode(QStringLiteral("^10[1-5]-[0-9]$"));
    QStringList codes;
    for (int page = 0; page < model.pageCount(); ++page) {
        for (const vetra::report::PageItem &item : model.items(page)) {
            if (!sampleCode.match(item.text).hasMatch())
                continue;
            codes << item.text;
            // The code is drawn exactly as stored, with nothing cut off.
            EXPECT_EQ(item.drawnText.toStdString(), item.text.toStdString());
            // Drawn in its set font, so the code was not shrunk to fit.
            EXPECT_EQ(item.drawnFont, item.font) << item.text.toStdString();
        }
    }
    EXPECT_EQ(codes.size(), 19);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("protocolo.pdf"));
    ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
    // Checks in the PDF that each code appears whole within the printable area.
    const QStringList faults = vetra::test::wholeValueFaults(pdf, codes, vetra::report::printableArea(model));
    for (const QString &fault : faults) {
        // The names are cut where their columns end; no code is.
        if (!fault.contains(QStringLiteral("PRÍN")) && !fault.contains(QChar(0x2026)))
            ADD_FAILURE() << fault.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ProtocolPrintout, vetra::test::allEngines(), vetra::test::engineName);

// ---- the conference report ----

class Conference : public ProtocolPrinting
{
protected:
    // Protocol 1 (bulletin 101, received under 3JA5): sample 101-1 with two exams and three quality
    // flags, released by a central user; 101-2 with one exam, returned, released by a district
    // user; 101-3 with no exam and no flag. Protocol 2 (bulletin 102) not received yet.
    void SetUp() override
    {
        ProtocolPrinting::SetUp();
        // Bulletin 101 gets code 3JA5, so selecting by protocol 1 and selecting by code give the
        // same sheet.
        bulletin(101, 3, 1, QStringLiteral("3JA5"));
        bulletin(102, 2, 2);
        // Material type 8 is stored with blanks around it; the sheet shows it as "Papel F.
        // antigo".
        execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome) values (7, 'SANGUE TOTAL SEM ANTICOAGULANTE')"));
        execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome) values (8, ' PAPEL FILTRO ANTIGO ')"));
        // Batch ids 1, 2 and 3 hold L12, L1 and R7. L1 matters because it lies inside L12.
        batch(1, QStringLiteral("L12"));
        batch(2, QStringLiteral("L1"));
        batch(3, QStringLiteral("R7"));
        // Arguments after the code are batch, method, result and material. 101-1's first exam is
        // batch L12 and its second is R7.
        exam(10, 101, QStringLiteral("101-1"), 1, 2, 1, 7);
        exam(11, 101, QStringLiteral("101-1"), 3, 3, 2, 8);
        exam(12, 101, QStringLiteral("101-2"), 2, 2, 2, 1);
        // Protocol 2's only exam is in batch L12, which the protocol-2 test expects as its
        // first-method batch.
        exam(13, 102, QStringLiteral("102-1"), 1, 1, 1, 1);
        // Returned flag "0" prints "Aceita" and "1" prints "Devolvida". User 77 prints as "77",
        // while 88, a district user, prints blank.
        sample(QStringLiteral("101-1"), QStringLiteral("0"), QStringLiteral("PO"), QDateTime(QDate(2026, 3, 5), QTime(10, 30)), 77);
        sample(QStringLiteral("101-2"), QStringLiteral("1"), QStringLiteral("NE"), QDateTime(QDate(2026, 3, 6), QTime(9, 0)), 88);
        // Three quality flags for 101-1; the sheet joins their short names with dashes into one
        // column.
        for (int quality : {4, 2, 3})
            execSql(db(), QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, Codamostra, "
                                         "Id_tipo_qualidade_amostra) values (:i, :d, 101, '101-1', :q)"),
                    {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), kDistrict}, {QStringLiteral("q"), quality}});
    }
    void batch(int id, const QString &number)
    {
        execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote) values (:i, :n)"),
                {{QStringLiteral("i"), id}, {QStringLiteral("n"), number}});
    }
    void exam(int id, int bulletin, const QString &code, int lote, int metodo, int resultado, int material)
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_Tipo_resultado, "
                               "Id_lote_exame, Id_tipo_metodo_exame, Id_tipo_amostra) values (:id, :c, :b, :d, :i, :r, :l, :m, :a)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("c"), code}, {QStringLiteral("b"), bulletin},
                 {QStringLiteral("d"), kDistrict}, {QStringLiteral("i"), kInca}, {QStringLiteral("r"), resultado},
                 {QStringLiteral("l"), lote}, {QStringLiteral("m"), metodo}, {QStringLiteral("a"), material}});
    }
    void sample(const QString &code, const QString &devolvida, const QString &result, const QDateTime &released, int user)
    {
        execSql(db(),
                QStringLiteral("update zk740042 set LabAmostraDevolvida = :v, resultamostra = :r, dtconfamostra = :t, "
                               "respconfamostra = :u where numinca = :i and codamostra = :c"),
                {{QStringLiteral("v"), devolvida}, {QStringLiteral("r"), result}, {QStringLiteral("t"), released},
                 {QStringLiteral("u"), user}, {QStringLiteral("i"), kInca}, {QStringLiteral("c"), code}});
    }
    // The twelve printed columns of a line in page order: name, the first exam's material, method
    // and result, the same three for the second exam, final result, note, release date, user and
    // quality.
    static QStringList columns(const vetra::lab_intake::ConferenceLine &l)
    {
        return {l.QRDBText2,  l.qrlMaterial1, l.qrlMetodo1,     l.qrlResult1, l.qrlMaterial2, l.qrlMetodo2,
                l.qrlResult2, l.qrlResultFinal, l.qrlObs,       l.qrlData,    l.qrlUsuario,   l.qrlQualidadeAmostra};
    }
};

TEST_P(Conference, OneLinePerSampleWithItsExamsReleaseAndQuality)
{
    // The same expectations hold whether the sheet is selected by protocol number or by laboratory
    // code.
    for (const ConferenceSelection &selection : {ConferenceSelection{1, {}}, ConferenceSelection{{}, QStringLiteral("3JA5")}}) {
        SCOPED_TRACE(selection.numproto.isValid() ? "by protocol" : "by code");
        const vetra::lab_intake::ConferenceSheet sheet = TfrmRelConferencia::read(db(), selection);
        // One line for each of bulletin 101's three samples; protocol 2's samples are left out.
        ASSERT_EQ(sheet.lines.size(), 3);
        const QStringList first = columns(sheet.lines.at(0));
        EXPECT_EQ(first, (QStringList{"101-1 - CAO 1", "S.T.sem-ant.", "ELISA", "NE", "Papel F. antigo", "RIFI", "PO",
                                      "PO", "Aceita", "05/03/2026", "77", "HET-MOF-COR"}));
        // One exam: blank second columns; returned; released by a user who is not central.
        EXPECT_EQ(columns(sheet.lines.at(1)),
                  (QStringList{"101-2 - CAO 2", "Soro", "ELISA", "PO", "", "", "", "NE", "Devolvida", "06/03/2026", "", ""}));
        // No exam, no flag, not released.
        EXPECT_EQ(columns(sheet.lines.at(2)), (QStringList{"101-3 - CAO 3", "", "", "", "", "", "", "", "", "", "", ""}));
        EXPECT_EQ(sheet.qtBoletim, 1);
        EXPECT_EQ(sheet.qtAmostra, 3);
        // L1 already stands inside L12.
        EXPECT_EQ(sheet.firstMethodBatches, QStringList{QStringLiteral("L12")});
        EXPECT_EQ(sheet.secondMethodBatches, QStringList{QStringLiteral("R7")});
        // The header line keeps its own spelling and the double space before "Lote".
        EXPECT_EQ(sheet.headerLine(),
                  QStringLiteral("Protocolo:1 Cód. laboratório: 3JA5  Lote 1º médoto: L12 Lote 2º método: R7"));
    }
}

TEST_P(Conference, AProtocolWithoutCodePrintsZeroTotals)
{
    // Protocol 2 has samples but no laboratory code, so its two lines print with both totals at
    // zero.
    const vetra::lab_intake::ConferenceSheet sheet = TfrmRelConferencia::read(db(), {2, {}});
    ASSERT_EQ(sheet.lines.size(), 2);
    EXPECT_EQ(sheet.qtBoletim, 0);
    EXPECT_EQ(sheet.qtAmostra, 0);
    EXPECT_EQ(sheet.firstMethodBatches, QStringList{QStringLiteral("L12")});
    EXPECT_TRUE(sheet.secondMethodBatches.isEmpty());
    // With no second-method batch, the header ends with " não informado.".
    EXPECT_EQ(sheet.headerLine(),
              QStringLiteral("Protocolo:2 Cód. laboratório:   Lote 1º médoto: L12 Lote 2º método:  não informado."));

    const vetra::report::PageModel model = TfrmRelConferencia::layout(sheet);
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_GT(model.pageSizeMm().width(), model.pageSizeMm().height());
    const QString text = model.pageText(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Total boletim:0 Total amostra:0"))) << text.toStdString();
}

TEST_P(Conference, ThePageCarriesHeaderHeadingsLinesAndTotals)
{
    const vetra::report::PageModel model = TfrmRelConferencia::layout(TfrmRelConferencia::read(db(), {1, {}}));
    ASSERT_EQ(model.pageCount(), 1);
    const QString text = model.pageText(0);
    for (const char *expected :
         {"VETRA - Zelmora", "- Relatório de conferência", "Rel.:0000", "Amostra  -  Nome", "1ºMat.bio.", "1ºMétodo",
          "1ºResult", "2ºMat.bio.", "2ºMétodo", "2ºResult", "Res.final", "Obs", "Dt.conf.", "Usuário", "Qualidade",
          "101-1 - CAO 1 S.T.sem-ant. ELISA NE Papel F. antigo RIFI PO PO Aceita 05/03/2026 77 HET-MOF-COR",
          "101-2 - CAO 2 Soro ELISA PO NE Devolvida 06/03/2026", "Total boletim:1 Total amostra:3", "Pag.:1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("conferencia.pdf"));
    EXPECT_TRUE(vetra::report::renderToPdf(model, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// An unknown protocol, an unknown code, and protocol 1 read while the session holds another
// inquiry each give an empty sheet.
TEST_P(Conference, NothingSelectedGivesNoLine)
{
    EXPECT_TRUE(TfrmRelConferencia::read(db(), {9, {}}).lines.isEmpty());
    EXPECT_TRUE(TfrmRelConferencia::read(db(), {{}, QStringLiteral("3FV5")}).lines.isEmpty());
    // The session change lasts until the end of this test; the next test's SetUp sets kInca again.
    vetra::framework::session().vNumInca = QString::number(kInca + 1);
    EXPECT_TRUE(TfrmRelConferencia::read(db(), {1, {}}).lines.isEmpty());
}

TEST_P(Conference, EachLineTakesTheExamsAndFlagsOfItsOwnBulletin)
{
    // Bulletin 103 joins protocol 1 with 103-1 (two exams, numbered around another sample's) and
    // 103-2, and a second sample coded 101-1 with one exam and flags 5, 1 and 5 again.
    bulletin(103, 2, 1, QStringLiteral("3JA5"));
    // A second sample coded 101-1, under bulletin 103 and with no dog name, so its line starts
    // "101-1 - ".
    addSample({kInca, kDistrict, 103}, QStringLiteral("101-1"));
    // 103-1's exams have ids 20 and 21, around 101-1's exam 14. The expected columns show that 20
    // gives the first exam and 21 the second.
    exam(20, 103, QStringLiteral("103-1"), 2, 3, 2, 1);
    exam(14, 103, QStringLiteral("101-1"), 1, 2, 1, 1);
    exam(21, 103, QStringLiteral("103-1"), 1, 2, 1, 7);
    // Flag 5 is given twice, yet the expected "NDN-HEM" has only two parts, so each flag prints
    // once.
    for (int quality : {5, 1, 5})
        execSql(db(), QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, Codamostra, "
                                     "Id_tipo_qualidade_amostra) values (:i, :d, 103, '101-1', :q)"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), kDistrict}, {QStringLiteral("q"), quality}});

    for (const ConferenceSelection &selection : {ConferenceSelection{1, {}}, ConferenceSelection{{}, QStringLiteral("3JA5")}}) {
        SCOPED_TRACE(selection.numproto.isValid() ? "by protocol" : "by code");
        const vetra::lab_intake::ConferenceSheet sheet = TfrmRelConferencia::read(db(), selection);
        // Six lines, ordered by bulletin and then by code: three from 101 and three from 103.
        ASSERT_EQ(sheet.lines.size(), 6);
        QStringList keys;
        for (const auto &line : sheet.lines)
            keys << QStringLiteral("%1:%2").arg(line.numboletim).arg(line.codamostra);
        EXPECT_EQ(keys, (QStringList{"101:101-1", "101:101-2", "101:101-3", "103:101-1", "103:103-1", "103:103-2"}));
        EXPECT_EQ(columns(sheet.lines.at(0)), (QStringList{"101-1 - CAO 1", "S.T.sem-ant.", "ELISA", "NE", "Papel F. antigo",
                                                           "RIFI", "PO", "PO", "Aceita", "05/03/2026", "77", "HET-MOF-COR"}));
        // The 101-1 of bulletin 103 shows only its own exam and flags, nothing from bulletin 101's
        // 101-1.
        EXPECT_EQ(columns(sheet.lines.at(3)),
                  (QStringList{"101-1 - ", "Soro", "ELISA", "NE", "", "", "", "", "", "", "", "NDN-HEM"}));
        EXPECT_EQ(columns(sheet.lines.at(4)), (QStringList{"103-1 - CAO 1", "Soro", "RIFI", "PO", "S.T.sem-ant.", "ELISA",
                                                           "NE", "", "", "", "", ""}));
        EXPECT_EQ(columns(sheet.lines.at(5)), (QStringList{"103-2 - CAO 2", "", "", "", "", "", "", "", "", "", "", ""}));
        // A code's batches are its first two exams in the district, whatever their bulletin: 101-1
        // keeps L12 and R7; 103-1's first (L1) stands inside L12, its second (L12) is new.
        EXPECT_EQ(sheet.firstMethodBatches, QStringList{QStringLiteral("L12")});
        EXPECT_EQ(sheet.secondMethodBatches, (QStringList{QStringLiteral("R7"), QStringLiteral("L12")}));
        EXPECT_EQ(sheet.qtBoletim, 2);
        // Six lines but five samples, because a code in two bulletins counts once.
        EXPECT_EQ(sheet.qtAmostra, 5) << "101-1 counts once";
    }
}

// Names as long as the field takes (100 characters) beside the exams' short values: each name goes
// on under itself in its column, and every material, method and result of every sample is printed
// whole on the page. 101-3 has a first exam with no material, so nothing but the gap stands
// between its name and its method, and a material longer than its column.
TEST_P(Conference, LongNamesWrapAndEveryExamIsPrintedWhole)
{
    // 101-3 gets two exams. The material of the first is then cleared, so its first material
    // column is empty.
    exam(15, 101, QStringLiteral("101-3"), 1, 1, 2, 3);
    exam(16, 101, QStringLiteral("101-3"), 3, 2, 1, 3);
    execSql(db(), QStringLiteral("update exame set Id_tipo_amostra = null where Id_exame = 15"));
    // Samples 101-1, 101-2 and 101-3 get names of 100, 80 and 60 characters.
    const int lengths[] = {100, 80, 60};
    for (int i = 0; i < 3; ++i) {
        execSql(db(), QStringLiteral("update zk740042 set nomecao = :n where numinca = :i and codamostra = :c"),
                {{QStringLiteral("n"), vetra::test::valueOfLength(QStringLiteral("PRÍNCIPE ALEXANDRE DE SAXE-COBURGO"), lengths[i])},
                 {QStringLiteral("i"), kInca}, {QStringLiteral("c"), QStringLiteral("101-%1").arg(i + 1)}});
    }

    const vetra::lab_intake::ConferenceSheet sheet = TfrmRelConferencia::read(db(), {1, {}});
    ASSERT_EQ(sheet.lines.size(), 3);
    // The six exam columns of 101-3: an empty first material, then DPP and PO, then the second
    // exam's long material, ELISA and NE.
    EXPECT_EQ(columns(sheet.lines.at(2)).mid(1, 6),
              (QStringList{"", "DPP", "PO", "Sangue Total Venoso (DPP)", "ELISA", "NE"}));
    const vetra::report::PageModel model = TfrmRelConferencia::layout(sheet);
    ASSERT_EQ(model.pageCount(), 1);
    QStringList values;
    for (const vetra::lab_intake::ConferenceLine &line : sheet.lines) {
        for (const QString &value : columns(line)) {
            if (value.isEmpty())
                continue;
            values << value;
            // Every value is drawn as it stands, on as many lines as it takes.
            bool drawn = false;
            for (const vetra::report::PageItem &item : model.items(0)) {
                // Newlines and spaces are stripped from the item and spaces from the value, so a
                // value wrapped over several lines still matches.
                if (QString(item.text).remove(QLatin1Char('\n')).remove(QLatin1Char(' '))
                    == QString(value).remove(QLatin1Char(' '))) {
                    drawn = true;
                    // A matching item must be drawn with the same text it holds, so nothing was
                    // cut.
                    EXPECT_EQ(item.drawnText, item.text) << value.toStdString();
                }
            }
            EXPECT_TRUE(drawn) << value.toStdString();
        }
    }
    // Each printed name is longer than the dog name, because the code and " - " come before it.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(sheet.lines.at(i).QRDBText2.size(), lengths[i]);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("conferencia.pdf"));
    ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
    // Here no fault is allowed: every value must appear whole inside the printable area of the
    // PDF.
    const QStringList faults = vetra::test::wholeValueFaults(pdf, values, vetra::report::printableArea(model));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The conference suite also runs on every engine.
INSTANTIATE_TEST_SUITE_P(Engines, Conference, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
