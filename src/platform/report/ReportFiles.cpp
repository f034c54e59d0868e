/*
 * Turns a laid-out PageModel into plain text, HTML or CSV and saves it, and adds a save action to
 * the report preview. pageLines is the shared step: it groups a page's non-empty texts into lines
 * by their tops and orders each line left to right. The three formats differ only in how they join
 * those lines and cells. saveReport encodes and writes through a WholeFile, and offerReportFiles
 * asks for a path and picks the format from its extension.
 */
#include "platform/report/ReportFiles.h"

#include "platform/os/WholeFile.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/SaveFileDialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QToolBar>
#include <algorithm>

namespace vetra::report {

namespace {

// A spreadsheet opening the file would run such a cell as a formula. A negative number as the
// report prints it ("-12", "-1.234,56") cannot run anything and stays a number: the page holds
// only texts, so the number is told by its own text, not by its column.
bool runsAsFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Only these four leading characters can start a formula; any other text returns early.
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@')
        return false;
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9]+([.,][0-9]+)*$"));
    // Example: "-12" and "-1.234,56" match and stay plain numbers, while "-A1", a lone "-" or
    // "=SUM(A1)" do not match and count as formulas.
    return !negativeNumber.match(text).hasMatch();
}

QString csvField(const QString &text)
{
    const bool formula = runsAsFormula(text);
    // A text that is not a formula and has no comma, quote or line break goes out unchanged.
    if (!formula && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled inside a quoted field. Example: =1+"a" becomes "'=1+""a""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // The leading quote makes a spreadsheet take the cell as text, not as a formula.
    return QLatin1Char('"') + (formula ? QStringLiteral("'") : QString()) + quoted + QLatin1Char('"');
}

} // namespace

QList<QStringList> pageLines(const PageModel &model, int page)
{
    QList<const PageItem *> texts;
    for (const PageItem &item : model.items(page)) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.append(&item);
    }
    // The stable sort keeps items with equal tops in the order they were placed.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem *a, const PageItem *b) {
        return a->rect.top() < b->rect.top();
    });

    constexpr double sameLine = 1.0; // mm
    QList<QStringList> lines;
    for (qsizetype i = 0; i < texts.size();) {
        const double top = texts.at(i)->rect.top();
        qsizetype end = i;
        // Each item within 1 mm of the line's first top joins the line. Measuring from that first
        // top rather than from the previous item keeps a slow staircase from merging into one
        // line. Example: tops 10.0, 10.6 and 11.2 give lines {10.0, 10.6} and {11.2}.
        while (end < texts.size() && texts.at(end)->rect.top() - top < sameLine)
            ++end;
        QList<const PageItem *> line(texts.begin() + i, texts.begin() + end);
        std::stable_sort(line.begin(), line.end(), [](const PageItem *a, const PageItem *b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList parts;
        for (const PageItem *item : line)
            parts.append(item->text);
        lines.append(parts);
        i = end;
    }
    return lines;
}

QString reportAsText(const PageModel &model)
{
    QStringList pages;
    for (int p = 0; p < model.pageCount(); ++p)
        pages << model.pageText(p);
    // Pages are separated by a newline and a form feed, and the whole text ends with a newline.
    return pages.join(QStringLiteral("\n\f")) + QLatin1Char('\n');
}

QString reportAsHtml(const PageModel &model)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                   + model.title().toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    for (int p = 0; p < model.pageCount(); ++p) {
        html += QStringLiteral("<table>\n");
        for (const QStringList &line : pageLines(model, p)) {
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
        for (const QStringList &line : pageLines(model, p)) {
            QStringList fields;
            for (const QString &text : line)
                fields << csvField(text);
            // Each visual line becomes one CSV record, and pages follow each other with no
            // separator.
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
    // Any other extension, or none, saves as plain text.
    return ReportFileFormat::Text;
}

bool saveReport(const PageModel &model, const QString &path, ReportFileFormat format)
{
    QByteArray bytes;
    if (format == ReportFileFormat::Html) {
        bytes = reportAsHtml(model).toUtf8();
    } else {
        QString text = format == ReportFileFormat::Csv ? reportAsCsv(model) : reportAsText(model);
        // Text and CSV get CRLF line ends and Windows-1252 bytes; HTML stays UTF-8, as its meta
        // tag declares.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        // A character the code page lacks becomes '?', as in the program's other files.
        QStringEncoder cp1252("windows-1252", QStringConverter::Flag::Default);
        bytes = cp1252.encode(text);
    }
    // Whole or not at all, and for its owner only: a report lists people and places.
    os::WholeFile whole(path);
    if (!whole.create())
        return false;
    QFile file(whole.writePath());
    // A short write fails the save before commit(), so nothing is committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError && whole.commit();
}

void offerReportFiles(ReportPreview &preview, std::function<void(const QString &, bool)> after)
{
    // The preview is the action's parent, so the action is destroyed with it.
    auto *save = new QAction(QStringLiteral("Salvar"), &preview);
    save->setObjectName(QStringLiteral("actSalvar"));
    save->setToolTip(QStringLiteral("Salvar como texto, HTML ou CSV"));
    // Without a toolbar the action is still created and connected, but it is not shown anywhere.
    if (auto *bar = preview.findChild<QToolBar *>())
        bar->addAction(save);
    // The preview is the connection's context object, so the slot stops being called once the
    // preview is destroyed, and the captured reference is not used after that.
    QObject::connect(save, &QAction::triggered, &preview, [&preview, after] {
        const QStringList filters{QStringLiteral("Texto (*.txt)"), QStringLiteral("HTML (*.html)"),
                                  QStringLiteral("Valores separados por vírgula (*.csv)")};
        const QStringList suffixes{QStringLiteral("txt"), QStringLiteral("html"), QStringLiteral("csv")};
        const auto choice =
            vetra::ui::askSaveFile(&preview, {QStringLiteral("sdgSalvar"), QStringLiteral("Salvar"), QString(), filters});
        if (!choice)
            return;
        // A filter that is not in the list gives -1 from indexOf and falls back to the text filter
        // at index 0.
        const int chosen = qMax(0, int(filters.indexOf(choice->nameFilter)));
        QString path = choice->path;
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + suffixes.at(chosen);
        // A name typed with its extension says the format; without one the filter chosen does.
        const bool saved = saveReport(preview.model(), path, reportFileFormatOf(path));
        if (after)
            after(path, saved);
    });
}

} // namespace vetra::report
