#pragma once
// The older laboratory report of confirmed samples, one page per sample, in three variants of one
// form: positive (the serology report with the reference values and the notice), negative and
// monitor/indeterminate (the same page but for the title). The form is its own preview.

#include "lab_results/records/laudo/OlderLaudo.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDate>
#include <QMap>

class TfrmRelatLaudo : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    // Reads the samples of the selection from the main connection.
    TfrmRelatLaudo(const vetra::lab_results::OlderLaudoSelection &selection, QWidget *parent = nullptr);

    struct Page
    {
        vetra::lab_results::OlderLaudoRow row;
        QString districtName; // the positive variant's "Dist. Sanit.:"
    };
    static vetra::report::PageModel layout(vetra::lab_results::OlderLaudoClass variant,
                                           vetra::lab_results::OlderLaudoCriterion criterion, const QList<Page> &pages,
                                           const QDate &today, const QString &manager);

    static QString titleOf(vetra::lab_results::OlderLaudoClass variant);
};
