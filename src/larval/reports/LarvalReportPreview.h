#pragma once
// The preview of a numbered larval report. Every generation - the first one when the preview is
// made, and each later one the preview asks for (printing from it included) - reads the figures
// afresh, lays the pages out again and rewrites the text copy in the export folder, so the totals
// and the file always hold one run of the report.

#include "larval/records/reports/LarvalReportCatalogue.h"
#include "platform/report/ReportPreview.h"

#include <functional>

namespace vetra::larval {

class LarvalReportPreview : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    using Generator = std::function<LarvalReportDocument()>;

    // Runs the first generation: throws (database or file error) when the report cannot be made,
    // for instance when the export folder is missing. textFile empty: no text copy.
    LarvalReportPreview(Generator generate, const QString &textFile, QWidget *parent = nullptr);
    // The report of a catalogue entry run with choice on the main connection.
    LarvalReportPreview(const LarvalReportEntry &entry, const LarvalReportChoice &choice, QWidget *parent = nullptr);

    const LarvalReportDocument &document() const { return m_document; }
    int generations() const { return m_generations; }
    // The text copy's path; empty when the report writes none.
    const QString &textCopyPath() const { return m_textPath; }

    // A new generation: figures, pages and text copy.
    void regenerate();

protected:
    void beforePaint() override;

private:
    Generator m_generate;
    QString m_textPath;
    LarvalReportDocument m_document;
    int m_generations = 0;
    bool m_fresh = false; // the last generation has not been painted yet
};

// Where the text copy of a report goes: the file name in the program's export folder.
QString larvalTextCopyPath(const QString &fileName);

// The choice of a report opened without a dialog, or the session's part of any choice: the
// report's campaign and the user's district.
LarvalReportChoice sessionReportChoice(const LarvalReportEntry &entry);

// Creates the report of entry for choice on the main connection, shows its preview modally and
// frees it. Errors propagate to the caller.
void runLarvalReport(const LarvalReportEntry &entry, const LarvalReportChoice &choice, QWidget *parent);

} // namespace vetra::larval

// The reports the menu opens at once, each a class of its own: the session's choice.
class TFrmRela300 : public vetra::larval::LarvalReportPreview
{
    Q_OBJECT
public:
    explicit TFrmRela300(QWidget *parent = nullptr);
};
class TFrmRela304 : public vetra::larval::LarvalReportPreview
{
    Q_OBJECT
public:
    explicit TFrmRela304(QWidget *parent = nullptr);
};
class TfrmRela320 : public vetra::larval::LarvalReportPreview
{
    Q_OBJECT
public:
    explicit TfrmRela320(QWidget *parent = nullptr);
};
class TFrmRela321 : public vetra::larval::LarvalReportPreview
{
    Q_OBJECT
public:
    explicit TFrmRela321(QWidget *parent = nullptr);
};
class TFrmRela322 : public vetra::larval::LarvalReportPreview
{
    Q_OBJECT
public:
    explicit TFrmRela322(QWidget *parent = nullptr);
};
class TFrmRela323 : public vetra::larval::LarvalReportPreview
{
    Q_OBJECT
public:
    explicit TFrmRela323(QWidget *parent = nullptr);
};
