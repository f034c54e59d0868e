#include "larval/survey/TfrmAtvcmppsc.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::larval;

namespace {

bool isMode(const QString &mode, const char *which)
{
    return mode == QLatin1String(which);
}

} // namespace

TfrmAtvcmppsc::TfrmAtvcmppsc(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740105   -   Pesquisa - Atividade de Campo "), parent)
    , m_header(this, false)
{
    setObjectName(QStringLiteral("frmAtvcmppsc"));
    auto *group = new QGroupBox(QStringLiteral("Atividade de campo "), this);
    edtNridequa = new QLineEdit(group);
    edtNridequa->setObjectName(QStringLiteral("edtNridequa"));
    cbbTpuniamo = new QComboBox(group);
    cbbTpuniamo->setObjectName(QStringLiteral("cbbTpuniamo"));
    cbbTpuniamo->addItems(UnitType::surveyItems());
    edtNrideamo = new QLineEdit(group);
    edtNrideamo->setObjectName(QStringLiteral("edtNrideamo"));
    cbbtpexiamo = new QComboBox(group);
    cbbtpexiamo->setObjectName(QStringLiteral("cbbtpexiamo"));
    cbbtpexiamo->addItems(SampleTaken::items());
    cbbConcluiu = new QComboBox(group);
    cbbConcluiu->setObjectName(QStringLiteral("cbbConcluiu"));
    cbbConcluiu->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    vetra::framework::FormBuilder::grid(group)
        .row({{QStringLiteral("Nº do Quarteirão:"), edtNridequa}, {QStringLiteral("Tipo Unid. Inspec.:"), cbbTpuniamo},
              {QStringLiteral("Seq.:"), edtNrideamo}})
        .row({{QStringLiteral("Colheu Amostra:"), cbbtpexiamo}, {QStringLiteral("Concluiu Quateirão:"), cbbConcluiu}});

    // The laboratory's exam screen is reached on its own; this button has no function.
    bitLaborat = makeButton(QStringLiteral("bitLaborat"), QStringLiteral("Laboratório"));
    bitLaborat->setEnabled(false);

    auto *fields = new QWidget(this);
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header.surveyGroup);
    column->addWidget(m_header.bulletinGroup);
    column->addWidget(group);
    auto *extra = new QHBoxLayout;
    extra->addStretch(1);
    extra->addWidget(bitLaborat);
    column->addLayout(extra);

    // The header shows the bulletin; only its number is typed.
    for (QWidget *w : std::initializer_list<QWidget *>{m_header.edtNridepes, m_header.edtDsidepes})
        w->setEnabled(false);
    setFields(m_header.edtNrideati, {edtNrideamo, edtNridequa, cbbTpuniamo, cbbtpexiamo, cbbConcluiu}, fields);
    // Sair stays available while a mode is open.
    for (QPushButton *mode : {bitIncluir, bitAlterar, bitExcluir, bitConsultar})
        connect(mode, &QPushButton::clicked, this, [this] { bitSair->setEnabled(true); });
    onLeave(cbbConcluiu, [this] {
        return cbbConcluiu->currentIndex() >= 0
            || refuse(cbbConcluiu, QStringLiteral("Selecione uma opção para o campo \"Concluiu Quarteirão\"."));
    });
    // Back to the bulletin number (a refused bulletin takes the focus there) is no leaving of the
    // property. Each exit decides itself where the focus goes.
    const QList<QWidget *> skipped{bitFinalizar, bitCancelar, bitSair, bitLaborat, keyEdit()};
    onLeave(edtNrideamo, [this] { sequenceExit(); return true; }, skipped);
    onLeave(edtNridequa, [this] { blockExit(); return true; }, skipped);
}

void TfrmAtvcmppsc::firstShown()
{
    m_header.showSurvey();
    m_header.showHandOver(bulletinInProgress());
}

int TfrmAtvcmppsc::bulletinNumber() const
{
    return vetra::ui::toInt(m_header.edtNrideati->text());
}

bool TfrmAtvcmppsc::concludes() const
{
    return cbbConcluiu->currentText() == QLatin1String("Sim");
}

ConcludedBlockKey TfrmAtvcmppsc::blockKey() const
{
    return {int(CampaignKind::Survey), m_header.survey(), m_header.districtCode(),
            vetra::ui::toInt(m_header.edtNrideaab->text()), edtNridequa->text()};
}

SurveyProperty TfrmAtvcmppsc::typedProperty() const
{
    return {m_header.survey(), bulletinNumber(), vetra::ui::toInt(edtNrideamo->text()), edtNridequa->text(),
            cbbTpuniamo->currentText(), cbbtpexiamo->currentText()};
}

