#include "support/uitest.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace vetra::report;

namespace {

TEST(ReportPreview, ShowsEveryPageWithTheReportsPageLayout)
{
    MemoryTable rows({QStringLiteral("n")});
    for (int i = 1; i <= 60; ++i)
        rows.addRow({i});
    Report report(QStringLiteral("Relatório de teste"));
    report.setOrientation(QPageLayout::Landscape);
    report.detail().setHeight(8).addField({0, 0, 30, 5}, QStringLiteral("n"));
    report.pageFooter().setHeight(6).addSystem({0, 0, 40, 5}, SystemData::PageNumber, QStringLiteral("Pag.: "));
    const PageModel model = report.layout(rows);
    ASSERT_EQ(model.pageCount(), 3); // 23 rows per landscape page

    ReportPreview preview(model);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    auto *pages = preview.findChild<QPrintPreviewWidget *>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), model.pageCount());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Relatório de teste"));
    EXPECT_EQ(preview.printer()->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(preview.printer()->pageLayout().orientation(), QPageLayout::Landscape);
    vetra::test::saveScreenshot(&preview, QStringLiteral("report-preview"));

    // The toolbar's orientation button cannot print the landscape layout on portrait paper.
    pages->setPortraitOrientation();
    EXPECT_EQ(pages->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(pages->pageCount(), model.pageCount());
}

// A preview is for reading: on the smallest screen the program is made for it fills the screen,
// with the page's width fitted to the view and every tool bar button, "Imprimir" among them, at hand.
TEST(ReportPreview, OpensOverTheWholeScreenWithThePageWidthFittedAndTheWholeToolBar)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->size(), QSize(1024, 768)) << "ctest gives this program a 1024x768 screen";
    const QRect available = screen->availableGeometry();
    struct Case
    {
        QPageLayout::Orientation orientation;
        double leastZoom; // the page at least this much of its printed size
    };
    for (const Case c : {Case{QPageLayout::Portrait, 1.0}, Case{QPageLayout::Landscape, 0.8}}) {
        SCOPED_TRACE(c.orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        MemoryTable rows({QStringLiteral("n")});
        rows.addRow({1});
        Report report(QStringLiteral("Laudo"));
        report.setOrientation(c.orientation);
        report.detail().setHeight(8).addField({0, 0, 30, 5}, QStringLiteral("n"));
        ReportPreview preview(report.layout(rows));
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        auto *pages = preview.findChild<QPrintPreviewWidget *>();
        ASSERT_NE(pages, nullptr);
        // The width is fitted once the dialog is laid out, through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([pages] { return pages->zoomMode() == QPrintPreviewWidget::FitToWidth; }));

        EXPECT_EQ(preview.frameGeometry(), available);
        EXPECT_GT(pages->height(), available.height() * 3 / 4);
        EXPECT_GE(pages->zoomFactor(), c.leastZoom);

        auto *bar = preview.findChild<QToolBar *>();
        ASSERT_NE(bar, nullptr);
        const QString fitWidth = QCoreApplication::translate("QPrintPreviewDialog", "Fit width");
        QStringList seen;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator())
                continue;
            QWidget *button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr) << action->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
            // The buttons show the mode in force.
            if (action->text() == fitWidth) {
                EXPECT_TRUE(action->isChecked());
            }
            seen << action->text();
        }
        EXPECT_TRUE(seen.contains(fitWidth));
        EXPECT_TRUE(seen.contains(QCoreApplication::translate("QPrintPreviewDialog", "Page setup")));
        EXPECT_TRUE(seen.contains(QCoreApplication::translate("QPrintPreviewDialog", "Print")));
        vetra::test::saveScreenshot(&preview, QStringLiteral("report-preview-%1").arg(int(c.orientation)));
    }
}

} // namespace
