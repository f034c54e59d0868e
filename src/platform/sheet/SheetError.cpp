#include "platform/sheet/SheetError.h"

namespace vetra::sheet {

// what() holds a UTF-8 copy; message() returns the QString unchanged.
SheetError::SheetError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace vetra::sheet