void TfrmAtvcmppsc::HabilitaCampos()
{
    if (!m_invalidBlock)
        m_lastBlock = edtNridequa->text();
    m_lastBulletin = m_header.edtNrideati->text();
    ModeButtonScreen::HabilitaCampos();
    const QString mode = vModo();
    const bool typing = isMode(mode, "i") || isMode(mode, "a");
    for (QWidget *w : std::initializer_list<QWidget *>{edtNridequa, cbbTpuniamo, cbbtpexiamo, cbbConcluiu})
        w->setEnabled(typing);
    edtNrideamo->setEnabled(!isMode(mode, "i"));
    m_header.edtNrideati->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmppsc::LimpaCampos()
{
    if (!isMode(vModo(), "i")) {
        edtNrideamo->clear();
        edtNridequa->clear();
    } else if (m_invalidBlock) {
        edtNridequa->clear();
    }
    for (QComboBox *c : {cbbTpuniamo, cbbtpexiamo, cbbConcluiu})
        c->setCurrentIndex(-1);
}

bool TfrmAtvcmppsc::ValidaCampos()
{
    if (m_header.edtNrideati->text().trimmed().isEmpty())
        return refuse(m_header.edtNrideati, QStringLiteral("Número do Boletim Inválido."));
    if (edtNrideamo->text().trimmed().isEmpty())
        return refuse(edtNrideamo, QStringLiteral("Número de Ordem da Unidade Inspecionada Inválido."));
    if (edtNridequa->text().trimmed().isEmpty() || m_invalidBlock)
        return refuse(edtNridequa, QStringLiteral("Número do Quarteirão Inválido."));
    if (cbbTpuniamo->currentIndex() < 0)
        return refuse(cbbTpuniamo, QStringLiteral("Tipo de Unidade Inspecionada Inválida."));
    if (cbbtpexiamo->currentIndex() < 0)
        return refuse(cbbtpexiamo, QStringLiteral("Identificador Inválido"));
    return true;
}

void TfrmAtvcmppsc::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const SurveyProperty property = typedProperty();
    const bool concluding = concludes();
    const ConcludedBlockKey key = blockKey();
    const QDate worked = m_header.mseDtreaati->date();
    vetra::db::Database &db = queZPDR().database();
    try {
        vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
        SurveyProperties::insert(db, property);
        if (concluding)
            ConcludedBlocks::conclude(db, key, worked);
        tx.commit();
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().error(QStringLiteral("Erro ao gravar!"), this);
        return;
    }
    edtNridequa->setFocus(Qt::OtherFocusReason);
    afterDone();
}

void TfrmAtvcmppsc::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    const SurveyProperty property = typedProperty();
    const bool concluding = concludes();
    const ConcludedBlockKey key = blockKey();
    const QDate worked = m_header.mseDtreaati->date();
    vetra::db::Database &db = queZPDR().database();
    {
        vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
        SurveyProperties::update(db, property);
        if (concluding)
            ConcludedBlocks::conclude(db, key, worked);
        tx.commit();
    }
    HabilitaCampos();
    edtNrideamo->setFocus(Qt::OtherFocusReason);
    afterDone();
}

void TfrmAtvcmppsc::ExcluiRegistro()
{
    vetra::db::Database &db = queZPDR().database();
    const int survey = m_header.survey();
    const int sequence = vetra::ui::toInt(edtNrideamo->text());
    const ConcludedBlockKey key = blockKey();
    {
        vetra::db::Transaction tx(db);
        if (!SurveyProperties::remove(db, survey, bulletinNumber(), sequence)) {
            tx.rollback();
            refuse(bitAtualizar, QStringLiteral("Unidade Inspecionada possui Exames cadastrados. Exclusão não permitida."));
            return;
        }
        // The last property of a block in the survey takes its conclusion with it.
        if (!SurveyProperties::blockWorked(db, survey, key.block))
            ConcludedBlocks::reopen(db, key);
        tx.commit();
    }
    LimpaCampos();
    HabilitaCampos();
}

