#include "platform/report/ReportFiles.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace vetra::report {

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString reportAsText(const PageModel &model)
{
    QStringList pages;
    for (int p = 0; p < model.pageCount(); ++p)
        pages << model.pageText(p);
    return pages.join(QStringLiteral("\n\f")) + QLatin1Char('\n');
}

QString reportAsHtml(const PageModel &model)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                   + model.title().toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    for (int p = 0; p < model.pageCount(); ++p) {
        html += QStringLiteral("<table>\n");
        for (const QStringList &line : model.pageLines(p)) {
            html += QStringLiteral("<tr>");
            for (const QString &text : line)
                html += QStringLiteral("<td>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                        + QStringLiteral("</td>");
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
        if (p + 1 < model.pageCount())
            html += QStringLiteral("<hr>\n");
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

QString reportAsCsv(const PageModel &model)
{
    QString csv;
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const QStringList &line : model.pageLines(p)) {
            QStringList fields;
            for (const QString &text : line)
                fields << csvField(text);
            csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
    }
    return csv;
}

ReportFileFormat reportFileFormatOf(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm")))
        return ReportFileFormat::Html;
    if (lower.endsWith(QLatin1String(".csv")))
        return ReportFileFormat::Csv;
    return ReportFileFormat::Text;
}

bool saveReport(const PageModel &model, const QString &path, ReportFileFormat format)
{
    QByteArray bytes;
    if (format == ReportFileFormat::Html) {
        bytes = reportAsHtml(model).toUtf8();
    } else {
        QString text = format == ReportFileFormat::Csv ? reportAsCsv(model) : reportAsText(model);
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // A character the code page lacks becomes '?', as in the program's other files.
        QStringEncoder cp1252("windows-1252", QStringConverter::Flag::Default);
        bytes = cp1252.encode(text);
    }
    // A file that cannot be written whole is not left half written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace vetra::report
