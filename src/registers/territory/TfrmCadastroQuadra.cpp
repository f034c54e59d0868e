/*
 * Builds the block register (zk740008) on MasterDetailScreen. One query lists the blocks under a
 * stored filter, and five lookup queries feed the district, area, type, status and cycle combos.
 * Every reload goes through openRows, which cancels any pending change, reopens with the filter,
 * stores the filter for later reloads and unlocks the key fields; Alterar locks them again. The
 * area lookup follows the current row's district and reloads on scroll and on a change of
 * district. The register starts empty; Atualizar lists the filtered districts and Pesquisar shows
 * a single block.
 */
#include "registers/territory/TfrmCadastroQuadra.h"
#include "platform/db/DbError.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/SaveFileDialog.h"
#include "registers/records/territory/BlockExport.h"
#include "registers/records/territory/BlockList.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/territory/BlockRegister.h"
#include "registers/territory/TfrmCadastroQuadra_Localizar.h"
#include "registers/territory/Tfrmzk740008_Sel_Quadra.h"
#include "framework/Session.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::registers::BlockList;
using vetra::registers::BlockNumber;
using vetra::registers::BlockRegister;
using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Every query of the screen opens on this alias, the five lookups included.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");

// Grid field -> the column it sorts by (the names sort by their catalogue code).
const QList<QPair<QString, QString>> &sortColumns()
{
    // A grid field missing from this list makes its title click end in a message instead of a
    // sort.
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("CalNomeDistrito"), QStringLiteral("a.nridedis")},
        {QStringLiteral("nrideaab"), QStringLiteral("a.nrideaab")},
        {QStringLiteral("nrsetctm"), QStringLiteral("a.nrsetctm")},
        {QStringLiteral("cdquactm"), QStringLiteral("a.cdquactm")},
        {QStringLiteral("nrsetcen"), QStringLiteral("a.nrsetcen")},
        {QStringLiteral("CalNomeTipo"), QStringLiteral("a.id_Zk740008_Tipo")},
        {QStringLiteral("CalNomeStatus"), QStringLiteral("a.id_zk740008_Status")},
        {QStringLiteral("CalNomeCiclo"), QStringLiteral("a.id_zk740008_ciclo_vida_quadra")},
        {QStringLiteral("coo_x"), QStringLiteral("a.coo_x")},
        {QStringLiteral("coo_y"), QStringLiteral("a.coo_y")},
    };
    return columns;
}

// A change writes what an insert does except the key and the creation.
vetra::framework::MasterDetailScreen::Table blockTable()
{
    // District, area and block number together identify a block.
    const QStringList keys{QStringLiteral("nridedis"), QStringLiteral("nrideaab"), QStringLiteral("cdquactm")};
    return {QStringLiteral("zk740008"),
            keys,
            {},
            {QStringLiteral("nridedis"), QStringLiteral("nrideaab"), QStringLiteral("nrsetctm"), QStringLiteral("cdquactm"),
             QStringLiteral("cdzonctm"), QStringLiteral("nrsetcen"), QStringLiteral("coo_x"), QStringLiteral("coo_y"),
             QStringLiteral("Tipo"), QStringLiteral("Status"), QStringLiteral("id_Zk740008_Tipo"),
             QStringLiteral("id_zk740008_Status"), QStringLiteral("id_zk740008_ciclo_vida_quadra")},
            {},
            {},
            true,
            keys};
}

} // namespace

