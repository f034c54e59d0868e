// A main row being altered leaves that state only through Gravar's checks or Cancelar, on every
// register of the editing family: while it is altered the moves (actions, tool buttons, navigator
// buttons, their keys) and the grids over the rows are unavailable, the keys are the focused
// field's own, nothing is written, the screen keeps showing the altered row and closing still
// asks where the register asks; Gravar or Cancelar gives the moves back.

#include "support/Keyboard.h"
#include "support/StaffFixture.h"

#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"
#include "framework/MasterDetailScreen.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "registers/territory/TfrmCadastroQuadra.h"
#include "spraying/catalogues/TfrmIntercorrencia.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <functional>
#include <memory>

using vetra::db::Database;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::scalar;
using Action = vetra::ui::DatasetActions::Action;

namespace record_moves {
namespace {

const Action moves[] = {Action::First, Action::Prior, Action::Next, Action::Last};

struct Register
{
    const char *name;
    std::function<std::unique_ptr<MasterDetailScreen>()> make;
    // The session and three rows, listed one after the other among any others; the middle one,
    // keyed key, stores `stored` in column.
    std::function<void(Database &)> prepare;
    QString table;
    QString keyColumn;
    QVariant key;
    QString column;
    // The control bound to column: a line edit or a memo.
    const char *field;
    QString stored;
    // What the user types over it: one word, so the word keys go from one end to the other.
    QString typed;
    // Sair's question while a row is altered, and the answer that stays; empty: none asked.
    QString closeQuestion;
    QMessageBox::StandardButton stay = QMessageBox::No;
    // Ends with Gravar (its message) or, when empty, with Cancelar.
    QString savedMessage;
};

const std::vector<Register> &registers()
{
    static const std::vector<Register> list{
        // The field bulletins of inquiry 5, district 1000, listed by Atualizar.
        {"AtividadeCampoLeish", [] { return std::make_unique<TfrmAtividadeCampoLeish>(); },
         [](Database &db) {
             vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("1000"), QStringLiteral("1000 - REGIONAL"));
             vetra::framework::session().vNumInca = QStringLiteral("5");
             execSql(db, QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca) values (5, 'LV 2026', 'LV')"));
             for (int k : {101, 102, 103})
                 execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, cdauxsan2) "
                                            "values (5, 1000, :k, 'AM', :a)"),
                         {{QStringLiteral("k"), k}, {QStringLiteral("a"), k == 102 ? 1003 : 1001}});
         },
         QStringLiteral("zk740041"), QStringLiteral("numboletim"), 102, QStringLiteral("cdauxsan2"), "dbeCodACE2",
         QStringLiteral("1003"), QStringLiteral("1002"),
         QStringLiteral("O Registro não foi gravado. \rDeseja realmente sair e cancelar a operação?"), QMessageBox::Cancel},
        // The spraying incidents, with their description in a memo.
        {"Intercorrencia", [] { return std::make_unique<TfrmIntercorrencia>(); },
         [](Database &db) {
             for (int k : {101, 102, 103})
                 execSql(db, QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, "
                                            "desc_intercorrencia, status) values (:k, :n, :d, 'ATIVO')"),
                         {{QStringLiteral("k"), k},
                          {QStringLiteral("n"), QStringLiteral("I%1").arg(k)},
                          {QStringLiteral("d"), k == 102 ? QStringLiteral("CHUVA") : QStringLiteral("VENTO")}});
         },
         QStringLiteral("intercorrencia"), QStringLiteral("id_intercorrencia"), 102, QStringLiteral("desc_intercorrencia"),
         "dbmDescricao", QStringLiteral("CHUVA"), QStringLiteral("ALAGAMENTO"), {}, QMessageBox::No,
         QStringLiteral("Operação realizada com sucesso.")},
        // The blocks of area 5 of district 1000, listed by Atualizar under the grid.
        {"CadastroQuadra", [] { return std::make_unique<TfrmCadastroQuadra>(); },
         [](Database &db) {
             vetra::framework::session().vNridedis = QStringLiteral("0");
             execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (1000, 5, 'VILA NORTE')"));
             for (int k : {101, 102, 103})
                 execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, nrsetctm, nrsetcen, "
                                            "cdzonctm, id_Zk740008_Tipo, id_zk740008_Status, "
                                            "id_zk740008_ciclo_vida_quadra) values (1000, 5, :q, 1, :c, 'ZAP', 1, 1, 2)"),
                         {{QStringLiteral("q"), QStringLiteral("00%1").arg(k)},
                          {QStringLiteral("c"), QStringLiteral("310620%1").arg(k)}});
         },
         QStringLiteral("zk740008"), QStringLiteral("cdquactm"), QStringLiteral("00102"), QStringLiteral("nrsetcen"),
         "dbeSetorCen", QStringLiteral("310620102"), QStringLiteral("310620999"),
         QStringLiteral("Uma operação de Inserção/Alteração esta pendente, deseja fechar esta janela assim mesmo e "
                        "cancelar a operação pendente?"),
         QMessageBox::No, QStringLiteral("Operação realizada com sucesso!")},
    };
    return list;
}

