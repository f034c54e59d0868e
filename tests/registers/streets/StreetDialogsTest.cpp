// The street dialogs through their widgets, and each row of their hand-back played by a small
// caller that applies the handed-back street by its own rules.

#include "StreetFixture.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include "framework/ScreenRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "framework/Session.h"
#include "registers/RegistersScreens.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/street_prompts/StreetEdits.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "registers/streets/TfrmMenssagem.h"
#include "registers/streets/TfrmPesquisaLograd.h"
#include "registers/streets/TfrmPesquisaLograd2.h"
#include "registers/streets/TfrmPesquisalogradpadrao.h"
#include "registers/streets/TfrmRelacaoLograd.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

using vetra::db::Query;
using vetra::registers::StreetEdits;
using vetra::registers::StreetHandBack;
using vetra::registers::StreetRecordFields;
using vetra::registers::StreetViewSearch;
using vetra::framework::session;
using vetra::ui::MessageService;
using vetra::test::child;
using vetra::test::saveScreenshot;
using vetra::test::typeText;

// Parameterised fixture shared by every dialog test here; the INSTANTIATE_TEST_SUITE_P lines at
// the end run each of its tests once per engine from allEngines, so every expected row and message
// must hold on each engine.
class StreetDialogs : public vetra::test::StreetTest
{
protected:
    // Plays a key in a grid the way a user would: the grid gets the focus, the row becomes the
    // selected one, and only then is the key sent. A dialog that reads its current row on the key
    // therefore sees row `row`. The default 0 is the first row in the grid's present order.
    static void pressInGrid(vetra::ui::DbGrid *grid, Qt::Key key, int row = 0)
    {
        grid->setFocus(Qt::OtherFocusReason);
        grid->selectRow(row);
        QTest::keyClick(grid, key);
    }
};

// ---------------------------------------------------------------------------------------------
// TfrmMenssagem

TEST_P(StreetDialogs, MessageBoxShowsItsLinesAndButtons)
{
    // Shown and waited active before anything is read, so the screenshot and the label texts come
    // from a real, laid-out window.
    TfrmMenssagem box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    saveScreenshot(&box);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Atenção"));
    QStringList lines;
    // Label1 to Label4 are read in order, so the expected list below is also the top-to-bottom
    // order of the box's lines.
    for (int i = 1; i <= 4; ++i)
        lines << child<QLabel>(&box, QStringLiteral("Label%1").arg(i))->text();
    EXPECT_EQ(lines, QStringList({QStringLiteral("Ocorreu um erro!"),
                                  QStringLiteral("1º  -  Verifique se o logradouro foi digitado corretamente "),
                                  QStringLiteral("e se consta na listagem de sua regional!"),
                                  QStringLiteral("2º  -  Se desejar verificar na base auxiliar clique \"Sim\"?")}));
    // BitBtn1 is the "Sim" button and BitBtn2 the "Não" button; the answer tests below click them
    // by these names.
    EXPECT_EQ(box.BitBtn1->text(), QStringLiteral("Sim"));
    EXPECT_EQ(box.BitBtn2->text(), QStringLiteral("Não"));
}

// A caller of the box as the address screens use it: it may name itself, then reads its flag.
struct MessageCaller
{
    const char *callerName; // nullptr: sets nothing
    // True reads TfrmMenssagem::vRespostaMenssagemBorrifacao after the box closes, false reads
    // TfrmMenssagem::vRespostaMenssagem (see the return of `ask` below).
    bool readsSprayingFlag;
};

// The caller's name and both answers are static members of TfrmMenssagem, shared by every box.
// Each case answers "Sim" in a first box and "Não" in a second one, then checks that the flag the
// second caller reads is 0. If an earlier "Sim" survived into the next box, that flag would still
// read 1.
TEST_P(StreetDialogs, SimInOneCallerThenNaoInTheNextLeavesTheSecondCallersFlagAtZero)
{
    const struct
    {
        MessageCaller first, second;
    } cases[] = {
        // TfrmSequencias says "Sim", TfrmBorrifSequencia then says "Não".
        {{nullptr, false}, {"borrifacao", true}},
        // TfrmBorrifSequencia says "Sim", TfrmSequencias (sets nothing) then says "Não".
        {{"borrifacao", true}, {nullptr, false}},
        // TfrmCadastroBorrifacao2 ("borrifacao", reads the common flag), then TfrmBorrifaItens.
        {{"borrifacao", false}, {"borrifaItens", false}},
    };
    // In the second case the second caller sets no name. vChamadorMenssagem therefore still holds
    // "borrifacao" from the first ask when the second box opens.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.callerName ? c.first.callerName : "(none)");
        // Names the caller only when it has a name, then runs one box modally and clicks its "Sim"
        // or "Não" button. It checks that "Sim" accepts and "Não" rejects, and returns the static
        // flag this caller reads.
        auto ask = [&](const MessageCaller &caller, bool yes) {
            if (caller.callerName)
                TfrmMenssagem::vChamadorMenssagem = QString::fromLatin1(caller.callerName);
            TfrmMenssagem box;
            const int result = runModal<TfrmMenssagem>(box, [yes](TfrmMenssagem &b) {
                QTest::mouseClick(yes ? b.BitBtn1 : b.BitBtn2, Qt::LeftButton);
            });
            EXPECT_EQ(result, yes ? QDialog::Accepted : QDialog::Rejected);
            return caller.readsSprayingFlag ? TfrmMenssagem::vRespostaMenssagemBorrifacao
                                            : TfrmMenssagem::vRespostaMenssagem;
        };
        // Worked through the first case: the first ask sets no name, clicks "Sim" and reads
        // vRespostaMenssagem as 1. The second sets "borrifacao", clicks "Não" and must read
        // vRespostaMenssagemBorrifacao as 0.
        EXPECT_EQ(ask(c.first, true), 1);
        EXPECT_EQ(ask(c.second, false), 0);
    }
}

TEST_P(StreetDialogs, MessageBoxClearsTheOldAnswerWhenItOpens)
{
    // Both answers are set to 1 before the box exists, so a 0 afterwards can only come from the
    // box clearing them, not from a default.
    TfrmMenssagem::vChamadorMenssagem = QStringLiteral("borrifacao");
    TfrmMenssagem::vRespostaMenssagem = 1;
    TfrmMenssagem::vRespostaMenssagemBorrifacao = 1;
    TfrmMenssagem box;
    // Closed by the window's close box: no answer at all.
    runModal<TfrmMenssagem>(box, [](TfrmMenssagem &b) { b.close(); });
    // The box was closed without either button, yet both flags read 0. Opening the box is
    // therefore what clears them, whatever the caller's name.
    EXPECT_EQ(TfrmMenssagem::vRespostaMenssagem, 0);
    EXPECT_EQ(TfrmMenssagem::vRespostaMenssagemBorrifacao, 0);
}

// ---------------------------------------------------------------------------------------------
// TfrmPesquisaLograd2

TEST_P(StreetDialogs, Lograd2AsksForAParameterWhenEveryFieldIsEmpty)
{
    TfrmPesquisaLograd2 dlg;
    // A sector made only of spaces counts as empty; with the other three fields untouched, the
    // search has no parameter at all.
    dlg.mkeSetor->setText(QStringLiteral("   "));
    dlg.bmpLocalizarClick();
    EXPECT_EQ(messages.texts(MessageService::Kind::Info), QStringList{QStringLiteral("Um parâmetro de pesquisa é esperado.")});
    // The query staying closed shows the search stopped at the message instead of running without
    // a filter.
    EXPECT_FALSE(dlg.qryPrincipal().isOpen());
}

