/*
 * Writes a report's text lines to a WholeFile temporary through a QFile, then commits it over the
 * target. The constructor creates the temporary and opens it for writing. writeLine joins each row
 * with ';', encodes it to CP1252 with CR LF, writes it and counts it. close() checks the QFile's
 * flush and close before committing. Once the file is closed, writeLine throws and close() returns
 * at once.
 */
#include "platform/files/TextReportWriter.h"

#include "platform/files/Cp1252.h"
#include "platform/files/FileError.h"

namespace vetra::files {

TextReportWriter::TextReportWriter(const QString &path)
    : m_whole(path)
{
    const auto cannotCreate = [&](const QString &detail) {
        return FileError(FileError::Kind::WriteFailed, path,
                         QStringLiteral("Não foi possível criar o arquivo %1 (%2).").arg(path, detail));
    };
    // The temporary has to be created first, because writePath() is where the QFile is then
    // opened.
    if (!m_whole.create())
        throw cannotCreate(m_whole.errorString());
    m_file.setFileName(m_whole.writePath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw cannotCreate(m_file.errorString());
}

TextReportWriter::~TextReportWriter()
{
    // Unclosed: the new text is dropped with the temporary file, the old one stays.
    m_file.close();
}

void TextReportWriter::fail(const QString &detail) const
{
    throw FileError(FileError::Kind::WriteFailed, path(),
                    QStringLiteral("Erro ao gravar o arquivo %1 (%2).").arg(path(), detail));
}

void TextReportWriter::writeLine(const QStringList &values)
{
    if (!m_file.isOpen())
        throw FileError(FileError::Kind::WriteFailed, path(),
                        QStringLiteral("O arquivo %1 já foi fechado.").arg(path()));
    const QByteArray line = Cp1252::encode(values.join(QLatin1Char(';'))) + "\r\n";
    // A short write is treated as a failure, not just a negative return.
    if (m_file.write(line) != line.size())
        fail(m_file.errorString());
    ++m_lines;
}

void TextReportWriter::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close(); // flushes; a failed flush or close stays in error()
    if (m_file.error() != QFileDevice::NoError) {
        // The temporary is discarded before throwing, so a text whose flush failed never replaces
        // the target.
        m_whole.discard();
        fail(m_file.errorString());
    }
    if (!m_whole.commit())
        fail(m_whole.errorString());
}

} // namespace vetra::files