class RecordMoves : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        m_db = vetra::test::TestDatabase::create(vetra::db::Engine::Sqlite);
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"));
        recorder = std::make_unique<vetra::test::MessageRecorder>();
        reg().prepare(db());
    }
    void TearDown() override
    {
        m_screen.reset();
        recorder.reset();
        vetra::test::clearSession();
        m_db.reset();
    }

    const Register &reg() const { return registers().at(size_t(GetParam())); }
    Database &db() { return m_db->db(); }

    MasterDetailScreen &open()
    {
        m_screen = reg().make();
        m_screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
        m_screen->datasetActions().action(Action::Refresh)->trigger();
        return *m_screen;
    }

    QVariant stored(const QVariant &key)
    {
        return scalar(db(), QStringLiteral("select %1 from %2 where %3 = :k").arg(reg().column, reg().table, reg().keyColumn),
                      {{QStringLiteral("k"), key}});
    }

    // The moves of the screen, all of them or only the enabled ones: the actions, their tool
    // buttons and the navigators' buttons.
    static QStringList moveControls(MasterDetailScreen &s, bool onlyEnabled)
    {
        QStringList names;
        const auto add = [&](const QString &name, bool enabled) {
            if (enabled || !onlyEnabled)
                names << name;
        };
        for (Action which : moves) {
            QAction *a = s.datasetActions().action(which);
            add(a->objectName(), a->isEnabled());
            for (QToolBar *bar : s.findChildren<QToolBar *>()) {
                if (QWidget *button = bar->widgetForAction(a))
                    add(bar->objectName() + QLatin1Char(':') + a->objectName(), button->isEnabled());
            }
        }
        for (vetra::ui::DbNavigator *nav : s.findChildren<vetra::ui::DbNavigator *>()) {
            for (int i = 0; i < 4; ++i) {
                QPushButton *button = nav->button(vetra::ui::DbNavigator::Button(i));
                add(nav->objectName() + QLatin1Char(':') + button->objectName(), button->isEnabled());
            }
        }
        return names;
    }

    QList<vetra::ui::DbGrid *> mainGrids(MasterDetailScreen &s)
    {
        QList<vetra::ui::DbGrid *> grids = s.findChildren<vetra::ui::DbGrid *>();
        grids.removeIf([&s](const vetra::ui::DbGrid *g) { return g->query() != &s.qryPrincipal(); });
        return grids;
    }

    std::unique_ptr<vetra::test::MessageRecorder> recorder;

private:
    std::unique_ptr<vetra::test::TestDatabase> m_db;
    std::unique_ptr<MasterDetailScreen> m_screen;
};

// The text and cursor of a line edit or a memo.
QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    return static_cast<QPlainTextEdit *>(field)->toPlainText();
}

int cursorOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->cursorPosition();
    return static_cast<QPlainTextEdit *>(field)->textCursor().position();
}

void placeCursor(QWidget *field, int at)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setCursorPosition(at);
        return;
    }
    auto *memo = static_cast<QPlainTextEdit *>(field);
    QTextCursor c = memo->textCursor();
    c.setPosition(at);
    memo->setTextCursor(c);
}

void selectAll(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    else
        static_cast<QPlainTextEdit *>(field)->selectAll();
}

