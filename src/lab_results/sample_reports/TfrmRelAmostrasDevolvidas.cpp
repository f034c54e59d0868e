/*
 * Builds the returned-samples report from the main connection and shows it in its own preview. The
 * constructor shows an empty report, and receive replaces it with the layout built for the
 * session's inquiry, the received filter and the server's time. layout is static and takes the
 * database, inquiry number, filter and print time as arguments.
 */
#include "lab_results/sample_reports/TfrmRelAmostrasDevolvidas.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/records/laudo/OlderLaudo.h"
#include "lab_results/records/reports/SampleReport.h"
#include "lab_results/sample_reports/LineReport.h"
#include "platform/db/MainConnection.h"

using vetra::framework::ReportFilter;

TfrmRelAmostrasDevolvidas::TfrmRelAmostrasDevolvidas(QWidget *parent)
    : vetra::report::ReportPreview(
          vetra::lab_results::LineReport(QStringLiteral("Rel:0100"), title, QPageLayout::Landscape, QDateTime::currentDateTime()).layout(), parent)
{
    setObjectName(QStringLiteral("frmRelAmostrasDevolvidas"));
}

void TfrmRelAmostrasDevolvidas::receive(const ReportFilter &filter)
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The session's inquiry number is trimmed and read as a number; text that is not a number
    // gives 0.
    setModel(layout(db, vetra::framework::session().vNumInca.trimmed().toInt(), filter, db.serverNow()));
}

vetra::report::PageModel TfrmRelAmostrasDevolvidas::layout(vetra::db::Database &db, int numinca, const ReportFilter &filter,
                                                           const QDateTime &printed)
{
    using namespace vetra::lab_results;
    LineReport report(QStringLiteral("Rel:0100"), title, QPageLayout::Landscape, printed);
    report.addHeaderLine(QStringLiteral("Período") + filter.start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                         + filter.end.toString(QStringLiteral("dd/MM/yyyy")));
    // The district list comes from the filter's district code, but each district's samples are
    // read by its codJVX, not by that code.
    for (const SampleReportDistrict &district : sampleReportDistricts(db, filter.district.code)) {
        report.startDistrict(district.descricao);
        report.addLine(QStringLiteral("Boletim: | Amostra: | Nome: | Result.: | Proprietario | Endereço:"), true);
        const QList<ReturnedSample> samples = returnedSamples(db, numinca, district.codJVX);
        for (const ReturnedSample &s : samples)
            report.addLine(QString::number(s.numboletim) + QStringLiteral(" | ") + s.codamostra + QStringLiteral(" | ")
                           + s.nomecao + QStringLiteral(" | ") + s.resultamostra + QStringLiteral(" | ") + s.nompropri
                           + QStringLiteral(" | ") + s.endereco);
        report.addLine(QStringLiteral("Total de registro: ") + QString::number(samples.size()), true);
    }

    // Every district of the inquiry, whatever was chosen; a district without returned samples shows 0.
    const QMap<int, int> counts = returnedSamplesPerDistrict(db, numinca);
    report.startSummary();
    report.addLine(QStringLiteral("Distrito: | Amostras Devolvidas:"), true);
    int total = 0;
    // Prints ten lines, for codes 0, 1000 and so on up to 9000. value() gives 0 for a code absent
    // from the counts, and a code in the map outside these ten is neither printed nor added to the
    // total.
    for (int code = 0; code <= 9000; code += 1000) {
        const int n = counts.value(code);
        total += n;
        report.addLine(olderLaudoDistrictName(db, code) + QStringLiteral(" | ") + QString::number(n));
    }
    report.addLine(QStringLiteral("Totais: | ") + QString::number(total), true);
    return report.layout();
}
