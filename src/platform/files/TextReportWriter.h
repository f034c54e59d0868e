#pragma once

#include <QFile>
#include <QStringList>

namespace vetra::files {

// The text copy of a report: one line per row, values joined by ';', no header, no quoting,
// code page 1252 with CR LF line ends. Values are written exactly as given, so a value that
// holds ';' or a line break shifts the columns: the caller formats them.
// An existing file is overwritten. Errors throw FileError (WriteFailed) naming the file.
// close() must be called: a writer destroyed without it removes its file.
class TextReportWriter
{
public:
    explicit TextReportWriter(const QString &path);
    ~TextReportWriter();
    TextReportWriter(const TextReportWriter &) = delete;
    TextReportWriter &operator=(const TextReportWriter &) = delete;

    QString path() const { return m_file.fileName(); }
    qint64 lineCount() const { return m_lines; }

    void writeLine(const QStringList &values);
    // Flushes and closes; the file is only known to be whole once this returned.
    void close();

private:
    [[noreturn]] void fail() const;

    QFile m_file;
    qint64 m_lines = 0;
};

} // namespace vetra::files
