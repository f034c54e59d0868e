#pragma once
// Reads back a PDF with poppler's command-line tools.

#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace vetra::test {

// The text of each page, as `pdftotext -layout` lays it out.
QStringList pdfPageTexts(const QString &path);

// The "Key: value" lines of `pdfinfo`.
QMap<QString, QString> pdfInfo(const QString &path);

// The box, in points from the top-left corner of the page, of the first word equal
// to `word` on a page, from `pdftotext -bbox`; null when absent.
QRectF pdfWordBox(const QString &path, int page, const QString &word);

} // namespace vetra::test
