/*
 * The spraying house search screen: its constructor lays out the filters, the staff and period
 * rows, the result grid and a five-panel status bar, and FormShow fills the category and district
 * lists, sets the period from the session's operation and opens the grid empty. A search builds a
 * SprayingSearchStatement from currentFilter and keeps it in m_last, with m_order cleared. A title
 * click reopens m_last in another order and stores that order in m_order. The export writes m_last
 * in the m_order order to a dBase file and then shows the data dictionary. The two bonus buttons
 * turn the same filters into a request for the agent selection screen.
 */
#include "spraying/search/TfrmBirrifacaoPesquisa3.h"

#include "framework/FormBuilder.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/SaveFileDialog.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "framework/StaffPicker.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"
#include "registers/records/territory/BlockNumber.h"
#include "spraying/records/bulletins/SprayedHouses.h"
#include "spraying/records/SprayingExport.h"
#include "spraying/records/search/SprayingSearchExport.h"
#include "spraying/search/TfrmDicioarioBorrifacao.h"
#include "spraying/records/SprayingLookups.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "shell/records/StaffAccounts.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

using namespace vetra::spraying;
using vetra::framework::session;
using vetra::ui::messages;

namespace {

// The operation number column: the grid shows it, but a title click on it is refused whatever its
// letter case.
const QString operationField = QStringLiteral("NUM_IDTO_OPER");

// An edit never narrower than it needs to show sample whole in its own font.
void widenForText(QLineEdit *edit, const QString &sample)
{
    // The edit's own size hint is 17 'x' wide plus its frame and margins: keep those, fit sample.
    const QFontMetrics metrics = edit->fontMetrics();
    // Example: a size hint of 150 with an 'x' 7 wide gives chrome 150 - 119 = 31, and a sample 200
    // wide then asks for at least 231.
    const int chrome = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    edit->setMinimumWidth(chrome + metrics.horizontalAdvance(sample));
}

} // namespace

