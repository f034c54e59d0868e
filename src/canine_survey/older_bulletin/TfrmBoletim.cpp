#include "canine_survey/older_bulletin/TfrmBoletim.h"

#include "canine_survey/bulletin/DeliveryQuestion.h"
#include "canine_survey/bulletin_parts/CategoryChoice.h"
#include "canine_survey/bulletin_parts/HeaderLookups.h"
#include "canine_survey/bulletin_parts/HeaderValues.h"
#include "canine_survey/older_samples/OlderSampleBulletin.h"
#include "canine_survey/printing/TfrmResumoBoletim.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "registers/records/territory/EpiWeek.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::CategoryChoice;
using vetra::canine_survey::dayOf;
using vetra::canine_survey::OlderBulletin;
using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString sqlError = QStringLiteral("Erro na Execução do Comando SQL");

int district()
{
    return session().vNridedis2.trimmed().toInt();
}

bool inMode(const QString &mode, std::initializer_list<const char *> modes)
{
    return std::any_of(modes.begin(), modes.end(), [&](const char *m) { return mode == QLatin1String(m); });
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

// The typed date; null when blank or unreadable.
QDate typedDay(const vetra::ui::DateEdit *edit)
{
    return readDate(edit).value_or(QDate());
}

QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

TfrmBoletim::TfrmBoletim(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("029 - Inquérito Canino - Boletim Diário"), parent)
    , m_qryAuxuliar(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmBoletim"));
    m_qryAuxuliar->setObjectName(QStringLiteral("qryAuxuliar"));
    queZPDR().setObjectName(QStringLiteral("queZPDR"));

    // The family's buttons under this screen's names.
    const std::pair<QPushButton *, const char *> names[] = {
        {bitIncluir, "btnIncluir"}, {bitAlterar, "btnAlterar"}, {bitConsultar, "btnConsultar"},
        {bitExcluir, "btnExcluir"}, {bitSair, "btnSair"},       {bitAtualizar, "btnOk"},
        {bitCancelar, "btnCancelar"}, {bitFinalizar, "btnFinalizar"}};
    for (const auto &[button, name] : names)
        button->setObjectName(QString::fromLatin1(name));
    bitAtualizar->setText(QStringLiteral("&Ok"));
    bitCancelar->setText(QStringLiteral("&Cancelar"));
    bitFinalizar->setText(QStringLiteral("&Finalizar"));
    bitAjuda->hide();

    buildLayout();

    // The family's handlers run first; these add what this screen does on top. OK takes the
    // mode's caption.
    for (QPushButton *mode : {bitIncluir, bitAlterar, bitConsultar, bitExcluir})
        connect(mode, &QPushButton::clicked, this, [this, mode] { showModeOpened(mode->text()); });
    connect(bitCancelar, &QPushButton::clicked, this, &TfrmBoletim::btnCancelarClick);
    connect(bitFinalizar, &QPushButton::clicked, this, &TfrmBoletim::actCodCategoriaExecute);
    disconnect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bitSair, &QPushButton::clicked, this, &TfrmBoletim::btnSairClick);
}

TfrmBoletim::~TfrmBoletim() = default;

// ---- Layout ---------------------------------------------------------------------------------------

