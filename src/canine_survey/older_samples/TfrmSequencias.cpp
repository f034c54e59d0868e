#include "canine_survey/older_samples/TfrmSequencias.h"

#include "canine_survey/older_samples/TfrmNumeroLote.h"
#include "canine_survey/records/bulletin/CanineCodes.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "canine_survey/records/samples/SampleBlock.h"
#include "canine_survey/records/samples/SampleCode.h"
#include "canine_survey/records/samples/SampleDeletion.h"
#include "framework/FormRights.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/streets/AddressGeocoding.h"
#include "registers/records/territory/HealthDistricts.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/street_prompts/StreetEdits.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/street_prompts/StreetOffer.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

using vetra::canine_survey::BulletinKey;
using vetra::canine_survey::OlderSamples;
using vetra::canine_survey::SampleCode;
using vetra::canine_survey::SampleScreen;
using vetra::framework::session;
using vetra::registers::StreetHandBack;
using vetra::ui::messages;

namespace {

const QString centralRegional = QStringLiteral("0000 - NEBU CENTRAL / CCZ");
const QString confirmedMessage =
    QStringLiteral("Resultado da Amostra Confirmada - Não será possível excluir ou alterar o registro");
const QString nonConformingCode = QStringLiteral("Código de amostra fora de conformidade");
const QString sqlFailure = QStringLiteral("Erro na Execução do Comando SQL");

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The districts of the animal-control centre's combo: code, " - D.S." and name.
QStringList cczDistricts()
{
    QStringList items;
    for (const QString &district : vetra::registers::HealthDistricts::items()) {
        QString name = district.mid(district.indexOf(QLatin1Char('-')) + 1).trimmed();
        name.remove(QRegularExpression(QStringLiteral("^D\\.\\s*S\\.\\s*")));
        items << district.left(4) + QStringLiteral(" - D.S. ") + name;
    }
    return items;
}

} // namespace

struct TfrmSequencias::Values
{
    vetra::canine_survey::SampleColumns columns;
    void add(const QString &column, const QVariant &value) { columns.append({column, value}); }
};

