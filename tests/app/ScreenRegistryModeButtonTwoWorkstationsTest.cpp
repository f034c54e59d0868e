// Every registered screen of the mode-button family over one database that a second workstation
// also writes (SQLite and PostgreSQL), opened through the registry as the program opens it and
// driven by clicks and keys: A clicks Alterar, types the key and leaves it with Tab (or answers the
// box that asks for it, or picks the row in the grid), retypes a field and clicks OK. First alone
// (the save goes through), then with B: B changes another column of the row A shows and commits,
// and A's OK is refused with the other user's change, A's typed value stays and the row is B's; B
// deletes the row and A's OK is refused again (a screen that reads the row again on the way to OK
// says in its own words that it is gone). The same for Excluir: B changes the row A shows, then
// deletes it, and each OK of A's is refused with nothing written. After a refusal A's way back is one
// action: the open mode's button (Alterar, Excluir) reads the row again, A types the change again and
// OK stores it (or deletes the row as it now is). A screen whose Alterar adds a row
// of its own is walked through Excluir alone. The screens differ in table, key, fields and look, so
// each is one row of the table below and one driver walks them all; a member whose writer still
// finds the row by its key alone fails here under its class name.

#include "DemoTwoWorkstations.h"
#include "ModeButtonCases.h"
#include "RegisteredScreens.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/ModeButtonScreen.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <iostream>

using vetra::db::FieldValue;
using vetra::db::Query;
using vetra::framework::ModeButtonScreen;

namespace registry_mode_button_two_workstations {

using vetra::test::Agreeing;
using vetra::test::kRowChangedText;
using namespace vetra::test::mode_button_cases;

class ModeButtonScreensTwoWorkstations : public vetra::test::DemoTwoWorkstations
{
protected:
    void SetUp() override
    {
        DemoTwoWorkstations::SetUp();
        startSession(db());
    }
    void TearDown() override
    {
        vetra::larval::resetBulletinInProgress();
        DemoTwoWorkstations::TearDown();
    }

    void grantRights(int tag) { vetra::test::mode_button_cases::grantRights(db(), tag); }
};

// Walks one screen; faults says what went wrong (empty: it passed).
class Walk
{
public:
    Walk(const Case &c, ModeButtonScreen &screen, vetra::db::Database &db, vetra::db::Database &other)
        : m_case(c), m_screen(screen), m_db(db), m_other(other)
    {
        if (c.declined)
            m_boxes.declined << text(c.declined);
    }

    QStringList faults;

