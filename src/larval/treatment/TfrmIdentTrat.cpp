#include "larval/treatment/TfrmIdentTrat.h"

#include "framework/FormBuilder.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/TreatmentBulletin.h"
#include "larval/records/bulletins/SurveyRecords.h"
#include "larval/treatment/TreatmentHeaderLayout.h"
#include "larval/treatment/TreatmentLookups.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "registers/records/territory/EpiWeek.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::larval::LarvalDistricts;
using vetra::larval::TreatmentType;
namespace treatment = vetra::larval::treatment;

namespace {

bool isBlank(const QLineEdit *edit)
{
    return edit->text().trimmed().isEmpty();
}

} // namespace

TfrmIdentTrat::TfrmIdentTrat(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740120   -   Identificação do Tratamento"), parent)
{
    setObjectName(QStringLiteral("frmIdentTrat"));
    const vetra::framework::Session &s = vetra::framework::session();

    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);

    auto *campaign = new QGroupBox(QStringLiteral("Tratamento"), fields);
    auto *campaignGrid = new QGridLayout(campaign);
    edtNridetra = new QLineEdit(campaign);
    edtNridetra->setObjectName(QStringLiteral("edtNridetra"));
    edtDsidetra = new QLineEdit(campaign);
    edtDsidetra->setObjectName(QStringLiteral("edtDsidetra"));
    edtNridetra->setEnabled(false);
    edtDsidetra->setEnabled(false);
    vetra::framework::FormBuilder(campaignGrid, campaign)
        .row({{QStringLiteral("Nº:"), edtNridetra}, {QStringLiteral("Descrição:"), edtDsidetra}});
    campaignGrid->setColumnStretch(3, 1);
    fieldsLayout->addWidget(campaign);

    auto *group = new QGroupBox(QStringLiteral("Boletim Diário"), fields);
    auto *grid = new QGridLayout(group);
    auto district = [this] { return districtCode(); };
    edtNrideatt = new QLineEdit(group);
    edtNrideatt->setObjectName(QStringLiteral("edtNrideatt"));
    cbbTpidetra = new QComboBox(group);
    cbbTpidetra->setObjectName(QStringLiteral("cbbTpidetra"));
    cbbTpidetra->addItems(TreatmentType::items());
    cbxNridedis = new QComboBox(group);
    cbxNridedis->setObjectName(QStringLiteral("cbxNridedis"));
    cbxNridedis->addItems(LarvalDistricts::treatment());
    edtNrideaab = new QLineEdit(group);
    edtNrideaab->setObjectName(QStringLiteral("edtNrideaab"));
    dleDsideaab = vetra::larval::makeAreaLookup(group, QStringLiteral("dleDsideaab"), QStringLiteral("edtNrideaab"), district);
    edtCdauxsan = new QLineEdit(group);
    edtCdauxsan->setObjectName(QStringLiteral("edtCdauxsan"));
    dleDsauxsan = vetra::larval::makeStaffLookup(group, QStringLiteral("dleDsauxsan"), QStringLiteral("edtCdauxsan"),
                                                 QStringLiteral("Nome do Agente Sanitário"), district);
    edtNridetur = new QLineEdit(group);
    edtNridetur->setObjectName(QStringLiteral("edtNridetur"));
    edtNridetur->setMaxLength(3);
    edtCdsupatt = new QLineEdit(group);
    edtCdsupatt->setObjectName(QStringLiteral("edtCdsupatt"));
    dleDssupatt = vetra::larval::makeStaffLookup(group, QStringLiteral("dleDssupatt"), QStringLiteral("edtCdsupatt"),
                                                 QStringLiteral("Nome do Supervisor"), district);
    mseDtreaatt = new vetra::ui::DateEdit(group);
    mseDtreaatt->setObjectName(QStringLiteral("mseDtreaatt"));
    edtNridesep = new QLineEdit(group);
    edtNridesep->setObjectName(QStringLiteral("edtNridesep"));
    edtNridesep->setReadOnly(true);
    edtDsidesep = new QLineEdit(group);
    edtDsidesep->setObjectName(QStringLiteral("edtDsidesep"));
    edtDsidesep->setReadOnly(true);
    edtDsidesep->setAccessibleName(QStringLiteral("Descrição da Semana Epidemiológica"));

    vetra::larval::placeTreatmentHeader(grid, group,
                                        {edtNrideatt, cbbTpidetra, cbxNridedis, edtNrideaab, dleDsideaab, edtCdauxsan,
                                         dleDsauxsan, edtNridetur, edtCdsupatt, dleDssupatt, mseDtreaatt, edtNridesep,
                                         edtDsidesep, QStringLiteral("Cód Aux. San:"), QStringLiteral("Nº  Sem. Epidem:")});
    fieldsLayout->addWidget(group);

    bitAtivCampo = makeButton(QStringLiteral("bitAtivCampo"), QStringLiteral("Ativ. Campo"));
    auto *more = new QHBoxLayout;
    more->addStretch(1);
    more->addWidget(bitAtivCampo);
    fieldsLayout->addLayout(more);

    setFields(edtNrideatt,
              {cbbTpidetra, cbxNridedis, edtNrideaab, dleDsideaab, edtCdauxsan, dleDsauxsan, edtNridetur, edtCdsupatt,
               dleDssupatt, mseDtreaatt},
              fields);
    bitAtivCampo->setEnabled(false);
    // No keyboard handler here: Enter does not move the focus.
    setFocusMove(vetra::ui::FocusMove::None);

    const QList<QWidget *> skip{bitFinalizar, bitCancelar, bitAtivCampo};
    onLeave(mseDtreaatt, [this] { mseDtreaattExit(); return true; }, skip);
    const QList<QPair<QLineEdit *, TDBLookUpEdit *>> named{
        {edtNrideaab, dleDsideaab}, {edtCdauxsan, dleDsauxsan}, {edtCdsupatt, dleDssupatt}};
    for (const auto &[code, name] : named) {
        onLeave(code, [code, name] {
            if (!isBlank(code))
                name->SearchByReturnField();
            return true;
        }, skip);
    }
    connect(bitAtivCampo, &QPushButton::clicked, this, &TfrmIdentTrat::bitAtivCampoClick);
    for (QPushButton *b : {bitCancelar, bitFinalizar})
        connect(b, &QPushButton::clicked, this, [this] { bitAtivCampo->setEnabled(false); });

    // FormShow.
    edtNridetra->setText(s.vNridetra);
    edtDsidetra->setText(s.vDsidetra);
    cbxNridedis->setCurrentIndex(vetra::larval::bulletinInProgress().districtIndexOr(s));
}

