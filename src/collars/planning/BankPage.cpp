/*
 * The hub's bank page: shows the district's ready collars per size in a grid bound to one query,
 * and sends counts from the bank to another district. The totals query is opened on the page's
 * first showing, unless loadTotals was already called, and again after each transfer. totals()
 * turns the query's current row into Collars for other forms. Of the two destinations, only the
 * district one records anything; the team one only says it is under construction. The team search
 * writes into this page's fields when the window carries the page's Tag.
 */
#include "collars/planning/BankPage.h"

#include "collars/operations/OperationSupport.h"
#include "collars/planning/PageWidgets.h"
#include "collars/records/CollarPlanning.h"
#include "collars/records/StockLists.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vetra::collars {

namespace {

using page::buddyLabel;

// Counts run from 0 up, so no negative count can be typed on this page.
QSpinBox *countSpin(QWidget *parent, const QString &objectName)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(objectName);
    s->setRange(0, 999999);
    return s;
}

} // namespace

BankPage::BankPage(QWidget *parent)
    : QWidget(parent)
    , m_qryBancoTotais(std::make_unique<vetra::db::Query>(vetra::db::mainConnection()))
{
    setObjectName(QStringLiteral("tbsBanco"));
    m_qryBancoTotais->setObjectName(QStringLiteral("qryBancoTotais"));

    dbgBancoTotais = new vetra::ui::DbGrid(this);
    dbgBancoTotais->setObjectName(QStringLiteral("dbgBancoTotais"));
    dbgBancoTotais->setAccessibleName(QStringLiteral("Totais do banco"));
    dbgBancoTotais->setColumns({{QStringLiteral("qt_coleira_pequena_pronta"), QStringLiteral("Pequena")},
                                {QStringLiteral("qt_coleira_media_pronta"), QStringLiteral("Média")},
                                {QStringLiteral("qt_coleira_grande_pronta"), QStringLiteral("Grande")}});
    // Binding fetches nothing; the grid shows whatever the query holds once loadTotals opens it.
    dbgBancoTotais->bind(*m_qryBancoTotais);

    rdbEnviarDistrito = new QRadioButton(QStringLiteral("Enviar para outro distrito."), this);
    rdbEnviarDistrito->setObjectName(QStringLiteral("rdbEnviarDistrito"));
    rdbEnviarEquipe = new QRadioButton(QStringLiteral("Enviar para equipe:"), this);
    rdbEnviarEquipe->setObjectName(QStringLiteral("rdbEnviarEquipe"));
    // Exclusive by default, so only one destination can be checked at a time.
    m_destination = new QButtonGroup(this);
    m_destination->addButton(rdbEnviarDistrito);
    m_destination->addButton(rdbEnviarEquipe);
    cbbBancoDistrito = new QComboBox(this);
    cbbBancoDistrito->setObjectName(QStringLiteral("cbbBancoDistrito"));
    cbbBancoDistrito->setAccessibleName(QStringLiteral("Distrito de destino"));
    cbbBancoDistrito->addItems(vetra::registers::HealthDistricts::items());
    // No district starts selected, which btnGravarClick refuses.
    cbbBancoDistrito->setCurrentIndex(-1);
    mkeBancoIdEquipe = new QLineEdit(this);
    mkeBancoIdEquipe->setObjectName(QStringLiteral("mkeBancoIdEquipe"));
    mkeBancoIdEquipe->setAccessibleName(QStringLiteral("Código da equipe"));
    // Digits only, up to nine of them.
    mkeBancoIdEquipe->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), mkeBancoIdEquipe));
    mkeBancoNomeEquipe = new QLineEdit(this);
    mkeBancoNomeEquipe->setObjectName(QStringLiteral("mkeBancoNomeEquipe"));
    mkeBancoNomeEquipe->setAccessibleName(QStringLiteral("Nome da equipe"));
    btnBancoLocalizar = page::button(this, QStringLiteral("btnBancoLocalizar"), QStringLiteral("Localizar..."));
    // Starts at the local clock's today; clearInputs resets it to the same.
    dtpBancoDataLiberacao = new vetra::ui::DatePicker(QDate::currentDate(), this);
    dtpBancoDataLiberacao->setObjectName(QStringLiteral("dtpBancoDataLiberacao"));
    speBancoPequena = countSpin(this, QStringLiteral("speBancoPequena"));
    speBancoMedia = countSpin(this, QStringLiteral("speBancoMedia"));
    speBancoGrande = countSpin(this, QStringLiteral("speBancoGrande"));
    btnBancoGravar = page::button(this, QStringLiteral("btnBancoGravar"), QStringLiteral("Gravar"));
    btnBancoPerdaDevolucao = page::button(this, QStringLiteral("btnBancoPerdaDevolucao"), QStringLiteral("Perda/Devolução"));
    btnBancoFracionar = page::button(this, QStringLiteral("btnBancoFracionar"), QStringLiteral("Fracionar grande..."));
    btnBancoCancelar = page::button(this, QStringLiteral("btnBancoCancelar"), QStringLiteral("&Cancelar"));
    btnBancoSair = page::button(this, QStringLiteral("btnBancoSair"), QStringLiteral("&Sair"));

    auto *destination = new QGridLayout;
    destination->addWidget(rdbEnviarDistrito, 0, 0);
    destination->addWidget(cbbBancoDistrito, 0, 1, 1, 2);
    destination->addWidget(rdbEnviarEquipe, 1, 0);
    destination->addWidget(mkeBancoIdEquipe, 1, 1);
    destination->addWidget(mkeBancoNomeEquipe, 1, 2);
    destination->addWidget(btnBancoLocalizar, 1, 3);
    destination->addWidget(buddyLabel(QStringLiteral("Data liberação:"), dtpBancoDataLiberacao), 2, 0);
    destination->addWidget(dtpBancoDataLiberacao, 2, 1);
    destination->setColumnStretch(2, 1);

    auto *counts = new QGroupBox(QStringLiteral("Coleiras para transfeerência:"), this);
    counts->setObjectName(QStringLiteral("grbBancoTransferencia"));
    auto *countRows = new QFormLayout(counts);
    countRows->addRow(buddyLabel(QStringLiteral("Pequena:"), speBancoPequena), speBancoPequena);
    countRows->addRow(buddyLabel(QStringLiteral("Média:"), speBancoMedia), speBancoMedia);
    countRows->addRow(buddyLabel(QStringLiteral("Grande:"), speBancoGrande), speBancoGrande);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnBancoGravar, btnBancoPerdaDevolucao, btnBancoFracionar, btnBancoCancelar})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnBancoSair);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgBancoTotais, 1);
    layout->addLayout(destination);
    layout->addWidget(counts);
    layout->addLayout(buttons);

    connect(btnBancoGravar, &QPushButton::clicked, this, &BankPage::btnGravarClick);
    connect(btnBancoLocalizar, &QPushButton::clicked, this, &BankPage::btnLocalizarClick);
    connect(btnBancoCancelar, &QPushButton::clicked, this, &BankPage::clearInputs);
    // The totals are read when the page is first opened, unless the hub read them before.
    vetra::ui::FieldHooks::of(this).onFirstShown(this, [this] {
        if (m_loaded)
            return;
        m_loaded = true;
        try {
            loadTotals();
        } catch (...) {
            vetra::db::rethrowDatabaseError();
            vetra::ui::Application::handleEscaped(std::current_exception());
        }
    });
}

