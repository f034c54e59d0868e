#include "platform/chart/ChartBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vetra::chart {

namespace {

const ChartBackend *loadBackend()
{
    // Beside the program when it is deployed, else where the build put it.
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QFileInfo(QStringLiteral(VETRA_CHART_MODULE)).fileName());
    QLibrary module(QFileInfo::exists(besideProgram) ? besideProgram : QStringLiteral(VETRA_CHART_MODULE));
    // Never unloaded: charts and views made by it live as long as the program.
    auto *entry = reinterpret_cast<VetraChartBackendEntry *>(module.resolve("vetra_chart_backend"));
    if (!entry)
        qFatal("The chart module could not be loaded: %s", qPrintable(module.errorString()));
    return entry();
}

} // namespace

const ChartBackend &backend()
{
    static const ChartBackend *const loaded = loadBackend();
    return *loaded;
}

} // namespace vetra::chart
