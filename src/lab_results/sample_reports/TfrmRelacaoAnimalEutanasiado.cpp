/*
 * Builds the euthanised-dog report from the main connection into its own preview. receive passes
 * the session's inquiry description, the filter and the server's time to the static layout. That
 * layout gives each district from the filter a page with a column-title line, one line per dog
 * read for the filter's dates, and the district's count.
 */
#include "lab_results/sample_reports/TfrmRelacaoAnimalEutanasiado.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/records/reports/SampleReport.h"
#include "lab_results/sample_reports/LineReport.h"
#include "platform/db/MainConnection.h"

using vetra::framework::ReportFilter;

namespace {

// A null or non-date value prints as empty text rather than as an invalid date's text.
QString dateText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TfrmRelacaoAnimalEutanasiado::TfrmRelacaoAnimalEutanasiado(QWidget *parent)
    : vetra::report::ReportPreview(
          vetra::lab_results::LineReport(QStringLiteral("RIC007"), title, QPageLayout::Landscape, QDateTime::currentDateTime()).layout(), parent)
{
    setObjectName(QStringLiteral("frmRelacaoAnimalEutanasiado"));
}

void TfrmRelacaoAnimalEutanasiado::receive(const ReportFilter &filter)
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // Only the description is read from the session; this report makes no use of the inquiry
    // number.
    setModel(layout(db, vetra::framework::session().vDescInca, filter, db.serverNow()));
}

vetra::report::PageModel TfrmRelacaoAnimalEutanasiado::layout(vetra::db::Database &db, const QString &descInca,
                                                              const ReportFilter &filter, const QDateTime &printed)
{
    using namespace vetra::lab_results;
    LineReport report(QStringLiteral("RIC007"), title, QPageLayout::Landscape, printed);
    report.addHeaderLine(descInca);
    report.addHeaderLine(filter.start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                         + filter.end.toString(QStringLiteral("dd/MM/yyyy")));
    // The closing "Total geral:" line is not printed: each district carries its own count.
    for (const SampleReportDistrict &district : sampleReportDistricts(db, filter.district.code)) {
        report.startDistrict(district.descricao);
        report.addLine(QStringLiteral("Código: | Nome animal: | Result.: | Data coteta: | Data eutanasia: | Nome propr.: | "
                                      "Endereço:"),
                       true);
        // Unlike the other two reports, this one passes the filter's start and end dates to the
        // query. The count below is the number of dogs read.
        const QList<EuthanisedDog> dogs = euthanisedDogs(db, district.codJVX, filter.start, filter.end);
        for (const EuthanisedDog &d : dogs)
            report.addLine(d.codamostra + QStringLiteral(" | ") + d.nomecao + QStringLiteral(" | ") + d.resultamostra
                           + QStringLiteral(" | ") + dateText(d.dtcoleta) + QStringLiteral(" | ") + dateText(d.dtEutanasia)
                           + QStringLiteral(" | ") + d.nompropri + QStringLiteral(" | ") + d.endereco);
        report.addLine(QStringLiteral("Total de animais no distrito : ") + QString::number(dogs.size()), true);
    }
    return report.layout();
}