TEST_P(RecordMoves, AnAlteredRowStaysUntilGravarOrCancelar)
{
    MasterDetailScreen &s = open();
    Query &q = s.qryPrincipal();
    const QVariant key = reg().key;
    ASSERT_TRUE(q.locate(reg().keyColumn, key));
    const int row = q.row();
    ASSERT_EQ(stored(key).toString(), reg().stored);
    // Between two rows every move is there to use.
    const QStringList allMoves = moveControls(s, false);
    ASSERT_GT(allMoves.size(), 4) << "the actions and their tool buttons";
    ASSERT_EQ(moveControls(s, true), allMoves);

    s.datasetActions().action(Action::Edit)->trigger();
    ASSERT_EQ(q.state(), Query::State::Edit);
    auto *field = child<QWidget>(&s, QString::fromLatin1(reg().field));
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());
    selectAll(field);
    vetra::test::typeText(field, reg().typed);
    ASSERT_EQ(textOf(field), reg().typed);

    EXPECT_EQ(moveControls(s, true), QStringList{});
    for (vetra::ui::DbGrid *grid : mainGrids(s))
        EXPECT_FALSE(grid->isEnabled()) << grid->objectName().toStdString();

    // Each move's key, from where the field can still use it: the word keys from the other end,
    // Ctrl+Home and Ctrl+End (a memo's start and end of the text, nothing in a line edit) likewise.
    const bool memo = qobject_cast<QPlainTextEdit *>(field) != nullptr;
    const int end = int(reg().typed.size());
    struct Key
    {
        Qt::Key key;
        int from;
        int to;
    };
    const Key keys[] = {{Qt::Key_Home, end, memo ? 0 : end},
                        {Qt::Key_Left, end, 0},
                        {Qt::Key_Right, 0, end},
                        {Qt::Key_End, 0, memo ? end : 0}};
    for (const Key &k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | Qt::ControlModifier).toString().toStdString());
        placeCursor(field, k.from);
        vetra::test::press(field, k.key, Qt::ControlModifier);
        EXPECT_EQ(cursorOf(field), k.to);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(q.state(), Query::State::Edit);
        EXPECT_EQ(q.row(), row);
        EXPECT_EQ(q.field(reg().keyColumn).asVariant(), key);
        EXPECT_EQ(textOf(field), reg().typed);
        EXPECT_EQ(stored(key).toString(), reg().stored);
    }
    // A click on another row of a grid over the rows does nothing either.
    for (vetra::ui::DbGrid *grid : mainGrids(s)) {
        const QRect other = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
        EXPECT_EQ(q.row(), row);
        EXPECT_EQ(q.state(), Query::State::Edit);
    }
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();

    if (!reg().closeQuestion.isEmpty()) {
        recorder->answer(reg().stay);
        s.actFechar()->trigger();
        EXPECT_EQ(recorder->texts(), QStringList{reg().closeQuestion});
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(q.state(), Query::State::Edit);
        EXPECT_EQ(textOf(field), reg().typed);
        recorder->clear();
    }

    if (reg().savedMessage.isEmpty()) {
        s.datasetActions().action(Action::Cancel)->trigger();
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
        EXPECT_EQ(stored(key).toString(), reg().stored);
        EXPECT_EQ(textOf(field), reg().stored);
    } else {
        s.datasetActions().action(Action::Post)->trigger();
        EXPECT_EQ(recorder->texts(), QStringList{reg().savedMessage});
        EXPECT_EQ(stored(key).toString(), reg().typed);
        EXPECT_EQ(textOf(field), reg().typed);
    }
    ASSERT_FALSE(q.isEditing());
    EXPECT_EQ(q.field(reg().keyColumn).asVariant(), key);
    for (vetra::ui::DbGrid *grid : mainGrids(s))
        EXPECT_TRUE(grid->isEnabled()) << grid->objectName().toStdString();
    // Every move is back, and its key moves again.
    EXPECT_EQ(moveControls(s, true), allMoves);
    field->setFocus(Qt::OtherFocusReason);
    vetra::test::press(field, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(q.row(), row + 1);
}

std::string registerName(const ::testing::TestParamInfo<int> &param)
{
    return registers().at(size_t(param.param)).name;
}

INSTANTIATE_TEST_SUITE_P(Registers, RecordMoves, ::testing::Range(0, int(registers().size())), registerName);

} // namespace
} // namespace record_moves
