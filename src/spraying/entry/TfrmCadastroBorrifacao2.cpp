#include "spraying/entry/TfrmCadastroBorrifacao2.h"

#include "framework/FormBuilder.h"
#include "registers/street_prompts/StreetOffer.h"
#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"
#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingEntry.h"
#include "spraying/entry/BulletinPrint.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"
#include "registers/records/streets/StreetLists.h"
#include "registers/records/streets/StreetViewSearch.h"
#include "spraying/records/SprayingLookups.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::DbEdit;
using vetra::ui::messages;
using Action = vetra::ui::DatasetActions::Action;

namespace sp = vetra::spraying;

const QColor TfrmCadastroBorrifacao2::inUseColour(255, 255, 255);
const QColor TfrmCadastroBorrifacao2::idleColour(227, 227, 227);

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kDeleteQuestion = QStringLiteral("O registro será excluído definitivamente. Deseja continuar.");
const QString kFull = QStringLiteral("É impossível inserir alem de vinte item em um boletim.\rOperação cancelada!");
const QString kMaxLoad = QStringLiteral(
    "A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de inseticida.");
const QString kOnlyLast = QStringLiteral("Somente ultimo item poderá ser excluído.");

const QString cSeqbole = QStringLiteral("seqbole");
const QString cQuadra = QStringLiteral("numquat");
const QString cProprietario = QStringLiteral("nomprop");
const QString cCodLograd = QStringLiteral("codlogr");
const QString cSeqLograd = QStringLiteral("seqlogr");
const QString cTipoLograd = QStringLiteral("tiplogr");
const QString cDescLograd = QStringLiteral("deslogr");
const QString cNumero = QStringLiteral("numende");
const QString cComplemento = QStringLiteral("numapto");
const QString cCarga = QStringLiteral("quacarg");
const QString cProduto = QStringLiteral("proutil");
const QString cUnidade = QStringLiteral("uniborr");
const QString cMotivo = QStringLiteral("motirec");
const QString cSituacao = QStringLiteral("SituacaoBoletim");
const QString cAmostra = QStringLiteral("codamp");
const QString cInquerito = QStringLiteral("CodampInq");

// The button that opens the screen carries no form tag: the group's rights on the spraying
// bulletins of menu entry 506 gate its insert, change and delete, as they gate the houses' editor.
constexpr int bulletinForm = 506;