TfrmCadastroQuadra::TfrmCadastroQuadra(QWidget *parent)
    : MasterDetailScreen(formTag, blockTable(), parent)
    , m_qryDistrito(std::make_unique<Query>(mainAlias))
    , m_qryArea(std::make_unique<Query>(mainAlias))
    , m_qryTipo(std::make_unique<Query>(mainAlias))
    , m_qryStatus(std::make_unique<Query>(mainAlias))
    , m_qryCiclo(std::make_unique<Query>(mainAlias))
{
    setObjectName(QStringLiteral("frmCadastroQuadra"));
    setWindowTitle(QStringLiteral("003 - Cadastro de quadra"));
    useControlShortcuts();

    auto makeAction = [this](const QString &name, const QString &text, const QKeySequence &key, void (TfrmCadastroQuadra::*slot)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Imprimir and Exportar have no shortcut; Pesquisar is Ctrl+P, and Sair gets Ctrl+S below.
    actImprimir = makeAction(QStringLiteral("actPrint"), QStringLiteral("Imprimir..."), {}, &TfrmCadastroQuadra::actPrintExecute);
    actPesquisar = makeAction(QStringLiteral("actPesquisar"), QStringLiteral("Pesquisar"), QKeySequence(Qt::CTRL | Qt::Key_P),
                              &TfrmCadastroQuadra::actPesquisarExecute);
    actExportarQuadras = makeAction(QStringLiteral("actExportarQuadras"), QStringLiteral("Exportar..."), {},
                                    &TfrmCadastroQuadra::actExportarQuadrasExecute);
    actFechar()->setText(QStringLiteral("Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    actFechar()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    buildLayout();

    // A change of district in the record reloads the area list, so the area combo offers only that
    // district's areas. Scrolling, connected next, does the same for each new current row.
    connect(&qryPrincipal(), &Query::dataChanged, this, [this](int field) {
        if (field == qryPrincipal().fieldIndex(QStringLiteral("nridedis")))
            reloadAreas();
    });
    connect(&qryPrincipal(), &Query::afterScroll, this, &TfrmCadastroQuadra::reloadAreas);

    // The lookups open first, then openEmpty, so the screen starts with no blocks until Atualizar
    // or Pesquisar.
    openLists();
    openEmpty();
}

TfrmCadastroQuadra::~TfrmCadastroQuadra() = default;

void TfrmCadastroQuadra::buildLayout()
{
    const vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Refresh), a.action(Action::Post),
                       a.action(Action::Cancel), a.action(Action::First), a.action(Action::Prior), a.action(Action::Next),
                       a.action(Action::Last), actImprimir, actPesquisar, actExportarQuadras, actFechar()});
    // Delete stays off the tool bar but is added to the window, so any shortcut it carries still
    // works.
    addAction(a.action(Action::Delete));

    Query &q = qryPrincipal();
    auto edit = [&](const QString &name, const QString &field, vetra::ui::DbEdit::Kind kind, int maxLength) {
        auto *e = makeField<vetra::ui::DbEdit>(name);
        e->setKind(kind, kind == vetra::ui::DbEdit::Kind::Decimal ? -1 : 0);
        // A length of 0, as given for the coordinates, leaves the edit's default maximum.
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->bind(q, field);
        return e;
    };
    auto lookup = [&](const QString &name, const QString &field, Query &list, const QString &key, const QString &shown) {
        auto *c = makeField<vetra::ui::DbLookupCombo>(name);
        c->bind(q, field);
        c->setLookup(list, key, shown);
        return c;
    };
    using Kind = vetra::ui::DbEdit::Kind;
    dblDistrito = lookup(QStringLiteral("dblDistrito"), QStringLiteral("nridedis"), *m_qryDistrito, QStringLiteral("codJVX"),
                         QStringLiteral("Descricao"));
    // The code edit and the area combo are bound to the same nrideaab field, so typing a code or
    // picking a description sets one value.
    dbeArea = edit(QStringLiteral("dbeArea"), QStringLiteral("nrideaab"), Kind::Integer, 5);
    dblArea = lookup(QStringLiteral("dblArea"), QStringLiteral("nrideaab"), *m_qryArea, QStringLiteral("nrideaab"),
                     QStringLiteral("dsideaab"));
    dbeSetorCTM = edit(QStringLiteral("dbeSetorCTM"), QStringLiteral("nrsetctm"), Kind::Integer, 2);
    dbeSetorCen = edit(QStringLiteral("dbeSetorCen"), QStringLiteral("nrsetcen"), Kind::Text, 15);
    dbeQuadra = edit(QStringLiteral("dbeQuadra"), QStringLiteral("cdquactm"), Kind::Text, 6);
    dblTipo = lookup(QStringLiteral("dblTipo"), QStringLiteral("id_Zk740008_Tipo"), *m_qryTipo, QStringLiteral("id_zk740008_tipo"),
                     QStringLiteral("nome"));
    dblStatus = lookup(QStringLiteral("dblStatus"), QStringLiteral("id_zk740008_Status"), *m_qryStatus,
                       QStringLiteral("id_zk740008_Status"), QStringLiteral("nome"));
    dblCiclo = lookup(QStringLiteral("dblCiclo"), QStringLiteral("id_zk740008_ciclo_vida_quadra"), *m_qryCiclo,
                      QStringLiteral("id_zk740008_ciclo_vida_quadra"), QStringLiteral("Nome"));
    dbeCooX = edit(QStringLiteral("dbeCooX"), QStringLiteral("coo_x"), Kind::Decimal, 0);
    dbeCooY = edit(QStringLiteral("dbeCooY"), QStringLiteral("coo_y"), Kind::Decimal, 0);
    // Runs whenever the block loses the focus, whatever takes it.
    onFocusOut(dbeQuadra, [this] { dbeQuadraExit(); });

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Each call puts a label and its field on the next row, with the field spanning three columns
    // unless span says otherwise.
    auto addRow = [&](const QString &text, QWidget *field, int span = 3) {
        grid->addWidget(makeLabel(text, field), row, 0);
        grid->addWidget(field, row++, 1, 1, span);
    };
    addRow(QStringLiteral("Distrito:"), dblDistrito);
    // The area row holds two fields: the code in column 1 and the described combo in column 3, the
    // column that gets the stretch.
    grid->addWidget(makeLabel(QStringLiteral("Cód. Aréa: "), dbeArea), row, 0);
    grid->addWidget(dbeArea, row, 1);
    grid->addWidget(makeLabel(QStringLiteral("Aréa abrangência: "), dblArea), row, 2);
    grid->addWidget(dblArea, row++, 3);
    addRow(QStringLiteral("Nº setor CTM:"), dbeSetorCTM);
    addRow(QStringLiteral("Nº setor censitário:"), dbeSetorCen);
    addRow(QStringLiteral("Quadra CTM:"), dbeQuadra);
    addRow(QStringLiteral("Tipo:"), dblTipo);
    addRow(QStringLiteral("Status:"), dblStatus);
    addRow(QStringLiteral("Ciclo:"), dblCiclo);
    addRow(QStringLiteral("Coordenada X:"), dbeCooX);
    addRow(QStringLiteral("Coordenada Y:"), dbeCooY);
    // The empty row after the last field takes the spare height, which keeps the fields at the
    // top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    pageControl()->addTab(page, QStringLiteral("Princial"));

    dbgPrincipal = new vetra::ui::DbGrid(this);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setAccessibleName(QStringLiteral("Quadras"));
    dbgPrincipal->setColumns({{QStringLiteral("CalNomeDistrito"), QStringLiteral("Distrito:")},
                              {QStringLiteral("nrideaab"), QStringLiteral("Área abrang.")},
                              {QStringLiteral("nrsetctm"), QStringLiteral("Nº setor CTM")},
                              {QStringLiteral("cdquactm"), QStringLiteral("Quadra CTM")},
                              {QStringLiteral("nrsetcen"), QStringLiteral("Nº setor censitário:")},
                              {QStringLiteral("CalNomeTipo"), QStringLiteral("Tipo")},
                              {QStringLiteral("CalNomeStatus"), QStringLiteral("Status")},
                              {QStringLiteral("CalNomeCiclo"), QStringLiteral("Ciclo:")},
                              {QStringLiteral("coo_x"), QStringLiteral("coo_x")},
                              {QStringLiteral("coo_y"), QStringLiteral("coo_y")}});
    dbgPrincipal->bind(q);
    // Cells of column m_sortedColumn get the palette's tool-tip base colour and other cells a
    // default-constructed QColor. With m_sortedColumn at -1 no column matches.
    dbgPrincipal->setBackgroundHook([this](int, int column, const Query &) {
        return column == m_sortedColumn ? palette().color(QPalette::ToolTipBase) : QColor();
    });
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, &TfrmCadastroQuadra::dbgPrincipalTitleClick);

    // The page control keeps its size and the grid below it takes the extra height.
    screenLayout()->setStretchFactor(pageControl(), 0);
    screenLayout()->addWidget(dbgPrincipal, 1);
    resize(780, 620);
}