    void run()
    {
        QLineEdit *field = m_screen.findChild<QLineEdit *>(text(m_case.field));
        if (!field)
            return fault(QStringLiteral("no field ") + text(m_case.field));
        if (m_case.deleteOnly) {
            // A alone: the row shown is deleted.
            if (!showRow(m_case.look.excluir) || !click(m_case.look.ok))
                return;
            if (m_boxes.texts.contains(kRowChangedText) || rowsLeft() != 0)
                return fault(QStringLiteral("A alone did not delete: ") + m_boxes.texts.join(QStringLiteral(" / ")));
            walkExcluir();
            return;
        }
        const Value &first = m_case.first;
        const Value &second = m_case.second;

        // A alone: the row shown is the row stored, and the change goes through.
        if (!showRow(m_case.look.alterar) || !retype(field, first) || !click(m_case.look.ok))
            return;
        if (m_boxes.texts.contains(kRowChangedText))
            return fault(QStringLiteral("a row nobody else touched was refused"));
        const QString firstStored = text(first.stored ? first.stored : first.typed);
        if (stored(m_case.column) != firstStored)
            return fault(QStringLiteral("A alone did not save: ") + stored(m_case.column) + QStringLiteral(" / ")
                         + m_boxes.texts.join(QStringLiteral(" / ")));

        // With B: A shows the row again and retypes; B changes another column and commits.
        if (!click(m_case.look.finalizar) || !showRow(m_case.look.alterar) || !retype(field, second))
            return;
        const QString bValue = bChanges();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Alterar after B's change"));
        if (field->text() != shown(second))
            fault(QStringLiteral("the typed value went: ") + field->text());
        if (stored(m_case.bColumn) != bValue)
            fault(QStringLiteral("B's ") + text(m_case.bColumn) + QStringLiteral(" became ") + stored(m_case.bColumn));
        if (text(m_case.bColumn).compare(text(m_case.column), Qt::CaseInsensitive) != 0
            && stored(m_case.column) != firstStored)
            fault(QStringLiteral("A's value was written: ") + stored(m_case.column));

        // A's way back is one action: the open mode's button reads the row again (B's row, what A
        // typed dropped); A types the change again and OK stores it over B's row.
        if (refresh(m_case.look.alterar)) {
            // What is stored: A's first change, or B's value where B changed that column too.
            const QString nowShown = text(m_case.bColumn).compare(text(m_case.column), Qt::CaseInsensitive) == 0
                                         ? stored(m_case.column)
                                         : shown(first);
            if (field->text() != nowShown)
                fault(QStringLiteral("the refresh showed ") + field->text() + QStringLiteral(", not the stored ") + nowShown);
            if (retype(field, second)) {
                m_boxes.texts.clear();
                click(m_case.look.ok);
                if (m_boxes.texts.contains(kRowChangedText))
                    fault(QStringLiteral("OK after the refresh was refused"));
                if (stored(m_case.column) != text(second.stored ? second.stored : second.typed))
                    fault(QStringLiteral("OK after the refresh stored ") + stored(m_case.column) + QStringLiteral(" / ")
                          + m_boxes.texts.join(QStringLiteral(" / ")));
            }
        }
        // A at work on the row again, a change typed, for B's delete.
        if (!click(m_case.look.finalizar) || !showRow(m_case.look.alterar) || !retype(field, first))
            return;

        // B deletes the row: A's OK again.
        bDeletes();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Alterar after B's delete"), true);
        if (rowsLeft() != 0)
            fault(QStringLiteral("OK of Alterar after B's delete wrote the row again"));

        walkExcluir();
    }

private:
    // Excluir: the row back as it was, shown for the delete; B changes it, then deletes it.
    void walkExcluir()
    {
        if (!click(m_case.look.finalizar) || !m_case.look.excluir)
            return;
        exec(m_db, text(m_case.row));
        if (!showRow(m_case.look.excluir))
            return;
        const QString bValueAgain = bChanges();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Excluir after B's change"));
        if (rowsLeft() != 1 || stored(m_case.bColumn) != bValueAgain)
            fault(QStringLiteral("OK of Excluir after B's change deleted B's row"));
        bDeletes();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Excluir after B's delete"), true);
        if (rowsLeft() != 0)
            fault(QStringLiteral("OK of Excluir after B's delete wrote a row"));
        click(m_case.look.finalizar);

        // The row back, B's change refused again; Excluir reads B's row again and OK deletes it.
        exec(m_db, text(m_case.row));
        if (!showRow(m_case.look.excluir))
            return;
        bChanges();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Excluir after B's change, again"));
        if (refresh(m_case.look.excluir)) {
            m_boxes.texts.clear();
            click(m_case.look.ok);
            if (m_boxes.texts.contains(kRowChangedText) || rowsLeft() != 0)
                fault(QStringLiteral("OK of Excluir after the refresh did not delete: ") + m_boxes.texts.join(QStringLiteral(" / ")));
        }
        if (auto *finalizar = m_screen.findChild<QPushButton *>(text(m_case.look.finalizar)); finalizar && finalizar->isEnabled())
            QTest::mouseClick(finalizar, Qt::LeftButton);
    }

    // After a refusal: the open mode's button, pressed once, reads the row again; it is then closed
    // again as the open mode keeps it.
    bool refresh(const char *modeButton)
    {
        m_boxes.texts.clear();
        if (!click(modeButton)) {
            fault(QStringLiteral("no refresh after the refusal"));
            return false;
        }
        if (!m_boxes.texts.isEmpty())
            fault(QStringLiteral("the refresh said: ") + m_boxes.texts.join(QStringLiteral(" / ")));
        if (auto *button = m_screen.findChild<QPushButton *>(text(modeButton)); button && button->isEnabled())
            fault(text(modeButton) + QStringLiteral(" stayed enabled after the refresh"));
        return true;
    }

