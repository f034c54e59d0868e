// The field bulletin's header page through its widgets, on both engines: the checks of Gravar in
// their order, the date rules, the release test on Alterar, the protocol detach with the new
// delivery date, the number already taken, a failed save, the deletion with its collars, the
// search dialog loading a bulletin and the registration under the main menu's entry.

#include "support/CanineFixture.h"
#include "support/FocusedForRetype.h"
#include "support/AccessibleEventLog.h"
#include "canine_survey/FieldBulletinFixture.h"

#include "canine_survey/bulletin/BulletinScreens.h"
#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"
#include "canine_survey/bulletin/TfrmPesq_AtividadeCampoLeish.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "shell/menu/MainMenuHost.h"
#include "shell/menu/TfrmMENU.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/Relay.h"
#include "support/TestSession.h"
#include "support/uitest.h"
#include "support/Workstations.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

using vetra::canine_survey::BulletinKey;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::whenModalShown;
using Kind = vetra::ui::MessageService::Kind;
using Button = vetra::ui::MessageService::Button;

namespace {

// A header as the user types it; an empty text leaves the field blank.
struct Typed
{
    // Each default passes every check of Gravar for district 2000 and inquiry 3, since
    // ANewBulletinIsSaved saves Typed{} unchanged. Each Gravar case breaks one field of these, so
    // the message it gets names the check that field fails. The number 10 becomes the key {3,
    // 2000, 10} once saved.
    QString numero = QStringLiteral("10");
    QString area = QStringLiteral("21");
    QString coleta = QStringLiteral("01/03/2026");
    QString entrega = QStringLiteral("05/03/2026");
    // Agent codes 11 and 12 are accepted; the Gravar cases show that code 99 for agent 2 is
    // refused as if it were missing.
    QString ace1 = QStringLiteral("11");
    QString ace2 = QStringLiteral("12");
    // type() finds this text in the category list with findText; an empty text leaves the list as
    // it was, which is index -1 on a new bulletin.
    QString categoria = QStringLiteral("AM - Amostral");
    // Written only while the code field is visible. "AM - Amostral" shows it and "CP - Contra
    // prova" hides it, so with CP the code is never typed.
    QString codigo = QStringLiteral("7");
    // 55 is an active leader. The Gravar cases use 56 for an inactive one and 999 for one that is
    // not registered, and each of these gets its own refusal.
    QString encarregado = QStringLiteral("55");
    // When true, the first entry of the material list is chosen, if the list has one; false leaves
    // the list unset so that the material check can fail.
    bool material = true;
};

// Each test runs on one database engine, chosen by the suite's parameter. SetUp leaves the user
// logged in at district 2000, inquiry 3, with the bulletin screens registered, so a test can open
// the screen or reach it through the menu.
class BulletinScreen : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first because the registers below are written into its
        // database.
        CanineDbTest::SetUp();
        // Adds the registers the header's lists read: areas, staff, categories and weeks.
        vetra::test::field_bulletin::addHeaderRegisters(db());
        // Ties sample type 2 to district 2000. This is why the material list holds exactly one
        // entry and why a saved bulletin's tipomat is 2.
        execSql(db(), QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                                     "numDistrito) values (1, 2, 2000)"));
        // Uses the same district and inquiry as bulletin5 and as the key of a saved Typed{}, so
        // the screen lists and saves in that district.
        logInAs(QStringLiteral("2000"));
        vetra::canine_survey::registerBulletinScreens(vetra::framework::screens());
    }

    // User 66 is the id that Gravar stores in cdauxsandig; the tests that save check for that
    // number. The inquiry goes into vNumInca, which becomes numinca, the first part of each
    // BulletinKey.
    void logInAs(const QString &district, const QString &inquiry = QStringLiteral("3"))
    {
        vetra::test::logIn(66, QStringLiteral("DIGITADOR"), district, QStringLiteral("REGIONAL"), QStringLiteral("OPE"));
        vetra::framework::session().vNumInca = inquiry;
    }

    // Waiting until the window is active is needed because the focus checks and QTest key clicks
    // that follow only reach an active window.
    std::unique_ptr<TfrmAtividadeCampoLeish> open()
    {
        auto screen = std::make_unique<TfrmAtividadeCampoLeish>();
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return screen;
    }

    // A new bulletin with every header field typed but its number.
    std::unique_ptr<TfrmAtividadeCampoLeish> openAddingWithoutNumber()
    {
        // A new bulletin with its number field empty, so a test can type the number itself and
        // decide whether Tab or Alt+G runs the number's check.
        auto s = open();
        act(*s, "actAppend");
        // Typed defaults with the number cleared; type() then writes an empty text into
        // dbeBoletim.
        Typed t;
        t.numero.clear();
        type(*s, t);
        return s;
    }

    // Fails when the action is missing or disabled. A failed ASSERT in this void helper only
    // returns from the helper, so the calling test keeps running and reports whatever follows.
    static void act(TfrmAtividadeCampoLeish &s, const char *name)
    {
        auto *a = child<QAction>(&s, QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name << " is disabled";
        a->trigger();
    }

    // Leaves the field as the user does, with Tab.
    static void leave(QWidget *field)
    {
        // The focus is set first so that Tab leaves this very field and runs its exit check.
        // Without it, the Tab would leave whichever field held the focus before.
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Writes the widgets directly with setText, so the exit checks of the fields do not run here.
    static void type(TfrmAtividadeCampoLeish &s, const Typed &t)
    {
        s.TabSheet1->dbeBoletim->setText(t.numero);
        s.TabSheet1->dbeCodArea->setText(t.area);
        // The category is chosen before the code because the category decides whether the code
        // field is visible.
        if (!t.categoria.isEmpty())
            s.TabSheet1->cbbCategoria->setCurrentIndex(s.TabSheet1->cbbCategoria->findText(t.categoria));
        // isVisibleTo asks about the screen's own state, so the test does not depend on the window
        // being shown on screen.
        if (s.TabSheet1->dbeCodCategoria->isVisibleTo(&s))
            s.TabSheet1->dbeCodCategoria->setText(t.codigo);
        if (t.material && s.TabSheet1->dblMeterialColetado->count() > 0)
            s.TabSheet1->dblMeterialColetado->setCurrentIndex(0);
        s.TabSheet1->dbeDataColeta->setText(t.coleta);
        // A collar exchange disables the delivery date, so its typed text is skipped rather than
        // written into a read-only field.
        if (s.TabSheet1->dbeDataEntrega->isEnabled())
            s.TabSheet1->dbeDataEntrega->setText(t.entrega);
        s.TabSheet1->dbeCodACE1->setText(t.ace1);
        s.TabSheet1->dbeCodACE2->setText(t.ace2);
        s.TabSheet1->dbeCod_Encarregado->setText(t.encarregado);
    }

    // A stored bulletin of district 2000 that passes every check.
    void addFullBulletin(const BulletinKey &k, const QVariant &numproto = {})
    {
        // Writes a stored bulletin whose values match the Typed defaults: area 21, agents 11 and
        // 12, category AM, code 7, leader 55, material 2, situation 0, typist 66. Its delivery
        // date is 10/03/2026, not the typed 05/03/2026, so the ProtocolDetach tests can see
        // whether the stored date was kept. A default numproto is an empty QVariant, stored as
        // null, so the bulletin has no protocol.
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, "
                               "cdauxsan1, cdauxsan2, catboletim, RaioCensitario, numsuperv, tipomat, sitboletim, numproto, "
                               "dtdigboletim, cdauxsandig) values (:i, :d, :b, 21, :c, :e, 11, 12, 'AM', 7, 55, 2, 0, :p, :t, 66)"),
                {{QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim},
                 {QStringLiteral("c"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                 {QStringLiteral("e"), QDateTime(QDate(2026, 3, 10), QTime(0, 0))},
                 {QStringLiteral("p"), numproto},
                 {QStringLiteral("t"), QDateTime(QDate(2026, 3, 1), QTime(10, 0))}});
    }

    // The column name is joined into the SQL text, while the key is passed as bound values. A null
    // QVariant means that the column is null or that no row matched.
    QVariant bulletinValue(const BulletinKey &k, const QString &column)
    {
        return scalar(db(),
                      QStringLiteral("select ") + column
                          + QStringLiteral(" from zk740041 where numinca = :i and numdistrito = :d and numboletim = :b"),
                      {{QStringLiteral("i"), k.numinca}, {QStringLiteral("d"), k.numdistrito}, {QStringLiteral("b"), k.numboletim}});
    }

    QStringList situations(const BulletinKey &k)
    {
        // Lists the situation of each sample of the bulletin, sorted by codamostra, so two samples
        // give a list in a stable order, such as {"C", "C"}.
        QStringList s;
        for (const QVariantList &row : rowsOf(db(),
                                              QStringLiteral("select Situacao from zk740042 where numinca = :i and "
                                                             "numdistrito = :d and numboletim = :b order by codamostra"),
                                              {{QStringLiteral("i"), k.numinca},
                                               {QStringLiteral("d"), k.numdistrito},
                                               {QStringLiteral("b"), k.numboletim}}))
            s << row.value(0).toString();
        return s;
    }

    void setSituation(const BulletinKey &k, const QString &situacao)
    {
        // Sets the same situation on every sample of the bulletin at once.
        execSql(db(), QStringLiteral("update zk740042 set Situacao = :s where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("s"), situacao},
                 {QStringLiteral("i"), k.numinca},
                 {QStringLiteral("d"), k.numdistrito},
                 {QStringLiteral("b"), k.numboletim}});
    }
};

// Inquiry 3, district 2000, bulletin 5: a stored bulletin in the logged-in user's district.
const BulletinKey bulletin5{3, 2000, 5};

} // namespace

// ---- Opening ----------------------------------------------------------------------------------------

