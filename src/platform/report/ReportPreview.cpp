#include "platform/report/ReportPreview.h"

#include "platform/report/Render.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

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

// Qt's preview names neither its zoom list, its page number nor the pages it shows.
void nameControls(QWidget *preview)
{
    for (QComboBox *zoom : preview->findChildren<QComboBox *>())
        zoom->setAccessibleName(QStringLiteral("Zoom"));
    for (QLineEdit *edit : preview->findChildren<QLineEdit *>()) {
        if (!edit->focusProxy() && !qobject_cast<QComboBox *>(edit->parentWidget()))
            edit->setAccessibleName(QStringLiteral("Página"));
    }
    for (QGraphicsView *pages : preview->findChildren<QGraphicsView *>())
        pages->setAccessibleName(QStringLiteral("Páginas do relatório"));
}

} // namespace

ReportPreview::ReportPreview(const PageModel &model, QWidget *parent)
    : QPrintPreviewDialog(newPrinter(model), parent)
    , m_model(model)
    , m_printer(printer())
{
    setWindowTitle(model.title());
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
    fillScreen();
    nameControls(this);
}



void ReportPreview::fillScreen()
{
    // A preview is for reading: it opens over the screen's whole available area, also where no
    // window manager carries out the maximised state.
    if (const QScreen *shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QPrintPreviewDialog::showEvent(event);
    if (m_fitted)
        return;
    m_fitted = true;
    // The dialog starts by fitting the whole page into the view, which leaves its text too small
    // to read; the width is fitted once the dialog has its size. The tool bar's own action does
    // it, so that its buttons show the mode in force.
    QMetaObject::invokeMethod(this, [this] {
        const QString fitWidth = QCoreApplication::translate("QPrintPreviewDialog", "Fit width");
        for (QAction *action : findChildren<QAction *>()) {
            if (action->text() == fitWidth && action->isCheckable()) {
                action->trigger();
                return;
            }
        }
    }, Qt::QueuedConnection);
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