void TfrmAtvcmppsc::ConsultaRegistro()
{
    afterDone();
    HabilitaCampos();
    edtNrideamo->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmppsc::afterDone()
{
    vetra::db::Database &db = queZPDR().database();
    const QString mode = vModo();
    if ((isMode(mode, "i") || isMode(mode, "a")) && concludes()) {
        edtNridequa->clear();
        m_lastBlock.clear();
    }
    if (isMode(mode, "i"))
        edtNrideamo->setText(QString::number(SurveyProperties::nextSequence(db, m_header.survey(), bulletinNumber())));
    LarvalBulletinInProgress &h = bulletinInProgress();
    m_header.storeHandOver(h);
    h.nrideamo = edtNrideamo->text();
    h.cdquactm = edtNridequa->text();
    h.tpuniamo = cbbTpuniamo->currentText();
    m_lastBulletin = m_header.edtNrideati->text();
    m_lastBlock = edtNridequa->text();
    LimpaCampos();
}

void TfrmAtvcmppsc::proposeSequence()
{
    edtNrideamo->setText(
        QString::number(SurveyProperties::nextSequence(queZPDR().database(), m_header.survey(), bulletinNumber())));
}

void TfrmAtvcmppsc::selectByKey(vetra::db::Query &)
{
}

void TfrmAtvcmppsc::showRecord(vetra::db::Query &)
{
}

void TfrmAtvcmppsc::keyExit()
{
    QLineEdit *key = m_header.edtNrideati;
    if (QApplication::focusWidget() == bitSair || QApplication::focusWidget() == bitLaborat)
        return;
    if (key->text().trimmed().isEmpty()) {
        refuse(key, QStringLiteral("Número do Boletim Inválido"));
        return;
    }
    if (key->text() != m_lastBulletin) {
        m_lastBlock.clear();
        vetra::db::Database &db = queZPDR().database();
        const auto bulletin = SurveyBulletins::find(db, m_header.survey(), bulletinNumber());
        if (!bulletin) {
            refuse(key, QStringLiteral("Número do Boletim não Cadastrado"));
            return;
        }
        if (!ownsDistrict(vetra::framework::session(), bulletin->district)) {
            bitAtualizar->setEnabled(false);
            key->clear();
            refuse(key, QStringLiteral("Boletim não Pertence ao Distrito Sanitário"));
            return;
        }
        m_header.show(db, *bulletin);
        m_lastBulletin = key->text();
        bitAtualizar->setEnabled(true);
    }
    if (!isMode(vModo(), "i")) {
        edtNrideamo->setFocus(Qt::OtherFocusReason);
        return;
    }
    proposeSequence();
    edtNridequa->setFocus(Qt::OtherFocusReason);
}

void TfrmAtvcmppsc::sequenceExit()
{
    if (edtNrideamo->text().trimmed().isEmpty()) {
        refuse(edtNrideamo, QStringLiteral("Número de Ordem Inválido"));
        return;
    }
    vetra::db::Database &db = queZPDR().database();
    const auto property = SurveyProperties::find(db, m_header.survey(), bulletinNumber(),
                                                 vetra::ui::toInt(edtNrideamo->text()));
    if (!property) {
        refuse(edtNrideamo, QStringLiteral("Nº de Ordem não cadastrado"));
        return;
    }
    edtNridequa->setText(property->block);
    cbbTpuniamo->setCurrentIndex(UnitType::surveyIndexOf(property->unitType));
    cbbtpexiamo->setCurrentIndex(SampleTaken::indexOf(property->sample));
    cbbConcluiu->setCurrentIndex(ConcludedBlocks::exists(db, blockKey()) ? 0 : 1);
    edtNrideamo->setEnabled(false);
    if (isMode(vModo(), "e") || isMode(vModo(), "c")) {
        m_header.edtNrideati->setEnabled(false);
        bitAtualizar->setFocus(Qt::OtherFocusReason);
    } else {
        edtNridequa->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmAtvcmppsc::blockExit()
{
    if (edtNridequa->text().trimmed().isEmpty()) {
        refuse(edtNridequa, QStringLiteral("Número de Quarteirão Inválido"));
        return;
    }
    edtNridequa->setText(paddedBlock(edtNridequa->text()));
    if (edtNridequa->text() == m_lastBlock)
        return;
    vetra::db::Database &db = queZPDR().database();
    const ConcludedBlockKey key = blockKey();
    if (!ConcludedBlocks::exists(db, key)) {
        if (ConcludedBlocks::inRegister(db, key.area, key.block)) {
            m_invalidBlock = false;
        } else {
            m_invalidBlock = true;
            refuse(edtNridequa, QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência"));
        }
        return;
    }
    if (vetra::ui::messages().confirm(QStringLiteral("Quarteirão Concluído. Excluir do arquivo de Concluído?"), this))
        ConcludedBlocks::reopen(db, key);
    else
        cbbTpuniamo->setFocus(Qt::OtherFocusReason);
}