TEST_P(BulletinScreen, OpensEmptyWithTheListsOfTheUsersDistrictAndLevel)
{
    // A bulletin is stored, yet the query opens empty: nothing is listed until Atualizar.
    addFullBulletin(bulletin5);
    auto s = open();
    EXPECT_EQ(s->windowTitle(), "030 - Atividade de campo leishmaniose.");
    EXPECT_EQ(s->qryBoletim().objectName(), "qryBoletim");
    EXPECT_TRUE(s->qryBoletim().isOpen());
    EXPECT_TRUE(s->qryBoletim().isEmpty());
    EXPECT_EQ(s->pageControl()->currentWidget(), s->TabSheet1);
    EXPECT_EQ(s->pageControl()->tabText(0), "&Boletim diário");
    EXPECT_EQ(s->pageControl()->tabText(1), "&Atividade de campo");
    // A district-level user gets nine categories. TheCentralLevelListsItsOwnCategories shows that
    // district 0 gets five, starting with another category.
    EXPECT_EQ(s->TabSheet1->cbbCategoria->count(), 9);
    EXPECT_EQ(s->TabSheet1->cbbCategoria->itemText(0), "AM - Amostral");
    EXPECT_EQ(s->TabSheet1->cbbCategoria->currentIndex(), -1);
    // Only the district's areas and its active staff.
    EXPECT_EQ(s->TabSheet1->dblDesc_area->count(), 2);
    QStringList leaders;
    for (int i = 0; i < s->TabSheet1->dblNome_encarregado->count(); ++i)
        leaders << s->TabSheet1->dblNome_encarregado->itemText(i);
    EXPECT_TRUE(leaders.contains("ENCARREGADO SILVA"));
    // The inactive leader is left out of the list, although Gravar still finds him by code and
    // refuses him as inactive.
    EXPECT_FALSE(leaders.contains("INATIVO COSTA"));
    // The material list: the district's configured materials.
    EXPECT_EQ(s->TabSheet1->dblMeterialColetado->count(), 1);
    // Nothing typed until Novo or Alterar.
    EXPECT_TRUE(s->TabSheet1->dbeBoletim->link().isReadOnly());
    EXPECT_TRUE(s->TabSheet1->dbeCodArea->link().isReadOnly());
    EXPECT_FALSE(s->TabSheet1->cbbCategoria->isEnabled());

    // Each action is looked up by object name and its shortcut compared, so renaming an action or
    // changing a key breaks this table.
    const std::pair<const char *, QKeySequence> shortcuts[] = {
        {"actAppend", QKeySequence(Qt::CTRL | Qt::Key_Insert)},  {"actEdit", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"actDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete)},  {"actRefresh", QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {"actPost", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return)}, {"actCancel", QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {"actFirst", QKeySequence(Qt::CTRL | Qt::Key_Home)},     {"actPrior", QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {"actNext", QKeySequence(Qt::CTRL | Qt::Key_Right)},     {"actLast", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {"actPesquisar", QKeySequence(Qt::CTRL | Qt::Key_P)},    {"actSair", QKeySequence(Qt::CTRL | Qt::Key_S)},
    };
    for (const auto &[name, key] : shortcuts) {
        auto *a = child<QAction>(s.get(), QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), key) << name;
    }

    // Atualizar lists the inquiry's bulletins of the district, category chosen by code.
    act(*s, "actRefresh");
    // Atualizar listed exactly the one stored bulletin. Its stored category 'AM' is shown as the
    // list's "AM - Amostral" and brings back the code field with the stored 7.
    ASSERT_EQ(s->qryBoletim().recordCount(), 1);
    EXPECT_EQ(s->TabSheet1->cbbCategoria->currentText(), "AM - Amostral");
    EXPECT_TRUE(s->TabSheet1->dbeCodCategoria->isVisibleTo(s.get()));
    EXPECT_EQ(s->TabSheet1->dbeCodCategoria->text(), "7");
    EXPECT_EQ(s->TabSheet1->dblNome_encarregado->currentText(), "ENCARREGADO SILVA");
    // An opening and a refresh that work show no message at all.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
}

TEST_P(BulletinScreen, TheCentralLevelListsItsOwnCategoriesAndEveryArea)
{
    // District "0" is the central level.
    logInAs(QStringLiteral("0"));
    auto s = open();
    // The central level gets five categories instead of the district's nine, and they start with
    // "AD - Adoção".
    ASSERT_EQ(s->TabSheet1->cbbCategoria->count(), 5);
    EXPECT_EQ(s->TabSheet1->cbbCategoria->itemText(0), "AD - Adoção");
    EXPECT_EQ(s->TabSheet1->dblDesc_area->count(), 3);
}

TEST_P(BulletinScreen, TheNameListsKeepTheirNamesForAssistiveToolsOnceChosen)
{
    auto s = open();
    act(*s, "actAppend");
    // Each name list and the accessible name it must keep. The name stays fixed, and the chosen
    // item shows up as the Value.
    const std::pair<vetra::ui::DbLookupCombo *, QString> lists[] = {
        {s->TabSheet1->dblDesc_area, QStringLiteral("Nome da área")},
        {s->TabSheet1->dblNome_ACE1, QStringLiteral("Nome do agente 1")},
        {s->TabSheet1->dblNome_ACE2, QStringLiteral("Nome do agente 2")},
        {s->TabSheet1->dblNome_ACE3, QStringLiteral("Nome do agente 3")},
        {s->TabSheet1->dblNome_encarregado, QStringLiteral("Nome do encarregado/ACE II")},
    };
    for (const auto &[list, name] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), name);
        EXPECT_TRUE(face->text(QAccessible::Value).isEmpty());
        // Each list needs an entry to choose. The last one is chosen, so the test does not rely on
        // the first entry being preselected.
        ASSERT_GT(list->count(), 0);
        const QString item = list->itemText(list->count() - 1);
        // The item is chosen with the mouse, as a user would, so the list's own signals run
        // instead of a setCurrentIndex call.
        vetra::test::chooseWithMouse(list, item);
        EXPECT_EQ(list->currentText(), item);
        EXPECT_EQ(face->text(QAccessible::Name), name);
        EXPECT_EQ(face->text(QAccessible::Value), item);
    }
}

TEST_P(BulletinScreen, TheCategoryTellsAssistiveToolsOfEachBulletinShown)
{
    addFullBulletin(bulletin5);
    addFullBulletin({3, 2000, 7});
    // Bulletin 7 becomes a contra prova with no code, so moving between 5 and 7 changes the
    // category both ways.
    execSql(db(), QStringLiteral("update zk740041 set catboletim = 'CP', RaioCensitario = null where numboletim = 7"));
    auto s = open();
    QComboBox *list = s->TabSheet1->cbbCategoria;
    const int amostral = list->findText(QStringLiteral("AM - Amostral"));
    const int contraProva = list->findText(QStringLiteral("CP - Contra prova"));
    ASSERT_GE(amostral, 0);
    ASSERT_GE(contraProva, 0);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), "Categoria:");

    // The log starts before Atualizar, and the take() after it clears the change caused by the
    // refresh, so each move below counts only its own event.
    vetra::test::AccessibleEventLog events;
    act(*s, "actRefresh");
    ASSERT_EQ(s->TabSheet1->dbeBoletim->text(), "5");
    EXPECT_EQ(face->text(QAccessible::Description), "AM - Amostral");
    EXPECT_EQ(vetra::test::selectedListItems(face), QList<int>{amostral});
    events.take(list, QAccessible::DescriptionChanged);

    // Next from 5 leads to 7 and Prior from 7 leads back to 5. Each move must change the
    // description once and select one matching item.
    const struct
    {
        const char *action, *number;
        QString category;
        int item;
    } moves[] = {{"actNext", "7", QStringLiteral("CP - Contra prova"), contraProva},
                 {"actPrior", "5", QStringLiteral("AM - Amostral"), amostral}};
    for (const auto &m : moves) {
        SCOPED_TRACE(m.action);
        act(*s, m.action);
        ASSERT_EQ(s->TabSheet1->dbeBoletim->text(), m.number);
        EXPECT_EQ(list->currentText(), m.category);
        EXPECT_EQ(face->text(QAccessible::Description), m.category);
        // Exactly one DescriptionChanged per move; none or two would mean the tools hear nothing
        // or hear it twice.
        EXPECT_EQ(events.take(list, QAccessible::DescriptionChanged), 1);
        EXPECT_EQ(vetra::test::selectedListItems(face), QList<int>{m.item});
        // The focus is not in the list, so no item is reported as focused, only as selected.
        EXPECT_EQ(vetra::test::focusedListItems(face), QList<int>{});
    }
}

// ---- Gravar: the checks in their order ------------------------------------------------------------

