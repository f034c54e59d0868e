/*
 * Loads the cadastre's block file into the block register and, as a separate run, appends its
 * block codes to a working dBase table in the same folder. openSource finds the source file in a
 * folder, fills the origin and destination grids and sets m_sourcePath, which both runs require
 * before doing anything. The Migrar run goes through the ExportScreen overrides: ready picks the
 * working file and marks the window busy, write rebuilds the table, and done or failed release the
 * busy state. The import runs in BitBtn3Click. It reads the file again row by row, adds each block
 * the register lacks through the query's connection, then rereads the register into the Quadras
 * grid.
 */
#include "registers/territory/TfrmMigraDados.h"
#include "platform/db/DbError.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/territory/BlockRegister.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <limits>

using vetra::db::Query;
using vetra::registers::BlockRegister;
using vetra::files::DbfField;
using vetra::framework::session;

namespace {

// Matched without regard to case through findFile. The working table gets this lowercase name only
// when no file of that name exists yet.
const QString sourceName = QStringLiteral("qdrct2005.dbf");
const QString workName = QStringLiteral("destino2005.dbf");

// District, area and cadastral sector are smallint columns; the district is stored times 1000.
constexpr qint64 smallintMin = std::numeric_limits<qint16>::min();
// Bounds passed to wholeNumber: -32768 to 32767 for area and sector. The district bounds are
// divided by 1000 first, giving -32 to 32, so the stored district, at most 32000, still fits.
constexpr qint64 smallintMax = std::numeric_limits<qint16>::max();

// A file of the folder by name, whatever the case of its letters (the cadastre writes
// "qdrct2005.DBF"); empty when there is none.
QString findFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // QDir name filters match without regard to case unless QDir::CaseSensitive is set, which lets
    // one name find any spelling. When several files match, the first one listed is taken.
    const QStringList found = dir.entryList({name}, QDir::Files);
    return found.isEmpty() ? QString() : dir.absoluteFilePath(found.constFirst());
}

// The six fields of the cadastre's tables.
QList<DbfField> blockFields()
{
    // Used only when the working table does not exist yet. An existing table keeps its own fields,
    // and write then requires a CDQUACTM field among them.
    return {DbfField::character(QStringLiteral("CDZONCTM"), 20), DbfField::character(QStringLiteral("CDQUACTM"), 10),
            DbfField::integer(QStringLiteral("NRIDEDIS"), 2),    DbfField::integer(QStringLiteral("NRIDEAAB"), 5),
            DbfField::integer(QStringLiteral("NRSETCTM"), 5),    DbfField::character(QStringLiteral("NRSETCEN"), 15)};
}

// Read-only views that select whole rows. grdOrigem and grdOrigem2 share m_origem, so both show
// the same rows after each load.
QTableView *makeTable(QWidget *parent, const QString &name, QStandardItemModel *model, const QString &accessibleName)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->setDefaultSectionSize(20);
    return view;
}

} // namespace

