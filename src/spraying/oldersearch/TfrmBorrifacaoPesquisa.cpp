#include "spraying/oldersearch/TfrmBorrifacaoPesquisa.h"

#include "framework/FormBuilder.h"
#include "platform/db/MainConnection.h"
#include "spraying/search_parts/SearchScreenParts.h"
#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/search/AddressActivity.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "spraying/records/search/SprayingSearch.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vetra::spraying;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
const QString centralItem = QStringLiteral("0000 - CCZ");
const QString searchFailed = QStringLiteral("Erro ao pesquisar.");

} // namespace

TfrmBorrifacaoPesquisa::TfrmBorrifacaoPesquisa(QWidget *parent)
    : Screen(parent)
    , m_principal(new vetra::db::Query(mainAlias, this))
{
    setObjectName(QStringLiteral("frmBorrifacaoPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa Borrifação"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    m_moves = new vetra::ui::DatasetActions(*m_principal, this);
    using Move = vetra::ui::DatasetActions::Action;
    DataSetFirst1 = m_moves->action(Move::First);
    DataSetFirst1->setObjectName(QStringLiteral("DataSetFirst1"));
    DataSetPrior1 = m_moves->action(Move::Prior);
    DataSetPrior1->setObjectName(QStringLiteral("DataSetPrior1"));
    DataSetNext1 = m_moves->action(Move::Next);
    DataSetNext1->setObjectName(QStringLiteral("DataSetNext1"));
    DataSetLast1 = m_moves->action(Move::Last);
    DataSetLast1->setObjectName(QStringLiteral("DataSetLast1"));

    actExportar = new QAction(QStringLiteral("&Exportar Dados"), this);
    actExportar->setObjectName(QStringLiteral("actExportar"));
    actExportar->setEnabled(false);
    actTerraView = new QAction(QStringLiteral("TerraView..."), this);
    actTerraView->setObjectName(QStringLiteral("actTerraView"));
    actTerraView->setToolTip(QStringLiteral("Abre o aplicativo TerraView"));
    actTerraView->setStatusTip(actTerraView->toolTip());
    actAtividadeEnd = new QAction(QStringLiteral("Atividade do Logradouro"), this);
    actAtividadeEnd->setObjectName(QStringLiteral("actAtividadeEnd"));
    actFechar = new QAction(QStringLiteral("&Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actExportar, &QAction::triggered, this, &TfrmBorrifacaoPesquisa::actExportarExecute);
    connect(actTerraView, &QAction::triggered, this, [this] { actTerraViewExecute(); });
    connect(actAtividadeEnd, &QAction::triggered, this, &TfrmBorrifacaoPesquisa::actAtividadeEndExecute);
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addAction(actExportar);
    // The map viewer and the address's activity keep their buttons, hidden as the standard
    // layout has them; the actions still run.
    tbtTerraView = new QToolButton(toolBar);
    tbtTerraView->setObjectName(QStringLiteral("tbtTerraView"));
    tbtTerraView->setDefaultAction(actTerraView);
    toolBar->addWidget(tbtTerraView)->setVisible(false);
    tbtAtividadeEnd = new QToolButton(toolBar);
    tbtAtividadeEnd->setObjectName(QStringLiteral("tbtAtividadeEnd"));
    tbtAtividadeEnd->setDefaultAction(actAtividadeEnd);
    toolBar->addWidget(tbtAtividadeEnd)->setVisible(false);
    addAction(actTerraView);
    addAction(actAtividadeEnd);
    toolBar->addSeparator();
    toolBar->addAction(DataSetFirst1);
    toolBar->addAction(DataSetPrior1);
    toolBar->addAction(DataSetNext1);
    toolBar->addAction(DataSetLast1);
    toolBar->addSeparator();
    toolBar->addAction(actFechar);

    edtBoletim = makeField<QLineEdit>(QStringLiteral("edtBoletim"));
    edtCodAmostra = makeField<QLineEdit>(QStringLiteral("edtCodAmostra"));
    dttDataInicio = searchDatePicker(makeField<QDateEdit>(QStringLiteral("dttDataInicio")));
    dttDataFim = searchDatePicker(makeField<QDateEdit>(QStringLiteral("dttDataFim")));
    cbbCategoria = makeField<QComboBox>(QStringLiteral("cbbCategoria"));
    cbbCategoria->addItems(olderCategoryNames());
    cbbCategoria->setCurrentIndex(cbbCategoria->count() - 1);
    edtCodCategoria = makeField<QLineEdit>(QStringLiteral("edtCodCategoria"));
    cbbProtdutoUtilizada = makeField<QComboBox>(QStringLiteral("cbbProtdutoUtilizada"));
    fillFilterList(cbbProtdutoUtilizada, insecticideProducts());
    edtAreaAbragencia = makeField<QLineEdit>(QStringLiteral("edtAreaAbragencia"));
    edtQuarteirao = makeField<QLineEdit>(QStringLiteral("edtQuarteirao"));
    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    edtNomeProprietario = makeField<QLineEdit>(QStringLiteral("edtNomeProprietario"));
    edtCodLogradouro = makeField<QLineEdit>(QStringLiteral("edtCodLogradouro"));
    edtLogradouro = makeField<QLineEdit>(QStringLiteral("edtLogradouro"));
    edtNumeroLograd = makeField<QLineEdit>(QStringLiteral("edtNumeroLograd"));
    cbbSituacaoBoletim = makeField<QComboBox>(QStringLiteral("cbbSituacaoBoletim"));
    fillFilterList(cbbSituacaoBoletim, situationItems());
    edtCodAmoAnt = makeField<QLineEdit>(QStringLiteral("edtCodAmoAnt"));
    cbbUnidadeBorrifada = makeField<QComboBox>(QStringLiteral("cbbUnidadeBorrifada"));
    fillFilterList(cbbUnidadeBorrifada, sprayedUnitItems());
    cbbMotivo = makeField<QComboBox>(QStringLiteral("cbbMotivo"));
    fillFilterList(cbbMotivo, reasonItems());
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Pesquisar"));
    for (QLineEdit *e : {edtCodAmostra, edtQuarteirao, edtNomeProprietario, edtLogradouro, edtCodAmoAnt})
        e->setValidator(new vetra::framework::UpperCaseValidator(e));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPesquisaGeral"));
    auto *filters = new QGridLayout(page);
    vetra::framework::FormBuilder grid(filters, page, 4);
    grid.add({QStringLiteral("Boletim:"), edtBoletim});
    grid.add({QStringLiteral("Cód. amostra:"), edtCodAmostra});
    grid.add({QStringLiteral("Data início:"), dttDataInicio});
    grid.add({QStringLiteral("Data fim:"), dttDataFim});
    grid.add({QStringLiteral("Categoria:"), cbbCategoria});
    grid.add({QStringLiteral("Cód. Categoria:"), edtCodCategoria});
    grid.add({QStringLiteral("Produto Utilizado:"), cbbProtdutoUtilizada});
    grid.add({QStringLiteral("Área Abrang.:"), edtAreaAbragencia});
    grid.add({QStringLiteral("Quarteirão:"), edtQuarteirao});
    grid.add({QStringLiteral("Distrito:"), cbbDistrito});
    grid.add({QStringLiteral("Nome proprietário:"), edtNomeProprietario});
    grid.add({QStringLiteral("Cod. Lograd.:"), edtCodLogradouro});
    grid.add({QStringLiteral("Logradouro:"), edtLogradouro});
    grid.add({QStringLiteral("Número"), edtNumeroLograd});
    grid.add({QStringLiteral("Situação do Boletim:"), cbbSituacaoBoletim});
    grid.add({QStringLiteral("Cód. Amostra Ant.:"), edtCodAmoAnt});
    grid.add({QStringLiteral("Unidade Borrifada:"), cbbUnidadeBorrifada});
    grid.add({QStringLiteral("Motivo:"), cbbMotivo});
    filters->addWidget(BitBtn1, grid.currentRow() + 1, 7);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcPrincipal"));
    pages->addTab(page, QStringLiteral("Pesquisa Geral"));

    dbgGeral = new vetra::ui::DbGrid(this);
    dbgGeral->setObjectName(QStringLiteral("dbgGeral"));
    dbgGeral->setAccessibleName(QStringLiteral("Casas borrifadas encontradas"));
    QList<vetra::ui::DbGrid::Column> columns;
    for (const auto &[field, title] : OlderSprayingSearchStatement::gridColumns())
        columns << vetra::ui::DbGrid::Column{field, title};
    dbgGeral->setColumns(columns);
    dbgGeral->bind(*m_principal);
    connect(dbgGeral, &vetra::ui::DbGrid::titleClicked, this, &TfrmBorrifacaoPesquisa::dbgGeralTitleClick);

    StatusBar1 = createStatusBar(QStringLiteral("StatusBar1"), 3);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolBar);
    layout->addWidget(pages);
    layout->addWidget(dbgGeral, 1);
    layout->addWidget(StatusBar1);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmBorrifacaoPesquisa::actPesquisarExecute);
    resize(largestInitialSize);
}

TfrmBorrifacaoPesquisa::~TfrmBorrifacaoPesquisa() = default;

void TfrmBorrifacaoPesquisa::firstShown()
{
    FormShow();
}

void TfrmBorrifacaoPesquisa::FormShow()
{
    const int own = searchUserDistrict();
    cbbDistrito->clear();
    cbbDistrito->addItem(centralItem);
    try {
        cbbDistrito->addItems(vetra::framework::ReportSelection::healthDistricts());
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
    // The blank item lets the central level search every district.
    cbbDistrito->addItem(QString());
    const int index = own / 1000;
    cbbDistrito->setCurrentIndex(index >= 0 && index < cbbDistrito->count() - 1 ? index : 0);
    cbbDistrito->setEnabled(own == 0);

    using vetra::framework::ReportSelection;
    const QDate first = ReportSelection::sessionDate(session().vDatInicOper2);
    const QDate last = ReportSelection::sessionDate(session().vDatFimOper2);
    for (QDateEdit *picker : {dttDataInicio, dttDataFim}) {
        if (first.isValid() && last.isValid())
            picker->setDateRange(first, last);
    }
    if (first.isValid())
        dttDataInicio->setDate(first);
    if (last.isValid())
        dttDataFim->setDate(last);

    setStatusPanel(0, session().vNmauxsan);
    setStatusPanel(1, session().vDesOper3);
    try {
        m_principal->setSql(OlderSprayingSearchStatement::noRows());
        m_principal->open();
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
    }
}

OlderSprayingSearchFilter TfrmBorrifacaoPesquisa::currentFilter() const
{
    OlderSprayingSearchFilter f;
    f.itemCode = edtCodAmostra->text();
    f.bulletin = edtBoletim->text();
    f.district = cbbDistrito->currentText();
    f.area = edtAreaAbragencia->text();
    f.category = cbbCategoria->currentText();
    f.registerCode = edtCodCategoria->text();
    f.sampleCode = edtCodAmoAnt->text();
    f.block = edtQuarteirao->text();
    f.owner = edtNomeProprietario->text();
    f.streetCode = edtCodLogradouro->text();
    f.streetName = edtLogradouro->text();
    f.houseNumber = edtNumeroLograd->text();
    f.product = cbbProtdutoUtilizada->currentText();
    f.situation = cbbSituacaoBoletim->currentText();
    f.unit = cbbUnidadeBorrifada->currentText();
    f.reason = cbbMotivo->currentText();
    f.from = dttDataInicio->date();
    f.to = dttDataFim->date();
    return f;
}

void TfrmBorrifacaoPesquisa::openPrincipal(const OlderSprayingSearchStatement &statement, const QString &order)
{
    m_principal->close();
    m_principal->setSql(statement.select(order));
    statement.bindTo(*m_principal);
    m_principal->open();
}

void TfrmBorrifacaoPesquisa::reopenFormer()
{
    try {
        if (m_last) {
            openPrincipal(*m_last, m_order);
        } else {
            m_principal->setSql(OlderSprayingSearchStatement::noRows());
            m_principal->open();
        }
    } catch (const std::exception &) {
        // The database that refused the search refuses this too; the message is already out.
    }
}

void TfrmBorrifacaoPesquisa::actPesquisarExecute()
{
    std::optional<OlderSprayingSearchStatement> statement;
    try {
        // A filter that cannot be read fails before the former result is touched.
        statement = OlderSprayingSearchStatement::build(currentFilter(), searchUserDistrict());
        openPrincipal(*statement, QString());
        const OlderSprayingTotals totals =
            OlderSprayingTotals::read(vetra::db::mainConnection(), *statement, m_principal->recordCount());
        m_last = statement;
        m_order.clear();
        setStatusPanel(2, totals.panel());
        actExportar->setEnabled(totals.rows > 0);
    } catch (const std::exception &) {
        if (statement)
            reopenFormer();
        messages().error(searchFailed, this);
    }
}

void TfrmBorrifacaoPesquisa::dbgGeralTitleClick(int, const QString &field)
{
    if (!m_last || !OlderSprayingSearchStatement::sortable(field))
        return;
    try {
        openPrincipal(*m_last, field);
        m_order = field;
    } catch (const std::exception &) {
        reopenFormer();
        messages().error(searchFailed, this);
    }
}

void TfrmBorrifacaoPesquisa::actExportarExecute()
{
    if (!m_last || m_principal->isEmpty())
        return;
    const OlderSearchResult result = m_last->result(m_order, m_principal->recordCount());
    const bool opened = vetra::framework::screens().open(
        QStringLiteral("TfrmExportacaoBorrifacao"), this,
        [&result](QWidget *screen) { vetra::framework::handOver(screen, result); });
    if (!opened)
        messages().error(QStringLiteral("A exportação não está disponível nesta instalação."), this);
}

MapViewerOutcome TfrmBorrifacaoPesquisa::actTerraViewExecute()
{
    try {
        return runMapViewer(vetra::db::mainConnection(), this);
    } catch (const std::exception &e) {
        vetra::ui::Application::showError(e, this);
        return MapViewerOutcome::FailedToStart;
    }
}

void TfrmBorrifacaoPesquisa::actAtividadeEndExecute()
{
    const int row = m_principal->row();
    const auto value = [&](const QString &field) {
        const int column = m_principal->fieldIndex(field);
        return row < 0 || column < 0 ? QVariant() : m_principal->value(row, column);
    };
    const QVariant street = value(QStringLiteral("codlogr"));
    const QVariant number = value(QStringLiteral("numende"));
    if (!m_last || street.isNull() || number.isNull()) {
        messages().info(QStringLiteral("Pesquise e selecione um registro  primeiro."), this);
        return;
    }
    AddressActivityChoice choice;
    choice.district = value(QStringLiteral("nridedis")).toInt();
    choice.streetCode = street.toInt();
    choice.houseNumber = number.toInt();
    choice.streetType = value(QStringLiteral("tiplogr")).toString();
    choice.streetName = value(QStringLiteral("deslogr")).toString();
    choice.block = value(QStringLiteral("numquat")).toString().trimmed();
    choice.from = m_last->periodStart().date();
    choice.to = m_last->periodEnd().date();
    vetra::framework::screens().open(QStringLiteral("TfrmRelAtividadeEnd"), this,
                                     [&choice](QWidget *screen) { vetra::framework::handOver(screen, choice); });
}