// Builds the toolbar, the filter fields in page order, the staff and period rows, the grid and the
// status bar, and then connects the buttons. The district and category combos get their items only
// later, in FormShow.
TfrmBirrifacaoPesquisa3::TfrmBirrifacaoPesquisa3(QWidget *parent)
    // Three filters a row: with four, the lists' longest items made the page wider than a
    // 1024×768 desktop.
    : HouseSearchScreen(QStringLiteral("frmBirrifacaoPesquisa3"), QStringLiteral("Pesquisa - Borrifação"), 3, parent)
{
    // Export is added to the toolbar before the record moves, and exit comes after a separator
    // that follows them.
    actExportar = addToolAction(QStringLiteral("actExportar"), QStringLiteral("&Exportar..."),
                                [this] { actExportarExecute(); });
    addMoves({{QStringLiteral("DataSetFirst1"), &DataSetFirst1}, {QStringLiteral("DataSetPrior2"), &DataSetPrior2},
              {QStringLiteral("DataSetNext2"), &DataSetNext2}, {QStringLiteral("DataSetLast2"), &DataSetLast2}});
    toolBar()->addSeparator();
    // Exit closes the screen as a rejected dialog.
    actSair = addToolAction(QStringLiteral("actSair"), QStringLiteral("&Sair"), [this] { reject(); });
    // The exit's tool button gets a name of its own; when widgetForAction finds no widget, nothing
    // is named.
    if (QWidget *exit = toolBar()->widgetForAction(actSair))
        exit->setObjectName(QStringLiteral("ToolButton2"));

    // The filters are placed in this order, three to a row. The district and category are combos
    // filled in FormShow; the rest are text edits or lists with fixed items.
    cmbDistrito = addFilterField<QComboBox>(QStringLiteral("cmbDistrito"), QStringLiteral("Distrito:"));
    edtArea = addText(QStringLiteral("edtArea"), QStringLiteral("Área:"));
    edtSetorCTM = addText(QStringLiteral("edtSetorCTM"), QStringLiteral("Setor CTM:"));
    edtQuarteirao = addText(QStringLiteral("edtQuarteirao"), QStringLiteral("Quadra:"));
    edtCodLogradouro = addText(QStringLiteral("edtCodLogradouro"), QStringLiteral("Nº Lograd.:"), true);
    edtLogradouro = addText(QStringLiteral("edtLogradouro"), QStringLiteral("Logradouro:"), true);
    edtNumeroLograd = addText(QStringLiteral("edtNumeroLograd"), QStringLiteral("Número:"), true);
    edtNomeProprietario = addText(QStringLiteral("edtNomeProprietario"), QStringLiteral("Nome proprietário:"), true);
    edtBoletim = addText(QStringLiteral("edtBoletim"), QStringLiteral("Boletim:"));
    edtCodAmostra = addText(QStringLiteral("edtCodAmostra"), QStringLiteral("Cód. amostra:"), true);
    dblCategoriaBoletim
        = addFilterField<QComboBox>(QStringLiteral("dblCategoriaBoletim"), QStringLiteral("Categoria:"));
    cbbSituacaoBoletim
        = addList(QStringLiteral("cbbSituacaoBoletim"), QStringLiteral("Situação do Boletim:"), situationItems());
    cbbMotivo = addList(QStringLiteral("cbbMotivo"), QStringLiteral("Motivo:"), reasonItems());
    cbbProtdutoUtilizada
        = addList(QStringLiteral("cbbProtdutoUtilizada"), QStringLiteral("Produto Utilizado:"), insecticideProducts());
    cbbUnidadeBorrifada
        = addList(QStringLiteral("cbbUnidadeBorrifada"), QStringLiteral("Unidade:"), sprayedUnitItems());
    // mayRun requires this list whenever a staff code has been typed.
    cbbColaborador = addList(QStringLiteral("cbbColaborador"), QStringLiteral("Colaborador:"), searchRoleItems());

    // The staff member on a row of its own, the period and the buttons on the next: on one row
    // they made the screen wider than the smallest desktop and squeezed the code and name.
    m_staff = new vetra::framework::StaffPicker(
        this, {.tag = 2, .codeAccepts = QStringLiteral("[0-9 ]*"), .upperCaseName = true, .nameOf = [](int code) {
                   // The code is looked up among the staff of the user's district, and an unknown
                   // code gives an empty name.
                   const auto member = vetra::shell::StaffAccounts::member(vetra::db::mainConnection(), userDistrict(), code);
                   return member ? member->name : QString();
               }, .notFound = QStringLiteral("Código não localizado!")});
    // The picker's three widgets are kept under the screen's own member names for the code below.
    mkeCodUsuario = m_staff->code();
    edtNomeUsuario = m_staff->name();
    BitBtn3 = m_staff->button();
    // The code is widened to show 8 digits whole, and the name to show 30 wide letters.
    widenForText(mkeCodUsuario, QString(8, QLatin1Char('0')));
    widenForText(edtNomeUsuario, QString(30, QLatin1Char('N')));
    auto *staff = new QHBoxLayout;
    vetra::framework::FormBuilder(staff, filterPage())
        .add({QStringLiteral("Cód."), mkeCodUsuario})
        .add({QStringLiteral("Nome:"), edtNomeUsuario})
        .add(BitBtn3);
    // Only the name stretches when the row grows.
    staff->setStretchFactor(edtNomeUsuario, 1);
    // The staff row goes into the filter page as one wide line.
    filters().wide(staff);

    // The dates are created here and placed in the period row below.
    dttDataInicio = makeDate(QStringLiteral("dttDataInicio"), QStringLiteral("Data inicial"));
    // Its caption "a" only joins the period's two ends.
    dttDataFim = makeDate(QStringLiteral("dttDataFim"), QStringLiteral("Data final"));
    // The search button and the two bonus buttons sit at the right end of the period row, after
    // the stretch.
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Pesquisar"));
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("BCMRI - Relatório"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("BCMRI - Relatório Excel"));
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Período de realização da atividade:"), filterPage()));
    vetra::framework::FormBuilder(period, filterPage())
        .add({QStringLiteral("De"), dttDataInicio})
        .add({QStringLiteral("a"), dttDataFim});
    period->addStretch();
    for (QPushButton *b : {BitBtn1, BitBtn4, BitBtn2})
        period->addWidget(b);
    filters().wide(period);

    // Each grid column pairs a query field with its title. numdigi has an empty title, and
    // operationField is shared with the title-click check.
    dbgPrincipal = addHouseGrid(QStringLiteral("dbgPrincipal"), {
        {QStringLiteral("numbole"), QStringLiteral("Boletim")},
        {QStringLiteral("seqbole"), QStringLiteral("Sequência")},
        {QStringLiteral("nridedis"), QStringLiteral("Distrito")},
        {QStringLiteral("numquat"), QStringLiteral("Quadra")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Logradouro")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo lograd.")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
        {QStringLiteral("numende"), QStringLiteral("Nº imovél")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento")},
        {QStringLiteral("quacarg"), QStringLiteral("Qt. Carga ")},
        {QStringLiteral("proutil"), QStringLiteral("Produto utilizado")},
        {QStringLiteral("uniborr"), QStringLiteral("Unidade")},
        {QStringLiteral("motirec"), QStringLiteral("Motivo da recusa")},
        {QStringLiteral("obsborr"), QStringLiteral("OBS")},
        {QStringLiteral("SitBol"), QStringLiteral("Sitiação boletim")},
        {QStringLiteral("nrsetctm"), QStringLiteral("Setor CTM")},
        {QStringLiteral("areabrg"), QStringLiteral("Área")},
        {QStringLiteral("datborr"), QStringLiteral("Data borrifação")},
        {QStringLiteral("agesani"), QStringLiteral("Cód. ACE")},
        {QStringLiteral("nomeAgesani"), QStringLiteral("Agente")},
        {QStringLiteral("semepid"), QStringLiteral("Semana")},
        {QStringLiteral("catbole"), QStringLiteral("Categoria")},
        {QStringLiteral("numsupe"), QStringLiteral("Cód. Supervisor")},
        {QStringLiteral("supervisor"), QStringLiteral("Supervisor")},
        {QStringLiteral("numdigi"), QString()},
        {QStringLiteral("digitador"), QStringLiteral("Digitador")},
        {QStringLiteral("datdigi"), QStringLiteral("Data digit.")},
        {operationField, QStringLiteral("Nº da operação")},
        {QStringLiteral("DES_OPER"), QStringLiteral("Operação inseticida")},
    });
    // A title click reorders the rows by that column; see dbgPrincipalTitleClick.
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, &TfrmBirrifacaoPesquisa3::dbgPrincipalTitleClick);

    // The bar stays hidden except during an export, which shows it and hides it again.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Exportação"));
    ProgressBar1->hide();
    // Five status panels. Panel 0 holds the record count. Panels 1 to 4 hold the figures from
    // showTotals, and after a sort panel 1 holds the success text instead.
    StatusBar1 = addStatusBar(5, ProgressBar1);
    // Only the first four panels get a minimum width, and a panel not found by its name is
    // skipped.
    const int widths[] = {150, 120, 120, 240};
    for (int i = 0; i < 4; ++i) {
        if (auto *panel = StatusBar1->findChild<QLabel *>(QStringLiteral("StatusBar1Panel") + QString::number(i)))
            panel->setMinimumWidth(widths[i]);
    }

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmBirrifacaoPesquisa3::BitBtn2Click);
    // Leaving the block field replaces what was typed with its padded form; see edtQuarteiraoExit.
    vetra::ui::onExit(edtQuarteirao, this, [this] { edtQuarteiraoExit(); });
    resize(largestInitialSize);
}