void TfrmBoletim::buildLayout()
{
    const auto code = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    const auto staff = [this](const char *name, const char *codeEdit) {
        return vetra::canine_survey::staffLookupEdit(this, QString::fromLatin1(name), QString::fromLatin1(codeEdit), district);
    };
    // The central level sees every area.
    const bool central = session().vNridedis2.trimmed() == QLatin1String("0000");

    txtBoletim = code("txtBoletim");
    txtArea = code("txtArea");
    txtdescarea =
        vetra::canine_survey::areaLookupEdit(this, QStringLiteral("txtdescarea"), QStringLiteral("txtArea"), central, district);
    txtsitboletimc = makeField<QComboBox>(QStringLiteral("txtsitboletimc"));
    txtsitboletimc->addItems({QStringLiteral("0 - Trabalhado"), QStringLiteral("1 - Não Trabalhado")});
    txtDtColeta = makeField<vetra::ui::DateEdit>(QStringLiteral("txtDtColeta"));
    txtdtentrega = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdtentrega"));
    txtAgSanit1 = code("txtAgSanit1");
    txtdescagsanit1 = staff("txtdescagsanit1", "txtAgSanit1");
    txtAgSanit2 = code("txtAgSanit2");
    txtdescagsanit2 = staff("txtdescagsanit2", "txtAgSanit2");
    txtAgSanit3 = code("txtAgSanit3");
    txtdescagsanit3 = staff("txtdescagsanit3", "txtAgSanit3");
    txtSemEpi = makeField<QLineEdit>(QStringLiteral("txtSemEpi"));
    txtSemEpi->setReadOnly(true);
    txtSemEpi->setFocusPolicy(Qt::NoFocus);
    txtcategoriac = makeField<QComboBox>(QStringLiteral("txtcategoriac"));
    edtCodCategoria = makeField<QLineEdit>(QStringLiteral("edtCodCategoria"));
    edtCodCategoria->setValidator(new vetra::framework::UpperCaseValidator(edtCodCategoria));
    txtSup = code("txtSup");
    txtsupdesc = staff("txtsupdesc", "txtSup");
    txtmatcoletac = makeField<QComboBox>(QStringLiteral("txtmatcoletac"));
    btnamostra = makeButton(QStringLiteral("btnamostra"), QStringLiteral("&Amostras"));
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Protocolo"));
    SpeedButton2 = makeButton(QStringLiteral("SpeedButton2"), QStringLiteral("Resumo"));
    SpeedButton2->hide();
    m_codedNames = {{txtArea, txtdescarea, "nrideaab"},
                    {txtAgSanit1, txtdescagsanit1, "cdauxsan1"},
                    {txtAgSanit2, txtdescagsanit2, "cdauxsan2"},
                    {txtAgSanit3, txtdescagsanit3, "cdauxsan3"},
                    {txtSup, txtsupdesc, "numsuperv"}};

    using Builder = vetra::framework::FormBuilder;
    auto *fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("pnlCampos"));
    Builder rows = Builder::grid(fields);
    rows.row(QStringLiteral("Boletim"), txtBoletim)
        .row({{QStringLiteral("Área de Abrangência"), txtArea}, {txtdescarea, 2}})
        .row(QStringLiteral("Situação do Boletim"), txtsitboletimc)
        .row(QStringLiteral("Data Coleta"), txtDtColeta)
        .row(QStringLiteral("Previsão de Entrega KOLVA"), txtdtentrega)
        .row({{QStringLiteral("Agente Sanitário 1"), txtAgSanit1}, {txtdescagsanit1, 2}})
        .row({{QStringLiteral("Agente Sanitário 2"), txtAgSanit2}, {txtdescagsanit2, 2}})
        .row({{QStringLiteral("Agente Sanitário 3"), txtAgSanit3}, {txtdescagsanit3, 2}})
        .row(QStringLiteral("Semana Epidemiológica"), txtSemEpi)
        .row({{QStringLiteral("Categoria"), txtcategoriac},
              {QStringLiteral("Amostral"), edtCodCategoria, 1, QStringLiteral("lblCodCategoria")}})
        .row({{QStringLiteral("Encarregado"), txtSup}, {txtsupdesc, 2}})
        .row(QStringLiteral("Material Coleta"), txtmatcoletac)
        .wide(Builder::buttonRow({btnamostra, SpeedButton1, SpeedButton2}));
    static_cast<QGridLayout *>(rows.layout())->setColumnStretch(2, 1);
    lblCodCategoria = rows.labelOf(edtCodCategoria);
    m_category = std::make_unique<CategoryChoice>(txtcategoriac, lblCodCategoria, edtCodCategoria);
    m_category->setItems(CategoryChoice::olderItems(false));

    setFields(txtBoletim,
              {txtArea, txtdescarea, txtsitboletimc, txtDtColeta, txtdtentrega, txtAgSanit1, txtdescagsanit1,
               txtAgSanit2, txtdescagsanit2, txtAgSanit3, txtdescagsanit3, txtcategoriac, edtCodCategoria, txtSup,
               txtsupdesc, txtmatcoletac},
              fields);
    layout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));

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
    // A code without a row empties its name.
    for (const CodedName &c : std::as_const(m_codedNames))
        exitOf(c.code, [c] {
            if (!c.code->text().trimmed().isEmpty() && !c.name->SearchByReturnField())
                c.name->clear();
        });

    connect(txtsitboletimc, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Not worked: nothing is delivered.
        const bool worked = index != 1;
        if (!worked)
            txtdtentrega->clear();
        txtdtentrega->setEnabled(worked && txtBoletim->isEnabled());
    });
    connect(txtcategoriac, &QComboBox::currentIndexChanged, this, &TfrmBoletim::actCodCategoriaExecute);
    connect(txtmatcoletac, &QComboBox::activated, this,
            [this](int index) { m_vTipoMat = txtmatcoletac->itemText(index).left(2).trimmed(); });
    connect(btnamostra, &QPushButton::clicked, this, &TfrmBoletim::btnamostraClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmBoletim::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmBoletim::SpeedButton2Click);
    actCodCategoriaExecute();
    resize(640, 560);
}

