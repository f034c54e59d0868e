#include "platform/report/ReportPreview.h"

#include "platform/report/Render.h"
#include "platform/report/ReportFiles.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolBar>

#include <QPainter>
#include <QPrinter>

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
}

void ReportPreview::setModel(const PageModel &model)
{
    m_model = model;
    m_printer->setPageLayout(model.pageLayout());
    m_printer->setDocName(model.title());
    setWindowTitle(model.title());
}

void ReportPreview::offerFiles(std::function<void(const QString &, bool)> after)
{
    auto *save = new QAction(QStringLiteral("Salvar"), this);
    save->setObjectName(QStringLiteral("actSalvar"));
    save->setToolTip(QStringLiteral("Salvar como texto, HTML ou CSV"));
    if (auto *bar = findChild<QToolBar *>())
        bar->addAction(save);
    connect(save, &QAction::triggered, this, [this, after] {
        const QStringList filters{QStringLiteral("Texto (*.txt)"), QStringLiteral("HTML (*.html)"),
                                  QStringLiteral("Valores separados por vírgula (*.csv)")};
        const QStringList suffixes{QStringLiteral("txt"), QStringLiteral("html"), QStringLiteral("csv")};
        QFileDialog dialog(this, QStringLiteral("Salvar"));
        dialog.setObjectName(QStringLiteral("sdgSalvar"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const int chosen = qMax(0, int(filters.indexOf(dialog.selectedNameFilter())));
        QString path = dialog.selectedFiles().constFirst();
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + suffixes.at(chosen);
        // A name typed with its extension says the format; without one the filter chosen does.
        const bool saved = saveReport(m_model, path, reportFileFormatOf(path));
        if (after)
            after(path, saved);
    });
}

// The printer goes before the dialog's own destructor runs, as when the dialog owns its printer.
ReportPreview::~ReportPreview() = default;

void ReportPreview::paint(QPrinter *printer)
{
    // The toolbar and the print dialog may change the printer's page; the report was laid out for one.
    printer->setPageLayout(m_model.pageLayout());
    QPainter painter(printer);
    renderToPainter(painter, m_model);
}

} // namespace vetra::report