TEST_P(BulletinScreen, GravarChecksTheHeaderInOrder)
{
    // One way of breaking the header, with the district and inquiry it is typed under, and the
    // single box that Gravar must then show.
    struct Case
    {
        const char *name;
        const char *district;
        const char *inquiry;
        std::function<void(Typed &)> change;
        const char *message;
        Kind kind;
        const char *focused; // nullptr: no field
        // Answers queued for the recorder's question boxes, such as the No that refuses to go on
        // without a leader.
        std::vector<Button> answers = {};
    };
    // The cases follow Gravar's order. Each breaks one field of otherwise valid defaults, so each
    // message names the first check that fails. An area from another district (31) gets the same
    // text as an empty area.
    const Case cases[] = {
        {"number", "2000", "3", [](Typed &t) { t.numero.clear(); }, "Falta preencher o número do boletim.", Kind::Warning,
         "dbeBoletim"},
        {"area", "2000", "3", [](Typed &t) { t.area.clear(); }, "Falta preencher a área de abrangência.", Kind::Warning,
         "dbeCodArea"},
        {"area of another district", "2000", "3", [](Typed &t) { t.area = "31"; },
         "Falta preencher a área de abrangência.", Kind::Warning, "dbeCodArea"},
        {"collection", "2000", "3", [](Typed &t) { t.coleta.clear(); }, "Falta informar a data da coleta.", Kind::Warning,
         "dbeDataColeta"},
        {"delivery", "2000", "3", [](Typed &t) { t.entrega.clear(); },
         "Falta informar a data de entrega da amostra no laboratório.", Kind::Warning, "dbeDataEntrega"},
        {"agent 1", "2000", "3", [](Typed &t) { t.ace1.clear(); }, "Falta informar o agente sanitário 1.", Kind::Warning,
         "dbeCodACE1"},
        {"agent 2", "2000", "3", [](Typed &t) { t.ace2 = "99"; }, "Falta informar o agente sanitário 2.", Kind::Warning,
         "dbeCodACE2"},
        {"category", "2000", "3", [](Typed &t) { t.categoria.clear(); }, "Falta selecionar a categoria do boletim.",
         Kind::Warning, "cbbCategoria"},
        {"code missing", "2000", "3", [](Typed &t) { t.codigo.clear(); }, "Falta informar o código da categoria do boletim.",
         Kind::Warning, "dbeCodCategoria"},
        {"code of another district", "2000", "3", [](Typed &t) { t.codigo = "8"; }, "Código da categoria do boletim incorreto.",
         Kind::Warning, "dbeCodCategoria"},
        {"leader without code field", "2000", "3",
         [](Typed &t) {
             // With a contra prova, the leader is required: an empty one is a warning. With the
             // default AM, the same empty leader only asks whether to go on (case "no leader,
             // answered No").
             t.categoria = "CP - Contra prova";
             t.encarregado.clear();
         },
         "Falta informar o encarregado.", Kind::Warning, "dbeCod_Encarregado"},
        {"material", "2000", "3",
         [](Typed &t) {
             // CP is used because it hides the category code, so every earlier check passes and
             // the material check is the one reached.
             t.categoria = "CP - Contra prova";
             t.material = false;
         },
         "Falta selecionar o material biológico.", Kind::Warning, "dblMeterialColetado"},
        {"no leader, answered No", "2000", "3", [](Typed &t) { t.encarregado.clear(); },
         "O campo \"Encarreg./ACE II:\" não foi preenchido.\rDeseja continuar assim mesmo?", Kind::Question, nullptr,
         {QMessageBox::No}},
        {"inactive leader", "2000", "3", [](Typed &t) { t.encarregado = "56"; },
         "O \"Encarreg./ACE II:\"(Inativo Costa) está cadastrado como inativo.\rA operação não pode ser concluída.",
         Kind::Question, "dbeCod_Encarregado"},
        {"unknown leader", "2000", "3", [](Typed &t) { t.encarregado = "999"; },
         "O registro do \"Encarreg./ACE II:\" não foi encontrado. \rA operação não pode ser concluída.", Kind::Question,
         "dbeCod_Encarregado"},
        // The central level types neither area nor agents: the first refusal is the category.
        {"central without area and agents", "0", "3",
         [](Typed &t) {
             t.area.clear();
             t.ace1.clear();
             t.ace2.clear();
             t.categoria.clear();
         },
         "Falta selecionar a categoria do boletim.", Kind::Warning, "cbbCategoria"},
        // A collar exchange has no typed delivery date: the code is the first thing missing.
        {"collar exchange", "2000", "4",
         [](Typed &t) {
             t.categoria = "TC - Troca de coleira";
             t.entrega.clear();
             t.codigo.clear();
         },
         "Falta informar o código da categoria do boletim.", Kind::Warning, "dbeCodCategoria"},
    };
    // Every case logs in again and opens a new screen, since the district and inquiry differ from
    // case to case and no state may carry over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logInAs(QString::fromLatin1(c.district), QString::fromLatin1(c.inquiry));
        auto s = open();
        act(*s, "actAppend");
        Typed t;
        c.change(t);
        type(*s, t);
        // Cleared after typing, so only what Gravar shows is counted.
        recorder->clear();
        // Queued before Gravar, because a question box is answered while Gravar is still running.
        for (Button b : c.answers)
            recorder->answer(b);
        act(*s, "actPost");
        // Exactly one box: Gravar stops at the first refusal and shows nothing after it.
        ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join('|').toStdString();
        EXPECT_EQ(recorder->entries()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(recorder->entries()[0].kind, c.kind);
        // Each refusal puts the focus in the field it names. The question that is answered No
        // names no field.
        if (c.focused) {
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focused);
        }
        // Refused: still being typed, nothing written.
        EXPECT_EQ(s->qryBoletim().state(), vetra::db::Query::State::Insert);
        // No case writes a bulletin, whatever the refusal.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
    }
}

TEST_P(BulletinScreen, ANewBulletinIsSavedWithTheServersValuesAndLeadsToItsFirstSample)
{
    // A new bulletin saved from the defaults: the key comes from the session and the typed number,
    // and the stamps come from the login.
    auto s = open();
    act(*s, "actAppend");
    // Novo opens the number for typing and puts the focus in it.
    EXPECT_FALSE(s->TabSheet1->dbeBoletim->link().isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeBoletim);
    // Enter moves on to the next field.
    QTest::keyClick(s->TabSheet1->dbeBoletim, Qt::Key_Return);
    // Return moves the focus forward, like Tab, instead of triggering Gravar.
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeCodArea);
    type(*s, Typed{});
    // A new bulletin that saves shows the longer message and moves on to TabSheet2, the sample
    // page. An altered bulletin stays on TabSheet1 (see AnAlteredBulletinWritesBack).
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(),
              QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
    EXPECT_EQ(s->pageControl()->currentWidget(), s->TabSheet2);
    // Inquiry 3 and district 2000 come from the session, 10 from the typed number.
    const BulletinKey k{3, 2000, 10};
    EXPECT_EQ(bulletinValue(k, "catboletim").toString(), "AM");
    EXPECT_EQ(bulletinValue(k, "sitboletim").toInt(), 0);
    // 66 is the id of the logged-in user, from logInAs.
    EXPECT_EQ(bulletinValue(k, "cdauxsandig").toInt(), 66);
    EXPECT_EQ(bulletinValue(k, "RaioCensitario").toInt(), 7);
    EXPECT_EQ(bulletinValue(k, "numsuperv").toInt(), 55);
    EXPECT_EQ(bulletinValue(k, "tipomat").toInt(), 2);
    // A new bulletin starts with neither a protocol nor a laboratory code. Both decide later
    // whether the bulletin may be altered or deleted.
    EXPECT_TRUE(bulletinValue(k, "numproto").isNull());
    EXPECT_TRUE(bulletinValue(k, "codlab").isNull());
    EXPECT_FALSE(bulletinValue(k, "dtdigboletim").isNull());
    // The header keeps the saved bulletin, its number no longer typed.
    EXPECT_EQ(s->header().key, k);
    // After the save, the number is part of the key and can no longer be typed.
    EXPECT_TRUE(s->TabSheet1->dbeBoletim->link().isReadOnly());
}

TEST_P(BulletinScreen, TheSameNumberTwiceIsRefusedWhenTheNumberIsLeft)
{
    auto s = open();
    act(*s, "actAppend");
    type(*s, Typed{});
    act(*s, "actPost");
    // The first save must have stored its row before the duplicate test can mean anything.
    ASSERT_EQ(count(QStringLiteral("select count(*) from zk740041")), 1);
    // The save moved the screen to the sample page. Going back to page 0 lets the focus checks on
    // the number work.
    s->pageControl()->setCurrentIndex(0);
    recorder->clear();

    act(*s, "actAppend");
    s->TabSheet1->dbeBoletim->setText(QStringLiteral("10"));
    // The duplicate check runs when the number is left. Here 10 is already stored, so the warning
    // comes and the focus stays in the number.
    leave(s->TabSheet1->dbeBoletim);
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{"Boletim já cadastrado!"});
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeBoletim);
    // Another number passes.
    recorder->clear();
    // 11 is free, so leaving the field shows nothing.
    s->TabSheet1->dbeBoletim->setText(QStringLiteral("11"));
    leave(s->TabSheet1->dbeBoletim);
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(BulletinScreen, AnotherWorkstationSavingTheSameNumberFirstIsTheNumberAlreadyTaken)
{
    auto s = open();
    act(*s, "actAppend");
    // The number passes its check on leaving; another workstation then saves a bulletin of it.
    type(*s, Typed{});
    ASSERT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    {
        // A second connection stores bulletin 10 and finishes before Gravar, so the row is already
        // there when this screen saves.
        vetra::test::Workstations other(db().params(), 1);
        other.start([](vetra::db::Database &station, int) {
            vetra::test::execSql(station,
                                 QStringLiteral("insert into zk740041 (numboletim, numdistrito, numinca, sitboletim) "
                                                "values (10, 2000, 3, 0)"));
        });
        other.finish();
    }
    act(*s, "actPost");
    // Gravar meets the stored 10 and shows the same warning as the exit check. It is the only
    // message: no failed-save message follows.
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{"Boletim já cadastrado!"});
    EXPECT_EQ(recorder->texts().size(), 1) << recorder->texts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeBoletim);
    // Nothing of this workstation's was stored; what was typed is there to change.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 1);
    // The single stored row is the other workstation's, whose agent 1 is null; the typed 11 was
    // not written.
    EXPECT_TRUE(bulletinValue({3, 2000, 10}, "cdauxsan1").isNull());
    // The typed row stays in insert state with its values, so the user can change the number and
    // save again.
    EXPECT_EQ(s->qryBoletim().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(s->TabSheet1->dbeCodACE1->text(), "11");
}