// Three streets share block 615 and differ by sector, 203 or 209. Each case fills one set of
// filters and checks three things: the codes in grid order by name, the block as the dialog shows
// it afterwards, and the count written in the first status panel.
TEST_P(StreetDialogs, Lograd2PadsTheBlockAndSearchesEachFilter)
{
    addStreet(7001, 1, QStringLiteral("RUA"), QStringLiteral("DAS GAIVOTAS"), 4, 203, 615, QStringLiteral("P"));
    addStreet(7002, 1, QStringLiteral("RUA"), QStringLiteral("DOS MARUJOS"), 4, 203, 615, QStringLiteral("I"));
    addStreet(7003, 1, QStringLiteral("RUA"), QStringLiteral("DAS GARÇAS"), 4, 209, 615, QStringLiteral("P"));

    const struct
    {
        const char *setor, *quadra, *cod, *nome;
        const char *quadraShown;
        // Ordered by name, DAS GAIVOTAS (7001) comes before DAS GARÇAS (7003) and DOS MARUJOS
        // (7002).
        QStringList codes; // NUM_LOGR of the rows, in the grid's order (by name)
    } cases[] = {
        {"", "6 15", "", "", "00615", {"7001", "7003", "7002"}},
        {"203", "615", "", "", "00615", {"7001", "7002"}},
        {"", "", "7002", "", "", {"7002"}},
        {"", "", "", "das ga", "", {"7001", "7003"}},
        {"", "", "", "garças", "", {"7003"}},
        {"209", "", "", "", "", {"7003"}},
    };
    // Worked cases: block "6 15" loses its space and is padded to "00615". "das ga" and "garças"
    // both match, so the name filter is case-insensitive and not anchored at the start (neither is
    // a prefix of "DAS GARÇAS" as typed). Sector 209 alone leaves only 7003.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.setor) + "/" + c.quadra + "/" + c.cod + "/" + c.nome);
        TfrmPesquisaLograd2 dlg;
        dlg.mkeSetor->setText(QString::fromUtf8(c.setor));
        dlg.mkeQuadra->setText(QString::fromUtf8(c.quadra));
        dlg.mkeCodLograd->setText(QString::fromUtf8(c.cod));
        dlg.mkeLograd->setText(QString::fromUtf8(c.nome));
        dlg.bmpLocalizarClick();
        QStringList codes;
        Query &q = dlg.qryPrincipal();
        // Walks the dialog's own query from its first row, which is the order the grid shows.
        for (q.first(); !q.eof(); q.next())
            codes << q.field(QStringLiteral("NUM_LOGR")).asString();
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(dlg.mkeQuadra->text(), QString::fromLatin1(c.quadraShown));
        // The count comes from the rows found: for example, two rows give "2 registro
        // encontrados.".
        EXPECT_EQ(dlg.statusPanel(0), QString::number(c.codes.size()) + QStringLiteral(" registro encontrados."));
    }
}

// A typed "%" or "_" must match only itself. If either acted as a pattern character, "100%" would
// also find DO 1000 VERDE (7102) and "a_b" would also find AXB (7104). The apostrophe in "d'ávila"
// must not break the search.
TEST_P(StreetDialogs, Lograd2TakesTypedWildcardsAndQuotesAsPlainCharacters)
{
    addStreet(7101, 1, QStringLiteral("RUA"), QStringLiteral("DO 100% VERDE"), 1, 5, 700);
    addStreet(7102, 1, QStringLiteral("RUA"), QStringLiteral("DO 1000 VERDE"), 1, 5, 700);
    addStreet(7103, 1, QStringLiteral("RUA"), QStringLiteral("A_B"), 1, 5, 700);
    addStreet(7104, 1, QStringLiteral("RUA"), QStringLiteral("AXB"), 1, 5, 700);

    const struct
    {
        const char *typed;
        QStringList codes;
    } cases[] = {
        {"100%", {"7101"}},
        {"a_b", {"7103"}},
        {"d'ávila", {"1034"}}, // the demo's RUA PADRE D'ÁVILA
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TfrmPesquisaLograd2 dlg;
        dlg.mkeLograd->setText(QString::fromUtf8(c.typed));
        dlg.bmpLocalizarClick();
        QStringList codes;
        Query &q = dlg.qryPrincipal();
        for (q.first(); !q.eof(); q.next())
            codes << q.field(QStringLiteral("NUM_LOGR")).asString();
        // A street can come back once per frontage, so duplicate codes are dropped before the list
        // is compared.
        codes.removeDuplicates();
        EXPECT_EQ(codes, c.codes);
    }
}

// Typing a character in one field empties the other. Typing "SÃO" in the name clears the code. In
// the code field, a Shift press, which types nothing, leaves the name alone, while typing "1"
// clears the name and leaves "1" as the code.
TEST_P(StreetDialogs, Lograd2SearchesByCodeOrByNameNotBoth)
{
    // The dialog must be active so the focus changes and typed keys reach the fields.
    TfrmPesquisaLograd2 dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.mkeCodLograd->setText(QStringLiteral("1001"));
    dlg.mkeLograd->setFocus();
    typeText(dlg.mkeLograd, QStringLiteral("SÃO"));
    EXPECT_EQ(dlg.mkeCodLograd->text(), QString());
    dlg.mkeCodLograd->setFocus();
    QTest::keyClick(dlg.mkeCodLograd, Qt::Key_Shift); // not a key that types
    EXPECT_EQ(dlg.mkeLograd->text(), QStringLiteral("SÃO"));
    QTest::keyClick(dlg.mkeCodLograd, Qt::Key_1);
    EXPECT_EQ(dlg.mkeLograd->text(), QString());
    EXPECT_EQ(dlg.mkeCodLograd->text(), QStringLiteral("1"));
}

// With Tag 1 the dialog searches as it is shown, so there are rows to pick with no Localizar
// click. The focus is recorded inside the modal run, before Enter is pressed, and must then be in
// the name field.
TEST_P(StreetDialogs, Lograd2Tag1SearchesWhenShownAndEnterInTheGridHandsTheRowBack)
{
    TfrmPesquisaLograd2 dlg;
    dlg.setTag(1);
    dlg.mkeLograd->setText(QStringLiteral("DOM PEDRO"));
    QString focus;
    const int result = runModal<TfrmPesquisaLograd2>(dlg, [&](TfrmPesquisaLograd2 &d) {
        focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        pressInGrid(d.dbgPrincipal, Qt::Key_Return);
    });
    EXPECT_EQ(focus, QStringLiteral("mkeLograd"));
    ASSERT_EQ(result, QDialog::Accepted);
    // Safe to dereference only after the Accepted assertion above, which stops the test when the
    // dialog closed any other way.
    const StreetHandBack s = *dlg.handBack();
    EXPECT_EQ(s.code, QStringLiteral("1023"));
    EXPECT_EQ(s.sequence, QStringLiteral("1"));
    EXPECT_EQ(s.type, QStringLiteral("RUA"));
    EXPECT_EQ(s.name, QStringLiteral("DOM PEDRO II"));
    EXPECT_EQ(s.sector, QStringLiteral("7"));
    // Its two frontages, blocks 73 and 74, have the same name: either row may come first.
    EXPECT_TRUE(s.block == QLatin1String("73") || s.block == QLatin1String("74")) << s.block.toStdString();
    EXPECT_EQ(s.neighbourhood, QStringLiteral("CATEDRAL"));
}