void TfrmCadastroQuadra::openLists()
{
    Query &d = *m_qryDistrito;
    QVariantMap params;
    // districtCondition fills params and returns a condition on the lookup's CodJVX column, the
    // same kind of district condition Atualizar applies to the blocks.
    const QString own = BlockList::districtCondition(QStringLiteral("CodJVX"), params);
    BlockRegister::selectDistricts(d, own, params);
    d.open();

    // Rows of the catalogues that are switched off are not offered for new classifications.
    BlockRegister::selectTypesInUse(*m_qryTipo);
    m_qryTipo->open();
    BlockRegister::selectStatusesInUse(*m_qryStatus);
    m_qryStatus->open();
    BlockRegister::selectCyclesInUse(*m_qryCiclo);
    m_qryCiclo->open();
    // Runs after the other lookups; reloadAreas picks the areas from the row current at that
    // moment, or every area when none is current.
    reloadAreas();
}

void TfrmCadastroQuadra::reloadAreas()
{
    // The areas of the record's district once it has one; every area until then.
    Query &q = qryPrincipal();
    const int field = q.fieldIndex(QStringLiteral("nridedis"));
    // Without editing or a real row (row -1), or when the field is missing, the district stays
    // null.
    const bool onRow = isEditing() || q.row() >= 0;
    const QVariant district = field >= 0 && onRow ? q.field(field).asVariant() : QVariant();
    // Skips the reload when the district is unchanged, compared as text. Scrolling from one block
    // of district 3 to another of district 3 keeps the open list, and null matches null as an
    // empty string.
    if (m_qryArea->isOpen() && district.toString() == m_areaDistrict.toString())
        return;
    m_areaDistrict = district;
    Query &a = *m_qryArea;
    BlockRegister::selectAreas(a, district);
    a.open();
}