// As a user meets it: the number typed passes, another workstation saves it, and Gravar's box
// says it is taken. Once the box is answered from the keyboard the focus is in the number, and a
// number typed there at once is the one saved: it replaces the taken one, whether Gravar was the
// tool bar's with the focus in another field or the page's Alt+G with the focus in the number.
TEST_P(BulletinScreen, ANumberTypedAtOnceAfterTheTakenNumberBoxIsTheOneSaved)
{
    // One way of pressing Gravar. Both must end with the retyped number being saved.
    struct Way
    {
        const char *name;
        bool leaveTheNumber; // with Tab, before the other workstation saves
        std::function<void(TfrmAtividadeCampoLeish &)> gravar;
    };
    const Way ways[] = {
        {"the tool bar's Gravar", true,
         [](TfrmAtividadeCampoLeish &s) {
             // Clicks the tool bar's button for actPost with the mouse, as a user does, with the
             // focus wherever it was left.
             auto *bar = child<QToolBar>(&s, QStringLiteral("ToolBar1"));
             ASSERT_NE(bar, nullptr);
             QWidget *button = bar->widgetForAction(child<QAction>(&s, QStringLiteral("actPost")));
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"Alt+G in the number", false,
         [](TfrmAtividadeCampoLeish &) { vetra::test::press(Qt::Key_G, Qt::AltModifier); }},
    };
    // The warning as a box shows it. The recorder, by contrast, keeps the screen's own text.
    const QString taken = QStringLiteral("Boletim já cadastrado!");
    // A box shows the screen's \r as a new line.
    const QString saved = QStringLiteral("Operação realizada com sucesso!\nA seguencia do boletim será iniciada.");
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Clears the table before each way, because the previous way stored 170 and 171.
        execSql(db(), QStringLiteral("delete from zk740041"));
        auto s = openAddingWithoutNumber();
        QLineEdit *number = s->TabSheet1->dbeBoletim;
        vetra::test::type(number, QStringLiteral("170"));
        // Tab runs the number's exit check while 170 is still free. The Alt+G way skips it, so its
        // check runs at Gravar.
        if (way.leaveTheNumber) {
            vetra::test::press(Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), number);
        }
        // No box so far: 170 passed, or was not yet checked.
        ASSERT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
        {
            vetra::test::Workstations other(db().params(), 1);
            other.start([](vetra::db::Database &station, int) {
                vetra::test::execSql(station,
                                     QStringLiteral("insert into zk740041 (numboletim, numdistrito, numinca, sitboletim) "
                                                    "values (170, 2000, 3, 0)"));
            });
            other.finish();
        }

        // Unlike the recorder, these are real boxes, answered as they appear, so the focus and
        // window activation behave as they do for a user.
        vetra::test::AnsweredBoxes boxes;
        // A mnemonic clicks its button a moment after the key.
        const auto gravar = [&](int boxesThen) {
            // Returns true once the expected number of boxes has been answered and the screen is
            // active again, so the focus test that follows sees the screen and not the box.
            way.gravar(*s);
            return QTest::qWaitFor([&] { return boxes.texts().size() == boxesThen; })
                   && QTest::qWaitForWindowActive(s.get());
        };
        // The first Gravar meets the other workstation's 170: one box, the taken warning.
        ASSERT_TRUE(gravar(1));
        ASSERT_EQ(boxes.texts(), QStringList{taken}) << boxes.texts().join('|').toStdString();
        // Once the box is answered, the focus is back in the number, so the next keys go there.
        ASSERT_EQ(QApplication::focusWidget(), number);

        // Typed into whatever has the focus; the result can only be 171 if the focus really is in
        // the number.
        vetra::test::type(QStringLiteral("171"));
        EXPECT_TRUE(gravar(2));
        // The second Gravar adds only the success box, so the taken warning does not come back for
        // 171.
        EXPECT_EQ(boxes.texts(), (QStringList{taken, saved})) << boxes.texts().join('|').toStdString();
        // The other workstation's 170 and this one's bulletin, under the number typed last.
        const auto rows = rowsOf(db(), QStringLiteral("select numboletim, cdauxsan1 from zk740041 order by numboletim"));
        // Two rows: 170, the other workstation's with a null agent, and 171, this screen's with
        // agent 11.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0][0].toLongLong(), 170);
        EXPECT_TRUE(rows[0][1].isNull());
        EXPECT_EQ(rows[1][0].toLongLong(), 171);
        EXPECT_EQ(rows[1][1].toInt(), 11);
    }
}

TEST_P(BulletinScreen, AFailedSaveSaysSoAndKeepsTheRowAsTyped)
{
    // The database refuses every write to the bulletin table, so Gravar's insert fails.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740041"));
    auto s = open();
    act(*s, "actAppend");
    type(*s, Typed{});
    act(*s, "actPost");
    // The only message is the generic save error, with no success text and no move to the sample
    // page.
    EXPECT_EQ(recorder->texts(), QStringList{"Erro ao gravar!"});
    // The row keeps its insert state and every typed value, so the user can save again once the
    // fault is gone.
    EXPECT_EQ(s->qryBoletim().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(s->TabSheet1->dbeBoletim->text(), "10");
    EXPECT_EQ(s->TabSheet1->dbeCodACE1->text(), "11");
    EXPECT_EQ(s->TabSheet1->cbbCategoria->currentText(), "AM - Amostral");
    EXPECT_EQ(s->pageControl()->currentWidget(), s->TabSheet1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
}

TEST_P(BulletinScreen, ALetterInANumberFieldGetsTheConversionMessage)
{
    auto s = open();
    act(*s, "actAppend");
    Typed t;
    // "1a" cannot be read as an integer agent code.
    t.ace1 = QStringLiteral("1a");
    type(*s, t);
    // Gravar is clicked on the page's own button rather than through actPost; the button must
    // reach the same save.
    QTest::mouseClick(s->TabSheet1->bmpGravarBoletimDiario, Qt::LeftButton);
    const QStringList errors = recorder->texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1) << recorder->texts().join('|').toStdString();
    // The conversion error comes as an Error box, and the row stays in editing with nothing
    // stored.
    EXPECT_EQ(errors[0], "'1a' não é um valor inteiro válido");
    EXPECT_TRUE(s->qryBoletim().isEditing());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
}

// ---- Dates ------------------------------------------------------------------------------------------

TEST_P(BulletinScreen, TheDeliveryDateIsAtMostFifteenDaysAfterTheCollection)
{
    auto s = open();
    act(*s, "actAppend");
    // Leaving the collection date fills the epidemiological week from the week registers:
    // 01/03/2026 falls in "SE 09/2026".
    s->TabSheet1->dbeDataColeta->setText(QStringLiteral("01/03/2026"));
    leave(s->TabSheet1->dbeDataColeta);
    EXPECT_EQ(s->TabSheet1->dbeSemanaEpidemiologica->text(), "SE 09/2026");

    // 16/03/2026 is 15 days after 01/03/2026, the longest delay allowed, so it is accepted and
    // stored in dtentrega.
    s->TabSheet1->dbeDataEntrega->setText(QStringLiteral("16/03/2026"));
    leave(s->TabSheet1->dbeDataEntrega);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtentrega")).asDate(), QDate(2026, 3, 16));

    // 17/03/2026 is 16 days after. The delivery date, the collection date and the week are all
    // cleared, and the focus goes back to the collection date with its text ready to be replaced.
    s->TabSheet1->dbeDataEntrega->setText(QStringLiteral("17/03/2026"));
    leave(s->TabSheet1->dbeDataEntrega);
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"O prazo de entrega está ultrapassando 15 dias."});
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("dtentrega")).isNull());
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("dtcoleta")).isNull());
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("nridesep")).isNull());
    EXPECT_TRUE(s->TabSheet1->dbeDataColeta->typedValue().isNull());
    EXPECT_TRUE(s->TabSheet1->dbeDataEntrega->typedValue().isNull());
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeDataColeta);
    EXPECT_TRUE(vetra::test::readyForRetype(s->TabSheet1->dbeDataColeta));

    // A delivery before the collection.
    recorder->clear();
    // Both dates are written before the delivery date is left, so the order check compares 05/03
    // with 04/03 and clears the collection date.
    s->TabSheet1->dbeDataColeta->setText(QStringLiteral("05/03/2026"));
    s->TabSheet1->dbeDataEntrega->setText(QStringLiteral("04/03/2026"));
    leave(s->TabSheet1->dbeDataEntrega);
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Data da coleta não pode ser maior que a data da entrega."});
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("dtcoleta")).isNull());
}

// The week is worked out again by Gravar from the collection date it stores: a date left before
// its week was registered is stored with the week; a date in no week is refused on the date.
TEST_P(BulletinScreen, GravarStoresTheWeekOfTheCollectionDateOrRefusesTheDate)
{
    auto s = open();
    act(*s, "actAppend");
    Typed t;
    // No week registered in the fixture holds 10/03/2026, so leaving this date finds no week.
    t.coleta = QStringLiteral("10/03/2026");
    t.entrega = QStringLiteral("12/03/2026");
    type(*s, t);
    leave(s->TabSheet1->dbeDataColeta);
    // Leaving the date left the week empty without a message, so only Gravar can refuse it.
    ASSERT_TRUE(s->qryBoletim().field(QStringLiteral("nridesep")).isNull());
    // The focus is moved to another field, so the date is not left again before Gravar.
    s->TabSheet1->dbeCodACE1->setFocus(Qt::OtherFocusReason);

    recorder->clear();
    act(*s, "actPost");
    // Gravar looks the week up again from the stored date, refuses it with a single warning and
    // goes back to the date for retyping, without writing anything.
    EXPECT_EQ(recorder->texts(), QStringList{"Semana Epidemiológica Inválida"});
    EXPECT_EQ(recorder->texts(Kind::Warning).size(), 1);
    EXPECT_TRUE(vetra::test::readyForRetype(s->TabSheet1->dbeDataColeta));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
    EXPECT_TRUE(s->qryBoletim().isEditing());

    // Another workstation registers the week; the date is not left again.
    execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values "
                                 "(2026, 10, :i, :f, 'SE 10/2026')"),
            {{QStringLiteral("i"), QDate(2026, 3, 8)}, {QStringLiteral("f"), QDate(2026, 3, 14)}});
    // After week 10 (08/03 to 14/03/2026) has been registered, Gravar alone finds it for 10/03,
    // although the date was never left again, and stores "SE 10/2026".
    recorder->clear();
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
    EXPECT_EQ(bulletinValue({3, 2000, 10}, QStringLiteral("nridesep")).toString(), "SE 10/2026");
}

