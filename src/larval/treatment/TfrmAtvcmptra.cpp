#include "larval/treatment/TfrmAtvcmptra.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "larval/bulletin_parts/CityStreetLookup.h"
#include "larval/records/bulletins/ConcludedBlocks.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/bulletins/SurveyRecords.h"
#include "larval/records/bulletins/TreatmentBulletin.h"
#include "larval/records/bulletins/TreatmentPlaces.h"
#include "larval/treatment/TreatmentHeaderLayout.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::larval::CampaignKind;
using vetra::larval::ConcludedBlock;
using vetra::larval::LarvalDistricts;
using vetra::larval::Pendency;
using vetra::larval::TreatmentType;
using vetra::larval::UnitType;
namespace treatment = vetra::larval::treatment;
namespace concluded = vetra::larval::concluded;

namespace {

const QString saveFailed = QStringLiteral("Erro ao gravar!");
const QString placeOfOtherDistrict = QStringLiteral(
    "Operação não Permitida para este Perfil de Usuário. Distrito Sanitário não é o de Entrada no Sistema.");
const QString originInvalid = QStringLiteral("Número do Boletim ou Sequência de Origem Inválido.");
const QString originMissing = QStringLiteral("Número do Boletim ou Sequência de Origem não Cadastrado.");
const QString originSettled = QStringLiteral("Endereço de Origem já Resgatado.");
constexpr int concludedYes = 0;

bool isBlank(const QLineEdit *edit)
{
    return edit->text().trimmed().isEmpty();
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

QLineEdit *shownOnly(QWidget *parent, const QString &name, const QString &accessibleName = {})
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (!accessibleName.isEmpty())
        edit->setAccessibleName(accessibleName);
    edit->setEnabled(false);
    return edit;
}

} // namespace

