#pragma once
// What the protocol screens, the older ones and the current one, share: the row that searches the
// district's free bulletins, the printout of a protocol by its number and the administration of
// the protocols.

#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vetra::lab_intake::protocolParts {

// The bulletin categories the search offers, a blank first; the current screen adds the collar ones.
enum class Categories { Older, Current };
QStringList categoryItems(Categories which);

// The search row, made by the screen (so it keeps its tab order): the first choice (the material or
// the quota month) and the expected delivery above the category and the code with the search button.
struct SearchRow
{
    QString firstCaption;
    QComboBox *first = nullptr;
    QLineEdit *delivery = nullptr;
    QComboBox *category = nullptr;
    QString codeCaption;
    QLineEdit *code = nullptr;
    QPushButton *search = nullptr;
};
// The row laid out on screen; a delivery date is never wider than its date.
QGridLayout *layOut(const SearchRow &row, QWidget *screen);

// The printout of protocol numproto through the registry; a warning when it is not there.
// numberField is the field the number was typed in, where a refusal sends the focus.
void printProtocol(const QString &numproto, QWidget *from, QWidget *numberField = nullptr);
// Asks for the number, then prints that protocol; nothing when cancelled or blank.
void askAndPrintProtocol(QWidget *from);
// The protocol administration through the registry; a warning when it is not there.
void openAdministration(QWidget *from);

} // namespace vetra::lab_intake::protocolParts