// Opens the dialog by its registered name and hands it a StreetSearch before it shows. The search
// carries Tag 1, block " 73 " and name "dom pedro", plus a callback that counts calls and keeps
// the street. The two cases pick with Enter or do not pick, and the callback must run exactly once
// when a row is picked and never otherwise.
TEST_P(StreetDialogs, Lograd2OpenedThroughTheRegistryTakesTheSearchAndCallsChosenOnOk)
{
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    const struct
    {
        const char *name;
        bool pick;
    } cases[] = {{"picked", true}, {"closed", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        StreetHandBack got;
        const vetra::registers::StreetSearch search{1, QString(), QStringLiteral(" 73 "), QString(),
                                                    QStringLiteral("dom pedro"), [&](const StreetHandBack &s) {
                                                        ++calls;
                                                        got = s;
                                                    }};
        QStringList filters;
        int rows = -1;
        // Runs once the modal dialog is up. It records the four filters and the row count as the
        // dialog shows them, and presses Enter on the first row only in the picking case.
        vetra::test::whenModalShown([&](QWidget *shown) {
            auto *d = qobject_cast<TfrmPesquisaLograd2 *>(shown);
            ASSERT_NE(d, nullptr);
            filters = {d->mkeSetor->text(), d->mkeQuadra->text(), d->mkeCodLograd->text(), d->mkeLograd->text()};
            rows = d->qryPrincipal().recordCount();
            if (c.pick)
                pressInGrid(d->dbgPrincipal, Qt::Key_Return);
        });
        ASSERT_TRUE(registry.open(QStringLiteral("TfrmPesquisaLograd2"), nullptr,
                                  [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); }));
        // Tag 1 searched as it showed, with the block padded.
        EXPECT_EQ(filters, (QStringList{QString(), QStringLiteral("00073"), QString(), QStringLiteral("dom pedro")}));
        // Block 73 narrows "dom pedro" to one of its two frontages, so the pick below must hand
        // back block "73".
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(calls, c.pick ? 1 : 0);
        if (c.pick) {
            EXPECT_EQ(got.code, QStringLiteral("1023"));
            EXPECT_EQ(got.block, QStringLiteral("73"));
        }
    }
}

// A title click sorts the rows already found and keeps the search that found them. With no search
// yet, the click reports one error.
TEST_P(StreetDialogs, Lograd2SortsByTheClickedTitleKeepingTheSearch)
{
    TfrmPesquisaLograd2 dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Before any search there is nothing to sort.
    clickTitle(dlg.dbgPrincipal, 2);
    EXPECT_EQ(messages.texts(MessageService::Kind::Error), QStringList{QStringLiteral("Erro ao ordernar.")});

    dlg.mkeSetor->setText(QStringLiteral("1"));
    dlg.bmpLocalizarClick();
    const QStringList byName = gridRows(dlg.dbgPrincipal);
    ASSERT_EQ(byName.size(), 12); // five streets of the centre, two frontages each, one with two names
    // Column 2 holds the codes; `section(u'|', 2, 2)` takes that column from each row text
    // gridRows returns.
    clickTitle(dlg.dbgPrincipal, 2); // Nº Lograd.
    QStringList codes;
    for (const QString &row : gridRows(dlg.dbgPrincipal))
        codes << row.section(u'|', 2, 2);
    // Every code appears once per row: 1001 to 1004 twice each (two frontages), 1005 four times
    // (two frontages under two names).
    EXPECT_EQ(codes, QStringList({"1001", "1001", "1002", "1002", "1003", "1003", "1004", "1004", "1005", "1005", "1005", "1005"}));
    // The error count is still 1: it is the message from the click before the search, and the sort
    // after the search added none.
    EXPECT_EQ(messages.texts(MessageService::Kind::Error).size(), 1);
}

TEST_P(StreetDialogs, Lograd2OkWithoutRowsClosesWithNothing)
{
    TfrmPesquisaLograd2 dlg;
    const int result = runModal<TfrmPesquisaLograd2>(dlg, [](TfrmPesquisaLograd2 &d) {
        QTest::mouseClick(d.bmpOK, Qt::LeftButton);
    });
    // OK over an empty grid rejects, and handBack stays empty, so a caller that tests the optional
    // writes nothing.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dlg.handBack().has_value());
}

// ---------------------------------------------------------------------------------------------
// TfrmPesquisaLograd

TEST_P(StreetDialogs, LogradSelectionShowsItsFields)
{
    TfrmPesquisaLograd dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Walks the three selections, ending on "Setor", so each one is checked after switching from a
    // different one.
    for (const QString &selection : {QStringLiteral("Quadra"), QStringLiteral("Setor + Quadra"), QStringLiteral("Setor")}) {
        SCOPED_TRACE(selection.toStdString());
        dlg.cmbSelecao->setCurrentText(selection);
        // Only "Setor + Quadra" shows the two separate fields; "Quadra" and "Setor" share the
        // single text field and its label.
        const bool both = selection == QLatin1String("Setor + Quadra");
        EXPECT_EQ(dlg.edtSetor->isVisible(), both);
        EXPECT_EQ(dlg.lblSetor->isVisible(), both);
        EXPECT_EQ(dlg.edtQuadra->isVisible(), both);
        EXPECT_EQ(dlg.lblQuadra->isVisible(), both);
        EXPECT_EQ(dlg.edtTexto->isVisible(), !both);
        EXPECT_EQ(dlg.lblTexto->isVisible(), !both);
    }
}

// The three streets at block 915 differ in sector (30 or 31) and in their frontage letters. Each
// case either stops with a warning, leaving the query closed and the caption as it was, or runs
// and puts the row count in the caption.
TEST_P(StreetDialogs, LogradSearchesActiveFrontagesAndCountsThemInTheCaption)
{
    addStreet(7201, 1, QStringLiteral("RUA"), QStringLiteral("DO FAROL"), 4, 30, 915, QStringLiteral("P"));
    addStreet(7202, 1, QStringLiteral("RUA"), QStringLiteral("DA BOIA"), 4, 31, 915, QStringLiteral("I"));
    addStreet(7203, 1, QStringLiteral("RUA"), QStringLiteral("DA ÂNCORA"), 4, 30, 915, QStringLiteral("P"), QStringLiteral("I"));

    const struct
    {
        const char *selection, *texto, *setor, *quadra;
        const char *message; // warning, or nullptr
        // A count of -1 marks the cases that must stop at the warning; they are tested through the
        // closed query and the unchanged caption.
        int rows;            // -1: no search ran
    } cases[] = {
        {"Quadra", "", "", "", "Falta digitar a quadra.", -1},
        {"Setor + Quadra", "", "30", "", "Falta digitar a setor ou quadra.", -1},
        {"Quadra", "915", "", "", nullptr, 2},
        {"Quadra", "0915", "", "", nullptr, 2},
        {"Setor + Quadra", "", "30", "915", nullptr, 1},
        {"Setor", "31", "", "", nullptr, 1},
    };
    // The messages are cleared each time, so a warning from one case cannot satisfy the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.selection) + "/" + c.texto + "/" + c.setor + "/" + c.quadra);
        // "915" and "0915" give the same two rows, so the typed block is brought to one form
        // before it is compared.
        messages.clear();
        TfrmPesquisaLograd dlg;
        dlg.cmbSelecao->setCurrentText(QString::fromUtf8(c.selection));
        dlg.edtTexto->setText(QString::fromUtf8(c.texto));
        dlg.edtSetor->setText(QString::fromUtf8(c.setor));
        dlg.edtQuadra->setText(QString::fromUtf8(c.quadra));
        dlg.bmpLocalizarClick();
        EXPECT_EQ(messages.texts(MessageService::Kind::Warning),
                  c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (c.rows < 0) {
            EXPECT_FALSE(dlg.qryPrincipal().isOpen());
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Pesquisa logradouro"));
        } else {
            EXPECT_EQ(dlg.qryPrincipal().recordCount(), c.rows);
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Registros encontrados: %1").arg(c.rows));
        }
    }
}

