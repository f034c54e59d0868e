/*
 * Runs the older spraying search. The filter panel becomes an OlderSprayingSearchStatement,
 * openHouses fills qryPrincipal with the houses, and a totals query fills the third status panel
 * and decides whether export is offered. The last good statement and its column sort are kept in
 * m_last and m_order. A grid title click re-sorts that search, a failed search can reopen it, and
 * the export and address-activity screens read from it. Both of those screens are opened by name
 * through the screen registry and given their input with handOver.
 */
#include "spraying/oldersearch/TfrmBorrifacaoPesquisa.h"

#include "framework/FormBuilder.h"
#include "platform/db/MainConnection.h"
#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/search/AddressActivity.h"
#include "spraying/records/bulletins/OlderSprayingBulletin.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "spraying/records/search/SprayingSearch.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace vetra::spraying;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");
// This text is shown alone when the filter cannot be read, and is the base text for database
// errors in searchFailed.
const QString searchFailedText = QStringLiteral("Erro ao pesquisar.");

} // namespace

TfrmBorrifacaoPesquisa::TfrmBorrifacaoPesquisa(QWidget *parent)
    : HouseSearchScreen(QStringLiteral("frmBorrifacaoPesquisa"), QStringLiteral("Pesquisa Borrifação"), 4, parent)
{
    actExportar = addToolAction(QStringLiteral("actExportar"), QStringLiteral("&Exportar Dados"),
                                [this] { actExportarExecute(); });
    // Export stays disabled until a search returns rows; findHouses and searchFailed switch it on
    // and off.
    actExportar->setEnabled(false);
    actTerraView = new QAction(QStringLiteral("TerraView..."), this);
    actTerraView->setObjectName(QStringLiteral("actTerraView"));
    actTerraView->setToolTip(QStringLiteral("Abre o aplicativo TerraView"));
    actTerraView->setStatusTip(actTerraView->toolTip());
    actAtividadeEnd = new QAction(QStringLiteral("Atividade do Logradouro"), this);
    actAtividadeEnd->setObjectName(QStringLiteral("actAtividadeEnd"));
    connect(actTerraView, &QAction::triggered, this, [this] { actTerraViewExecute(); });
    connect(actAtividadeEnd, &QAction::triggered, this, &TfrmBorrifacaoPesquisa::actAtividadeEndExecute);
    // The map viewer and the address's activity keep their buttons, hidden as the standard
    // layout has them; the actions still run.
    const auto hiddenButton = [this](const char *name, QAction *action) {
        auto *button = new QToolButton(toolBar());
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(action);
        // Only the toolbar's action for the button is hidden, so the QAction itself stays enabled
        // and can still be triggered.
        toolBar()->addWidget(button)->setVisible(false);
        addAction(action);
        return button;
    };
    tbtTerraView = hiddenButton("tbtTerraView", actTerraView);
    tbtAtividadeEnd = hiddenButton("tbtAtividadeEnd", actAtividadeEnd);
    // Each move name is paired with the member that holds it.
    addMoves({{QStringLiteral("DataSetFirst1"), &DataSetFirst1}, {QStringLiteral("DataSetPrior1"), &DataSetPrior1},
              {QStringLiteral("DataSetNext1"), &DataSetNext1}, {QStringLiteral("DataSetLast1"), &DataSetLast1}});
    toolBar()->addSeparator();
    actFechar = addToolAction(QStringLiteral("actFechar"), QStringLiteral("&Fechar"), [this] { reject(); });

    edtBoletim = addText(QStringLiteral("edtBoletim"), QStringLiteral("Boletim:"));
    edtCodAmostra = addText(QStringLiteral("edtCodAmostra"), QStringLiteral("Cód. amostra:"), true);
    // The date pickers are made apart and then added to the filter panel with their labels.
    dttDataInicio = makeDate(QStringLiteral("dttDataInicio"));
    filters().add({QStringLiteral("Data início:"), dttDataInicio});
    dttDataFim = makeDate(QStringLiteral("dttDataFim"));
    filters().add({QStringLiteral("Data fim:"), dttDataFim});
    cbbCategoria = addFilterField<QComboBox>(QStringLiteral("cbbCategoria"), QStringLiteral("Categoria:"));
    cbbCategoria->addItems(olderCategoryNames());
    // Selects the last category name. With an empty list the index is -1, which leaves nothing
    // selected.
    cbbCategoria->setCurrentIndex(cbbCategoria->count() - 1);
    edtCodCategoria = addText(QStringLiteral("edtCodCategoria"), QStringLiteral("Cód. Categoria:"));
    cbbProtdutoUtilizada
        = addList(QStringLiteral("cbbProtdutoUtilizada"), QStringLiteral("Produto Utilizado:"), insecticideProducts());
    edtAreaAbragencia = addText(QStringLiteral("edtAreaAbragencia"), QStringLiteral("Área Abrang.:"));
    edtQuarteirao = addText(QStringLiteral("edtQuarteirao"), QStringLiteral("Quarteirão:"), true);
    // The district list is filled in FormShow, not here.
    cbbDistrito = addFilterField<QComboBox>(QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:"));
    edtNomeProprietario = addText(QStringLiteral("edtNomeProprietario"), QStringLiteral("Nome proprietário:"), true);
    edtCodLogradouro = addText(QStringLiteral("edtCodLogradouro"), QStringLiteral("Cod. Lograd.:"));
    edtLogradouro = addText(QStringLiteral("edtLogradouro"), QStringLiteral("Logradouro:"), true);
    edtNumeroLograd = addText(QStringLiteral("edtNumeroLograd"), QStringLiteral("Número"));
    cbbSituacaoBoletim
        = addList(QStringLiteral("cbbSituacaoBoletim"), QStringLiteral("Situação do Boletim:"), situationItems());
    edtCodAmoAnt = addText(QStringLiteral("edtCodAmoAnt"), QStringLiteral("Cód. Amostra Ant.:"), true);
    cbbUnidadeBorrifada
        = addList(QStringLiteral("cbbUnidadeBorrifada"), QStringLiteral("Unidade Borrifada:"), sprayedUnitItems());
    cbbMotivo = addList(QStringLiteral("cbbMotivo"), QStringLiteral("Motivo:"), reasonItems());
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Pesquisar"));
    // The search button sits one row below the last filter added, in column 7.
    filters().place(filters().currentRow() + 1, 7, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmBorrifacaoPesquisa::actPesquisarExecute);

    QList<vetra::ui::DbGrid::Column> columns;
    // The grid's columns come from the statement's own list of field and title pairs.
    for (const auto &[field, title] : OlderSprayingSearchStatement::gridColumns())
        columns << vetra::ui::DbGrid::Column{field, title};
    dbgGeral = addHouseGrid(QStringLiteral("dbgGeral"), columns);
    connect(dbgGeral, &vetra::ui::DbGrid::titleClicked, this, &TfrmBorrifacaoPesquisa::dbgGeralTitleClick);
    // Three panels: 0 and 1 get session values in FormShow, and 2 gets the search totals.
    StatusBar1 = addStatusBar(3);
    resize(largestInitialSize);
}

TfrmBorrifacaoPesquisa::~TfrmBorrifacaoPesquisa() = default;

// Loading waits for the first showing, when FormShow fills the district list and the dates.
void TfrmBorrifacaoPesquisa::firstShown()
{
    FormShow();
}

void TfrmBorrifacaoPesquisa::FormShow()
{
    // The blank item lets the central level search every district.
    listDistricts(cbbDistrito, true);

    using vetra::framework::ReportSelection;
    // A date is used only when the session holds a valid one. The range is set only when both are
    // valid, so a half-known period leaves the pickers' range untouched.
    const QDate first = ReportSelection::sessionDate(session().vDatInicOper2);
    const QDate last = ReportSelection::sessionDate(session().vDatFimOper2);
    for (vetra::ui::DatePicker *picker : {dttDataInicio, dttDataFim}) {
        if (first.isValid() && last.isValid())
            picker->setDateRange(first, last);
    }
    if (first.isValid())
        vetra::ui::showDate(dttDataInicio, first);
    if (last.isValid())
        vetra::ui::showDate(dttDataFim, last);

    setStatusPanel(0, session().vNmauxsan);
    setStatusPanel(1, session().vDesOper3);
    // The grid is bound to an open query with no rows before any search is made.
    qryPrincipal().setSql(OlderSprayingSearchStatement::noRows());
    qryPrincipal().open();
}

OlderSprayingSearchFilter TfrmBorrifacaoPesquisa::currentFilter() const
{
    // findHouses calls this inside its ConversionError handler, so a value that cannot be read
    // stops the search there. readSharedFilters fills the fields common to the house searches.
    OlderSprayingSearchFilter f;
    readSharedFilters(f);
    f.district = cbbDistrito->currentText();
    f.area = edtAreaAbragencia->text();
    f.category = cbbCategoria->currentText();
    f.registerCode = edtCodCategoria->text();
    f.sampleCode = edtCodAmoAnt->text();
    f.owner = edtNomeProprietario->text();
    return f;
}

void TfrmBorrifacaoPesquisa::reopenFormer()
{
    // With no earlier search, the grid falls back to the empty result it had at first showing.
    if (m_last) {
        openHouses(*m_last, m_order);
    } else {
        qryPrincipal().setSql(OlderSprayingSearchStatement::noRows());
        qryPrincipal().open();
    }
}

void TfrmBorrifacaoPesquisa::searchFailed(const vetra::db::DbError &error)
{
    if (error.isConnectionLost() || error.isWaitCancelled()) {
        // The server is not asked again for the former result: the grid is left empty, and so
        // are the totals and the export of what it showed.
        qryPrincipal().close();
        setStatusPanel(2, QString());
        actExportar->setEnabled(false);
    } else {
        // Any other database error restores the last good search in its last sort order.
        reopenFormer();
    }
    // The message is shown in both cases, after the grid has been restored or emptied.
    messages().error(vetra::db::saveFailureText(error, searchFailedText), this);
}

void TfrmBorrifacaoPesquisa::actPesquisarExecute()
{
    search();
}

void TfrmBorrifacaoPesquisa::findHouses()
{
    // Held in an optional because the statement is built in the first try and used in the second.
    std::optional<OlderSprayingSearchStatement> statement;
    try {
        // A filter that cannot be read fails before the former result is touched.
        statement = OlderSprayingSearchStatement::build(currentFilter(), userDistrict());
    } catch (const vetra::ui::ConversionError &) {
        messages().error(searchFailedText, this);
        return;
    }
    try {
        // A new search opens with an empty order, dropping any earlier title sort.
        openHouses(*statement, QString());
        const OlderSprayingTotals totals =
            OlderSprayingTotals::read(vetra::db::mainConnection(), *statement, qryPrincipal().recordCount());
        // m_last and m_order change only after both queries have succeeded, so a failure reopens
        // the former search, not this one.
        m_last = statement;
        m_order.clear();
        setStatusPanel(2, totals.panel());
        // For example, totals of 0 rows keep export off.
        actExportar->setEnabled(totals.rows > 0);
    } catch (const vetra::db::DbError &e) {
        searchFailed(e);
    }
}

// The column index is ignored; the field name decides the sort.
void TfrmBorrifacaoPesquisa::dbgGeralTitleClick(int, const QString &field)
{
    // Titles are ignored before any search and for fields the statement cannot order by.
    if (!m_last || !OlderSprayingSearchStatement::sortable(field))
        return;
    try {
        openHouses(*m_last, field);
        // The order is kept only when the reopen succeeded; on a failure searchFailed reuses the
        // former order.
        m_order = field;
    } catch (const vetra::db::DbError &e) {
        searchFailed(e);
    }
}

void TfrmBorrifacaoPesquisa::actExportarExecute()
{
    // There is nothing to export before a search or when the grid is empty.
    if (!m_last || qryPrincipal().isEmpty())
        return;
    // The result carries the current sort and the row count now loaded.
    const OlderSearchResult result = m_last->result(m_order, qryPrincipal().recordCount());
    // open finds the screen by its registered name and runs the lambda on it, where handOver
    // delivers the result to its receive. A false return is reported as export not being
    // available.
    const bool opened = vetra::framework::screens().open(
        QStringLiteral("TfrmExportacaoBorrifacao"), this,
        [&result](QWidget *screen) { vetra::framework::handOver(screen, result); });
    if (!opened)
        messages().error(QStringLiteral("A exportação não está disponível nesta instalação."), this);
}

MapViewerOutcome TfrmBorrifacaoPesquisa::actTerraViewExecute()
{
    // Inside the handler rethrowDatabaseError runs first. When it returns, the error is shown and
    // the run is reported as FailedToStart.
    try {
        return runMapViewer(vetra::db::mainConnection(), this);
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return MapViewerOutcome::FailedToStart;
    }
}

void TfrmBorrifacaoPesquisa::actAtividadeEndExecute()
{
    // row() is negative when there is no current row. value then gives a null QVariant, as it also
    // does for a field the query lacks.
    const int row = qryPrincipal().row();
    const auto value = [&](const QString &field) {
        const int column = qryPrincipal().fieldIndex(field);
        return row < 0 || column < 0 ? QVariant() : qryPrincipal().value(row, column);
    };
    const QVariant street = value(QStringLiteral("codlogr"));
    const QVariant number = value(QStringLiteral("numende"));
    // A street code, a number and an earlier search are all needed, since the period comes from
    // the search.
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
    // The report covers the period of the last search, not the dates now typed in the filters.
    choice.from = m_last->periodStart().date();
    choice.to = m_last->periodEnd().date();
    vetra::framework::screens().open(QStringLiteral("TfrmRelAtividadeEnd"), this,
                                     [&choice](QWidget *screen) { vetra::framework::handOver(screen, choice); });
}
