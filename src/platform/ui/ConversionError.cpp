#include "platform/ui/ConversionError.h"

namespace vetra::ui {

ConversionError::ConversionError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString ConversionError::message() const
{
    return QString::fromUtf8(what());
}

} // namespace vetra::ui