    static QString text(const char *utf8) { return QString::fromUtf8(utf8); }
    static QString shown(const Value &v) { return text(v.shown ? v.shown : v.typed); }
    void fault(const QString &what) { faults << what; }

    bool click(const char *name)
    {
        auto *button = m_screen.findChild<QPushButton *>(QString::fromUtf8(name));
        if (!button || !button->isVisible() || !button->isEnabled()) {
            fault(QString::fromUtf8(name) + QString::fromLatin1(button ? " cannot be clicked" : " is missing"));
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // The mode button, then the path to the row (the key last): true when the row came up.
    bool showRow(const char *modeButton)
    {
        if (m_case.askedKey) {
            vetra::test::whenModalShown([this](QWidget *box) {
                auto *typed = box->findChild<QLineEdit *>();
                if (!typed)
                    return;
                vetra::test::type(typed, text(m_case.askedKey));
                vetra::test::press(typed, Qt::Key_Return);
            });
        }
        if (!click(modeButton))
            return false;
        for (const Step &step : m_case.path) {
            const QString refused = takeStep(&m_screen, step);
            if (!refused.isEmpty()) {
                fault(text(modeButton) + QStringLiteral(": ") + refused + QStringLiteral(": ")
                      + m_boxes.texts.join(QStringLiteral(" / ")));
                return false;
            }
        }
        auto *field = m_screen.findChild<QLineEdit *>(text(m_case.field));
        if (field->text().isEmpty()) {
            fault(text(modeButton) + QStringLiteral(": the key showed no row: ") + m_boxes.texts.join(QStringLiteral(" / ")));
            return false;
        }
        return true;
    }

    bool retype(QLineEdit *field, const Value &value)
    {
        if (!field->isEnabled() || field->isReadOnly()) {
            fault(QString::fromUtf8(m_case.field) + QStringLiteral(" cannot be typed in"));
            return false;
        }
        vetra::test::click(field);
        vetra::test::press(field, Qt::Key_A, Qt::ControlModifier);
        vetra::test::type(field, text(value.typed));
        if (field->text() != shown(value)) {
            fault(QString::fromUtf8(m_case.field) + QStringLiteral(" took ") + field->text());
            return false;
        }
        return true;
    }

    void expectRefused(const QString &what, bool rowGone = false)
    {
        if (!m_boxes.texts.contains(kRowChangedText)
            && !(rowGone && m_case.goneText && m_boxes.texts.contains(QString::fromUtf8(m_case.goneText))))
            fault(what + QStringLiteral(" said: ") + m_boxes.texts.join(QStringLiteral(" / ")));
    }

    // B's change, committed; the value as stored.
    QString bChanges()
    {
        Query up(m_other);
        up.setSql(QStringLiteral("update ") + QString::fromUtf8(m_case.table) + QStringLiteral(" set ")
                  + QString::fromUtf8(m_case.bColumn) + QStringLiteral(" = ") + QString::fromUtf8(m_case.bValue)
                  + QStringLiteral(" where ") + QString::fromUtf8(m_case.where));
        if (up.exec() != 1)
            fault(QStringLiteral("B's change found no row"));
        return stored(m_case.bColumn);
    }

    void bDeletes()
    {
        exec(m_other, QStringLiteral("delete from ") + QString::fromUtf8(m_case.table) + QStringLiteral(" where ")
                          + QString::fromUtf8(m_case.where));
    }

    static void exec(vetra::db::Database &db, const QString &sql)
    {
        Query q(db);
        q.setSql(sql);
        q.exec();
    }

    QString stored(const char *column)
    {
        Query r(m_db);
        r.setSql(QStringLiteral("select ") + QString::fromUtf8(column) + QStringLiteral(" from ")
                 + QString::fromUtf8(m_case.table) + QStringLiteral(" where ") + QString::fromUtf8(m_case.where));
        r.open();
        return r.isEmpty() ? QStringLiteral("(gone)") : FieldValue::toText(r.field(0).asVariant());
    }

    qint64 rowsLeft()
    {
        Query r(m_db);
        r.setSql(QStringLiteral("select count(*) from ") + QString::fromUtf8(m_case.table) + QStringLiteral(" where ")
                 + QString::fromUtf8(m_case.where));
        r.open();
        return r.field(0).asInt64();
    }

    const Case &m_case;
    ModeButtonScreen &m_screen;
    vetra::db::Database &m_db;
    vetra::db::Database &m_other;
    Agreeing m_boxes;
};

TEST_P(ModeButtonScreensTwoWorkstations, NoChangeOrDeleteOverwritesAnotherWorkstationsChange)
{
    // The program's own registry, filled as the program fills it: a screen opens another through it
    // (the bulletin its samples). It is left as it was for the tests after this one.
    vetra::framework::ScreenRegistry &registry = vetra::framework::screens();
    const vetra::framework::ScreenRegistry before = registry;
    const auto restore = qScopeGuard([&] { registry = before; });
    vetra::app::registerAllScreens(registry);
    QStringList passed, failed, leftOut;
    QSet<QString> written;
    const vetra::framework::Session base = vetra::framework::session();
    for (const Case &c : cases()) {
        vetra::framework::session() = base;
        if (c.session)
            c.session(vetra::framework::session());
        const QString screenClass = QString::fromUtf8(c.screen);
        ASSERT_TRUE(registry.contains(screenClass)) << c.screen;
        if (c.leftOut) {
            leftOut << screenClass + QStringLiteral(": ") + QString::fromUtf8(c.leftOut);
            continue;
        }
        grantRights(c.formTag);
        for (const QString &sql : c.needs) {
            if (!written.contains(sql))
                vetra::test::execSql(db(), sql);
            written << sql;
        }
        vetra::test::execSql(db(), QString::fromUtf8(c.row));
        bool shown = false;
        const auto walkOn = [&](QWidget *window) {
            shown = true;
            auto *screen = qobject_cast<ModeButtonScreen *>(window);
            if (!screen) {
                failed << screenClass + QStringLiteral(": not of the mode-button family");
                return;
            }
            Walk walk(c, *screen, db(), *other);
            walk.run();
            if (walk.faults.isEmpty())
                passed << screenClass
                              + QString::fromLatin1(c.deleteOnly        ? " (Excluir only)"
                                                    : !c.look.excluir ? " (it has no Excluir)"
                                                                      : "");
            else
                failed << screenClass + QStringLiteral(": ") + walk.faults.join(QStringLiteral("; "));
        };
        openCase(registry, c, walkOn, failed);
        EXPECT_TRUE(shown) << c.screen;
    }
    EXPECT_FALSE(passed.isEmpty());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    // What was walked and what was left out, for whoever reads the run.
    std::cout << "passed: " << passed.join(QLatin1Char(' ')).toStdString() << "\nleft out:\n  "
              << leftOut.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, ModeButtonScreensTwoWorkstations, vetra::test::allEngines(), vetra::test::engineName);

// Every registered screen that comes up as a member of the family has its row in the table above:
// a member added later is walked or left out with its reason, not missed.
class ModeButtonScreensTwoWorkstationsCases : public vetra::test::RegisteredScreens
{
};

TEST_F(ModeButtonScreensTwoWorkstationsCases, EveryRegisteredMemberHasItsCase)
{
    QSet<QString> described;
    for (const Case &c : cases())
        described << QString::fromUtf8(c.screen);
    QStringList members;
    vetra::test::forEachOpenedScreen([&](const QString &screenClass, QWidget *shown) {
        if (qobject_cast<ModeButtonScreen *>(shown))
            members << screenClass;
    });
    ASSERT_FALSE(members.isEmpty());
    for (const QString &member : std::as_const(members))
        EXPECT_TRUE(described.contains(member)) << member.toStdString() << " has no case";
}

} // namespace registry_mode_button_two_workstations
