/*
 * Builds the name look-ups of the typed treatment header: one over areas and one over staff, each
 * returning its code into the code edit named by the caller. Both ask their district when a query
 * is sent, so a look-up follows the district chosen after it was built.
 */
#include "larval/treatment/TreatmentLookups.h"

#include "framework/LookupDecl.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "larval/records/bulletins/LarvalLookups.h"

namespace vetra::larval {

namespace {

const QString doLookUp = QStringLiteral("DoLookUp");

} // namespace

TDBLookUpEdit *makeAreaLookup(QWidget *parent, const QString &name, const QString &codeEdit, DistrictOfScreen district)
{
    TDBLookUpEdit *edit = vetra::framework::makeLookupEdit(
        parent, {.name = name,
                 .table = QStringLiteral("zk740030"),
                 .lookupField = QStringLiteral("dsideaab"),
                 .listFields = {QStringLiteral("nrideaab"), QStringLiteral("dsideaab"), QStringLiteral("nrantaab")},
                 .returnField = QStringLiteral("nrideaab"),
                 .editName = codeEdit,
                 .accessibleName = QStringLiteral("Nome da Área de Abrangência")});
    // Whether the method is DoLookUp decides which query lines treatmentAreaLookup gives; the
    // district is set as a parameter on every query.
    edit->setOnSendQuery([district](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        lines = treatmentAreaLookup(method == doLookUp);
        sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
    return edit;
}

TDBLookUpEdit *makeStaffLookup(QWidget *parent, const QString &name, const QString &codeEdit,
                               const QString &accessibleName, DistrictOfScreen district)
{
    TDBLookUpEdit *edit = vetra::framework::makeLookupEdit(
        parent, {.name = name,
                 .maxLength = 40,
                 .table = QStringLiteral("zk740006"),
                 .lookupField = QStringLiteral("nmauxsan"),
                 .listFields = {QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan")},
                 .returnField = QStringLiteral("cdauxsan"),
                 .editName = codeEdit,
                 .accessibleName = accessibleName});
    // The agent and the supervisor both use this look-up, each searching the staff of the district
    // shown when its query is sent.
    edit->setOnSendQuery([district](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        lines = treatmentStaffLookup(method == doLookUp);
        sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
    return edit;
}

} // namespace vetra::larval