// The search the opener hands over runs as the dialog opens: when it loses its server the dialog
// does not open, and the lost server is told once; Localizar losing it later tells it in the
// search's own box, with the dialog staying open.
TEST_P(StreetDialogs, LogradWhoseOpeningSearchLosesTheServerDoesNotOpen)
{
    // Only 7201 is added here, so the block 915 search the opener hands over finds one row when
    // the server answers.
    addStreet(7201, 1, QStringLiteral("RUA"), QStringLiteral("DO FAROL"), 4, 30, 915, QStringLiteral("P"));
    vetra::framework::ScreenRegistry registry;
    vetra::registers::registerScreens(registry);
    // The one text that every lost-server report in this test must equal; it is built from the
    // server name of this engine's database.
    const QString lost = vetra::db::DbError::connectionLostText(db().serverName());
    const vetra::registers::BlockStreetSearch search{0, QString(), QStringLiteral("915"), {}};
    // Opens the dialog through the registry from inside an event, the way a screen would.
    // ModalWatch notes whether any modal window showed and passes it to `look`, and the result
    // tells whether the dialog opened at all.
    const auto open = [&](const std::function<void(QWidget *)> &look) {
        bool opened = false;
        const vetra::test::ModalWatch watch([&](QWidget *shown) {
            opened = true;
            look(shown);
        });
        vetra::test::fromAnEvent([&] {
            registry.open(QStringLiteral("TfrmPesquisaLograd"), nullptr,
                          [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
        });
        return opened;
    };
    messages.clear();
    // Armed before the opening search, so that search loses the server.
    vetra::db::Database::armLostServer();
    // The opening search failed, so no modal window showed. Arming was consumed, which shows the
    // search did reach the database.
    EXPECT_FALSE(open([](QWidget *) {}));
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // Disarmed even though already consumed, so nothing armed can carry into the second opening.
    vetra::db::Database::disarmLostServer();
    // Exactly one message: the loss is told once, not also by the dialog in its own words.
    EXPECT_EQ(messages.texts(), QStringList{lost});

    messages.clear();
    vetra::db::Database::userActed();
    int rows = -1;
    EXPECT_TRUE(open([&](QWidget *shown) {
        auto *dlg = qobject_cast<TfrmPesquisaLograd *>(shown);
        ASSERT_NE(dlg, nullptr);
        rows = dlg->qryPrincipal().recordCount();
        // This time the server is lost only for the Localizar click inside the open dialog. The
        // rows counted just before come from the opening search that succeeded.
        vetra::db::Database::armLostServer();
        dlg->bmpLocalizarClick();
        vetra::db::Database::disarmLostServer();
        // After the failed Localizar the dialog stays open, and the single message below is the
        // report of that failure.
        EXPECT_TRUE(dlg->isVisible());
    }));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(messages.texts(), QStringList{lost});
}

// An empty search clicked with the mouse leaves the keyboard in the field the box asks for, not on
// Localizar, so the value typed next goes there.
TEST_P(StreetDialogs, AnEmptySearchLeavesTheFocusInTheFieldItAsksFor)
{
    // Each case builds a dialog through the StreetPickDialog base and fills it so that Localizar
    // finds something missing. It records the message expected and the field that must then be
    // ready for typing.
    const struct
    {
        const char *label;
        std::function<std::unique_ptr<vetra::registers::StreetPickDialog>()> make;
        const char *selection; // nullptr: the dialog has none
        const char *setor;
        QString message;
        const char *field;
    } cases[] = {
        {"block", [] { return std::make_unique<TfrmPesquisaLograd>(); }, "Quadra", "", QStringLiteral("Falta digitar a quadra."),
         "edtTexto"},
        {"sector and block without the sector", [] { return std::make_unique<TfrmPesquisaLograd>(); }, "Setor + Quadra", "",
         QStringLiteral("Falta digitar a setor ou quadra."), "edtSetor"},
        {"sector and block without the block", [] { return std::make_unique<TfrmPesquisaLograd>(); }, "Setor + Quadra", "30",
         QStringLiteral("Falta digitar a setor ou quadra."), "edtQuadra"},
        {"no parameter", [] { return std::make_unique<TfrmPesquisaLograd2>(); }, nullptr, "",
         QStringLiteral("Um parâmetro de pesquisa é esperado."), "mkeSetor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        const auto dlg = c.make();
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        // TfrmPesquisaLograd2 has no selection box, so this step is skipped when `selection` is
        // null.
        if (c.selection)
            child<QComboBox>(dlg.get(), QStringLiteral("cmbSelecao"))->setCurrentText(QString::fromUtf8(c.selection));
        // Looked up by name, so the step only runs on dialogs that have an edtSetor.
        // TfrmPesquisaLograd2's sector field is named mkeSetor, so it is skipped there.
        if (auto *setor = dlg->findChild<QLineEdit *>(QStringLiteral("edtSetor")))
            setor->setText(QString::fromUtf8(c.setor));
        // Clicked with the mouse, which moves the focus to the button. The check below proves the
        // dialog then hands the focus to the field it asked for.
        vetra::test::click(dlg->bmpLocalizar);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_TRUE(vetra::test::readyForRetype(child<QWidget>(dlg.get(), QString::fromLatin1(c.field))));
    }
}

TEST_P(StreetDialogs, LogradReportsASearchThatCannotRun)
{
    // Under "Quadra" the block "15A" passes the empty check but cannot be searched. The dialog
    // reports the error instead of showing rows.
    TfrmPesquisaLograd dlg;
    dlg.cmbSelecao->setCurrentText(QStringLiteral("Quadra"));
    dlg.edtTexto->setText(QStringLiteral("15A"));
    dlg.bmpLocalizarClick();
    EXPECT_EQ(messages.texts(MessageService::Kind::Error),
              QStringList{QStringLiteral("Um erro ocoreu. Verifica se todos os campos requeridos para a pesquisa foram preechidos.")});
}

// A search or a sort that loses its server says so, once, in place of nothing or of the screen's
// own words for a search it cannot make; the grid keeps what it showed.
TEST_P(StreetDialogs, ASearchThatLosesTheServerSaysSo)
{
    // A server loss must be told exactly once, by a text that isServerFailureText recognises, and
    // it must use up the armed loss.
    const auto lostServerOnly = [this] {
        const QStringList told = messages.texts();
        EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(vetra::db::DbError::isServerFailureText(told.value(0))) << told.value(0).toStdString();
        EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    };
    {
        SCOPED_TRACE("Lograd2, the search");
        TfrmPesquisaLograd2 dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.mkeSetor->setText(QStringLiteral("1"));
        vetra::db::Database::armLostServer();
        vetra::test::click(dlg.bmpLocalizar);
        lostServerOnly();
        // The search failed before any rows came in, so the grid stays empty rather than showing
        // partial results.
        EXPECT_TRUE(gridRows(dlg.dbgPrincipal).isEmpty());
    }
    {
        SCOPED_TRACE("Lograd2, the sort");
        messages.clear();
        TfrmPesquisaLograd2 dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.mkeSetor->setText(QStringLiteral("1"));
        // Searched without the server armed first, so there are rows for the failing sort to keep.
        vetra::test::click(dlg.bmpLocalizar);
        const QStringList byName = gridRows(dlg.dbgPrincipal);
        ASSERT_FALSE(byName.isEmpty());
        vetra::db::Database::armLostServer();
        // Column 2 is the code column, as in the sort test above.
        clickTitle(dlg.dbgPrincipal, 2);
        lostServerOnly();
    }
    {
        SCOPED_TRACE("Lograd, the search");
        messages.clear();
        TfrmPesquisaLograd dlg;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.cmbSelecao->setCurrentText(QStringLiteral("Quadra"));
        dlg.edtTexto->setText(QStringLiteral("15"));
        vetra::db::Database::armLostServer();
        vetra::test::click(dlg.bmpLocalizar);
        lostServerOnly();
    }
}

TEST_P(StreetDialogs, LogradALetterInTheGridPicksTheCurrentRow)
{
    TfrmPesquisaLograd dlg;
    // cmbSelecaoChange is called by hand after the selection changes, before the sector and block
    // are set.
    dlg.cmbSelecao->setCurrentText(QStringLiteral("Setor + Quadra"));
    dlg.cmbSelecaoChange();
    dlg.edtSetor->setText(QStringLiteral("4"));
    dlg.edtQuadra->setText(QStringLiteral("41"));
    dlg.bmpLocalizarClick();
    // AVE BEIRA MAR side I, RUA DO PORTO side P under both its names.
    ASSERT_EQ(dlg.qryPrincipal().recordCount(), 3);
    const int result = runModal<TfrmPesquisaLograd>(dlg, [](TfrmPesquisaLograd &d) {
        // X is a letter, not Enter, and it picks row 1, not row 0.
        StreetDialogs::pressInGrid(d.DBGrid1, Qt::Key_X, 1);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    const StreetHandBack s = *dlg.handBack();
    // The code handed back equals the dialog query's current code. The row selected in the grid is
    // therefore also the query's current row when the pick is made.
    EXPECT_EQ(s.code, dlg.qryPrincipal().field(QStringLiteral("NUM_LOGR")).asString());
    EXPECT_EQ(s.sector, QStringLiteral("4"));
    EXPECT_EQ(s.block, QStringLiteral("41"));
}

// ---------------------------------------------------------------------------------------------
// TfrmRelacaoLograd and TfrmPesquisalogradpadrao

TEST_P(StreetDialogs, RelacaoSortsByTheClickedTitleKeepingTheCallersSearch)
{
    // A second street whose name also starts "DAS A", so the caller's search finds two rows to
    // sort.
    addStreet(7301, 1, QStringLiteral("TRV"), QStringLiteral("DAS ACÁCIAS II"), 12);
    Query qryCodLograd(db());
    // The caller runs the search into its own query and hands both the query and the search to the
    // list. The list keeps the search so that it can be sorted again later.
    const StreetViewSearch search = StreetViewSearch::byNamePrefix(QStringLiteral("das a"));
    search.run(qryCodLograd);
    TfrmRelacaoLograd list;
    list.setStreetQuery(qryCodLograd, search);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    // Column 4 (the trailing "1" in each row text) is hidden in the grid, though gridRows still
    // returns it.
    EXPECT_TRUE(list.dbgPrincipal->isColumnHidden(4));

    // Sorting by Bairro puts JARDIM DAS ACÁCIAS (1009) before VILA SÃO JOSÉ (7301).
    clickTitle(list.dbgPrincipal, 3); // Bairro
    EXPECT_EQ(gridRows(list.dbgPrincipal),
              QStringList({"1009|RUA|DAS ACÁCIAS|JARDIM DAS ACÁCIAS|1", "7301|TRV|DAS ACÁCIAS II|VILA SÃO JOSÉ|1"}));
    clickTitle(list.dbgPrincipal, 1); // Tipo
    clickTitle(list.dbgPrincipal, 0); // Número
    // After two more sorts the list still has two rows, so each sort reran the caller's "das a"
    // search and not the whole street view.
    EXPECT_EQ(gridRows(list.dbgPrincipal).size(), 2);
    clickTitle(list.dbgPrincipal, 1);
    // Sorting by Tipo puts RUA (1009) before TRV (7301).
    EXPECT_EQ(gridRows(list.dbgPrincipal).first().section(u'|', 0, 0), QStringLiteral("1009"));
}

TEST_P(StreetDialogs, RelacaoEscCancelsAndLeavesTheCallersQueryAsItWas)
{
    Query qryCodLograd(db());
    const StreetViewSearch search = StreetViewSearch::byNamePrefix(QStringLiteral("RUA"));
    // Run ordered by NOM_LOGR. Esc must close the list as Rejected and hand nothing back.
    search.run(qryCodLograd, QStringLiteral("NOM_LOGR"));
    TfrmRelacaoLograd list;
    list.setStreetQuery(qryCodLograd, search);
    const int result = runModal<TfrmRelacaoLograd>(list, [](TfrmRelacaoLograd &l) {
        QTest::keyClick(&l, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(list.handBack().has_value());
}

TEST_P(StreetDialogs, PadraoEnterHandsTheRowBackAndClosesTheListedQuery)
{
    Query queZPDR(db());
    StreetViewSearch::byNamePrefix(QStringLiteral("DA")).run(queZPDR);
    // At least two rows are needed, since the pick below is on row 1.
    ASSERT_GT(queZPDR.recordCount(), 1);
    TfrmPesquisalogradpadrao dlg;
    dlg.setStreetQuery(queZPDR);
    QString expectedName;
    const int result = runModal<TfrmPesquisalogradpadrao>(dlg, [&](TfrmPesquisalogradpadrao &d) {
        d.DBGrid1->setFocus();
        d.DBGrid1->selectRow(1);
        // Read right after selecting row 1 in the grid, so it is the name of the row Enter will
        // hand back.
        expectedName = queZPDR.field(QStringLiteral("NOM_LOGR")).asString();
        // A plain letter neither picks nor closes; the dialog is still visible after it.
        QTest::keyClick(d.DBGrid1, Qt::Key_A); // other keys do nothing
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.DBGrid1, Qt::Key_Enter);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dlg.handBack()->name, expectedName);
    // Picking a row closes the query the dialog was given.
    EXPECT_FALSE(queZPDR.isOpen());

    TfrmPesquisalogradpadrao again;
    StreetViewSearch::byNamePrefix(QStringLiteral("DA")).run(queZPDR);
    again.setStreetQuery(queZPDR);
    EXPECT_EQ(runModal<TfrmPesquisalogradpadrao>(again, [](TfrmPesquisalogradpadrao &d) {
                  // BitBtn1 rejects without a pick, and the caller's freshly run query stays open.
                  QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
              }),
              QDialog::Rejected);
    EXPECT_TRUE(queZPDR.isOpen());
}

// ---------------------------------------------------------------------------------------------
// The hand-back rows, each played by a small caller.

// A calling screen: its record, its plain edits and the controls the focus moves to.
class Caller : public QDialog
{
public:
    // Creates one line edit per name that the callers' rules and the focus checks look up through
    // edit(). The record query only gets its SQL here; recordIn opens it. The type list is opened
    // at once because typeCode searches it.
    explicit Caller(vetra::db::Database &db)
        : record(db)
        , qryTipoLograd(db)
    {
        setObjectName(QStringLiteral("caller"));
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"txtCodLograd", "txtseqlograd", "txttipolograd", "txtdesclograd", "txtProprietario",
                                 "txtNum", "dbeNumImovel", "dbeNumLograd", "dbeNumero", "dbeCEP", "txtStreetName"}) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(name));
            layout->addWidget(e);
        }
        // The caption starts as "&Incluir". The sequences test sets it per case, because that
        // caller's rule reads it.
        btnOk = new QPushButton(QStringLiteral("&Incluir"), this);
        layout->addWidget(btnOk);
        record.setSql(QStringLiteral("select * from street_caller"));
        // The street types the calling screen knows, searched by typeCode.
        qryTipoLograd.setSql(QStringLiteral("select Tip_logr, Des_tip_logr from padrao.tipoLogradouro"));
        qryTipoLograd.open();
    }

    // Returns null for a name the constructor did not create.
    QLineEdit *edit(const char *name) const { return findChild<QLineEdit *>(QString::fromLatin1(name)); }
    StreetEdits sequenciasEdits() const
    {
        // In the order StreetEdits lists them: code, sequence, type and name.
        return {edit("txtCodLograd"), edit("txtseqlograd"), edit("txttipolograd"), edit("txtdesclograd")};
    }
    QString recordValue(const char *field) { return record.field(QString::fromLatin1(field)).asString(); }

    // The street type as the caller's type list writes it (case-insensitive match).
    QString typeCode(const QString &type)
    {
        // Finds the type ignoring case and returns the list's own spelling, so "ave" becomes
        // "AVE". A type missing from the list is returned as it came in.
        return qryTipoLograd.locate(QStringLiteral("Tip_logr"), type, Query::CaseInsensitive)
            ? qryTipoLograd.field(QStringLiteral("Tip_logr")).asString()
            : type;
    }

    Query record;
    Query qryTipoLograd;
    QPushButton *btnOk;
};

// Tests the callers' side of a pick. Each test replays one calling screen's rule for applying the
// handed-back street to the Caller's record or edits, then checks the record, the edits and where
// the focus ended.
class StreetHandBackRows : public StreetDialogs
{
protected:
    void SetUp() override
    {
        StreetDialogs::SetUp();
        // One row with sector 99, block "00999" and code 5. The cases that must not write expect
        // these values to survive.
        exec(QStringLiteral("create table street_caller (id INTEGER NOT NULL PRIMARY KEY, num_setr INTEGER, numquart VARCHAR(5), "
                            "codlograd INTEGER, desclograd VARCHAR(50), seqlograd INTEGER, tipolograd VARCHAR(3), "
                            "Cep VARCHAR(9), Logradouro VARCHAR(50))"));
        exec(QStringLiteral("insert into street_caller (id, num_setr, numquart, codlograd) values (1, 99, '00999', 5)"));
        caller = std::make_unique<Caller>(db());
        caller->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(caller.get()));
        // The focus starts in txtStreetName. A focus still there after a pick shows the caller's
        // rule moved nothing.
        caller->edit("txtStreetName")->setFocus();
    }
    void TearDown() override
    {
        // Destroys the caller, with the two queries it built on db(), before the base fixture
        // tears down.
        caller.reset();
        StreetDialogs::TearDown();
    }

    // The record in the state a row needs: "insert", "edit" or "browse".
    void recordIn(const std::string &state)
    {
        // Opened every time. "insert" appends a row and "edit" edits the current one, while
        // "browse" leaves the open record as it is, which the write helpers must refuse to change.
        caller->record.open();
        if (state == "insert")
            caller->record.append();
        else if (state == "edit")
            caller->record.edit();
    }

    // TfrmPesquisaLograd2 opened from the name field with Tag 1, Enter on the first row.
    std::optional<StreetHandBack> pickInLograd2(const QString &name, int tag)
    {
        // Parented to the caller so the dialog opens over it. With Tag 1 the dialog searches as it
        // shows, so Localizar is clicked first only for other tags.
        TfrmPesquisaLograd2 dlg(caller.get());
        dlg.setTag(tag);
        dlg.mkeLograd->setText(name);
        if (tag != 1)
            dlg.bmpLocalizarClick();
        runModal<TfrmPesquisaLograd2>(dlg, [](TfrmPesquisaLograd2 &d) { pressInGrid(d.dbgPrincipal, Qt::Key_Return); });
        return dlg.handBack();
    }

    // TfrmPesquisaLograd prepared by the caller for a sector and block, Enter on the first row.
    std::optional<StreetHandBack> pickInLograd(int tag, const QString &setor, const QString &quadra)
    {
        // Set up with sector and block and searched before it is shown, so the grid already has
        // rows when Enter is pressed.
        TfrmPesquisaLograd dlg(caller.get());
        dlg.setTag(tag);
        dlg.cmbSelecao->setCurrentText(QStringLiteral("Setor + Quadra"));
        dlg.edtSetor->setText(setor);
        dlg.edtQuadra->setText(quadra);
        dlg.cmbSelecaoChange();
        dlg.bmpLocalizarClick();
        runModal<TfrmPesquisaLograd>(dlg, [](TfrmPesquisaLograd &d) { pressInGrid(d.DBGrid1, Qt::Key_Return); });
        return dlg.handBack();
    }

    // The caller's focused control (its window may not be the active one yet).
    QString focusName() const
    {
        // Reads the caller's own focus widget, which it keeps even while another window is still
        // active.
        return caller->focusWidget() ? caller->focusWidget()->objectName() : QString();
    }

    std::unique_ptr<Caller> caller;
};

// Cases cover district and central users across the insert, edit and browse states. A district
// user ("3000") gets sector 12 and block 15 written along with the street. The central level ("0")
// writes the street but keeps 99 and "00999", and browse writes nothing.
TEST_P(StreetHandBackRows, Lograd2Tag1FieldBulletinWritesSectorAndBlockOnlyForDistrictUsers)
{
    addStreet(7401, 1, QStringLiteral("ave"), QStringLiteral("DAS MANGUEIRAS"), 6, 12, 15);
    const struct
    {
        const char *nridedis;
        const char *state;
        bool written;
        const char *setr, *quart;
    } cases[] = {
        {"3000", "insert", true, "12", "15"},
        {"3000", "edit", true, "12", "15"},
        {"0", "edit", true, "99", "00999"}, // the central level keeps the sample's sector and block
        {"3000", "browse", false, "99", "00999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.nridedis) + " " + c.state);
        session().vNridedis = QString::fromLatin1(c.nridedis);
        caller->edit("txtStreetName")->setFocus();
        recordIn(c.state);

        // The caller's rule for TfrmAtividadeCampoLeish.
        if (std::optional<StreetHandBack> s = pickInLograd2(QStringLiteral("MANGUEIRAS"), 1)) {
            StreetRecordFields f{QStringLiteral("codlograd"), QStringLiteral("seqlograd"), QStringLiteral("tipolograd"),
                                 QStringLiteral("desclograd"), {}, {}};
            // Empty sector and block field names leave those fields alone. Only a vNridedis other
            // than "0" names them.
            if (session().vNridedis != QLatin1String("0")) {
                f.sector = QStringLiteral("num_setr");
                f.block = QStringLiteral("numquart");
            }
            // The dialog hands back "ave" as stored for 7401. The caller turns it into its list's
            // "AVE" before writing, as the expectation below shows.
            s->type = caller->typeCode(s->type);
            // Moves the focus only when the write succeeds; in browse state it fails and the focus
            // stays in txtStreetName.
            if (writeStreetToRecord(*s, caller->record, f))
                caller->edit("dbeNumImovel")->setFocus();
        }

        if (c.written) {
            EXPECT_EQ(caller->recordValue("codlograd"), QStringLiteral("7401"));
            EXPECT_EQ(caller->recordValue("desclograd"), QStringLiteral("DAS MANGUEIRAS"));
            EXPECT_EQ(caller->recordValue("seqlograd"), QStringLiteral("1"));
            EXPECT_EQ(caller->recordValue("tipolograd"), QStringLiteral("AVE"));
            EXPECT_EQ(focusName(), QStringLiteral("dbeNumImovel"));
        } else {
            EXPECT_EQ(caller->recordValue("codlograd"), QStringLiteral("5"));
            EXPECT_EQ(focusName(), QStringLiteral("txtStreetName"));
        }
        // For an appended row only the sector is compared; the other cases also check that the
        // block was written or kept.
        if (std::string(c.state) != "insert") {
            EXPECT_EQ(caller->recordValue("num_setr"), QString::fromLatin1(c.setr));
            EXPECT_EQ(caller->recordValue("numquart"), QString::fromLatin1(c.quart));
        } else {
            EXPECT_EQ(caller->recordValue("num_setr"), QString::fromLatin1(c.setr));
        }
        // Cancelled so the next case opens the record from its saved state.
        if (caller->record.state() != Query::State::Browse)
            caller->record.cancel();
    }
}

// With Tag 2 the dialog does not search as it shows, so pickInLograd2 clicks Localizar. The caller
// pads the handed-back block, for example "73" to "00073", before writing it with the sector.
TEST_P(StreetHandBackRows, Lograd2Tag2SprayingItemPadsTheBlock)
{
    for (const char *state : {"edit", "browse"}) {
        SCOPED_TRACE(state);
        caller->edit("txtStreetName")->setFocus();
        recordIn(state);
        // The caller's rule for TfrmBorrifaItens.
        if (std::optional<StreetHandBack> s = pickInLograd2(QStringLiteral("DOM PEDRO"), 2)) {
            // An empty block stays empty instead of being padded.
            if (!s->block.isEmpty())
                s->block = vetra::registers::BlockNumber::padded(s->block);
            const StreetRecordFields f{QStringLiteral("codlograd"), QStringLiteral("seqlograd"), QStringLiteral("tipolograd"),
                                       QStringLiteral("desclograd"), QStringLiteral("num_setr"), QStringLiteral("numquart")};
            if (writeStreetToRecord(*s, caller->record, f))
                caller->edit("dbeNumLograd")->setFocus();
        }
        const bool written = std::string(state) == "edit";
        const QString block = caller->recordValue("numquart");
        // Either frontage of DOM PEDRO II may be row 0, so either padded block is accepted.
        if (written)
            EXPECT_TRUE(block == QLatin1String("00073") || block == QLatin1String("00074")) << block.toStdString();
        else
            EXPECT_EQ(block, QStringLiteral("00999"));
        EXPECT_EQ(caller->recordValue("num_setr"), written ? QStringLiteral("7") : QStringLiteral("99"));
        EXPECT_EQ(caller->recordValue("codlograd"), written ? QStringLiteral("1023") : QStringLiteral("5"));
        EXPECT_EQ(focusName(), written ? QStringLiteral("dbeNumLograd") : QStringLiteral("txtStreetName"));
        if (caller->record.state() != Query::State::Browse)
            caller->record.cancel();
    }
}

TEST_P(StreetHandBackRows, LogradTag1SequencesWritesItsEditsOnlyWhileIncludingOrChanging)
{
    // The caption of the caller's button decides the rule: "&Incluir" and "&Alterar" write the
    // street into the four edits, "&Gravar" writes nothing.
    for (const char *caption : {"&Incluir", "&Alterar", "&Gravar"}) {
        SCOPED_TRACE(caption);
        // Cleared each time, so values written by an earlier caption cannot make a later case
        // pass.
        clearStreetEdits(caller->sequenciasEdits());
        caller->edit("txtStreetName")->setFocus();
        caller->btnOk->setText(QString::fromLatin1(caption));
        // The caller's rule for TfrmSequencias.
        if (std::optional<StreetHandBack> s = pickInLograd(1, QStringLiteral("4"), QStringLiteral("40"))) {
            const QString text = caller->btnOk->text();
            if (text == QLatin1String("&Incluir") || text == QLatin1String("&Alterar")) {
                writeStreetToEdits(*s, caller->sequenciasEdits());
                caller->edit("txtProprietario")->setFocus();
            }
        }
        const bool written = std::string(caption) != "&Gravar";
        // Sector 4, block 40 gives AVE BEIRA MAR, code 1011, sequence 1, as its first row.
        EXPECT_EQ(caller->edit("txtdesclograd")->text(), written ? QStringLiteral("BEIRA MAR") : QString());
        EXPECT_EQ(caller->edit("txtCodLograd")->text(), written ? QStringLiteral("1011") : QString());
        EXPECT_EQ(caller->edit("txttipolograd")->text(), written ? QStringLiteral("AVE") : QString());
        EXPECT_EQ(caller->edit("txtseqlograd")->text(), written ? QStringLiteral("1") : QString());
        EXPECT_EQ(focusName(), written ? QStringLiteral("txtProprietario") : QStringLiteral("txtStreetName"));
    }
}

TEST_P(StreetHandBackRows, LogradTag2SprayingItemWritesTheItemsStreet)
{
    // Only the appended record takes the street; in browse the write is refused and the row keeps
    // code 5 and an empty name.
    for (const char *state : {"insert", "browse"}) {
        SCOPED_TRACE(state);
        caller->edit("txtStreetName")->setFocus();
        recordIn(state);
        // The caller's rule for TfrmBorrifaItens: the item's data-aware edits show the record.
        if (std::optional<StreetHandBack> s = pickInLograd(2, QStringLiteral("4"), QStringLiteral("40"))) {
            // No sector or block field names, so only the street's four fields are written.
            const StreetRecordFields f{QStringLiteral("codlograd"), QStringLiteral("seqlograd"), QStringLiteral("tipolograd"),
                                       QStringLiteral("desclograd"), {}, {}};
            if (writeStreetToRecord(*s, caller->record, f))
                caller->edit("dbeNumLograd")->setFocus();
        }
        const bool written = std::string(state) == "insert";
        EXPECT_EQ(caller->recordValue("codlograd"), written ? QStringLiteral("1011") : QStringLiteral("5"));
        EXPECT_EQ(caller->recordValue("desclograd"), written ? QStringLiteral("BEIRA MAR") : QString());
        EXPECT_EQ(focusName(), written ? QStringLiteral("dbeNumLograd") : QStringLiteral("txtStreetName"));
        if (caller->record.state() != Query::State::Browse)
            caller->record.cancel();
    }
}

TEST_P(StreetHandBackRows, RelacaoRowsOfTheSprayingScreens)
{
    // The four street fields only; these callers never write sector or block.
    const StreetRecordFields f{QStringLiteral("codlograd"), QStringLiteral("seqlograd"), QStringLiteral("tipolograd"),
                               QStringLiteral("desclograd"), {}, {}};
    const struct
    {
        const char *callerName;
        bool cancel;
    } cases[] = {{"borrifacao2", false}, {"borrifaItens", false}, {"borrifaItens", true},
                 {"borrifacao2", true},  {"borrifacao", false}};
    for (const auto &c : cases) {
        const std::string who = c.callerName;
        SCOPED_TRACE(who + (c.cancel ? " cancel" : " ok"));
        caller->edit("txtStreetName")->setFocus();
        recordIn("edit");
        // "TYPED" is set before the list opens, so a case that writes nothing must still read it
        // afterwards.
        caller->record.field(QStringLiteral("desclograd")).setValue(QStringLiteral("TYPED"));
        Query qryCodLograd(db());
        const StreetViewSearch das = StreetViewSearch::byNamePrefix(QStringLiteral("DAS "));
        das.run(qryCodLograd, QStringLiteral("NOM_LOGR"));
        TfrmRelacaoLograd list(caller.get());
        list.setStreetQuery(qryCodLograd, das);
        list.setWindowTitle(QStringLiteral("Logradouro DAS "));
        const int result = runModal<TfrmRelacaoLograd>(list, [&](TfrmRelacaoLograd &l) {
            if (c.cancel)
                QTest::mouseClick(l.bmpCancelar, Qt::LeftButton);
            else
                pressInGrid(l.dbgPrincipal, Qt::Key_Return, 1);
        });
        // The callers' rules.
        if (result == QDialog::Accepted && who != "borrifacao") {
            writeStreetToRecord(*list.handBack(), caller->record, f);
            caller->edit("dbeNumLograd")->setFocus();
        } else if (result == QDialog::Rejected && who == "borrifaItens") {
            // A default StreetHandBack clears the street fields: the cancelled borrifaItens case
            // then reads both code and name as empty.
            writeStreetToRecord(StreetHandBack{}, caller->record, f);
        }

        if (!c.cancel && who != "borrifacao") {
            EXPECT_EQ(caller->recordValue("desclograd"), QStringLiteral("DAS FLORES")); // second by name, after DAS ACÁCIAS
            EXPECT_EQ(caller->recordValue("codlograd"), QStringLiteral("1006"));
            EXPECT_EQ(focusName(), QStringLiteral("dbeNumLograd"));
        } else if (c.cancel && who == "borrifaItens") {
            EXPECT_EQ(caller->recordValue("desclograd"), QString());
            EXPECT_EQ(caller->recordValue("codlograd"), QString());
        } else {
            EXPECT_EQ(caller->recordValue("desclograd"), QStringLiteral("TYPED"));
            EXPECT_EQ(focusName(), QStringLiteral("txtStreetName"));
        }
        if (who == "borrifacao") { // the caller's query stays on the chosen row
            EXPECT_EQ(qryCodLograd.field(QStringLiteral("NOM_LOGR")).asString(), QStringLiteral("DAS FLORES"));
        }
        if (caller->record.state() != Query::State::Browse)
            caller->record.cancel();
    }
}

TEST_P(StreetHandBackRows, PadraoRowsOfSequencesPrivateExamAndSprayingSequence)
{
    // Tags 1 and 4 give the dialog the name-ordered "SÃO" search. Tag 3 gives it the caller's own
    // query, which adds each street's postal code. Enter on row 1 picks SÃO PAULO every time.
    for (int tag : {1, 3, 4}) {
        SCOPED_TRACE(tag);
        clearStreetEdits(caller->sequenciasEdits());
        caller->edit("dbeCEP")->clear();
        caller->edit("txtStreetName")->setFocus();
        recordIn("edit");
        // A postal code set before the pick, so tag 3 must overwrite it with the one handed back.
        caller->record.field(QStringLiteral("Cep")).setValue(QStringLiteral("99999999"));

        Query queZPDR(db());
        StreetViewSearch::byNamePrefix(QStringLiteral("SÃO")).run(queZPDR, QStringLiteral("NOM_LOGR"));
        // TfrmExameParticular lists its own query, with the postal code.
        Query qryLogradouro(db());
        qryLogradouro.setSql(QStringLiteral("select n.NUM_LOGR, n.NUM_SEQU_LOGR, n.TIP_LOGR, n.NOM_LOGR, c.NUM_CEP "
                                            "from padrao.LogradouroNome n inner join padrao.CEPLogradouro c on (c.NUM_LOGR = n.NUM_LOGR) "
                                            "where n.NOM_LOGR like 'SÃO%' order by n.NOM_LOGR"));
        qryLogradouro.open();

        TfrmPesquisalogradpadrao dlg(caller.get());
        dlg.setStreetQuery(tag == 3 ? qryLogradouro : queZPDR);
        if (tag == 4) {
            // Tag 4 fills both status panels before the dialog runs; the check at the end shows
            // the pick leaves the second panel as it was set.
            dlg.setStatusPanel(0, QStringLiteral("frmBorrifSequencia"));
            dlg.setStatusPanel(1, QStringLiteral("Sequência Boletim - Borrifação"));
        }
        runModal<TfrmPesquisalogradpadrao>(dlg, [](TfrmPesquisalogradpadrao &d) {
            pressInGrid(d.DBGrid1, Qt::Key_Return, 1);
        });
        ASSERT_TRUE(dlg.handBack().has_value());
        const StreetHandBack s = *dlg.handBack();
        // The callers' rules.
        if (tag == 1) {
            writeStreetToEdits(s, caller->sequenciasEdits());
            caller->edit("txtNum")->setFocus();
        } else if (tag == 3) {
            // The field is nulled and then given the handed-back postal code.
            caller->record.field(QStringLiteral("Cep")).setNull();
            caller->record.field(QStringLiteral("Cep")).setValue(s.postalCode);
            caller->record.field(QStringLiteral("Logradouro")).setValue(s.name);
            caller->edit("dbeCEP")->setText(s.postalCode);
            caller->edit("dbeNumero")->setFocus();
        } else {
            // Tag 4 writes the same edits as tag 1 but moves no focus, so the focus stays in
            // txtStreetName.
            writeStreetToEdits(s, caller->sequenciasEdits());
        }

        // SÃO PAULO (1002) comes second by name, after SÃO JOSÉ.
        if (tag == 3) {
            // The postal code joined to SÃO PAULO in the caller's query is handed back and written
            // to both the record and the edit.
            EXPECT_EQ(caller->recordValue("Cep"), QStringLiteral("65001010"));
            EXPECT_EQ(caller->recordValue("Logradouro"), QStringLiteral("SÃO PAULO"));
            EXPECT_EQ(caller->edit("dbeCEP")->text(), QStringLiteral("65001010"));
            EXPECT_EQ(focusName(), QStringLiteral("dbeNumero"));
        } else {
            EXPECT_EQ(caller->edit("txtCodLograd")->text(), QStringLiteral("1002"));
            EXPECT_EQ(caller->edit("txtdesclograd")->text(), QStringLiteral("SÃO PAULO"));
            EXPECT_EQ(caller->edit("txttipolograd")->text(), QStringLiteral("RUA"));
            EXPECT_EQ(caller->edit("txtseqlograd")->text(), QStringLiteral("1"));
            EXPECT_EQ(focusName(), tag == 1 ? QStringLiteral("txtNum") : QStringLiteral("txtStreetName"));
        }
        if (tag == 4) {
            EXPECT_EQ(dlg.statusPanel(1), QStringLiteral("Sequência Boletim - Borrifação"));
        }
        if (caller->record.state() != Query::State::Browse)
            caller->record.cancel();
    }
}

// Not parameterised: these values need no database. An auxiliary street has code and sequence "0"
// and trimmed type and name.
TEST(StreetHandBackValue, AuxiliaryStreetsAndPaddedBlocks)
{
    const StreetHandBack aux = StreetHandBack::auxiliary(QStringLiteral(" RUA "), QStringLiteral("DO SOL "));
    EXPECT_EQ(aux.code, QStringLiteral("0"));
    EXPECT_EQ(aux.sequence, QStringLiteral("0"));
    EXPECT_EQ(aux.type, QStringLiteral("RUA"));
    EXPECT_EQ(aux.name, QStringLiteral("DO SOL"));
    const struct
    {
        const char *typed, *padded;
    } blocks[] = {{"1 5", "00015"}, {"15", "00015"}, {"12345", "12345"}, {"123456", "123456"}, {" ", ""}, {"", ""}};
    for (const auto &b : blocks)
        EXPECT_EQ(vetra::registers::BlockNumber::padded(QString::fromLatin1(b.typed)), QString::fromLatin1(b.padded)) << b.typed;
}

// Runs each StreetDialogs test once per engine that allEngines returns, naming each run with
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, StreetDialogs, vetra::test::allEngines(), vetra::test::engineName);
// Does the same for the hand-back rows, so each caller rule is played against every engine.
INSTANTIATE_TEST_SUITE_P(Engines, StreetHandBackRows, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