TfrmBirrifacaoPesquisa3::~TfrmBirrifacaoPesquisa3() = default;

// The first showing fills the lists and opens the empty grid through FormShow.
void TfrmBirrifacaoPesquisa3::firstShown()
{
    FormShow();
}

void TfrmBirrifacaoPesquisa3::FormShow()
{
    // The lists first: they must be there even when the operation cannot be read.
    bool listed = true;
    try {
        // The empty first item stands for no category, and currentFilter sets no categoryId for
        // it.
        dblCategoriaBoletim->clear();
        dblCategoriaBoletim->addItem(QString());
        vetra::db::Query q(vetra::db::mainConnection());
        vetra::spraying::openCategoriesByKey(q);
        // Column 1, trimmed, is the text shown, and column 0 is kept as the item's data, which is
        // the key currentFilter reads.
        for (int r = 0; r < q.recordCount(); ++r)
            dblCategoriaBoletim->addItem(q.value(r, 1).toString().trimmed(), q.value(r, 0));
    } catch (const std::exception &e) {
        // An error that gets past rethrowDatabaseError is shown here, and the district list is
        // then not filled.
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        listed = false;
    }
    if (listed)
        listDistricts(cmbDistrito, false);
    // The district list can be changed only by a user whose district is 0.
    cmbDistrito->setEnabled(userDistrict() == 0);

    // A failure from here on leaves the dates and the closed grid as they are; the database's
    // own is told.
    try {
        // The session's operation number, trimmed, chooses the period. If no period is found, the
        // dates stay as they were; text that is not a number becomes 0.
        if (const auto period =
                vetra::spraying::operationPeriod(vetra::db::mainConnection(), session().vNumIdtoOper.trimmed().toInt())) {
            vetra::ui::showDate(dttDataInicio, period->first.date());
            vetra::ui::showDate(dttDataFim, period->last.date());
        }
        // The grid is opened on a statement with no rows, so it is open but empty before any
        // search.
        qryPrincipal().setSql(SprayingSearchStatement::noRows());
        qryPrincipal().open();
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
    }
}

