/*
 * Keeps the message in what() as UTF-8 and reads it back as a QString.
 */
#include "platform/ui/ConversionError.h"

namespace vetra::ui {

ConversionError::ConversionError(const QString &message, QObject *field)
    : std::runtime_error(message.toStdString())
    , m_field(field)
{
}

QString ConversionError::message() const
{
    return QString::fromUtf8(what());
}

} // namespace vetra::ui