TfrmAtvcmptra::TfrmAtvcmptra(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740125   -   Atividade de Campo Tratamento"), parent)
{
    setObjectName(QStringLiteral("frmAtvcmptra"));
    const vetra::framework::Session &s = vetra::framework::session();

    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);

    auto *campaign = new QGroupBox(QStringLiteral("Tratamento Antivetorial"), fields);
    auto *campaignGrid = new QGridLayout(campaign);
    edtNridetra = new QLineEdit(campaign);
    edtNridetra->setObjectName(QStringLiteral("edtNridetra"));
    edtNridetra->setReadOnly(true);
    edtDsidetra = new QLineEdit(campaign);
    edtDsidetra->setObjectName(QStringLiteral("edtDsidetra"));
    edtDsidetra->setReadOnly(true);
    vetra::framework::FormBuilder(campaignGrid, campaign)
        .row({{QStringLiteral("Nº :"), edtNridetra}, {QStringLiteral("Descrição:"), edtDsidetra}});
    campaignGrid->setColumnStretch(3, 1);
    fieldsLayout->addWidget(campaign);

    auto *header = new QGroupBox(QStringLiteral("Boletim Diário"), fields);
    auto *headerGrid = new QGridLayout(header);
    edtnrideatt = new QLineEdit(header);
    edtnrideatt->setObjectName(QStringLiteral("edtnrideatt"));
    cbxNridedis = new QComboBox(header);
    cbxNridedis->setObjectName(QStringLiteral("cbxNridedis"));
    cbxNridedis->addItems(LarvalDistricts::survey());
    cbxNridedis->setEnabled(false);
    cbbTpidetra = new QComboBox(header);
    cbbTpidetra->setObjectName(QStringLiteral("cbbTpidetra"));
    cbbTpidetra->addItems(TreatmentType::items());
    cbbTpidetra->setEnabled(false);
    edtNrideaab = shownOnly(header, QStringLiteral("edtNrideaab"));
    dleDsideaab = shownOnly(header, QStringLiteral("dleDsideaab"), QStringLiteral("Nome da Área de Abrangência"));
    edtCdauxsan = shownOnly(header, QStringLiteral("edtCdauxsan"));
    dleDsauxsan = shownOnly(header, QStringLiteral("dleDsauxsan"), QStringLiteral("Nome do Agente Sanitário"));
    edtNridetur = shownOnly(header, QStringLiteral("edtNridetur"));
    edtCdsupatt = shownOnly(header, QStringLiteral("edtCdsupatt"));
    dleNmsupsan = shownOnly(header, QStringLiteral("dleNmsupsan"), QStringLiteral("Nome do Supervisor"));
    mseDtreaatt = new vetra::ui::DateEdit(header);
    mseDtreaatt->setObjectName(QStringLiteral("mseDtreaatt"));
    mseDtreaatt->setEnabled(false);
    edtNridesep = shownOnly(header, QStringLiteral("edtNridesep"));
    edtDsidesep = shownOnly(header, QStringLiteral("edtDsidesep"), QStringLiteral("Descrição da Semana Epidemiológica"));
    vetra::larval::placeTreatmentHeader(headerGrid, header,
                                        {edtnrideatt, cbbTpidetra, cbxNridedis, edtNrideaab, dleDsideaab, edtCdauxsan,
                                         dleDsauxsan, edtNridetur, edtCdsupatt, dleNmsupsan, mseDtreaatt, edtNridesep,
                                         edtDsidesep, QStringLiteral("Cód Agente San:"), QStringLiteral("Semana Epidem:")});
    fieldsLayout->addWidget(header);

    auto *activity = new QGroupBox(QStringLiteral("Atividade de campo "), fields);
    auto *activityGrid = new QGridLayout(activity);
    edtNrideloc = new QLineEdit(activity);
    edtNrideloc->setObjectName(QStringLiteral("edtNrideloc"));
    edtCdquactm = new QLineEdit(activity);
    edtCdquactm->setObjectName(QStringLiteral("edtCdquactm"));
    edtCdquactm->setMaxLength(6);
    cbbTpuniloc = new QComboBox(activity);
    cbbTpuniloc->setObjectName(QStringLiteral("cbbTpuniloc"));
    cbbTpuniloc->addItems(UnitType::treatmentItems());
    edtQtLarLoc = new QLineEdit(activity);
    edtQtLarLoc->setObjectName(QStringLiteral("edtQtLarLoc"));
    edtQtAduLoc = new QLineEdit(activity);
    edtQtAduLoc->setObjectName(QStringLiteral("edtQtAduLoc"));
    cbxCdpenloc = new QComboBox(activity);
    cbxCdpenloc->setObjectName(QStringLiteral("cbxCdpenloc"));
    cbxCdpenloc->addItems(Pendency::items());
    cbbConcluiu = new QComboBox(activity);
    cbbConcluiu->setObjectName(QStringLiteral("cbbConcluiu"));
    cbbConcluiu->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    edtBolResg = new QLineEdit(activity);
    edtBolResg->setObjectName(QStringLiteral("edtBolResg"));
    edtBolResg->setAccessibleName(QStringLiteral("Boletim de Origem"));
    edtSeqResg = new QLineEdit(activity);
    edtSeqResg->setObjectName(QStringLiteral("edtSeqResg"));
    edtSeqResg->setAccessibleName(QStringLiteral("Sequência de Origem"));
    vetra::framework::FormBuilder activityRows(activityGrid, activity);
    activityRows.row({{QStringLiteral("Seq.:"), edtNrideloc}, {QStringLiteral("Nº do Quarteirão:"), edtCdquactm}})
        .row({{QStringLiteral("Tipo Unid. Inspec.:"), cbbTpuniloc}})
        .row({{QStringLiteral("Qtd. Larvicida:"), edtQtLarLoc}, {QStringLiteral("Qtd. Adulticida:"), edtQtAduLoc}})
        .row({{QStringLiteral("Pendência:"), cbxCdpenloc}, {QStringLiteral("Concluiu Quateirão:"), cbbConcluiu}})
        .row({{QStringLiteral("Bol./Seq. Origem:"), edtBolResg, 1, QStringLiteral("lblBolSeq")}, edtSeqResg});
    lblBolSeq = activityRows.labelOf(edtBolResg);
    activityGrid->setColumnStretch(3, 1);
    fieldsLayout->addWidget(activity);

    auto *address = new QGroupBox(QStringLiteral("Endereço do Imóvel"), fields);
    auto *addressGrid = new QGridLayout(address);
    edtNridelog = new QLineEdit(address);
    edtNridelog->setObjectName(QStringLiteral("edtNridelog"));
    m_streets = new vetra::larval::CityStreetLookup(
        address, QStringLiteral("edtNridelog"), vetra::larval::CityStreetLookup::NameSearch::Neighbourhoods,
        [this](QWidget *field, const QString &message) { refuse(field, message); },
        QStringLiteral("Logradouro não cadastrado."));
    dleDsIdelog = m_streets->edit();
    edtNrendent = new QLineEdit(address);
    edtNrendent->setObjectName(QStringLiteral("edtNrendent"));
    edtDscoment = new QLineEdit(address);
    edtDscoment->setObjectName(QStringLiteral("edtDscoment"));
    edtDscoment->setMaxLength(70);
    bitLograd = makeButton(QStringLiteral("bitLograd"), QStringLiteral("Outro Lograd."));
    vetra::framework::FormBuilder(addressGrid, address)
        .row({{QStringLiteral("Cod. Logr:"), edtNridelog}, {QStringLiteral("Descr. Logr:"), dleDsIdelog}, bitLograd})
        .row({{QStringLiteral("Nº Endereço: "), edtNrendent}, {QStringLiteral("Complemento:"), edtDscoment, 2}});
    addressGrid->setColumnStretch(3, 1);
    fieldsLayout->addWidget(address);

    setFields(edtnrideatt,
              {edtNrideloc, edtCdquactm, cbbTpuniloc, edtQtLarLoc, edtQtAduLoc, cbxCdpenloc, cbbConcluiu, edtBolResg,
               edtSeqResg, edtNridelog, dleDsIdelog, edtNrendent, edtDscoment, bitLograd},
              fields);
    setTabOrder(edtSeqResg, edtNridelog);

    const QList<QWidget *> skip{bitFinalizar, bitCancelar};
    onLeave(edtNrideloc, [this] { edtNridelocExit(); return true; }, {bitFinalizar, bitCancelar, edtnrideatt});
    onLeave(edtCdquactm, [this] { edtCdquactmExit(); return true; }, skip);
    onLeave(cbxCdpenloc, [this] { cbxCdpenlocExit(); return true; }, skip);
    onLeave(cbbConcluiu, [this] { cbbConcluiuExit(); return true; }, skip);
    onLeave(edtQtLarLoc, [this] { wholeNumberExit(edtQtLarLoc); return true; }, skip);
    onLeave(edtQtAduLoc, [this] { wholeNumberExit(edtQtAduLoc); return true; }, skip);
    onLeave(edtNrendent, [this] { wholeNumberExit(edtNrendent); return true; },
            {bitFinalizar, bitCancelar, cbxCdpenloc, cbbConcluiu, edtNridelog, dleDsIdelog});
    onLeave(edtNridelog, [this] {
        if (!isBlank(edtNridelog))
            dleDsIdelog->SearchByReturnField();
        return true;
    }, skip);
    connect(bitLograd, &QPushButton::clicked, this, [this] { m_streets->searchOtherStreet(); });
    onLeave(edtBolResg, [this] {
        if (isBlank(edtBolResg))
            refuse(edtBolResg, QStringLiteral("Número do Boletim de Origem Inválido"));
        return true;
    }, skip);
    onLeave(edtSeqResg, [this] { edtSeqResgExit(); return true; }, skip);

    // FormShow: the treatment, and the bulletin the header screen handed over.
    edtNridetra->setText(s.vNridetra);
    edtDsidetra->setText(s.vDsidetra);
    const vetra::larval::LarvalBulletinInProgress &b = vetra::larval::bulletinInProgress();
    if (!b.nrideatt.isEmpty()) {
        edtnrideatt->setText(b.nrideatt);
        cbbTpidetra->setCurrentIndex(b.tpidetra);
        cbxNridedis->setCurrentIndex(b.districtIndexOr(s));
        edtNrideaab->setText(b.nrideaab);
        dleDsideaab->setText(b.dsideaab);
        edtCdauxsan->setText(b.cdauxsanBol);
        dleDsauxsan->setText(b.dsauxsanBol);
        edtNridetur->setText(b.nridetur);
        edtCdsupatt->setText(b.cdsupatt);
        dleNmsupsan->setText(b.dssupatt);
        edtNridesep->setText(b.nridesep);
        edtDsidesep->setText(b.dsidesep);
        mseDtreaatt->setText(b.dtreaatt);
    }
    const bool rescue = isRescue();
    for (QWidget *w : QList<QWidget *>{lblBolSeq, edtBolResg, edtSeqResg})
        w->setVisible(rescue);
}

