#include "support/uitest.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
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

TEST(ReportPreview, OpensWideEnoughForEveryToolBarButton)
{
    ReportPreview preview(Report(QStringLiteral("Laudo")).layout(MemoryTable({QStringLiteral("n")})));
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    auto *bar = preview.findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    int buttons = 0;
    for (QAction *action : bar->actions()) {
        if (action->isSeparator())
            continue;
        QWidget *button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->text().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
        ++buttons;
    }
    // Every one, "Imprimir" and "Configuração da página" included, on a test screen 800 wide.
    EXPECT_GT(buttons, 10);
    EXPECT_LE(preview.width(), 800);
}

} // namespace
