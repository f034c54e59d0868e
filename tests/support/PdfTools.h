#pragma once
// Reads back a PDF with poppler's command-line tools.

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace vetra::test {

// PDF positions are in points.
inline constexpr double kPdfPointsPerMm = 72 / 25.4;

// The text of each page, as `pdftotext -layout` lays it out.
QStringList pdfPageTexts(const QString &path);

// The "Key: value" lines of `pdfinfo`.
QMap<QString, QString> pdfInfo(const QString &path);

// One word as `pdftotext -bbox` finds it: its page (from 0) and its box, in points from the
// top-left corner of the page.
struct PdfWord
{
    int page = 0;
    QString text;
    QRectF box;
};

// The words of one page (from 0), or of every page when page is negative, in reading order.
QList<PdfWord> pdfWords(const QString &path, int page = -1);

// The box of the first word equal to `word` on a page; null when absent.
QRectF pdfWordBox(const QString &path, int page, const QString &word);

} // namespace vetra::test
