#include "larval/survey/SurveyHeader.h"

#include "framework/LookupDecl.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/Fields.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "larval/records/bulletins/LarvalLookups.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vetra::larval {

namespace {

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

TDBLookUpEdit *nameEdit(QWidget *parent, const QString &name, const QString &table, const QString &field,
                        const QString &code, const QString &codeEdit, const QString &accessible)
{
    auto *e = vetra::framework::makeLookupEdit(parent, {name, 40, table, field, {field, code}, code, field, codeEdit,
                                                        TDBLookUpEdit::foBeginWith, true, accessible});
    return e;
}

void addRow(QGridLayout *grid, int row, const QString &caption, QWidget *first, QWidget *second = nullptr)
{
    auto *label = new QLabel(caption, first->parentWidget());
    label->setBuddy(first);
    grid->addWidget(label, row, 0);
    grid->addWidget(first, row, 1);
    if (second)
        grid->addWidget(second, row, 2);
}

} // namespace

SurveyHeader::SurveyHeader(QWidget *screen, bool editable)
{
    surveyGroup = new QGroupBox(QStringLiteral("Pesquisa Larvária"), screen);
    edtNridepes = lineEdit(surveyGroup, QStringLiteral("edtNridepes"));
    edtDsidepes = lineEdit(surveyGroup, QStringLiteral("edtDsidepes"));
    for (QLineEdit *e : {edtNridepes, edtDsidepes})
        e->setReadOnly(true);
    auto *surveyGrid = new QGridLayout(surveyGroup);
    addRow(surveyGrid, 0, QStringLiteral("Nº:"), edtNridepes);
    surveyGrid->addWidget(new QLabel(QStringLiteral("Descrição:"), surveyGroup), 0, 2);
    surveyGrid->addWidget(edtDsidepes, 0, 3);

    bulletinGroup = new QGroupBox(QStringLiteral("Boletim Diário"), screen);
    edtNrideati = lineEdit(bulletinGroup, QStringLiteral("edtNrideati"));
    cbxCddisoco = new QComboBox(bulletinGroup);
    cbxCddisoco->setObjectName(QStringLiteral("cbxCddisoco"));
    cbxCddisoco->addItems(LarvalDistricts::survey());
    edtNrideaab = lineEdit(bulletinGroup, QStringLiteral("edtNrideaab"));
    dleDsideaab = nameEdit(bulletinGroup, QStringLiteral("dleDsideaab"), QStringLiteral("zk740030"),
                           QStringLiteral("dsideaab"), QStringLiteral("nrideaab"), QStringLiteral("edtNrideaab"),
                           QStringLiteral("Nome da Área de Abrangência"));
    edtCdauxsan = lineEdit(bulletinGroup, QStringLiteral("edtCdauxsan"));
    dleDsauxsan = nameEdit(bulletinGroup, QStringLiteral("dleDsauxsan"), QStringLiteral("zk740006"),
                           QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan"), QStringLiteral("edtCdauxsan"),
                           QStringLiteral("Nome do Agente Sanitário"));
    edtNridetur = lineEdit(bulletinGroup, QStringLiteral("edtNridetur"));
    edtNridetur->setMaxLength(3);
    edtCdsupati = lineEdit(bulletinGroup, QStringLiteral("edtCdsupati"));
    dleDssupati = nameEdit(bulletinGroup, QStringLiteral("dleDssupati"), QStringLiteral("zk740006"),
                           QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan"), QStringLiteral("edtCdsupati"),
                           QStringLiteral("Nome do Supervisor"));
    mseDtreaati = new vetra::ui::DateEdit(bulletinGroup);
    mseDtreaati->setObjectName(QStringLiteral("mseDtreaati"));
    edtNridesep = lineEdit(bulletinGroup, QStringLiteral("edtNridesep"));
    edtDsidesep = lineEdit(bulletinGroup, QStringLiteral("edtDsidesep"));
    for (QLineEdit *e : {edtNridesep, edtDsidesep})
        e->setReadOnly(true);
    if (!editable) {
        cbxCddisoco->setEnabled(false);
        for (QLineEdit *e : std::initializer_list<QLineEdit *>{edtNrideaab, dleDsideaab, edtCdauxsan, dleDsauxsan,
                                                              edtNridetur, edtCdsupati, dleDssupati, mseDtreaati})
            e->setReadOnly(true);
    }

    auto *grid = new QGridLayout(bulletinGroup);
    addRow(grid, 0, QStringLiteral("Nº do Boletim:"), edtNrideati);
    addRow(grid, 1, QStringLiteral("Nº do Distrito:"), cbxCddisoco);
    addRow(grid, 2, QStringLiteral("Nº Área Abrang:"), edtNrideaab, dleDsideaab);
    addRow(grid, 3, QStringLiteral("Agente Sanitário:"), edtCdauxsan, dleDsauxsan);
    addRow(grid, 4, QStringLiteral("Nº  da Turma:"), edtNridetur);
    addRow(grid, 5, QStringLiteral("Supervisor:"), edtCdsupati, dleDssupati);
    addRow(grid, 6, QStringLiteral("Realização :"), mseDtreaati);
    addRow(grid, 7, QStringLiteral("Nº  Sem. Epidem:"), edtNridesep, edtDsidesep);
    grid->setColumnStretch(2, 1);

    if (!editable)
        return;
    // The name searches look within the district shown, every value bound.
    auto staffQuery = [this](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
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
            strParam = QStringLiteral("%");
            sender.setQueryParam(QStringLiteral("pmenor"), code);
            sender.setQueryParam(QStringLiteral("pmaior"), (code / 1000) * 1000 + 999);
        } else {
            sender.setQueryParam(QStringLiteral("pnridedis"), code);
        }
    });
}

