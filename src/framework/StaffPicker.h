#pragma once
// A search's staff member: a code and a name typed, or picked with "..." in the staff search
// (opened through the screen registry with a StaffPick). Typing in one field empties the other,
// since a code and a name typed apart no longer belong together; leaving the code puts its
// member's name beside it. The screen places the three fields; the picker owns what they do.

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class QLineEdit;
class QPushButton;
class QWidget;

namespace vetra::framework {

struct StaffPickerDecl
{
    // Who asks, as the staff search tells its callers apart.
    int tag = 0;
    // What the code takes as it is typed.
    QString codeAccepts;
    bool upperCaseName = false;
    // The keys that count as typing, besides Backspace and Delete (each search counted its own).
    std::pair<int, int> typingKeys = {Qt::Key_Space, Qt::Key_ydiaeresis};
    // The name of the member with the code; empty for nobody.
    std::function<QString(int code)> nameOf;
    // A code that is not a whole number is looked up as 0, or, numbersOnly, not at all.
    bool numbersOnly = false;
    // Told when the code names nobody; empty: nothing is told.
    QString notFound = {};
};

class StaffPicker : public QObject
{
    Q_OBJECT

public:
    // The fields are made in tab order (code, name, "...") as children of screen, which shows the
    // errors and messages.
    StaffPicker(QWidget *screen, StaffPickerDecl decl);

    QLineEdit *code() const { return m_code; }
    QLineEdit *name() const { return m_name; }
    QPushButton *button() const { return m_button; }

    // Leaving the code: its member's name, or the notFound message.
    void codeLeft();
    // "...": the staff search, which writes back the code and name chosen.
    void pick();

private:
    QWidget *m_screen;
    StaffPickerDecl m_decl;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QPushButton *m_button;
};

} // namespace vetra::framework