TfrmSequencias::TfrmSequencias(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmSequencias"));
    setWindowTitle(QStringLiteral("030 - Inquérito Canino - Sequências de Coleta"));
    setProperty("Tag", formNumber);

    // Without a bulletin handed over, new samples go to the session's inquiry and district.
    m_bulletin.bulletin = {session().vNumInca2.trimmed().toInt(), session().vNridedis2.trimmed().toInt(), 0};

    const auto upper = [](QLineEdit *edit) { edit->setValidator(new vetra::framework::UpperCaseValidator(edit)); };

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    btnIncluir = makeButton(QStringLiteral("btnIncluir"), QStringLiteral("&Incluir"));
    btnAlterar = makeButton(QStringLiteral("btnAlterar"), QStringLiteral("&Alterar"));
    btnConsultar = makeButton(QStringLiteral("btnConsultar"), QStringLiteral("&Consultar"));
    btnExcluir = makeButton(QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    btnSair = makeButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"));
    auto *modes = new QHBoxLayout(GroupBox1);
    for (QPushButton *b : {btnIncluir, btnAlterar, btnConsultar, btnExcluir, btnSair})
        modes->addWidget(b);

    GroupBox4 = new QGroupBox(QStringLiteral("Amostra Anterior - Indeterminado / Monitorar / Contra Prova"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    txtCodAmostDuv = makeField<QLineEdit>(QStringLiteral("txtCodAmostDuv"));
    upper(txtCodAmostDuv);
    dblInquerito = makeField<QComboBox>(QStringLiteral("dblInquerito"));
    auto *previous = new QHBoxLayout(GroupBox4);
    previous->addWidget(makeLabel(QStringLiteral(" Cód. Amostra :"), txtCodAmostDuv));
    previous->addWidget(txtCodAmostDuv);
    previous->addWidget(makeLabel(QStringLiteral("Inquérito :"), dblInquerito));
    previous->addWidget(dblInquerito, 1);

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    txtBoletim = makeField<QLineEdit>(QStringLiteral("txtBoletim"));
    txtBoletim->setReadOnly(true);
    txtCodAmostra = makeField<QLineEdit>(QStringLiteral("txtCodAmostra"));
    upper(txtCodAmostra);
    txtsetor = makeField<QLineEdit>(QStringLiteral("txtsetor"));
    txtQuart = makeField<QLineEdit>(QStringLiteral("txtQuart"), QStringLiteral("Quadra"));
    upper(txtQuart);
    txtQuart->setMaxLength(5);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("..."));
    BitBtn2->setAccessibleName(QStringLiteral("Pesquisar logradouro da quadra"));
    txtProprietario = makeField<QLineEdit>(QStringLiteral("txtProprietario"));
    txtCodLograd = makeField<QLineEdit>(QStringLiteral("txtCodLograd"));
    txtseqlograd = makeField<QLineEdit>(QStringLiteral("txtseqlograd"), QStringLiteral("Sequência do logradouro"));
    txtseqlograd->setReadOnly(true);
    txttipolograd = makeField<QLineEdit>(QStringLiteral("txttipolograd"), QStringLiteral("Tipo do logradouro"));
    txttipolograd->setReadOnly(true);
    txtdesclograd = makeField<QLineEdit>(QStringLiteral("txtdesclograd"), QStringLiteral("Logradouro"));
    txtdesclograd->setMaxLength(50);
    txtNum = makeField<QLineEdit>(QStringLiteral("txtNum"));
    txtApto = makeField<QLineEdit>(QStringLiteral("txtApto"));
    txtNomeCao = makeField<QLineEdit>(QStringLiteral("txtNomeCao"));
    cbbSexo = makeField<QComboBox>(QStringLiteral("cbbSexo"));
    cbbSexo->addItems({QStringLiteral("M"), QStringLiteral("F")});
    cbbSexo->setCurrentIndex(-1);
    txtmotivrecc = makeField<QComboBox>(QStringLiteral("txtmotivrecc"));
    txtmotivrecc->addItems({QString(), QStringLiteral("1 - Não coletada cão bravo"),
                            QStringLiteral("2 - Não coletada cão fugido"), QStringLiteral("3 - Não coletada casa fechada"),
                            QStringLiteral("4 - Não coletada casa recusada"), QStringLiteral("5 - Não coletada sem cão"),
                            QStringLiteral("6 - Outros")});
    txtmotivrecc->setCurrentIndex(-1);
    txtOutEspec = makeField<QLineEdit>(QStringLiteral("txtOutEspec"));
    dbcDistrito = makeField<QComboBox>(QStringLiteral("dbcDistrito"));
    dbcDistrito->addItems(cczDistricts());
    dbcDistrito->addItem(QString());
    dbcDistrito->setCurrentIndex(-1);
    dbcCategoria = makeField<QComboBox>(QStringLiteral("dbcCategoria"));
    for (const char *code : {"CA", "OC", "RC", "AD"})
        dbcCategoria->addItem(vetra::canine_survey::CanineCodes::category(QString::fromLatin1(code))->shown);
    dbcCategoria->setCurrentIndex(-1);
    // They only show what a loaded sample holds.
    dbcDistrito->setEnabled(false);
    dbcCategoria->setEnabled(false);

    auto *sample = new QGridLayout(GroupBox3);
    int row = 0;
    sample->addWidget(makeLabel(QStringLiteral("Boletim"), txtBoletim), row, 0);
    sample->addWidget(txtBoletim, row, 1);
    sample->addWidget(makeLabel(QStringLiteral("Código Amostra"), txtCodAmostra), row, 2);
    sample->addWidget(txtCodAmostra, row++, 3);
    auto *sectorBlock = new QHBoxLayout;
    sectorBlock->addWidget(txtsetor);
    sectorBlock->addWidget(txtQuart);
    sectorBlock->addWidget(BitBtn2);
    sample->addWidget(makeLabel(QStringLiteral("Setor / Quadra"), txtsetor), row, 0);
    sample->addLayout(sectorBlock, row, 1);
    sample->addWidget(makeLabel(QStringLiteral("Proprietário"), txtProprietario), row, 2);
    sample->addWidget(txtProprietario, row++, 3);
    auto *street = new QHBoxLayout;
    street->addWidget(txtCodLograd);
    street->addWidget(txtseqlograd);
    street->addWidget(txttipolograd);
    street->addWidget(txtdesclograd, 1);
    sample->addWidget(makeLabel(QStringLiteral("Cod. Logradouro"), txtCodLograd), row, 0);
    sample->addLayout(street, row++, 1, 1, 3);
    sample->addWidget(makeLabel(QStringLiteral("Número"), txtNum), row, 0);
    sample->addWidget(txtNum, row, 1);
    sample->addWidget(makeLabel(QStringLiteral("Apto (Comp.)"), txtApto), row, 2);
    sample->addWidget(txtApto, row++, 3);
    sample->addWidget(makeLabel(QStringLiteral("Nome do Cão"), txtNomeCao), row, 0);
    sample->addWidget(txtNomeCao, row, 1);
    sample->addWidget(makeLabel(QStringLiteral("Sexo "), cbbSexo), row, 2);
    sample->addWidget(cbbSexo, row++, 3);
    sample->addWidget(makeLabel(QStringLiteral("Situação"), txtmotivrecc), row, 0);
    sample->addWidget(txtmotivrecc, row, 1);
    sample->addWidget(makeLabel(QStringLiteral("Observação"), txtOutEspec), row, 2);
    sample->addWidget(txtOutEspec, row++, 3);
    sample->addWidget(makeLabel(QStringLiteral("Distrito (p/ CCZ)"), dbcDistrito), row, 0);
    sample->addWidget(dbcDistrito, row, 1);
    lblCategoria = makeLabel(QStringLiteral("Categoria (p/ CCZ)"), dbcCategoria);
    sample->addWidget(lblCategoria, row, 2);
    sample->addWidget(dbcCategoria, row++, 3);

    grbResultdo = new QGroupBox(QStringLiteral("Resultado:"), this);
    grbResultdo->setObjectName(QStringLiteral("grbResultdo"));
    cbbMetodo = makeField<QComboBox>(QStringLiteral("cbbMetodo"));
    mkeLote = makeField<QLineEdit>(QStringLiteral("mkeLote"));
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("..."));
    BitBtn3->setAccessibleName(QStringLiteral("Lotes disponíveis"));
    cbbResultado = makeField<QComboBox>(QStringLiteral("cbbResultado"));
    cbbResultado->addItems({QStringLiteral("1 - Reagente"), QStringLiteral("2 - Não Reagente")});
    cbbResultado->setCurrentIndex(-1);
    cbbSegundaColeta = makeField<QComboBox>(QStringLiteral("cbbSegundaColeta"));
    auto *result = new QHBoxLayout(grbResultdo);
    result->addWidget(makeLabel(QStringLiteral("Metodo:"), cbbMetodo));
    result->addWidget(cbbMetodo, 1);
    result->addWidget(makeLabel(QStringLiteral("Lote:"), mkeLote));
    result->addWidget(mkeLote);
    result->addWidget(BitBtn3);
    result->addWidget(makeLabel(QStringLiteral("Resultado:"), cbbResultado));
    result->addWidget(cbbResultado, 1);
    result->addWidget(makeLabel(QStringLiteral("Segunda coleta:"), cbbSegundaColeta));
    result->addWidget(cbbSegundaColeta, 1);

    GroupBox6 = new QGroupBox(this);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    btnOk = makeButton(QStringLiteral("btnOk"), QStringLiteral("&OK"));
    btnCancelar = makeButton(QStringLiteral("btnCancelar"), QStringLiteral("Ca&ncelar"));
    btnFinalizar = makeButton(QStringLiteral("btnFinalizar"), QStringLiteral("&Finalizar"));
    auto *actions = new QHBoxLayout(GroupBox6);
    actions->addWidget(btnOk);
    actions->addWidget(btnCancelar);
    actions->addWidget(btnFinalizar);

    hiddenGroup = new QWidget(this);
    hiddenGroup->setObjectName(QStringLiteral("hiddenGroup"));
    txtNumInca = makeField<QLineEdit>(QStringLiteral("txtNumInca"), QStringLiteral("Inquérito"));
    txtDescInca = makeField<QLineEdit>(QStringLiteral("txtDescInca"), QStringLiteral("Descrição do inquérito"));
    auto *hidden = new QHBoxLayout(hiddenGroup);
    hidden->addWidget(txtNumInca);
    hidden->addWidget(txtDescInca);
    hiddenGroup->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox4);
    layout->addWidget(GroupBox3);
    layout->addWidget(grbResultdo);
    layout->addWidget(GroupBox6);
    layout->addWidget(hiddenGroup);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));

    connect(btnIncluir, &QPushButton::clicked, this, &TfrmSequencias::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmSequencias::btnAlterarClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmSequencias::btnConsultarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmSequencias::btnExcluirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmSequencias::btnSairClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSequencias::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmSequencias::btnCancelarClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmSequencias::btnFinalizarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSequencias::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmSequencias::BitBtn3Click);

    // Keys a field refuses by their text, and typing that empties other fields.
    onKeyPress(txtCodAmostra, [this](const QKeyEvent *key) {
        return key->text() == QLatin1String("0") && txtCodAmostra->cursorPosition() == 2
               && !txtCodAmostra->hasSelectedText();
    });
    onFocusIn(txtCodAmostra, [this] { txtCodAmostra->setMaxLength(int(txtBoletim->text().size()) + 2); });
    onKeyPress(txtsetor, [](const QKeyEvent *key) { return key->text().size() == 1 && key->text().at(0) > QLatin1Char('9'); });
    onKeyPress(txtCodAmostDuv, [this](const QKeyEvent *key) {
        if (!key->text().isEmpty() && !isEnter(key))
            dblInquerito->setCurrentIndex(-1);
        return false;
    });
    for (QLineEdit *streetEdit : {txtCodLograd, txtdesclograd}) {
        onKeyPress(streetEdit, [this, streetEdit](const QKeyEvent *key) {
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                && vetra::registers::changesStreetText(key->key(), key->modifiers())) {
                if (streetEdit == txtCodLograd)
                    vetra::registers::clearStreetEdits({nullptr, txtseqlograd, txttipolograd, txtdesclograd});
                else
                    vetra::registers::clearStreetEdits({txtCodLograd, txtseqlograd, txttipolograd, nullptr});
            }
            return false;
        });
    }
    // The street fields take Enter, Down and Up themselves.
    onEnter(txtCodLograd, [this] { txtCodLogradEnter(); });
    onEnter(txtdesclograd, [this] { txtdesclogradEnter(); });
    onKey(txtdesclograd, Qt::Key_Down, [this] { focusNextPrevChild(true); });
    onKey(txtdesclograd, Qt::Key_Up, [this] { focusNextPrevChild(false); });
    // An exit that moves the focus or disables its field runs no other exit meanwhile (the guard
    // in each); each decides itself where the focus goes.
    onLeave(txtCodAmostra, [this] { txtCodAmostraExit(); return true; });
    onLeave(txtsetor, [this] { txtsetorExit(); return true; });
    onLeave(txtQuart, [this] { txtQuartExit(); return true; });
    onLeave(txtCodAmostDuv, [this] { dblInqueritoExit(); return true; });
    onLeave(dblInquerito, [this] { dblInqueritoExit(); return true; });
    onLeave(cbbMetodo, [this] { cbbMetodoExit(); return true; });
    onLeave(mkeLote, [this] { mkeLoteExit(); return true; });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // The group's rights on the form gate the modes.
    const vetra::framework::FormRights rights = vetra::framework::FormRights::forForm(formNumber);
    btnIncluir->setEnabled(rights.inserir);
    btnAlterar->setEnabled(rights.alterar);
    btnConsultar->setEnabled(rights.consultar);
    btnExcluir->setEnabled(rights.excluir);

    GroupBox4->setEnabled(false);
    GroupBox3->setEnabled(false);
    GroupBox6->setEnabled(false);
    txtCodAmostra->setEnabled(false);
    txtmotivrecc->setEnabled(false);
    txtOutEspec->setEnabled(false);
    resize(760, 445);
}

