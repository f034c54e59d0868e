/*
 * Builds the treatment group and the daily-bulletin group for both treatment screens, and moves a
 * bulletin between the widgets, its database row and the shared bulletin in progress. The look
 * chosen at construction decides which widgets exist: the typed look makes the name fields
 * district-bound look-up edits, and the shown look makes plain line edits that show() fills
 * through SurveyNames. openRow selects a row by the shown treatment and bulletin numbers, and
 * show() fills the fields from it. storeHandOver and showHandOver copy the fields to and from the
 * bulletin in progress, with storeHandOver leaving out the type.
 */
#include "larval/treatment/TreatmentHeader.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/SurveyRecords.h"
#include "larval/records/bulletins/TreatmentBulletin.h"
#include "larval/treatment/TreatmentLookups.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace vetra::larval {

// The header is a QObject child of parent and its widgets are children of its groups, so all of
// them go away with parent.
TreatmentHeader::TreatmentHeader(QWidget *parent, Look look)
    : QObject(parent)
    , m_look(look)
{
    const bool typed = look == Look::Typed;
    campaignGroup =
        new QGroupBox(typed ? QStringLiteral("Tratamento") : QStringLiteral("Tratamento Antivetorial"), parent);
    edtNridetra = namedField<QLineEdit>(campaignGroup, QStringLiteral("edtNridetra"));
    edtDsidetra = namedField<QLineEdit>(campaignGroup, QStringLiteral("edtDsidetra"));
    for (QLineEdit *edit : {edtNridetra, edtDsidetra})
        typed ? edit->setEnabled(false) : edit->setReadOnly(true);
    auto *campaignGrid = new QGridLayout(campaignGroup);
    vetra::framework::FormBuilder(campaignGrid, campaignGroup)
        .row({{typed ? QStringLiteral("Nº:") : QStringLiteral("Nº :"), edtNridetra},
              {QStringLiteral("Descrição:"), edtDsidetra}});
    campaignGrid->setColumnStretch(3, 1);

    bulletinGroup = new QGroupBox(QStringLiteral("Boletim Diário"), parent);
    QWidget *g = bulletinGroup;
    edtNrideatt = namedField<QLineEdit>(g, typed ? QStringLiteral("edtNrideatt") : QStringLiteral("edtnrideatt"));
    cbbTpidetra = namedField<QComboBox>(g, QStringLiteral("cbbTpidetra"));
    cbbTpidetra->addItems(TreatmentType::items());
    cbxNridedis = namedField<QComboBox>(g, QStringLiteral("cbxNridedis"));
    // The two looks fill the district combo from different lists, and show() must search the same
    // list to turn a stored district into an index.
    cbxNridedis->addItems(typed ? LarvalDistricts::treatment() : LarvalDistricts::survey());
    const QString areaName = QStringLiteral("Nome da Área de Abrangência");
    const QString agentName = QStringLiteral("Nome do Agente Sanitário");
    const QString supervisor = QStringLiteral("Nome do Supervisor");
    edtNrideaab = namedField<QLineEdit>(g, QStringLiteral("edtNrideaab"));
    // Each name look-up is bound by name to its code edit and asks districtCode each time it
    // queries, so it searches the district shown at that moment, not the one shown at
    // construction.
    if (typed) {
        auto district = [this] { return districtCode(); };
        dleDsideaab = makeAreaLookup(g, QStringLiteral("dleDsideaab"), QStringLiteral("edtNrideaab"), district);
        edtCdauxsan = namedField<QLineEdit>(g, QStringLiteral("edtCdauxsan"));
        dleDsauxsan =
            makeStaffLookup(g, QStringLiteral("dleDsauxsan"), QStringLiteral("edtCdauxsan"), agentName, district);
        edtNridetur = namedField<QLineEdit>(g, QStringLiteral("edtNridetur"));
        // Three characters hold 255, the largest crew ValidaCampos accepts.
        edtNridetur->setMaxLength(3);
        edtCdsupatt = namedField<QLineEdit>(g, QStringLiteral("edtCdsupatt"));
        supervisorName =
            makeStaffLookup(g, QStringLiteral("dleDssupatt"), QStringLiteral("edtCdsupatt"), supervisor, district);
    } else {
        dleDsideaab = namedField<QLineEdit>(g, QStringLiteral("dleDsideaab"), areaName);
        edtCdauxsan = namedField<QLineEdit>(g, QStringLiteral("edtCdauxsan"));
        dleDsauxsan = namedField<QLineEdit>(g, QStringLiteral("dleDsauxsan"), agentName);
        edtNridetur = namedField<QLineEdit>(g, QStringLiteral("edtNridetur"));
        edtCdsupatt = namedField<QLineEdit>(g, QStringLiteral("edtCdsupatt"));
        supervisorName = namedField<QLineEdit>(g, QStringLiteral("dleNmsupsan"), supervisor);
    }
    mseDtreaatt = namedField<vetra::ui::DateEdit>(g, QStringLiteral("mseDtreaatt"));
    edtNridesep = namedField<QLineEdit>(g, QStringLiteral("edtNridesep"));
    edtDsidesep =
        namedField<QLineEdit>(g, QStringLiteral("edtDsidesep"), QStringLiteral("Descrição da Semana Epidemiológica"));
    // In the typed look the week is read-only because dateWeek fills it from the date.
    if (typed) {
        edtNridesep->setReadOnly(true);
        edtDsidesep->setReadOnly(true);
    } else {
        // The places screen shows the bulletin; only its number is typed.
        for (QWidget *w : typedFields() + QList<QWidget *>{edtNridesep, edtDsidesep})
            w->setEnabled(false);
    }

    auto *grid = new QGridLayout(g);
    vetra::framework::FormBuilder(grid, g)
        .row({{QStringLiteral("Nº do Boletim:"), edtNrideatt}, {QStringLiteral("Tipo:"), cbbTpidetra}})
        .row({{QStringLiteral("Nº do Distrito:"), cbxNridedis, 3}})
        .row({{QStringLiteral("Nº Área Abrang:"), edtNrideaab}, {dleDsideaab, 2}})
        .row({{typed ? QStringLiteral("Cód Aux. San:") : QStringLiteral("Cód Agente San:"), edtCdauxsan},
              {dleDsauxsan, 2}})
        .row({{QStringLiteral("Nº  da Turma:"), edtNridetur}})
        .row({{QStringLiteral("Cód. Superv:"), edtCdsupatt}, {supervisorName, 2}})
        .row({{QStringLiteral("Realização :"), mseDtreaatt}})
        .row({{typed ? QStringLiteral("Nº  Sem. Epidem:") : QStringLiteral("Semana Epidem:"), edtNridesep},
              {edtDsidesep, 2}});
    grid->setColumnStretch(3, 1);
}

