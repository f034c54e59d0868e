/*
 * Builds the survey and daily-bulletin header shared by survey screens: a read-only group with the
 * session's survey and a bulletin group of district, area, agent, crew, supervisor, date and
 * epidemiological week. With editable false the bulletin fields are locked and no name search is
 * wired; with it true the area, agent and supervisor name edits search the database, bound to the
 * district shown at the moment of each query. The other methods move the fields to and from a
 * stored bulletin, the in-progress hand-over record and the session, and lookUpOnLeave passes the
 * three code and name pairs on.
 */
#include "larval/survey/SurveyHeader.h"

#include "framework/FormBuilder.h"
#include "framework/LookupDecl.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "larval/records/bulletins/LarvalLookups.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace vetra::larval {

namespace {

TDBLookUpEdit *nameEdit(QWidget *parent, const QString &name, const QString &table, const QString &field,
                        const QString &code, const QString &codeEdit, const QString &accessible)
{
    // Every name lookup shares width 40 and begin-with matching; only the table, name column, code
    // column, code edit and accessible name differ.
    auto *e = vetra::framework::makeLookupEdit(parent, {name, 40, table, field, {field, code}, code, field, codeEdit,
                                                        TDBLookUpEdit::foBeginWith, true, accessible});
    return e;
}

} // namespace