TfrmMigraDados::TfrmMigraDados(QWidget *parent)
    : ExportScreen(parent)
    , m_qryQuadras(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmMigraDados"));
    setWindowTitle(QStringLiteral("Sistema de Cotas  - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));
    m_qryQuadras->setObjectName(QStringLiteral("qryQuadras"));
    m_origem = new QStandardItemModel(this);
    m_destino = new QStandardItemModel(this);

    // The actions exist before the pages are built because the page buttons take their text from
    // them.
    actReconhecerBase = new QAction(QStringLiteral("Reconhecer Base"), this);
    actReconhecerBase->setObjectName(QStringLiteral("actReconhecerBase"));
    connect(actReconhecerBase, &QAction::triggered, this, &TfrmMigraDados::actReconhecerBaseExecute);
    actMigrarDados = new QAction(QStringLiteral("&Migrar Dados"), this);
    actMigrarDados->setObjectName(QStringLiteral("actMigrarDados"));
    connect(actMigrarDados, &QAction::triggered, this, &TfrmMigraDados::runExport);

    // Created before the three builders, each of which adds its page as a tab.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    buildInformacoes();
    buildMigrar();
    buildQuadras();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    // Two panels, filled just below: panel 0 with the regional name and panel 1 with the inquiry
    // title.
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
    resize(820, 600);

    // The cadastre's usual place; the user points elsewhere with "Reconhecer Base".
    const QString usual = vetra::os::programFolder() + QStringLiteral("/BancoQuadra");
    // setFolder writes into edtPasta, so it must run after buildInformacoes has created that
    // field.
    setFolder(usual);
    // The source is opened at start only when the file is there. A reason returned by openSource
    // is dropped, leaving m_sourcePath empty, so both runs refuse until Reconhecer Base succeeds.
    if (!findFile(usual, sourceName).isEmpty())
        openSource(usual);
    // The register grid is filled whether or not a source was found.
    reloadBlocks();
}

TfrmMigraDados::~TfrmMigraDados() = default;

void TfrmMigraDados::buildInformacoes()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsInformacoes"));
    edtPasta = makeField<QLineEdit>(QStringLiteral("edtPasta"));

    auto *folders = new QFileSystemModel(this);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Directories only, rooted at the file system root, so the tree can reach any folder.
    folders->setRootPath(QDir::rootPath());
    auto *dirList = makeField<QTreeView>(QStringLiteral("DirectoryListBox1"), QStringLiteral("Pastas"));
    dirList->setModel(folders);
    // Only the name column stays visible; QFileSystemModel also carries size, type and date
    // columns.
    for (int c = 1; c < folders->columnCount(); ++c)
        dirList->hideColumn(c);
    dirList->setHeaderHidden(true);

    auto *files = new QFileSystemModel(this);
    files->setFilter(QDir::Files);
    files->setNameFilters({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")});
    // false hides files that do not match the filters instead of greying them out.
    files->setNameFilterDisables(false);
    auto *fileList = makeField<QListView>(QStringLiteral("FileListBox1"), QStringLiteral("Arquivos"));
    fileList->setModel(files);

    // Clicking a folder only changes the text of edtPasta. Nothing is opened until Reconhecer Base
    // runs.
    connect(dirList, &QTreeView::clicked, this, [this, folders](const QModelIndex &index) { setFolder(folders->filePath(index)); });
    // Each change of edtPasta's text points the file list at that folder.
    connect(edtPasta, &QLineEdit::textChanged, this, [files, fileList](const QString &folder) {
        fileList->setRootIndex(files->setRootPath(folder));
    });

    memResumo = makeField<QPlainTextEdit>(QStringLiteral("memResumo"), QStringLiteral("Resumo da base"));
    memResumo->setReadOnly(true);
    auto *fechar = makeButton(QStringLiteral("bitFechar"), QStringLiteral("&Fechar"));
    auto *canselar = makeButton(QStringLiteral("bitCanselar"), QStringLiteral("&Canselar"));
    bitReconhecerBase = makeButton(QStringLiteral("bitReconhecerBase"), actReconhecerBase->text());
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    // The button triggers the action rather than calling the slot, so both routes run
    // actReconhecerBaseExecute.
    connect(bitReconhecerBase, &QPushButton::clicked, actReconhecerBase, &QAction::trigger);

    auto *grid = new QGridLayout(page);
    grid->addWidget(makeLabel(QStringLiteral("Pasta:"), edtPasta), 0, 0);
    grid->addWidget(edtPasta, 0, 1, 1, 2);
    grid->addWidget(dirList, 1, 0, 1, 2);
    grid->addWidget(fileList, 1, 2);
    auto *resumo = new QGroupBox(QStringLiteral("Resumo"), page);
    (new QVBoxLayout(resumo))->addWidget(memResumo);
    grid->addWidget(resumo, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitReconhecerBase);
    buttons->addWidget(canselar);
    buttons->addWidget(fechar);
    grid->addLayout(buttons, 3, 0, 1, 3);
    m_pages->addTab(page, QStringLiteral("Informações"));
}

void TfrmMigraDados::buildMigrar()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsMigrar"));
    auto *origem = new QGroupBox(QStringLiteral("Base de Origem"), page);
    (new QVBoxLayout(origem))->addWidget(makeTable(origem, QStringLiteral("grdOrigem"), m_origem, QStringLiteral("Dados da base de origem")));
    auto *destino = new QGroupBox(QStringLiteral("Base de Destino"), page);
    (new QVBoxLayout(destino))->addWidget(makeTable(destino, QStringLiteral("grdDestino"), m_destino, QStringLiteral("Dados da base de destino")));
    ProgressBar1 = makeProgress(QStringLiteral("ProgressBar1"), QStringLiteral("Progresso"));
    // A 0 to 0 range makes QProgressBar show its busy animation until a real range is set.
    ProgressBar1->setRange(0, 0);
    lblProgresso = makeCounter(QStringLiteral("lblProgresso"), QStringLiteral("%1 / %2"));
    lblProgresso->setText(QStringLiteral("0 / 0"));
    makeRunButtons(QStringLiteral("bitMigrarDados"), actMigrarDados->text(), QStringLiteral("bitFechar2"),
                   QStringLiteral("&Fechar"));
    // Esc leaves it open: only the "&Fechar" buttons close.
    setCancelButton(nullptr);
    bitMigrarDados = runButton();
    QPushButton *fechar = leaveButton();
    auto *ajuda = makeButton(QStringLiteral("bitAjuda"), QStringLiteral("Ajuda"));

    auto *layout = new QVBoxLayout(page);
    auto *tables = new QHBoxLayout;
    tables->addWidget(origem);
    tables->addWidget(destino);
    layout->addLayout(tables, 1);
    auto *progress = new QHBoxLayout;
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(lblProgresso);
    layout->addLayout(progress);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitMigrarDados);
    buttons->addWidget(ajuda);
    buttons->addWidget(fechar);
    layout->addLayout(buttons);
    m_pages->addTab(page, QStringLiteral("Migrar Dados"));
}

void TfrmMigraDados::buildQuadras()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsQuadras"));
    dbgQuadras = new vetra::ui::DbGrid(page);
    dbgQuadras->setObjectName(QStringLiteral("dbgQuadras"));
    dbgQuadras->setAccessibleName(QStringLiteral("Quadras"));
    dbgQuadras->setColumns({{QStringLiteral("nridedis"), QStringLiteral("Distrito")},
                            {QStringLiteral("nrideaab"), QStringLiteral("Área")},
                            {QStringLiteral("cdquactm"), QStringLiteral("Quadra")},
                            {QStringLiteral("cdzonctm"), QStringLiteral("Zona CTM")},
                            {QStringLiteral("nrsetcen"), QStringLiteral("Setor censitário")},
                            {QStringLiteral("nrsetctm"), QStringLiteral("Setor CTM")}});
    // The grid follows m_qryQuadras, so reloadBlocks refreshes this tab.
    dbgQuadras->bind(*m_qryQuadras);
    memImportacao = makeField<QPlainTextEdit>(QStringLiteral("memImportacao"), QStringLiteral("Quadras incluídas"));
    memImportacao->setReadOnly(true);
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("&Importar quadras"));
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmMigraDados::BitBtn3Click);

    auto *layout = new QGridLayout(page);
    layout->addWidget(dbgQuadras, 0, 0);
    layout->addWidget(makeTable(page, QStringLiteral("grdOrigem2"), m_origem, QStringLiteral("Dados da base de origem")), 0, 1);
    layout->addWidget(memImportacao, 1, 0, 1, 2);
    layout->addWidget(BitBtn3, 2, 1, Qt::AlignRight);
    m_pages->addTab(page, QStringLiteral("Quadras"));
}

