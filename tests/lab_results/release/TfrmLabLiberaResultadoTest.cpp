// Screen 042 (release of results) through its widgets, on both engines: Localizar per option, the
// list of a node, ticks and Gravar, a second workstation between reading and saving, "Selecionar
// tudo.", Imprimir and the laboratory-only opening.

#include "lab_results/ReleaseFixture.h"
#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "support/IntakeWidgets.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_intake/records/protocols/PrintRequests.h"
#include "lab_results/records/results/Release.h"
#include "lab_results/release/ReleaseScreens.h"
#include "lab_results/release/TfrmLabLiberaResultado.h"
#include "support/Workstations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <optional>

using Button = vetra::ui::MessageService::Button;
namespace releaseMessage = vetra::lab_results::releaseMessage;

namespace {

// Fixture parameterised over the database engines by the instantiation at the end. Each test
// builds its own screen on the rows seeded by ReleaseDbTest and reads the messages the screen
// raised through recorder.
class ReleaseScreen : public vetra::test::ReleaseDbTest
{
protected:
    void SetUp() override
    {
        // The base runs first so the session exists. The user name and the title set after it are
        // what the window title and the second status panel are expected to show.
        ReleaseDbTest::SetUp();
        vetra::framework::Session &s = vetra::framework::session();
        s.vNmauxsan = QStringLiteral("SUPERVISOR");
        s.vTituloInquerito = QStringLiteral("Inquérito 12");
    }

    static void show(QWidget &screen)
    {
        screen.show();
        // Key clicks and focus checks only reach the widgets of an active window. As in any gtest
        // helper returning void, a failed ASSERT here returns from this helper only.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Looks a child up by its object name, so the names passed in must match the screen's widget
    // names exactly.
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return vetra::test::child<T>(screen, QString::fromLatin1(name));
    }

    // Chooses the district and option as the user does, types the number and clicks Localizar.
    void localizar(QWidget *screen, int districtIndex, const QString &option, const QString &typed)
    {
        auto *district = w<QComboBox>(screen, "cbbDistrito");
        // Focus moves to each widget before it is changed, as a user tabbing through would, so
        // handling tied to focus runs in the same order as on the real screen.
        district->setFocus();
        district->setCurrentIndex(districtIndex);
        auto *options = w<QComboBox>(screen, "cbbOpcoes");
        options->setFocus();
        // The options box is editable and keeps the last text; clearing it first lets an empty or
        // free option such as "03" stand alone.
        options->lineEdit()->clear();
        vetra::test::typeText(options->lineEdit(), option);
        auto *number = w<QLineEdit>(screen, "mdkTexto");
        number->setFocus();
        number->clear();
        vetra::test::typeText(number, typed);
        QTest::mouseClick(w<QPushButton>(screen, "bbtLocalizar"), Qt::LeftButton);
    }
    // The tree as indented lines, one per node.
    static QStringList treeLines(QTreeWidget *tree)
    {
        QStringList out;
        // std::function lets the lambda call itself. Each level adds two spaces, so depth 2 gives
        // the four spaces in front of "Amostra nº:" in the expected trees.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            out << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return out;
    }
    static QTreeWidgetItem *node(QTreeWidget *tree, const QString &text)
    {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // Yields null both when the text is absent and when it appears more than once, so
        // clickNode's assertion also catches a label that is not unique.
        return found.size() == 1 ? found.first() : nullptr;
    }
    void clickNode(QWidget *screen, const QString &text)
    {
        auto *tree = w<QTreeWidget>(screen, "tvwDistrito");
        QTreeWidgetItem *item = node(tree, text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        // Every ancestor is expanded so the item is shown and has an area to click on.
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        vetra::test::clickTreeItem(tree, item);
    }
    // The list: each row's cells joined by "|", with "[x]" or "[ ]" for its tick in front.
    static QStringList listRows(QWidget *screen)
    {
        QAbstractItemModel *m = w<QTreeView>(screen, "ltvPrincipal")->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            // The tick lives in the check-state role of column 0. Only Qt::Checked counts, so a
            // partially checked row reads as "[ ]".
            const bool ticked = m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            out << (ticked ? QStringLiteral("[x]") : QStringLiteral("[ ]")) + cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Codes of the ticked rows in list order, which is the order the expected lists are written
    // in.
    static QStringList tickedCodes(QWidget *screen)
    {
        QAbstractItemModel *m = w<QTreeView>(screen, "ltvPrincipal")->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                out << m->index(r, 0).data().toString();
        }
        return out;
    }
    // Ticks or unticks the sample's row with the keyboard.
    static void setTicked(QWidget *screen, const QString &code, bool ticked)
    {
        auto *view = w<QTreeView>(screen, "ltvPrincipal");
        QAbstractItemModel *m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex index = m->index(r, 0);
            if (index.data().toString() != code)
                continue;
            // Space is pressed only when the state differs, so asking for the state a row already
            // has just checks it. This also leaves the list focused with that row current.
            if ((index.data(Qt::CheckStateRole).toInt() == Qt::Checked) != ticked) {
                view->setFocus();
                view->setCurrentIndex(index);
                QTest::keyClick(view, Qt::Key_Space);
            }
            ASSERT_EQ(index.data(Qt::CheckStateRole).toInt() == Qt::Checked, ticked) << code.toStdString();
            return;
        }
        // Reached only when no row carries the code.
        ADD_FAILURE() << "not listed: " << code.toStdString();
    }
    // Same pattern as the list's date columns, so expected rows can be built from the fixture's
    // times.
    static QString stampOf(const QDateTime &t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }
};

TEST_P(ReleaseScreen, ShowsTheUserTheDistrictsAndTheColumns)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Liberação de Resultado - Usuário Logado: SUPERVISOR "));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("0000 - NEBU CENTRAL / CCZ"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("Inquérito 12"));

