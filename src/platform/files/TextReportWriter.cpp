#include "platform/files/TextReportWriter.h"

#include "platform/files/Cp1252.h"
#include "platform/files/FileError.h"

#include <QFileInfo>

namespace vetra::files {

TextReportWriter::TextReportWriter(const QString &path)
    : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(FileError::Kind::WriteFailed, path,
                        QStringLiteral("Não foi possível criar o arquivo %1 (%2).").arg(path, m_file.errorString()));
}

TextReportWriter::~TextReportWriter()
{
    if (m_file.isOpen()) {
        m_file.close();
        if (QFileInfo(m_file).isFile()) // never a device
            m_file.remove();
    }
}

void TextReportWriter::fail() const
{
    throw FileError(FileError::Kind::WriteFailed, m_file.fileName(),
                    QStringLiteral("Erro ao gravar o arquivo %1 (%2).").arg(m_file.fileName(), m_file.errorString()));
}

void TextReportWriter::writeLine(const QStringList &values)
{
    if (!m_file.isOpen())
        throw FileError(FileError::Kind::WriteFailed, m_file.fileName(),
                        QStringLiteral("O arquivo %1 já foi fechado.").arg(m_file.fileName()));
    const QByteArray line = Cp1252::encode(values.join(QLatin1Char(';'))) + "\r\n";
    if (m_file.write(line) != line.size())
        fail();
    ++m_lines;
}

void TextReportWriter::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close(); // flushes; a failed flush or close stays in error()
    if (m_file.error() != QFileDevice::NoError)
        fail();
}

} // namespace vetra::files
