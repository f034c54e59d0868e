#include "larval/treatment/TreatmentLookups.h"

#include "framework/LookupSpec.h"
#include "platform/ui/TDBLookUpEdit.h"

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
    edit->setOnSendQuery([district](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        lines = {QStringLiteral("select nrideaab,dsideaab,nrantaab from zk740030"),
                 QStringLiteral("where  nridedis = :pnridedis")};
        if (method == doLookUp)
            lines << QStringLiteral("order by dsideaab");
        else
            lines << QStringLiteral("and nrideaab = :StrParam");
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
    edit->setOnSendQuery([district](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        lines = {QStringLiteral("select nmauxsan,cdauxsan from zk740006")};
        if (method == doLookUp) {
            lines << QStringLiteral("where  nridedis = :pnridedis and UPPER(nmauxsan) like UPPER(:StrParam) ESCAPE '\\'");
            lines << QStringLiteral("order by nmauxsan");
        } else {
            lines << QStringLiteral("where  cdauxsan = :StrParam");
            lines << QStringLiteral("and nridedis = :pnridedis");
        }
        sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
    return edit;
}

} // namespace vetra::larval