void TfrmMigraDados::setFolder(const QString &folder)
{
    vetra::ui::showText(edtPasta, folder);
}

void TfrmMigraDados::loadTable(const QString &path, QStandardItemModel *model)
{
    // Cleared first, so an empty path leaves the model with no rows and no headers.
    model->clear();
    if (path.isEmpty())
        return;
    vetra::files::DbfReader table(path);
    QStringList titles;
    // Column titles come from the table's own fields, so any dBase layout can be shown. Cells are
    // read by position and shown as text.
    for (const DbfField &f : table.fields())
        titles << f.name;
    model->setHorizontalHeaderLabels(titles);
    while (table.next()) {
        QList<QStandardItem *> row;
        for (int c = 0; c < titles.size(); ++c)
            row << new QStandardItem(table.value(c).toString());
        model->appendRow(row);
    }
}

QString TfrmMigraDados::openSource(const QString &folder)
{
    // Cleared before trying, so after any failure m_sourcePath is empty and both grids are blank.
    // ready and BitBtn3Click refuse on that empty path.
    m_sourcePath.clear();
    m_origem->clear();
    m_destino->clear();
    try {
        const QString path = findFile(folder, sourceName);
        if (path.isEmpty()) {
            const QString expected = QDir(folder).filePath(sourceName);
            // A missing file is thrown as a FileError. It leaves through the same catch as a
            // failing read and becomes the returned reason.
            throw vetra::files::FileError(vetra::files::FileError::Kind::NotFound, expected,
                                          QStringLiteral("O arquivo %1 não foi encontrado.").arg(expected));
        }
        loadTable(path, m_origem);
        // The working table is optional. When findFile returns empty, loadTable leaves the
        // destination grid empty without error.
        loadTable(findFile(folder, workName), m_destino);
        // Set only after both tables have loaded, so a failing read of either leaves it empty.
        m_sourcePath = path;
    } catch (const std::exception &e) {
        // Comes first in the handler, the same order BitBtn3Click keeps, before the grids are
        // cleared and the reason text returned.
        vetra::db::rethrowDatabaseError();
        m_origem->clear();
        m_destino->clear();
        return QString::fromUtf8(e.what());
    }
    // The bar is sized to the source's row count. advance(0) repaints at once, because 0 is a
    // multiple of 100.
    startProgress(m_origem->rowCount());
    advance(0);
    return {};
}