SurveyHeader::SurveyHeader(QWidget *screen, bool editable)
{
    surveyGroup = new QGroupBox(QStringLiteral("Pesquisa Larvária"), screen);
    edtNridepes = namedField<QLineEdit>(surveyGroup, QStringLiteral("edtNridepes"));
    edtDsidepes = namedField<QLineEdit>(surveyGroup, QStringLiteral("edtDsidepes"));
    // The survey is the session's, shown on every survey screen and never typed.
    for (QLineEdit *e : {edtNridepes, edtDsidepes}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    vetra::framework::FormBuilder::grid(surveyGroup)
        .row({{QStringLiteral("Nº:"), edtNridepes}, {QStringLiteral("Descrição:"), edtDsidepes}});

    bulletinGroup = new QGroupBox(QStringLiteral("Boletim Diário"), screen);
    edtNrideati = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtNrideati"));
    cbxCddisoco = namedField<QComboBox>(bulletinGroup, QStringLiteral("cbxCddisoco"));
    // The survey's own district list, the same list that show looks positions up in and that
    // districtCode reads the current entry from.
    cbxCddisoco->addItems(LarvalDistricts::survey());
    edtNrideaab = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtNrideaab"));
    dleDsideaab = nameEdit(bulletinGroup, QStringLiteral("dleDsideaab"), QStringLiteral("zk740030"),
                           QStringLiteral("dsideaab"), QStringLiteral("nrideaab"), QStringLiteral("edtNrideaab"),
                           QStringLiteral("Nome da Área de Abrangência"));
    edtCdauxsan = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtCdauxsan"));
    dleDsauxsan = nameEdit(bulletinGroup, QStringLiteral("dleDsauxsan"), QStringLiteral("zk740006"),
                           QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan"), QStringLiteral("edtCdauxsan"),
                           QStringLiteral("Nome do Agente Sanitário"));
    edtNridetur = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtNridetur"));
    // A crew number has at most three characters.
    edtNridetur->setMaxLength(3);
    edtCdsupati = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtCdsupati"));
    dleDssupati = nameEdit(bulletinGroup, QStringLiteral("dleDssupati"), QStringLiteral("zk740006"),
                           QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan"), QStringLiteral("edtCdsupati"),
                           QStringLiteral("Nome do Supervisor"));
    mseDtreaati = namedField<vetra::ui::DateEdit>(bulletinGroup, QStringLiteral("mseDtreaati"));
    edtNridesep = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtNridesep"));
    edtDsidesep = namedField<QLineEdit>(bulletinGroup, QStringLiteral("edtDsidesep"));
    edtDsidesep->setAccessibleName(QStringLiteral("Descrição da Semana Epidemiológica"));
    // The week number and description are always read-only; show and showHandOver set them.
    for (QLineEdit *e : {edtNridesep, edtDsidesep})
        e->setReadOnly(true);
    // For a read-only view, the district list is disabled and the area, agent, crew, supervisor
    // and date fields are locked.
    if (!editable) {
        cbxCddisoco->setEnabled(false);
        for (QLineEdit *e : std::initializer_list<QLineEdit *>{edtNrideaab, dleDsideaab, edtCdauxsan, dleDsauxsan,
                                                              edtNridetur, edtCdsupati, dleDssupati, mseDtreaati})
            e->setReadOnly(true);
    }

    auto *grid = new QGridLayout(bulletinGroup);
    vetra::framework::FormBuilder(grid, bulletinGroup)
        .row({{QStringLiteral("Nº do Boletim:"), edtNrideati}})
        .row({{QStringLiteral("Nº do Distrito:"), cbxCddisoco}})
        .row({{QStringLiteral("Nº Área Abrang:"), edtNrideaab}, dleDsideaab})
        .row({{QStringLiteral("Agente Sanitário:"), edtCdauxsan}, dleDsauxsan})
        .row({{QStringLiteral("Nº  da Turma:"), edtNridetur}})
        .row({{QStringLiteral("Supervisor:"), edtCdsupati}, dleDssupati})
        .row({{QStringLiteral("Realização :"), mseDtreaati}})
        .row({{QStringLiteral("Nº  Sem. Epidem:"), edtNridesep}, edtDsidesep});
    // Column 2, holding the name edits beside the codes, takes the spare width.
    grid->setColumnStretch(2, 1);

    // A read-only header gets no searches.
    if (!editable)
        return;
    // The name searches look within the district shown, every value bound.
    auto staffQuery = [this](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        // DoLookUp and the other methods get different query lines; the district is read at each
        // query, so a district change applies to the next search without rewiring.
        lines = surveyStaffLookup(method == QLatin1String("DoLookUp"));
        sender.setQueryParam(QStringLiteral("pnridedis"), districtCode());
    };
    dleDsauxsan->setOnSendQuery(staffQuery);
    dleDssupati->setOnSendQuery(staffQuery);
    // The area search lists every area numbered within the district's thousand.
    dleDsideaab->setOnSendQuery([this](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &strParam) {
        const int code = districtCode();
        lines = surveyAreaLookup(method == QLatin1String("DoLookUp"));
        if (method == QLatin1String("DoLookUp")) {
            // The DoLookUp search text becomes "%", which matches every name, and the range below
            // bounds the area codes.
            strParam = QStringLiteral("%");
            sender.setQueryParam(QStringLiteral("pmenor"), code);
            // For example, district 4250 gives (4250 / 1000) * 1000 + 999 = 4999, so codes 4250 to
            // 4999.
            sender.setQueryParam(QStringLiteral("pmaior"), (code / 1000) * 1000 + 999);
        } else {
            // The other methods bind the district itself instead of a range.
            sender.setQueryParam(QStringLiteral("pnridedis"), code);
        }
    });
}

void SurveyHeader::lookUpOnLeave(QWidget *screen, const QList<QWidget *> &notTowards) const
{
    // The three code fields, each paired with its name edit; notTowards is passed on unchanged for
    // each pair.
    for (const auto &[code, name] : {std::pair{edtNrideaab, dleDsideaab}, std::pair{edtCdauxsan, dleDsauxsan},
                                     std::pair{edtCdsupati, dleDssupati}})
        vetra::larval::lookUpOnLeave(screen, code, name, notTowards);
}

int SurveyHeader::districtCode() const
{
    // Parsing the entry shown into a number is left to LarvalDistricts::code.
    return LarvalDistricts::code(cbxCddisoco->currentText());
}

int SurveyHeader::survey() const
{
    // The survey number as shown, which is the session's after showSurvey.
    return vetra::ui::toInt(edtNridepes);
}

void SurveyHeader::showSurvey()
{
    const auto &s = vetra::framework::session();
    vetra::ui::showText(edtNridepes, s.vNridepes);
    vetra::ui::showText(edtDsidepes, s.vDsidepes);
}

void SurveyHeader::show(vetra::db::Database &db, const SurveyBulletin &b)
{
    vetra::ui::showText(edtNrideati, QString::number(b.number));
    // The stored district is matched by its position in the survey list.
    cbxCddisoco->setCurrentIndex(LarvalDistricts::indexOf(LarvalDistricts::survey(), b.district));
    vetra::ui::showText(edtNrideaab, QString::number(b.area));
    // Names are read by code within the bulletin's district.
    vetra::ui::showText(dleDsideaab, SurveyNames::area(db, b.area, b.district));
    vetra::ui::showText(edtCdauxsan, QString::number(b.agent));
    vetra::ui::showText(dleDsauxsan, SurveyNames::staff(db, b.agent, b.district));
    vetra::ui::showText(edtNridetur, QString::number(b.crew));
    vetra::ui::showText(edtCdsupati, QString::number(b.supervisor));
    vetra::ui::showText(dleDssupati, SurveyNames::staff(db, b.supervisor, b.district));
    mseDtreaati->setDate(b.workDate);
    vetra::ui::showText(edtNridesep, QString::number(b.week));
    // The label for that week in the work date's year; without a label, the description keeps its
    // previous text.
    if (const auto label = SurveyNames::weekLabel(db, b.week, b.workDate.year()))
        vetra::ui::showText(edtDsidesep, *label);
}

void SurveyHeader::showHandOver(const LarvalBulletinInProgress &h)
{
    vetra::ui::showText(edtNrideati, h.nrideati);
    // The index comes from the record or, through districtIndexOr, from the session; an index at
    // or beyond the list's size shows no district.
    const int index = h.districtIndexOr(vetra::framework::session());
    cbxCddisoco->setCurrentIndex(index < cbxCddisoco->count() ? index : -1);
    vetra::ui::showText(edtNrideaab, h.nrideaab);
    vetra::ui::showText(dleDsideaab, h.dsideaab);
    vetra::ui::showText(edtCdauxsan, h.cdauxsanBol);
    vetra::ui::showText(dleDsauxsan, h.dsauxsanBol);
    vetra::ui::showText(edtNridetur, h.nridetur);
    vetra::ui::showText(edtCdsupati, h.cdsupati);
    vetra::ui::showText(dleDssupati, h.dssupati);
    vetra::ui::showText(mseDtreaati, h.dtreaati);
    vetra::ui::showText(edtNridesep, h.nridesep);
    vetra::ui::showText(edtDsidesep, h.dsidesep);
}

void SurveyHeader::storeHandOver(LarvalBulletinInProgress &h) const
{
    // Stores the same fields that showHandOver fills, keeping text as typed and the district as
    // its list index.
    h.nrideati = edtNrideati->text();
    h.districtIndex = cbxCddisoco->currentIndex();
    h.nrideaab = edtNrideaab->text();
    h.dsideaab = dleDsideaab->text();
    h.cdauxsanBol = edtCdauxsan->text();
    h.dsauxsanBol = dleDsauxsan->text();
    h.nridetur = edtNridetur->text();
    h.cdsupati = edtCdsupati->text();
    h.dssupati = dleDssupati->text();
    h.nridesep = edtNridesep->text();
    h.dsidesep = edtDsidesep->text();
    h.dtreaati = mseDtreaati->text();
}

void SurveyHeader::clearBulletin()
{
    // Clears the text fields only; the district choice, the date and the survey group keep their
    // values.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edtNrideati, edtNrideaab, dleDsideaab, edtCdauxsan,
                                                          dleDsauxsan, edtNridetur, edtCdsupati, dleDssupati,
                                                          edtNridesep, edtDsidesep})
        e->clear();
}

} // namespace vetra::larval
