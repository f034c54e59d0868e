#include "platform/report/ReportPreview.h"

#include "platform/report/Render.h"

#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace vetra::report {

namespace {

// The dialog reads the printer's orientation while it is built, so the printer is ready first.
QPrinter *newPrinter(const PageModel &model)
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageLayout(model.pageLayout());
    printer->setDocName(model.title());
    return printer;
}

} // namespace

ReportPreview::ReportPreview(const PageModel &model, QWidget *parent)
    : QPrintPreviewDialog(newPrinter(model), parent)
    , m_model(model)
    , m_printer(printer())
{
    setWindowTitle(model.title());
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
    fitToolBar();
}

void ReportPreview::fitToolBar()
{
    // The dialog's own size leaves the last buttons, "Imprimir" among them, in the tool bar's
    // overflow: it opens wide enough for the whole bar, as far as the screen allows.
    const QToolBar *bar = findChild<QToolBar *>();
    if (!bar)
        return;
    int width = bar->sizeHint().width();
    if (const QLayout *own = layout())
        width += own->contentsMargins().left() + own->contentsMargins().right();
    QSize size = sizeHint().expandedTo(QSize(width, 0));
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size.expandedTo(this->size()));
}

void ReportPreview::setModel(const PageModel &model)
{
    m_model = model;
    m_printer->setPageLayout(model.pageLayout());
    m_printer->setDocName(model.title());
    setWindowTitle(model.title());
}

// The printer goes before the dialog's own destructor runs, as when the dialog owns its printer.
ReportPreview::~ReportPreview() = default;

void ReportPreview::paint(QPrinter *printer)
{
    beforePaint();
    // The toolbar and the print dialog may change the printer's page; the report was laid out for one.
    printer->setPageLayout(m_model.pageLayout());
    QPainter painter(printer);
    renderToPainter(painter, m_model);
}

} // namespace vetra::report