const QStringList headerKey{QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis")};

vetra::framework::MasterDetailScreen::Table headerTable()
{
    return {QStringLiteral("zk740051"),
            headerKey,
            QStringLiteral("numbole"),
            {QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("areabrg"),
             QStringLiteral("datborr"), QStringLiteral("agesani"), QStringLiteral("semepid"), QStringLiteral("catbole"),
             QStringLiteral("numsupe"), QStringLiteral("numdigi"), QStringLiteral("datdigi"), QStringLiteral("emirela"),
             QStringLiteral("CodCadastravel"), QStringLiteral("nridedis"), QStringLiteral("ModificadoPor"),
             QStringLiteral("ModificadiEm"), QStringLiteral("numsitu")},
            {},
            QStringLiteral("numbole"),
            false,
            {QStringLiteral("numdigi"), QStringLiteral("datdigi")}};
}

vetra::framework::MasterDetailScreen::Detail itemsDetail()
{
    QStringList columns = sp::sprayedHouseColumns();
    // The block's sector belongs to the sprayed-house editor.
    columns.removeAll(QStringLiteral("nrsetctm"));
    vetra::framework::MasterDetailScreen::Table table{
        QStringLiteral("zk740052"), QStringList{cSeqbole} + headerKey, {}, columns, {}, cSeqbole};
    return {QStringLiteral("qrySeguencia"),
            table,
            {{QStringLiteral("numbole"), QStringLiteral("numbole")},
             {QStringLiteral("num_idto_oper"), QStringLiteral("num_idto_oper")},
             {QStringLiteral("nridedis"), QStringLiteral("nridedis")}}};
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QStringList listTexts(const QList<sp::CodeLabel> &list)
{
    QStringList texts;
    for (const sp::CodeLabel &c : list)
        texts << QString::number(c.code) + QStringLiteral(" - ") + c.label;
    return texts;
}

// The digit a list item starts with ("1 - Externa" -> 1); null for an empty item or none.
QVariant leadingCode(const QComboBox *list)
{
    bool ok = false;
    const int n = list->currentText().left(1).toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Selects the item of a stored code; no selection for an empty or unknown one.
void selectCode(QComboBox *list, const QVariant &code)
{
    const QString text = vetra::db::FieldValue::toText(code).trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    list->setCurrentIndex(ok && !text.isEmpty() && n >= 0 && n < list->count() && !list->itemText(n).isEmpty() ? n : -1);
}

void setLook(QWidget *field, bool inUse)
{
    QPalette palette = field->palette();
    const QColor colour = inUse ? TfrmCadastroBorrifacao2::inUseColour : TfrmCadastroBorrifacao2::idleColour;
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    field->setPalette(palette);
    field->setFocusPolicy(inUse ? Qt::StrongFocus : Qt::NoFocus);
    if (auto *edit = qobject_cast<DbEdit *>(field))
        edit->link().setReadOnly(!inUse);
    else if (auto *combo = qobject_cast<vetra::ui::DbComboBox *>(field))
        combo->link().setReadOnly(!inUse);
    else
        field->setEnabled(inUse);
}

void moveFocus(QWidget *from)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

QVariant asNumber(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

} // namespace

bool TfrmCadastroBorrifacao2::hasInUseLook(const QWidget *field)
{
    return field->palette().color(QPalette::Base) == inUseColour;
}

TfrmCadastroBorrifacao2::TfrmCadastroBorrifacao2(QWidget *parent)
    : MasterDetailScreen(bulletinForm, headerTable(), parent)
    , m_qryArea(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
    , m_qryAgente(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
    , m_qryInquerito(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    const vetra::framework::Session &s = session();
    setObjectName(QStringLiteral("frmCadastroBorrifacao2"));
    setWindowTitle(QStringLiteral("Operação de Inseticida - Usuário logado: ") + s.vNmauxsan + QLatin1Char(' '));
    setNewRowOnEmptyList(true);
    qryPrincipal().setObjectName(QStringLiteral("qryBoletim"));
    m_qrySeguencia = &addDetail(itemsDetail());
    m_qryArea->setObjectName(QStringLiteral("qryArea"));
    m_qryAgente->setObjectName(QStringLiteral("qryAgente"));
    m_qryInquerito->setObjectName(QStringLiteral("qryInquerito"));

    // The header's tool bar.
    vetra::ui::DatasetActions &a = datasetActions();
    a.useActionListNames();
    useControlShortcuts();
    const auto makeAction = [this](const char *name, const QString &text, const QKeySequence &key,
                                   void (TfrmCadastroBorrifacao2::*handler)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    QAction *actPesquisar = makeAction("actPesquisar", QStringLiteral("Pesquisar"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                       &TfrmCadastroBorrifacao2::actPesquisarExecute);
    QAction *actInformation = makeAction("actInformation", QStringLiteral("Informações..."),
                                         QKeySequence(Qt::CTRL | Qt::Key_I), &TfrmCadastroBorrifacao2::actInformationExecute);
    QAction *actAjuda = makeAction("actAjuda", QStringLiteral("Ajuda"), QKeySequence(Qt::Key_F1),
                                   &TfrmCadastroBorrifacao2::actAjudaExecute);
    QAction *ToolButton24 = makeAction("ToolButton24", QStringLiteral("Imprimir"), {}, &TfrmCadastroBorrifacao2::printExecute);
    // Listed on the pop-up menu only; it does nothing.
    makeAction("actPrint", QStringLiteral("Imprimir..."), {}, nullptr);
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       a.action(Action::First), a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last),
                       nullptr, ToolButton24, actPesquisar, actInformation, actAjuda, nullptr, actFechar()});
    toolBar()->setObjectName(QStringLiteral("ToolBar1"));

    // The district's areas and staff: the district code that starts the unit text.
    const int unitDistrict = s.vRegional.left(4).toInt();
    vetra::spraying::prepareDistrictAreas(*m_qryArea, unitDistrict);
    vetra::spraying::prepareDistrictStaff(*m_qryAgente, unitDistrict);
    vetra::spraying::prepareInquiries(*m_qryInquerito);

    Query &h = qryPrincipal();
    // ---- Header ----
    dbeCodBoletim = makeCodeEdit(QStringLiteral("dbeCodBoletim"), QStringLiteral("numbole"));
    dbeCodBoletim->setFocusPolicy(Qt::NoFocus);
    dbeCodArea = makeDbEdit(QStringLiteral("dbeCodArea"), QStringLiteral("areabrg"), 9, false);
    dbeCodArea->setKind(DbEdit::Kind::Integer);
    dbeDescricaoArea = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dbeDescricaoArea"));
    dbeDescricaoArea->setLookup(*m_qryArea, QStringLiteral("nrideaab"), QStringLiteral("dsideaab"));
    dbeDescricaoArea->bind(h, QStringLiteral("areabrg"));
    dbeAgSanitario = makeDbEdit(QStringLiteral("dbeAgSanitario"), QStringLiteral("agesani"), 9, false);
    dbeAgSanitario->setKind(DbEdit::Kind::Integer);
    dblDescAgSanitario = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDescAgSanitario"));
    dblDescAgSanitario->setLookup(*m_qryAgente, QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan"));
    dblDescAgSanitario->bind(h, QStringLiteral("agesani"));
    dbeDataColeta = makeDbEdit(QStringLiteral("dbeDataColeta"), QStringLiteral("datborr"), 10, false);
    dbeDataColeta->setKind(DbEdit::Kind::Date);
    dbeSemEpi = makeDbEdit(QStringLiteral("dbeSemEpi"), QStringLiteral("semepid"), 0, false);
    dbeSemEpi->setEnabled(false);
    dbeCodSupervisor = makeDbEdit(QStringLiteral("dbeCodSupervisor"), QStringLiteral("numsupe"), 9, false);
    dbeCodSupervisor->setKind(DbEdit::Kind::Integer);
    dblDescSupervisor = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDescSupervisor"));
    dblDescSupervisor->setLookup(*m_qryAgente, QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan"));
    dblDescSupervisor->bind(h, QStringLiteral("numsupe"));
    cbbCategoria = makeField<QComboBox>(QStringLiteral("cbbCategoria"));
    cbbCategoria->addItems(sp::categoryNames());
    cbbCategoria->setCurrentIndex(-1);
    dbeCodCategoria = makeDbEdit(QStringLiteral("dbeCodCategoria"), QStringLiteral("CodCadastravel"), 9, false);
    dbeCodCategoria->setKind(DbEdit::Kind::Integer);
    SpeedButton1 = makeButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    SpeedButton1->setAccessibleName(QStringLiteral("Pesquisar código"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    auto *headerPage = new QWidget;
    auto header = vetra::framework::FormBuilder::grid(headerPage);
    header.row({{QStringLiteral("Boletim"), dbeCodBoletim}})
        .row({{QStringLiteral("Área "), dbeCodArea}, {QStringLiteral("Descrição da Área:"), dbeDescricaoArea}})
        .row({{QStringLiteral("Nº Ag. Sanit.:"), dbeAgSanitario},
              {QStringLiteral("Nome Ag. Sanit.:"), dblDescAgSanitario}})
        .row({{QStringLiteral("Data Borrifação:"), dbeDataColeta}, {QStringLiteral("Seman. Epid.:"), dbeSemEpi}})
        .row({{QStringLiteral("Nº Encarreg.:"), dbeCodSupervisor},
              {QStringLiteral("Nome Encarreg.:"), dblDescSupervisor}})
        .row({{QStringLiteral("Categoria:"), cbbCategoria},
              {QStringLiteral("Código:"), dbeCodCategoria}, SpeedButton1});
    static_cast<QGridLayout *>(header.layout())->setColumnStretch(3, 1);

    // ---- Items ----
    Query &q = *m_qrySeguencia;
    auto *group = new QGroupBox(QStringLiteral("Sequência"));
    group->setObjectName(QStringLiteral("grbSequencia"));
    auto *groupLayout = new QVBoxLayout(group);
    ToolBar2 = new QToolBar(group);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_itemActions = new vetra::ui::DatasetActions(q, this);
    const std::pair<Action, const char *> itemNames[] = {
        {Action::New, "actAppend_Seguencia"},   {Action::Edit, "actEdit_Seguencia"},
        {Action::Delete, "actDelete_Seguencia"}, {Action::Refresh, "actRefresh_Seguencia"},
        {Action::Post, "actPost_Seguencia"},     {Action::Cancel, "actCancel_Seguencia"},
        {Action::First, "actFirst_Seguencia"},   {Action::Prior, "actPrior_Seguencia"},
        {Action::Next, "actNext_Seguencia"},     {Action::Last, "actLast_Seguencia"},
    };
    for (const auto &[which, name] : itemNames) {
        QAction *action = m_itemActions->action(which);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut({});
        ToolBar2->addAction(action);
    }
    m_itemActions->action(Action::Next)->setText(QStringLiteral("Próximo"));
    m_itemActions->action(Action::Last)->setText(QStringLiteral("Último"));
    // Novo and Alterar of the houses work whatever the houses' state; their handlers decide.
    m_itemActions->setFollowsState(false);
    // A house added, changed or deleted is a change of its bulletin: the same rights gate it.
    m_itemActions->setAllowed(Action::New, rights().alterar);
    m_itemActions->setAllowed(Action::Edit, rights().alterar);
    m_itemActions->setAllowed(Action::Delete, rights().excluir);
    m_itemActions->setHandler(Action::New, [this] { actAppend_SeguenciaExecute(); });
    m_itemActions->setHandler(Action::Edit, [this] { actEdit_SeguenciaExecute(); });
    m_itemActions->setHandler(Action::Delete, [this] { actDelete_SeguenciaExecute(); });
    m_itemActions->setHandler(Action::Refresh, [this] {
        m_qrySeguencia->cancel();
        openItems();
    });
    m_itemActions->setHandler(Action::Post, [this] { saveBulletin(); });
    m_itemActions->setHandler(Action::Cancel, [this] { actCancel_SeguenciaExecute(); });
    groupLayout->addWidget(ToolBar2);

    auto *itemFields = new QWidget;
    const auto edit = [&](const char *name, const QString &column, DbEdit::Kind kind, bool upper = false) {
        auto *e = makeField<DbEdit>(QString::fromLatin1(name));
        e->setKind(kind, kind == DbEdit::Kind::Decimal ? 2 : -1);
        e->setUpperCase(upper);
        e->bind(q, column);
        return e;
    };
    const auto list = [&](const char *name, const QStringList &items) {
        auto *c = makeField<QComboBox>(QString::fromLatin1(name));
        c->addItems(items);
        c->setCurrentIndex(-1);
        return c;
    };
    dbeSeguencia = edit("dbeSeguencia", cSeqbole, DbEdit::Kind::Text);
    dbeSeguencia->link().setReadOnly(true);
    dbeSeguencia->setFocusPolicy(Qt::NoFocus);
    dbeProprietario = edit("dbeProprietario", cProprietario, DbEdit::Kind::Text, true);
    cbbSituacao = list("cbbSituacao", listTexts(sp::houseSituations()));
    dbeCarga = edit("dbeCarga", cCarga, DbEdit::Kind::Decimal);
    dbcProdUtil = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcProdUtil"));
    dbcProdUtil->addItems(sp::insecticideProducts());
    dbcProdUtil->bind(q, cProduto);
    cbbUnidadeBorrifada = list("cbbUnidadeBorrifada", listTexts(sp::sprayedParts()) << QString());
    cbbMotivo = list("cbbMotivo", listTexts(sp::notSprayedReasons()) << QString());
    dbeQuarteirao = edit("dbeQuarteirao", cQuadra, DbEdit::Kind::Text, true);
    dbeQuarteirao->setMaxLength(7);
    dbeCodLograd = edit("dbeCodLograd", cCodLograd, DbEdit::Kind::Integer);
    dbeSelLograd = edit("dbeSelLograd", cSeqLograd, DbEdit::Kind::Integer);
    dbeSelLograd->link().setReadOnly(true);
    dbeSelLograd->setFocusPolicy(Qt::NoFocus);
    dbeTipoLograd = edit("dbeTipoLograd", cTipoLograd, DbEdit::Kind::Text, true);
    dbeDescLograd = edit("dbeDescLograd", cDescLograd, DbEdit::Kind::Text, true);
    SpeedButton2 = makeButton(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setAccessibleName(QStringLiteral("Pesquisar logradouro"));
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    dbeNumLograd = edit("dbeNumLograd", cNumero, DbEdit::Kind::Integer);
    dbeComplemento = edit("dbeComplemento", cComplemento, DbEdit::Kind::Text, true);
    dbeCodAmostraInq = edit("dbeCodAmostraInq", cAmostra, DbEdit::Kind::Text, true);
    dblDescInq = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDescInq"));
    dblDescInq->setLookup(*m_qryInquerito, QStringLiteral("numinca"), QStringLiteral("descinca"));
    dblDescInq->bind(q, cInquerito);
    dbeObs = edit("dbeObs", QStringLiteral("obsborr"), DbEdit::Kind::Text, true);

    vetra::framework::FormBuilder::grid(itemFields)
        .row({{QStringLiteral("Sequência:"), dbeSeguencia}, {QStringLiteral("Proprietário:"), dbeProprietario, 3}})
        .row({{QStringLiteral(" Situação: "), cbbSituacao}, {QStringLiteral("Qt. carga:"), dbeCarga},
              {QStringLiteral("Produto Utilizado:"), dbcProdUtil}})
        .row({{QStringLiteral("Unidade Borrifada:"), cbbUnidadeBorrifada}, {QStringLiteral("Motivo:"), cbbMotivo},
              {QStringLiteral("Quarteirão:"), dbeQuarteirao}})
        .row({{QStringLiteral("Nº Lograd.:"), dbeCodLograd}, {QStringLiteral("Seg.:"), dbeSelLograd},
              {QStringLiteral("Tipo:"), dbeTipoLograd}})
        .row({{QStringLiteral("Descrição Lograd.:"), dbeDescLograd, 2}, SpeedButton2,
              {QStringLiteral("Número:"), dbeNumLograd}})
        .row({{QStringLiteral("Complemento:"), dbeComplemento},
              {QStringLiteral("Cód. Amostra Inquérito :"), dbeCodAmostraInq},
              {QStringLiteral("Inquérito Canino :"), dblDescInq}})
        .row({{QStringLiteral("Observações:"), dbeObs, 5}});
    groupLayout->addWidget(itemFields);

    dbgPrincipal = new vetra::ui::DbGrid(group);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setFocusPolicy(Qt::NoFocus);
    const std::pair<const char *, const char *> columns[] = {
        {"seqbole", "Amostra"},           {"numbole", "Boletim"},          {"num_idto_oper", "Operação de Inseticida"},
        {"numquat", "Quart."},            {"nomprop", "Proprietário"},     {"codlogr", "Cód. Lograd."},
        {"tiplogr", "Tipo Lograd."},      {"deslogr", "Logradouro"},       {"numende", "Nº Lograd."},
        {"numapto", "Complemento"},       {"quacarg", "Quant. Carga"},     {"proutil", "Produto Utilizado"},
        {"uniborr", "Unidade Borrifada"}, {"motirec", "Motivo Recusa"},    {"obsborr", "OBS:"},
        {"numdigi", "Digitador"},         {"datdigi", "Data Digitação"},   {"codamp", "Cód. Inquérito"},
        {"CodampInq", "Inquérito"},
    };
    for (const auto &[field, title] : columns)
        dbgPrincipal->addColumn(QString::fromLatin1(field), QString::fromUtf8(title));
    dbgPrincipal->bind(q);
    groupLayout->addWidget(dbgPrincipal, 1);

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(headerPage);
    pageLayout->addWidget(group, 1);
    pageControl()->addTab(page, QStringLiteral("Boletim Diário"));

    screenLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 4));
    setStatusPanel(2, s.vNmauxsan);
    setStatusPanel(3, s.vDesOper3 + QStringLiteral(" (de ") + s.vDatInicOper2 + QStringLiteral(" a ") + s.vDatFimOper2
                          + QStringLiteral(")"));
    resize(980, 700);

    // Looks: the register code and the sample fields wait for a category.
    for (QWidget *w : {static_cast<QWidget *>(dbeProprietario), static_cast<QWidget *>(cbbSituacao),
                       static_cast<QWidget *>(dbeCarga), static_cast<QWidget *>(dbcProdUtil),
                       static_cast<QWidget *>(cbbUnidadeBorrifada), static_cast<QWidget *>(cbbMotivo),
                       static_cast<QWidget *>(dbeQuarteirao), static_cast<QWidget *>(dbeCodLograd),
                       static_cast<QWidget *>(dbeTipoLograd), static_cast<QWidget *>(dbeDescLograd),
                       static_cast<QWidget *>(dbeNumLograd), static_cast<QWidget *>(dbeComplemento),
                       static_cast<QWidget *>(dbeObs)})
        setLook(w, true);
    for (QWidget *w : {static_cast<QWidget *>(dbeCodCategoria), static_cast<QWidget *>(dbeCodAmostraInq),
                       static_cast<QWidget *>(dblDescInq)})
        setLook(w, false);
    {
        QPalette grey = dbeSeguencia->palette();
        grey.setColor(QPalette::Base, idleColour);
        dbeSeguencia->setPalette(grey);
        dbeSelLograd->setPalette(grey);
    }

    // Enter in the street fields and in the remarks runs their actions instead of moving on.
    onEnter(dbeCodLograd, [this] { dbeCodLogradEnter(); });
    onEnter(dbeDescLograd, [this] { dbeDescLogradEnter(); });
    onEnter(dbeObs, [this] { dbeObsEnter(); });
    // A changed street code or name no longer names the street found before: typing, no single key.
    const auto forgetsStreet = [this](const QList<QString> &cleared) {
        return [this, cleared](const QKeyEvent *key) {
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (plain && itemEditing() && vetra::registers::changesStreetText(key->key(), key->modifiers())) {
                for (const QString &c : cleared)
                    setItemColumn(c, QVariant());
            }
            return false;
        };
    };
    onKeyPress(dbeCodLograd, forgetsStreet({cSeqLograd, cTipoLograd, cDescLograd}));
    onKeyPress(dbeDescLograd, forgetsStreet({cSeqLograd, cTipoLograd, cCodLograd}));
    // Each exit decides itself where the focus goes.
    onLeave(dbeDataColeta, [this] { dbeDataColetaExit(); return true; });
    onLeave(dbeQuarteirao, [this] { dbeQuarteiraoExit(); return true; });
    onLeave(dbeCarga, [this] { dbeCargaExit(); return true; });
    onLeave(dbeCodAmostraInq, [this] { sampleExit(); return true; });
    onLeave(dblDescInq, [this] { sampleExit(); return true; });

    connect(cbbCategoria, &QComboBox::currentIndexChanged, this, [this] { cbbCategoriaChange(); });
    connect(cbbSituacao, &QComboBox::currentIndexChanged, this, [this] { cbbSituacaoChange(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(&h, &Query::afterScroll, this, [this] { qryBoletimAfterScroll(); });
    connect(&h, &Query::afterOpen, this, [this] { qryBoletimAfterScroll(); });
    connect(&q, &Query::afterScroll, this, [this] { qrySeguenciaAfterScroll(); });
    connect(&q, &Query::afterOpen, this, [this] { qrySeguenciaAfterScroll(); });

    // What the form does as it shows.
    m_qryArea->open();
    m_qryAgente->open();
    m_qryInquerito->open();
    reopenEmpty();
}

TfrmCadastroBorrifacao2::~TfrmCadastroBorrifacao2() = default;

int TfrmCadastroBorrifacao2::district() const
{
    return session().vNridedis.toInt();
}

int TfrmCadastroBorrifacao2::operation() const
{
    return session().vNumIdtoOper.toInt();
}

QWidget *TfrmCadastroBorrifacao2::firstField() const
{
    return dbeCodArea;
}

void TfrmCadastroBorrifacao2::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << QStringLiteral("nridedis = :pdistrito") << QStringLiteral("NUM_IDTO_OPER = :poper");
    params.insert(QStringLiteral("pdistrito"), district());
    params.insert(QStringLiteral("poper"), operation());
}

bool TfrmCadastroBorrifacao2::headerEditing() const
{
    return isEditing();
}

bool TfrmCadastroBorrifacao2::itemEditing() const
{
    return m_qrySeguencia->isEditing();
}

QString TfrmCadastroBorrifacao2::categoryText() const
{
    return cbbCategoria->currentText();
}

void TfrmCadastroBorrifacao2::setItemColumn(const QString &column, const QVariant &value)
{
    if (itemEditing())
        m_qrySeguencia->field(column).setValue(value);
}

void TfrmCadastroBorrifacao2::updateItemCount()
{
    const Query &q = *m_qrySeguencia;
    setStatusPanel(1, QStringLiteral("Qt. registro: ") + QString::number(q.isOpen() ? q.recordCount() : 0));
}

// ---- Bulletin list and houses -------------------------------------------------------------------

void TfrmCadastroBorrifacao2::openItems(const QString &current)
{
    openDetail(0);
    if (!current.isEmpty())
        m_qrySeguencia->locate(cSeqbole, current);
    qrySeguenciaAfterScroll();
}

void TfrmCadastroBorrifacao2::qryBoletimAfterScroll()
{
    if (headerEditing() || m_saving)
        return;
    openItems();
    const QString code = qryPrincipal().isOpen() && !qryPrincipal().isEmpty()
                             ? qryPrincipal().field(QStringLiteral("catbole")).asString().trimmed()
                             : QString();
    {
        const QSignalBlocker block(cbbCategoria);
        cbbCategoria->setCurrentIndex(code.isEmpty() ? -1 : int(sp::categoryNames().indexOf(sp::categoryText(code))));
    }
    cbbCategoriaChange();
}

void TfrmCadastroBorrifacao2::qrySeguenciaAfterScroll()
{
    updateItemCount();
    Query &q = *m_qrySeguencia;
    // The save walks the pending houses: the lists keep what the house being saved shows.
    if (!q.isOpen() || q.state() == Query::State::Insert || m_saving)
        return;
    if (q.isEmpty()) {
        clearLists();
        return;
    }
    const QSignalBlocker block(cbbSituacao);
    selectCode(cbbUnidadeBorrifada, q.field(cUnidade).asVariant());
    selectCode(cbbMotivo, q.field(cMotivo).asVariant());
    selectCode(cbbSituacao, q.field(cSituacao).asVariant());
    cbbSituacaoChange();
}

void TfrmCadastroBorrifacao2::clearLists()
{
    const QSignalBlocker block(cbbSituacao);
    cbbSituacao->setCurrentIndex(-1);
    cbbMotivo->setCurrentIndex(-1);
    cbbUnidadeBorrifada->setCurrentIndex(-1);
}

void TfrmCadastroBorrifacao2::showBulletin(int numbole)
{
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    reopen({QStringLiteral("numbole = :pnumbole"), {{QStringLiteral("pnumbole"), numbole}}});
}

// ---- Rules of the fields ------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::cbbCategoriaChange()
{
    const QString text = cbbCategoria->currentText();
    const QString c2 = text.left(2);
    const QString c = sp::categoryCode(text);
    if (c2 == QLatin1String("CE") || c2 == QLatin1String("AM") || c2 == QLatin1String("RH")) {
        setLook(dbeCodCategoria, true);
    } else {
        setLook(dbeCodCategoria, false);
        if (headerEditing())
            qryPrincipal().field(QStringLiteral("CodCadastravel")).setNull();
    }
    if (sp::categoryNamesSamples(c)) {
        setLook(dbeCodAmostraInq, true);
        setLook(dblDescInq, true);
    } else if (!text.isEmpty()) {
        setLook(dbeCodAmostraInq, false);
        setLook(dblDescInq, false);
    } else {
        return;
    }
    setItemColumn(cAmostra, QVariant());
    setItemColumn(cInquerito, QVariant());
}

void TfrmCadastroBorrifacao2::cbbSituacaoChange()
{
    const QString first = cbbSituacao->currentText().left(1);
    if (first == QLatin1String("0")) {
        setLook(cbbMotivo, false);
        cbbMotivo->setCurrentIndex(-1);
        setItemColumn(cMotivo, QVariant());
        setLook(cbbUnidadeBorrifada, true);
        setLook(dbeCarga, true);
        setLook(dbcProdUtil, true);
    } else if (first == QLatin1String("1")) {
        setLook(cbbMotivo, true);
        setLook(cbbUnidadeBorrifada, false);
        cbbUnidadeBorrifada->setCurrentIndex(-1);
        setLook(dbeCarga, false);
        setLook(dbcProdUtil, false);
        setItemColumn(cUnidade, QVariant());
        setItemColumn(cCarga, QVariant());
        setItemColumn(cProduto, QVariant());
    }
}

void TfrmCadastroBorrifacao2::dbeDataColetaExit()
{
    if (!headerEditing())
        return;
    Query &h = qryPrincipal();
    vetra::ui::FieldLink::updateRecord(h);
    const QDate day = h.field(QStringLiteral("datborr")).asDateTime().date();
    if (day.isValid()) {
        const vetra::framework::Session &s = session();
        const QDate first = QDate::fromString(s.vDatInicOper2.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QDate last = QDate::fromString(s.vDatFimOper2.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if ((first.isValid() && day < first) || (last.isValid() && day > last)) {
            info(QStringLiteral("Data fora da conformidade!"));
            return;
        }
        const std::optional<QString> label = sp::weekLabelOf(h.database(), day);
        if (label) {
            h.field(QStringLiteral("semepid")).setValue(*label);
            return;
        }
        info(QStringLiteral("Semana não!\rVerifique a data da operação de inseticida."));
    }
    h.field(QStringLiteral("semepid")).setNull();
}

void TfrmCadastroBorrifacao2::dbeQuarteiraoExit()
{
    const QString typed = dbeQuarteirao->text().trimmed();
    if (!itemEditing() || typed.isEmpty())
        return;
    const QString block = vetra::registers::BlockNumber::padded(typed);
    setItemColumn(cQuadra, block);
    if (sp::blockPlacesInDistrict(m_qrySeguencia->database(), district(), block).isEmpty()) {
        info(QStringLiteral("Quarteirão não Cadastrado"));
        setItemColumn(cQuadra, QVariant());
    }
}

void TfrmCadastroBorrifacao2::dbeCargaExit()
{
    if (!itemEditing())
        return;
    bool isNumber = false;
    const double load = QString(dbeCarga->text().trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (isNumber && load > sp::maxLoad) {
        info(kMaxLoad);
        setItemColumn(cCarga, QVariant());
    }
}

void TfrmCadastroBorrifacao2::sampleExit()
{
    if (!itemEditing())
        return;
    Query &q = *m_qrySeguencia;
    vetra::ui::FieldLink::updateRecord(q);
    const QString code = dbeCodAmostraInq->text().trimmed();
    const QVariant inquiry = q.field(cInquerito).asVariant();
    if (code.isEmpty() || inquiry.isNull())
        return;
    const QList<sp::SurveySample> samples = sp::surveySamples(q.database(), inquiry, district(), code);
    if (samples.size() == 1) {
        const sp::SurveySample &s = samples.first();
        setItemColumn(cProprietario, s.owner);
        setItemColumn(cQuadra, s.block);
        setItemColumn(cCodLograd, s.codlograd);
        setItemColumn(cSeqLograd, s.seqlograd);
        setItemColumn(cTipoLograd, s.tipolograd);
        setItemColumn(cDescLograd, s.desclograd);
        setItemColumn(cNumero, s.numendprop);
        setItemColumn(cComplemento, s.aptocomprop);
        return;
    }
    if (!samples.isEmpty())
        return;
    QString year;
    Query &inq = *m_qryInquerito;
    for (int r = 0; r < inq.recordCount(); ++r) {
        if (inq.value(r, inq.fieldIndex(QStringLiteral("numinca"))).toLongLong() == inquiry.toLongLong())
            year = inq.value(r, inq.fieldIndex(QStringLiteral("AnoReferencia"))).toString().trimmed();
    }
    info(QStringLiteral("A amostra \"") + code + QStringLiteral("\" não foi encontrada no inquérito de ") + year
         + QStringLiteral("."));
    setItemColumn(cAmostra, QVariant());
    setItemColumn(cInquerito, QVariant());
}

void TfrmCadastroBorrifacao2::dbeCodLogradEnter()
{
    const QString typed = dbeCodLograd->text().trimmed();
    if (typed.isEmpty() || !itemEditing()) {
        moveFocus(dbeCodLograd);
        return;
    }
    bool isNumber = false;
    const qlonglong code = typed.toLongLong(&isNumber);
    Query qryCodLograd(m_qrySeguencia->database());
    qryCodLograd.setObjectName(QStringLiteral("qryCodLograd"));
    const vetra::registers::StreetViewSearch search = vetra::registers::StreetViewSearch::byCode(code);
    if (isNumber)
        search.run(qryCodLograd);
    if (!isNumber || qryCodLograd.isEmpty()) {
        info(QStringLiteral("Numero de logradouro não encontrado!"));
        return;
    }
    if (qryCodLograd.recordCount() == 1) {
        const vetra::registers::StreetHandBack street = vetra::registers::StreetHandBack::fromCurrentRow(qryCodLograd);
        setItemColumn(cSeqLograd, asNumber(street.sequence));
        setItemColumn(cTipoLograd, street.type);
        setItemColumn(cDescLograd, street.name);
        dbeNumLograd->setFocus(Qt::OtherFocusReason);
        return;
    }
    const vetra::registers::StreetNameList names{search, QStringLiteral("Logradouro nº: ") + typed,
                                                 [this](const vetra::registers::StreetHandBack &street) {
                                                     takeStreet(asNumber(street.code), asNumber(street.sequence),
                                                                street.type, street.name);
                                                 }};
    vetra::framework::screens().open(QStringLiteral("TfrmRelacaoLograd"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, names); });
}

void TfrmCadastroBorrifacao2::takeStreet(const QVariant &code, const QVariant &sequence, const QString &type,
                                         const QString &name)
{
    setItemColumn(cCodLograd, code);
    setItemColumn(cSeqLograd, sequence);
    setItemColumn(cTipoLograd, type);
    setItemColumn(cDescLograd, name);
}

void TfrmCadastroBorrifacao2::openStreetList(const QString &caption, const QString &name)
{
    const vetra::registers::StreetNameList names{
        vetra::registers::StreetViewSearch::byNameContaining(name), caption,
        [this](const vetra::registers::StreetHandBack &street) {
            takeStreet(asNumber(street.code), asNumber(street.sequence), street.type, street.name);
        }};
    vetra::framework::screens().open(QStringLiteral("TfrmRelacaoLograd"), this,
                                     [&](QWidget *dialog) { vetra::framework::handOver(dialog, names); });
}

void TfrmCadastroBorrifacao2::dbeDescLogradEnter()
{
    const QString typed = dbeDescLograd->text().trimmed();
    if (typed.isEmpty() || !itemEditing()) {
        moveFocus(dbeDescLograd);
        return;
    }
    const QString caption = QStringLiteral("Logradouro ") + typed + QStringLiteral("%");
    Query found(m_qrySeguencia->database());
    vetra::registers::StreetViewSearch::byNameContaining(typed).run(found);
    if (!found.isEmpty()) {
        openStreetList(caption, typed);
        return;
    }
    // The street-missing box: "Sim" looks in the list all the same.
    if (vetra::registers::askStreetMissing(this)) {
        openStreetList(caption, typed);
        return;
    }
    takeStreet({}, {}, {}, {});
}

void TfrmCadastroBorrifacao2::SpeedButton2Click()
{
    if (!itemEditing()) {
        info(QStringLiteral("O registro não esta no modo de inserção ou alteração."));
        return;
    }
    const QString name = dbeDescLograd->text().trimmed();
    const QString code = dbeCodLograd->text().trimmed();
    Query found(m_qrySeguencia->database());
    if (name.isEmpty() && !code.isEmpty()) {
        bool isNumber = false;
        const qlonglong number = code.toLongLong(&isNumber);
        const vetra::registers::StreetViewSearch search = vetra::registers::StreetViewSearch::byCode(number);
        if (isNumber)
            search.run(found);
        if (!isNumber || found.isEmpty()) {
            info(QStringLiteral("Código ") + code + QStringLiteral(" do logradouro não encontrado!"));
            return;
        }
        const vetra::registers::StreetNameList names{search, QStringLiteral("Logradouro "),
                                                     [this](const vetra::registers::StreetHandBack &street) {
                                                         takeStreet(asNumber(street.code), asNumber(street.sequence),
                                                                    street.type, street.name);
                                                     }};
        vetra::framework::screens().open(QStringLiteral("TfrmRelacaoLograd"), this,
                                         [&](QWidget *dialog) { vetra::framework::handOver(dialog, names); });
        return;
    }
    // A name, or nothing at all: every street of the base.
    vetra::registers::StreetViewSearch::byNameContaining(name).run(found);
    if (found.isEmpty()) {
        info(QStringLiteral("Logradouro ") + name + QStringLiteral(" não encontrado!"));
        return;
    }
    openStreetList(QStringLiteral("Logradouro "), name);
}


// ---- Checks -------------------------------------------------------------------------------------

bool TfrmCadastroBorrifacao2::checkRecord()
{
    if (blank(dbeCodArea->text()))
        return refuse(dbeCodArea, QStringLiteral("Falta digitar a Área de Abrangência."));
    if (blank(dbeDescricaoArea->currentText()))
        return refuse(dbeDescricaoArea, QStringLiteral("Falta selecionar a \"Área de Abrangência\"."));
    if (blank(dbeAgSanitario->text()))
        return refuse(dbeAgSanitario, QStringLiteral("Falta digitar o \"Agente Sanitário\". "));
    if (blank(dblDescAgSanitario->currentText()))
        return refuse(dblDescAgSanitario, QStringLiteral("Falta selecionar a \"Agente Sanitário\"."));
    if (blank(dbeDataColeta->text()))
        return refuse(dbeDataColeta, QStringLiteral("Digite a data da Borrifação."));
    if (blank(dbeSemEpi->text()))
        return refuse(dbeDataColeta, QStringLiteral("Semana epdemiológica não encontrado."));
    if (blank(dbeCodSupervisor->text()))
        return refuse(dbeCodSupervisor, QStringLiteral("Digite o número  do supervisor."));
    if (blank(dblDescSupervisor->currentText()))
        return refuse(dblDescSupervisor, QStringLiteral("Selecione o supervisor."));
    if (cbbCategoria->currentIndex() < 0)
        return refuse(cbbCategoria, QStringLiteral("Selecione o categoria do boletim."));
    if (hasInUseLook(dbeCodCategoria) && blank(dbeCodCategoria->text()))
        return refuse(dbeCodCategoria, QStringLiteral("Falta digitar a código categoria."));
    return !itemEditing() || checkItem();
}

bool TfrmCadastroBorrifacao2::checkItem()
{
    const QString situation = cbbSituacao->currentText().left(1);
    if (blank(dbeProprietario->text()))
        return refuse(dbeProprietario, QStringLiteral("Falta digitar o nome do proprietário."));
    if (cbbSituacao->currentIndex() < 0)
        return refuse(cbbSituacao, QStringLiteral("Selecione a situação do imóvel."));
    if (hasInUseLook(dbeCarga) && blank(dbeCarga->text()))
        return refuse(dbeCarga, QStringLiteral("Falta digitar a quantidade de carga utilizada."));
    if (hasInUseLook(dbeCarga) && blank(dbcProdUtil->currentText()))
        return refuse(dbcProdUtil, QStringLiteral("Selecione o tipo de produto utilizado."));
    if (hasInUseLook(cbbUnidadeBorrifada) && blank(cbbUnidadeBorrifada->currentText()))
        return refuse(cbbUnidadeBorrifada, QStringLiteral("Selecione o tipo de unidade borrifada."));
    if (situation == QLatin1String("1") && blank(cbbMotivo->currentText()))
        return refuse(cbbMotivo, QStringLiteral("Selecione o motivo."));
    if (situation == QLatin1String("0") && !blank(cbbMotivo->currentText()))
        return refuse(cbbMotivo, QStringLiteral("O campo MOTIVO, não precisa ser preenchido."));
    if (blank(dbeQuarteirao->text()))
        return refuse(dbeQuarteirao, QStringLiteral("Digite o número do quarteirão."));
    if (blank(dbeCodLograd->text()))
        return refuse(dbeCodLograd, QStringLiteral("Digite o código do logradouro."));
    if (blank(dbeSelLograd->text()))
        return refuse(dbeCodLograd, QStringLiteral("O arquivo não pode ser gravado, o campo da seqüência da "
                                                   "logradouro não pode ficar em branco."));
    if (blank(dbeTipoLograd->text()))
        return refuse(dbeTipoLograd, QStringLiteral("Digite o tipo do logradouro. "));
    if (blank(dbeDescLograd->text()))
        return refuse(dbeDescLograd, QStringLiteral("Digite a descrição do logradouro."));
    if (blank(dbeNumLograd->text()))
        return refuse(dbeNumLograd, QStringLiteral("Digite o número do logradouro."));
    const bool samplesInUse = hasInUseLook(dbeCodAmostraInq);
    if (samplesInUse && blank(dbeCodAmostraInq->text()))
        return refuse(dbeCodAmostraInq, QStringLiteral("Falta cadastrar o código da amostra do inquérito."));
    if (hasInUseLook(dblDescInq) && m_qrySeguencia->field(cInquerito).isNull()) {
        dblDescInq->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!sp::categoryNamesSamples(sp::categoryCode(cbbCategoria->currentText()))) {
        if (!blank(dbeCodAmostraInq->text()))
            return refuse(dblDescInq,
                          QStringLiteral("O código da amostra do inquérito não precisa ser informada para esta categoria."));
        if (!m_qrySeguencia->field(cInquerito).isNull())
            return refuse(dblDescInq, QStringLiteral("O inquérito não precisa ser informada para esta categoria."));
    }
    // A load typed and saved at once never left its field: it is held to the limit here.
    bool isNumber = false;
    const double load = QString(dbeCarga->text().trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (hasInUseLook(dbeCarga) && isNumber && load > sp::maxLoad)
        return refuse(dbeCarga, kMaxLoad);
    return true;
}

// ---- Save ---------------------------------------------------------------------------------------

bool TfrmCadastroBorrifacao2::saveBulletin()
{
    if (!headerEditing() && !itemEditing())
        return false;
    try {
        vetra::ui::FieldLink::updateRecord(qryPrincipal());
        vetra::ui::FieldLink::updateRecord(*m_qrySeguencia);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return false;
    }
    if (!checkRecord())
        return false;
    // A house changed or added belongs to its bulletin's change.
    if (!headerEditing())
        qryPrincipal().edit();
    m_saving = true;
    bool saved = false;
    try {
        saved = save();
    } catch (...) {
        m_saving = false;
        throw;
    }
    m_saving = false;
    return saved;
}

void TfrmCadastroBorrifacao2::actGravarExecute()
{
    saveBulletin();
}

void TfrmCadastroBorrifacao2::fillRecord(bool inserting, const QDateTime &serverTime)
{
    Query &h = qryPrincipal();
    m_saveInserting = inserting;
    const QVariant user = session().vCdauxsan.toInt();
    // Whole codes, as every spraying screen stores them: "CPA" stays "CPA".
    const QString code = sp::categoryCode(cbbCategoria->currentText());
    if (inserting) {
        h.field(QStringLiteral("num_idto_oper")).setValue(operation());
        h.field(QStringLiteral("nridedis")).setValue(district());
        h.field(QStringLiteral("numsitu")).setValue(leadingCode(cbbSituacao));
    }
    vetra::framework::AuditColumns::stamp(h, inserting, serverTime, sp::bulletinAuditColumns(), user);
    h.field(QStringLiteral("catbole")).setValue(code);
}

void TfrmCadastroBorrifacao2::fillDetail(int, bool, const QDateTime &serverTime)
{
    Query &q = *m_qrySeguencia;
    if (q.field(cSeqbole).asString().trimmed().isEmpty()) {
        const sp::BulletinKey key{q.field(QStringLiteral("numbole")).asInt(), q.field(QStringLiteral("num_idto_oper")).asInt(),
                                  q.field(QStringLiteral("nridedis")).asInt()};
        q.field(cSeqbole).setValue(sp::takeNextHouseCode(q.database(), key));
    }
    q.field(cSituacao).setValue(leadingCode(cbbSituacao));
    q.field(cUnidade).setValue(leadingCode(cbbUnidadeBorrifada));
    q.field(cMotivo).setValue(leadingCode(cbbMotivo));
    const QString block = vetra::registers::BlockNumber::padded(q.field(cQuadra).asString());
    q.field(cQuadra).setValue(block.isEmpty() ? QVariant() : QVariant(block));
    // Every save of a house stamps its typist.
    vetra::framework::AuditColumns::stamp(q, true, serverTime, sp::bulletinAuditColumns(), session().vCdauxsan.toInt());
}

qint64 TfrmCadastroBorrifacao2::newKey()
{
    return sp::highestBulletinNumber(qryPrincipal().database(), operation(), district()) + 1;
}

QVariantList TfrmCadastroBorrifacao2::numberingScope()
{
    return sp::bulletinNumberingScope(operation(), district());
}

void TfrmCadastroBorrifacao2::showSaveError(const std::exception &error)
{
    // A code taken inside the failed transaction is taken again by the next save.
    Query &q = *m_qrySeguencia;
    const int current = q.row();
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.rowChange(r) != Query::RowChange::Insert)
            continue;
        q.moveTo(r);
        q.edit();
        q.field(cSeqbole).setNull();
        q.post();
    }
    if (current >= 0 && current < q.recordCount())
        q.moveTo(current);
    messages().error(QStringLiteral("Erro ao gravar.\rOperação cancelada!"), this);
    vetra::ui::Application::showError(error, this);
}

void TfrmCadastroBorrifacao2::afterSave(bool inserted)
{
    if (inserted) {
        const bool show = !m_vMensagemSucesso;
        if (show)
            info(kSucesso);
        m_vMensagemSucesso = show;
    } else if (!m_vMensagemSucesso) {
        info(kSucesso);
    }
}

void TfrmCadastroBorrifacao2::reopenAfterSave(bool)
{
    const QString current = m_qrySeguencia->isOpen() && !m_qrySeguencia->isEmpty()
                                ? m_qrySeguencia->field(cSeqbole).asString().trimmed()
                                : QString();
    openItems(current);
}

// ---- Header actions -----------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::startItem()
{
    Query &q = *m_qrySeguencia;
    Query &h = qryPrincipal();
    q.cancel();
    q.last();
    q.append();
    for (const QString &c : headerKey) {
        const QVariant value = h.field(c).asVariant();
        if (!value.isNull())
            q.field(c).setValue(value);
    }
    clearLists();
    cbbCategoriaChange();
    updateItemCount();
}

void TfrmCadastroBorrifacao2::actNovoExecute()
{
    if (headerEditing() || itemEditing()) {
        if (!messages().confirm(QStringLiteral("Deseja gravar o registro?"), this))
            return;
        if (!saveBulletin())
            return;
    }
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    reopenEmpty();
    qryPrincipal().insert();
    {
        const QSignalBlocker block(cbbCategoria);
        cbbCategoria->setCurrentIndex(-1);
    }
    // Typing into a house field of the new bulletin types its first house.
    startItem();
    dbeCodArea->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroBorrifacao2::actAlterarExecute()
{
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty() || headerEditing())
        return;
    h.edit();
    if (m_qrySeguencia->isOpen() && !m_qrySeguencia->isEmpty())
        m_qrySeguencia->edit();
    dbeCodArea->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroBorrifacao2::actCancelarExecute()
{
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    qryBoletimAfterScroll();
}

void TfrmCadastroBorrifacao2::actAtualizarExecute()
{
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    reopen();
}

void TfrmCadastroBorrifacao2::actExcluirExecute()
{
    Query &h = qryPrincipal();
    clearLists();
    if (!h.isOpen() || h.isEmpty() || h.state() == Query::State::Insert)
        return;
    if (!messages().confirm(kDeleteQuestion, this))
        return;
    const int numbole = h.field(QStringLiteral("numbole")).asInt();
    m_qrySeguencia->cancel();
    h.cancel();
    try {
        sp::deleteBulletin(h.database(), {numbole, operation(), district()});
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    reopenEmpty();
    reopen();
    info(QStringLiteral("Boletim nº ") + QString::number(numbole) + QStringLiteral(" excluído com sucesso!"));
    clearLists();
}

bool TfrmCadastroBorrifacao2::mayDropPending()
{
    if (!headerEditing() && !itemEditing())
        return true;
    if (messages().confirm(QStringLiteral("Há um processo de \"alteração\" ou \"inserção\" em andamento. Deseja gravar "
                                          "o registro?"),
                           this)) {
        saveBulletin();
        return !headerEditing() && !itemEditing();
    }
    m_qrySeguencia->cancel();
    qryPrincipal().cancel();
    return true;
}

// ---- House actions ------------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::actAppend_SeguenciaExecute()
{
    Query &q = *m_qrySeguencia;
    if (!q.isOpen())
        return;
    const int stored = q.recordCount() - (q.state() == Query::State::Insert ? 1 : 0);
    if (stored >= sp::maxHousesPerBulletin) {
        info(kFull);
        return;
    }
    if (headerEditing() || itemEditing()) {
        // The bulletin in progress is saved first; a refused save keeps it on screen.
        if (!saveBulletin() || itemEditing())
            return;
        if (q.recordCount() >= sp::maxHousesPerBulletin) {
            info(kFull);
            return;
        }
    }
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty())
        return;
    h.edit();
    startItem();
    dbeProprietario->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroBorrifacao2::actEdit_SeguenciaExecute()
{
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty())
        return;
    if (!headerEditing())
        h.edit();
    if (!itemEditing() && !m_qrySeguencia->isEmpty())
        m_qrySeguencia->edit();
}

void TfrmCadastroBorrifacao2::actCancel_SeguenciaExecute()
{
    if (!itemEditing())
        return;
    m_qrySeguencia->cancel();
    qrySeguenciaAfterScroll();
}

void TfrmCadastroBorrifacao2::actDelete_SeguenciaExecute()
{
    Query &q = *m_qrySeguencia;
    if (!q.isOpen() || q.isEmpty())
        return;
    if (q.state() == Query::State::Insert) {
        q.cancel();
        qrySeguenciaAfterScroll();
        return;
    }
    q.cancel();
    if (q.row() < q.recordCount() - 1) {
        info(kOnlyLast);
        return;
    }
    const QString code = q.field(cSeqbole).asString().trimmed();
    if (code.isEmpty() || !messages().confirm(kDeleteQuestion, this))
        return;
    const sp::BulletinKey key{q.field(QStringLiteral("numbole")).asInt(), operation(), district()};
    try {
        sp::deleteLastHouse(q.database(), key, code);
    } catch (const sp::NotLastHouse &) {
        // Another workstation added a house after this one meanwhile.
        openItems(code);
        info(kOnlyLast);
        return;
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    if (headerEditing() && qryPrincipal().state() == Query::State::Edit)
        qryPrincipal().cancel();
    openItems();
}

void TfrmCadastroBorrifacao2::dbeObsEnter()
{
    moveFocus(dbeObs);
    if (!itemEditing())
        return;
    if (dbeSeguencia->text().contains(QLatin1Char('T'))) {
        m_vMensagemSucesso = false;
        if (saveBulletin())
            info(QStringLiteral("Ultimo item da seqüência.\rSeqüência finalizada."));
        return;
    }
    if (!messages().confirm(QStringLiteral("Deseja cadastrar um novo item?"), this)) {
        saveBulletin();
        return;
    }
    m_vMensagemSucesso = false;
    // What the next house of the same street keeps of this one.
    Query &q = *m_qrySeguencia;
    vetra::ui::FieldLink::updateRecord(q);
    const QStringList carried{cCarga, cProduto, cQuadra, cCodLograd, cSeqLograd, cTipoLograd, cDescLograd, cNumero,
                              cComplemento};
    QVariantList values;
    for (const QString &c : carried)
        values << q.field(c).asVariant();
    const int situation = cbbSituacao->currentIndex();
    const int part = cbbUnidadeBorrifada->currentIndex();
    const int reason = cbbMotivo->currentIndex();
    if (!saveBulletin())
        return;
    actAppend_SeguenciaExecute();
    if (q.state() != Query::State::Insert)
        return;
    cbbSituacao->setCurrentIndex(situation);
    cbbUnidadeBorrifada->setCurrentIndex(part);
    cbbMotivo->setCurrentIndex(reason);
    for (int i = 0; i < carried.size(); ++i)
        q.field(carried.at(i)).setValue(values.at(i));
    dbcProdUtil->link().refresh();
}

// ---- Other actions ------------------------------------------------------------------------------

void TfrmCadastroBorrifacao2::actPesquisarExecute()
{
    TfrmCadastroBorrifacao2Pesq dialog(this);
    dialog.setOnChosen([this](int numbole) { showBulletin(numbole); });
    dialog.exec();
}

void TfrmCadastroBorrifacao2::SpeedButton1Click()
{
    const QString c2 = cbbCategoria->currentText().left(2);
    const sp::CategoryRegister which = sp::categoryRegister(c2);
    if (which == sp::CategoryRegister::None) {
        info(QStringLiteral("Não é necessária o preenchimento do código."));
        return;
    }
    auto *picker = new TfrmCadastroBorrifacao2PesqCodigo(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setModal(false);
    picker->setCategory(cbbCategoria->currentText());
    picker->setOnChosen([this](const QVariant &code) {
        if (headerEditing())
            qryPrincipal().field(QStringLiteral("CodCadastravel")).setValue(code);
    });
    picker->show();
}

void TfrmCadastroBorrifacao2::printExecute()
{
    Query &h = qryPrincipal();
    QList<sp::BulletinKey> bulletins;
    if (h.isOpen()) {
        const int numbole = h.fieldIndex(QStringLiteral("numbole"));
        for (int r = 0; r < h.recordCount(); ++r) {
            const QVariant number = h.value(r, numbole);
            if (!number.isNull())
                bulletins.append({number.toInt(), operation(), district()});
        }
    }
    if (bulletins.isEmpty()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    sp::previewBulletins(this, bulletins);
}

void TfrmCadastroBorrifacao2::actInformationExecute()
{
    Query &h = qryPrincipal();
    if (!h.isOpen() || h.isEmpty()) {
        info(QStringLiteral("Não há registro."));
        return;
    }
    const QString text = sp::bulletinAuthorship(
        h.database(), district(), h.field(QStringLiteral("numdigi")).asVariant(),
        h.field(QStringLiteral("datdigi")).asDateTime(), h.field(QStringLiteral("ModificadoPor")).asVariant(),
        h.field(QStringLiteral("ModificadiEm")).asDateTime());
    if (!text.isEmpty())
        info(text);
}

void TfrmCadastroBorrifacao2::actAjudaExecute()
{
    // The help file is not part of the program: it opens only when the folder holds it.
    const QString path = vetra::os::programFolder() + QStringLiteral("/TEMP/ajuda1.CHM");
    if (QFileInfo::exists(path))
        vetra::os::openDocument(path);
}
