#include "spraying/bulletin/TfrmBorrifaCabecalho.h"

#include "framework/FormBuilder.h"
#include "spraying/bulletin/TfrmBorrifaCabecalhoPesquisa.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingCatalogues.h"
#include "spraying/records/bulletins/SprayingEntry.h"
#include "spraying/records/bulletins/SprayingReport.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/SprayingLookups.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using vetra::db::Query;
using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kNaoEncontrado = QStringLiteral("Registro não encontrado!");
const QString kOutros = QStringLiteral("OUTROS");

vetra::framework::MasterDetailScreen::Table headerTable()
{
    const QStringList columns{
        QStringLiteral("numbole"),         QStringLiteral("num_idto_oper"),   QStringLiteral("nridedis"),
        QStringLiteral("areabrg"),         QStringLiteral("datborr"),         QStringLiteral("agesani"),
        QStringLiteral("semepid"),         QStringLiteral("catbole"),         QStringLiteral("numsupe"),
        QStringLiteral("numdigi"),         QStringLiteral("datdigi"),         QStringLiteral("emirela"),
        QStringLiteral("CodCadastravel"),  QStringLiteral("ModificadoPor"),   QStringLiteral("ModificadiEm"),
        QStringLiteral("CodCadastravelInq"), QStringLiteral("numsitu"),       QStringLiteral("id_Borrifacao_Categoria"),
        QStringLiteral("id_intercorrencia"), QStringLiteral("outra_intercorrencia")};
    // Changes and deletes find the header by its key alone: columns nothing fills stay null.
    return {QStringLiteral("zk740051"),
            {QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis")},
            QStringLiteral("numbole"),
            columns,
            {},
            QStringLiteral("numbole"),
            false,
            {QStringLiteral("numdigi"), QStringLiteral("datdigi")}};
}

// The grid's columns, in order, with the column each sorts by.
struct ItemColumn
{
    QString field;
    QString title;
    QString sortColumn;
};

const QList<ItemColumn> &itemColumns()
{
    static const QList<ItemColumn> columns{
        {QStringLiteral("seqbole"), QStringLiteral("Código:"), QStringLiteral("seqbole")},
        {QStringLiteral("numbole"), QStringLiteral("Boletim."), QStringLiteral("numbole")},
        {QStringLiteral("numquat"), QStringLiteral("Quadra."), QStringLiteral("numquat")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário."), QStringLiteral("nomprop")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Lograd."), QStringLiteral("codlogr")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo."), QStringLiteral("tiplogr")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro"), QStringLiteral("deslogr")},
        {QStringLiteral("numende"), QStringLiteral("Nº:"), QStringLiteral("numende")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento"), QStringLiteral("numapto")},
        {QStringLiteral("quacarg"), QStringLiteral("Qt.Carga"), QStringLiteral("quacarg")},
        {QStringLiteral("proutil"), QStringLiteral("Produto Utilizado"), QStringLiteral("proutil")},
        {QStringLiteral("CalUniborr"), QStringLiteral("Unidade Borrifada"), QStringLiteral("uniborr")},
        {QStringLiteral("CalMotirec"), QStringLiteral("Motivo"), QStringLiteral("motirec")},
        {QStringLiteral("CalDigitador"), QStringLiteral("Digitador"), QStringLiteral("numdigi")},
        {QStringLiteral("datdigi"), QStringLiteral("Dt. Digitação"), QStringLiteral("datdigi")},
        {QStringLiteral("CodCadastravel"), QStringLiteral("Cód. "), QStringLiteral("CodCadastravel")},
        {QStringLiteral("CalsituacaoBoletim"), QStringLiteral("Situação Imovel"), QStringLiteral("SituacaoBoletim")},
        {QStringLiteral("codamp"), QStringLiteral("Cód. Amostra Anterior."), QStringLiteral("codamp")},
        {QStringLiteral("CodampInq"), QStringLiteral("Cód. Inquérito anterior."), QStringLiteral("CodampInq")},
        {QStringLiteral("obsborr"), QStringLiteral("Observação"), QStringLiteral("obsborr")},
    };
    return columns;
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The date edit's blank mask leaves only its separators.
bool blankDate(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

void setGrey(QWidget *w, QPalette::ColorRole role = QPalette::Base)
{
    QPalette pal = w->palette();
    pal.setColor(role, pal.color(QPalette::Window));
    w->setPalette(pal);
}

} // namespace

TfrmBorrifaCabecalho::TfrmBorrifaCabecalho(QWidget *parent)
    : MasterDetailScreen(formTag, headerTable(), parent)
    , m_qryItens(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
    , m_qryArea(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
    , m_qryAgente(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    const vetra::framework::Session &s = session();
    setObjectName(QStringLiteral("frmBorrifaCabecalho"));
    setWindowTitle(QStringLiteral("Operação de Inseticida - Usuário logado: ") + s.vNmauxsan + QLatin1Char(' '));
    setNewRowOnEmptyList(true);
    qryPrincipal().setObjectName(QStringLiteral("qryCabecalho"));
    m_qryItens->setObjectName(QStringLiteral("qryItens"));
    m_qryArea->setObjectName(QStringLiteral("qryArea"));
    m_qryAgente->setObjectName(QStringLiteral("qryAgente"));

    vetra::ui::DatasetActions &a = datasetActions();
    a.useActionListNames();
    useControlShortcuts();

    const auto makeAction = [this](const char *name, const QString &text, const QKeySequence &key,
                                   void (TfrmBorrifaCabecalho::*handler)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    // Ctrl+P belongs to both on the old tool bar; Pesquisar, the first in the list, takes it.
    actPrint = makeAction("actPrint", QStringLiteral("Imprimir..."), {}, &TfrmBorrifaCabecalho::actPrintExecute);
    actPesquisar = makeAction("actPesquisar", QStringLiteral("Pesquisar"), QKeySequence(Qt::CTRL | Qt::Key_P),
                              &TfrmBorrifaCabecalho::actPesquisarExecute);
    actInformation = makeAction("actInformation", QStringLiteral("Informações..."), QKeySequence(Qt::CTRL | Qt::Key_I),
                                &TfrmBorrifaCabecalho::actInformationExecute);
    actAjuda = new QAction(QStringLiteral("Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    actAjuda->setShortcut(QKeySequence(Qt::Key_F1));
    connect(actAjuda, &QAction::triggered, this,
            [this] { vetra::ui::messages().info(QStringLiteral("Ajuda em construção!"), this); });
    addAction(actAjuda);
    actItensboletim = makeAction("actItensboletim", QStringLiteral("Itens do boletim..."), {},
                                 &TfrmBorrifaCabecalho::actItensboletimExecute);
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Informações and Ajuda keep their keys; their buttons are hidden.
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       a.action(Action::First), a.action(Action::Prior), a.action(Action::Next),
                       a.action(Action::Last), nullptr, actPrint, actPesquisar, nullptr, actFechar()});

    // The district's areas and staff: the district code that starts the unit text.
    const int unitDistrict = s.vRegional.left(4).toInt();
    vetra::spraying::prepareDistrictAreas(*m_qryArea, unitDistrict);
    vetra::spraying::prepareDistrictStaff(*m_qryAgente, unitDistrict);

    dbeCodBoletim = makeCodeEdit(QStringLiteral("dbeCodBoletim"), QStringLiteral("numbole"));
    dbeCodBoletim->setFocusPolicy(Qt::NoFocus);
    QFont bold = dbeCodBoletim->font();
    bold.setBold(true);
    dbeCodBoletim->setFont(bold);
    dbeCodArea = makeDbEdit(QStringLiteral("dbeCodArea"), QStringLiteral("areabrg"), 9, false);
    dbeCodArea->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbeDescricaoArea = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dbeDescricaoArea"));
    dbeDescricaoArea->setLookup(*m_qryArea, QStringLiteral("nrideaab"), QStringLiteral("dsideaab"));
    dbeDescricaoArea->bind(qryPrincipal(), QStringLiteral("areabrg"));
    dbeAgSanitario = makeDbEdit(QStringLiteral("dbeAgSanitario"), QStringLiteral("agesani"), 9, false);
    dbeAgSanitario->setKind(vetra::ui::DbEdit::Kind::Integer);
    dblDescAgSanitario = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDescAgSanitario"));
    dblDescAgSanitario->setLookup(*m_qryAgente, QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan"));
    dblDescAgSanitario->bind(qryPrincipal(), QStringLiteral("agesani"));
    dbeDataColeta = makeDbEdit(QStringLiteral("dbeDataColeta"), QStringLiteral("datborr"), 10, false);
    dbeDataColeta->setKind(vetra::ui::DbEdit::Kind::Date);
    onFocusIn(dbeDataColeta, [this] { dbeDataColetaEnter(); });
    onFocusOut(dbeDataColeta, [this] { dbeDataColetaExit(); });
    dbeSemEpi = makeDbEdit(QStringLiteral("dbeSemEpi"), QStringLiteral("semepid"), 0, false);
    dbeSemEpi->setEnabled(false);
    setGrey(dbeSemEpi);
    dbeCodSupervisor = makeDbEdit(QStringLiteral("dbeCodSupervisor"), QStringLiteral("numsupe"), 9, false);
    dbeCodSupervisor->setKind(vetra::ui::DbEdit::Kind::Integer);
    dblDescSupervisor = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDescSupervisor"));
    dblDescSupervisor->setLookup(*m_qryAgente, QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan"));
    dblDescSupervisor->bind(qryPrincipal(), QStringLiteral("numsupe"));

    vetra::db::Database &db = qryPrincipal().database();
    dblCategoria = makeField<vetra::ui::DbComboBox>(QStringLiteral("dblCategoria"));
    for (const vetra::spraying::CatalogueRow &row : vetra::spraying::activeCategories(db))
        dblCategoria->addItem(row.name, row.id);
    dblCategoria->bind(qryPrincipal(), QStringLiteral("id_Borrifacao_Categoria"));
    dblIntercorrencia = makeField<vetra::ui::DbComboBox>(QStringLiteral("dblIntercorrencia"));
    for (const vetra::spraying::CatalogueRow &row : vetra::spraying::incidents(db))
        dblIntercorrencia->addItem(row.name, row.id);
    dblIntercorrencia->bind(qryPrincipal(), QStringLiteral("id_intercorrencia"));
    connect(dblIntercorrencia, &QComboBox::currentIndexChanged, this, [this] { incidentChanged(); });
    dbeOutrasIntercorrencias = makeDbEdit(QStringLiteral("dbeOutrasIntercorrencias"),
                                          QStringLiteral("outra_intercorrencia"), 255, false);
    auto *BitBtn1 = makeButton(QStringLiteral("BitBtn1"), actItensboletim->text());
    connect(BitBtn1, &QPushButton::clicked, actItensboletim, &QAction::trigger);

    dbgPrincipal = new vetra::ui::DbGrid(this);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    for (const ItemColumn &c : itemColumns())
        dbgPrincipal->addColumn(c.field, c.title);
    dbgPrincipal->bind(*m_qryItens);
    dbgPrincipal->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgPrincipal->addAction(actItensboletim);
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this,
            [this](int, const QString &field) { itemTitleClicked(field); });

    auto *content = new QWidget;
    auto rows = vetra::framework::FormBuilder::grid(content);
    rows.row({{QStringLiteral("Boletim"), dbeCodBoletim}})
        .row({{QStringLiteral("Área "), dbeCodArea}, {QStringLiteral("Descrição da Área:"), dbeDescricaoArea}})
        .row({{QStringLiteral("Nº Ag. Sanit.:"), dbeAgSanitario},
              {QStringLiteral("Nome Ag. Sanit.:"), dblDescAgSanitario}})
        .row({{QStringLiteral("Data Borrifação:"), dbeDataColeta}, {QStringLiteral("Seman. Epid.:"), dbeSemEpi}})
        .row({{QStringLiteral("Nº Encarreg.:"), dbeCodSupervisor},
              {QStringLiteral("Nome Encarreg.:"), dblDescSupervisor}})
        .row({{QStringLiteral("Categoria:"), dblCategoria, 3}})
        .row({{QStringLiteral("Intercorrencia:"), dblIntercorrencia, 3}})
        .row({{QStringLiteral("Descrição de outras intercorrências:"), dbeOutrasIntercorrencias, 3}});
    auto *grid = static_cast<QGridLayout *>(rows.layout());
    int row = rows.currentRow();
    grid->addWidget(BitBtn1, row, 3, Qt::AlignRight);
    ++row;
    grid->addWidget(dbgPrincipal, row, 0, 1, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    pageControl()->addTab(content, QStringLiteral("Boletim"));
    pageControl()->setTabBarAutoHide(true);

    screenLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 4));
    setStatusPanel(1, s.vRegional);
    setStatusPanel(2, s.vTituloInquerito);
    resize(980, 640);

    connect(&qryPrincipal(), &Query::afterScroll, this, [this] { qryCabecalhoAfterScroll(); });
    connect(&qryPrincipal(), &Query::afterOpen, this, [this] { qryCabecalhoAfterScroll(); });

    m_qryArea->open();
    m_qryAgente->open();
    reopenEmpty();
    setStatusPanel(0, QStringLiteral("Qt. registro: ") + QString::number(m_qryItens->isOpen() ? m_qryItens->recordCount() : 0));
    incidentChanged();
}

TfrmBorrifaCabecalho::~TfrmBorrifaCabecalho() = default;

int TfrmBorrifaCabecalho::district() const
{
    return session().vNridedis.toInt();
}

int TfrmBorrifaCabecalho::operation() const
{
    return session().vNumIdtoOper.toInt();
}

QWidget *TfrmBorrifaCabecalho::firstField() const
{
    return dbeCodArea;
}

void TfrmBorrifaCabecalho::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << QStringLiteral("nridedis = :pdistrito") << QStringLiteral("num_idto_oper = :poper");
    params.insert(QStringLiteral("pdistrito"), district());
    params.insert(QStringLiteral("poper"), operation());
}

bool TfrmBorrifaCabecalho::hasStoredHeader() const
{
    const Query &q = const_cast<TfrmBorrifaCabecalho *>(this)->qryPrincipal();
    return q.isOpen() && !q.isEmpty() && q.state() != Query::State::Insert;
}

// ---- Items --------------------------------------------------------------------------------------

void TfrmBorrifaCabecalho::openItemsEmpty()
{
    Query &q = *m_qryItens;
    q.close();
    q.clear();
    q.add(vetra::spraying::bulletinItemsSql());
    q.add(QStringLiteral(" where 1=2 "));
    q.open();
}

void TfrmBorrifaCabecalho::openItems(const QString &orderBy)
{
    Query &h = qryPrincipal();
    if (!hasStoredHeader()) {
        openItemsEmpty();
        return;
    }
    const int row = h.row();
    const QVariant numbole = h.value(row, h.fieldIndex(QStringLiteral("numbole")));
    const QVariant nridedis = h.value(row, h.fieldIndex(QStringLiteral("nridedis")));
    const QVariant oper = h.value(row, h.fieldIndex(QStringLiteral("num_idto_oper")));
    if (numbole.isNull() || nridedis.isNull() || oper.isNull()) {
        openItemsEmpty();
        return;
    }
    Query &q = *m_qryItens;
    q.close();
    q.clear();
    q.add(vetra::spraying::bulletinItemsSql());
    q.add(QStringLiteral(" where zk740052.numbole = :pnumbole and zk740052.nridedis = :pdistrito "
                         "and zk740052.num_idto_oper = :poper"));
    // A fixed column of the grid's list, never a typed text.
    q.add(QStringLiteral("order by ") + orderBy + QStringLiteral(", zk740052.seqbole"));
    q.bind(QStringLiteral("pnumbole"), numbole);
    q.bind(QStringLiteral("pdistrito"), nridedis);
    q.bind(QStringLiteral("poper"), oper);
    q.open();
}

void TfrmBorrifaCabecalho::qryCabecalhoAfterScroll()
{
    if (isEditing())
        return;
    openItems();
}

void TfrmBorrifaCabecalho::itemTitleClicked(const QString &field)
{
    if (!hasStoredHeader())
        return;
    for (const ItemColumn &c : itemColumns()) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) {
            openItems(QStringLiteral("zk740052.") + c.sortColumn);
            return;
        }
    }
}

// ---- Fields -------------------------------------------------------------------------------------

void TfrmBorrifaCabecalho::incidentChanged()
{
    const bool other = dblIntercorrencia->currentText().trimmed() == kOutros;
    dbeOutrasIntercorrencias->link().setReadOnly(!other);
    dbeOutrasIntercorrencias->setFocusPolicy(other ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = dbeOutrasIntercorrencias->palette();
    pal.setColor(QPalette::Base, other ? palette().color(QPalette::Base) : palette().color(QPalette::Midlight));
    dbeOutrasIntercorrencias->setPalette(pal);
}

void TfrmBorrifaCabecalho::dbeDataColetaEnter()
{
    if (!isEditing() || !dbeDataColeta->inputMask().isEmpty())
        return;
    // The day is typed as digits alone: 15032026 becomes 15/03/2026.
    dbeDataColeta->setInputMask(QStringLiteral("!99/99/9999;_"));
    if (blankDate(dbeDataColeta->text()))
        dbeDataColeta->setCursorPosition(0);
}

void TfrmBorrifaCabecalho::dbeDataColetaExit()
{
    Query &q = qryPrincipal();
    if (!isEditing())
        return;
    vetra::ui::MessageService &box = vetra::ui::messages();
    const QDate day = q.field(QStringLiteral("datborr")).asDateTime().date();
    if (day.isValid()) {
        try {
            const auto period = vetra::spraying::operationPeriod(q.database(), operation());
            if (!period) {
                box.info(QStringLiteral("Inquérito não encontrado!"), this);
                q.field(QStringLiteral("datborr")).setNull();
                return;
            }
            if (!period->contains(day)) {
                box.info(period->rangeMessage(), this);
                q.field(QStringLiteral("datborr")).setNull();
                return;
            }
        } catch (const std::exception &) {
            box.info(QStringLiteral("Erro na data de borrifação."), this);
            q.field(QStringLiteral("datborr")).setNull();
            return;
        }
    }
    buscaSemana();
    if (blankDate(dbeDataColeta->text()))
        q.field(QStringLiteral("semepid")).setNull();
}

void TfrmBorrifaCabecalho::buscaSemana()
{
    Query &q = qryPrincipal();
    const QDate day = q.field(QStringLiteral("datborr")).asDateTime().date();
    if (blankDate(dbeDataColeta->text()) || !day.isValid())
        return;
    const std::optional<QString> label = vetra::spraying::weekLabelOf(q.database(), day);
    if (label) {
        q.field(QStringLiteral("semepid")).setValue(*label);
        return;
    }
    vetra::ui::messages().question(QStringLiteral("Verifique a data da operação de inseticida.\rSemana não encontrada!"),
                                   QMessageBox::Ok, QMessageBox::NoButton, this);
    q.field(QStringLiteral("semepid")).setNull();
}

// ---- Actions ------------------------------------------------------------------------------------

void TfrmBorrifaCabecalho::actAtualizarExecute()
{
    qryPrincipal().cancel();
    m_loaded = {};
    reopen(m_loaded);
}

void TfrmBorrifaCabecalho::actNovoExecute()
{
    qryPrincipal().cancel();
    m_loaded = {};
    reopenEmpty();
    openItemsEmpty();
    qryPrincipal().insert();
    qryPrincipal().field(QStringLiteral("id_intercorrencia")).setValue(vetra::spraying::noIncident);
    focusFirstField();
}

void TfrmBorrifaCabecalho::actAlterarExecute()
{
    if (!hasStoredHeader() || isEditing())
        return;
    MasterDetailScreen::actAlterarExecute();
}

void TfrmBorrifaCabecalho::actCancelarExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    if (q.isEmpty())
        return;
    const QVariant number = q.field(QStringLiteral("numbole")).asVariant();
    if (number.isNull())
        return;
    m_loaded = {QStringLiteral("numbole = :pnumbole"), {{QStringLiteral("pnumbole"), number}}};
    reopen(m_loaded);
}

void TfrmBorrifaCabecalho::actExcluirExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    if (!hasStoredHeader()) {
        info(kNaoEncontrado);
        return;
    }
    if (!vetra::ui::messages().confirm(QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), this))
        return;
    const vetra::spraying::BulletinKey key{q.field(QStringLiteral("numbole")).asInt(),
                                           q.field(QStringLiteral("num_idto_oper")).asInt(),
                                           q.field(QStringLiteral("nridedis")).asInt()};
    try {
        vetra::spraying::deleteBulletin(q.database(), key);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    reopenEmpty();
    openItemsEmpty();
    info(kSucesso);
}

