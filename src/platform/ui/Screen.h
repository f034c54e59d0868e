#pragma once
// The base of every work screen: a modal dialog built in code.

#include "platform/ui/FocusNavigator.h"

#include <QDialog>
#include <QPointer>
#include <QSize>

class QAbstractButton;
class QLabel;
class QPushButton;
class QStatusBar;

namespace vetra::ui {


// Keys, as on the old forms: Enter never presses a button that lacks the focus (buttons
// made here do not auto-default and Enter that no field used is dropped); Enter on a
// focused push button clicks it; Esc clicks the cancel button when the screen names one
// and otherwise does nothing, so a screen closes only through its own handlers.
//
// Size: the size a screen asks for in its constructor is where it starts; the first showing
// widens it as far as its tool bars need to show every button (none left behind the overflow
// arrow), up to what the smallest supported desktop leaves for a window.
class Screen : public QDialog
{
    Q_OBJECT

public:
    // The smallest desktop the program supports is 1024×768; this is what it leaves for a
    // screen's contents once the window frame and a desktop panel are drawn.
    static constexpr QSize largestInitialSize{1000, 700};

    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    void setVisible(bool visible) override;

    void setFocusMove(FocusMove mode);
    FocusMove focusMove() const;

    // The button Esc clicks; nullptr for none.
    void setCancelButton(QAbstractButton *button);

    // The panels of the bar made by createStatusBar(); out-of-range indexes are ignored.
    void setStatusPanel(int index, const QString &text);
    QString statusPanel(int index) const;
    QStatusBar *statusBar() const { return m_statusBar; }

protected:
    // A status bar with panelCount panels side by side, the last one taking the spare
    // width. The screen puts it in its layout, usually last.
    QStatusBar *createStatusBar(const QString &objectName, int panelCount);

    // A push button that never becomes the default one.
    QPushButton *makeButton(const QString &objectName, const QString &text);

    // A field of type T. A field that gets no label should get an accessible name here.
    template <typename T>
    T *makeField(const QString &objectName, const QString &accessibleName = {})
    {
        auto *field = new T(this);
        field->setObjectName(objectName);
        if (!accessibleName.isEmpty())
            field->setAccessibleName(accessibleName);
        return field;
    }

    // A label whose buddy is field, so Alt+letter and screen readers reach the field by
    // the label's text. Keep both in the same layout (buddies are looked up among siblings).
    QLabel *makeLabel(const QString &text, QWidget *field, const QString &objectName = {});

    // A check that failed on field: the page holding it comes to the front, the message is
    // shown and the focus goes to the field; false, for `return refuse(...)`. Marked also paints
    // the field yellow (until clearMark()) and shows the message with the question icon, as the
    // registers that mark their fields do; Warning shows it with the warning icon. Without a
    // field only the message is shown.
    enum class Refusal { Plain, Marked, Warning };
    bool refuse(QWidget *field, const QString &message, Refusal how = Refusal::Plain);
    static void clearMark(QWidget *field);

    void keyPressEvent(QKeyEvent *event) override;

private:
    void widenForToolBars();

    FocusNavigator *m_navigator = nullptr;
    bool m_sized = false;
    QPointer<QAbstractButton> m_cancelButton;
    QStatusBar *m_statusBar = nullptr;
    QList<QLabel *> m_panels;
};

} // namespace vetra::ui
