// Every field of every registered screen that has a leaving check, given a value and left with
// Tab while the next statement is bound to fail as a lost server does: either the check reads
// nothing from the server (the fault is still armed afterwards), or the lost server's message is
// shown once, the focus is back in the field with its text selected for a retype, and the control
// Tab was going to is as it was. No check turns the server's absence into nothing, or into a
// message of its own. The fields are tried as the screen opens and again while it adds a record
// where its family offers that.

#include "RegisteredScreens.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace lost_on_leaving {

using vetra::db::Database;
using vetra::db::DbError;

QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Records every message and declines every question, so that a check that asks backs off.
using Recording = vetra::test::DecliningRecorder;

// What a control shows, to tell whether it changed.
QString shownBy(const QWidget *w)
{
    if (!w)
        return {};
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *list = qobject_cast<const QComboBox *>(w))
        return QString::number(list->currentIndex()) + u'|' + list->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return spin->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return rich->toPlainText();
    return {};
}

// The date a picker or a date edit takes: today when the picker allows it.
QDate aDateFor(const QDateTimeEdit *picker)
{
    const QDate today = QDate::currentDate();
    if (!picker || (today >= picker->minimumDate() && today <= picker->maximumDate()))
        return today;
    return picker->minimumDate().addDays(1);
}

// Puts a value in field as the user would, with the field holding the focus; false when it
// takes none (a disabled or read-only field, a button).
bool putAValueIn(QWidget *field)
{
    if (auto *picker = qobject_cast<QDateTimeEdit *>(field)) {
        if (picker->isReadOnly())
            return false;
        const bool time = qobject_cast<vetra::ui::TimePicker *>(picker) != nullptr;
        vetra::test::type(picker, time ? QStringLiteral("093000") : aDateFor(picker).toString(QStringLiteral("ddMMyyyy")));
        return true;
    }
    if (auto *list = qobject_cast<QComboBox *>(field)) {
        if (list->count() == 0)
            return false;
        if (list->isEditable()) {
            list->lineEdit()->selectAll();
            vetra::test::type(list, list->itemText(list->count() > 1 ? 1 : 0));
        } else {
            vetra::test::press(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        }
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        if (edit->isReadOnly())
            return false;
        edit->selectAll();
        // A date's mask takes a date; any other field a number, which codes and names both take.
        const bool date = edit->inputMask().startsWith(QLatin1String("00/00/0000"));
        vetra::test::type(edit, date ? aDateFor(nullptr).toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("1"));
        return true;
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
        if (spin->isReadOnly())
            return false;
        vetra::test::type(spin, QStringLiteral("1"));
        return true;
    }
    // A grid, a check box, a list: left as it is.
    return !qobject_cast<QAbstractButton *>(field);
}

// Tries every field of screen with a live leaving check that can take the focus now; returns how
// many it tried. said records what the screen tells.
int tryLeavingChecks(QWidget *screen, const Recording &said, const char *state)
{
    int tried = 0;
    const QString lostText = DbError::connectionLostText(QString());
    for (QWidget *field : vetra::ui::FieldHooks::leaveChecked(screen)) {
        if (!field->isEnabled() || field->focusPolicy() == Qt::NoFocus || !vetra::test::bringIntoSight(field))
            continue;
        const std::string where = std::string(state) + ", " + screen->metaObject()->className() + ' '
                                  + nameOf(field).toStdString();
        SCOPED_TRACE(where);
        // Given the focus as from a popup: the field left before is not checked on the way.
        field->setFocus(Qt::PopupFocusReason);
        if (!field->hasFocus() && !field->isAncestorOf(QApplication::focusWidget()))
            continue;
        const QPointer<QWidget> guard(field);
        const vetra::test::ModalWatch windows([](QWidget *window) { window->close(); });
        if (!putAValueIn(field) || !guard || !guard->isVisible())
            continue;
        if (!field->hasFocus() && !field->isAncestorOf(QApplication::focusWidget()))
            continue; // typing it took the user elsewhere (a search, a question): nothing to leave
        QHash<QWidget *, QString> before;
        for (QWidget *w : screen->findChildren<QWidget *>())
            before.insert(w, shownBy(w));
        const qsizetype saidBefore = said.texts.size();
        ++tried;
        Database::armLostServer();
        vetra::test::press(Qt::Key_Tab);
        const bool readNothing = Database::lostServerArmed();
        Database::disarmLostServer();
        // What comes next is the user's next act, which the failed one's hold no longer stops.
        Database::userActed();
        if (!guard)
            continue; // the check closed the screen's part it was in
        const QStringList told = said.texts.mid(saidBefore);
        if (readNothing) {
            EXPECT_FALSE(told.contains(lostText)) << "a lost server with none lost";
            continue;
        }
        EXPECT_EQ(told, QStringList{lostText}) << "the check met the lost server and told: "
                                               << told.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(vetra::test::readyForRetype(field));
        QWidget *towards = vetra::ui::FieldHooks::refusedTowards();
        if (towards && towards != field && before.contains(towards)) {
            EXPECT_EQ(shownBy(towards), before.value(towards)) << nameOf(towards).toStdString() << " changed";
        }
    }
    return tried;
}

} // namespace lost_on_leaving

using namespace lost_on_leaving;
using vetra::test::RegisteredScreens;

TEST_F(RegisteredScreens, EveryLeavingCheckThatMeetsALostServerSaysSoOnceAndKeepsTheField)
{
    int checks = 0;
    vetra::test::forEachOpenedScreen([&](const QString &, QWidget *shown) {
        if (!qobject_cast<vetra::ui::Screen *>(shown))
            return;
        Recording said;
        checks += tryLeavingChecks(shown, said, "as opened");
        if (vetra::test::startAdding(shown))
            checks += tryLeavingChecks(shown, said, "adding a record");
        vetra::test::stopAdding(shown);
        Database::disarmLostServer();
        Database::userActed();
        // Closed without its closing checks and questions: what was typed here is no record.
        for (vetra::ui::FieldHooks *hooks : shown->findChildren<vetra::ui::FieldHooks *>())
            hooks->clear();
        if (auto *dialog = qobject_cast<QDialog *>(shown))
            dialog->done(QDialog::Rejected);
    });
    // None tried means the walk reached no leaving check at all.
    EXPECT_GT(checks, 0);
}

} // namespace