// The base screen's select comes from BlockRegister; the "a." prefix in the conditions and sort
// columns and the grid's Cal* fields refer to it.
QString TfrmCadastroQuadra::selectFrom() const
{
    return BlockRegister::registerSelect();
}

// Cancels first, so a pending insert or change is dropped without a question. The filter is stored
// after the reopen, so a reopen that throws keeps the previous filter.
void TfrmCadastroQuadra::openRows(const Filter &filter)
{
    qryPrincipal().cancel();
    reopen(filter);
    m_filter = filter;
    setBlockEditable(true);
}

void TfrmCadastroQuadra::openEmpty()
{
    // "1 = 2" is never true, so the reopen lists no rows.
    openRows({QStringLiteral("1 = 2"), {}});
}

void TfrmCadastroQuadra::showBlock(int district, int area, const QString &block)
{
    // The three key fields select at most one block.
    openRows({QStringLiteral("a.nridedis = :pnridedis and a.nrideaab = :pnrideaab and a.cdquactm = :pcdquactm"),
              {{QStringLiteral("pnridedis"), district}, {QStringLiteral("pnrideaab"), area}, {QStringLiteral("pcdquactm"), block}}});
}

void TfrmCadastroQuadra::setBlockEditable(bool editable)
{
    // The key of a saved block stays as it is: district, area and number are locked while it changes.
    for (vetra::ui::FieldLink *link : {&dbeQuadra->link(), &dbeArea->link(), &dblArea->link(), &dblDistrito->link()})
        link->setReadOnly(!editable);
    // While locked, the block number also leaves the tab order and turns light grey; unlocked, it
    // takes back the window's base colour.
    dbeQuadra->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = dbeQuadra->palette();
    pal.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : QColor(Qt::lightGray));
    dbeQuadra->setPalette(pal);
}