TfrmSequencias::~TfrmSequencias()
{
    // The fields outlive this part of the screen while it is destroyed: no exit runs any more.
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodAmostra, txtsetor, txtQuart, txtCodAmostDuv, dblInquerito,
                                                        cbbMetodo, mkeLote, txtCodLograd, txtdesclograd})
        w->removeEventFilter(this);
}

void TfrmSequencias::receive(const vetra::canine_survey::OlderSampleBulletin &bulletin)
{
    m_bulletin = bulletin;
    m_hasBulletin = true;
    if (bulletin.catBoletim && bulletin.sitBoletim && bulletin.tipoMat && bulletin.area)
        return;
    const vetra::canine_survey::OlderBulletinFacts stored = OlderSamples::bulletinFacts(m_db, bulletin.bulletin);
    if (!m_bulletin.catBoletim)
        m_bulletin.catBoletim = stored.catboletim;
    if (!m_bulletin.sitBoletim)
        m_bulletin.sitBoletim = stored.sitboletim;
    if (!m_bulletin.tipoMat)
        m_bulletin.tipoMat = stored.tipomat;
    if (!m_bulletin.area)
        m_bulletin.area = stored.nrideaab;
}

QString TfrmSequencias::numBoletim() const
{
    return m_hasBulletin ? QString::number(m_bulletin.bulletin.numboletim) : QString();
}

bool TfrmSequencias::centralLevel() const
{
    return session().vRegional == centralRegional;
}

bool TfrmSequencias::asksPreviousSample() const
{
    const QString category = m_bulletin.catBoletim.value_or(QString());
    return category == QLatin1String("MO") || category == QLatin1String("IN") || category == QLatin1String("CP");
}

bool TfrmSequencias::okEditing() const
{
    return btnOk->text() == QLatin1String("&Incluir") || btnOk->text() == QLatin1String("&Alterar");
}

int TfrmSequencias::resultDistrict() const
{
    return vetra::ui::toInt(txtCodAmostra->text().left(1) + QStringLiteral("000"));
}

QString TfrmSequencias::methodId(const QString &item) const
{
    return item.section(QLatin1Char(' '), 0, 0);
}

void TfrmSequencias::setInfoColour(QWidget *field, bool on)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, on ? QColor(255, 255, 225) : palette().color(QPalette::Base));
    field->setPalette(pal);
}

void TfrmSequencias::firstShown()
{
    formShow();
}

void TfrmSequencias::formShow()
{
    const vetra::framework::Session &s = session();
    dblInquerito->clear();
    for (const auto &[numinca, descinca] : OlderSamples::inquiries(m_db))
        dblInquerito->addItem(descinca, numinca);
    dblInquerito->setCurrentIndex(-1);
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + s.vNumInca2 + QStringLiteral(":") + s.vDescInca2);
    setStatusPanel(1, s.vRegional);
    txtNumInca->setText(s.vNumInca2);
    txtDescInca->setText(s.vDescInca2);
    txtBoletim->setText(numBoletim());

    if (m_bulletin.sitBoletim.value_or(QString()) == QLatin1String("1")) {
        txtmotivrecc->setEnabled(true);
        txtOutEspec->setEnabled(true);
        setInfoColour(txtmotivrecc, true);
        setInfoColour(txtOutEspec, true);
    }
    if (asksPreviousSample()) {
        GroupBox4->setEnabled(true);
        setInfoColour(txtCodAmostDuv, true);
    }
    if (s.vNridedis.trimmed() == QLatin1String("0")) {
        dbcCategoria->hide();
        lblCategoria->hide();
    }

    bool typesResults = false;
    try {
        typesResults =
            OlderSamples::districtTypesResults(m_db, vetra::ui::toInt(s.vRegional.section(QLatin1Char(' '), 0, 0)));
    } catch (const std::exception &) {
        // This step's failures leave the result group hidden.
    }
    if (typesResults) {
        setTabOrder(GroupBox1, GroupBox4);
        setTabOrder(GroupBox4, GroupBox3);
        setTabOrder(GroupBox3, grbResultdo);
        setTabOrder(grbResultdo, GroupBox6);
        GroupBox3->show();
        grbResultdo->show();
        resize(width(), 555);
    } else {
        grbResultdo->hide();
        resize(width(), 445);
    }
}