// The server is lost while the collection date is left: the lost server's box once, the focus back
// in the date with its text selected, the delivery date as it was; the date retyped at once goes
// into the date, and Gravar stores it with its week. A week look-up lost at Gravar writes nothing.
TEST_P(BulletinScreen, ACollectionDateLeftWhileTheServerIsLostKeepsTheFocusAndGravarStoresItsWeek)
{
    auto s = open();
    act(*s, "actAppend");
    type(*s, Typed{});
    vetra::ui::DbEdit *date = s->TabSheet1->dbeDataColeta;
    const QString delivery = s->TabSheet1->dbeDataEntrega->text();
    // The text a lost connection shows, named after this test's server.
    const QString lost = vetra::db::DbError::connectionLostText(db().serverName());
    date->setFocus(Qt::OtherFocusReason);
    recorder->clear();
    // Armed, the database fails its next statement as a lost connection. Here that statement is
    // the week look-up run by leaving the date with Tab.
    vetra::db::Database::armLostServer();
    vetra::test::press(Qt::Key_Tab);
    // The flag is consumed, so one statement met the lost server. The single box confirms that the
    // failure was reported once.
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    EXPECT_EQ(recorder->texts(), QStringList{lost});
    EXPECT_TRUE(vetra::test::readyForRetype(date));
    // The delivery date is not cleared, unlike when the 15-day rule fails.
    EXPECT_EQ(s->TabSheet1->dbeDataEntrega->text(), delivery);
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("nridesep")).isNull());

    // Typed as bare digits, the date's mask shows it as 02/03/2026. Because it lands in the date
    // and not in the delivery date, the focus was back in the date.
    vetra::test::type(QStringLiteral("02032026"));
    EXPECT_EQ(date->text(), "02/03/2026");
    EXPECT_EQ(s->TabSheet1->dbeDataEntrega->text(), delivery);
    vetra::test::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeDataEntrega);

    // The week's look-up is the first statement of Gravar: it fails, and no row is written.
    recorder->clear();
    // Armed again just before Gravar: the week look-up is the first statement, so it fails and
    // nothing is written.
    vetra::db::Database::armLostServer();
    vetra::test::click(s->TabSheet1->bmpGravarBoletimDiario);
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    EXPECT_EQ(recorder->texts(), QStringList{lost});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
    // The row stays in editing after the lost server, so the next Gravar can save it.
    ASSERT_TRUE(s->qryBoletim().isEditing());

    recorder->clear();
    vetra::test::click(s->TabSheet1->bmpGravarBoletimDiario);
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
    // With the server back, Gravar stores the retyped date and its week, SE 09/2026.
    EXPECT_EQ(bulletinValue({3, 2000, 10}, QStringLiteral("dtcoleta")).toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(bulletinValue({3, 2000, 10}, QStringLiteral("nridesep")).toString(), "SE 09/2026");
}

TEST_P(BulletinScreen, TheCollectionDateMustFallInTheInquirysCycle)
{
    auto s = open();
    act(*s, "actAppend");
    // 20/12/2025 lies outside inquiry 3's cycle.
    s->TabSheet1->dbeDataColeta->setText(QStringLiteral("20/12/2025"));
    leave(s->TabSheet1->dbeDataColeta);
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{"Data fora do ciclo do inquérito canino!"});
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeDataColeta);
    // The date is kept; no week holds it.
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtcoleta")).asDate(), QDate(2025, 12, 20));
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("nridesep")).isNull());

    recorder->clear();
    // 31/02/2026 does not exist, so the date is refused as invalid (a Warning) before any cycle
    // check.
    s->TabSheet1->dbeDataColeta->setText(QStringLiteral("31/02/2026"));
    leave(s->TabSheet1->dbeDataColeta);
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{"Data invalida!"});
    EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeDataColeta);

    // The cycle's last day is in it, also when the cycle's end was written as a date alone.
    execSql(db(), QStringLiteral("update zk740040 set dtfiminca = :f where numinca = 3"),
            {{QStringLiteral("f"), QDate(2026, 12, 31)}});
    // With the cycle's end stored as a date at midnight, 31/12/2026 must still count as inside the
    // cycle.
    recorder->clear();
    s->TabSheet1->dbeDataColeta->setText(QStringLiteral("31/12/2026"));
    leave(s->TabSheet1->dbeDataColeta);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtcoleta")).asDate(), QDate(2026, 12, 31));
}

// ---- Alterar: the release test ----------------------------------------------------------------------

TEST_P(BulletinScreen, AlterarMakesTheReleaseTest)
{
    // The release limits are derived from the server's clock, so the comparison does not depend on
    // the client's time.
    const QDateTime now = db().serverNow();
    struct Case
    {
        const char *name;
        int numboletim;
        QVariant numproto;
        // An invalid QDateTime means that no release row is added.
        QDateTime limit; // invalid: no release
        bool alterable;
        const char *messageStart;
    };
    // A bulletin with no protocol can always be altered. One with a protocol only while a release
    // has a limit still ahead of the server's clock: a limit one day ahead allows it, one that
    // ended an hour ago refuses it, and no release refuses it.
    const Case cases[] = {
        {"no protocol", 1, {}, {}, true, nullptr},
        {"no protocol, with a release", 2, {}, now.addDays(-3), true, nullptr},
        {"protocol, no release", 3, 40, {}, false, "Boletim não autorizado para alteração!\rEntre em contato com laboratório."},
        {"protocol, released until tomorrow", 4, 41, now.addDays(1), true, nullptr},
        {"protocol, release ended an hour ago", 5, 42, now.addSecs(-3600), false,
         "Boletim fora da data/hora de liberação. Data Limite: "},
    };
    // Each release added gets the next id, 1, 2, 3, so the ids do not collide across cases.
    int release = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BulletinKey k{3, 2000, c.numboletim};
        addFullBulletin(k, c.numproto);
        if (c.limit.isValid())
            addRelease(++release, k, c.limit);
        auto s = open();
        // Loads exactly this bulletin into the query, as a search would.
        s->showBulletin(k);
        ASSERT_EQ(s->qryBoletim().recordCount(), 1);
        recorder->clear();
        act(*s, "actEdit");
        // Alterar goes into edit state exactly when the case allows it; otherwise the state stays
        // as it was.
        EXPECT_EQ(s->qryBoletim().state() == vetra::db::Query::State::Edit, c.alterable);
        if (c.alterable) {
            EXPECT_TRUE(recorder->texts().isEmpty());
            // Alterar unlocks the fields other than the key.
            EXPECT_FALSE(s->TabSheet1->dbeCodArea->link().isReadOnly());
            // The key stays.
            EXPECT_TRUE(s->TabSheet1->dbeBoletim->link().isReadOnly());
        } else {
            ASSERT_EQ(recorder->texts(Kind::Info).size(), 1);
            // Only the start is compared because the message goes on with the release's limit date
            // and time.
            EXPECT_TRUE(recorder->texts(Kind::Info)[0].startsWith(QString::fromUtf8(c.messageStart)))
                << recorder->texts(Kind::Info)[0].toStdString();
        }
    }
}

TEST_P(BulletinScreen, TheActionShortcutsWorkWithTheFocusInAnyField)
{
    addFullBulletin(bulletin5);
    addFullBulletin({3, 2000, 6});
    auto s = open();
    s->TabSheet1->dbeBoletim->setFocus(Qt::OtherFocusReason);
    // Ctrl+F5 is Atualizar's shortcut, pressed with the focus in a field; it lists both bulletins.
    QTest::keyClick(s->TabSheet1->dbeBoletim, Qt::Key_F5, Qt::ControlModifier);
    ASSERT_EQ(s->qryBoletim().recordCount(), 2);
    auto shown = [&] { return s->TabSheet1->dbeBoletim->text(); };

    // An edit, a list and a date field, each of which has its own use for these keys.
    QWidget *const fields[] = {s->TabSheet1->dbeBoletim, s->TabSheet1->dblDesc_area, s->TabSheet1->dbeDataColeta};
    struct Move
    {
        Qt::Key key;
        int fromRow;
        const char *shown;
    };
    // fromRow puts the query on the row from which each key must move: Home and Left from row 1
    // land on 5, Right and End from row 0 land on 6. A key with no effect therefore fails.
    const Move moves[] = {{Qt::Key_Home, 1, "5"}, {Qt::Key_Left, 1, "5"}, {Qt::Key_Right, 0, "6"}, {Qt::Key_End, 0, "6"}};
    for (QWidget *field : fields) {
        for (const Move &m : moves) {
            SCOPED_TRACE(field->objectName().toStdString() + " " + QKeySequence(m.key).toString().toStdString());
            // The row is set directly so each key starts from a known place.
            s->qryBoletim().moveTo(m.fromRow);
            field->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(field->hasFocus());
            // Ctrl plus these keys must reach the screen's actions even from a list or a date
            // field, which could use them for themselves.
            QTest::keyClick(field, m.key, Qt::ControlModifier);
            EXPECT_EQ(shown(), QString::fromLatin1(m.shown));
        }
        SCOPED_TRACE(field->objectName().toStdString() + " Ctrl+A");
        field->setFocus(Qt::OtherFocusReason);
        // Ctrl+A is Alterar's shortcut, although an edit would otherwise use it to select all.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(s->qryBoletim().state(), vetra::db::Query::State::Edit);
        // Cancelar leaves editing, so the next field starts from browsing.
        act(*s, "actCancel");
        ASSERT_FALSE(s->qryBoletim().isEditing());
    }
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
}

TEST_P(BulletinScreen, AlterarWithoutABulletinOpensTheSearch)
{
    auto s = open();
    bool searched = false;
    // Registered before Alterar, because the search opens as a modal window that would block the
    // test until closed.
    whenModalShown([&](QWidget *w) { searched = w->inherits("TfrmPesq_AtividadeCampoLeish"); });
    act(*s, "actEdit");
    // With nothing listed, Alterar says to find the record first and opens the search, without
    // going into edit state.
    EXPECT_EQ(recorder->texts(), QStringList{"Localise a registro a ser alterado."});
    EXPECT_TRUE(searched);
    EXPECT_FALSE(s->qryBoletim().isEditing());
}

