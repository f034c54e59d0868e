#pragma once

#include "platform/os/WholeFile.h"

#include <QFile>
#include <QStringList>

namespace vetra::files {

// The text copy of a report: one line per row, values joined by ';', no header, no quoting,
// code page 1252 with CR LF line ends. Values are written exactly as given, so a value that
// holds ';' or a line break shifts the columns: the caller formats them.
// The file is written whole or not at all (os::WholeFile): an existing one is replaced by
// close() and keeps its old text until then, or when anything fails. It is readable and
// writable by its owner only. Errors throw FileError (WriteFailed) naming the file.
class TextReportWriter
{
public:
    explicit TextReportWriter(const QString &path);
    ~TextReportWriter();
    TextReportWriter(const TextReportWriter &) = delete;
    TextReportWriter &operator=(const TextReportWriter &) = delete;

    QString path() const { return m_whole.target(); }
    qint64 lineCount() const { return m_lines; }

    void writeLine(const QStringList &values);
    // Writes the lines out and puts the file in place; the file is only whole once this returned.
    void close();

private:
    [[noreturn]] void fail(const QString &detail) const;

    os::WholeFile m_whole;
    QFile m_file; // the temporary file beside path
    qint64 m_lines = 0;
};

} // namespace vetra::files