// Fills the shared fields through readSharedFilters and then this screen's own fields. An empty
// category, or one without a key, leaves categoryId unset.
SprayingSearchFilter TfrmBirrifacaoPesquisa3::currentFilter() const
{
    SprayingSearchFilter f;
    readSharedFilters(f);
    f.district = cmbDistrito->currentText();
    f.area = edtArea->text();
    f.sector = edtSetorCTM->text();
    f.ownerName = edtNomeProprietario->text();
    if (!dblCategoriaBoletim->currentText().isEmpty() && dblCategoriaBoletim->currentData().isValid())
        f.categoryId = dblCategoriaBoletim->currentData().toInt();
    f.role = cbbColaborador->currentText();
    f.staffCode = mkeCodUsuario->text();
    return f;
}

void TfrmBirrifacaoPesquisa3::BitBtn1Click()
{
    search();
}

// A staff code needs a collaborator role to go with it; otherwise the result of refuse, pointing
// at the list, is returned.
bool TfrmBirrifacaoPesquisa3::mayRun()
{
    if (!mkeCodUsuario->text().trimmed().isEmpty() && cbbColaborador->currentText().trimmed().isEmpty())
        return refuse(cbbColaborador, QStringLiteral("Falta selecionar o colaborador."));
    return true;
}