void TfrmCadastroQuadra::actNovoExecute()
{
    // The list is emptied before append, so the new row is the only one shown; any pending change
    // is dropped through openRows.
    openEmpty();
    qryPrincipal().append();
    setBlockEditable(true);
    dblDistrito->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroQuadra::actAlterarExecute()
{
    if (qryPrincipal().isEmpty())
        return;
    qryPrincipal().edit();
    // The key is locked while a saved block changes, and the focus starts on the CTM sector, the
    // first field still open.
    setBlockEditable(false);
    dbeSetorCTM->setFocus(Qt::OtherFocusReason);
}

void TfrmCadastroQuadra::actCancelarExecute()
{
    qryPrincipal().cancel();
    // Unlocks the key again, ready for the next Novo.
    setBlockEditable(true);
}

void TfrmCadastroQuadra::actAtualizarExecute()
{
    Filter filter;
    // BlockList gives the condition and its params together, on the main query's a.nridedis.
    filter.condition = BlockList::districtCondition(QStringLiteral("a.nridedis"), filter.params);
    openRows(filter);
}

void TfrmCadastroQuadra::actPesquisarExecute()
{
    TfrmCadastroQuadra_Localizar search(this);
    // A rejected search, or one with no block chosen, leaves the list as it was.
    if (search.exec() != QDialog::Accepted)
        return;
    if (const auto block = search.chosenBlock())
        showBlock(block->nridedis, block->nrideaab, block->cdquactm);
}

void TfrmCadastroQuadra::actPrintExecute()
{
    Tfrmzk740008_Sel_Quadra selection(this);
    // The selection dialog does its own work; its result is not used here.
    selection.exec();
}

void TfrmCadastroQuadra::actExportarQuadrasExecute()
{
    const auto choice =
        vetra::ui::askSaveFile(this, {QStringLiteral("SaveDialog1"), QStringLiteral("Exportar quadras"),
                                      vetra::os::exportFolder(), {QStringLiteral("dBase (*.dbf)")}, QStringLiteral("dbf")});
    // A cancelled save dialog exports nothing.
    if (!choice)
        return;
    try {
        vetra::db::Database &db = qryPrincipal().database();
        const qint64 total = vetra::registers::BlockExport::count(db);
        // An empty cancel text gives a dialog with no cancel button, so an export cannot be
        // stopped; the count, cast to int, sets the range.
        QProgressDialog progress(QStringLiteral("Exportando quadras..."), QString(), 0, int(total), this);
        progress.setObjectName(QStringLiteral("prgExportacao"));
        progress.setWindowModality(Qt::WindowModal);
        // Each progress call moves the bar to the number of rows written so far.
        vetra::registers::BlockExport::write(db, choice->path, [&](qint64 written) { progress.setValue(int(written)); });
        // The bar is filled at the end even if fewer rows were written than counted.
        progress.setValue(int(total));
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::messages().error(QStringLiteral("Erro ao exportar dados, entre em contato com o a KIRVANTE."), this);
        return;
    }
    vetra::ui::messages().info(QStringLiteral("Exportação concluída."), this);
}

void TfrmCadastroQuadra::dbeQuadraExit()
{
    // Acts only while editing and with something typed; a blank number stays blank for checkRecord
    // to refuse.
    if (!isEditing() || dbeQuadra->text().trimmed().isEmpty())
        return;
    // Through the field, so the edit shows the padded number too.
    qryPrincipal().field(QStringLiteral("cdquactm")).setValue(BlockNumber::padded(dbeQuadra->text()));
}

bool TfrmCadastroQuadra::checkRecord()
{
    Query &q = qryPrincipal();
    // Each entry pairs a stored field with its control, the text the control shows and the
    // refusal. The entries run in screen order, so the first gap found is the one reported.
    const struct
    {
        const char *field;
        QWidget *control;
        QString typed;
        const char *message;
    } checks[] = {
        {"nridedis", dblDistrito, dblDistrito->currentText(), "Falta selecionar o distrito!"},
        {"nrideaab", dbeArea, dbeArea->text(), "Falta selecionar área de abrangência!"},
        {"nrsetctm", dbeSetorCTM, dbeSetorCTM->text(), "Falta digitar o número do setor CTM!"},
        {"nrsetcen", dbeSetorCen, dbeSetorCen->text(), "Falta digitar o número do setor censitário!"},
        {"cdquactm", dbeQuadra, dbeQuadra->text(), "Falta digitar o número da quadra!"},
        {"id_Zk740008_Tipo", dblTipo, dblTipo->currentText(), "Falta selecionar o tipo!"},
        {"id_zk740008_Status", dblStatus, dblStatus->currentText(), "Falta selecionar o status!"},
        {"id_zk740008_ciclo_vida_quadra", dblCiclo, dblCiclo->currentText(), "Falta selecionar o ciclo!"},
    };
    for (const auto &c : checks) {
        // A check passes when either the stored value or the shown text is non-blank. For example,
        // a blank nrsetcen with "12" typed in dbeSetorCen passes.
        if (!q.field(QString::fromLatin1(c.field)).asString().trimmed().isEmpty() || !c.typed.trimmed().isEmpty())
            continue;
        return refuse(c.control, QString::fromUtf8(c.message));
    }
    if (q.state() == Query::State::Insert) // also when the number was typed and saved without leaving its field
        dbeQuadraExit();
    return true;
}

void TfrmCadastroQuadra::fillRecord(bool inserting, const QDateTime &)
{
    // cdzonctm is among the written columns: a new row gets this fixed text, and a change keeps
    // what the row already holds.
    if (inserting)
        qryPrincipal().field(QStringLiteral("cdzonctm")).setValue(QStringLiteral("Campo não usado."));
}

void TfrmCadastroQuadra::reopenAfterSave(bool inserted)
{
    Query &q = qryPrincipal();
    // A new block replaces the list with just that block, found by the key values just saved. A
    // changed block reopens the stored filter and returns to the same row index.
    if (inserted) {
        showBlock(q.field(QStringLiteral("nridedis")).asInt(), q.field(QStringLiteral("nrideaab")).asInt(),
                  q.field(QStringLiteral("cdquactm")).asString());
    } else {
        const int row = q.row();
        openRows(m_filter);
        q.moveTo(row);
    }
}

void TfrmCadastroQuadra::dbgPrincipalTitleClick(int column, const QString &field)
{
    QString orderBy;
    // Matches the clicked field against sortColumns without regard to case, so "COO_X" sorts by
    // a.coo_x.
    for (const auto &[name, sortColumn] : sortColumns()) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            orderBy = sortColumn;
    }
    try {
        // An unknown field goes through the same handler as a failed reopen.
        if (orderBy.isEmpty())
            throw std::runtime_error("no such column");
        setOrderBy(orderBy);
        openRows(m_filter);
        // Set only after the reopen succeeds, so the tint follows a sort that worked.
        m_sortedColumn = column;
    } catch (const std::exception &) {
        vetra::db::rethrowDatabaseError();
        // On failure the order is cleared and the list emptied, so later reopens through m_filter
        // carry no order.
        setOrderBy({});
        m_sortedColumn = -1;
        openEmpty();
        vetra::ui::messages().info(QStringLiteral("Não foi possível ordenar por este campo."), this);
    }
    // Repaints the grid so the background hook shows the new sorted column, or none.
    dbgPrincipal->viewport()->update();
}

// Returns the user's answer; yes means the pending insert or change may be cancelled and the
// window closed.
bool TfrmCadastroQuadra::mayDropPending()
{
    return vetra::ui::messages().confirm(QStringLiteral("Uma operação de Inserção/Alteração esta pendente, deseja fechar esta "
                                                        "janela assim mesmo e cancelar a operação pendente?"),
                                         this);
}