void TfrmSequencias::closeEvent(QCloseEvent *event)
{
    grbResultdo->setEnabled(true);
    vetra::ui::Screen::closeEvent(event);
}

// Modes

void TfrmSequencias::openMode(const QString &mode)
{
    m_vModo = mode;
    txtBoletim->setEnabled(false);
    txtCodAmostra->setEnabled(true);
    HabilitaCampos();
}

void TfrmSequencias::btnAlterarClick()
{
    openMode(QStringLiteral("a"));
}

void TfrmSequencias::btnConsultarClick()
{
    openMode(QStringLiteral("c"));
}

void TfrmSequencias::btnExcluirClick()
{
    openMode(QStringLiteral("e"));
}

void TfrmSequencias::HabilitaCampos()
{
    static const QHash<QString, QString> captions{{QStringLiteral("i"), QStringLiteral("&Incluir")},
                                                  {QStringLiteral("a"), QStringLiteral("&Alterar")},
                                                  {QStringLiteral("c"), QStringLiteral("&Consultar")},
                                                  {QStringLiteral("e"), QStringLiteral("&Excluir")}};
    btnOk->setText(captions.value(m_vModo, QStringLiteral("&OK")));
    GroupBox1->setEnabled(false);
    GroupBox3->setEnabled(true);
    GroupBox6->setEnabled(true);
    if (m_vModo == QLatin1String("c"))
        txtCodAmostra->setEnabled(true);
    if (m_vModo == QLatin1String("i")) {
        if (GroupBox4->isEnabled())
            txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
    } else {
        txtCodAmostra->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmSequencias::DesabilitaCampos()
{
    btnOk->setText(QStringLiteral("&OK"));
    GroupBox1->setEnabled(true);
    GroupBox3->setEnabled(false);
    GroupBox6->setEnabled(false);
}

void TfrmSequencias::LimpaCampos()
{
    txtCodAmostra->setEnabled(true);
    for (QLineEdit *edit : {txtBoletim, txtCodAmostra, txtsetor, txtQuart, txtProprietario, txtCodLograd, txtseqlograd,
                            txttipolograd, txtdesclograd, txtNum, txtApto, txtNomeCao, txtOutEspec, txtCodAmostDuv,
                            mkeLote})
        edit->clear();
    for (QComboBox *combo : {cbbSexo, txtmotivrecc, dbcDistrito, dbcCategoria, dblInquerito, cbbMetodo, cbbResultado,
                             cbbSegundaColeta})
        combo->setCurrentIndex(-1);
    GroupBox3->setEnabled(true);
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::btnCancelarClick()
{
    LimpaCampos();
    txtBoletim->setText(numBoletim());
}

void TfrmSequencias::btnFinalizarClick()
{
    LimpaCampos();
    DesabilitaCampos();
}

void TfrmSequencias::btnSairClick()
{
    GroupBox4->setEnabled(false);
    txtmotivrecc->setEnabled(false);
    txtOutEspec->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodAmostDuv, txtmotivrecc, txtOutEspec})
        setInfoColour(w, false);
    close();
}

void TfrmSequencias::btnIncluirClick()
{
    QChar letter = QLatin1Char('A');
    if (!txtBoletim->text().isEmpty()) {
        const BulletinKey key{m_bulletin.bulletin.numinca, session().vNridedis.trimmed().toInt(),
                              vetra::ui::toInt(txtBoletim->text())};
        const QString last = SampleCode::lastCode(m_db, key);
        // After the last letter (or an odd one) the proposal stays where it was.
        letter = SampleCode::nextLetter(last, SampleScreen::Older).value_or(SampleCode::letterOf(last));
    }
    m_vModo = QStringLiteral("i");
    HabilitaCampos();
    txtsetor->setEnabled(true);
    txtsetor->setFocus(Qt::OtherFocusReason);

    if (!messages().confirm(QStringLiteral("Deseja Cadastrar o Início da Sequência"), this)) {
        txtCodAmostra->setEnabled(true);
        txtBoletim->setText(numBoletim());
        txtsetor->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtBoletim->setText(numBoletim());
    txtCodAmostra->setText(session().vNridedis2.left(1) + letter + numBoletim());
    if (asksPreviousSample())
        txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
    else
        txtsetor->setFocus(Qt::OtherFocusReason);
}

// Leaving the sample code

void TfrmSequencias::txtCodAmostraExit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    const auto done = qScopeGuard([this] { m_inExit = false; });
    const vetra::framework::Session &s = session();
    const QString code = txtCodAmostra->text().trimmed();
    const bool liberador = !s.vNomeLiberador.isEmpty();
    bool changeRefused = false;

    if (!code.isEmpty() && (m_vModo == QLatin1String("e") || m_vModo == QLatin1String("i") || m_vModo == QLatin1String("a"))) {
        const vetra::canine_survey::OlderSampleCode found =
            OlderSamples::codeInBulletins(m_db, code, s.vNumInca.trimmed().toInt());
        const int count = found.count;
        if (m_vModo == QLatin1String("e")) {
            if (count > 0 && !liberador) {
                messages().info(QStringLiteral("Este registro não pode ser excluído!"), this);
                btnOk->setEnabled(false);
                return;
            }
        } else {
            const bool sentToLab = count > 0 && found.sentToLab;
            if (count > 0 && !liberador && sentToLab) {
                messages().info(QStringLiteral("Esta amostra não pode ser alterada!"), this);
                GroupBox4->setEnabled(false);
                GroupBox3->setEnabled(false);
                btnOk->setEnabled(false);
                changeRefused = true;
            } else {
                btnOk->setEnabled(true);
                GroupBox3->setEnabled(true);
                const QString category = found.catBoletim;
                GroupBox4->setEnabled(category == QLatin1String("IN") || category == QLatin1String("MO")
                                      || category == QLatin1String("CP"));
            }
        }
    }

    if (!code.isEmpty()) {
        if (!SampleCode::isLetter(SampleCode::letterOf(code), SampleScreen::Older)) {
            messages().warning(nonConformingCode, this);
            txtCodAmostra->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QString bulletin = txtBoletim->text();
        if (code.left(1) != s.vNridedis2.left(1) || code.mid(2, bulletin.size()) != bulletin) {
            messages().warning(nonConformingCode, this);
            txtCodAmostra->setFocus(Qt::OtherFocusReason);
            return;
        }

        txtCodAmostra->setEnabled(false);
        vetra::db::Query queZPDR(m_db);
        OlderSamples::openSample(queZPDR, code, s.vNumInca3.trimmed().toInt());
        const bool inserting = m_vModo == QLatin1String("i");
        if (!queZPDR.isEmpty() && inserting) {
            messages().info(QStringLiteral("Amostra já Cadastrado na Base de Dados"), this);
            LimpaCampos();
            txtBoletim->setText(numBoletim());
            txtCodAmostra->clear();
            txtCodAmostra->setEnabled(true);
            txtCodAmostra->setFocus(Qt::OtherFocusReason);
        } else if (!queZPDR.isEmpty()) {
            if (!changeRefused)
                btnOk->setEnabled(true);
            if (queZPDR.field(QStringLiteral("confamostra")).asString().trimmed() == QLatin1String("OK")
                && s.vCdatisan2.trimmed() != QLatin1String("SUP")) {
                messages().warning(confirmedMessage, this);
                GroupBox3->setEnabled(false);
                GroupBox4->setEnabled(false);
                btnOk->setEnabled(false);
            }
            showSample(queZPDR);
        } else if (!inserting) {
            dblInquerito->setCurrentIndex(-1);
            messages().info(QStringLiteral("Amostra não Cadastrado na Base de Dados"), this);
            LimpaCampos();
            txtCodAmostra->clear();
            txtCodAmostra->setEnabled(true);
            txtCodAmostra->setFocus(Qt::OtherFocusReason);
        }
    }
    fillMethods();
}

void TfrmSequencias::showSample(vetra::db::Query &row)
{
    const auto text = [&row](const char *column) { return row.field(QString::fromLatin1(column)).asString().trimmed(); };
    const QString cczDistrito = text("CCZDistrito");
    const QChar digit = cczDistrito.isEmpty() ? QChar() : cczDistrito.at(0);
    dbcDistrito->setCurrentIndex(digit >= QLatin1Char('1') && digit <= QLatin1Char('9') ? digit.digitValue() - 1 : -1);
    dbcCategoria->setCurrentIndex(QStringList{QStringLiteral("CA"), QStringLiteral("OC"), QStringLiteral("RC"),
                                              QStringLiteral("AD")}
                                      .indexOf(text("CCZCategoria").left(2)));
    txtBoletim->setText(text("numboletim"));
    txtCodAmostra->setText(text("codamostra"));
    txtsetor->setText(text("nrsetctm"));
    txtQuart->setText(text("numquart"));
    txtProprietario->setText(text("nompropri"));
    txtCodLograd->setText(text("codlograd"));
    txtseqlograd->setText(text("seqlograd"));
    txttipolograd->setText(text("tipolograd"));
    txtdesclograd->setText(text("desclograd"));
    txtNum->setText(text("numendprop"));
    txtApto->setText(text("aptocomprop"));
    txtNomeCao->setText(text("nomecao"));
    txtmotivrecc->setCurrentIndex(row.field(QStringLiteral("motivorecusa")).asInt());
    txtOutEspec->setText(text("outmotivrec"));
    txtCodAmostDuv->setText(text("codamostduvmon"));
    cbbSexo->setCurrentIndex(text("CaoSexo") == QLatin1String("M") ? 0 : 1);
    if (!txtCodAmostDuv->text().isEmpty())
        dblInquerito->setCurrentIndex(dblInquerito->findData(row.field(QStringLiteral("NumincaDuvMon")).asInt()));
    else
        dblInquerito->setCurrentIndex(-1);
}

void TfrmSequencias::fillMethods()
{
    cbbMetodo->clear();
    cbbSegundaColeta->clear();
    const QString material = m_bulletin.tipoMat.value_or(QString());
    if (material.isEmpty())
        return;
    const QStringList methods = OlderSamples::methods(m_db, vetra::ui::toInt(material), resultDistrict());
    cbbMetodo->addItems(methods);
    cbbSegundaColeta->addItems(methods);
    cbbMetodo->setCurrentIndex(-1);
    cbbSegundaColeta->setCurrentIndex(-1);
}

// Checks and saves

bool TfrmSequencias::ValidaCampos()
{
    const vetra::framework::Session &s = session();
    txtDescInca->setText(s.vDescInca);
    const QString code = txtCodAmostra->text().trimmed();
    const QString bulletin = txtBoletim->text().trimmed();
    const bool central = centralLevel();
    const QString situation = m_bulletin.sitBoletim.value_or(QString());
    const QString category = m_bulletin.catBoletim.value_or(QString());

    if (code.size() <= 2)
        return refuse(nullptr, QStringLiteral("Amostra inválida."));
    vetra::ui::toInt(code.left(1));
    if (!bulletin.isEmpty() && code.mid(2) != bulletin)
        return refuse(nullptr, QStringLiteral("Amostra inválida."));
    if (cbbSexo->currentText().isEmpty())
        return refuse(btnCancelar, QStringLiteral("Falta informar o sexo do animal."));
    if (txtNumInca->text().isEmpty() || txtDescInca->text().isEmpty())
        return refuse(btnCancelar, QStringLiteral("Seleção Obrigatório do Inquérito Canino"));
    if (txtBoletim->text().isEmpty())
        return refuse(nullptr, QStringLiteral("Número do boletim inválido."));
    if (code.isEmpty())
        return refuse(txtCodAmostra, QStringLiteral("Código da Amostra Obrigatório"));
    if (code == code.left(1) + QStringLiteral("O") + bulletin)
        return refuse(txtCodAmostra, QStringLiteral("Limite para o Código da Amostra Ultrapassado"));
    if (txtQuart->text().trimmed().isEmpty() && !central)
        return refuse(txtQuart, QStringLiteral("Número do Quarteirão Obrigatório"));
    if (situation == QLatin1String("0") && txtProprietario->text().trimmed().isEmpty())
        return refuse(txtProprietario, QStringLiteral("Proprietário Obrigatório - Casa Trabalhada"));
    if (code.isEmpty())
        return refuse(txtBoletim, QStringLiteral("Código de Amostra Obrigatório"));
    if (!central) {
        if (txtCodLograd->text().trimmed().isEmpty())
            return refuse(txtdesclograd, QStringLiteral("Código do Logradouro Obritatório"));
        if (txttipolograd->text().trimmed().isEmpty())
            return refuse(txtdesclograd, QStringLiteral("Tipo do Logradouro Inválido"));
        if (txtdesclograd->text().trimmed().isEmpty())
            return refuse(txtdesclograd, QStringLiteral("Logradouro Inválido"));
        if (txtNum->text().trimmed().isEmpty())
            return refuse(txtNum, QStringLiteral("Número da Residência Inválido"));
    }
    if (situation == QLatin1String("0") && txtNomeCao->text().trimmed().isEmpty())
        return refuse(txtNomeCao, QStringLiteral("Cão Obrigatório - Casa Trabalhada"));
    if (situation == QLatin1String("1") && txtmotivrecc->currentIndex() <= 0)
        return refuse(txtmotivrecc, QStringLiteral("Situação Obrigatório - Casa não Trabalhada"));
    if (txtmotivrecc->currentIndex() == 6 && txtOutEspec->text().trimmed().isEmpty())
        return refuse(txtmotivrecc,
                      QStringLiteral("Situação é igual a \"Outros\", Campo \"Especificar\" Obrigatório"));
    const bool noPrevious = txtCodAmostDuv->text().trimmed().isEmpty();
    if (category == QLatin1String("MO") && noPrevious)
        return refuse(txtCodAmostDuv,
                      QStringLiteral("Histórico Monitorar, Código da Amostra Monitorar/Inconclusivo Obrigatório"));
    if (category == QLatin1String("IN") && noPrevious)
        return refuse(txtCodAmostDuv,
                      QStringLiteral("Histórico Inconclusivo, Código da Amostra Monitorar/Inconclusivo Obrigatório"));
    return true;
}

void TfrmSequencias::btnOkClick()
{
    if (txtseqlograd->text().isEmpty()) {
        messages().info(QStringLiteral("Um código no preenchimento do campo de logradouro esta faltando.\r"
                                       "Digite novamente o logradouro."),
                        this);
        return;
    }
    if (txtCodLograd->text().isEmpty()) {
        messages().info(QStringLiteral("Falta digitar o código do logradouro."), this);
        return;
    }
    if (GroupBox4->isEnabled()) {
        const QString previous = txtCodAmostDuv->text().trimmed();
        if (previous.isEmpty()) {
            messages().info(QStringLiteral("Falta preencher o código da amostra anterior!"), this);
            return;
        }
        if (dblInquerito->currentIndex() < 0) {
            messages().info(QStringLiteral("Falta selecionar o inquérito da amostra anterior!"), this);
            return;
        }
        if (!OlderSamples::sampleExists(m_db, previous, dblInquerito->currentData())) {
            messages().info(QStringLiteral("Amostra anterior  não localizada!"), this);
            return;
        }
    }
    if (m_vModo == QLatin1String("a"))
        AlteraRegistro();
    else if (m_vModo == QLatin1String("e"))
        ExcluiRegistro();
    else if (m_vModo == QLatin1String("i"))
        IncluiRegistro();
    if (isVisible() && GroupBox4->isEnabled())
        txtCodAmostDuv->setFocus(Qt::OtherFocusReason);
}

std::pair<QVariant, QVariant> TfrmSequencias::coordinates()
{
    vetra::registers::AddressGeocoding geocoding(m_db);
    const vetra::registers::GeocodedAddress found =
        geocoding.locate(vetra::ui::toInt(txtCodLograd->text()), vetra::ui::toInt(txtNum->text()));
    return {found.x ? QVariant(*found.x) : QVariant(), found.y ? QVariant(*found.y) : QVariant()};
}

TfrmSequencias::Values TfrmSequencias::typedValues(const QDateTime &serverTime, bool insert)
{
    Values v;
    const QString distrito = dbcDistrito->currentText();
    const QString categoria = dbcCategoria->currentText();
    if (insert) {
        if (!distrito.isEmpty() && dbcDistrito->isVisible())
            v.add(QStringLiteral("CCZDistrito"), vetra::ui::toInt(distrito.left(4)));
        if (!categoria.isEmpty() && dbcCategoria->isVisible())
            // Empty text, not NULL, when no category is shown.
        v.add(QStringLiteral("CCZCategoria"), categoria.isEmpty() ? QStringLiteral("") : categoria);
    } else {
        v.add(QStringLiteral("CCZDistrito"), distrito.isEmpty() ? QVariant() : QVariant(vetra::ui::toInt(distrito.left(4))));
        // Empty text, not NULL, when no category is shown.
        v.add(QStringLiteral("CCZCategoria"), categoria.isEmpty() ? QStringLiteral("") : categoria);
    }
    v.add(QStringLiteral("cdauxdig"), session().vCdauxsan2);
    v.add(QStringLiteral("dtdigsequencia"), QDateTime(serverTime.date(), QTime(0, 0)));

    const auto whenTyped = [&v](const QString &column, QLineEdit *edit, bool number) {
        const QString text = edit->text().trimmed();
        if (!text.isEmpty())
            v.add(column, number ? QVariant(vetra::ui::toInt(text)) : QVariant(text));
    };
    const QString block = txtQuart->text().trimmed();
    if (!block.isEmpty()) // kept as a number: no leading zeros
        v.add(QStringLiteral("numquart"), QString::number(vetra::ui::toInt(block)));
    whenTyped(insert ? QStringLiteral("num_setr") : QStringLiteral("nrsetctm"), txtsetor, true);
    v.add(QStringLiteral("nompropri"), textOrNull(txtProprietario->text()));
    whenTyped(QStringLiteral("codlograd"), txtCodLograd, true);
    whenTyped(QStringLiteral("seqlograd"), txtseqlograd, true);
    whenTyped(QStringLiteral("tipolograd"), txttipolograd, false);
    whenTyped(QStringLiteral("desclograd"), txtdesclograd, false);
    whenTyped(QStringLiteral("numendprop"), txtNum, true);
    v.add(QStringLiteral("aptocomprop"), textOrNull(txtApto->text()));
    v.add(QStringLiteral("nomecao"), textOrNull(txtNomeCao->text()));
    const int reason = txtmotivrecc->currentIndex();
    v.add(QStringLiteral("motivorecusa"), reason >= 1 ? QVariant(reason) : QVariant());
    v.add(QStringLiteral("outmotivrec"), reason == 6 ? textOrNull(txtOutEspec->text()) : QVariant());
    const QString previous = txtCodAmostDuv->text().trimmed();
    const bool withPrevious = !previous.isEmpty();
    v.add(QStringLiteral("codamostduvmon"), withPrevious ? QVariant(previous) : QVariant());
    v.add(QStringLiteral("NumincaDuvMon"),
          withPrevious && dblInquerito->currentIndex() >= 0 ? dblInquerito->currentData() : QVariant());
    v.add(QStringLiteral("CaoSexo"), cbbSexo->currentText());

    if (!txtCodLograd->text().trimmed().isEmpty() && !txtNum->text().trimmed().isEmpty()) {
        const auto [x, y] = coordinates();
        v.add(QStringLiteral("Cood_X"), x);
        v.add(QStringLiteral("Cood_Y"), y);
        if (insert)
            v.add(QStringLiteral("Cood_OBS"), QStringLiteral(""));
    }
    return v;
}

void TfrmSequencias::IncluiRegistro()
{
    const QDateTime now = m_db.serverNow();
    if (!ValidaCampos())
        return;
    const QString code = txtCodAmostra->text().trimmed();
    Values v;
    v.add(QStringLiteral("codamostra"), code);
    v.add(QStringLiteral("numboletim"), vetra::ui::toInt(txtBoletim->text()));
    v.add(QStringLiteral("numdistrito"), m_bulletin.bulletin.numdistrito);
    v.add(QStringLiteral("numinca"), m_bulletin.bulletin.numinca);
    v.columns += typedValues(now, true).columns;
    v.add(QStringLiteral("Situacao"), QStringLiteral("A"));

    try {
        OlderSamples::insert(m_db, v.columns);
    } catch (const vetra::db::DbError &) {
        messages().info(QStringLiteral("Erro ao gravar!"), this);
        return;
    }

    if (!messages().confirm(QStringLiteral("Amostra cadastrada com sucesso, deseja continuar?"), this,
                            {}, QMessageBox::Yes)) {
        closeBulletin();
        return;
    }
    const QString next = code.left(1) + QChar(SampleCode::letterOf(code).unicode() + 1) + txtBoletim->text();
    txtCodAmostra->setText(next);
    txtNomeCao->clear();
    txtCodAmostDuv->clear();
    dblInquerito->setCurrentIndex(-1);
    dbcDistrito->setCurrentIndex(-1);
    dbcCategoria->setCurrentIndex(-1);
    txtQuart->setFocus(Qt::OtherFocusReason);
    if (next == code.left(1) + QStringLiteral("O") + txtBoletim->text()) {
        messages().info(QStringLiteral("Amostras para o boletim completas"), this);
        LimpaCampos();
        DesabilitaCampos();
        closeBulletin();
    }
}

void TfrmSequencias::closeBulletin()
{
    GroupBox4->setEnabled(false);
    txtmotivrecc->setEnabled(false);
    txtOutEspec->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{txtCodAmostDuv, txtmotivrecc, txtOutEspec})
        setInfoColour(w, false);
    accept();
}

void TfrmSequencias::AlteraRegistro()
{
    const QDateTime now = m_db.serverNow();
    if (!ValidaCampos())
        return;
    const Values v = typedValues(now, false);
    try {
        OlderSamples::alter(m_db, v.columns, txtCodAmostra->text().trimmed(), m_bulletin.bulletin.numdistrito,
                            session().vNumInca3.trimmed().toInt());
        messages().info(QStringLiteral("Registro alterado com sucesso!"), this);
    } catch (const vetra::db::DbError &) {
        messages().warning(sqlFailure, this);
    }
    txtCodAmostra->setEnabled(false);
}

void TfrmSequencias::ExcluiRegistro()
{
    if (!ValidaCampos())
        return;
    if (!messages().confirm(QStringLiteral("Deseja Excluir o Registro Selecionado?"), this))
        return;
    // The canine cascade: the sample's exams and marks go with it, its collar goes back to the
    // team, and the deletion is logged, in one transaction.
    const BulletinKey key{session().vNumInca3.trimmed().toInt(), m_bulletin.bulletin.numdistrito,
                          vetra::ui::toInt(txtBoletim->text())};
    const auto outcome = vetra::canine_survey::SampleDeletion::deleteSample(
        m_db, key, txtCodAmostra->text().trimmed(), vetra::canine_survey::DeletionActor::fromSession());
    if (!outcome.deleted)
        messages().warning(sqlFailure, this);
    LimpaCampos();
    txtCodAmostra->setFocus(Qt::OtherFocusReason);
}

// Look-ups while the sample is typed

void TfrmSequencias::txtsetorExit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    const auto done = qScopeGuard([this] { m_inExit = false; });
    QString sector = txtsetor->text().trimmed();
    if (sector.isEmpty())
        return;
    if (sector.size() == 1) {
        sector.prepend(QLatin1Char('0'));
        txtsetor->setText(sector);
    }
    const QString area = m_bulletin.area.value_or(QString()).trimmed();
    if (OlderSamples::sectorInArea(m_db, vetra::ui::toInt(area), vetra::ui::toInt(sector)))
        return;
    const bool anywhere = OlderSamples::sectorExists(m_db, vetra::ui::toInt(sector));
    messages().info(!anywhere ? QStringLiteral("Setor não cadastrado!")
                                       : QStringLiteral("Setor não cadastrado na área ") + area + QStringLiteral(" !"),
                    this);
    txtsetor->clear();
    txtsetor->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::txtQuartExit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    const auto done = qScopeGuard([this] { m_inExit = false; });
    if (txtQuart->text().trimmed().isEmpty())
        return;
    const QString block = vetra::canine_survey::SampleBlock::normalized(txtQuart->text());
    txtQuart->setText(block);
    const int area = vetra::ui::toInt(m_bulletin.area.value_or(QString()));
    const QString sectorText = txtsetor->text().trimmed();
    const std::optional<int> sector =
        sectorText.isEmpty() ? std::nullopt : std::optional<int>(vetra::ui::toInt(sectorText));

    const auto found = [&](bool byArea, bool bySector, const QString &status) {
        if (bySector && !sector)
            return false;
        return OlderSamples::blockFound(m_db, block, byArea ? std::optional<int>(area) : std::nullopt,
                                        bySector ? sector : std::nullopt, status);
    };
    QString problem;
    if (found(true, true, QStringLiteral("ATIVO")))
        return;
    if (found(true, true, QStringLiteral("INATIVO")))
        problem = QStringLiteral("Quadra inativa!");
    else if (found(true, false, {}))
        problem = QStringLiteral("Quadra em outro setor!");
    else if (found(false, true, {}))
        problem = QStringLiteral("Quadra em outro área!");
    else
        problem = QStringLiteral("Quadra não cadastrada!!");
    messages().info(problem, this);
}

