#pragma once
// What the bond, position and company register tests share: showing a screen, the PDF text of
// a report, the report a modal preview holds.

#include "shell/ShellFixture.h"
#include "support/StaffFixture.h"

#include "platform/report/PageModel.h"
#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

namespace vetra::test {

// The text of the report as a PDF file, as pdftotext reads it.
inline QString pdfText(const report::PageModel &model)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    EXPECT_TRUE(report::renderToPdf(model, pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs trigger, which opens a report preview modally, and answers the report it showed.
inline std::optional<report::PageModel> previewedBy(const std::function<void()> &trigger)
{
    std::optional<report::PageModel> shown;
    whenModalShown([&](QWidget *modal) {
        if (auto *preview = qobject_cast<report::ReportPreview *>(modal))
            shown = preview->model();
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    }, [] { ADD_FAILURE() << "no preview appeared"; });
    trigger();
    return shown;
}

// The workstation's date at midnight, as the audit columns of these registers hold it.
inline QDateTime workstationMidnight()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace vetra::test
