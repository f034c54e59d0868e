#pragma once
// Reads a printed report back as a reader would: where every word of its PDF landed against the
// boxes the report draws and the printable area. For test programs that link the report layer.

#include "support/PdfTools.h"

#include "platform/report/PageModel.h"
#include "platform/report/TextFit.h"

#include <QStringList>

namespace vetra::test {

// Every word of the PDF printed from model that a reader would find out of place: outside the
// printable area, or on a box the report draws (a frame; boxes under a millimetre are rules),
// unless the word is one of those written inside boxes. Empty when every word is in place.
inline QStringList misplacedWords(const report::PageModel &model, const QString &pdfPath,
                                  const QStringList &writtenInBoxes = {})
{
    constexpr double tolerance = 0.05; // mm
    const QRectF area = report::printableArea(model).adjusted(-tolerance, -tolerance, tolerance, tolerance);
    QStringList found;
    for (const PdfWord &word : pdfWords(pdfPath)) {
        const QRectF box(word.box.topLeft() / kPdfPointsPerMm, word.box.size() / kPdfPointsPerMm);
        const QString where = QStringLiteral("page %1: \"%2\"").arg(word.page + 1).arg(word.text);
        if (!area.contains(box))
            found << where + QStringLiteral(" outside the printable area");
        if (writtenInBoxes.contains(word.text) || word.page >= model.pageCount())
            continue;
        for (const report::PageItem &item : model.items(word.page)) {
            const QRectF frame = item.rect.adjusted(tolerance, tolerance, -tolerance, -tolerance);
            if (item.kind == report::PageItem::Kind::Box && qMin(item.rect.width(), item.rect.height()) >= 1
                && frame.intersects(box))
                found << where + QStringLiteral(" on the box at %1 mm").arg(item.rect.left());
        }
    }
    return found;
}

} // namespace vetra::test