namespace {

vetra::registers::StreetEdits streetEdits(TfrmSequencias *s)
{
    return {s->txtCodLograd, s->txtseqlograd, s->txttipolograd, s->txtdesclograd};
}

} // namespace

void TfrmSequencias::BitBtn1Click()
{
    const QString block = txtQuart->text().trimmed();
    if (block.isEmpty())
        return;
    // Tag 1; the street reaches the sample only while one is being added or changed.
    const vetra::registers::BlockStreetSearch search{1, txtsetor->text().trimmed(), block,
                                                     [this](const StreetHandBack &street) {
                                                         if (!okEditing())
                                                             return;
                                                         vetra::registers::writeStreetToEdits(street, streetEdits(this));
                                                         txtProprietario->setFocus(Qt::OtherFocusReason);
                                                     }};
    vetra::framework::screens().open(QStringLiteral("TfrmPesquisaLograd"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, search); });
}

void TfrmSequencias::txtCodLogradEnter()
{
    const QString code = txtCodLograd->text().trimmed();
    if (code.isEmpty()) {
        focusNextChild();
        return;
    }
    showStreets(vetra::registers::StreetViewSearch::byCode(vetra::ui::toInt(code)));
}

void TfrmSequencias::txtdesclogradEnter()
{
    const QString name = txtdesclograd->text().trimmed();
    if (name.isEmpty()) {
        focusNextChild();
        return;
    }
    showStreets(vetra::registers::StreetViewSearch::byNamePrefix(name));
}