int TfrmIdentTrat::treatment() const
{
    return vetra::ui::toInt(edtNridetra->text().trimmed());
}

QVariant TfrmIdentTrat::districtCode() const
{
    if (cbxNridedis->currentIndex() < 0)
        return {};
    return LarvalDistricts::code(cbxNridedis->currentText());
}

void TfrmIdentTrat::HabilitaCampos()
{
    const QString mode = vModo();
    const bool editing = mode == QLatin1String("i") || mode == QLatin1String("a");
    edtNrideatt->setEnabled(mode != QLatin1String("i"));
    for (QWidget *w : dataFields())
        w->setEnabled(editing);
    cbxNridedis->setEnabled(editing && vetra::larval::isSupervisor(vetra::framework::session()));
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
    if (mode == QLatin1String("i"))
        cbbTpidetra->setFocus(Qt::OtherFocusReason);
    else
        edtNrideatt->setFocus(Qt::OtherFocusReason);
}

void TfrmIdentTrat::LimpaCampos()
{
    const vetra::framework::Session &s = vetra::framework::session();
    for (QLineEdit *edit : {edtNrideatt, static_cast<QLineEdit *>(edtNrideaab), static_cast<QLineEdit *>(dleDsideaab),
                            edtCdauxsan, static_cast<QLineEdit *>(dleDsauxsan), edtNridetur, edtCdsupatt,
                            static_cast<QLineEdit *>(dleDssupatt), edtNridesep, edtDsidesep})
        edit->clear();
    cbbTpidetra->setCurrentIndex(-1);
    edtNridetra->setText(s.vNridetra);
    edtDsidetra->setText(s.vDsidetra);
    cbxNridedis->setCurrentIndex(vetra::larval::bulletinInProgress().districtIndexOr(s));
}

