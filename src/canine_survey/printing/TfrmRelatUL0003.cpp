/*
 * Describes the pending-bulletin report for BulletinReportLayout: nine captions, with no delivery
 * date and no sample total, and a last column with each sample's motivorecusa. The form's
 * constructor selects the pending bulletins with selectPendingBulletins and builds the pages for
 * its preview base.
 */
#include "canine_survey/printing/TfrmRelatUL0003.h"

#include "canine_survey/printing/BulletinReportLayout.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"

using vetra::canine_survey::BulletinPrinting;
using vetra::canine_survey::BulletinReportLayout;

namespace {

const BulletinReportLayout &report()
{
    // Nine captions make three caption columns, since (9 + 2) / 3 = 3.
    static const BulletinReportLayout r{
        QStringLiteral("Boletim de Inquérito Canino - Pendências"),
        {{"Boletim: ", "numboletim"},
         {"Distrito: ", "numdistrito"},
         {"Visita: ", "dtcoleta"},
         {"Área: ", "nrideaab"},
         {"Agente 1: ", "cdauxsan1"},
         {"Agente 2: ", "cdauxsan2"},
         {"SemEpi: ", "nridesep"},
         {"Categoria: ", "catboletim"},
         {"Supervisor: ", "numsuperv"}},
        {{"Quadra", 18, {"numquart"}},
         {"Proprietário", 55, {"nompropri"}},
         {"Endereço", 70, {"tipolograd", "desclograd"}},
         {"Nº", 14, {"numendprop"}},
         {"Apto/Comp", 30, {"aptocomprop"}},
         {"Nome Cão", 35, {"nomecao"}},
         {"Amostra", 25, {"Codamostra"}},
         {"Motivo", 30, {"motivorecusa"}}},
        &BulletinPrinting::selectPendingBulletinSamples};
    return r;
}

} // namespace

// The pages are read from the main connection and stamped with the current time before the preview
// base exists.
TfrmRelatUL0003::TfrmRelatUL0003(const vetra::canine_survey::BulletinSelection &selection, QWidget *parent)
    : vetra::report::ReportPreview(layout(vetra::db::mainConnection(), selection,
                                          QDateTime::currentDateTime()),
                                   parent)
{
    setObjectName(QStringLiteral("frmRelatUL0003"));
    setWindowTitle(report().title);
}

vetra::report::PageModel TfrmRelatUL0003::layout(vetra::db::Database &db,
                                                 const vetra::canine_survey::BulletinSelection &selection,
                                                 const QDateTime &printedAt)
{
    // The pending bulletins are opened here, and each one's samples are read as the shared layout
    // reaches it.
    vetra::db::Query bulletins(db);
    BulletinPrinting::selectPendingBulletins(bulletins, selection);
    bulletins.open();
    return report().layout(db, bulletins, printedAt);
}
