#include "canine_survey/older_bulletin/TfrmBoletim.h"

#include "canine_survey/bulletin/DeliveryQuestion.h"
#include "canine_survey/older_samples/OlderSampleBulletin.h"
#include "canine_survey/printing/TfrmResumoBoletim.h"
#include "canine_survey/records/bulletin/BulletinCategories.h"
#include "canine_survey/records/bulletin/BulletinProtocol.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "framework/HandOver.h"
#include "framework/LookupSpec.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/EpiWeek.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::DeliveryChange;
using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString doLookUp = QStringLiteral("DoLookUp");
const QString centralRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
const QString sqlError = QStringLiteral("Erro na Execução do Comando SQL");

namespace text {
const QString situationQuestion = QStringLiteral(
    "O registro de situação do boletim foi alterado, as sequências deverão ser excluídas, deseja continuar?");
const QString samplesGone = QStringLiteral("As sequencias referentes a este boletim foram excluídas com sucesso, clique "
                                           "em atualizar para efetivar a mudança da situação");
} // namespace text

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QDate dayOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// The typed date, or nothing when the text cannot be read as one (blank is a null date).
std::optional<QDate> readDate(const vetra::ui::DateEdit *edit)
{
    try {
        return edit->date();
    } catch (const vetra::ui::ConversionError &) {
        return std::nullopt;
    }
}

QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

TfrmBoletim::TfrmBoletim(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("029 - Inquérito Canino - Boletim Diário"), parent)
    , m_qryAuxuliar(std::make_unique<Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmBoletim"));
    m_qryAuxuliar->setObjectName(QStringLiteral("qryAuxuliar"));
    queZPDR().setObjectName(QStringLiteral("queZPDR"));

    // The family's buttons under this screen's names.
    bitIncluir->setObjectName(QStringLiteral("btnIncluir"));
    bitAlterar->setObjectName(QStringLiteral("btnAlterar"));
    bitConsultar->setObjectName(QStringLiteral("btnConsultar"));
    bitExcluir->setObjectName(QStringLiteral("btnExcluir"));
    bitSair->setObjectName(QStringLiteral("btnSair"));
    bitAtualizar->setObjectName(QStringLiteral("btnOk"));
    bitAtualizar->setText(QStringLiteral("&Ok"));
    bitCancelar->setObjectName(QStringLiteral("btnCancelar"));
    bitCancelar->setText(QStringLiteral("&Cancelar"));
    bitFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    bitFinalizar->setText(QStringLiteral("&Finalizar"));
    bitAjuda->hide();

    buildLayout();

    // The family's handlers run first; these add what this screen does on top.
    for (QPushButton *mode : {bitIncluir, bitAlterar, bitConsultar, bitExcluir})
        connect(mode, &QPushButton::clicked, this, &TfrmBoletim::modeOpened);
    connect(bitCancelar, &QPushButton::clicked, this, &TfrmBoletim::btnCancelarClick);
    connect(bitFinalizar, &QPushButton::clicked, this, [this] { actCodCategoriaExecute(); });
    disconnect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bitSair, &QPushButton::clicked, this, &TfrmBoletim::btnSairClick);
}

TfrmBoletim::~TfrmBoletim() = default;

QStringList TfrmBoletim::districtCategories()
{
    return {QStringLiteral("AM - Amostral"),     QStringLiteral("CE - Censitário"),   QStringLiteral("CP - Contra prova"),
            QStringLiteral("DE - Denúncia"),     QStringLiteral("IN - Indeterminado"), QStringLiteral("MO - Monitorar"),
            QStringLiteral("RH - Raio humano"),  QStringLiteral("CA - Castração")};
}

QStringList TfrmBoletim::centralCategories()
{
    return {QStringLiteral("CA - Castração"), QStringLiteral("OC - Observação CCZ"), QStringLiteral("RC - Resgate CCZ"),
            QStringLiteral("AD - Adoção")};
}

// ---- Layout ---------------------------------------------------------------------------------------