bool TfrmIdentTrat::ValidaCampos()
{
    if (cbbTpidetra->currentIndex() < 0)
        return refuse(cbbTpidetra, QStringLiteral("Tipo de Tratamento não informado."));
    if (cbxNridedis->currentIndex() < 0)
        return refuse(cbxNridedis, QStringLiteral("Distrito Sanitário não informado."));
    if (isBlank(edtNrideaab) || isBlank(dleDsideaab))
        return refuse(edtNrideaab, QStringLiteral("Número da Área de Abrangência inválido."));
    if (isBlank(edtCdauxsan) || isBlank(dleDsauxsan))
        return refuse(edtCdauxsan, QStringLiteral("Código do Auxiliar Sanitário inválido."));
    if (isBlank(edtNridetur))
        return refuse(edtNridetur, QStringLiteral("Código da Turma não informado."));
    bool number = false;
    if (edtNridetur->text().trimmed().toInt(&number) >= 256 && number)
        return refuse(edtNridetur, QStringLiteral("Número máximo a ser informado para Turma é 255."));
    if (isBlank(edtCdsupatt) || isBlank(dleDssupatt))
        return refuse(edtCdsupatt, QStringLiteral("Código do Supervisor inválido."));
    return true;
}

treatment::Header TfrmIdentTrat::header() const
{
    using vetra::ui::toInt;
    treatment::Header h;
    h.treatment = treatment();
    h.district = districtCode().toInt();
    h.type = TreatmentType::stored(cbbTpidetra->currentIndex());
    h.area = toInt(edtNrideaab->text().trimmed());
    h.agent = toInt(edtCdauxsan->text().trimmed());
    h.crew = toInt(edtNridetur->text().trimmed());
    h.supervisor = toInt(edtCdsupatt->text().trimmed());
    h.week = toInt(edtNridesep->text().trimmed());
    h.date = mseDtreaatt->date();
    if (!h.date.isValid())
        throw vetra::ui::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(mseDtreaatt->text()));
    h.typist = vetra::framework::session().vCdauxsan2;
    return h;
}

void TfrmIdentTrat::handOver()
{
    vetra::larval::LarvalBulletinInProgress &b = vetra::larval::bulletinInProgress();
    b.nrideatt = edtNrideatt->text().trimmed();
    b.districtIndex = cbxNridedis->currentIndex();
    b.tpidetra = cbbTpidetra->currentIndex();
    b.nrideaab = edtNrideaab->text().trimmed();
    b.dsideaab = dleDsideaab->text();
    b.cdauxsanBol = edtCdauxsan->text().trimmed();
    b.dsauxsanBol = dleDsauxsan->text();
    b.nridetur = edtNridetur->text().trimmed();
    b.cdsupatt = edtCdsupatt->text().trimmed();
    b.dssupatt = dleDssupatt->text();
    b.nridesep = edtNridesep->text().trimmed();
    b.dsidesep = edtDsidesep->text();
    b.dtreaatt = mseDtreaatt->isBlank() ? QString() : mseDtreaatt->text();
}

void TfrmIdentTrat::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const treatment::Header h = header();
    handOver();
    bitAtivCampo->setEnabled(true);
    vetra::db::Database &db = queZPDR().database();
    const std::optional<qint64> number = insertNumbered(
        QStringLiteral("zk740011"), [&] { return treatment::highestBulletin(db, h.treatment); },
        [&](qint64 n) {
            edtNrideatt->setText(QString::number(n));
            treatment::insertHeader(db, h, n);
        });
    if (!number) {
        edtNrideatt->clear();
        return;
    }
    vetra::larval::bulletinInProgress().nrideatt = QString::number(*number);
    info(QStringLiteral("Nº do Boletim: ") + QString::number(*number));
    LimpaCampos();
    cbbTpidetra->setFocus(Qt::OtherFocusReason);
}

void TfrmIdentTrat::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    treatment::Header h = header();
    h.bulletin = vetra::ui::toInt(edtNrideatt->text().trimmed());
    handOver();
    bitAtivCampo->setEnabled(true);
    treatment::updateHeader(queZPDR().database(), h);
    LimpaCampos();
    HabilitaCampos();
}

void TfrmIdentTrat::ExcluiRegistro()
{
    bitAtivCampo->setEnabled(true);
    const int bulletin = vetra::ui::toInt(edtNrideatt->text().trimmed());
    if (!treatment::deleteHeader(queZPDR().database(), treatment(), bulletin)) {
        info(QStringLiteral("Boletim com Atividade de Campo cadastrada não pode ser excluído."));
        return;
    }
    LimpaCampos();
    HabilitaCampos();
}