// Closes the grid, builds and keeps the statement, reopens the houses and then fills the count and
// the totals.
void TfrmBirrifacaoPesquisa3::findHouses()
{
    // Pending events are handled, so the screen can repaint before the grid closes and the search
    // runs.
    QCoreApplication::processEvents();
    qryPrincipal().close();
    // The figures go with the houses they counted: a search that fails leaves neither.
    clearFigures();
    try {
        // A ConversionError thrown by build leaves m_last as it was, while one thrown from
        // openHouses comes after m_last and m_order were already set. Either one is shown, and the
        // count and totals stay blank.
        const SprayingSearchStatement statement = SprayingSearchStatement::build(currentFilter(), userDistrict());
        m_last = statement;
        // A new search drops the previous sort, so the export follows the search's own order until
        // a title is clicked.
        m_order.clear();
        openHouses(statement);
    } catch (const vetra::ui::ConversionError &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    setStatusPanel(0, QStringLiteral("Total registro: ") + QString::number(qryPrincipal().recordCount()));
    showTotals();
}

void TfrmBirrifacaoPesquisa3::showTotals()
{
    // The totals are read from the database for m_last and the grid's row count, so m_last must
    // already be set, as findHouses does just before this call.
    const SprayingTotals totals = SprayingTotals::read(vetra::db::mainConnection(), *m_last, qryPrincipal().recordCount());
    setStatusPanel(1, totals.daysPanel());
    setStatusPanel(2, totals.weeksPanel());
    setStatusPanel(3, totals.productivityPanel());
    setStatusPanel(4, totals.loadPanel());
}

// Blanks all five status panels.
void TfrmBirrifacaoPesquisa3::clearFigures()
{
    for (int panel = 0; panel < 5; ++panel)
        setStatusPanel(panel, QString());
}

// Reopens the last search ordered by the clicked field. It refuses the operation column, a field
// that is not sortable, or a click before any search has run.
void TfrmBirrifacaoPesquisa3::dbgPrincipalTitleClick(int, const QString &field)
{
    if (field.compare(operationField, Qt::CaseInsensitive) == 0) {
        messages().error(QStringLiteral("Não é possível ordenar por este campo."), this);
        return;
    }
    const QString sortFailed = QStringLiteral("Erro ao ordenar registros.");
    // With m_last empty no search has run yet, so there is nothing to reorder.
    if (!m_last || !SprayingSearchStatement::sortable(field)) {
        messages().error(sortFailed, this);
        return;
    }
    try {
        // Only a DbError is caught here. On success m_order records the field, so the export keeps
        // this order.
        openHouses(*m_last, field);
    } catch (const vetra::db::DbError &e) {
        // The grid is left empty: so are the figures of the houses it showed.
        clearFigures();
        messages().error(vetra::db::saveFailureText(e, sortFailed), this);
        return;
    }
    m_order = field;
    // Panels 2 to 4 keep the search's figures, since the same rows are only reordered, and panel 1
    // now holds the success text.
    setStatusPanel(0, QStringLiteral("Registro(os) encontrados: ") + QString::number(qryPrincipal().recordCount()));
    setStatusPanel(1, QStringLiteral("Pesquisa realizada com sucesso!"));
}

void TfrmBirrifacaoPesquisa3::edtQuarteiraoExit()
{
    // An empty block stays empty; any other text is replaced by its padded form.
    if (!edtQuarteirao->text().isEmpty())
        vetra::ui::showText(edtQuarteirao, vetra::registers::BlockNumber::padded(edtQuarteirao->text()));
}

// Builds the bonus request: the selection the table is read by, plus a description of each filter
// as shown on screen.
SprayingBonusRequest TfrmBirrifacaoPesquisa3::bonusRequest(SprayingBonusRequest::Output output) const
{
    const SprayingSearchFilter filter = currentFilter();
    SprayingBonusRequest request;
    request.output = output;
    request.selection.table = BonusTable::Search;
    // The table is one district's: the list's code ("0000 - CCZ" is district 0).
    request.selection.district = cmbDistrito->currentText().left(4).trimmed().toInt();
    request.selection.from = filter.from;
    request.selection.to = filter.to;
    request.selection.filter = SprayingSearchStatement::bonusFilter(filter, userDistrict());

    BonusFilterDescription &d = request.filters;
    // The district is described only when the list text starts with a code; otherwise districtItem
    // keeps its default.
    if (!cmbDistrito->currentText().left(4).trimmed().isEmpty())
        d.districtItem = cmbDistrito->currentText();
    d.from = filter.from;
    d.to = filter.to;
    d.area = edtArea->text();
    d.block = edtQuarteirao->text();
    d.street = edtLogradouro->text();
    d.houseNumber = edtNumeroLograd->text();
    d.owner = edtNomeProprietario->text();
    d.bulletin = edtBoletim->text();
    d.itemCode = edtCodAmostra->text();
    d.category = dblCategoriaBoletim->currentText();
    d.situation = cbbSituacaoBoletim->currentText();
    d.reason = cbbMotivo->currentText();
    d.product = cbbProtdutoUtilizada->currentText();
    d.unit = cbbUnidadeBorrifada->currentText();
    d.collaborator = cbbColaborador->currentText();
    d.agentName = edtNomeUsuario->text();
    return request;
}

void TfrmBirrifacaoPesquisa3::openBonus(SprayingBonusRequest::Output output)
{
    SprayingBonusRequest request;
    try {
        // If building the request throws, the error is shown and no screen opens.
        request = bonusRequest(output);
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return;
    }
    bool made = false;
    // The agent selection screen gets the request handed over before it shows. made and the chosen
    // agents are set only when that dialog is accepted.
    vetra::framework::screens().open(QStringLiteral("TfrmSelAgenteBCMRI"), this, [&](QWidget *dialog) {
        vetra::framework::handOver(dialog, request);
        if (auto *agents = qobject_cast<QDialog *>(dialog)) {
            connect(agents, &QDialog::accepted, this, [&made, this, agents] {
                made = true;
                // The chosen agents are kept in FiltroAgentes as a list of variants.
                FiltroAgentes = agents->property("chosenAgents").toList();
            });
        }
    });
    // The report closes the search once its preview was closed; the spreadsheet leaves it open.
    if (made && output == SprayingBonusRequest::Output::Report)
        reject();
}

void TfrmBirrifacaoPesquisa3::BitBtn4Click()
{
    openBonus(SprayingBonusRequest::Output::Report);
}

void TfrmBirrifacaoPesquisa3::BitBtn2Click()
{
    openBonus(SprayingBonusRequest::Output::Workbook);
}

void TfrmBirrifacaoPesquisa3::actExportarExecute()
{
    // With no open grid, no rows or no search statement, the user is told so and nothing is
    // written.
    if (!qryPrincipal().isOpen() || qryPrincipal().isEmpty() || !m_last) {
        messages().question(QStringLiteral("Não há registro para ser exportado."), QMessageBox::Yes, QMessageBox::Yes,
                            this);
        return;
    }
    const auto choice = vetra::ui::askSaveFile(this, {QStringLiteral("sdgPrincipal"), QStringLiteral("Exportar pesquisa"),
                                                      vetra::os::exportFolder(), {QStringLiteral("*.dbf")}});
    if (!choice)
        return;
    const QString chosen = choice->path;
    // Splits at the last '/'. For "C:/out/pesq.dbf", folder is "C:/out/" and name is "pesq.dbf";
    // with no '/', cut is 0 and folder is empty.
    const qsizetype cut = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = chosen.left(cut);
    const QString name = chosen.mid(cut);

    // The bar's range is the grid's row count, and write reports its own count of rows written
    // into it.
    ProgressBar1->setRange(0, qryPrincipal().recordCount());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    dbgPrincipal->setEnabled(false);
    // The grid and the bar come back however the export ends.
    struct Restore
    {
        TfrmBirrifacaoPesquisa3 *screen;
        // Runs when restore leaves its block, both on the return from the catch and after a
        // successful write.
        ~Restore()
        {
            screen->ProgressBar1->hide();
            screen->dbgPrincipal->setEnabled(true);
        }
    };
    {
        const Restore restore{this};
        try {
            // The chosen path goes through sprayingExportPath, and m_order gives the row order; it
            // is empty after a fresh search, which means the search's own order.
            SprayingSearchExport::write(vetra::db::mainConnection(), *m_last, m_order, sprayingExportPath(chosen), [this](qint64 written) {
                ProgressBar1->setValue(int(written));
                // User input events are held back while the bar repaints, so clicks and keys are
                // not handled in the middle of the write.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const std::exception &e) {
            vetra::db::rethrowDatabaseError();
            vetra::ui::Application::showError(e, this);
            return;
        }
    }
    // The success message and the dictionary come only after the block that holds restore has
    // closed, so by then the grid is enabled again and the bar is hidden.
    messages().info(QStringLiteral("Operação realizada com sucesso!\rArquivo foi salvo em ") + folder
                        + QStringLiteral("/") + name + QStringLiteral("."),
                    this);
    showDictionary();
}

// Opens a new dictionary window filled with the export's field lines, one per line of text.
// Returns the window, or null when building it threw.
TfrmDicioarioBorrifacao *TfrmBirrifacaoPesquisa3::showDictionary()
{
    try {
        // The window is parented to the screen and is shown with show, not run as a modal dialog.
        auto *window = new TfrmDicioarioBorrifacao(this);
        for (const QString &line : SprayingSearchExport::dictionary())
            window->memPrincipal->appendPlainText(line);
        window->show();
        return window;
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
        messages().info(QStringLiteral("Erro ao gerar arquivo, verifique as permissões do usuário em sua maquina."), this);
        return nullptr;
    }
}