TDBLookUpEdit *TfrmBoletim::staffLookup(const QString &name, const QString &codeEdit)
{
    TDBLookUpEdit *lookup = vetra::framework::makeLookupEdit(
        this, {name, 0, QStringLiteral("zk740006"), QStringLiteral("nmauxsan"),
               {QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan")}, QStringLiteral("cdauxsan"),
               QStringLiteral("nmauxsan"), codeEdit, TDBLookUpEdit::foBeginWith, true, QStringLiteral("Nome")});
    // Only the district's staff, from the start of the name or by code; the values are bound.
    lookup->setOnSendQuery([this](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        lines = vetra::canine_survey::OlderBulletin::staffLookup(method == doLookUp);
        sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
    return lookup;
}

void TfrmBoletim::setupAreaLookup()
{
    const bool central = session().vNridedis2.trimmed() == QLatin1String("0000");
    txtdescarea = vetra::framework::makeLookupEdit(
        this, {QStringLiteral("txtdescarea"), 0, QStringLiteral("zk740030"), QStringLiteral("dsideaab"),
               {QStringLiteral("dsideaab"), QStringLiteral("nrideaab")}, QStringLiteral("nrideaab"),
               QStringLiteral("dsideaab"), QStringLiteral("txtArea"),
               central ? TDBLookUpEdit::foBeginWith : TDBLookUpEdit::foBetween, true, QStringLiteral("Nome da área")});
    txtdescarea->setOnSendQuery([this, central](TDBLookUpEdit &sender, const QString &method, QStringList &lines,
                                                QString &) {
        lines = vetra::canine_survey::OlderBulletin::areaLookup(central, method == doLookUp);
        if (central)
            return;
        sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
}

void TfrmBoletim::buildLayout()
{
    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("pnlCampos"));
    auto code = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    txtBoletim = code("txtBoletim");
    txtArea = code("txtArea");
    setupAreaLookup();
    txtsitboletimc = makeField<QComboBox>(QStringLiteral("txtsitboletimc"));
    txtsitboletimc->addItems({QStringLiteral("0 - Trabalhado"), QStringLiteral("1 - Não Trabalhado")});
    txtDtColeta = makeField<vetra::ui::DateEdit>(QStringLiteral("txtDtColeta"));
    txtdtentrega = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdtentrega"));
    txtAgSanit1 = code("txtAgSanit1");
    txtdescagsanit1 = staffLookup(QStringLiteral("txtdescagsanit1"), QStringLiteral("txtAgSanit1"));
    txtAgSanit2 = code("txtAgSanit2");
    txtdescagsanit2 = staffLookup(QStringLiteral("txtdescagsanit2"), QStringLiteral("txtAgSanit2"));
    txtAgSanit3 = code("txtAgSanit3");
    txtdescagsanit3 = staffLookup(QStringLiteral("txtdescagsanit3"), QStringLiteral("txtAgSanit3"));
    txtSemEpi = makeField<QLineEdit>(QStringLiteral("txtSemEpi"));
    txtSemEpi->setReadOnly(true);
    txtSemEpi->setFocusPolicy(Qt::NoFocus);
    txtcategoriac = makeField<QComboBox>(QStringLiteral("txtcategoriac"));
    txtcategoriac->addItems(districtCategories());
    edtCodCategoria = makeField<QLineEdit>(QStringLiteral("edtCodCategoria"));
    edtCodCategoria->setValidator(new vetra::framework::UpperCaseValidator(edtCodCategoria));
    txtSup = code("txtSup");
    txtsupdesc = staffLookup(QStringLiteral("txtsupdesc"), QStringLiteral("txtSup"));
    txtmatcoletac = makeField<QComboBox>(QStringLiteral("txtmatcoletac"));
    btnamostra = makeButton(QStringLiteral("btnamostra"), QStringLiteral("&Amostras"));
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Protocolo"));
    SpeedButton2 = makeButton(QStringLiteral("SpeedButton2"), QStringLiteral("Resumo"));
    SpeedButton2->hide();

    auto *grid = new QGridLayout(fields);
    int row = 0;
    auto line = [&](const QString &label, QWidget *first, QWidget *second = nullptr) {
        grid->addWidget(makeLabel(label, first), row, 0);
        grid->addWidget(first, row, 1);
        if (second)
            grid->addWidget(second, row, 2, 1, 2);
        ++row;
    };
    line(QStringLiteral("Boletim"), txtBoletim);
    line(QStringLiteral("Área de Abrangência"), txtArea, txtdescarea);
    line(QStringLiteral("Situação do Boletim"), txtsitboletimc);
    line(QStringLiteral("Data Coleta"), txtDtColeta);
    line(QStringLiteral("Previsão de Entrega KOLVA"), txtdtentrega);
    line(QStringLiteral("Agente Sanitário 1"), txtAgSanit1, txtdescagsanit1);
    line(QStringLiteral("Agente Sanitário 2"), txtAgSanit2, txtdescagsanit2);
    line(QStringLiteral("Agente Sanitário 3"), txtAgSanit3, txtdescagsanit3);
    line(QStringLiteral("Semana Epidemiológica"), txtSemEpi);
    grid->addWidget(makeLabel(QStringLiteral("Categoria"), txtcategoriac), row, 0);
    grid->addWidget(txtcategoriac, row, 1);
    lblCodCategoria = makeLabel(QStringLiteral("Amostral"), edtCodCategoria, QStringLiteral("lblCodCategoria"));
    grid->addWidget(lblCodCategoria, row, 2);
    grid->addWidget(edtCodCategoria, row++, 3);
    line(QStringLiteral("Encarregado"), txtSup, txtsupdesc);
    line(QStringLiteral("Material Coleta"), txtmatcoletac);
    auto *extra = new QHBoxLayout;
    extra->addWidget(btnamostra);
    extra->addWidget(SpeedButton1);
    extra->addWidget(SpeedButton2);
    extra->addStretch(1);
    grid->addLayout(extra, row++, 0, 1, 4);
    grid->setColumnStretch(2, 1);

    setFields(txtBoletim,
              {txtArea, txtdescarea, txtsitboletimc, txtDtColeta, txtdtentrega, txtAgSanit1, txtdescagsanit1,
               txtAgSanit2, txtdescagsanit2, txtAgSanit3, txtdescagsanit3, txtcategoriac, edtCodCategoria, txtSup,
               txtsupdesc, txtmatcoletac},
              fields);
    createStatusBar(QStringLiteral("StatusBar1"), 2);
    layout()->addWidget(statusBar());

    // The exits run only in a mode; each decides itself where the focus goes.
    const auto exitOf = [this](QWidget *field, std::function<void()> run) {
        onLeave(field, [this, action = std::move(run)] {
            if (!vModo().isEmpty())
                action();
            return true;
        });
    };
    exitOf(txtDtColeta, [this] { txtDtColetaExit(); });
    exitOf(txtdtentrega, [this] { txtdtentregatesteExit(); });
    exitOf(txtsitboletimc, [this] { txtsitboletimcExit(); });
    exitOf(edtCodCategoria, [this] { edtCodCategoriaExit(); });
    exitOf(txtArea, [this] { codeExit(txtArea, txtdescarea); });
    exitOf(txtAgSanit1, [this] { codeExit(txtAgSanit1, txtdescagsanit1); });
    exitOf(txtAgSanit2, [this] { codeExit(txtAgSanit2, txtdescagsanit2); });
    exitOf(txtAgSanit3, [this] { codeExit(txtAgSanit3, txtdescagsanit3); });
    exitOf(txtSup, [this] { codeExit(txtSup, txtsupdesc); });

    connect(txtsitboletimc, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Not worked: nothing is delivered.
        const bool worked = index != 1;
        if (!worked)
            txtdtentrega->clear();
        txtdtentrega->setEnabled(worked && txtBoletim->isEnabled());
    });
    connect(txtcategoriac, &QComboBox::currentIndexChanged, this, [this] { actCodCategoriaExecute(); });
    connect(txtmatcoletac, &QComboBox::activated, this,
            [this](int index) { m_vTipoMat = txtmatcoletac->itemText(index).left(2).trimmed(); });
    connect(btnamostra, &QPushButton::clicked, this, &TfrmBoletim::btnamostraClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmBoletim::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmBoletim::SpeedButton2Click);
    actCodCategoriaExecute();
    resize(640, 560);
}

// ---- Session --------------------------------------------------------------------------------------

bool TfrmBoletim::isCentralLevel() const
{
    return session().vNridedis.trimmed().toInt() == 0;
}

bool TfrmBoletim::isCentralRegional() const
{
    return session().vRegional == centralRegional;
}

int TfrmBoletim::district() const
{
    return session().vNridedis2.trimmed().toInt();
}

int TfrmBoletim::readInquiry() const
{
    return session().vNumInca.trimmed().toInt();
}

QString TfrmBoletim::chosenCategory() const
{
    return txtcategoriac->currentIndex() < 0 ? QString() : txtcategoriac->currentText().left(2);
}

// ---- Showing ----------------------------------------------------------------------------------------

void TfrmBoletim::firstShown()
{
    FormShow();
}

void TfrmBoletim::FormShow()
{
    if (isCentralLevel()) {
        const QSignalBlocker block(txtcategoriac);
        txtcategoriac->clear();
        txtcategoriac->addItems(centralCategories());
        txtcategoriac->setCurrentIndex(-1);
    }
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + session().vNumInca2 + QStringLiteral(":")
                          + session().vDescInca2);
    setStatusPanel(1, session().vRegional);

    // Materials in the order of their ids; the bulletin stores the position in this list.
    m_materials = vetra::canine_survey::OlderBulletin::materials(queZPDR().database());
    const QSignalBlocker block(txtmatcoletac);
    txtmatcoletac->clear();
    txtmatcoletac->addItems(m_materials);
    txtmatcoletac->setCurrentIndex(-1);
}

// ---- The family's routines ------------------------------------------------------------------------

void TfrmBoletim::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    txtdtentrega->setEnabled(txtsitboletimc->currentIndex() != 1);
    btnamostra->setEnabled(vModo() == QLatin1String("a") || vModo() == QLatin1String("c"));
}

void TfrmBoletim::DesabilitaCampos()
{
    ModeButtonScreen::DesabilitaCampos();
    btnamostra->setEnabled(false);
}

void TfrmBoletim::HabilitaBotoes()
{
    ModeButtonScreen::HabilitaBotoes();
    SpeedButton1->setEnabled(true);
}

void TfrmBoletim::modeOpened()
{
    SpeedButton1->setEnabled(false);
    static const QMap<QString, QString> captions{{QStringLiteral("i"), QStringLiteral("&Incluir")},
                                                 {QStringLiteral("a"), QStringLiteral("&Alterar")},
                                                 {QStringLiteral("c"), QStringLiteral("&Consultar")},
                                                 {QStringLiteral("e"), QStringLiteral("&Excluir")}};
    bitAtualizar->setText(captions.value(vModo()));
    if (vModo() != QLatin1String("i"))
        actCodCategoriaExecute();
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    txtSemEpi->clear();
    m_deleteSamples = false;
    m_detachProtocol = false;
    bitAtualizar->setEnabled(true);
    for (QWidget *field : dataFields())
        field->setEnabled(true);
    txtBoletim->setEnabled(true);
    btnamostra->setEnabled(vModo() == QLatin1String("a") || vModo() == QLatin1String("c"));
    txtBoletim->setFocus(Qt::OtherFocusReason);
    edtCodCategoria->clear();
    edtCodCategoria->hide();
    lblCodCategoria->hide();
}

void TfrmBoletim::btnCancelarClick()
{
    actCodCategoriaExecute();
}

void TfrmBoletim::actCodCategoriaExecute()
{
    edtCodCategoria->clear();
    const QString category = chosenCategory();
    QString caption;
    if (category == QLatin1String("CE"))
        caption = QStringLiteral("Censitário");
    else if (category == QLatin1String("RH"))
        caption = QStringLiteral("Raio");
    else if (category == QLatin1String("AM"))
        caption = QStringLiteral("Amostral");
    lblCodCategoria->setText(caption);
    lblCodCategoria->setVisible(!caption.isEmpty());
    edtCodCategoria->setVisible(!caption.isEmpty());
}

bool TfrmBoletim::subCodeRegistered(const QString &code)
{
    return vetra::canine_survey::BulletinCategories::codeValid(queZPDR().database(), chosenCategory(), code,
                                                             session().vRegional.left(4), readInquiry());
}

// ---- Reading a bulletin -----------------------------------------------------------------------------

void TfrmBoletim::selectByKey(Query &q)
{
    vetra::canine_survey::OlderBulletin::selectByKey(q, {readInquiry(), district(), vetra::ui::toInt(txtBoletim->text())});
}

void TfrmBoletim::keyExit()
{
    if (txtBoletim->text().trimmed().isEmpty())
        return;
    Query &q = queZPDR();
    q.close();
    q.clear();
    selectByKey(q);
    q.open();
    const bool found = !q.isEmpty();
    if (found && vModo() == QLatin1String("i")) {
        q.close();
        info(QStringLiteral("Boletim já Cadastrado na Base de Dados"));
        txtBoletim->clear();
        txtBoletim->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!found) {
        q.close();
        if (vModo() != QLatin1String("i")) {
            info(QStringLiteral("Boletim não Cadastrado na Base de Dados"));
            LimpaCampos();
            txtBoletim->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    m_deleteSamples = false;
    m_detachProtocol = false;
    bool locked = false;
    if (!blank(q.field(QStringLiteral("codlab")).asVariant()) && session().vNomeLiberador.trimmed().isEmpty()) {
        messages().warning(QStringLiteral("Boletim encaminhado ao KOLVA - Não será possível excluir ou alterar o registro"),
                           this);
        locked = true;
    }
    showRecord(q);
    q.close();
    if (locked) {
        bitAtualizar->setEnabled(false);
        for (QWidget *field : dataFields())
            field->setEnabled(false);
        btnamostra->setEnabled(false);
    }
}

void TfrmBoletim::showRecord(Query &q)
{
    const auto value = [&](const char *column) { return q.field(QString::fromLatin1(column)).asVariant(); };
    const auto text = [&](const char *column) {
        const QVariant v = value(column);
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    // The situation first: choosing "not worked" empties the delivery date.
    const QVariant situation = value("sitboletim");
    txtsitboletimc->setCurrentIndex(situation.isNull() ? -1 : situation.toInt());
    txtArea->setText(text("nrideaab"));
    txtdescarea->clear();
    if (!txtArea->text().isEmpty())
        txtdescarea->SearchByReturnField();
    txtDtColeta->setDate(dayOf(value("dtcoleta")));
    txtdtentrega->setDate(dayOf(value("dtentrega")));
    const std::pair<QLineEdit *, TDBLookUpEdit *> staff[] = {
        {txtAgSanit1, txtdescagsanit1}, {txtAgSanit2, txtdescagsanit2}, {txtAgSanit3, txtdescagsanit3}, {txtSup, txtsupdesc}};
    const char *columns[] = {"cdauxsan1", "cdauxsan2", "cdauxsan3", "numsuperv"};
    for (int i = 0; i < 4; ++i) {
        staff[i].first->setText(text(columns[i]));
        staff[i].second->clear();
        if (!staff[i].first->text().isEmpty())
            staff[i].second->SearchByReturnField();
    }
    txtSemEpi->setText(text("nridesep"));
    const QString category = text("catboletim");
    {
        const QSignalBlocker block(txtcategoriac);
        int index = -1;
        for (int i = 0; i < txtcategoriac->count(); ++i) {
            if (txtcategoriac->itemText(i).left(2) == category)
                index = i;
        }
        txtcategoriac->setCurrentIndex(index);
    }
    const QVariant material = value("tipomat");
    txtmatcoletac->setCurrentIndex(material.isNull() ? -1 : material.toInt());
    m_vTipoMat = text("tipomat");
    actCodCategoriaExecute();
    if (edtCodCategoria->isVisible())
        edtCodCategoria->setText(text("RaioCensitario"));
}

// ---- Exits ------------------------------------------------------------------------------------------

void TfrmBoletim::codeExit(QLineEdit *code, TDBLookUpEdit *lookup)
{
    if (code->text().trimmed().isEmpty())
        return;
    if (!lookup->SearchByReturnField())
        lookup->clear();
}

void TfrmBoletim::txtDtColetaExit()
{
    const auto collection = readDate(txtDtColeta);
    if (!collection || !collection->isValid())
        return;
    if (const auto week = vetra::registers::EpiWeek::ofDate(queZPDR().database(), *collection)) {
        txtSemEpi->setText(week->label);
    } else {
        txtSemEpi->clear();
        info(QStringLiteral("Semana epidemiológica não cadastrado na base de dados do sistema Vetra!"));
    }
}

void TfrmBoletim::txtsitboletimcExit()
{
    if (vModo() != QLatin1String("a") || txtBoletim->text().trimmed().isEmpty())
        return;
    const std::optional<QVariant> situation = vetra::canine_survey::OlderBulletin::storedSituation(
        m_qryAuxuliar->database(), {readInquiry(), district(), vetra::ui::toInt(txtBoletim->text())});
    if (!situation)
        return;
    const QVariant stored = *situation;
    if ((stored.isNull() ? -1 : stored.toInt()) == txtsitboletimc->currentIndex()) {
        // Back to the stored situation: the samples stay.
        m_deleteSamples = false;
        return;
    }
    if (m_deleteSamples)
        return;
    if (!messages().confirm(text::situationQuestion, this))
        return;
    // The samples go with the alteration, in its transaction; Cancelar keeps them.
    m_deleteSamples = true;
    info(text::samplesGone);
}

void TfrmBoletim::txtdtentregatesteExit()
{
    const auto typed = readDate(txtdtentrega);
    const bool changing = vModo() == QLatin1String("a") || vModo() == QLatin1String("e");
    if (changing && typed && !txtBoletim->text().trimmed().isEmpty()) {
        using Answer = vetra::canine_survey::DeliveryQuestion::Answer;
        const vetra::canine_survey::DeliveryQuestion asked = vetra::canine_survey::askDeliveryChange(
            m_qryAuxuliar->database(), {readInquiry(), district(), vetra::ui::toInt(txtBoletim->text())}, *typed,
            !m_detachProtocol, this);
        if (asked.answer == Answer::Unchanged)
            m_detachProtocol = false;
        if (asked.answer == Answer::Blocked || asked.answer == Answer::Refused) {
            txtdtentrega->setDate(dayOf(asked.stored));
            return;
        }
        if (asked.answer == Answer::Detach) {
            // Detached with the alteration, in its transaction; Cancelar keeps the protocol.
            m_detachProtocol = true;
            info(DeliveryChange::detached());
        }
    }

    const auto collection = readDate(txtDtColeta);
    const auto delivery = readDate(txtdtentrega);
    if (!collection || !delivery || !collection->isValid() || !delivery->isValid())
        return;
    QString refusal;
    if (*delivery < *collection)
        refusal = QStringLiteral("Data da Coleta não Pode ser Maior que a Data da Entrega");
    else if (collection->daysTo(*delivery) > 15)
        refusal = QStringLiteral("O Prazo de Entrega está Ultrapassando 15 Dias");
    if (refusal.isEmpty())
        return;
    info(refusal);
    txtDtColeta->clear();
    txtdtentrega->clear();
    txtDtColeta->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::edtCodCategoriaExit()
{
    if (vModo() != QLatin1String("i") && vModo() != QLatin1String("a"))
        return;
    const QString code = edtCodCategoria->text().trimmed();
    if (code.isEmpty()) {
        info(QStringLiteral("Digite o número do ") + txtcategoriac->currentText() + QStringLiteral("!"));
        return;
    }
    if (!subCodeRegistered(code)) {
        info(QStringLiteral("Código não cadastrado!"));
        edtCodCategoria->clear();
    }
}

// ---- OK -----------------------------------------------------------------------------------------------

bool TfrmBoletim::ValidaCampos()
{
    const bool district = !isCentralRegional();
    const auto empty = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    const auto collection = readDate(txtDtColeta);
    const QDate start = QDate::fromString(session().vDtInicioInca.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate end = QDate::fromString(session().vDtFimInca.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const bool outside = collection && collection->isValid()
                         && ((start.isValid() && *collection < start) || (end.isValid() && *collection > end));
    const struct
    {
        bool failed;
        QWidget *field;
        const char *message;
    } checks[] = {
        {empty(txtBoletim), txtBoletim, "Número do Boletim Inválido"},
        {district && empty(txtArea), txtArea, "Número da Área de Abrangência Inválida"},
        {district && empty(txtdescarea), txtArea, "Área de Abrangência Inválida"},
        {!collection || !collection->isValid(), txtDtColeta, "Data da Coleta Inválida"},
        {outside, txtDtColeta, "Data Fora de Conformidade para o Inquérito Selecionado"},
        {district && empty(txtAgSanit1), txtAgSanit1, "Código do Agente Sanitário 1 Inválido"},
        {district && empty(txtdescagsanit1), txtAgSanit1, "Agente Sanitário 1 Inválido"},
        {district && empty(txtAgSanit2), txtAgSanit2, "Código do Agente Sanitário 2 Inválido"},
        {district && empty(txtdescagsanit2), txtAgSanit2, "Agente Sanitário 2 Inválido"},
        {empty(txtSemEpi), txtSemEpi, "Semana Epidemiológica Inválida"},
        {txtcategoriac->currentIndex() < 0, txtcategoriac, "Categoria Inválida"},
        {empty(txtSup), txtSup, "Código do Supervisor Inválido"},
        {empty(txtsupdesc), txtSup, "Supervisor Inválido"},
        {txtmatcoletac->currentIndex() < 0, txtmatcoletac, "Material da Coleta Inválido"},
        // A bulletin is either worked or not.
        {txtsitboletimc->currentIndex() < 0, txtsitboletimc, "Situação do Boletim Inválida"},
    };
    for (const auto &c : checks) {
        if (c.failed)
            return refuse(c.field, QString::fromUtf8(c.message));
    }
    return true;
}

bool TfrmBoletim::subCodeAccepted()
{
    if (edtCodCategoria->isHidden()) {
        edtCodCategoria->clear();
        return true;
    }
    const QString code = edtCodCategoria->text().trimmed();
    if (code.isEmpty()) {
        info(QStringLiteral("Digite o número do ") + txtcategoriac->currentText() + QStringLiteral("!"));
        return false;
    }
    if (!subCodeRegistered(code)) {
        info(QStringLiteral("Código não cadastrado!"));
        edtCodCategoria->clear();
        return false;
    }
    return true;
}

vetra::canine_survey::OlderBulletinFields TfrmBoletim::typedFields() const
{
    const auto typedInt = [](const QLineEdit *e) {
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(vetra::ui::toInt(e->text()));
    };
    const auto delivery = readDate(txtdtentrega);
    vetra::canine_survey::OlderBulletinFields f;
    f.nrideaab = typedInt(txtArea);
    f.cdauxsan1 = typedInt(txtAgSanit1);
    f.cdauxsan2 = typedInt(txtAgSanit2);
    f.cdauxsan3 = typedInt(txtAgSanit3);
    f.dtcoleta = dateValue(*readDate(txtDtColeta));
    f.dtentrega = delivery ? dateValue(*delivery) : QVariant();
    f.cdauxsandig = session().vCdauxsan2;
    f.nridesep = txtSemEpi->text();
    f.catboletim = txtcategoriac->currentText().left(3).trimmed();
    f.numsuperv = typedInt(txtSup);
    f.tipomat = txtmatcoletac->currentIndex();
    f.subCode = edtCodCategoria->text().trimmed();
    f.sitboletim = txtsitboletimc->currentIndex();
    return f;
}

void TfrmBoletim::IncluiRegistro()
{
    if (!subCodeAccepted())
        return;
    vetra::db::Database &db = queZPDR().database();
    if (!ValidaCampos())
        return;

    try {
        vetra::canine_survey::OlderBulletin::insert(
            db, {session().vNumInca2.trimmed().toInt(), district(), vetra::ui::toInt(txtBoletim->text())}, typedFields());
    } catch (const vetra::db::DbError &) {
        messages().warning(sqlError, this);
        return;
    }
    m_vNumBoletim = txtBoletim->text().trimmed();
    m_vCatBoletim = txtcategoriac->currentText().left(2);
    m_vSitBoletim = QString::number(txtsitboletimc->currentIndex());
    txtBoletim->clear();
    openSampleScreen();
}

void TfrmBoletim::AlteraRegistro()
{
    if (!subCodeAccepted())
        return;
    vetra::db::Database &db = queZPDR().database();
    if (!ValidaCampos())
        return;
    const BulletinKey key{session().vNumInca2.trimmed().toInt(), district(), vetra::ui::toInt(txtBoletim->text())};
    const BulletinKey ruleKey{readInquiry(), district(), key.numboletim};
    try {
        vetra::canine_survey::OlderBulletin::alter(db, key, typedFields(), ruleKey, m_deleteSamples, m_detachProtocol,
                                                   vetra::canine_survey::DeletionActor::fromSession());
    } catch (const std::exception &) {
        messages().warning(sqlError, this);
        txtBoletim->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_deleteSamples = false;
    m_detachProtocol = false;
    info(QStringLiteral("Registro alterado com sucesso!"));
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::ExcluiRegistro()
{
    if (!ValidaCampos())
        return;
    if (!messages().confirm(QStringLiteral("Deseja Excluir o Registro Selecionado?"), this))
        return;
    vetra::db::Database &db = queZPDR().database();
    const BulletinKey key{session().vNumInca3.trimmed().toInt(), district(), vetra::ui::toInt(txtBoletim->text())};
    const QVariant numproto = vetra::canine_survey::OlderBulletin::protocolOf(db, key);
    if (!numproto.isNull() && !m_detachProtocol) {
        info(QStringLiteral("Para efetuar esta operação você deverá primeiro excluir o protocolo nº ")
             + numproto.toString() + QStringLiteral(" ."));
        return;
    }
    bool deleted = false;
    try {
        deleted = vetra::canine_survey::OlderBulletin::remove(db, key, !numproto.isNull(),
                                                             vetra::canine_survey::DeletionActor::fromSession());
    } catch (const std::exception &) {
        deleted = false;
    }
    messages().warning(deleted ? QStringLiteral("Operação realizada com sucesso!") : sqlError, this);
    LimpaCampos();
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

// ---- Other buttons --------------------------------------------------------------------------------

void TfrmBoletim::openSampleScreen()
{
    vetra::canine_survey::OlderSampleBulletin bulletin;
    bulletin.bulletin = {session().vNumInca2.trimmed().toInt(), district(), m_vNumBoletim.toInt()};
    bulletin.catBoletim = m_vCatBoletim;
    bulletin.sitBoletim = m_vSitBoletim;
    bulletin.tipoMat = m_vTipoMat;
    bulletin.area = txtArea->text().trimmed();
    vetra::framework::screens().open(QStringLiteral("TfrmSequencias"), this,
                                     [&](QWidget *screen) { vetra::framework::handOver(screen, bulletin); });
}

void TfrmBoletim::btnamostraClick()
{
    if (txtBoletim->text().trimmed().isEmpty()) {
        messages().warning(QStringLiteral("Selecione um Boletim para Digitar o Código da Amostra"), this);
    } else {
        m_vNumBoletim = txtBoletim->text().trimmed();
        m_vCatBoletim = txtcategoriac->currentText().left(2);
        m_vSitBoletim = QString::number(txtsitboletimc->currentIndex());
        openSampleScreen();
    }
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::SpeedButton1Click()
{
    // The older protocol screen takes nothing but the session.
    vetra::framework::screens().open(QStringLiteral("TfrmDistritoProtocolo"), this);
}

void TfrmBoletim::SpeedButton2Click()
{
    if (txtBoletim->text().trimmed().isEmpty()) {
        refuse(txtBoletim, QStringLiteral("Boletim incorreto"));
        return;
    }
    TfrmResumoBoletim summary(vetra::ui::toInt(txtBoletim->text()), this);
    summary.exec();
}

void TfrmBoletim::btnSairClick()
{
    // Bulletins of the district without any sample, the last read first.
    QString list;
    const QStringList numbers =
        vetra::canine_survey::OlderBulletin::withoutSamples(m_qryAuxuliar->database(), session().vNridedis.trimmed().toInt());
    for (const QString &number : numbers)
        list = number + QStringLiteral(", ") + list;
    const bool any = !numbers.isEmpty();
    if (any)
        info(QStringLiteral("Cadastre a seqüência ou exclua os boletins:\"") + list.chopped(1) + QStringLiteral("\" "));
    reject();
}
