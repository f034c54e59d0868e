#pragma once
// The second of the report's two passes: paints a laid-out page model.

#include "platform/report/PageModel.h"

class QPainter;
class QPagedPaintDevice;

namespace vetra::report {

// Paints one page with the painter's origin at the paper's top-left corner and
// one unit per device pixel. Texts go over shapes and pictures.
void renderPage(QPainter &painter, const PageModel &model, int page);

// Paints every page on a painter that is open on a paged device (printer, PDF
// writer), starting a device page per model page. False when the device cannot
// start a new page.
bool renderToPainter(QPainter &painter, const PageModel &model);

// Gives the device the model's page layout, then paints every page.
bool renderToDevice(QPagedPaintDevice &device, const PageModel &model);

// Writes the model as a PDF file, whole or not at all (os::WholeFile), readable by its owner
// only; false when the file cannot be written.
bool renderToPdf(const PageModel &model, const QString &path);

} // namespace vetra::report
