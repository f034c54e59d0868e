#pragma once
// Every registered screen opened as the program opens it, over a fresh database: the set-up the
// registry-wide tests share.

#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/ModeButtonScreen.h"
#include "framework/ScreenRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <functional>
#include <memory>

namespace vetra::test {

// A fresh database, logged in as a central supervisor, with the standard street database also
// reachable as its own connection as in the program.
class RegisteredScreens : public StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        vetra::db::ConnectionParams params = db().params();
        params.defaultNamespace = QStringLiteral("padrao");
        m_padrao = std::make_unique<vetra::db::Database>(QStringLiteral("DadosPadrao"), params);
    }
    void TearDown() override
    {
        m_padrao.reset();
        StaffSqliteTest::TearDown();
    }

private:
    std::unique_ptr<vetra::db::Database> m_padrao;
};

// Opens screenClass as the program does and hands look the window that came up, before the window
// is rejected (when look left it up).
inline void openRegistered(const vetra::framework::ScreenRegistry &registry, const QString &screenClass,
                           const std::function<void(QWidget *shown)> &look)
{
    vetra::test::whenModalShown(
        [&](QWidget *shown) {
            look(shown);
            if (auto *dialog = qobject_cast<QDialog *>(shown); dialog && dialog->isVisible())
                dialog->reject();
        },
        [] { ADD_FAILURE() << "no screen appeared"; });
    EXPECT_TRUE(registry.open(screenClass, nullptr));
}

// Opens every registered screen and hands look the window that came up, with the class it was
// opened as, before the window is rejected.
inline void forEachOpenedScreen(const std::function<void(const QString &screenClass, QWidget *shown)> &look)
{
    vetra::framework::ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    const QStringList classes = registry.screenClasses();
    ASSERT_FALSE(classes.isEmpty());
    for (const QString &screenClass : classes) {
        SCOPED_TRACE(screenClass.toStdString());
        openRegistered(registry, screenClass, [&](QWidget *shown) { look(screenClass, shown); });
    }
}

// Answers what a screen asks as it starts adding a record with No (or Cancel), so that it backs
// off rather than opening something else.
class Declining : public vetra::ui::MessageService
{
public:
    Declining()
        : m_previous(vetra::ui::setMessageService(this))
    {
    }
    ~Declining() override { vetra::ui::setMessageService(m_previous); }
    Declining(const Declining &) = delete;
    Declining &operator=(const Declining &) = delete;

protected:
    Button present(const Message &message) override
    {
        if (message.buttons.testFlag(QMessageBox::No))
            return QMessageBox::No;
        if (message.buttons.testFlag(QMessageBox::Cancel))
            return QMessageBox::Cancel;
        // A notice: its button (the first, were there more).
        return static_cast<Button>(message.buttons.toInt() & -message.buttons.toInt());
    }

private:
    vetra::ui::MessageService *m_previous;
};

// Declines as Declining does and keeps the text of every message shown.
class DecliningRecorder : public Declining
{
public:
    QStringList texts;

protected:
    Button present(const Message &message) override
    {
        texts << message.text;
        return Declining::present(message);
    }
};

// The action as the user reaches it: its tool button when it has one, else the action itself; an
// error goes to the error box as from any click.
inline void run(QWidget *screen, QAction *action)
{
    // The bar's own button for the action: a bar refilled by the screen keeps its old buttons
    // until the event loop deletes them.
    for (QToolBar *bar : screen->findChildren<QToolBar *>()) {
        QWidget *button = bar->widgetForAction(action);
        if (button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    try {
        action->trigger();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, screen);
    }
}

// Shows the page of every tab widget that holds w; false when w still cannot be seen.
inline bool bringIntoSight(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(p) >= 0 && tabs->isTabEnabled(tabs->indexOf(p)))
            tabs->setCurrentWidget(p);
    }
    return w->isVisible() && !w->size().isEmpty();
}

inline bool canType(const QAbstractSpinBox *picker)
{
    return picker->isEnabled() && !picker->isReadOnly();
}

// A picker of the screen that can be typed into now, brought into sight; nullptr for none.
inline QDateTimeEdit *typablePicker(QWidget *screen)
{
    for (QDateTimeEdit *picker : screen->findChildren<QDateTimeEdit *>()) {
        if (picker->window() == screen && canType(picker) && bringIntoSight(picker) && canType(picker))
            return picker;
    }
    return nullptr;
}

// Whether the picker shows an entry still being typed.
inline bool showsEntry(const QDateTimeEdit *picker)
{
    return picker->findChild<QLineEdit *>()->text().contains(QLatin1Char('_'));
}

// Starts adding a record as the screen's family offers it; false when it offers none now (or
// asks first).
inline bool startAdding(QWidget *screen)
{
    const Declining declining;
    using Action = vetra::ui::DatasetActions::Action;
    for (vetra::ui::DatasetActions *actions : screen->findChildren<vetra::ui::DatasetActions *>()) {
        QAction *novo = actions->action(Action::New);
        if (novo->isEnabled()) {
            novo->trigger();
            return actions->query() && actions->query()->state() == vetra::db::Query::State::Insert;
        }
    }
    if (auto *modes = qobject_cast<vetra::framework::ModeButtonScreen *>(screen)) {
        for (QPushButton *button : screen->findChildren<QPushButton *>()) {
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("Incluir") && button->isVisible()
                && button->isEnabled()) {
                button->click();
                return modes->vModo() == QLatin1String("i");
            }
        }
    }
    return false;
}

// Drops the record being added, so that the screen closes without asking.
inline void stopAdding(QWidget *screen)
{
    for (vetra::ui::DatasetActions *actions : screen->findChildren<vetra::ui::DatasetActions *>()) {
        if (QAction *cancel = actions->action(vetra::ui::DatasetActions::Action::Cancel); cancel->isEnabled())
            cancel->trigger();
    }
}

// Runs tryFields on every registered work screen, with the fields' own checks silenced and the
// screens' questions declined: as it opens, and again while it adds a record where its family offers
// that. tryFields gets the fields already tried, to try each once, and returns how many it tried;
// the result is the number of screens where it tried any.
inline int forEachQuietScreen(const std::function<int(QWidget *screen, QList<QWidget *> &tried, const char *state)> &tryFields)
{
    int screens = 0;
    forEachOpenedScreen([&](const QString &, QWidget *shown) {
        if (!qobject_cast<vetra::ui::Screen *>(shown))
            return;
        for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
            hooks->clear();
        const Declining quiet;
        QList<QWidget *> tried;
        int count = tryFields(shown, tried, "as opened");
        if (startAdding(shown))
            count += tryFields(shown, tried, "adding a record");
        stopAdding(shown);
        screens += count > 0;
    });
    return screens;
}

// Closes whatever window comes up while it lives (a search a field opens as it is typed into),
// and notes that one came: what a field then holds is that window's doing.
class WindowsClosed
{
public:
    WindowsClosed()
        : m_watch([this](QWidget *window) {
            came = true;
            window->close();
        })
    {
    }
    bool came = false;

private:
    ModalWatch m_watch;
};

} // namespace vetra::test
