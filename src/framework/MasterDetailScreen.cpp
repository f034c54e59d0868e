#include "framework/MasterDetailScreen.h"
#include "platform/db/DbError.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/NextKey.h"
#include "platform/db/OwnWrites.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

#include <QAction>
#include <QEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace vetra::framework {

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");

// Saves that committed so far, in any screen: Gravar tells by it whether its own did.
quint64 s_committedSaves = 0;

using vetra::db::Query;
using Action = vetra::ui::DatasetActions::Action;
using Table = MasterDetailScreen::Table;

// The columns the statements of t write: its own and, when audited, the audit columns.
QStringList writtenColumns(const Table &t)
{
    QStringList columns = t.columns;
    if (t.audited) {
        for (const QString &c : AuditColumns::all()) {
            if (!columns.contains(c, Qt::CaseInsensitive))
                columns << c;
        }
    }
    return columns;
}

// What a change compares "as read" besides the key: every column it writes, less those written
// once on insert and those never read back.
QStringList versionColumns(const Table &t)
{
    QStringList fixed = t.insertOnly;
    if (t.audited)
        fixed << AuditColumns::insertedBy << AuditColumns::insertedAt;
    QStringList version;
    for (const QString &c : writtenColumns(t)) {
        if (!fixed.contains(c, Qt::CaseInsensitive) && !t.writeOnly.contains(c, Qt::CaseInsensitive)
            && !t.keyColumns.contains(c, Qt::CaseInsensitive))
            version << c;
    }
    return version;
}

void setUpdateStatements(Query &q, const Table &t)
{
    const QStringList columns = writtenColumns(t);
    QStringList fixed = t.insertOnly;
    if (t.audited)
        fixed << AuditColumns::insertedBy << AuditColumns::insertedAt;
    QStringList params;
    QStringList sets;
    for (const QString &c : columns) {
        params << QLatin1Char(':') + c;
        if (fixed.contains(c, Qt::CaseInsensitive))
            continue;
        if (t.writeOnly.contains(c))
            sets << c + QStringLiteral(" = COALESCE(:") + c + QStringLiteral(", ") + c + QLatin1Char(')');
        else
            sets << c + QStringLiteral(" = :") + c;
    }
    QStringList keys;
    for (const QString &k : t.keyColumns)
        keys << k + QStringLiteral(" = :OLD_") + k;
    const QString where = QStringLiteral(" where ") + keys.join(QStringLiteral(" and "));
    q.setInsertSql(QStringLiteral("insert into ") + t.name + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                   + QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'));
    q.setModifySql(QStringLiteral("update ") + t.name + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) + where);
    q.setDeleteSql(QStringLiteral("delete from ") + t.name + where);
    q.setVersionColumns(versionColumns(t));
}