void TfrmSequencias::showStreets(const vetra::registers::StreetViewSearch &search)
{
    const auto take = [this](const StreetHandBack &street) {
        vetra::registers::writeStreetToEdits(street, streetEdits(this));
        txtNum->setFocus(Qt::OtherFocusReason);
    };
    if (vetra::registers::offerStreets(this, m_db, search, 1, txtdesclograd->text(), take))
        return;
    vetra::registers::clearStreetEdits(streetEdits(this));
    txtdesclograd->setFocus(Qt::OtherFocusReason);
}

void TfrmSequencias::dblInqueritoExit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    const auto done = qScopeGuard([this] { m_inExit = false; });
    const QString code = txtCodAmostDuv->text().trimmed();
    if (code.isEmpty() || dblInquerito->currentIndex() < 0)
        return;
    vetra::db::Query q(m_db);
    OlderSamples::openPreviousSample(q, code, dblInquerito->currentData());
    if (q.isEmpty()) {
        messages().info(QStringLiteral("Amostra não encontrado."), this);
        txtCodAmostDuv->clear();
        return;
    }
    const auto text = [&q](const char *column) { return q.field(QString::fromLatin1(column)).asString().trimmed(); };
    txtQuart->setText(text("numquart"));
    txtProprietario->setText(text("nompropri"));
    txtCodLograd->setText(text("codlograd"));
    txtseqlograd->setText(text("seqlograd"));
    txttipolograd->setText(text("tipoLograd"));
    txtdesclograd->setText(text("descLograd"));
    txtNum->setText(text("numendProp"));
    txtApto->setText(text("aptocomprop"));
    txtNomeCao->setText(text("Nomecao"));
    cbbSexo->setCurrentIndex(QStringList{QStringLiteral("M"), QStringLiteral("F")}.indexOf(text("caoSexo")));
    if (cbbSexo->isEnabled() && GroupBox3->isEnabled())
        cbbSexo->setFocus(Qt::OtherFocusReason);
}

