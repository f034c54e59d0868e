/*
 * Builds long test values and checks a PDF against them from the word boxes that PdfTools reads
 * back. wholeValueFaults walks every page and flags each word that holds an ellipsis, leaves the
 * widened printable area or overlaps a later word, while counting every printed piece. It then
 * takes each value's pieces from those counts. printedWithin gathers the words whose centre falls
 * in a box and joins them line by line.
 */
#include "support/PrintedValues.h"

#include "support/PdfTools.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace vetra::test {

namespace {

// What the rounding of the words' boxes may leave, in points: less is neither an overlap nor a step outside.
constexpr double kTolerance = 0.3;

// The pieces of a text between blanks and the punctuation that joins values on a line ("Área:301-CENTRO"
// holds the area's "CENTRO", "1204." the complement's "1204").
QStringList pieces(const QString &text)
{
    static const QRegularExpression apart(QStringLiteral(R"([\s.,:;/()-]+)"));
    return text.split(apart, Qt::SkipEmptyParts);
}

QString quoted(const QString &text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

} // namespace

// The words repeat with a blank between them until the length is reached, and then the cut end is
// patched. For example, "AB" at length 3 becomes "AB AB", is cut to "AB ", and the trailing blank
// becomes "A", giving "ABA".
QString valueOfLength(const QString &words, int length)
{
    QString value = words;
    while (value.size() < length)
        value += QLatin1Char(' ') + words;
    value.truncate(length);
    if (value.endsWith(QLatin1Char(' ')))
        value[length - 1] = words.at(0);
    return value;
}

QStringList wholeValueFaults(const QString &pdf, const QStringList &values, const QRectF &printableMm)
{
    QStringList faults;
    const int pages = pdfInfo(pdf).value(QStringLiteral("Pages")).toInt();
    if (pages == 0)
        faults << QStringLiteral("no page");
    // The area is turned from mm into points and widened by kTolerance on every side, so a box
    // rounded just past the edge still counts as inside.
    const QRectF area = QRectF(printableMm.topLeft() * kPdfPointsPerMm, printableMm.size() * kPdfPointsPerMm)
                            .adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    QHash<QString, int> printed;
    // pdfInfo's "Pages" decides how many pages are read. A missing or unreadable count reads as 0,
    // and the only fault is then "no page".
    for (int page = 0; page < pages; ++page) {
        const QList<PdfWord> words = pdfWords(pdf, page);
        const QString where = QStringLiteral("page %1: ").arg(page + 1);
        for (qsizetype i = 0; i < words.size(); ++i) {
            const PdfWord &word = words.at(i);
            for (const QString &piece : pieces(word.text))
                ++printed[piece];
            if (word.text.contains(QChar(0x2026)))
                faults << where + quoted(word.text) + QStringLiteral(" is cut");
            if (!area.contains(word.box))
                faults << where + quoted(word.text) + QStringLiteral(" runs outside the printable area");
            // Each pair of words on a page is compared once. An overlap counts only when both
            // sides of the shared rectangle exceed kTolerance, so words that merely touch are not
            // reported.
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF shared = word.box.intersected(words.at(j).box);
                if (shared.width() > kTolerance && shared.height() > kTolerance)
                    faults << where + quoted(word.text) + QStringLiteral(" overlaps ") + quoted(words.at(j).text);
            }
        }
    }
    for (const QString &value : values) {
        for (const QString &piece : pieces(value)) {
            // printed works as a multiset: a piece that a value holds twice must be printed twice,
            // and a piece shared by two values must be printed once for each.
            if (--printed[piece] < 0)
                faults << quoted(piece) + QStringLiteral(" of ") + quoted(value) + QStringLiteral(" is not printed");
        }
    }
    return faults;
}

QString printedWithin(const QString &pdf, int page, const QRectF &boxMm)
{
    const QRectF box(boxMm.topLeft() * kPdfPointsPerMm, boxMm.size() * kPdfPointsPerMm);
    QList<PdfWord> inside;
    for (const PdfWord &word : pdfWords(pdf, page)) {
        if (box.contains(word.box.center()))
            inside << word;
    }
    // Top to bottom; on one line (their middles within each other's height), left to right.
    std::stable_sort(inside.begin(), inside.end(), [](const PdfWord &a, const PdfWord &b) {
        // Two words count as one line when their centres are nearer than half the shorter height.
        // With heights 10 and 12 and centres at 100 and 104, the gap of 4 is under 5, so the left
        // edges decide the order.
        if (qAbs(a.box.center().y() - b.box.center().y()) < qMin(a.box.height(), b.box.height()) / 2)
            return a.box.left() < b.box.left();
        return a.box.top() < b.box.top();
    });
    QString text;
    for (const PdfWord &word : inside)
        text += word.text;
    return text;
}

} // namespace vetra::test