void SurveyHeader::lookUpOnLeave(QWidget *screen, const QList<QWidget *> &notTowards) const
{
    for (const auto &[code, name] : {std::pair{edtNrideaab, dleDsideaab}, std::pair{edtCdauxsan, dleDsauxsan},
                                     std::pair{edtCdsupati, dleDssupati}})
        vetra::larval::lookUpOnLeave(screen, code, name, notTowards);
}

int SurveyHeader::districtCode() const
{
    return LarvalDistricts::code(cbxCddisoco->currentText());
}

int SurveyHeader::survey() const
{
    return vetra::ui::toInt(edtNridepes->text());
}

void SurveyHeader::showSurvey()
{
    const auto &s = vetra::framework::session();
    edtNridepes->setText(s.vNridepes);
    edtDsidepes->setText(s.vDsidepes);
}

void SurveyHeader::show(vetra::db::Database &db, const SurveyBulletin &b)
{
    edtNrideati->setText(QString::number(b.number));
    cbxCddisoco->setCurrentIndex(LarvalDistricts::indexOf(LarvalDistricts::survey(), b.district));
    edtNrideaab->setText(QString::number(b.area));
    dleDsideaab->setText(SurveyNames::area(db, b.area, b.district));
    edtCdauxsan->setText(QString::number(b.agent));
    dleDsauxsan->setText(SurveyNames::staff(db, b.agent, b.district));
    edtNridetur->setText(QString::number(b.crew));
    edtCdsupati->setText(QString::number(b.supervisor));
    dleDssupati->setText(SurveyNames::staff(db, b.supervisor, b.district));
    mseDtreaati->setDate(b.workDate);
    edtNridesep->setText(QString::number(b.week));
    if (const auto label = SurveyNames::weekLabel(db, b.week, b.workDate.year()))
        edtDsidesep->setText(*label);
}

void SurveyHeader::showHandOver(const LarvalBulletinInProgress &h)
{
    edtNrideati->setText(h.nrideati);
    const int index = h.districtIndexOr(vetra::framework::session());
    cbxCddisoco->setCurrentIndex(index < cbxCddisoco->count() ? index : -1);
    edtNrideaab->setText(h.nrideaab);
    dleDsideaab->setText(h.dsideaab);
    edtCdauxsan->setText(h.cdauxsanBol);
    dleDsauxsan->setText(h.dsauxsanBol);
    edtNridetur->setText(h.nridetur);
    edtCdsupati->setText(h.cdsupati);
    dleDssupati->setText(h.dssupati);
    mseDtreaati->setText(h.dtreaati);
    edtNridesep->setText(h.nridesep);
    edtDsidesep->setText(h.dsidesep);
}

void SurveyHeader::storeHandOver(LarvalBulletinInProgress &h) const
{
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
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{edtNrideati, edtNrideaab, dleDsideaab, edtCdauxsan,
                                                          dleDsauxsan, edtNridetur, edtCdsupati, dleDssupati,
                                                          edtNridesep, edtDsidesep})
        e->clear();
}

} // namespace vetra::larval
