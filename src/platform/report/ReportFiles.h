#pragma once
// A laid-out report saved as a file instead of printed: plain text, HTML or comma-separated
// values, each line of a page becoming a line of the file.

#include "platform/report/PageModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vetra::report {

enum class ReportFileFormat { Text, Html, Csv };

// The texts of a page in reading order, line by line: items whose tops are within a millimetre
// form one line, their texts left to right (PageModel::pageText joins them).
QList<QStringList> pageLines(const PageModel &model, int page);

// Text: a line's texts joined by a space, pages apart by a form feed.
QString reportAsText(const PageModel &model);
// HTML: one table per page, one row per line, one cell per text.
QString reportAsHtml(const PageModel &model);
// CSV: one record per line, one field per text; a field holding a comma, a quote or a line
// break (LF or a lone CR) is quoted, its quotes doubled. A field that begins with '=', '+', '-'
// or '@' is quoted with a "'" in front, so a spreadsheet does not run it as a formula; a
// negative number ("-12", "-1.234,56") is left as it is.
QString reportAsCsv(const PageModel &model);

// The format a file name asks for by its extension (.htm/.html, .csv; any other is text).
ReportFileFormat reportFileFormatOf(const QString &path);

// Writes the file, replacing one of that name as a whole (os::WholeFile), readable by its owner
// only: text and CSV in code page 1252 with CR LF line ends, HTML in UTF-8. False when it
// cannot be written; a file of that name is then as it was.
bool saveReport(const PageModel &model, const QString &path, ReportFileFormat format);

class ReportPreview;

// Adds "Salvar" (actSalvar) to the preview's tool bar: the report saved as text, HTML or CSV under
// a name asked in a save dialog (sdgSalvar); a name without extension takes the chosen filter's.
// after, when given, learns the file and whether it was written.
void offerReportFiles(ReportPreview &preview, std::function<void(const QString &path, bool saved)> after = {});

} // namespace vetra::report
