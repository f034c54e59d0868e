#pragma once
// The one place the program selects a field's text for the user: a message about that field.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace vetra::ui {

// The program gives field the focus back because of a message about it (a leaving check that
// refused, a save's refusal naming it, a value that cannot be read, an error raised while it was
// left): what the user types next is the field's new value, not an addition to the old one. An
// edit selects its whole text, a date or time picker its first section, where a fresh entry
// starts; a multi-line memo keeps its caret. An inner edit of a picker or of an editable list
// stands for its owner. A field that has the focus already is selected all the same.
//
// Nothing else selects: a box answered either way, a refusal about the record or another field,
// a result, the window becoming active again, the keyboard's moves and a click all leave the
// field as Qt leaves it (a box or another window coming and going: exactly as it was).
void giveBackForRetype(QWidget *field);

// How many times a field was given back for a retype so far, in any window.
quint64 retypesGiven();

// The caret and the selection of a field's line of text (an edit's own, or the inner edit of a
// picker, a number box or an editable list), noted while the user is in it and put back once the
// focus is back: Qt drops a selection as a field loses the focus, and a field left for an action
// or a check keeps it.
class KeptCaret
{
public:
    KeptCaret() = default;
    explicit KeptCaret(QWidget *field);

    // Only over the same text: a leaving that rewrote it placed its caret itself.
    void putBack() const;

private:
    QPointer<QLineEdit> m_edit;
    QString m_text;
    int m_cursor = 0;
    int m_start = -1;
    int m_length = 0;
};

// Where the user is in a window: the page each of its tab widgets shows and the field with the
// focus. Held around an action whose checks bring other pages to the front to look at their
// fields (a save): when the action ends refused about no field (a refusal about the record, a save
// the database refused, a question answered No), putBack() shows the pages again and gives the
// focus back to the field, its text, caret and selection as they were. After a message about a
// field (a retype given since), the focus stays in that field and its page stays in front. An
// action that brought no other page to the front keeps the focus where it ended; the field the
// user was in, when it still has it over the same text, gets its caret and selection back (the
// action's boxes may have dropped the selection on their way).
class KeptPlace
{
public:
    explicit KeptPlace(QWidget *window);
    KeptPlace(const KeptPlace &) = delete;
    KeptPlace &operator=(const KeptPlace &) = delete;

    void putBack() const;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_field;
    KeptCaret m_caret;
    QList<QPair<QPointer<QTabWidget>, QPointer<QWidget>>> m_pages;
    quint64 m_retypes;
};

} // namespace vetra::ui