    auto *district = w<QComboBox>(&screen, "cbbDistrito");
    // Index 0 is the central level, then index i begins with i*1000. For example, index 3 is "3000
    // - D.S. ", which is why the tests pass 3 to reach protocols coded 3JA.
    ASSERT_EQ(district->count(), 10);
    EXPECT_EQ(district->itemText(0), QStringLiteral("0000 - CCZ"));
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(district->itemText(i).startsWith(QStringLiteral("%1 - D.S. ").arg(i * 1000))) << i;
    auto *options = w<QComboBox>(&screen, "cbbOpcoes");
    ASSERT_EQ(options->count(), 2);
    EXPECT_EQ(options->itemText(0), QStringLiteral("01 - Protocolo Laboratório"));
    EXPECT_EQ(options->itemText(1), QStringLiteral("02 - Protocolo Distrito"));
    EXPECT_EQ(w<QCheckBox>(&screen, "ckbTodos")->text(), QStringLiteral("Selecionar tudo."));

    QAbstractItemModel *m = w<QTreeView>(&screen, "ltvPrincipal")->model();
    QStringList captions;
    for (int c = 0; c < m->columnCount(); ++c)
        captions << m->headerData(c, Qt::Horizontal).toString();
    // listRows joins the cells in this column order, so every expected row below follows it.
    EXPECT_EQ(captions, QStringList({"Cód. Amostra", "Cod. KOLV", "Animal", "Método exame 1", "Result. 1", "Método exame 2",
                                     "Result. 2", "Resultado final", "Confirmação", "Responsável", "Data confirmação",
                                     "Data digit. resultado", "Protocolo", "Amostra Devolvida", "C/S Amostra"}));
    // Checks that none of the screen's tool buttons is shown out of sight.
    EXPECT_TRUE(vetra::test::toolButtonsOutOfSight(&screen).isEmpty());

    // The typed number goes in capitals.
    auto *number = w<QLineEdit>(&screen, "mdkTexto");
    // Lower-case input is turned to capitals as it is typed: "3ja5" ends as "3JA5".
    typeText(number, QStringLiteral("3ja5"));
    EXPECT_EQ(number->text(), QStringLiteral("3JA5"));
}