// A date or time picker on the pages that no field binds (the old forms' pickers were not data-aware)
// takes typing only while the main row is being inserted or changed, as a bound control does:
// a screen only browsing takes none. Followed from the first showing on, when the member has
// made its pickers.
class UnboundPickers : public QObject
{
public:
    UnboundPickers(QWidget *screen, QTabWidget *pages, const Query &main)
        : QObject(screen)
        , m_screen(screen)
        , m_pages(pages)
        , m_main(main)
    {
        screen->installEventFilter(this);
        connect(&main, &Query::stateChanged, this, [this] {
            if (m_shown)
                follow();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_screen && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            follow();
        }
        return false;
    }

private:
    void follow()
    {
        QList<QAbstractSpinBox *> pickers;
        for (QAbstractSpinBox *p : m_pages->findChildren<vetra::ui::DatePicker *>())
            pickers << p;
        for (QAbstractSpinBox *p : m_pages->findChildren<vetra::ui::TimePicker *>())
            pickers << p;
        const bool editing = m_main.isEditing();
        for (QAbstractSpinBox *picker : std::as_const(pickers)) {
            if (!picker->findChild<vetra::ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
                picker->setReadOnly(!editing);
        }
    }

    QWidget *m_screen;
    QTabWidget *m_pages;
    const Query &m_main;
    bool m_shown = false;
};

} // namespace

// ---- Screen -------------------------------------------------------------------------------------

MasterDetailScreen::MasterDetailScreen(int formNumber, const Table &table, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_formNumber(formNumber)
    , m_rights(FormRights::forForm(formNumber))
    , m_table(table)
    , m_qryPrincipal(std::make_unique<Query>(mainAlias))
    , m_qryAuxiliar(std::make_unique<Query>(mainAlias))
{
    m_qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    m_qryAuxiliar->setObjectName(QStringLiteral("qryAuxiliar"));
    setUpdateStatements(*m_qryPrincipal, m_table);

    m_actions = new vetra::ui::DatasetActions(*m_qryPrincipal, this);
    m_actions->setHandler(Action::New, [this] { actNovoExecute(); });
    m_actions->setHandler(Action::Edit, [this] { actAlterarExecute(); });
    m_actions->setHandler(Action::Delete, [this] { actExcluirExecute(); });
    m_actions->setHandler(Action::Refresh, [this] { actAtualizarExecute(); });
    m_actions->setHandler(Action::Post, [this] {
        // The checks may bring other pages to the front to look at their fields: a save that
        // stores nothing, refused about no field, leaves the user where they were.
        const vetra::ui::KeptPlace place(this);
        const quint64 committed = s_committedSaves;
        try {
            actGravarExecute();
        } catch (...) {
            // Put back before the error box tells of it (a lost server met by a check).
            if (s_committedSaves == committed)
                place.putBack();
            throw;
        }
        if (s_committedSaves == committed)
            place.putBack();
    });
    m_actions->setHandler(Action::Cancel, [this] { actCancelarExecute(); });
    m_actions->setAllowed(Action::New, m_rights.inserir);
    m_actions->setAllowed(Action::Edit, m_rights.alterar);
    m_actions->setAllowed(Action::Delete, m_rights.excluir);
    // The moves follow the main row's state through the actions; a grid over it is a move too.
    connect(m_qryPrincipal.get(), &Query::stateChanged, this, &MasterDetailScreen::holdMainGrids);

    m_actFechar = new QAction(QStringLiteral("Fechar"), this);
    m_actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(m_actFechar, &QAction::triggered, this, [this] { actFecharExecute(); });

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_toolBar);
    m_layout->addWidget(m_pages, 1);

    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    watchReads(*m_qryPrincipal);
    new UnboundPickers(this, m_pages, *m_qryPrincipal);
}

MasterDetailScreen::~MasterDetailScreen() = default;

void MasterDetailScreen::watchReads(Query &q)
{
    connect(&q, &Query::afterOpen, this, [this, query = &q] { m_readAt.insert(query, vetra::db::OwnWrites::serial()); });
}

bool MasterDetailScreen::writtenSinceRead(const Query &q, const QString &table, quint64 from, quint64 to) const
{
    return q.isOpen() && vetra::db::OwnWrites::wrote(qMax(from, m_readAt.value(&q)), to, q.database().alias(), {table});
}

void MasterDetailScreen::readAgainOwnWrites(quint64 from, quint64 to)
{
    if (writtenSinceRead(*m_qryPrincipal, m_table.name, from, to))
        readMainAgain(qMax(from, m_readAt.value(m_qryPrincipal.get())), to);
    for (DetailQuery &d : m_details) {
        Query &q = *d.query;
        // Rows being changed or waiting for the save are the user's: they stay as they are.
        if (q.isEditing() || q.hasPendingUpdates() || !writtenSinceRead(q, d.detail.table.name, from, to))
            continue;
        // The detail's statement names the main row by its key: it lists the rows added too.
        const QVariantList key = q.isEmpty() ? QVariantList() : rowKey(q, q.row(), d.detail.table.keyColumns);
        const int row = q.row();
        q.open();
        if (key.isEmpty() || !locateKey(q, key, d.detail.table.keyColumns))
            q.moveTo(qMin(row, q.recordCount() - 1));
    }
}

QVariantList MasterDetailScreen::rowKey(const Query &q, int row, const QStringList &keyColumns)
{
    QVariantList key;
    for (const QString &k : keyColumns) {
        const int c = q.fieldIndex(k);
        if (c < 0)
            return {}; // a list that does not show its key: the row is found by its place
        key << q.value(row, c);
    }
    return key;
}

bool MasterDetailScreen::locateKey(Query &q, const QVariantList &key, const QStringList &keyColumns)
{
    for (int r = 0; r < q.recordCount(); ++r) {
        if (rowKey(q, r, keyColumns) == key) {
            q.moveTo(r);
            return true;
        }
    }
    return false;
}

void MasterDetailScreen::readShownAgain()
{
    Query &q = *m_qryPrincipal;
    q.readRowsAgain(selectFrom(), m_table.keyColumns);
    m_readAt.insert(&q, vetra::db::OwnWrites::serial());
}

void MasterDetailScreen::readMainAgain(quint64 from, quint64 to)
{
    Query &q = *m_qryPrincipal;
    // A new row has nothing as read; rows waiting for the save are the user's.
    if (q.state() == Query::State::Insert || q.hasPendingUpdates())
        return;
    if (!q.isEditing()) {
        // Only shown: the rows shown as now stored, the same one in front.
        readShownAgain();
        return;
    }
    // Being changed: what the user typed so far, and the row as it was read.
    try {
        vetra::ui::FieldLink::updateRecord(q);
    } catch (const vetra::ui::ConversionError &) {
        return; // a text that cannot be read yet: the save will say so, the row stays as read
    }
    const int row = q.row();
    const QStringList &keys = m_table.keyColumns;
    const QVariantList key = rowKey(q, row, keys);
    QVariantList typed, read;
    for (int c = 0; c < q.fieldCount(); ++c) {
        typed << q.field(c).asVariant();
        read << q.value(row, c);
    }
    // The row as stored now, its version columns, without touching the one on screen.
    const QStringList &version = q.versionColumns();
    if (version.isEmpty() || key.isEmpty())
        return;
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("select ") + version.join(QStringLiteral(", ")) + QStringLiteral(" from ") + m_table.name);
    QStringList conditions;
    for (int i = 0; i < keys.size(); ++i)
        conditions << keys.at(i) + QStringLiteral(" = :pHeldKey") + QString::number(i);
    aux.add(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
    for (int i = 0; i < keys.size(); ++i)
        aux.bind(QStringLiteral("pHeldKey") + QString::number(i), key.at(i));
    aux.open();
    std::optional<vetra::db::AsRead> fresh;
    if (!aux.isEmpty())
        fresh = vetra::db::AsRead::fromCurrentRow(aux, version);
    aux.close();
    // Anything but the program's own change (another user's, or a delete) is left for the save.
    if (sinceRead(vetra::db::AsRead::fromCurrentRow(q, version), fresh, from, to, q.database().alias(), {m_table.name})
        != SinceRead::WrittenHere)
        return;
    q.cancel();
    readShownAgain();
    if (q.isEmpty() || rowKey(q, q.row(), keys) != key)
        return;
    q.edit();
    for (int c = 0; c < q.fieldCount() && c < typed.size(); ++c) {
        if (vetra::db::FieldValue::toText(typed.at(c)) != vetra::db::FieldValue::toText(read.at(c)))
            q.field(c).setValue(typed.at(c));
    }
}

Query &MasterDetailScreen::addDetail(const Detail &detail)
{
    auto query = std::make_unique<Query>(mainAlias);
    query->setObjectName(detail.objectName);
    setUpdateStatements(*query, detail.table);
    watchReads(*query);
    m_details.push_back({detail, std::move(query)});
    return *m_details.back().query;
}

Query &MasterDetailScreen::detailQuery(int index)
{
    return *m_details.at(size_t(index)).query;
}

void MasterDetailScreen::openDetail(int index)
{
    const Detail &d = m_details.at(size_t(index)).detail;
    Query &main = *m_qryPrincipal;
    Query &q = *m_details.at(size_t(index)).query;
    q.close();
    q.clear();
    q.add(QStringLiteral("select ") + writtenColumns(d.table).join(QStringLiteral(", ")) + QStringLiteral(" from ")
          + d.table.name);
    const bool stored = main.isOpen() && !main.isEmpty() && main.state() != Query::State::Insert;
    QStringList conditions;
    QVariantList values;
    for (const auto &[detailColumn, mainColumn] : d.link) {
        conditions << detailColumn + QStringLiteral(" = :p") + QString::number(conditions.size());
        // A new main row has no stored values (and may be the list's only row).
        if (stored)
            values << main.value(main.row(), main.fieldIndex(mainColumn));
    }
    q.add(stored && !conditions.isEmpty() ? QStringLiteral("where ") + conditions.join(QStringLiteral(" and "))
                                          : QStringLiteral("where 1=2"));
    if (!d.table.orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + d.table.orderBy);
    if (stored) {
        for (int i = 0; i < values.size(); ++i)
            q.bind(QStringLiteral("p") + QString::number(i), values.at(i));
    }
    q.open();
}

QString MasterDetailScreen::selectList() const
{
    QStringList list;
    for (const QString &c : writtenColumns(m_table)) {
        if (m_table.writeOnly.contains(c))
            list << QStringLiteral("CAST(NULL AS VARCHAR(255)) AS ") + c;
        else
            list << c;
    }
    return list.join(QStringLiteral(", "));
}

QString MasterDetailScreen::selectFrom() const
{
    return QStringLiteral("select ") + selectList() + QStringLiteral(" from ") + m_table.name;
}

void MasterDetailScreen::reopen(const Filter &extra)
{
    Query &q = *m_qryPrincipal;
    q.close();
    QStringList conditions;
    QVariantMap params;
    rowConditions(conditions, params);
    if (!extra.condition.isEmpty()) {
        conditions << extra.condition;
        params.insert(extra.params);
    }
    q.clear();
    q.add(selectFrom());
    if (!conditions.isEmpty())
        q.add(QStringLiteral("where ") + conditions.join(QStringLiteral(" and ")));
    if (!m_table.orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + m_table.orderBy);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
}

void MasterDetailScreen::reopenEmpty()
{
    Query &q = *m_qryPrincipal;
    q.close();
    q.clear();
    q.add(selectFrom());
    q.add(QStringLiteral("where 1=2"));
    q.open();
}

void MasterDetailScreen::reopenWhere(const QString &column, const QVariant &value)
{
    reopen({column + QStringLiteral(" = :p") + column, {{QStringLiteral("p") + column, value}}});
}

void MasterDetailScreen::done(int result)
{
    if (isEditing() && !mayDropPending())
        return;
    m_qryPrincipal->cancel();
    m_qryPrincipal->close();
    vetra::ui::Screen::done(result);
}

void MasterDetailScreen::setToolBarActions(const QList<QAction *> &actions)
{
    m_toolBar->clear();
    for (QAction *a : actions) {
        if (a)
            m_toolBar->addAction(a);
        else
            m_toolBar->addSeparator();
    }
}

void MasterDetailScreen::setDatasetToolBar(const QList<QAction *> &extra, bool postApart)
{
    const auto a = [this](Action which) { return m_actions->action(which); };
    QList<QAction *> actions{a(Action::New), a(Action::Edit), a(Action::Delete), a(Action::Refresh)};
    if (postApart)
        actions << nullptr;
    actions << a(Action::Post) << a(Action::Cancel) << nullptr << a(Action::First) << a(Action::Prior)
            << a(Action::Next) << a(Action::Last) << nullptr << extra;
    if (!extra.isEmpty())
        actions << nullptr;
    setToolBarActions(actions << m_actFechar);
}

void MasterDetailScreen::useControlShortcuts()
{
    const std::pair<Action, QKeySequence> keys[] = {
        {Action::New, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {Action::Edit, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {Action::Delete, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {Action::Refresh, QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {Action::Post, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return)},
        {Action::Cancel, QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {Action::First, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {Action::Prior, QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {Action::Next, QKeySequence(Qt::CTRL | Qt::Key_Right)},
        {Action::Last, QKeySequence(Qt::CTRL | Qt::Key_End)},
    };
    for (const auto &[which, key] : keys)
        m_actions->action(which)->setShortcut(key);
}

QWidget *MasterDetailScreen::addFieldsPage(const QString &objectName, const QString &title, QWidget *content)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(content);
    layout->addStretch(1);
    auto *navigator = new vetra::ui::DbNavigator(page);
    navigator->setObjectName(QStringLiteral("DBNavigator%1").arg(++m_navigators));
    navigator->bind(*m_qryPrincipal);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    m_pages->addTab(page, title);
    return page;
}

vetra::ui::DbGrid *MasterDetailScreen::addGridPage(const QString &objectName, const QString &title,
                                                   const QList<vetra::ui::DbGrid::Column> &columns)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    auto *grid = new vetra::ui::DbGrid(page);
    grid->setObjectName(QStringLiteral("dbgPrincipal"));
    // The page's caption ("Geral") tells nothing of what it lists.
    grid->setAccessibleName(QStringLiteral("Registros"));
    grid->setColumns(columns);
    grid->bind(*m_qryPrincipal);
    layout->addWidget(grid);
    m_pages->addTab(page, title);
    return grid;
}

vetra::ui::DbEdit *MasterDetailScreen::makeDbEdit(const QString &objectName, const QString &field, int maxLength,
                                                  bool upperCase)
{
    auto *edit = makeField<vetra::ui::DbEdit>(objectName);
    edit->setUpperCase(upperCase);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->bind(*m_qryPrincipal, field);
    return edit;
}

vetra::ui::DbEdit *MasterDetailScreen::makeCodeEdit(const QString &objectName, const QString &field)
{
    auto *edit = makeDbEdit(objectName, field, 0, false);
    edit->setKind(vetra::ui::DbEdit::Kind::Integer);
    edit->link().setReadOnly(true);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    edit->setPalette(pal);
    return edit;
}

void MasterDetailScreen::rowConditions(QStringList &, QVariantMap &) const {}

bool MasterDetailScreen::mayDropPending()
{
    return true;
}

void MasterDetailScreen::focusFirstField()
{
    m_pages->setCurrentIndex(0);
    if (QWidget *w = firstField())
        w->setFocus(Qt::OtherFocusReason);
}

void MasterDetailScreen::holdMainGrids()
{
    // A click or a key in a grid would post the row behind the save's checks and show another.
    const bool editing = m_qryPrincipal->isEditing();
    const QList<vetra::ui::DbGrid *> grids = findChildren<vetra::ui::DbGrid *>();
    for (vetra::ui::DbGrid *grid : grids) {
        if (grid->query() == m_qryPrincipal.get())
            grid->setEnabled(!editing);
    }
}

bool MasterDetailScreen::onStoredRow() const
{
    const vetra::db::Query &q = *m_qryPrincipal;
    return q.isOpen() && !q.isEmpty() && q.state() != Query::State::Insert;
}

bool MasterDetailScreen::isEditing() const
{
    return m_qryPrincipal->isEditing();
}

void MasterDetailScreen::info(const QString &text)
{
    vetra::ui::messages().info(text, this);
}

void MasterDetailScreen::actNovoExecute()
{
    if (isEditing() && !mayDropPending())
        return;
    m_qryPrincipal->cancel();
    if (m_newRowOnEmptyList)
        reopenEmpty();
    else
        reopen();
    m_qryPrincipal->insert();
    focusFirstField();
}

void MasterDetailScreen::actAlterarExecute()
{
    m_qryPrincipal->cancel();
    m_qryPrincipal->edit();
    focusFirstField();
}

void MasterDetailScreen::actAtualizarExecute()
{
    if (isEditing() && !mayDropPending())
        return;
    m_qryPrincipal->cancel();
    reopen();
}

void MasterDetailScreen::actCancelarExecute()
{
    m_qryPrincipal->cancel();
    reopen();
}

void MasterDetailScreen::actFecharExecute()
{
    reject();
}

QString MasterDetailScreen::deleteQuestion() const
{
    return QStringLiteral("O registro será excluído definitivamente. Confirma a exclusão?");
}

bool MasterDetailScreen::deleteRefused()
{
    if (m_inUse.isEmpty() || m_qryPrincipal->isEmpty())
        return false;
    const QString keyColumn = m_table.newKeyColumn.isEmpty() ? m_table.keyColumns.value(0) : m_table.newKeyColumn;
    // The row as stored: a new row being typed has no key yet, and the delete is not about it.
    const QVariant key = m_qryPrincipal->value(m_qryPrincipal->row(), m_qryPrincipal->fieldIndex(keyColumn));
    Query &aux = *m_qryAuxiliar;
    for (const InUse &use : std::as_const(m_inUse)) {
        aux.close();
        aux.clear();
        aux.add(QStringLiteral("select ") + use.column + QStringLiteral(" from ") + use.table);
        aux.add(QStringLiteral("where ") + use.column + QStringLiteral(" = :pCodigo"));
        aux.add(QStringLiteral("limit 1"));
        aux.bind(QStringLiteral("pCodigo"), key);
        aux.open();
        const bool used = !aux.isEmpty();
        aux.close();
        if (used) {
            info(use.message);
            return true;
        }
    }
    return false;
}

void MasterDetailScreen::actExcluirExecute()
{
    if (m_qryPrincipal->isEmpty() || deleteRefused())
        return;
    if (vetra::ui::messages().confirm(deleteQuestion(), this))
        deleteCurrent();
    else if (m_qryPrincipal->isEditing())
        return; // No leaves a record being typed as it was: reading the list again would drop it
    reopen();
}

void MasterDetailScreen::deleteCurrent()
{
    Query &q = *m_qryPrincipal;
    QStringList keys;
    QVariantMap values;
    for (const QString &k : m_table.keyColumns) {
        keys << k + QStringLiteral(" = :p") + k;
        // The row as stored, not an unsaved change to it.
        values.insert(QStringLiteral("p") + k, q.value(q.row(), q.fieldIndex(k)));
    }
    const vetra::db::AsRead asRead = storedAsRead();
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("delete from ") + m_table.name);
    aux.add(QStringLiteral("where ") + keys.join(QStringLiteral(" and ")));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        aux.bind(it.key(), it.value());
    q.cancel();
    // A row changed or deleted since it was read is not deleted, and the user is told.
    asRead.exec(aux);
}

vetra::db::AsRead MasterDetailScreen::storedAsRead() const
{
    const Query &q = *m_qryPrincipal;
    return vetra::db::AsRead::fromCurrentRow(q, q.versionColumns());
}

void MasterDetailScreen::writeTyped()
{
    // A text that does not convert throws here, naming its field, before anything is checked or
    // written: it is never stored as the value the field held before.
    vetra::ui::FieldLink::updateRecord(*m_qryPrincipal);
    for (DetailQuery &d : m_details)
        vetra::ui::FieldLink::updateRecord(*d.query);
}

void MasterDetailScreen::actGravarExecute()
{
    if (!isEditing())
        return;
    writeTyped();
    if (!checkRecord())
        return;
    const bool inserting = m_qryPrincipal->state() == Query::State::Insert;
    if (!inserting && !confirmChange()) {
        m_qryPrincipal->cancel();
        return;
    }
    save();
}

bool MasterDetailScreen::save()
{
    writeTyped();
    Query &q = *m_qryPrincipal;
    const bool editing = q.isEditing();
    const bool inserting = q.state() == Query::State::Insert;
    const int row = q.row();
    QVariantList typed;
    if (editing) {
        for (int c = 0; c < q.fieldCount(); ++c)
            typed << q.field(c).asVariant();
    }
    // The fields show nothing of the attempt: a refused save gives them back as the user left them,
    // caret and all.
    QList<Query *> shown{&q};
    for (DetailQuery &d : m_details)
        shown << d.query.get();
    std::optional<vetra::ui::DisplayHold> hold(std::in_place, shown);
    // The transaction is gone; the user gets the rows back to correct or save again.
    const auto failedSave = [&](const std::exception &e) {
        if (editing)
            restoreTyped(inserting, row, typed);
        hold.reset();
        saveFailed();
        showSaveError(e);
    };
    try {
        vetra::db::Database &db = q.database();
        const QDateTime now = db.serverNow();
        vetra::db::Transaction tx(db, vetra::db::Transaction::takesLocks);
        if (editing) {
            AuditColumns::stamp(q, inserting, now);
            fillRecord(inserting, now);
            if (inserting && !m_table.newKeyColumn.isEmpty()) {
                insertMainRow();
            } else {
                q.post();
                q.applyUpdates();
            }
        }
        for (DetailQuery &d : m_details)
            saveDetail(d, now);
        tx.commit();
        ++s_committedSaves;
        q.commitUpdates();
        for (DetailQuery &d : m_details)
            d.query->commitUpdates();
        // The rows held are as this save wrote them.
        m_readAt.insert(&q, vetra::db::OwnWrites::serial());
        for (DetailQuery &d : m_details)
            m_readAt.insert(d.query.get(), vetra::db::OwnWrites::serial());
        if (editing)
            forgetWriteOnly();
    } catch (const vetra::db::DbError &e) {
        // The save's own failure box tells of it, once: a lost server as such (saveFailureText).
        failedSave(e);
        return false;
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        // A member's own refusal raised inside the save.
        failedSave(e);
        return false;
    }
    hold->showAll();
    hold.reset();
    afterSave(inserting);
    reopenAfterSave(inserting);
    return true;
}

void MasterDetailScreen::insertMainRow()
{
    Query &q = *m_qryPrincipal;
    // Another workstation numbering the same rows waits for this save's commit.
    vetra::db::insertWithNextKey(
        q.database(), m_table.name, numberingScope(), [this] { return newKey() - 1; },
        [&](qint64 key) {
            q.edit(); // after a clash the posted row is still the pending insert: number it again
            q.field(m_table.newKeyColumn).setValue(key);
            q.post();
            q.applyUpdates();
        },
        keyAttempts());
}

void MasterDetailScreen::saveDetail(DetailQuery &d, const QDateTime &now)
{
    Query &q = *d.query;
    if (!q.isOpen())
        return;
    q.post();
    if (!q.hasPendingUpdates())
        return;
    const int index = int(&d - m_details.data());
    const int current = q.row();
    QList<int> inserted;
    for (int r = 0; r < q.recordCount(); ++r) {
        const Query::RowChange change = q.rowChange(r);
        if (change == Query::RowChange::None)
            continue;
        const bool inserting = change == Query::RowChange::Insert;
        q.moveTo(r);
        q.edit();
        if (inserting) {
            for (const auto &[detailColumn, mainColumn] : std::as_const(d.detail.link))
                q.field(detailColumn).setValue(m_qryPrincipal->field(mainColumn).asVariant());
            inserted << r;
        }
        AuditColumns::stamp(q, inserting, now);
        fillDetail(index, inserting, now);
        q.post();
    }
    const Table &t = d.detail.table;
    if (inserted.isEmpty() || t.newKeyColumn.isEmpty()) {
        q.applyUpdates();
    } else {
        // The new rows take consecutive numbers; a clash moves them all on by one.
        vetra::db::insertWithNextKey(
            q.database(), t.name, {}, [&] { return highestDetailKey(index); },
            [&](qint64 first) {
                qint64 key = first;
                for (int r : std::as_const(inserted)) {
                    q.moveTo(r);
                    q.edit();
                    q.field(t.newKeyColumn).setValue(key++);
                    q.post();
                }
                q.applyUpdates();
            },
            keyAttempts());
    }
    q.moveTo(current);
}

void MasterDetailScreen::showSaveError(const std::exception &error)
{
    vetra::ui::Application::showError(error, this);
}

void MasterDetailScreen::restoreTyped(bool inserting, int row, const QVariantList &typed)
{
    Query &q = *m_qryPrincipal;
    q.cancelUpdates();
    if (inserting) {
        q.insert();
    } else {
        q.moveTo(row);
        q.edit();
    }
    for (int c = 0; c < typed.size() && c < q.fieldCount(); ++c)
        q.field(c).setValue(typed.at(c));
}

void MasterDetailScreen::forgetWriteOnly()
{
    if (m_table.writeOnly.isEmpty())
        return;
    // The saved row keeps no copy of what it wrote there, as a reopened one would not.
    Query &q = *m_qryPrincipal;
    q.edit();
    for (const QString &c : m_table.writeOnly)
        q.field(c).setNull();
    q.post();
    q.commitUpdates();
}

void MasterDetailScreen::fillRecord(bool, const QDateTime &) {}

void MasterDetailScreen::fillDetail(int, bool, const QDateTime &) {}

qint64 MasterDetailScreen::highestKey(const Table &table)
{
    Query &aux = *m_qryAuxiliar;
    aux.close();
    aux.clear();
    aux.add(QStringLiteral("select max(") + table.newKeyColumn + QStringLiteral(") as Maior from ") + table.name);
    aux.open();
    const qint64 highest = aux.field(QStringLiteral("Maior")).asInt64();
    aux.close();
    return highest;
}

qint64 MasterDetailScreen::highestDetailKey(int detail)
{
    return highestKey(m_details.at(size_t(detail)).detail.table);
}

qint64 MasterDetailScreen::newKey()
{
    return highestKey(m_table) + 1;
}

void MasterDetailScreen::afterSave(bool)
{
    info(QStringLiteral("Operação realizada com sucesso!"));
}

void MasterDetailScreen::reopenAfterSave(bool) {}

} // namespace vetra::framework
