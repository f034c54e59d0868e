/*
 * Opens the registered TfrmBoletimBorrifacao screen and hands it a print request for the given
 * bulletin keys.
 */
#include "spraying/entry/BulletinPrint.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "spraying/records/bulletins/SprayingReport.h"

namespace vetra::spraying {

void previewBulletins(QWidget *parent, const QList<BulletinKey> &bulletins)
{
    const BulletinPrintRequest request{bulletins};
    // The lambda captures request by reference, so the request is valid only while open runs.
    vetra::framework::screens().open(QStringLiteral("TfrmBoletimBorrifacao"), parent,
                                     [&](QWidget *report) { vetra::framework::handOver(report, request); });
}

} // namespace vetra::spraying