void TfrmBorrifaCabecalho::actGravarExecute()
{
    if (!isEditing() || !checkRecord())
        return;
    save();
}

bool TfrmBorrifaCabecalho::checkRecord()
{
    Query &q = qryPrincipal();
    if (blank(dbeCodArea->text()))
        return refuse(dbeCodArea, QStringLiteral("Falta preencher o código da área de abrangência."));
    if (blank(dbeDescricaoArea->currentText()))
        return refuse(dbeDescricaoArea, QStringLiteral("Selecione a área de abrangência."));
    if (blank(dbeAgSanitario->text()))
        return refuse(dbeAgSanitario, QStringLiteral("Digite o código do agente."));
    if (blank(dblDescAgSanitario->currentText()))
        return refuse(dblDescAgSanitario, QStringLiteral("Selecione o agente."));
    if (blankDate(dbeDataColeta->text()))
        return refuse(dbeDataColeta, QStringLiteral("Digite a data da coleta!"));
    // A text that is no date is told as such, not held to the period.
    QDate day;
    try {
        day = dbeDataColeta->typedValue().toDate();
    } catch (const vetra::ui::ConversionError &e) {
        return refuse(dbeDataColeta, e.message());
    }
    // A date the exit check never saw (typed and saved at once) is held to the period too.
    const auto period = vetra::spraying::operationPeriod(q.database(), operation());
    if (!period)
        return refuse(dbeDataColeta, QStringLiteral("Inquérito não encontrado!"));
    if (!period->contains(day))
        return refuse(dbeDataColeta, period->rangeMessage());
    if (blank(dbeSemEpi->text()))
        return refuse(nullptr, QStringLiteral("Semana epidemiológica inválida!"));
    if (blank(dbeCodSupervisor->text()))
        return refuse(dbeCodSupervisor, QStringLiteral("Digite o código do encarregado!"));
    if (blank(dblDescSupervisor->currentText()))
        return refuse(dblDescSupervisor, QStringLiteral("Selecione o supervisor!"));
    if (q.field(QStringLiteral("id_intercorrencia")).isNull() || dblIntercorrencia->currentIndex() < 0)
        return refuse(dblIntercorrencia, QStringLiteral("Falta selecionar a intercorrência."));
    if (dblIntercorrencia->currentText().trimmed() == kOutros && blank(dbeOutrasIntercorrencias->text()))
        return refuse(dbeOutrasIntercorrencias, QStringLiteral("Falta descrever a intervorrência."));
    // Every header has a category: its code is derived from it on every save.
    if (q.field(QStringLiteral("id_Borrifacao_Categoria")).isNull() || dblCategoria->currentIndex() < 0)
        return refuse(dblCategoria, QStringLiteral("Falta selecionar a categoria."));
    return true;
}

