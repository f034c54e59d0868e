/*
 * Builds the exception, giving the message to std::runtime_error as its what() text and keeping
 * kind, path and message.
 */
#include "platform/files/FileError.h"

namespace vetra::files {

FileError::FileError(Kind kind, const QString &path, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_path(path)
    , m_message(message)
{
}

} // namespace vetra::files