void TfrmBoletim::FormShow()
{
    if (session().vNridedis.trimmed().toInt() == 0)
        m_category->setItems(CategoryChoice::olderItems(true));
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + session().vNumInca2 + QStringLiteral(":")
                          + session().vDescInca2);
    setStatusPanel(1, session().vRegional);
    // Materials in the order of their ids; the bulletin stores the position in this list.
    const QSignalBlocker block(txtmatcoletac);
    txtmatcoletac->clear();
    txtmatcoletac->addItems(OlderBulletin::materials(queZPDR().database()));
    txtmatcoletac->setCurrentIndex(-1);
}

BulletinKey TfrmBoletim::keyOf(const QString &inquiry) const
{
    return {inquiry.trimmed().toInt(), district(), vetra::ui::toInt(txtBoletim->text())};
}

// ---- The family's routines ------------------------------------------------------------------------

void TfrmBoletim::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    txtdtentrega->setEnabled(txtsitboletimc->currentIndex() != 1);
    btnamostra->setEnabled(inMode(vModo(), {"a", "c"}));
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

void TfrmBoletim::showModeOpened(const QString &okCaption)
{
    SpeedButton1->setEnabled(false);
    bitAtualizar->setText(okCaption);
    if (vModo() != QLatin1String("i"))
        actCodCategoriaExecute();
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::setLocked(bool locked)
{
    bitAtualizar->setEnabled(!locked);
    for (QWidget *field : dataFields())
        field->setEnabled(!locked);
    btnamostra->setEnabled(!locked && inMode(vModo(), {"a", "c"}));
}

void TfrmBoletim::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    txtSemEpi->clear();
    m_deleteSamples = m_detachProtocol = false;
    setLocked(false);
    txtBoletim->setEnabled(true);
    txtBoletim->setFocus(Qt::OtherFocusReason);
    edtCodCategoria->clear();
    edtCodCategoria->hide();
    lblCodCategoria->hide();
}

void TfrmBoletim::actCodCategoriaExecute()
{
    edtCodCategoria->clear();
    m_category->showCode(CategoryChoice::olderCaption(m_category->chosen()));
}

// ---- Reading a bulletin -----------------------------------------------------------------------------