TEST_P(BulletinScreen, AnAlteredBulletinWritesBackAndKeepsItsStamp)
{
    addFullBulletin(bulletin5);
    auto s = open();
    s->showBulletin(bulletin5);
    act(*s, "actEdit");
    s->TabSheet1->dbeCodACE2->setText(QStringLiteral("13"));
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});
    EXPECT_EQ(bulletinValue(bulletin5, "cdauxsan2").toInt(), 13);
    // The fields that were not typed keep their stored values, including the typist 66.
    EXPECT_EQ(bulletinValue(bulletin5, "catboletim").toString(), "AM");
    EXPECT_EQ(bulletinValue(bulletin5, "cdauxsandig").toInt(), 66);
    // An alteration stays on the header page, while a new bulletin moves on to the samples.
    EXPECT_EQ(s->pageControl()->currentWidget(), s->TabSheet1);
}

// ---- The delivery date of a protocolled bulletin --------------------------------------------------

class ProtocolDetach : public BulletinScreen
{
protected:
    // Bulletin 5 has protocol 40 and a release until tomorrow, so Alterar is allowed, and two
    // samples are in situation "C".
    void SetUp() override
    {
        BulletinScreen::SetUp();
        addFullBulletin(bulletin5, 40);
        addRelease(1, bulletin5, db().serverNow().addDays(1));
        addSample(bulletin5, QStringLiteral("2A5"));
        addSample(bulletin5, QStringLiteral("2B5"));
        setSituation(bulletin5, QStringLiteral("C"));
    }

    // The answer is queued before the delivery date is left, because leaving it asks the question
    // while the test waits.
    std::unique_ptr<TfrmAtividadeCampoLeish> changeDelivery(Button answer)
    {
        auto s = open();
        s->showBulletin(bulletin5);
        act(*s, "actEdit");
        EXPECT_TRUE(s->qryBoletim().isEditing());
        recorder->answer(answer);
        // 12/03 differs from the stored 10/03, which is what raises the protocol question.
        s->TabSheet1->dbeDataEntrega->setText(QStringLiteral("12/03/2026"));
        leave(s->TabSheet1->dbeDataEntrega);
        EXPECT_EQ(recorder->texts(Kind::Question),
                  QStringList{"A data de entrega KOLVA foi alterada, deseja excluir o protocolo para as amostras deste "
                              "boletim?"});
        return s;
    }

    // The stored state before any detach: protocol 40, delivery 10/03, both samples in "C".
    void expectUntouched()
    {
        EXPECT_EQ(bulletinValue(bulletin5, "numproto").toInt(), 40);
        EXPECT_EQ(bulletinValue(bulletin5, "dtentrega").toDateTime().date(), QDate(2026, 3, 10));
        EXPECT_EQ(situations(bulletin5), (QStringList{"C", "C"}));
    }
};

TEST_P(ProtocolDetach, YesDetachesTheProtocolOnlyWithTheSaveOfTheNewDate)
{
    auto s = changeDelivery(QMessageBox::Yes);
    // Nothing moves before Gravar.
    expectUntouched();
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtentrega")).asDate(), QDate(2026, 3, 12));
    recorder->clear();
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(),
              (QStringList{"Operação realizada com sucesso!",
                           "Protocolo excluído, clique em atualizar para efetivar a mudança na data de entrega KOLVA"}));
    // Gravar stores the new date, clears the bulletin's protocol and puts every sample back in
    // "A", all in one save.
    EXPECT_TRUE(bulletinValue(bulletin5, "numproto").isNull());
    EXPECT_EQ(bulletinValue(bulletin5, "dtentrega").toDateTime().date(), QDate(2026, 3, 12));
    EXPECT_EQ(situations(bulletin5), (QStringList{"A", "A"}));
    // The protocol row itself is the laboratory's.
}

TEST_P(ProtocolDetach, CancelarAfterYesLeavesEverythingAsItWas)
{
    auto s = changeDelivery(QMessageBox::Yes);
    // Cancelar drops both the new date and the Yes, so nothing is detached.
    act(*s, "actCancel");
    expectUntouched();
    // A later change of another field saves without detaching.
    act(*s, "actEdit");
    s->TabSheet1->dbeCodACE2->setText(QStringLiteral("13"));
    act(*s, "actPost");
    // The Yes given before Cancelar is not remembered: a later save of another field keeps
    // protocol 40.
    EXPECT_EQ(bulletinValue(bulletin5, "numproto").toInt(), 40);
    EXPECT_EQ(situations(bulletin5), (QStringList{"C", "C"}));
}

TEST_P(ProtocolDetach, NoPutsTheStoredDateBack)
{
    auto s = changeDelivery(QMessageBox::No);
    // No puts the stored 10/03 back into the row at once, so the Gravar that follows changes
    // nothing.
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtentrega")).asDate(), QDate(2026, 3, 10));
    act(*s, "actPost");
    expectUntouched();
}

TEST_P(ProtocolDetach, ASaveFailingHalfWayDetachesNothing)
{
    // The samples' update fails after the bulletin lost its protocol number.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740042"), QStringLiteral("UPDATE"));
    auto s = changeDelivery(QMessageBox::Yes);
    recorder->clear();
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(), QStringList{"Erro ao gravar!"});
    // Nothing stays of the half-done save: protocol 40, delivery 10/03 and "C" are still stored,
    // so both updates were undone together.
    expectUntouched();
    EXPECT_TRUE(s->qryBoletim().isEditing());
    // The row keeps the typed 12/03 in editing, so Gravar can be tried again.
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtentrega")).asDate(), QDate(2026, 3, 12));
}

TEST_P(ProtocolDetach, ALaboratoryCodeKeepsTheStoredDate)
{
    // Once a laboratory code is stored, the delivery date cannot change, whatever the protocol.
    execSql(db(), QStringLiteral("update zk740041 set codlab = 'K000123'"));
    auto s = open();
    s->showBulletin(bulletin5);
    act(*s, "actEdit");
    s->TabSheet1->dbeDataEntrega->setText(QStringLiteral("12/03/2026"));
    leave(s->TabSheet1->dbeDataEntrega);
    EXPECT_EQ(recorder->texts(Kind::Info),
              QStringList{"Não é possível fazer a alteração da data de entrega, código KOLVA já incorporado ao boletim"});
    // The message is informative, and the stored 10/03 goes back into the row without any
    // question.
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtentrega")).asDate(), QDate(2026, 3, 10));
}

// ---- Excluir ----------------------------------------------------------------------------------------

TEST_P(BulletinScreen, ExcluirReturnsTheCollarsOnceAndLogs)
{
    addFullBulletin(bulletin5);
    // The collar sizes of the samples: two P, one G and one NENHUM, which returns nothing.
    addSample(bulletin5, QStringLiteral("2A5"), QStringLiteral("P"));
    addSample(bulletin5, QStringLiteral("2B5"), QStringLiteral("NENHUM"));
    addSample(bulletin5, QStringLiteral("2C5"), QStringLiteral("P"));
    addSample(bulletin5, QStringLiteral("2D5"), QStringLiteral("G"));
    // The balance of the district's leader 55, who is bulletin 5's numsuperv, starts at small 3,
    // medium 4, large 5.
    execSql(db(), QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                                 "qt_coleira_media_pronta, qt_coleira_grande_pronta) values (1, 2000, 55, 3, 4, 5)"));
    auto s = open();
    s->showBulletin(bulletin5);
    recorder->answer(QMessageBox::Yes);
    act(*s, "actDelete");
    EXPECT_EQ(recorder->texts(),
              (QStringList{"O boletim será excluído definitivamente!\rDeseja continuar?", "Operação realizada com sucesso!"}));
    // Two small collars return: 3 + 2 = 5. One large: 5 + 1 = 6. Medium stays at 4. Each collar is
    // counted once.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, "
                                          "qt_coleira_grande_pronta from coleira_saldo")),
              (QList<QVariantList>{{5, 4, 6}}));
    const QList<QVariantList> journal = rowsOf(
        db(), QStringLiteral("select operacao, qt_coleira_pequena_pronta, qt_coleira_grande_pronta from Coleira_transacoes"));
    // One journal row for the deletion, named with the bulletin's number and holding the same 2
    // small and 1 large.
    ASSERT_EQ(journal.size(), 1);
    EXPECT_EQ(journal[0][0].toString(), "DeletaBoletim-5");
    EXPECT_EQ(journal[0][1].toInt(), 2);
    EXPECT_EQ(journal[0][2].toInt(), 1);
    // The bulletin and its samples are gone, and the log has one line for the deletion.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral("select descricao from tablog")).toString(), "Exclusão de boletim bem sucedido.");
    EXPECT_TRUE(s->qryBoletim().isEmpty());
}

TEST_P(BulletinScreen, ExcluirRefusesAProtocolledBulletinAndStopsOnNo)
{
    addFullBulletin(bulletin5, 40);
    addFullBulletin({3, 2000, 6});
    auto s = open();
    s->showBulletin(bulletin5);
    act(*s, "actDelete");
    // A protocolled bulletin is refused before the question is even asked. The message names
    // protocol 40 and bulletin 5.
    EXPECT_EQ(recorder->texts(), QStringList{"Boletim protocolado não pode ser excluído.\rProtocolo: 40  Boletim: 5"});

    recorder->clear();
    s->showBulletin({3, 2000, 6});
    recorder->answer(QMessageBox::No);
    act(*s, "actDelete");
    EXPECT_EQ(recorder->texts(), QStringList{"O boletim será excluído definitivamente!\rDeseja continuar?"});
    // No keeps both bulletins and writes no log.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tablog")), 0);
}

// "Não" to Excluir's question during an alteration leaves it going with what was typed; Gravar
// then stores it.
TEST_P(BulletinScreen, NoToExcluirKeepsTheAlterationTyped)
{
    addFullBulletin(bulletin5);
    auto s = open();
    s->showBulletin(bulletin5);
    act(*s, "actEdit");
    // Typed key by key, so the field's own editing runs as it does for a user.
    vetra::test::type(s->TabSheet1->dbeCodACE2, QStringLiteral("13"));
    recorder->answer(QMessageBox::No);
    act(*s, "actDelete");
    EXPECT_EQ(recorder->texts(), QStringList{"O boletim será excluído definitivamente!\rDeseja continuar?"});
    // No leaves the alteration in edit state with the typed 13, which Gravar then stores.
    EXPECT_EQ(s->qryBoletim().state(), vetra::db::Query::State::Edit);
    EXPECT_EQ(s->TabSheet1->dbeCodACE2->text(), QStringLiteral("13"));

    recorder->clear();
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});
    EXPECT_EQ(bulletinValue(bulletin5, "cdauxsan2").toInt(), 13);
}