TEST_P(ReleaseScreen, LocalizarNeedsADistrict)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    vetra::test::click(w<QPushButton>(&screen, "bbtLocalizar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Falta selecionar o distrito!")});
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(&screen, "cbbDistrito"));
    EXPECT_EQ(w<QTreeWidget>(&screen, "tvwDistrito")->topLevelItemCount(), 0);
}

TEST_P(ReleaseScreen, LocalizarWithEachOption)
{
    // Bulletin 105 shows no sample under district 3000, because its only sample, 4A105, belongs to
    // district 4000.
    const QStringList p5{"3JA5 = Protocolo nº:5. ",     "  Boletim nº:101.", "    Amostra nº:3A101. - REX",
                         "    Amostra nº:3B101. - LUPI", "  Boletim nº:102.", "    Amostra nº:3A102. - TOBIAS",
                         "  Boletim nº:105."};
    const QStringList p6{"3JA6 = Protocolo nº:6. ", "  Boletim nº:103.", "    Amostra nº:3A103. - BOB"};
    struct Case
    {
        int district;
        QString option;
        QString typed;
        QStringList tree;
    };
    // The rows, traced in order, are as follows. A laboratory code lists its protocol, and an
    // unknown one lists nothing. The district option takes the bare number (6 finds 3JA6). An
    // option outside the list, or none, with no number lists every protocol of the district. A
    // number with no option finds nothing. District 4000 has its own protocol 8.
    const Case cases[] = {
        {3, QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("3ja5"), p5},
        {3, QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("3ZZ9"), {}},
        {3, QStringLiteral("02 - Protocolo Distrito"), QStringLiteral("6"), p6},
        {3, QStringLiteral("03"), QString(), p5 + p6},
        {3, QString(), QString(), p5 + p6},
        {3, QString(), QStringLiteral("5"), {}},
        {4, QStringLiteral("02 - Protocolo Distrito"), QStringLiteral("8"),
         {"4JA8 = Protocolo nº:8. ", "  Boletim nº:201.", "    Amostra nº:4A201. - FAISCA"}},
    };
    TfrmLabLiberaResultado screen;
    show(screen);
    auto *tree = w<QTreeWidget>(&screen, "tvwDistrito");
    for (const Case &c : cases) {
        SCOPED_TRACE((c.option + QLatin1Char('/') + c.typed).toStdString());
        localizar(&screen, c.district, c.option, c.typed);
        EXPECT_EQ(treeLines(tree), c.tree);
        // Localizar empties the list each time, since no node has been chosen yet.
        EXPECT_TRUE(listRows(&screen).isEmpty());
    }
    // None of these searches raises a message, not even the one that finds nothing.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(ReleaseScreen, SelectingANodeListsItsSamples)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("03"), QString());
    // As the expected rows show, the seeded confirmation time is t0 and the typing time is the day
    // before.
    const QString t0Text = stampOf(t0);
    const QString typedText = stampOf(t0.addDays(-1));

    // A protocol node lists the samples of every one of its bulletins. The tick mirrors a saved
    // confirmation, so 3A102, already confirmed, starts ticked.
    clickNode(&screen, QStringLiteral("3JA5 = Protocolo nº:5. "));
    // Every bulletin of the protocol, the one of district 4000 too.
    EXPECT_EQ(listRows(&screen),
              QStringList({"[ ]3A101|3JA5|REX|DPP|NE|ELISA|NE|NE||||" + typedText + "|5|Aceita|Com amostra.",
                           "[ ]3B101|3JA5|LUPI|DPP|PO||||||||5|Aceita|Com amostra.",
                           "[x]3A102|3JA5|TOBIAS|DPP|PO|ELISA|PO|PO|OK|LABORATORISTA|" + t0Text + "|" + typedText
                               + "|5|Devolvida|Sem amostra.",
                           "[ ]4A105|3JA5|MEL|||||IN||||" + typedText + "|5|Aceita|Com amostra."}));

    // A bulletin node lists only its own samples: the two under 101, neither confirmed.
    clickNode(&screen, QStringLiteral("Boletim nº:101."));
    EXPECT_EQ(tickedCodes(&screen), QStringList());
    EXPECT_EQ(listRows(&screen).size(), 2);
    EXPECT_TRUE(listRows(&screen).value(1).startsWith(QStringLiteral("[ ]3B101|")));

    // A sample node lists that single row.
    clickNode(&screen, QStringLiteral("Amostra nº:3A102. - TOBIAS"));
    ASSERT_EQ(listRows(&screen).size(), 1);
    EXPECT_EQ(tickedCodes(&screen), QStringList{QStringLiteral("3A102")});

    clickNode(&screen, QStringLiteral("3JA6 = Protocolo nº:6. "));
    EXPECT_EQ(listRows(&screen), QStringList({"[ ]3A103|3JA6|BOB|||||NE||||" + typedText + "|6|Aceita|Com amostra."}));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(ReleaseScreen, GravarWritesTheChangedTicksOnly)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("3JA5"));
    clickNode(&screen, QStringLiteral("3JA5 = Protocolo nº:5. "));

    // Answered No: nothing written, the ticks stay as the user left them.
    setTicked(&screen, QStringLiteral("3A101"), true);
    recorder->answer(Button::No);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{releaseMessage::confirm});
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
    EXPECT_EQ(tickedCodes(&screen), QStringList({"3A101", "3A102"}));
    recorder->clear();

    // A ticked sample without a final result: named, nothing asked, nothing written; the list
    // stands on it, so Space unticks it at once.
    setTicked(&screen, QStringLiteral("3B101"), true);
    // The current row and the focus are first put elsewhere, so the checks that follow prove the
    // screen itself moves focus and the current row to the offending sample.
    auto *list = w<QTreeView>(&screen, "ltvPrincipal");
    list->setCurrentIndex(list->model()->index(0, 0));
    w<QComboBox>(&screen, "cbbDistrito")->setFocus();
    // Clicks the tool bar's button rather than triggering the action, so focus leaves the district
    // box as a mouse click would make it.
    vetra::test::click(w<QToolBar>(&screen, "ToolBar1")->widgetForAction(w<QAction>(&screen, "actGravar")));
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("A amostra 3B101 não pode ser confirmada por não ter resultado final!\r"
                                         "Desmarque está amostra e tente novamente.")});
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("3B101"));
    vetra::test::press(Qt::Key_Space);
    EXPECT_EQ(tickedCodes(&screen), QStringList({"3A101", "3A102"}));
    recorder->clear();

    // Release 3A101 and 4A105; 3A102 stays ticked and keeps its time and user.
    setTicked(&screen, QStringLiteral("4A105"), true);
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(), QStringList({releaseMessage::confirm, QStringLiteral("Operação realizada com sucesso!")}));
    const QString first = releaseOf(QStringLiteral("3A101"));
    ASSERT_TRUE(first.startsWith(QStringLiteral("OK/77/"))) << first.toStdString();
    // One save gives every newly released row the same stamp.
    EXPECT_EQ(releaseOf(QStringLiteral("4A105")), first);
    // A row ticked before and still ticked is not written again, so it keeps its seeded time and
    // user.
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), releasedAtT0By81());
    EXPECT_EQ(releaseOf(QStringLiteral("3B101")), QStringLiteral("-"));
    // The list read again shows the saving user and the time.
    const QStringList rows = listRows(&screen);
    ASSERT_EQ(rows.size(), 4);
    // mid(6) drops the six characters of the "OK/77/" prefix, leaving the time the list shows
    // after the saving user's name.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("[x]3A101|3JA5|REX|DPP|NE|ELISA|NE|NE|OK|SUPERVISOR|") + first.mid(6)))
        << rows[0].toStdString();
    recorder->clear();

    // Untick 3A102 only: 3A101 and 4A105 keep the stamp they got.
    setTicked(&screen, QStringLiteral("3A102"), false);
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), QStringLiteral("-"));
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), first);
    EXPECT_EQ(releaseOf(QStringLiteral("4A105")), first);
    EXPECT_EQ(tickedCodes(&screen), QStringList({"3A101", "4A105"}));
    // The save leaves no transaction open behind it.
    EXPECT_FALSE(db().inTransaction());
}

