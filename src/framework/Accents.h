#pragma once
// Accent removal of the bond and position registers: the old screens stored their texts
// without the accents of a fixed list of letters, whatever the user typed.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace vetra::framework {

// Each letter of "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" becomes the letter at the same place of
// "aaeouaoaeioucuAAEOUAOAEIOUCU"; every other character (è, ñ, ä ...) stays as it is.
QString RetiraAcentos(const QString &text);

// Enter in any control of a window first passes every editable line edit of that window
// through RetiraAcentos, then goes on to whoever handles it (the screen's focus move). An edit
// bound to a field has the field changed, so a save sees the text shown.
//
// Key presses reach application filters in reverse order of installation: create this after
// the window's focus move is set (Screen::setFocusMove), so it sees Enter first.
class AccentsOnEnter : public QObject
{
    Q_OBJECT

public:
    explicit AccentsOnEnter(QWidget *window);
    ~AccentsOnEnter() override;

    // Strips every editable line edit of the window now.
    void stripAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace vetra::framework