void TfrmMigraDados::reloadBlocks()
{
    Query &q = *m_qryQuadras;
    // Closed before selectAll prepares it again, then reopened so the grid shows the register as
    // it is now.
    q.close();
    BlockRegister::selectAll(q);
    q.open();
}

void TfrmMigraDados::setBusy(bool busy)
{
    // While rows are read the event loop turns for the progress bar only.
    for (QWidget *w : {static_cast<QWidget *>(m_pages), static_cast<QWidget *>(bitReconhecerBase)})
        w->setEnabled(!busy);
    // QApplication keeps a stack of override cursors, so each setBusy(true) needs exactly one
    // setBusy(false). The scope guard in BitBtn3Click and the done and failed overrides keep that
    // pairing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfrmMigraDados::advance(qint64 done)
{
    showProgress(done);
    // For example, rows 100, 200 and 300 repaint and row 250 does not. User input stays queued, so
    // no button is pressed in the middle of a run.
    if (done % 100 == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMigraDados::actReconhecerBaseExecute()
{
    // An empty or all-blank folder is refused without touching the open source. Otherwise
    // openSource replaces it, and a failure leaves no source open.
    const QString folder = edtPasta->text().trimmed();
    const QString why = folder.isEmpty() ? QStringLiteral("Nenhuma pasta foi informada.") : openSource(folder);
    if (!why.isEmpty()) {
        // A carriage return separates the fixed text from openSource's reason.
        refuse(edtPasta, QStringLiteral("Conecção com a Base de origem falhou!") + QLatin1Char('\r') + why);
        return;
    }
    // The summary only grows: each successful recognition appends its folder.
    memResumo->appendPlainText(QStringLiteral("Local:"));
    memResumo->appendPlainText(folder);
}

bool TfrmMigraDados::ready()
{
    // Refused before setBusy(true), so the busy state is set only when the run goes on.
    if (m_sourcePath.isEmpty()) {
        refuse(edtPasta, QStringLiteral("Conecção com uma das Bases falhou! Tente novamente."));
        return false;
    }
    // The working table lives in the source's folder. An existing file of any letter case is
    // reused; otherwise the lowercase name is used for a new one there.
    const QString folder = QFileInfo(m_sourcePath).absolutePath();
    m_workPath = findFile(folder, workName);
    if (m_workPath.isEmpty())
        m_workPath = QDir(folder).filePath(workName);
    setBusy(true);
    return true;
}

void TfrmMigraDados::write()
{
    const QString &workPath = m_workPath;
    // dBase tables only grow by rewriting: the rows it had, then the file's block codes.
    const QString newPath = workPath + QStringLiteral(".novo");
    {
        QList<DbfField> fields = blockFields();
        std::unique_ptr<vetra::files::DbfReader> old;
        if (QFileInfo::exists(workPath)) {
            old = std::make_unique<vetra::files::DbfReader>(workPath);
            // An existing table keeps its own field list, so its rows copy over unchanged by
            // position. blockFields is only the layout of a new table.
            fields = old->fields();
        }
        vetra::files::DbfWriter out(newPath, fields);
        int codeField = -1;
        for (int i = 0; i < fields.size(); ++i) {
            // The code field is matched by name in any case. The loop does not stop at a match, so
            // when several fields match, the last one wins.
            if (fields.at(i).name.compare(QStringLiteral("CDQUACTM"), Qt::CaseInsensitive) == 0)
                codeField = i;
        }
        if (codeField < 0)
            throw vetra::files::FileError(vetra::files::FileError::Kind::ReadFailed, workPath,
                                          QStringLiteral("Campo CDQUACTM não encontrado."));
        // old is null for a new table, so nothing is copied. Otherwise every old row goes over
        // value by value.
        while (old && old->next()) {
            QVariantList values;
            for (int c = 0; c < fields.size(); ++c)
                values << old->value(c);
            out.appendRow(values);
        }
        // The reader of the old table is released before the source is read.
        old.reset();
        vetra::files::DbfReader source(m_sourcePath);
        // The total comes from the rows loaded into m_origem when the source was opened.
        const qint64 total = m_origem->rowCount();
        qint64 done = 0;
        startProgress(total);
        // For example, an old table of 3 rows and a source of 10 gives a new table of 13 rows. The
        // last 10 hold only CDQUACTM, with null in every other field.
        while (source.next()) {
            QVariantList values;
            for (int c = 0; c < fields.size(); ++c)
                values << QVariant();
            // The source's field is read by name, so its position in the source file does not
            // matter.
            values[codeField] = source.value(QStringLiteral("CDQUACTM"));
            out.appendRow(values);
            advance(++done);
        }
        out.close();
    }
    // One rename over the old table: a failure leaves it as it was.
    if (!vetra::os::replaceFile(newPath, workPath)) {
        // The half-written .novo file is removed, so the next run starts without it.
        QFile::remove(newPath);
        throw vetra::files::FileError(vetra::files::FileError::Kind::WriteFailed, workPath,
                                      QStringLiteral("Não foi possível substituir o arquivo %1.").arg(workPath));
    }
    // The destination grid is reloaded from the replaced table to show the appended rows.
    loadTable(workPath, m_destino);
}

void TfrmMigraDados::done()
{
    // Releases the busy state set in ready.
    setBusy(false);
}

void TfrmMigraDados::failed(const std::exception &error)
{
    // Only FileError is handled here: the busy state is released and its message goes to the error
    // box.
    const auto *failure = dynamic_cast<const vetra::files::FileError *>(&error);
    // Other errors leave through a bare throw, which requires failed to be called while that
    // exception is being handled.
    if (!failure)
        throw;
    setBusy(false);
    vetra::ui::messages().error(failure->message(), this);
}

void TfrmMigraDados::BitBtn3Click()
{
    // The same refusal as ready: no import without an open source.
    if (m_sourcePath.isEmpty()) {
        refuse(edtPasta, QStringLiteral("Conecção com uma das Bases falhou! Tente novamente."));
        return;
    }
    // Look-ups and inserts both go through the register query's own connection.
    vetra::db::Database &db = m_qryQuadras->database();

    setBusy(true);
    // The guard releases the busy state on any exit, including a database error rethrown from the
    // catch. It is dismissed before each explicit setBusy(false), so the override cursor is
    // restored once.
    auto idle = qScopeGuard([this] { setBusy(false); });
    try {
        vetra::files::DbfReader source(m_sourcePath);
        const qint64 total = m_origem->rowCount();
        qint64 done = 0;
        startProgress(total);
        while (source.next()) {
            // Counted before the checks, so skipped rows and a failing row move the bar too.
            advance(++done);
            // The whole row is checked before anything is done with it: a value that does not
            // fit its column stops the import here, naming the row and the field.
            const qint64 district =
                source.wholeNumber(QStringLiteral("NRIDEDIS"), smallintMin / 1000, smallintMax / 1000).value_or(0) * 1000;
            const qint64 area = source.wholeNumber(QStringLiteral("NRIDEAAB"), smallintMin, smallintMax).value_or(0);
            // One value for the look-up and the insert, so a second run finds what the first
            // added; padded as every other path stores a block.
            const QString block = vetra::registers::BlockNumber::padded(
                source.text(QStringLiteral("CDQUACTM")).mid(3).trimmed().left(6));
            const QString tract = source.text(QStringLiteral("NRSETCEN"), 15).trimmed();
            // The sector stays optional: an empty value is stored as null and listed as a blank
            // line.
            const std::optional<qint64> sector = source.wholeNumber(QStringLiteral("NRSETCTM"), smallintMin, smallintMax);
            // A block already held for the same district, area and padded number is skipped, so
            // running the import again adds nothing twice.
            if (BlockRegister::exists(db, district, area, block))
                continue;
            const QString sectorText = sector ? QString::number(*sector) : QString();
            // Seven lines per added block, the last one blank as a separator.
            for (const QString &line : {block, QString::number(district), QString::number(area), tract, sectorText,
                                        QStringLiteral("ZAP"), QString()})
                memImportacao->appendPlainText(line);
            // Each block on its own: what was added before a failure stays.
            BlockRegister::addImported(db, {district, area, block, QStringLiteral("ZAP"), tract,
                                            sector ? QVariant(*sector) : QVariant()});
        }
    } catch (const std::exception &e) {
        // A database error stops the import and goes on to the error box, once (reading the blocks
        // again would only meet it again).
        vetra::db::rethrowDatabaseError();
        // A value of the file that does not fit: what was added before it stays, and shows.
        idle.dismiss();
        setBusy(false);
        // Reread before the message box appears, so the grid already holds the blocks added ahead
        // of the failing row.
        reloadBlocks();
        vetra::ui::messages().error(QString::fromUtf8(e.what()), this);
        return;
    }
    // On a completed run the guard is dismissed and the busy state released once, then the grid
    // rereads the register with the new blocks.
    idle.dismiss();
    setBusy(false);
    reloadBlocks();
}