qint64 TfrmBorrifaCabecalho::newKey()
{
    return vetra::spraying::highestBulletinNumber(qryPrincipal().database(), operation(), district()) + 1;
}

QVariantList TfrmBorrifaCabecalho::numberingScope()
{
    return vetra::spraying::bulletinNumberingScope(operation(), district());
}

void TfrmBorrifaCabecalho::fillRecord(bool inserting, const QDateTime &serverTime)
{
    Query &q = qryPrincipal();
    m_saveInserting = inserting;
    if (inserting) {
        q.field(QStringLiteral("num_idto_oper")).setValue(operation());
        q.field(QStringLiteral("nridedis")).setValue(district());
        q.field(QStringLiteral("numsitu")).setValue(0);
    }
    vetra::framework::AuditColumns::stamp(q, inserting, serverTime, vetra::spraying::bulletinAuditColumns(),
                                          session().userCode());
    q.field(QStringLiteral("catbole")).setValue(vetra::spraying::categoryCode(dblCategoria->currentText()));
}

void TfrmBorrifaCabecalho::showSaveError(const std::exception &error)
{
    vetra::ui::messages().error(m_saveInserting ? QStringLiteral("Erro ao gravar!\rOperação cancelada!")
                                                : QStringLiteral("Erro ao gravar a alteração!\rOperação cancelada!"),
                                this);
    vetra::ui::Application::showError(error, this);
}

