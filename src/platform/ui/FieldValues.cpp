/*
 * Each reader hands the edit's text to the text conversion of Formats.h inside readNaming. A
 * ConversionError from it is caught and thrown again with the same message and the edit attached.
 */
#include "platform/ui/FieldValues.h"

#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"

#include <QLineEdit>

namespace vetra::ui {

namespace {

template <typename Read>
auto readNaming(const QLineEdit *field, Read read)
{
    try {
        return read(field->text());
    } catch (const ConversionError &e) {
        // The const is dropped only so the error can carry the edit; the message is kept as it
        // was.
        throw ConversionError(e.message(), const_cast<QLineEdit *>(field));
    }
}

} // namespace

int toInt(const QLineEdit *field)
{
    return readNaming(field, [](const QString &text) { return toInt(text); });
}

int toInt(const QLineEdit *field, int minimum, int maximum)
{
    return readNaming(field, [=](const QString &text) { return toInt(text, minimum, maximum); });
}

double toDouble(const QLineEdit *field)
{
    return readNaming(field, [](const QString &text) { return toDouble(text); });
}

QDate toDate(const QLineEdit *field)
{
    return readNaming(field, [](const QString &text) { return toDate(text); });
}

} // namespace vetra::ui
