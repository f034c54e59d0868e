// Two workstations on one database, as a user meets them through the windows the menu opens: the
// second save of a row never wipes the first in silence, and a delete of a row already gone never
// reports success. Both engines; the rows read back after each step.

#include "support/RowChangedRefusal.h"
#include "support/Keyboard.h"
#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/MasterDetailScreen.h"
#include "framework/ScreenRegistry.h"
#include "shell/menu/MenuEntries.h"

#include <QMessageBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using vetra::framework::MasterDetailScreen;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using Kind = vetra::ui::MessageService::Kind;

namespace two_workstations_app {

using vetra::test::kRowChangedText;

// The screen class of the menu entry whose caption begins with caption.
QString screenOfEntry(const QString &caption)
{
    for (const vetra::shell::MenuEntry &e : vetra::shell::menuEntries()) {
        if (e.text.startsWith(caption) && !e.screenClass.isEmpty())
            return e.screenClass;
    }
    return {};
}

class TwoWorkstationsThroughTheWindow : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        vetra::app::registerAllScreens(registry);
    }

    // Opens screenClass as the menu does and runs work on it while it is up (it may open another).
    void onScreen(const QString &screenClass, const std::function<void(MasterDetailScreen &)> &work)
    {
        bool shown = false;
        vetra::test::whenModalShown(
            [&](QWidget *s) {
                shown = true;
                ASSERT_TRUE(QTest::qWaitForWindowActive(s));
                auto *screen = qobject_cast<MasterDetailScreen *>(s);
                ASSERT_NE(screen, nullptr);
                work(*screen);
            },
            [] { ADD_FAILURE() << "no screen appeared"; });
        EXPECT_TRUE(registry.open(screenClass, nullptr));
        EXPECT_TRUE(shown);
    }

    QStringList incidents()
    {
        QStringList out;
        for (const QVariantList &r : rowsOf(db(), QStringLiteral("select id_intercorrencia, nome_intercorrencia, desc_intercorrencia "
                                                                "from intercorrencia where id_intercorrencia = 6")))
            out << QStringLiteral("%1|%2|%3").arg(r[0].toInt()).arg(r[1].toString(), r[2].toString());
        return out;
    }

    vetra::framework::ScreenRegistry registry;
};

// 637: B changes the name and saves; A, whose window still shows the row as it read it, adds to
// the memo and saves: refused, A keeps what it typed, the row is B's. B then deletes the row; A's
// Gravar and A's Excluir are refused too and write nothing.
TEST_P(TwoWorkstationsThroughTheWindow, IncidentRegisterNeverOverwritesAnotherWorkstationsChange)
{
    execSql(db(), QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, desc_intercorrencia, status) "
                                 "values (6, 'LINHA DUPLA', 'memo seis', 'ATIVO')"));
    const QString screenClass = screenOfEntry(QStringLiteral("637"));
    ASSERT_FALSE(screenClass.isEmpty());
    const auto showRow = [](MasterDetailScreen &s) {
        ASSERT_TRUE(s.qryPrincipal().locate(QStringLiteral("id_intercorrencia"), 6));
    };

    onScreen(screenClass, [&](MasterDetailScreen &a) {
        showRow(a);
        auto *name = vetra::test::child<QLineEdit>(&a, QStringLiteral("dbeNomeIntercorrencia"));
        auto *memo = vetra::test::child<QPlainTextEdit>(&a, QStringLiteral("dbmDescricao"));
        ASSERT_TRUE(name && memo);
        EXPECT_EQ(name->text(), QStringLiteral("LINHA DUPLA"));

        // Workstation B, the same row on its screen.
        onScreen(screenClass, [&](MasterDetailScreen &b) {
            showRow(b);
            clickAction(&b, QStringLiteral("actAlterar"));
            auto *bName = vetra::test::child<QLineEdit>(&b, QStringLiteral("dbeNomeIntercorrencia"));
            vetra::test::press(bName, Qt::Key_End);
            vetra::test::type(bName, QStringLiteral(" B"));
            clickAction(&b, QStringLiteral("actGravar"));
        });
        ASSERT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
        EXPECT_EQ(incidents(), QStringList{QStringLiteral("6|LINHA DUPLA B|memo seis")});

        // A still shows what it read, and adds to the memo.
        recorder->clear();
        a.activateWindow(); // B's window went: A's comes back to the front
        ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
        EXPECT_EQ(name->text(), QStringLiteral("LINHA DUPLA"));
        clickAction(&a, QStringLiteral("actAlterar"));
        vetra::test::press(memo, Qt::Key_End, Qt::ControlModifier);
        vetra::test::type(memo, QStringLiteral(" A"));
        clickAction(&a, QStringLiteral("actGravar"));
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries()[0].text, kRowChangedText);
        EXPECT_EQ(recorder->entries()[0].kind, Kind::Warning);
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("memo seis A"));
        EXPECT_EQ(name->text(), QStringLiteral("LINHA DUPLA"));
        EXPECT_TRUE(a.qryPrincipal().isEditing());
        EXPECT_EQ(incidents(), QStringList{QStringLiteral("6|LINHA DUPLA B|memo seis")});

        // B deletes the row.
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        onScreen(screenClass, [&](MasterDetailScreen &b) {
            showRow(b);
            clickAction(&b, QStringLiteral("actExcluir"));
        });
        EXPECT_EQ(recorder->texts(), QStringList({QStringLiteral("Deseja realmente excluir este registro?"),
                                                  QStringLiteral("Registro excluído com sucesso.")}));
        EXPECT_TRUE(incidents().isEmpty());

        // A's Gravar, then A's Excluir: each told, nothing written, never "excluído com sucesso".
        recorder->clear();
        a.activateWindow(); // B's window went: A's comes back to the front
        ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
        clickAction(&a, QStringLiteral("actGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{kRowChangedText});
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("memo seis A"));
        EXPECT_TRUE(incidents().isEmpty());

        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        clickAction(&a, QStringLiteral("actExcluir"));
        EXPECT_EQ(recorder->texts(), QStringList({QStringLiteral("Deseja realmente excluir este registro?"), kRowChangedText}));
        EXPECT_TRUE(incidents().isEmpty());
        EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from intercorrencia")).toInt(), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstationsThroughTheWindow, vetra::test::allEngines(), vetra::test::engineName);

} // namespace two_workstations_app
