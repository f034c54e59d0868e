/*
 * Builds and previews a landscape report of the inquiry's quota distribution, with one line per
 * stored month. build copies the stored rows into an in-memory table whose field names match the
 * detail band's fields. It then lays out the standard page header, the inquiry description and the
 * column titles, and returns the laid-out pages. exec only wraps that result in a modal preview
 * parented to the widget given at construction.
 */
#include "lab_intake/quota_table/TfrmRelImprimeCota.h"

#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/StandardHeader.h"
#include "framework/Session.h"
#include "registers/records/territory/HealthDistricts.h"

using vetra::framework::session;

TfrmRelImprimeCota::TfrmRelImprimeCota(QWidget *parent)
    : m_parent(parent)
{
}

vetra::report::PageModel TfrmRelImprimeCota::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // At most the first nine quota columns are kept. The table's fields are Mes, those columns,
    // then CotaTotal, and stored values are copied into them by position, so the stored row must
    // follow the same order.
    const QStringList quotas = vetra::lab_intake::quotaColumns().mid(0, 9);
    QStringList fields{QStringLiteral("Mes")};
    fields << quotas << QStringLiteral("CotaTotal");
    vetra::report::MemoryTable rows(fields);
    for (const QVariantList &stored : vetra::lab_intake::quotaDistributionRows(db, session().vNumInca.toInt())) {
        // Column 0 of a stored row holds the month code, shown by its name. Every later column c
        // is copied as it is into field c.
        QVariantList values{vetra::lab_intake::quotaMonthName(stored.at(0).toString().trimmed())};
        for (int c = 1; c < fields.size(); ++c)
            values << stored.at(c);
        rows.addRow(values);
    }

    const QString title = QStringLiteral("Distribuição de Cotas");
    vetra::report::Report report(title);
    report.setOrientation(QPageLayout::Landscape);
    vetra::report::Band &header = vetra::report::addStandardPageHeader(report, QString(), title, db.serverNow().date());
    const double width = report.contentSize().width();
    double top = header.height();
    header.addLabel({0, top, width, 5}, session().vDescInca).setBold();
    top += 6;
    // Month, the nine districts, the total.
    const double month = 26, total = 30;
    // The nine district columns share what is left after the month and total columns; for example,
    // a content width of 277 gives (277 - 26 - 30) / 9, about 24.6 each.
    const double column = (width - month - total) / 9;
    header.addLabel({0, top, month, 5}, QStringLiteral("Mês:")).setBold();
    const QStringList districts = vetra::registers::HealthDistricts::items();
    // Each title keeps only the text after " - D. S. ". A missing district, or an item without
    // that separator, gives an empty title.
    for (int i = 0; i < 9; ++i)
        header.addLabel({month + i * column, top, column, 5}, districts.value(i).section(QStringLiteral(" - D. S. "), 1))
            .setBold();
    header.addLabel({month + 9 * column, top, total, 5}, QStringLiteral("Total Informado:")).setBold();
    // The header grows to cover the column-title row that was placed below the standard header and
    // the description.
    header.setHeight(top + 6);

    vetra::report::Band &line = report.detail().setHeight(5);
    line.addField({0, 0, month, 5}, QStringLiteral("Mes"));
    for (int i = 0; i < 9; ++i)
        line.addField({month + i * column, 0, column, 5}, quotas.at(i));
    line.addField({month + 9 * column, 0, total, 5}, QStringLiteral("CotaTotal"));
    // The detail fields refer to the memory table's columns by name, so each printed line is one
    // month row.
    return report.layout(rows);
}

void TfrmRelImprimeCota::exec() const
{
    vetra::report::ReportPreview preview(build(), m_parent);
    preview.exec();
}