// "Não" to Excluir's question, asked by its keys from "Agente 2:" with the caret after the first
// digit: the code keeps its caret, and the digit typed next goes there and is stored so.
TEST_P(BulletinScreen, NoToExcluirKeepsTheCaretInTheAgentsCode)
{
    addFullBulletin(bulletin5);
    auto s = open();
    s->showBulletin(bulletin5);
    act(*s, "actEdit");
    QLineEdit *code = s->TabSheet1->dbeCodACE2;
    code->setFocus(Qt::OtherFocusReason);
    // Selecting all and typing "1" replaces the stored 12 with 1, leaving the caret after that
    // digit.
    code->selectAll();
    vetra::test::type(code, QStringLiteral("1"));
    {
        vetra::test::AnsweredBoxes boxes(QMessageBox::No);
        // Ctrl+Delete is Excluir's shortcut. The real box is answered No.
        vetra::test::press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(boxes.texts().size(), 1);
    }
    EXPECT_EQ(s->qryBoletim().state(), vetra::db::Query::State::Edit);
    // The screen must be active again before the focus and caret can be checked.
    ASSERT_TRUE(QTest::qWaitFor([&s] { return s->isActiveWindow(); }));
    ASSERT_TRUE(code->hasFocus());
    // The caret stays after the first digit instead of moving to the start or the end, so the next
    // "3" makes 13.
    EXPECT_EQ(code->cursorPosition(), 1);
    vetra::test::type(QStringLiteral("3"));
    EXPECT_EQ(code->text(), QStringLiteral("13"));
    recorder->clear();
    act(*s, "actPost");
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});
    EXPECT_EQ(bulletinValue(bulletin5, "cdauxsan2").toInt(), 13);
}

// ---- Pesquisar, Sair, the third agent ---------------------------------------------------------------

TEST_P(BulletinScreen, PesquisarLoadsTheChosenBulletin)
{
    addFullBulletin(bulletin5);
    addFullBulletin({3, 2000, 7});
    execSql(db(), QStringLiteral("update zk740041 set catboletim = 'CP', RaioCensitario = null where numboletim = 7"));
    auto s = open();
    whenModalShown([](QWidget *w) {
        // The search dialog is the modal window expected. It searches by bulletin number for 7,
        // clicks BitBtn1 and then bmpOK.
        auto *dialog = qobject_cast<TfrmPesq_AtividadeCampoLeish *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->cbbSelecao->setCurrentIndex(TfrmPesq_AtividadeCampoLeish::NumBoletim);
        dialog->edtTexto->setText(QStringLiteral("7"));
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(dialog->bmpOK, Qt::LeftButton);
    });
    act(*s, "actPesquisar");
    ASSERT_EQ(s->qryBoletim().recordCount(), 1);
    EXPECT_EQ(s->TabSheet1->dbeBoletim->text(), "7");
    EXPECT_EQ(s->TabSheet1->cbbCategoria->currentText(), "CP - Contra prova");
    // The chosen bulletin 7 is a contra prova, so the code field is hidden and its label is empty.
    EXPECT_FALSE(s->TabSheet1->dbeCodCategoria->isVisibleTo(s.get()));
    EXPECT_EQ(s->TabSheet1->lblCodCategoria->text(), "");
    EXPECT_EQ(s->header().key, (BulletinKey{3, 2000, 7}));

    // A search closed without a choice leaves the header as it was.
    whenModalShown([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    // A search that is rejected does not reload the query, so 7 is still shown.
    act(*s, "actPesquisar");
    EXPECT_EQ(s->TabSheet1->dbeBoletim->text(), "7");
}

TEST_P(BulletinScreen, SairAsksWhileTypingAndSpeedButtonClearsTheThirdAgent)
{
    auto s = open();
    // Outside insert or edit, clearing the third agent only shows a message.
    s->TabSheet1->SpeedButton2Click();
    EXPECT_EQ(recorder->texts(),
              QStringList{"Para limpar o campo do terceiro ACE o registro deve estar no modo de inserção ou alteração."});
    act(*s, "actAppend");
    s->TabSheet1->dbeCodACE3->setText(QStringLiteral("13"));
    // Typing code 13 finds its name in the third agent's list.
    EXPECT_EQ(s->TabSheet1->dblNome_ACE3->currentText(), "CARLA DIAS");
    s->TabSheet1->SpeedButton2Click();
    // Clearing sets the field to null, not to zero, and empties the code.
    EXPECT_TRUE(s->qryBoletim().field(QStringLiteral("cdauxsan3")).isNull());
    EXPECT_TRUE(s->TabSheet1->dbeCodACE3->text().isEmpty());

    recorder->clear();
    // While a new row is typed, Sair asks first. Cancel keeps the screen open and the row as
    // typed.
    recorder->answer(QMessageBox::Cancel);
    act(*s, "actSair");
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(recorder->texts(), QStringList{"O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"});
    // Ok closes the screen and drops the unsaved row.
    recorder->answer(QMessageBox::Ok);
    act(*s, "actSair");
    EXPECT_FALSE(s->isVisible());
}

// ---- Categories on the header -----------------------------------------------------------------------

TEST_P(BulletinScreen, ACollarExchangeFixesMaterialAndDeliveryDate)
{
    // Sample type 5, named NENHUMA, is what a collar exchange uses as its material.
    execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome) values (5, 'NENHUMA')"));
    // In inquiry 4 the only category is the collar exchange.
    logInAs(QStringLiteral("2000"), QStringLiteral("4"));
    auto s = open();
    ASSERT_EQ(s->TabSheet1->cbbCategoria->count(), 1);
    act(*s, "actAppend");
    s->TabSheet1->cbbCategoria->setCurrentIndex(0);
    // Choosing the category sets the material to 5 and shows NENHUMA in the list.
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("tipomat")).asInt(), 5);
    EXPECT_EQ(s->TabSheet1->dblMeterialColetado->currentText(), "NENHUMA");
    EXPECT_FALSE(s->TabSheet1->dbeDataEntrega->isEnabled());
    // The delivery date is disabled and set to the client's current date, which is why Typed skips
    // it for this category.
    EXPECT_EQ(s->qryBoletim().field(QStringLiteral("dtentrega")).asDate(), QDate::currentDate());
    // The collection date's label reads "Data:" for this category.
    EXPECT_EQ(s->TabSheet1->lblDataColeta->text(), "Data:");
    EXPECT_TRUE(s->TabSheet1->dbeCodCategoria->isVisibleTo(s.get()));
}

// ---- Chaining from the sample page ------------------------------------------------------------------

TEST_P(BulletinScreen, TheNextBulletinCopiesTheHeaderAndSelectsTheCategoryOnlyWhenAsked)
{
    // Week 10 is registered, so the header being copied could also carry a later week.
    execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values "
                                 "(2026, 10, :i, :f, 'SE 10/2026')"),
            {{QStringLiteral("i"), QDate(2026, 3, 8)}, {QStringLiteral("f"), QDate(2026, 3, 14)}});
    addFullBulletin(bulletin5);
    // A third agent and week SE 09/2026 on bulletin 5, so both can be checked in the copy.
    execSql(db(), QStringLiteral("update zk740041 set cdauxsan3 = 13, nridesep = 'SE 09/2026'"));
    for (const bool selectCategory : {true, false}) {
        SCOPED_TRACE(selectCategory);
        auto s = open();
        s->showBulletin(bulletin5);
        s->pageControl()->setCurrentWidget(s->TabSheet2);
        // The sample page asks for the next bulletin, as its button would, with or without
        // selecting the category.
        emit s->samplePage()->nextBulletinRequested(selectCategory);
        EXPECT_EQ(s->pageControl()->currentWidget(), s->TabSheet1);
        vetra::db::Query &q = s->qryBoletim();
        ASSERT_EQ(q.state(), vetra::db::Query::State::Insert);
        // The copy starts a new insert without a number, with the focus in the number field.
        EXPECT_TRUE(q.field(QStringLiteral("numboletim")).isNull());
        EXPECT_EQ(QApplication::focusWidget(), s->TabSheet1->dbeBoletim);
        // Area, code, material, dates, week, all three agents and the leader are copied from
        // bulletin 5 as stored.
        EXPECT_EQ(q.field(QStringLiteral("nrideaab")).asInt(), 21);
        EXPECT_EQ(q.field(QStringLiteral("RaioCensitario")).asInt(), 7);
        EXPECT_EQ(q.field(QStringLiteral("tipomat")).asInt(), 2);
        EXPECT_EQ(q.field(QStringLiteral("dtcoleta")).asDate(), QDate(2026, 3, 1));
        EXPECT_EQ(q.field(QStringLiteral("dtentrega")).asDate(), QDate(2026, 3, 10));
        EXPECT_EQ(q.field(QStringLiteral("nridesep")).asString(), "SE 09/2026");
        EXPECT_EQ(q.field(QStringLiteral("cdauxsan1")).asInt(), 11);
        EXPECT_EQ(q.field(QStringLiteral("cdauxsan2")).asInt(), 12);
        EXPECT_EQ(q.field(QStringLiteral("cdauxsan3")).asInt(), 13);
        EXPECT_EQ(q.field(QStringLiteral("numsuperv")).asInt(), 55);
        // The category is copied only when asked; otherwise it stays empty.
        EXPECT_EQ(s->TabSheet1->cbbCategoria->currentText(),
                  selectCategory ? QStringLiteral("AM - Amostral") : QString());
        // The header key has no number until the copy is saved.
        EXPECT_EQ(s->header().key.numboletim, 0);
        // The user types the number and saves the copy.
        s->TabSheet1->dbeBoletim->setText(QStringLiteral("6"));
        // Without a copied category, Gravar would refuse the copy, so the first category is
        // chosen.
        if (!selectCategory)
            s->TabSheet1->cbbCategoria->setCurrentIndex(0);
        recorder->clear();
        act(*s, "actPost");
        EXPECT_EQ(recorder->texts(),
                  QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
        // The copy, bulletin 6, was saved with the third agent 13 taken from bulletin 5.
        EXPECT_EQ(bulletinValue({3, 2000, 6}, "cdauxsan3").toInt(), 13);
        // Removed so that the next pass can save number 6 again.
        execSql(db(), QStringLiteral("delete from zk740041 where numboletim = 6"));
    }
}

