#pragma once
// A laid-out report saved as a file instead of printed: plain text, HTML or comma-separated
// values, each line of a page (PageModel::pageLines) becoming a line of the file.

#include "platform/report/PageModel.h"

#include <QString>

namespace vetra::report {

enum class ReportFileFormat { Text, Html, Csv };

// Text: a line's texts joined by a space, pages apart by a form feed.
QString reportAsText(const PageModel &model);
// HTML: one table per page, one row per line, one cell per text.
QString reportAsHtml(const PageModel &model);
// CSV: one record per line, one field per text; a field holding a comma, a quote or a line
// break is quoted, its quotes doubled.
QString reportAsCsv(const PageModel &model);

// The format a file name asks for by its extension (.htm/.html, .csv; any other is text).
ReportFileFormat reportFileFormatOf(const QString &path);

// Writes the file, replacing one of that name: text and CSV in code page 1252 with CR LF line
// ends, HTML in UTF-8. False when it cannot be written.
bool saveReport(const PageModel &model, const QString &path, ReportFileFormat format);

} // namespace vetra::report