// Gravar is a tool bar's caption, as on the old form: Alt+G runs it from the keyboard, here from
// the list where the tick was just set.
TEST_P(ReleaseScreen, AltGAsksToSaveFromTheKeyboard)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("3JA5"));
    clickNode(&screen, QStringLiteral("3JA5 = Protocolo nº:5. "));
    setTicked(&screen, QStringLiteral("3A101"), true);
    QWidget *list = w<QTreeView>(&screen, "ltvPrincipal");
    // setTicked left the list focused, so the shortcut is sent from there.
    ASSERT_EQ(QApplication::focusWidget(), list);

    recorder->answer(Button::No);
    QTest::keyClick(list, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(recorder->texts(Kind::Question), QStringList{releaseMessage::confirm});
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
    recorder->clear();

    recorder->answer(Button::Yes);
    QTest::keyClick(list, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(recorder->texts(), QStringList({releaseMessage::confirm, QStringLiteral("Operação realizada com sucesso!")}));
    EXPECT_TRUE(releaseOf(QStringLiteral("3A101")).startsWith(QStringLiteral("OK/77/")));
}

TEST_P(ReleaseScreen, ASecondWorkstationBetweenReadingAndSaving)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("01 - Protocolo Laboratório"), QStringLiteral("3JA5"));
    clickNode(&screen, QStringLiteral("Boletim nº:101."));
    setTicked(&screen, QStringLiteral("3A101"), true);

    // One extra workstation on its own connection. It confirms 3A101 directly in the table, with
    // responsible 81, after this screen has read the row.
    vetra::test::Workstations other(testDb().params(), 1);
    other.start([](vetra::db::Database &d, int) {
        execSql(d, QStringLiteral("update zk740042 set confamostra = 'OK', dtconfamostra = getdate(), respconfamostra = 81 "
                                  "where numinca = 12 and codamostra = '3A101'"));
    });
    // finish must not throw, so the other workstation's update is committed before Gravar runs.
    ASSERT_NO_THROW(other.finish());
    const QString theirs = releaseOf(QStringLiteral("3A101"));
    ASSERT_TRUE(theirs.startsWith(QStringLiteral("OK/81/")));

    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    // The message is the one changedElsewhere builds from the list of codes, and it also names the
    // sample, so the user can tell which row was refused.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{releaseMessage::changedElsewhere({QStringLiteral("3A101")})});
    EXPECT_TRUE(recorder->texts(Kind::Info).value(0).contains(QStringLiteral("3A101")));
    // Not stamped over; the list shows what the other workstation saved.
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), theirs);
    const QStringList rows = listRows(&screen);
    ASSERT_EQ(rows.size(), 2);
    // Responsible 81 is shown as LABORATORISTA, as with the seeded 3A102 earlier.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("[x]3A101|3JA5|REX|DPP|NE|ELISA|NE|NE|OK|LABORATORISTA|")))
        << rows[0].toStdString();
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ReleaseScreen, SelecionarTudoTicksAndUnticksEveryRow)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("03"), QString());
    clickNode(&screen, QStringLiteral("3JA5 = Protocolo nº:5. "));
    auto *all = w<QCheckBox>(&screen, "ckbTodos");
    // The box stretches across the screen: a click on its indicator, as the user makes it.
    const auto clickBox = [all] { QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(6, all->height() / 2)); };
    clickBox();
    // Every listed row is ticked, including 3B101, which has no final result; the check against
    // that only happens on Gravar.
    EXPECT_EQ(tickedCodes(&screen), QStringList({"3A101", "3B101", "3A102", "4A105"}));
    clickBox();
    EXPECT_EQ(tickedCodes(&screen), QStringList());

    // Saving with nothing ticked takes the release back.
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(releaseOf(QStringLiteral("3A102")), QStringLiteral("-"));

    // Localizar again unticks the box.
    clickBox();
    ASSERT_TRUE(all->isChecked());
    // District and option are still set in the widgets, so this Localizar runs a real search. It
    // resets the box and empties the list.
    QTest::mouseClick(w<QPushButton>(&screen, "bbtLocalizar"), Qt::LeftButton);
    EXPECT_FALSE(all->isChecked());
    EXPECT_TRUE(listRows(&screen).isEmpty());
}

