/*
 * Replaces a fixed set of accented letters in text. It does the same to a window's line edits
 * whenever Enter is pressed inside that window. AccentsOnEnter is an application-wide event filter
 * owned by the window, and it never consumes the key, so the window's own handling of Enter runs
 * after the edits are rewritten.
 */
#include "framework/Accents.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FieldText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace vetra::framework {

namespace {

const QString accented = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
// Must stay aligned letter for letter with accented: both hold 28 characters, and RetiraAcentos
// uses the index found in one to read the other.
const QString plain = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");

void strip(QLineEdit *edit)
{
    // The inner edit of a combo or spin box belongs to its owner.
    QWidget *parent = edit->parentWidget();
    if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
        return;
    const QString text = edit->text();
    const QString stripped = RetiraAcentos(text);
    if (stripped == text)
        return;
    if (auto *dbEdit = qobject_cast<vetra::ui::DbEdit *>(edit)) {
        // Only a text the user may change; dates and numbers carry no accents.
        if (dbEdit->link().isReadOnly() || dbEdit->kind() != vetra::ui::DbEdit::Kind::Text)
            return;
        vetra::ui::showText(dbEdit, stripped); // the edit writes what it shows
        return;
    }
    if (!edit->isReadOnly())
        vetra::ui::showText(edit, stripped);
}

} // namespace

QString RetiraAcentos(const QString &text)
{
    QString result = text;
    // Example: "Ação" becomes "Acao", as ç and ã are found in accented and replaced by the letters
    // at their positions in plain.
    for (QChar &c : result) {
        const qsizetype at = accented.indexOf(c);
        if (at >= 0)
            c = plain.at(at);
    }
    return result;
}

AccentsOnEnter::AccentsOnEnter(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

AccentsOnEnter::~AccentsOnEnter()
{
    qApp->removeEventFilter(this);
}

void AccentsOnEnter::stripAll()
{
    if (!m_window)
        return;
    for (QLineEdit *edit : m_window->findChildren<QLineEdit *>())
        strip(edit);
}

bool AccentsOnEnter::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is checked before the static cast to QKeyEvent, and isWidgetType guards the
    // later cast to QWidget.
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Enter in another window, such as a dialog over this one, leaves this window's edits
    // untouched.
    if (widget->window() != m_window)
        return false;
    stripAll();
    return false;
}

} // namespace vetra::framework