int TfrmAtvcmptra::treatment() const
{
    return vetra::ui::toInt(edtNridetra->text().trimmed());
}

int TfrmAtvcmptra::bulletin() const
{
    return vetra::ui::toInt(edtnrideatt->text().trimmed());
}

QVariant TfrmAtvcmptra::districtCode() const
{
    if (cbxNridedis->currentIndex() < 0)
        return {};
    return LarvalDistricts::code(cbxNridedis->currentText());
}

bool TfrmAtvcmptra::isRescue() const
{
    return cbbTpidetra->currentIndex() == TreatmentType::Rescue;
}

ConcludedBlock TfrmAtvcmptra::concludedKey() const
{
    ConcludedBlock k;
    k.kind = CampaignKind::Treatment;
    k.campaign = treatment();
    k.district = districtCode().toInt();
    k.area = vetra::ui::toInt(edtNrideaab->text().trimmed());
    k.block = edtCdquactm->text().trimmed();
    return k;
}

void TfrmAtvcmptra::setAddressEnabled(bool enabled)
{
    for (QWidget *w : QList<QWidget *>{edtNridelog, dleDsIdelog, edtNrendent, edtDscoment, bitLograd})
        w->setEnabled(enabled);
}

void TfrmAtvcmptra::clearAddress()
{
    for (QLineEdit *edit : {edtNridelog, static_cast<QLineEdit *>(dleDsIdelog), edtNrendent, edtDscoment})
        edit->clear();
}