// The result group

void TfrmSequencias::batchQuery(vetra::db::Query &q, const QString &methodItem)
{
    OlderSamples::prepareBatches(q, vetra::ui::toInt(methodId(methodItem)), resultDistrict());
}

void TfrmSequencias::openBatches(const QString &methodItem)
{
    TfrmNumeroLote dialog([this](const QString &number) { mkeLote->setText(number); }, this);
    batchQuery(dialog.qryLote(), methodItem);
    dialog.qryLote().open();
    dialog.exec();
}

void TfrmSequencias::cbbMetodoExit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    const auto done = qScopeGuard([this] { m_inExit = false; });
    const QString method = cbbMetodo->currentText();
    if (method.isEmpty())
        return;
    vetra::db::Query batches(m_db);
    batchQuery(batches, method);
    batches.open();
    if (batches.isEmpty()) {
        messages().info(QStringLiteral("Nenhum lote cadastrado para este MÉTODO.\r"
                                       "O laboratório deverá cadastrar previamente um lote de exame para ser "
                                       "utilizado em sua regional."),
                        this);
        return;
    }
    if (batches.recordCount() == 1)
        mkeLote->setText(batches.field(0).asString());
    else
        openBatches(method);
    refreshResults(method);
}

void TfrmSequencias::refreshResults(const QString &methodItem)
{
    cbbResultado->clear();
    cbbResultado->addItems(OlderSamples::results(m_db, vetra::ui::toInt(methodId(methodItem))));
    cbbResultado->setCurrentIndex(-1);
}