void TfrmIdentTrat::ConsultaRegistro()
{
    handOver();
    bitAtivCampo->setEnabled(true);
}

void TfrmIdentTrat::selectByKey(vetra::db::Query &query)
{
    vetra::larval::treatment::selectHeaderRow(query, treatment(), vetra::ui::toInt(edtNrideatt->text().trimmed()));
}

void TfrmIdentTrat::showRecord(vetra::db::Query &query)
{
    const QStringList districts = LarvalDistricts::treatment();
    cbxNridedis->setCurrentIndex(LarvalDistricts::indexOf(districts, query.field(QStringLiteral("nridedis")).asInt()));
    cbbTpidetra->setCurrentIndex(TreatmentType::indexOf(query.field(QStringLiteral("tpidetra")).asString()));
    edtNrideaab->setText(query.field(QStringLiteral("nrideaab")).asString());
    edtCdauxsan->setText(query.field(QStringLiteral("cdauxsan")).asString());
    edtNridetur->setText(query.field(QStringLiteral("nridetur")).asString());
    edtCdsupatt->setText(query.field(QStringLiteral("cdsupatt")).asString());
    const QDate date = query.field(QStringLiteral("dtreaatt")).asDate();
    mseDtreaatt->setDate(date);
    edtNridesep->setText(query.field(QStringLiteral("nridesep")).asString());
    for (TDBLookUpEdit *name : {dleDsideaab, dleDsauxsan, dleDssupatt})
        name->SearchByReturnField();
    if (const std::optional<QString> label = vetra::larval::SurveyNames::weekLabel(
            query.database(), query.field(QStringLiteral("nridesep")).asInt(), date.year()))
        edtDsidesep->setText(*label);
}

void TfrmIdentTrat::keyExit()
{
    if (QApplication::focusWidget() == bitAtivCampo)
        return;
    if (isBlank(edtNrideatt)) {
        refuse(edtNrideatt, QStringLiteral("Número do Boletim inválido."));
        return;
    }
    vetra::db::Query &q = queZPDR();
    q.close();
    q.clear();
    selectByKey(q);
    q.open();
    if (q.isEmpty()) {
        q.close();
        refuse(edtNrideatt, QStringLiteral("Número do Boletim não cadastrado."));
        return;
    }
    showRecord(q);
    q.close();
    edtNrideatt->setEnabled(false);
    const QString mode = vModo();
    if (!vetra::larval::ownsDistrictIndex(vetra::framework::session(), cbxNridedis->currentIndex())) {
        for (QWidget *w : dataFields())
            w->setEnabled(false);
        bitAtualizar->setEnabled(false);
        bitAtivCampo->setEnabled(false);
        info(QStringLiteral("Operação não Permitida para este Perfil de Usuário. Distrito Sanitário não é o de entrada "
                            "no Sistema."));
        bitCancelar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mode == QLatin1String("a"))
        cbbTpidetra->setFocus(Qt::OtherFocusReason);
    else
        bitAtualizar->setFocus(Qt::OtherFocusReason);
}

void TfrmIdentTrat::mseDtreaattExit()
{
    const vetra::framework::Session &s = vetra::framework::session();
    QDate date;
    try {
        date = mseDtreaatt->date();
    } catch (const vetra::ui::ConversionError &) {
    }
    if (!date.isValid()) {
        refuse(mseDtreaatt, QStringLiteral("Data inválida."));
        return;
    }
    if (!vetra::larval::withinCampaign(date, s.vDtinitra, s.vDtfintra)) {
        refuse(mseDtreaatt, QStringLiteral("Data fora do intervalo de data do Tratamento."));
        return;
    }
    const std::optional<vetra::registers::EpiWeek> week = vetra::registers::EpiWeek::ofDate(queZPDR().database(), date);
    if (!week) {
        refuse(mseDtreaatt, QStringLiteral("Semana Epidemiológica não cadastrada para data informada."));
        return;
    }
    edtNridesep->setText(QString::number(week->number));
    edtDsidesep->setText(week->label);
}

void TfrmIdentTrat::bitAtivCampoClick()
{
    vetra::framework::screens().open(QStringLiteral("TfrmAtvcmptra"), this);
}