void TfrmBorrifaCabecalho::afterSave(bool)
{
    if (m_exibeMensagem)
        info(kSucesso);
}

void TfrmBorrifaCabecalho::reopenAfterSave(bool)
{
    openItems();
}

bool TfrmBorrifaCabecalho::mayDropPending()
{
    const bool inserting = qryPrincipal().state() == Query::State::Insert;
    const QString question = inserting
                                 ? QStringLiteral("A inclusão do registro não foi concluída.\rDeseja concluir a inclusão do registro?")
                                 : QStringLiteral("A alteração do registro não foi concluída.\rDeseja concluir a alteração?");
    if (vetra::ui::messages().confirm(question, this, {}, QMessageBox::Yes)) {
        actGravarExecute();
        return false;
    }
    actCancelarExecute();
    info(inserting ? QStringLiteral("A inclusão do novo registro que estava em andamento, foi cancelada!")
                   : QStringLiteral("A alteração que estava em andamento foi cancelada!"));
    return true;
}

void TfrmBorrifaCabecalho::actItensboletimExecute()
{
    if (isEditing()) {
        // The header is saved first, without its message; the editor opens only on a saved one.
        m_exibeMensagem = false;
        const bool saved = checkRecord() && save();
        m_exibeMensagem = true;
        if (!saved)
            return;
    }
    if (!hasStoredHeader()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    Query &q = qryPrincipal();
    const vetra::spraying::BulletinKey key{q.field(QStringLiteral("numbole")).asInt(),
                                           q.field(QStringLiteral("num_idto_oper")).asInt(),
                                           q.field(QStringLiteral("nridedis")).asInt()};
    const bool opened = vetra::framework::screens().open(
        QStringLiteral("TfrmBorrifaItens"), this, [&](QWidget *editor) { vetra::framework::handOver(editor, key); });
    if (!opened) {
        vetra::ui::messages().notImplemented(this);
        return;
    }
    openItems();
}

void TfrmBorrifaCabecalho::actPrintExecute()
{
    Query &q = qryPrincipal();
    if (!hasStoredHeader()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    vetra::spraying::BulletinPrintRequest request;
    const int numbole = q.fieldIndex(QStringLiteral("numbole"));
    const int oper = q.fieldIndex(QStringLiteral("num_idto_oper"));
    const int nridedis = q.fieldIndex(QStringLiteral("nridedis"));
    for (int r = 0; r < q.recordCount(); ++r) {
        const QVariant number = q.value(r, numbole);
        if (!number.isNull())
            request.bulletins.append({number.toInt(), q.value(r, oper).toInt(), q.value(r, nridedis).toInt()});
    }
    vetra::framework::screens().open(QStringLiteral("TfrmBoletimBorrifacao"), this,
                                     [&](QWidget *report) { vetra::framework::handOver(report, request); });
}

void TfrmBorrifaCabecalho::actPesquisarExecute()
{
    TfrmBorrifaCabecalhoPesquisa dialog(qryItens(), this);
    connect(&dialog, &TfrmBorrifaCabecalhoPesquisa::bulletinAsked, this, &TfrmBorrifaCabecalho::locateBulletin);
    dialog.exec();
}

bool TfrmBorrifaCabecalho::locateBulletin(const QString &typed)
{
    qryPrincipal().cancel();
    int number = 0;
    try {
        number = vetra::ui::toInt(typed);
    } catch (const vetra::ui::ConversionError &) {
        reopenEmpty();
        openItemsEmpty();
        info(kNaoEncontrado);
        return false;
    }
    m_loaded = {QStringLiteral("numbole = :pnumbole"), {{QStringLiteral("pnumbole"), number}}};
    reopen(m_loaded);
    if (qryPrincipal().isEmpty()) {
        openItemsEmpty();
        info(kNaoEncontrado);
        return false;
    }
    return true;
}

void TfrmBorrifaCabecalho::actInformationExecute()
{
    Query &q = qryPrincipal();
    if (!q.isOpen() || q.isEmpty()) {
        info(QStringLiteral("Não há registro."));
        return;
    }
    const QString text = vetra::spraying::bulletinAuthorship(
        q.database(), district(), q.field(QStringLiteral("numdigi")).asVariant(),
        q.field(QStringLiteral("datdigi")).asDateTime(), q.field(QStringLiteral("ModificadoPor")).asVariant(),
        q.field(QStringLiteral("ModificadiEm")).asDateTime());
    if (!text.isEmpty())
        info(text);
}