TEST_P(ReleaseScreen, FailureToSaveIsReported)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("03"), QString());
    clickNode(&screen, QStringLiteral("Boletim nº:101."));
    setTicked(&screen, QStringLiteral("3A101"), true);
    // UPDATEs on that table are made to fail for the save. Writes are allowed again right after
    // the click, so later checks and the teardown can still write.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    vetra::test::allowWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Falha ao gravar!")});
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
    // The failed save leaves no transaction open, and 3A101 stays unreleased.
    EXPECT_FALSE(db().inTransaction());
}

// Stands in for the print chooser: records what the release screen hands it.
class ChooserStandIn : public QDialog, public vetra::framework::Receives<vetra::lab_intake::ConferencePreset>
{
public:
    using QDialog::QDialog;
    void receive(const vetra::lab_intake::ConferencePreset &value) override { preset = value.codlab; }
    std::optional<QString> preset;
};

TEST_P(ReleaseScreen, ImprimirOpensTheChooserOnTheConferenceForm)
{
    const QString chooser = QStringLiteral("TfrmSelRelLabProtocolo");
    QWidget *parent = nullptr;
    std::optional<QString> preset;
    int opened = 0;
    vetra::framework::screens().add(chooser, [&](QWidget *p, const vetra::framework::ScreenRegistry::Prepare &prepare) {
        ChooserStandIn standIn(p);
        if (prepare)
            prepare(&standIn);
        ++opened;
        parent = p;
        preset = standIn.preset;
    });
    TfrmLabLiberaResultado screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actImprimir"));
    // The entry is replaced by one that does nothing, because the first one captures this test's
    // locals by reference and must not run after the test ends.
    vetra::framework::screens().add(chooser, [](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(parent, &screen);
    // A preset was handed, and it was an empty code: nothing is preselected.
    EXPECT_EQ(preset, std::optional<QString>(QString()));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(ReleaseScreen, OnlyTheLaboratoryAndTheCentralLevelOpenIt)
{
    // A registry of its own, holding only the release screens, so the check does not depend on the
    // shared one.
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerReleaseScreens(registry);
    const QString name = QStringLiteral("TfrmLabLiberaResultado");

    QString shown;
    vetra::test::whenModalShown([&](QWidget *modal) { shown = QString::fromLatin1(modal->metaObject()->className()); });
    // The fixture's session is at the central level, so the screen opens as a modal whose class
    // name matches the registered name.
    ASSERT_TRUE(registry.open(name, nullptr));
    EXPECT_EQ(shown, name);
    EXPECT_TRUE(recorder->texts().isEmpty());

    vetra::test::logIn(90, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000 - D.S. LESTE"));
    // After logging in as a user of district 3000, open still returns true, but the only result is
    // the laboratory-only message.
    ASSERT_TRUE(registry.open(name, nullptr));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{vetra::lab_intake::laboratoryOnlyMessage});
}

TEST_P(ReleaseScreen, ADistrictUserHoldingTheScreenCannotSave)
{
    TfrmLabLiberaResultado screen;
    show(screen);
    localizar(&screen, 3, QStringLiteral("03"), QString());
    clickNode(&screen, QStringLiteral("Boletim nº:101."));
    setTicked(&screen, QStringLiteral("3A101"), true);
    // The log-in happens after the screen is already open, so the refusal shows that Gravar checks
    // the session again at save time.
    vetra::test::logIn(90, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000 - D.S. LESTE"));
    recorder->answer(Button::Yes);
    clickAction(&screen, QStringLiteral("actGravar"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{vetra::lab_intake::laboratoryOnlyMessage});
    EXPECT_EQ(releaseOf(QStringLiteral("3A101")), QStringLiteral("-"));
}

// allEngines yields each engine, and engineName turns it into the suffix of the test names.
INSTANTIATE_TEST_SUITE_P(Engines, ReleaseScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