// The shown look disables these fields at construction; the header screen passes them to
// setFields.
QList<QWidget *> TreatmentHeader::typedFields() const
{
    return {cbbTpidetra, cbxNridedis, edtNrideaab, dleDsideaab, edtCdauxsan,
            dleDsauxsan, edtNridetur, edtCdsupatt, supervisorName, mseDtreaatt};
}

// The casts hold only in the typed look, where the name fields are made by makeAreaLookup and
// makeStaffLookup; in the shown look they are plain line edits.
void TreatmentHeader::lookUpOnLeave(const QList<QWidget *> &notTowards)
{
    const QList<QPair<QLineEdit *, QLineEdit *>> named{
        {edtNrideaab, dleDsideaab}, {edtCdauxsan, dleDsauxsan}, {edtCdsupatt, supervisorName}};
    for (const auto &[code, name] : named)
        vetra::larval::lookUpOnLeave(this, code, static_cast<TDBLookUpEdit *>(name), notTowards);
}

int TreatmentHeader::treatment() const
{
    return vetra::ui::toInt(edtNridetra);
}

int TreatmentHeader::bulletin() const
{
    return vetra::ui::toInt(edtNrideatt);
}

// With no district selected this returns a null QVariant, and the look-ups pass that as their
// district parameter.
QVariant TreatmentHeader::districtCode() const
{
    if (cbxNridedis->currentIndex() < 0)
        return {};
    return LarvalDistricts::code(cbxNridedis->currentText());
}

// The combo holds TreatmentType::items() in order, so the index is compared directly.
bool TreatmentHeader::isRescue() const
{
    return cbbTpidetra->currentIndex() == TreatmentType::Rescue;
}

void TreatmentHeader::showTreatment()
{
    const vetra::framework::Session &s = vetra::framework::session();
    vetra::ui::showText(edtNridetra, s.vNridetra);
    vetra::ui::showText(edtDsidetra, s.vDsidetra);
}

// q is closed and cleared first, so a query left open by an earlier use can be reused. When no row
// is found q is closed again, so q is left open for show() only when this returns true.
bool TreatmentHeader::openRow(vetra::db::Query &q) const
{
    q.close();
    q.clear();
    treatment::selectHeaderRow(q, treatment(), bulletin());
    q.open();
    if (!q.isEmpty())
        return true;
    q.close();
    return false;
}

void TreatmentHeader::showDistrictInProgress()
{
    cbxNridedis->setCurrentIndex(bulletinInProgress().districtIndexOr(vetra::framework::session()));
}

