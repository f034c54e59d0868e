/*
 * Describes the bulletin report for BulletinReportLayout: eleven captions, including the sample
 * total, and eight sample columns read by selectBulletinSamples. The form's constructor selects
 * the bulletins, lays out the pages and hands them to its preview base.
 */
#include "canine_survey/printing/TfrmRelat0007.h"

#include "canine_survey/printing/BulletinReportLayout.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"

using vetra::canine_survey::BulletinPrinting;
using vetra::canine_survey::BulletinReportLayout;

namespace {

// The description is built on the first call and shared by every later one.
const BulletinReportLayout &report()
{
    static const BulletinReportLayout r{
        QStringLiteral("Boletim de Inquérito Canino"),
        {{"Boletim: ", "numboletim"},
         {"Distrito: ", "numdistrito"},
         {"Data Coleta: ", "dtcoleta"},
         {"Entrega KOLVA: ", "dtentrega"},
         {"Área: ", "nrideaab"},
         {"Agente 1: ", "cdauxsan1"},
         {"Agente 2: ", "cdauxsan2"},
         {"SemEpi: ", "nridesep"},
         {"Categoria: ", "catboletim"},
         {"Supervisor: ", "numsuperv"},
         {"Total de Amostras: ", nullptr}},
        {{"Quadra", 18, {"numquart"}},
         {"Proprietario", 55, {"nompropri"}},
         {"Endereço", 70, {"tipolograd", "desclograd"}},
         {"Nº", 14, {"numendprop"}},
         {"Apto/Comp", 30, {"aptocomprop"}},
         {"Nome Cão", 35, {"nomecao"}},
         {"Amostra", 25, {"codamostra"}},
         {"Amostra Duv/Mon", 30, {"codamostduvmon"}}},
        &BulletinPrinting::selectBulletinSamples};
    return r;
}

} // namespace

// The pages are laid out before the preview base is constructed, on the main connection, with the
// current time as the print time.
TfrmRelat0007::TfrmRelat0007(const vetra::canine_survey::BulletinSelection &selection, QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::db::mainConnection(), selection,
                                          QDateTime::currentDateTime()),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelat0007"));
    setWindowTitle(report().title);
}

// The bulletins query must be open before the shared layout reads its rows.
vetra::report::PageModel TfrmRelat0007::layout(vetra::db::Database &db,
                                               const vetra::canine_survey::BulletinSelection &selection,
                                               const QDateTime &printedAt)
{
    vetra::db::Query bulletins(db);
    BulletinPrinting::selectBulletins(bulletins, selection);
    bulletins.open();
    return report().layout(db, bulletins, printedAt);
}
