#pragma once
// The on-screen preview of a laid-out report, with printing and printer choice.

#include "platform/report/PageModel.h"

#include <QPrintPreviewDialog>
#include <memory>

namespace vetra::report {

// The program calls exec(); the printer starts with the report's page layout and
// every page painted (preview and print) uses that same layout.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(const PageModel &model, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PageModel &model() const { return m_model; }
    // Replaces the pages before the preview is shown: for a report that gets its data after it
    // is made (a value handed over by the screen that opens it).
    void setModel(const PageModel &model);

protected:
    // Called before each painting of the pages (the preview's and printing's): a report that
    // reads its figures afresh for every painting replaces the model here.
    virtual void beforePaint() {}
    void showEvent(QShowEvent *event) override;

private:
    void paint(QPrinter *printer);
    void fillScreen();

    PageModel m_model;
    std::unique_ptr<QPrinter> m_printer;
    bool m_fitted = false;
};

} // namespace vetra::report
