#pragma once

#include <QString>
#include <stdexcept>

namespace vetra::files {

// Error of a local file (dBase table, text copy) with a Portuguese message fit to show the user.
class FileError : public std::runtime_error
{
public:
    enum class Kind {
        NotFound,    // the file to read does not exist
        ReadFailed,  // it exists but cannot be opened or read, or lacks a field asked for
        WriteFailed, // it cannot be created, written or closed, or a value does not fit its field
    };

    FileError(Kind kind, const QString &path, const QString &message);

    Kind kind() const { return m_kind; }
    QString path() const { return m_path; }
    QString message() const { return m_message; }

private:
    Kind m_kind;
    QString m_path;
    QString m_message;
};

} // namespace vetra::files