// The week label is looked up by week number and by the year of the date, so the same week number
// in another year is a different week.
void TreatmentHeader::show(vetra::db::Query &row)
{
    auto field = [&row](const char *column) { return row.field(QString::fromLatin1(column)); };
    const int district = field("nridedis").asInt();
    cbxNridedis->setCurrentIndex(LarvalDistricts::indexOf(
        m_look == Look::Typed ? LarvalDistricts::treatment() : LarvalDistricts::survey(), district));
    cbbTpidetra->setCurrentIndex(TreatmentType::indexOf(field("tpidetra").asString()));
    vetra::ui::showText(edtNridetur, field("nridetur").asString());
    const QDate date = field("dtreaatt").asDate();
    mseDtreaatt->setDate(date);
    vetra::ui::showText(edtNridesep, field("nridesep").asString());
    const std::optional<QString> week = SurveyNames::weekLabel(row.database(), field("nridesep").asInt(), date.year());
    // Typed look: the codes are shown, then each look-up searches by its return field, the code,
    // to fill its name. When no week label is found, the week text keeps what it held.
    if (m_look == Look::Typed) {
        vetra::ui::showText(edtNrideaab, field("nrideaab").asString());
        vetra::ui::showText(edtCdauxsan, field("cdauxsan").asString());
        vetra::ui::showText(edtCdsupatt, field("cdsupatt").asString());
        for (QLineEdit *name : {dleDsideaab, dleDsauxsan, supervisorName})
            static_cast<TDBLookUpEdit *>(name)->SearchByReturnField();
        if (week)
            vetra::ui::showText(edtDsidesep, *week);
        return;
    }
    // Shown look: the names of the codes as stored, a missing code as 0.
    const int area = field("nrideaab").asInt();
    const int agent = field("cdauxsan").asInt();
    const int supervisor = field("cdsupatt").asInt();
    vetra::ui::showText(edtNrideaab, QString::number(area));
    vetra::ui::showText(edtCdauxsan, QString::number(agent));
    vetra::ui::showText(edtCdsupatt, QString::number(supervisor));
    // The names are looked up within the bulletin's own district, and a missing week shows as "***
    // Não Encontrada".
    vetra::db::Database &db = row.database();
    vetra::ui::showText(dleDsauxsan, SurveyNames::staff(db, agent, district));
    vetra::ui::showText(supervisorName, SurveyNames::staff(db, supervisor, district));
    vetra::ui::showText(dleDsideaab, SurveyNames::area(db, area, district));
    vetra::ui::showText(edtDsidesep, week.value_or(QStringLiteral("*** Não Encontrada")));
}

// The district index falls back to the session's when the hand-over holds none, as in
// showDistrictInProgress.
void TreatmentHeader::showHandOver(const LarvalBulletinInProgress &b)
{
    vetra::ui::showText(edtNrideatt, b.nrideatt);
    cbbTpidetra->setCurrentIndex(b.tpidetra);
    cbxNridedis->setCurrentIndex(b.districtIndexOr(vetra::framework::session()));
    vetra::ui::showText(edtNrideaab, b.nrideaab);
    vetra::ui::showText(dleDsideaab, b.dsideaab);
    vetra::ui::showText(edtCdauxsan, b.cdauxsanBol);
    vetra::ui::showText(dleDsauxsan, b.dsauxsanBol);
    vetra::ui::showText(edtNridetur, b.nridetur);
    vetra::ui::showText(edtCdsupatt, b.cdsupatt);
    vetra::ui::showText(supervisorName, b.dssupatt);
    vetra::ui::showText(edtNridesep, b.nridesep);
    vetra::ui::showText(edtDsidesep, b.dsidesep);
    vetra::ui::showText(mseDtreaatt, b.dtreaatt);
}

void TreatmentHeader::storeHandOver(LarvalBulletinInProgress &b) const
{
    // Codes and numbers are trimmed, while names go over exactly as shown.
    b.nrideatt = edtNrideatt->text().trimmed();
    b.districtIndex = cbxNridedis->currentIndex();
    b.nrideaab = edtNrideaab->text().trimmed();
    b.dsideaab = dleDsideaab->text();
    b.cdauxsanBol = edtCdauxsan->text().trimmed();
    b.dsauxsanBol = dleDsauxsan->text();
    b.nridetur = edtNridetur->text().trimmed();
    b.cdsupatt = edtCdsupatt->text().trimmed();
    b.dssupatt = supervisorName->text();
    b.nridesep = edtNridesep->text().trimmed();
    b.dsidesep = edtDsidesep->text();
    // A blank date goes over as an empty string rather than whatever text the blank edit holds.
    b.dtreaatt = mseDtreaatt->isBlank() ? QString() : mseDtreaatt->text();
}

} // namespace vetra::larval
