// A laid-out report saved as a file: written whole and for its owner only.

#include "platform/report/ReportFiles.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vetra::report;

namespace {

// One line per row: the row's label at the left, then its cells.
PageModel pageOfRows(const QList<QStringList> &rows)
{
    PageModel model(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter),
                    QStringLiteral("Relação"));
    const int page = model.addPage();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            PageItem item;
            item.rect = QRectF(10 + 40 * c, 20 + 8 * r, 38, 5);
            item.text = rows.at(r).at(c);
            model.addItem(page, item);
        }
    }
    return model;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(ReportFiles, ASavedReportIsItsOwnersOnlyWhateverTheUmask)
{
    vetra::test::UmaskScope noUmask;
    QTemporaryDir dir;
    const PageModel model = pageOfRows({{QStringLiteral("Maria da Silva"), QStringLiteral("Rua A, 12")}});
    for (const char *name : {"lista.txt", "lista.csv", "lista.html"}) {
        SCOPED_TRACE(name);
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        ASSERT_TRUE(saveReport(model, path, reportFileFormatOf(path)));
        EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);
    }
}

TEST(ReportFiles, ASaveInterruptedMidwayLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("lista.csv"));
    ASSERT_TRUE(saveReport(pageOfRows({{QStringLiteral("anterior")}}), path, ReportFileFormat::Csv));
    const QByteArray previous = readBytes(path);
    ASSERT_EQ(previous, QByteArray("anterior\r\n"));

    QList<QStringList> rows;
    for (int r = 0; r < 30; ++r)
        rows.append({QString(30, QLatin1Char('x')), QString(30, QLatin1Char('y')), QString(30, QLatin1Char('z'))});
    const PageModel longer = pageOfRows(rows);
    {
        vetra::test::FileSizeLimit full(100);
        EXPECT_FALSE(saveReport(longer, path, ReportFileFormat::Csv));
    }
    EXPECT_EQ(readBytes(path), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.csv")});
}
