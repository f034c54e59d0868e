#pragma once
// Enter (and arrow keys) moving the focus between the fields of one window.

#include <QObject>
#include <QPointer>

class QWidget;

namespace vetra::ui {

enum class FocusMove {
    None,
    // Enter in a field moves to the next control in tab order, as Tab would; the field
    // never sees the key.
    EnterMovesFocus,
    // The mode-button screens: Enter or Down moves to the next control and Up to the
    // previous one, except in a combo box, where only Enter moves and Up/Down keep
    // changing the item.
    NavegaCampos,
};

// Fields are line edits (DateEdit included), spin and date boxes, combo boxes, check and
// radio boxes. Memos (QPlainTextEdit, QTextEdit) keep Enter as a new line unless opted in
// with setMovesFocus(memo, true); any field can be opted out with false. Buttons, lists
// and grids are left alone.
//
// Key presses go to the focused child, never to its window, so the filter watches the
// application's events and acts only on widgets of its own window; popups and the boxes
// a screen opens are other windows and keep their keys.
class FocusNavigator : public QObject
{
    Q_OBJECT

public:
    FocusNavigator(QWidget *window, FocusMove mode);
    ~FocusNavigator() override;

    FocusMove mode() const { return m_mode; }

    static void setMovesFocus(QWidget *control, bool moves);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    FocusMove m_mode;
};

} // namespace vetra::ui