// ---- The main menu ----------------------------------------------------------------------------------

TEST_P(BulletinScreen, ADistrictUserReaches030FromTheMainMenu)
{
    vetra::test::logIn(66, QStringLiteral("DIGITADOR"), QStringLiteral("2000"), QStringLiteral("2000 - D. S. SUL"),
                       QStringLiteral("OPE"));
    vetra::framework::session().vNumInca = QStringLiteral("3");
    // The login carries the district's name as its label; only the district code 2000 decides the
    // level.
    vetra::framework::session().vTipoModulo = QStringLiteral("0"); // the canine survey's module
    TfrmMENU menu;
    // The menu is built from the session as logged in above.
    vetra::shell::mainMenuHost()->actMontarMenu();
    auto *entry = child<QAction>(&menu, QStringLiteral("mnu030"));
    ASSERT_NE(entry, nullptr);
    // A hidden action reports itself disabled: read the state the building set.
    const bool wasVisible = entry->isVisible();
    // The action is made visible only to read its enabled state, then hidden again as the menu
    // left it.
    entry->setVisible(true);
    EXPECT_TRUE(entry->isEnabled());
    entry->setVisible(wasVisible);

    QString opened;
    QStringList categories;
    // Records the class and title of the modal window and the categories it lists, so the test can
    // see which screen opened and at which level.
    whenModalShown([&](QWidget *w) {
        opened = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + w->windowTitle();
        if (auto *c = w->findChild<QComboBox *>(QStringLiteral("cbbCategoria"))) {
            for (int i = 0; i < c->count(); ++i)
                categories << c->itemText(i);
        }
    });
    // Made visible before trigger because, while hidden, the action counts as disabled and the
    // trigger would be ignored.
    entry->setVisible(true);
    entry->trigger();
    EXPECT_EQ(opened, "TfrmAtividadeCampoLeish: 030 - Atividade de campo leishmaniose.");
    // Nine categories: the screen opened at district level for 2000.
    EXPECT_EQ(categories.size(), 9);
    EXPECT_EQ(categories.value(0), "AM - Amostral");
}

// The number's check on leaving asks the server, whose link falls silent: after the lost server's
// message the focus is back in the number, and what is typed at once goes there, not into the
// next field, which keeps its value.
class BulletinSilentServer : public BulletinScreen
{
};

TEST_P(BulletinSilentServer, ANumberLeftWhileTheServerIsSilentKeepsTheFocusAndTheRetypeIsStored)
{
    // All statements of db() go through the relay, which can hold them back unanswered to imitate
    // a link that falls silent.
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    auto s = openAddingWithoutNumber();
    QLineEdit *number = s->TabSheet1->dbeBoletim;
    QLineEdit *area = s->TabSheet1->dbeCodArea;
    // The area typed by openAddingWithoutNumber, to check later that keys meant for the number did
    // not reach the area.
    const QString areaTyped = area->text();
    vetra::test::type(number, QStringLiteral("730"));
    // The link stops after the number is typed, so only the exit check of the number meets it.
    relay.stop();
    {
        vetra::test::AnsweredBoxes boxes;
        // Tab runs the number's check, which waits on the silent link until the lost server box
        // comes. The screen must be active again afterwards.
        vetra::test::press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        EXPECT_EQ(boxes.texts(), QStringList{vetra::ui::MessageService::displayText(
                                     vetra::db::DbError::connectionLostText(db().serverName()))});
    }
    // With the link back, the focus is in the number, so 731 replaces 730 there.
    relay.resume();
    ASSERT_EQ(QApplication::focusWidget(), number);
    vetra::test::type(QStringLiteral("731"));
    EXPECT_EQ(number->text(), QStringLiteral("731"));
    EXPECT_EQ(area->text(), areaTyped);
    // Leaving 731 runs its check again, now answered. Gravar then saves without any warning.
    vetra::test::press(Qt::Key_Tab);
    recorder->clear();
    act(*s, "actPost");
    EXPECT_TRUE(recorder->texts(Kind::Warning).isEmpty()) << recorder->texts().join('|').toStdString();
    const auto rows = rowsOf(db(), QStringLiteral("select numboletim, nrideaab from zk740041"));
    ASSERT_EQ(rows.size(), 1);
    // The single row holds 731 and the area as first typed.
    EXPECT_EQ(rows[0][0].toLongLong(), 731);
    EXPECT_EQ(rows[0][1].toString(), areaTyped);
}

// The collection date is left while the link is silent, then Gravar's week look-up meets a link
// that falls silent again: each time the lost server's box once; the date retyped at once is stored
// with its week once the link answers, and nothing before.
TEST_P(BulletinSilentServer, ACollectionDateLeftWhileTheServerIsSilentKeepsTheFocusAndGravarStoresItsWeek)
{
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    auto s = open();
    act(*s, "actAppend");
    type(*s, Typed{});
    vetra::ui::DbEdit *date = s->TabSheet1->dbeDataColeta;
    QLineEdit *deliveryField = s->TabSheet1->dbeDataEntrega;
    const QString delivery = deliveryField->text();
    const QStringList lost{vetra::ui::MessageService::displayText(vetra::db::DbError::connectionLostText(db().serverName()))};
    date->setFocus(Qt::OtherFocusReason);
    // The link stops with the focus in the collection date, so leaving it makes the week look-up
    // wait.
    relay.stop();
    {
        vetra::test::AnsweredBoxes boxes;
        vetra::test::press(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        EXPECT_EQ(boxes.texts(), lost);
    }
    relay.resume();
    // The date is ready to be retyped; the delivery date keeps its text.
    ASSERT_TRUE(vetra::test::readyForRetype(date));
    vetra::test::type(QStringLiteral("02032026"));
    EXPECT_EQ(date->text(), "02/03/2026");
    EXPECT_EQ(deliveryField->text(), delivery);
    vetra::test::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), deliveryField);

    // This time the relay stops only at the first statement that names the week table, which is
    // Gravar's week look-up.
    relay.stopAt([](const vetra::test::Relay::Message &m) { return m.body.contains("zk740007"); });
    {
        vetra::test::AnsweredBoxes boxes;
        vetra::test::click(s->TabSheet1->bmpGravarBoletimDiario);
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        EXPECT_EQ(boxes.texts(), lost);
    }
    relay.resume();
    // Gravar met the silent look-up before any write: no bulletin stored.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 0);

    recorder->clear();
    vetra::test::click(s->TabSheet1->bmpGravarBoletimDiario);
    // With the link back, Gravar stores the retyped 02/03/2026 with its week SE 09/2026.
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
    const auto rows = rowsOf(db(), QStringLiteral("select numboletim, dtcoleta, nridesep from zk740041"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 10);
    EXPECT_EQ(rows[0][1].toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(rows[0][2].toString(), "SE 09/2026");
}

// Alt+G with the number typed last, over a link that falls silent: the number's check, which runs
// before the save, meets the lost server, and the save does not run after it. The user waits once
// and is told once; the number typed at once is the one stored when the link is back.
TEST_P(BulletinSilentServer, AltGOnASilentLinkWaitsOnceAndTellsOnceAndTheRetypedNumberIsStored)
{
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    auto s = openAddingWithoutNumber();
    QLineEdit *number = s->TabSheet1->dbeBoletim;
    // The page's Gravar button, which Alt+G presses as its mnemonic.
    QPushButton *gravar = child<QPushButton>(s.get(), QStringLiteral("bmpGravarBoletimDiario"));
    ASSERT_NE(gravar, nullptr);
    // 730 is typed but not left, so its check runs only when Alt+G moves the focus away.
    vetra::test::type(number, QStringLiteral("730"));
    relay.stop();
    {
        vetra::test::AnsweredBoxes boxes;
        vetra::test::press(Qt::Key_G, Qt::AltModifier);
        // A mnemonic clicks its button a moment after the key: until then the button is down.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gravar->isDown() && !boxes.texts().isEmpty(); }, 30000));
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        EXPECT_EQ(boxes.texts(), QStringList{vetra::ui::MessageService::displayText(
                                     vetra::db::DbError::connectionLostText(db().serverName()))});
    }
    // Only one statement was held: the number's check. The save sent nothing after it.
    EXPECT_EQ(relay.heldUnanswered(), 1);
    relay.resume();
    // The number is ready for retyping, so 731 replaces 730.
    EXPECT_TRUE(vetra::test::readyForRetype(number));
    vetra::test::type(QStringLiteral("731"));
    recorder->clear();
    vetra::test::press(Qt::Key_G, Qt::AltModifier);
    // Waits until the mnemonic's click has finished and a message has been recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gravar->isDown() && !recorder->texts().isEmpty(); }));
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Operação realizada com sucesso!\rA seguencia do boletim será iniciada.")});
    const auto rows = rowsOf(db(), QStringLiteral("select numboletim from zk740041"));
    ASSERT_EQ(rows.size(), 1);
    // Only the retyped 731 was stored.
    EXPECT_EQ(rows[0][0].toLongLong(), 731);
}

// The screen's tests and the protocol tests run once per database engine.
INSTANTIATE_TEST_SUITE_P(Engines, BulletinScreen, vetra::test::allEngines(), vetra::test::engineName);
// The silent-link tests run on Postgres only; they route its connection through the relay by port.
INSTANTIATE_TEST_SUITE_P(Postgres, BulletinSilentServer,
                         ::testing::Values(vetra::test::DbSetting(vetra::db::Engine::Postgres)), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ProtocolDetach, vetra::test::allEngines(), vetra::test::engineName);