BankPage::~BankPage() = default;

// Also callable by the hub before the page is shown; setting m_loaded stops the first showing from
// reading the totals a second time.
void BankPage::loadTotals()
{
    // Debits are stored negated, so the sums are what the bank holds.
    StockLists::openBankTotals(*m_qryBancoTotais, ops::userDistrict());
    m_loaded = true;
}

// Returns default Collars when the query is not open or has no rows; otherwise reads the row the
// query stands on.
Collars BankPage::totals()
{
    vetra::db::Query &q = *m_qryBancoTotais;
    if (!q.isOpen() || q.isEmpty())
        return {};
    return {q.field(QStringLiteral("qt_coleira_pequena_pronta")).asInt(),
            q.field(QStringLiteral("qt_coleira_media_pronta")).asInt(),
            q.field(QStringLiteral("qt_coleira_grande_pronta")).asInt()};
}

void BankPage::clearInputs()
{
    // Exclusive buttons cannot all be unchecked one by one.
    m_destination->setExclusive(false);
    rdbEnviarDistrito->setChecked(false);
    rdbEnviarEquipe->setChecked(false);
    m_destination->setExclusive(true);
    cbbBancoDistrito->setCurrentIndex(-1);
    mkeBancoIdEquipe->clear();
    mkeBancoNomeEquipe->clear();
    vetra::ui::showDate(dtpBancoDataLiberacao, QDate::currentDate());
    for (QSpinBox *s : {speBancoPequena, speBancoMedia, speBancoGrande})
        s->setValue(0);
}

// The steps run in order: destination, district, confirmation, recording, then clearing and
// reloading. Choosing a team only shows a message, and nothing is recorded.
void BankPage::btnGravarClick()
{
    auto &m = vetra::ui::messages();
    // A page is no screen: the message, then its field.
    const auto refuseOn = [&](QWidget *field, const QString &message) {
        m.info(message, this);
        vetra::ui::focusField(field);
    };
    if (!rdbEnviarDistrito->isChecked()) {
        if (rdbEnviarEquipe->isChecked())
            m.info(QStringLiteral("Em construção..."), this);
        else
            refuseOn(rdbEnviarDistrito, QStringLiteral("Falta informar para onde vai ser destinado as coleiras."));
        return;
    }
    // An index of -1 is the no-selection state that the constructor and clearInputs set.
    if (cbbBancoDistrito->currentIndex() < 0)
        return refuseOn(cbbBancoDistrito, QStringLiteral("Selecione o distrito de destino."));
    if (!m.confirm(QStringLiteral("Deseja realmente fazer a transferência?"), this))
        return;
    // A failure is not caught here: the error box reports it and the inputs stay.
    recordBankTransfer(vetra::db::mainConnection(),
                       {ops::userDistrict(), vetra::registers::HealthDistricts::code(cbbBancoDistrito->currentText()),
                        Collars{speBancoPequena->value(), speBancoMedia->value(), speBancoGrande->value()},
                        dtpBancoDataLiberacao->date(), ops::userCode()});
    // The inputs are cleared and the totals reread only after the transfer has been recorded, so
    // the grid shows the bank after it.
    clearInputs();
    loadTotals();
}

void BankPage::btnLocalizarClick()
{
    // The team search learns from the hub's Tag which fields get its answer: 2 is this page's.
    if (QWidget *hub = window(); hub && hub != this)
        hub->setProperty("Tag", 2);
    ops::searchTeamInto(this, mkeBancoIdEquipe, mkeBancoNomeEquipe);
}

} // namespace vetra::collars
