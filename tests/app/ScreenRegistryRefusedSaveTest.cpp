// Every registered register of the editing family that lays its fields on more than one page,
// changing a stored record (or adding one where it lists none; the walk stores a person, for the
// user register to change), saved from its tool bar while the
// server is lost as the save writes: the save's checks may bring another page to the front to look
// at its fields, but once the save is refused about the record (the lost server, a question
// answered), the page in front and the field with the focus are the ones the user left. A refusal
// about a field leaves the focus in that field instead, and is not judged here. The walk meets at
// least one save that switches pages.

#include "RegisteredScreens.h"

#include "framework/MasterDetailScreen.h"
#include "platform/db/Database.h"
#include "platform/ui/FocusReturn.h"
#include "support/Keyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace refused_save {

using Action = vetra::ui::DatasetActions::Action;
using vetra::db::Database;

// Answers the save's questions with Yes (its confirmation lets it go on to write) and every
// notice with its button; keeps each text and the page in front when it came.
class GoingOn : public vetra::ui::MessageService
{
public:
    explicit GoingOn(const QTabWidget *tabs)
        : m_pages(tabs)
        , m_previous(vetra::ui::setMessageService(this))
    {
    }
    ~GoingOn() override { vetra::ui::setMessageService(m_previous); }
    GoingOn(const GoingOn &) = delete;
    GoingOn &operator=(const GoingOn &) = delete;

    QStringList texts;
    QList<int> pages;

protected:
    Button present(const Message &message) override
    {
        texts << message.text;
        pages << m_pages->currentIndex();
        if (message.buttons.testFlag(QMessageBox::Yes))
            return QMessageBox::Yes;
        return static_cast<Button>(message.buttons.toInt() & -message.buttons.toInt());
    }

private:
    const QTabWidget *m_pages;
    vetra::ui::MessageService *m_previous;
};

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The last edit of the page in front the user can type into: where a user ends a page.
QLineEdit *lastEditOf(QWidget *page)
{
    QLineEdit *last = nullptr;
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        QWidget *owner = edit->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(owner) || qobject_cast<QComboBox *>(owner))
            continue;
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->focusPolicy() != Qt::NoFocus)
            last = edit;
    }
    return last;
}

QWidget *toolButtonOf(QAction *action, QWidget *screen)
{
    for (QObject *o : action->associatedObjects()) {
        if (auto *b = qobject_cast<QToolButton *>(o); b && b->window() == screen && b->isVisible())
            return b;
    }
    return nullptr;
}

// Changes the first stored record, or adds one where none is listed; false when the register
// offers neither now.
bool startEditing(vetra::framework::MasterDetailScreen &screen)
{
    const vetra::test::Declining declining;
    vetra::ui::DatasetActions &actions = screen.datasetActions();
    if (QAction *refresh = actions.action(Action::Refresh); refresh->isEnabled())
        refresh->trigger();
    if (QAction *edit = actions.action(Action::Edit); edit->isEnabled() && !screen.qryPrincipal().isEmpty())
        edit->trigger();
    else if (QAction *novo = actions.action(Action::New); novo->isEnabled())
        novo->trigger();
    return screen.qryPrincipal().isEditing();
}

} // namespace refused_save

using namespace refused_save;
using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, ASaveRefusedAboutTheRecordLeavesThePageAndTheFieldTheUserLeft)
{
    // A person of the central level with a profile: the user register has a stored record to change.
    vetra::test::insertGroup(db(), 4, QStringLiteral("OPERADOR"));
    vetra::test::Staff person{8, 0, QStringLiteral("CHEFE"), QStringLiteral("CHEFE DO CENTRO")};
    person.codUsuarioGrupo = 4;
    vetra::test::insertStaff(db(), person);
    QStringList switching;
    int judged = 0;
    vetra::test::forEachOpenedScreen([&](const QString &screenClass, QWidget *shown) {
        auto *screen = qobject_cast<vetra::framework::MasterDetailScreen *>(shown);
        QTabWidget *pages = screen ? screen->pageControl() : nullptr;
        if (!pages || pages->count() < 2 || !startEditing(*screen))
            return;
        QAction *post = screen->datasetActions().action(Action::Post);
        QWidget *gravar = toolButtonOf(post, screen);
        QLineEdit *field = lastEditOf(pages->currentWidget());
        if (!gravar || !post->isEnabled() || !field) {
            vetra::test::stopAdding(screen);
            return;
        }
        vetra::test::click(field);
        vetra::test::press(Qt::Key_End);
        ASSERT_EQ(QApplication::focusWidget(), field);
        const int page = pages->currentIndex();
        const quint64 retypes = vetra::ui::retypesGiven();
        GoingOn said(pages);
        {
            // Windows other than message boxes (a search a check opens) are closed as they come.
            vetra::test::ModalWatch others([](QWidget *w) {
                if (!qobject_cast<QMessageBox *>(w))
                    w->close();
            });
            Database::armLostServer();
            vetra::test::click(gravar);
            Database::disarmLostServer();
            Database::userActed();
        }
        for (int seen : std::as_const(said.pages)) {
            if (seen != page) {
                switching << screenClass;
                break;
            }
        }
        // Refused about a field, the focus is in that field; saved, the record is no longer edited.
        if (vetra::ui::retypesGiven() != retypes || said.texts.isEmpty() || !screen->qryPrincipal().isEditing()) {
            vetra::test::stopAdding(screen);
            return;
        }
        SCOPED_TRACE(screenClass.toStdString() + ", " + field->objectName().toStdString() + ", told "
                     + said.texts.join(QLatin1Char('|')).toStdString());
        ++judged;
        EXPECT_EQ(pages->currentIndex(), page);
        EXPECT_EQ(QApplication::focusWidget(), field) << "the focus is in " << describe(QApplication::focusWidget()).toStdString();
        vetra::test::stopAdding(screen);
    });
    EXPECT_GT(judged, 0);
    // The user register looks at its second page before it writes.
    EXPECT_TRUE(switching.contains(QStringLiteral("TfrmUsuario"))) << switching.join(u' ').toStdString();
}

} // namespace
