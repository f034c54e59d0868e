#include "platform/ui/DateEdit.h"

#include "platform/ui/ConversionError.h"
#include "platform/ui/DateAccessible.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"

#include <algorithm>

namespace vetra::ui {

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    installDateAccessibility();
    setInputMask(QStringLiteral("00/00/0000;_"));
}

QDate DateEdit::date() const
{
    if (isBlank())
        return {};
    try {
        return toDate(text());
    } catch (const ConversionError &e) {
        // Whoever reads the date, the box that refuses it sends the user back here.
        throw ConversionError(e.message(), const_cast<DateEdit *>(this));
    }
}

void DateEdit::setDate(const QDate &date)
{
    showText(this, date.isValid() ? formatDate(date) : QString());
}

bool DateEdit::isBlank() const
{
    // With a mask, text() drops the blanks: an untouched edit reads "//".
    const QString typed = text();
    return std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace vetra::ui
