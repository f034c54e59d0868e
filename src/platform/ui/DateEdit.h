#pragma once
// A masked edit for a date typed as "dd/mm/yyyy".

#include <QDate>
#include <QLineEdit>

namespace vetra::ui {

// The mask shows "__/__/____". The edit is blank while no digit is typed. A year typed
// with two digits ("dd/mm/yy", the last two places left empty) is read by the rule of
// twoDigitYear(): 00-49 are 2000-2049, 50-99 are 1950-1999. Assistive tools read a blank edit as
// empty, not as the mask's "//" (see DateTextAccessible).
class DateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);

    // A null date when blank; throws ConversionError naming this edit when the typed text is not
    // a date, so the error box leaves the focus here.
    QDate date() const;
    // A null date blanks the edit. A date the edit already shows leaves it as it is (see FieldText.h).
    void setDate(const QDate &date);
    bool isBlank() const;
};

} // namespace vetra::ui