void TfrmSequencias::mkeLoteExit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    const auto done = qScopeGuard([this] { m_inExit = false; });
    const QString method = cbbMetodo->currentText();
    const QString batch = mkeLote->text().trimmed();
    if (method.isEmpty() || batch.isEmpty() || !okEditing())
        return;
    if (txtCodAmostra->text().trimmed().isEmpty()) {
        messages().info(QStringLiteral("Amostra não localizada! "), this);
        return;
    }
    const QString district = txtCodAmostra->text().left(1) + QStringLiteral("000");
    if (!OlderSamples::batchRegistered(m_db, batch, vetra::ui::toInt(district),
                                       method.mid(method.indexOf(QLatin1Char(' ')) + 3)))
        messages().info(QStringLiteral("Número do lote não localizado!\r"
                                       "O lote está relaciondado com o distrito e o método selecionado. Neste caso "
                                       "distrito ")
                            + district + QStringLiteral(" e método ") + method,
                        this);
}

void TfrmSequencias::BitBtn3Click()
{
    if (txtCodAmostra->text().trimmed().isEmpty()) {
        messages().info(QStringLiteral("O código da amostra deve ser informado para localização do número do lote."), this);
        return;
    }
    if (cbbMetodo->currentText().isEmpty()) {
        messages().info(QStringLiteral("O método deve ser informado para localização do número do lote."), this);
        return;
    }
    openBatches(cbbMetodo->currentText());
}

// Keys and exits