void TfrmAtvcmptra::HabilitaCampos()
{
    const QString mode = vModo();
    const bool editing = mode == QLatin1String("i") || mode == QLatin1String("a");
    if (!m_invalidBlock && !m_lastBlock.isEmpty())
        edtCdquactm->setText(m_lastBlock);
    if (!m_lastBulletin.isEmpty())
        edtnrideatt->setText(m_lastBulletin);
    edtnrideatt->setEnabled(true);
    edtNrideloc->setEnabled(mode != QLatin1String("i"));
    for (QWidget *w : QList<QWidget *>{edtCdquactm, cbbTpuniloc, edtQtLarLoc, edtQtAduLoc, cbxCdpenloc, cbbConcluiu,
                                       edtBolResg, edtSeqResg})
        w->setEnabled(editing);
    for (QPushButton *b : {bitAtualizar, bitCancelar, bitFinalizar})
        b->setEnabled(true);
    edtnrideatt->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::LimpaCampos()
{
    const bool inserting = vModo() == QLatin1String("i");
    if (!inserting) {
        edtNrideloc->clear();
        edtCdquactm->clear();
    } else if (m_invalidBlock) {
        edtCdquactm->clear();
    }
    for (QComboBox *combo : {cbbTpuniloc, cbxCdpenloc, cbbConcluiu})
        combo->setCurrentIndex(-1);
    edtQtLarLoc->setText(QStringLiteral("0"));
    edtQtAduLoc->setText(QStringLiteral("0"));
    clearAddress();
    edtBolResg->clear();
    edtSeqResg->clear();
}

void TfrmAtvcmptra::quantitiesByType()
{
    const QString mode = vModo();
    if (mode != QLatin1String("i") && mode != QLatin1String("a"))
        return;
    const QString type = TreatmentType::stored(qMax(0, cbbTpidetra->currentIndex())).trimmed();
    edtQtLarLoc->setEnabled(!(cbbTpidetra->currentIndex() >= 0 && type == QLatin1String("PF")));
    edtQtAduLoc->setEnabled(!(cbbTpidetra->currentIndex() >= 0 && type == QLatin1String("F")));
}

void TfrmAtvcmptra::selectByKey(vetra::db::Query &query)
{
    vetra::larval::treatment::selectHeaderRow(query, treatment(), bulletin());
}

void TfrmAtvcmptra::showRecord(vetra::db::Query &query)
{
    vetra::db::Database &db = query.database();
    const int district = query.field(QStringLiteral("nridedis")).asInt();
    cbxNridedis->setCurrentIndex(LarvalDistricts::indexOf(LarvalDistricts::survey(), district));
    cbbTpidetra->setCurrentIndex(TreatmentType::indexOf(query.field(QStringLiteral("tpidetra")).asString()));
    quantitiesByType();
    const int area = query.field(QStringLiteral("nrideaab")).asInt();
    const int agent = query.field(QStringLiteral("cdauxsan")).asInt();
    const int supervisor = query.field(QStringLiteral("cdsupatt")).asInt();
    edtNrideaab->setText(QString::number(area));
    edtCdauxsan->setText(QString::number(agent));
    edtCdsupatt->setText(QString::number(supervisor));
    edtNridetur->setText(query.field(QStringLiteral("nridetur")).asString());
    const QDate date = query.field(QStringLiteral("dtreaatt")).asDate();
    mseDtreaatt->setDate(date);
    const int week = query.field(QStringLiteral("nridesep")).asInt();
    edtNridesep->setText(query.field(QStringLiteral("nridesep")).asString());
    using vetra::larval::SurveyNames;
    dleDsauxsan->setText(SurveyNames::staff(db, agent, district));
    dleNmsupsan->setText(SurveyNames::staff(db, supervisor, district));
    dleDsideaab->setText(SurveyNames::area(db, area, district));
    edtDsidesep->setText(SurveyNames::weekLabel(db, week, date.year()).value_or(QStringLiteral("*** Não Encontrada")));
}

void TfrmAtvcmptra::keyExit()
{
    if (isBlank(edtnrideatt)) {
        refuse(edtnrideatt, QStringLiteral("Número do Boletim Inválido"));
        return;
    }
    const QString number = edtnrideatt->text().trimmed();
    if (number != m_lastBulletin) {
        m_lastBlock.clear();
        vetra::db::Query &q = queZPDR();
        q.close();
        q.clear();
        selectByKey(q);
        q.open();
        if (q.isEmpty()) {
            q.close();
            refuse(edtnrideatt, QStringLiteral("Número do Boletim não Cadastrado"));
            return;
        }
        if (!vetra::larval::ownsDistrict(vetra::framework::session(), q.field(QStringLiteral("nridedis")).asInt())) {
            q.close();
            bitAtualizar->setEnabled(false);
            edtnrideatt->clear();
            refuse(edtnrideatt, QStringLiteral("Boletim não Pertence ao Distrito Sanitário"));
            return;
        }
        bitAtualizar->setEnabled(true);
        showRecord(q);
        q.close();
    } else {
        quantitiesByType();
    }
    const bool rescue = isRescue();
    for (QWidget *w : QList<QWidget *>{lblBolSeq, edtBolResg, edtSeqResg})
        w->setVisible(rescue);
    if (vModo() == QLatin1String("i")) {
        proposeNextPlace();
        edtCdquactm->setFocus(Qt::OtherFocusReason);
    } else {
        edtNrideloc->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmAtvcmptra::proposeNextPlace()
{
    edtNrideloc->setText(QString::number(treatment::nextPlace(queZPDR().database(), treatment(), bulletin())));
}

void TfrmAtvcmptra::edtNridelocExit()
{
    const QString mode = vModo();
    if (mode == QLatin1String("i") || !edtNrideloc->isEnabled())
        return;
    if (isBlank(edtNrideloc)) {
        refuse(edtNrideloc, QStringLiteral("Número de Ordem inválido."));
        return;
    }
    quantitiesByType();
    vetra::db::Database &db = queZPDR().database();
    const std::optional<treatment::Place> place =
        treatment::readPlace(db, treatment(), bulletin(), vetra::ui::toInt(edtNrideloc->text().trimmed()));
    if (!place) {
        refuse(edtNrideloc, QStringLiteral("Nº de Ordem não cadastrado."));
        return;
    }
    edtCdquactm->setText(place->block);
    cbbTpuniloc->setCurrentIndex(UnitType::treatmentIndexOf(place->unitType));
    edtQtLarLoc->setText(QString::number(place->larvicide));
    edtQtAduLoc->setText(QString::number(place->adulticide));
    cbxCdpenloc->setCurrentIndex(place->pendency);
    cbbConcluiu->setCurrentIndex(concluded::find(db, concludedKey()) ? concludedYes : 1);
    if (place->pendency != 0) {
        setAddressEnabled(mode == QLatin1String("a"));
        if (const std::optional<treatment::Address> a = treatment::readAddress(db, place->treatment, place->bulletin, place->place)) {
            edtNridelog->setText(QString::number(a->street));
            edtNrendent->setText(QString::number(a->number));
            edtDscoment->setText(a->complement);
            dleDsIdelog->SearchByReturnField();
        }
    }
    edtNrideloc->setEnabled(false);
    if (mode == QLatin1String("e") || mode == QLatin1String("c")) {
        edtnrideatt->setEnabled(false);
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    } else {
        edtCdquactm->setFocus(Qt::OtherFocusReason);
    }
    if ((mode == QLatin1String("a") || mode == QLatin1String("e"))
        && !vetra::larval::ownsDistrictIndex(vetra::framework::session(), cbxNridedis->currentIndex())) {
        for (QWidget *w : dataFields())
            w->setEnabled(false);
        bitAtualizar->setText(QStringLiteral("OK"));
        bitAtualizar->setEnabled(false);
        info(placeOfOtherDistrict);
    }
}

void TfrmAtvcmptra::edtCdquactmExit()
{
    if (isBlank(edtCdquactm)) {
        refuse(edtCdquactm, QStringLiteral("Número de Quarteirão não Informado."));
        return;
    }
    edtCdquactm->setText(vetra::larval::paddedBlock(edtCdquactm->text()));
    if (edtCdquactm->text() == m_lastBlock)
        return;
    vetra::db::Database &db = queZPDR().database();
    const ConcludedBlock key = concludedKey();
    if (!concluded::find(db, key)) {
        if (concluded::inRegister(db, key.area, key.block)) {
            m_invalidBlock = false;
        } else {
            m_invalidBlock = true;
            m_lastBlock.clear();
            refuse(edtCdquactm, QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência"));
        }
        return;
    }
    if (vetra::ui::messages().confirm(QStringLiteral("Atenção! Quarteirão Concluído. Excluir do arquivo de Concluídos?"), this))
        concluded::reopen(db, key);
    else
        edtCdquactm->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::cbxCdpenlocExit()
{
    if (cbxCdpenloc->currentIndex() < 0) {
        refuse(cbxCdpenloc, QStringLiteral("Selecione uma opção para o campo \"Pendências\"."));
        return;
    }
    if (cbxCdpenloc->currentIndex() == 0) {
        setAddressEnabled(false);
        clearAddress();
        return;
    }
    if (edtQtLarLoc->text().trimmed() != QLatin1String("0")) {
        refuse(edtQtLarLoc, QStringLiteral("Qdt. de Lárvicida Inválido"));
        return;
    }
    if (edtQtAduLoc->text().trimmed() != QLatin1String("0")) {
        refuse(edtQtAduLoc, QStringLiteral("Qdt. de Adulticida Inválido"));
        return;
    }
    setAddressEnabled(true);
}

void TfrmAtvcmptra::cbbConcluiuExit()
{
    if (cbbConcluiu->currentIndex() < 0)
        refuse(cbbConcluiu, QStringLiteral("Selecione uma opção para o campo \"Concluiu Quarteirão\"."));
}

void TfrmAtvcmptra::wholeNumberExit(QLineEdit *edit)
{
    if (!edit->isEnabled() || (edit == edtNrendent && isBlank(edit)))
        return;
    if (!isWholeNumber(edit->text()))
        refuse(edit, QStringLiteral("Valor Inválido. Somente Número."));
}

void TfrmAtvcmptra::edtSeqResgExit()
{
    if (isBlank(edtBolResg) || isBlank(edtSeqResg) || !isWholeNumber(edtBolResg->text())
        || !isWholeNumber(edtSeqResg->text())) {
        refuse(edtBolResg, originInvalid);
        return;
    }
    const treatment::Origin origin{edtBolResg->text().trimmed().toInt(), edtSeqResg->text().trimmed().toInt()};
    if (treatment::originState(queZPDR().database(), treatment(), origin) == treatment::OriginState::Missing)
        refuse(edtBolResg, originMissing);
}

bool TfrmAtvcmptra::ValidaCampos()
{
    if (isBlank(edtnrideatt))
        return refuse(edtnrideatt, QStringLiteral("Número do Boletim Inválido"));
    if (isBlank(edtNrideloc))
        return refuse(edtNrideloc, QStringLiteral("Número do local Inválido"));
    if (isBlank(edtCdquactm))
        return refuse(edtCdquactm, QStringLiteral("Número do Quarteirão não informado"));
    if (m_invalidBlock)
        return refuse(edtCdquactm, QStringLiteral("Nº do Quarteirão não Cadastrado"));
    if (cbbTpuniloc->currentIndex() < 0)
        return refuse(cbbTpuniloc, QStringLiteral("Tipo de Unidade de Inspeção Inválida"));
    if (cbxCdpenloc->currentIndex() < 0)
        return refuse(cbxCdpenloc, QStringLiteral("Selecione uma opção para o campo \"Pendências\"."));
    if (cbbConcluiu->currentIndex() < 0)
        return refuse(cbbConcluiu, QStringLiteral("Selecione uma opção para o campo \"Concluiu Quarteirão\"."));
    // A pending place takes its address: the pendency decides, whatever the fields' state.
    if (cbxCdpenloc->currentIndex() != 0) {
        if (isBlank(edtNridelog))
            return refuse(edtNridelog, QStringLiteral("Código do Logradouro Inválido"));
        if (isBlank(dleDsIdelog))
            return refuse(dleDsIdelog, QStringLiteral("Descrição do Logradouro Inválido"));
        if (isBlank(edtNrendent))
            return refuse(edtNrendent, QStringLiteral("Número do Endereço não Informado"));
    }
    return true;
}

treatment::PlaceSave TfrmAtvcmptra::placeSave() const
{
    using vetra::ui::toInt;
    treatment::PlaceSave s;
    s.place.treatment = treatment();
    s.place.bulletin = bulletin();
    s.place.place = toInt(edtNrideloc->text().trimmed());
    s.place.block = vetra::larval::paddedBlock(edtCdquactm->text());
    s.place.unitType = cbbTpuniloc->currentText();
    s.place.larvicide = toInt(edtQtLarLoc->text().trimmed());
    s.place.adulticide = toInt(edtQtAduLoc->text().trimmed());
    s.place.pendency = cbxCdpenloc->currentIndex();
    if (s.place.pendency != 0) {
        s.address.street = toInt(edtNridelog->text().trimmed());
        s.address.number = toInt(edtNrendent->text().trimmed());
        s.address.complement = edtDscoment->text();
    }
    if (cbbConcluiu->currentIndex() == concludedYes) {
        s.concludes = concludedKey();
        s.concludes->block = s.place.block;
        s.concludedOn = mseDtreaatt->date();
    }
    return s;
}

bool TfrmAtvcmptra::originReady()
{
    if (isBlank(edtBolResg) || isBlank(edtSeqResg) || !isWholeNumber(edtBolResg->text())
        || !isWholeNumber(edtSeqResg->text()))
        return refuse(edtBolResg, originInvalid);
    const treatment::Origin origin{edtBolResg->text().trimmed().toInt(), edtSeqResg->text().trimmed().toInt()};
    switch (treatment::originState(queZPDR().database(), treatment(), origin)) {
    case treatment::OriginState::Missing:
        return refuse(edtBolResg, originMissing);
    case treatment::OriginState::Settled:
        return refuse(edtBolResg, originSettled);
    case treatment::OriginState::Pending:
        break;
    }
    return true;
}

void TfrmAtvcmptra::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const bool rescue = isRescue();
    if (rescue && !originReady())
        return;
    treatment::PlaceSave s = placeSave();
    if (rescue)
        s.rescue = treatment::Origin{edtBolResg->text().trimmed().toInt(), edtSeqResg->text().trimmed().toInt()};
    treatment::SaveResult result;
    try {
        result = treatment::insertPlace(queZPDR().database(), s);
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().error(saveFailed, this);
        return;
    }
    if (result == treatment::SaveResult::OriginMissing) {
        refuse(edtBolResg, originMissing);
        return;
    }
    if (result == treatment::SaveResult::OriginSettled) {
        refuse(edtBolResg, originSettled);
        return;
    }
    afterMode();
    edtCdquactm->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    const treatment::PlaceSave s = placeSave();
    try {
        treatment::updatePlace(queZPDR().database(), s);
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().error(saveFailed, this);
        return;
    }
    afterMode();
    HabilitaCampos();
    edtNrideloc->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::ExcluiRegistro()
{
    try {
        treatment::deletePlace(queZPDR().database(), treatment(), bulletin(),
                               vetra::ui::toInt(edtNrideloc->text().trimmed()));
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().error(saveFailed, this);
        return;
    }
    afterMode();
    HabilitaCampos();
    edtNrideloc->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::ConsultaRegistro()
{
    afterMode();
    HabilitaCampos();
    edtNrideloc->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmptra::afterMode()
{
    const QString mode = vModo();
    const bool editing = mode == QLatin1String("i") || mode == QLatin1String("a");
    if (editing && cbbConcluiu->currentIndex() == concludedYes)
        edtCdquactm->clear();
    m_lastBulletin = edtnrideatt->text().trimmed();
    m_lastBlock = edtCdquactm->text().trimmed();
    if (mode == QLatin1String("i"))
        proposeNextPlace();
    if (mode != QLatin1String("e"))
        handOver();
    LimpaCampos();
    setAddressEnabled(false);
}

void TfrmAtvcmptra::handOver()
{
    vetra::larval::LarvalBulletinInProgress &b = vetra::larval::bulletinInProgress();
    b.nrideatt = edtnrideatt->text().trimmed();
    b.districtIndex = cbxNridedis->currentIndex();
    b.nrideaab = edtNrideaab->text().trimmed();
    b.dsideaab = dleDsideaab->text();
    b.cdauxsanBol = edtCdauxsan->text().trimmed();
    b.dsauxsanBol = dleDsauxsan->text();
    b.nridetur = edtNridetur->text().trimmed();
    b.cdsupatt = edtCdsupatt->text().trimmed();
    b.dssupatt = dleNmsupsan->text();
    b.nridesep = edtNridesep->text().trimmed();
    b.dsidesep = edtDsidesep->text();
    b.dtreaatt = mseDtreaatt->isBlank() ? QString() : mseDtreaatt->text();
    b.nridetra2 = edtNridetra->text().trimmed();
    b.cdquactm = edtCdquactm->text().trimmed();
    b.tpuniloc = cbbTpuniloc->currentText();
}
