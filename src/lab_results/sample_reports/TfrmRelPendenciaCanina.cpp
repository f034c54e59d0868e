/*
 * Builds the follow-up report from the main connection into its own preview. receive takes the
 * inquiry number and description from the session and the time from the server. layout nests what
 * readFollowUp returns (district, category, dog and chain) into pages and lines.
 */
#include "lab_results/sample_reports/TfrmRelPendenciaCanina.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/records/history/FollowUp.h"
#include "lab_results/sample_reports/LineReport.h"
#include "platform/db/MainConnection.h"

using vetra::framework::ReportFilter;

TfrmRelPendenciaCanina::TfrmRelPendenciaCanina(QWidget *parent)
    : vetra::report::ReportPreview(
          vetra::lab_results::LineReport(code, title, QPageLayout::Portrait, QDateTime::currentDateTime()).layout(), parent)
{
    setObjectName(QStringLiteral("frmRelPendenciaCanina"));
}

void TfrmRelPendenciaCanina::receive(const ReportFilter &filter)
{
    vetra::db::Database &db = vetra::db::mainConnection();
    const auto &s = vetra::framework::session();
    // A session inquiry number that is not numeric reads as 0.
    setModel(layout(db, s.vNumInca.trimmed().toInt(), s.vDescInca, filter, db.serverNow()));
}

vetra::report::PageModel TfrmRelPendenciaCanina::layout(vetra::db::Database &db, int numinca, const QString &descInca,
                                                        const ReportFilter &filter, const QDateTime &printed)
{
    using namespace vetra::lab_results;
    LineReport report(code, title, QPageLayout::Portrait, printed);
    report.addHeaderLine(descInca);
    report.addHeaderLine(filter.start.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                         + filter.end.toString(QStringLiteral("dd/MM/yyyy")));
    // Each district gets a page. Inside it, each category label and dog header prints bold,
    // followed by the dog's chain lines in plain type, in the order readFollowUp returns them.
    for (const FollowUpDistrict &district : readFollowUp(db, numinca, filter.district.code)) {
        report.startDistrict(district.descricao);
        for (const FollowUpCategory &category : district.categories) {
            report.addLine(followUpCategoryLabel(category.catboletim), true);
            for (const FollowUpDog &dog : category.dogs) {
                report.addLine(followUpDogHeader(dog.nomecao), true);
                for (const QString &line : followUpChainLines(dog.chain))
                    report.addLine(line);
            }
        }
    }
    return report.layout();
}