void TfrmBoletim::selectByKey(Query &q)
{
    OlderBulletin::selectByKey(q, keyOf(session().vNumInca));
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
    const bool inserting = vModo() == QLatin1String("i");
    if (!found || inserting) {
        q.close();
        // A new number must be free, any other must be stored.
        if (found == inserting) {
            info(found ? QStringLiteral("Boletim já Cadastrado na Base de Dados")
                       : QStringLiteral("Boletim não Cadastrado na Base de Dados"));
            if (found)
                txtBoletim->clear();
            else
                LimpaCampos();
            txtBoletim->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    m_deleteSamples = m_detachProtocol = false;
    // Sent to the laboratory: only the supervisor who opened the session may change it.
    const bool locked = !q.field(QStringLiteral("codlab")).asVariant().toString().trimmed().isEmpty()
                        && session().vNomeLiberador.trimmed().isEmpty();
    if (locked)
        messages().warning(QStringLiteral("Boletim encaminhado ao KOLVA - Não será possível excluir ou alterar o registro"),
                           this);
    showRecord(q);
    q.close();
    if (locked)
        setLocked(true);
}

void TfrmBoletim::showRecord(Query &q)
{
    const auto text = [&](const char *column) {
        const QVariant v = q.field(QString::fromLatin1(column)).asVariant();
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    const auto index = [&](const char *column) {
        const QVariant v = q.field(QString::fromLatin1(column)).asVariant();
        return v.isNull() ? -1 : v.toInt();
    };
    // The situation first: choosing "not worked" empties the delivery date.
    txtsitboletimc->setCurrentIndex(index("sitboletim"));
    for (const CodedName &c : std::as_const(m_codedNames)) {
        c.code->setText(text(c.column));
        c.name->clear();
        if (!c.code->text().isEmpty())
            c.name->SearchByReturnField();
    }
    txtDtColeta->setDate(dayOf(q.field(QStringLiteral("dtcoleta")).asVariant()));
    txtdtentrega->setDate(dayOf(q.field(QStringLiteral("dtentrega")).asVariant()));
    txtSemEpi->setText(text("nridesep"));
    m_category->select(text("catboletim"));
    txtmatcoletac->setCurrentIndex(index("tipomat"));
    m_vTipoMat = text("tipomat");
    actCodCategoriaExecute();
    if (edtCodCategoria->isVisible())
        edtCodCategoria->setText(text("RaioCensitario"));
}

// ---- Exits ------------------------------------------------------------------------------------------

void TfrmBoletim::txtDtColetaExit()
{
    const QDate collection = typedDay(txtDtColeta);
    if (!collection.isValid())
        return;
    if (const auto week = vetra::registers::EpiWeek::ofDate(queZPDR().database(), collection)) {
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
    const std::optional<QVariant> stored =
        OlderBulletin::storedSituation(m_qryAuxuliar->database(), keyOf(session().vNumInca));
    if (!stored)
        return;
    if ((stored->isNull() ? -1 : stored->toInt()) == txtsitboletimc->currentIndex()) {
        // Back to the stored situation: the samples stay.
        m_deleteSamples = false;
        return;
    }
    if (m_deleteSamples
        || !messages().confirm(QStringLiteral("O registro de situação do boletim foi alterado, as sequências deverão ser "
                                              "excluídas, deseja continuar?"),
                               this))
        return;
    // The samples go with the alteration, in its transaction; Cancelar keeps them.
    m_deleteSamples = true;
    info(QStringLiteral("As sequencias referentes a este boletim foram excluídas com sucesso, clique em atualizar para "
                        "efetivar a mudança da situação"));
}

void TfrmBoletim::txtdtentregatesteExit()
{
    const auto typed = readDate(txtdtentrega);
    if (inMode(vModo(), {"a", "e"}) && typed && !txtBoletim->text().trimmed().isEmpty()) {
        using Answer = vetra::canine_survey::DeliveryQuestion::Answer;
        const vetra::canine_survey::DeliveryQuestion asked = vetra::canine_survey::askDeliveryChange(
            m_qryAuxuliar->database(), keyOf(session().vNumInca), *typed, !m_detachProtocol, this);
        if (asked.answer == Answer::Unchanged)
            m_detachProtocol = false;
        if (asked.answer == Answer::Blocked || asked.answer == Answer::Refused) {
            txtdtentrega->setDate(dayOf(asked.stored));
            return;
        }
        if (asked.answer == Answer::Detach) {
            // Detached with the alteration, in its transaction; Cancelar keeps the protocol.
            m_detachProtocol = true;
            info(vetra::canine_survey::DeliveryChange::detached());
        }
    }

    const QDate collection = typedDay(txtDtColeta);
    const QDate delivery = typedDay(txtdtentrega);
    if (!collection.isValid() || !delivery.isValid())
        return;
    const QString refusal = vetra::canine_survey::deliveryPeriodRefusal(
        vetra::canine_survey::deliveryPeriod(collection, delivery), vetra::canine_survey::Wording::Capitalised);
    if (refusal.isEmpty())
        return;
    info(refusal);
    txtDtColeta->clear();
    txtdtentrega->clear();
    txtDtColeta->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::edtCodCategoriaExit()
{
    if (inMode(vModo(), {"i", "a"}))
        subCodeChecked();
}

// ---- OK -----------------------------------------------------------------------------------------------

bool TfrmBoletim::subCodeChecked()
{
    if (m_category->typedCode().isEmpty()) {
        info(QStringLiteral("Digite o número do ") + txtcategoriac->currentText() + QStringLiteral("!"));
        return false;
    }
    if (m_category->codeRegistered(queZPDR().database(), session().vRegional.left(4), session().vNumInca.trimmed().toInt()))
        return true;
    info(QStringLiteral("Código não cadastrado!"));
    edtCodCategoria->clear();
    return false;
}

bool TfrmBoletim::readyToSave()
{
    if (edtCodCategoria->isHidden())
        edtCodCategoria->clear();
    else if (!subCodeChecked())
        return false;
    return ValidaCampos();
}

bool TfrmBoletim::ValidaCampos()
{
    // The central level's bulletins have no area nor agents.
    const bool district = session().vRegional != QLatin1String("0000 - NEBU CENTRAL / CCZ");
    const auto empty = [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); };
    const QDate collection = typedDay(txtDtColeta);
    const QDate start = QDate::fromString(session().vDtInicioInca.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate end = QDate::fromString(session().vDtFimInca.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const bool outside = collection.isValid()
                         && ((start.isValid() && collection < start) || (end.isValid() && collection > end));
    const struct
    {
        bool failed;
        QWidget *field;
        const char *message;
    } checks[] = {
        {empty(txtBoletim), txtBoletim, "Número do Boletim Inválido"},
        {district && empty(txtArea), txtArea, "Número da Área de Abrangência Inválida"},
        {district && empty(txtdescarea), txtArea, "Área de Abrangência Inválida"},
        {!collection.isValid(), txtDtColeta, "Data da Coleta Inválida"},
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

vetra::canine_survey::OlderBulletinFields TfrmBoletim::typedFields() const
{
    const auto typedInt = [](const QLineEdit *e) {
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(vetra::ui::toInt(e->text()));
    };
    return {.nrideaab = typedInt(txtArea),
            .cdauxsan1 = typedInt(txtAgSanit1),
            .cdauxsan2 = typedInt(txtAgSanit2),
            .cdauxsan3 = typedInt(txtAgSanit3),
            .dtcoleta = dateValue(typedDay(txtDtColeta)),
            .dtentrega = dateValue(typedDay(txtdtentrega)),
            .cdauxsandig = session().vCdauxsan2,
            .nridesep = txtSemEpi->text(),
            .catboletim = txtcategoriac->currentText().left(3).trimmed(),
            .numsuperv = typedInt(txtSup),
            .tipomat = txtmatcoletac->currentIndex(),
            .subCode = edtCodCategoria->text().trimmed(),
            .sitboletim = txtsitboletimc->currentIndex()};
}

void TfrmBoletim::IncluiRegistro()
{
    if (!readyToSave())
        return;
    try {
        OlderBulletin::insert(queZPDR().database(), keyOf(session().vNumInca2), typedFields());
    } catch (const vetra::db::DbError &) {
        messages().warning(sqlError, this);
        return;
    }
    const int number = txtBoletim->text().trimmed().toInt();
    txtBoletim->clear();
    openSampleScreen(number);
}

void TfrmBoletim::AlteraRegistro()
{
    if (!readyToSave())
        return;
    try {
        OlderBulletin::alter(queZPDR().database(), keyOf(session().vNumInca2), typedFields(), keyOf(session().vNumInca),
                             m_deleteSamples, m_detachProtocol, vetra::canine_survey::DeletionActor::fromSession());
    } catch (const std::exception &) {
        messages().warning(sqlError, this);
        txtBoletim->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_deleteSamples = m_detachProtocol = false;
    info(QStringLiteral("Registro alterado com sucesso!"));
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

void TfrmBoletim::ExcluiRegistro()
{
    if (!ValidaCampos() || !messages().confirm(QStringLiteral("Deseja Excluir o Registro Selecionado?"), this))
        return;
    const BulletinKey key = keyOf(session().vNumInca3);
    const QVariant numproto = OlderBulletin::protocolOf(queZPDR().database(), key);
    if (!numproto.isNull() && !m_detachProtocol) {
        info(QStringLiteral("Para efetuar esta operação você deverá primeiro excluir o protocolo nº ")
             + numproto.toString() + QStringLiteral(" ."));
        return;
    }
    bool deleted = false;
    try {
        deleted = OlderBulletin::remove(queZPDR().database(), key, !numproto.isNull(),
                                        vetra::canine_survey::DeletionActor::fromSession());
    } catch (const std::exception &) {
        deleted = false;
    }
    messages().warning(deleted ? QStringLiteral("Operação realizada com sucesso!") : sqlError, this);
    LimpaCampos();
    txtBoletim->setFocus(Qt::OtherFocusReason);
}

// ---- Other buttons --------------------------------------------------------------------------------

void TfrmBoletim::openSampleScreen(int number)
{
    const vetra::canine_survey::OlderSampleBulletin bulletin{
        {session().vNumInca2.trimmed().toInt(), district(), number}, txtcategoriac->currentText().left(2),
        QString::number(txtsitboletimc->currentIndex()), m_vTipoMat, txtArea->text().trimmed()};
    vetra::framework::screens().open(QStringLiteral("TfrmSequencias"), this,
                                     [&](QWidget *screen) { vetra::framework::handOver(screen, bulletin); });
}

void TfrmBoletim::btnamostraClick()
{
    if (txtBoletim->text().trimmed().isEmpty())
        messages().warning(QStringLiteral("Selecione um Boletim para Digitar o Código da Amostra"), this);
    else
        openSampleScreen(txtBoletim->text().trimmed().toInt());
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
        OlderBulletin::withoutSamples(m_qryAuxuliar->database(), session().vNridedis.trimmed().toInt());
    for (const QString &number : numbers)
        list = number + QStringLiteral(", ") + list;
    if (!numbers.isEmpty())
        info(QStringLiteral("Cadastre a seqüência ou exclua os boletins:\"") + list.chopped(1) + QStringLiteral("\" "));
    reject();
}
