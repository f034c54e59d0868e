/*
 * Builds the ten actions over one query and keeps each one enabled by three things: the query's
 * state, the screen's rights and the follows-state switch. The constructor makes the actions from
 * a fixed table and ties every state signal of the query to update(). Triggering an action goes
 * through run(), which calls the screen's handler or runDefault() and then updates once more
 * through a guard. runDefault() writes the bound controls into the record before each operation
 * that may post the current row.
 */
#include "platform/ui/DatasetActions.h"

#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"

#include <QAction>

namespace vetra::ui {

namespace {

using Action = DatasetActions::Action;

// These are the four cursor moves, which go off while a row is being inserted or edited even when
// the actions ignore the query's state.
bool isMove(Action which)
{
    return which == Action::First || which == Action::Prior || which == Action::Next || which == Action::Last;
}

struct Definition
{
    const char *objectName;
    const char *text;
    const char *hint;
    QKeySequence shortcut;
};

// Shortcuts only where the old grids had a key for the operation: Ins, F2 (edit), Ctrl+Del,
// and F5 for a reload. Gravar, Cancelar and the moves have none, so no key drops or saves a
// row by surprise. Like every action shortcut of a screen they come before the focused field's
// own keys (Ctrl+Del in an edit is Excluir, not deleting a word) while the action is enabled.
Definition definition(Action which)
{
    switch (which) {
    case Action::New:
        return {"actNovo", "Novo", "Incluir um novo registro", QKeySequence(Qt::Key_Insert)};
    case Action::Edit:
        return {"actAlterar", "Alterar", "Alterar o registro atual", QKeySequence(Qt::Key_F2)};
    case Action::Delete:
        return {"actExcluir", "Excluir", "Excluir o registro atual", QKeySequence(Qt::CTRL | Qt::Key_Delete)};
    case Action::Refresh:
        return {"actAtualizar", "Atualizar", "Atualizar os dados", QKeySequence(Qt::Key_F5)};
    case Action::Post:
        return {"actGravar", "Gravar", "Gravar o registro", {}};
    case Action::Cancel:
        return {"actCancelar", "Cancelar", "Cancelar a inclusão ou alteração", {}};
    case Action::First:
        return {"actPrimeiro", "Primeiro", "Primeiro registro", {}};
    case Action::Prior:
        return {"actAnterior", "Anterior", "Registro anterior", {}};
    case Action::Next:
        return {"actProximo", "Próximo", "Próximo registro", {}};
    case Action::Last:
        return {"actUltimo", "Último", "Último registro", {}};
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace

void DatasetActions::useActionListNames()
{
    // This list is indexed in the enum's order, so it must follow Action: entry 4 names Post.
    static const char *const names[ActionCount] = {"actAppend", "actEdit",  "actDelete", "actRefresh", "actPost",
                                                   "actCancel", "actFirst", "actPrior",  "actNext",    "actLast"};
    for (int i = 0; i < ActionCount; ++i)
        m_actions[i]->setObjectName(QString::fromLatin1(names[i]));
}

DatasetActions::DatasetActions(db::Query &query, QObject *parent)
    : QObject(parent)
    , m_query(&query)
{
    // Every action starts allowed; only setAllowed() takes one away.
    m_allowed.fill(true);
    for (int i = 0; i < ActionCount; ++i) {
        const Action which = Action(i);
        const Definition d = definition(which);
        auto *action = new QAction(QString::fromUtf8(d.text), this);
        action->setObjectName(QString::fromLatin1(d.objectName));
        action->setToolTip(QString::fromUtf8(d.hint));
        action->setStatusTip(QString::fromUtf8(d.hint));
        action->setShortcut(d.shortcut);
        // Each action captures its own value of which, so one run() serves all ten.
        connect(action, &QAction::triggered, this, [this, which] { run(which); });
        m_actions[i] = action;
    }
    connect(&query, &db::Query::afterOpen, this, &DatasetActions::update);
    connect(&query, &db::Query::afterClose, this, &DatasetActions::update);
    connect(&query, &db::Query::openFailed, this, &DatasetActions::update);
    connect(&query, &db::Query::afterScroll, this, &DatasetActions::update);
    connect(&query, &db::Query::stateChanged, this, &DatasetActions::update);
    connect(&query, &db::Query::rowsChanged, this, &DatasetActions::update);
    connect(&query, &QObject::destroyed, this, &DatasetActions::update);
    // Sets the first enabled states before the query sends any signal.
    update();
}

QList<QAction *> DatasetActions::actions() const
{
    return QList<QAction *>(m_actions.begin(), m_actions.end());
}

void DatasetActions::setHandler(Action which, std::function<void()> handler)
{
    m_handlers[index(which)] = std::move(handler);
}

void DatasetActions::setAllowed(Action which, bool allowed)
{
    m_allowed[index(which)] = allowed;
    update();
}

void DatasetActions::setFollowsState(bool follows)
{
    m_followsState = follows;
    update();
}

bool DatasetActions::stateAllows(Action which, const db::Query *query)
{
    if (!query)
        return false;
    // A closed query offers Refresh alone, and only after a failed open.
    if (!query->isOpen())
        return which == Action::Refresh && query->lastOpenFailed();
    switch (which) {
    case Action::New:
    case Action::Refresh:
        return true;
    case Action::Edit:
        return !query->isEditing();
    case Action::Post:
    case Action::Cancel:
        return query->isEditing();
    case Action::Delete:
        return !query->isEmpty();
    case Action::First:
    case Action::Prior:
        return !query->isEditing() && !query->bof();
    case Action::Next:
    case Action::Last:
        return !query->isEditing() && !query->eof();
    }
    return false;
}

void DatasetActions::update()
{
    const bool editing = m_query && m_query->isEditing();
    for (int i = 0; i < ActionCount; ++i) {
        const Action which = Action(i);
        // When state is ignored, only the moves follow it, and only by going off while editing.
        // For example, with follows false and a row being edited, Next is off while Delete stays
        // on.
        const bool byState = m_followsState ? stateAllows(which, m_query) : !(editing && isMove(which));
        // Both the rights and the state must agree, so an action refused by setAllowed() stays off
        // whatever the query's state.
        m_actions[i]->setEnabled(m_allowed[i] && byState);
    }
}

void DatasetActions::runDefault(Action which)
{
    if (m_query)
        runDefault(which, *m_query);
}

void DatasetActions::runDefault(Action which, db::Query &query)
{
    switch (which) {
    case Action::New:
        // New may post the row being edited on the way, so the controls write into the record
        // first.
        FieldLink::updateRecord(query);
        query.insert();
        break;
    case Action::Edit:
        query.edit();
        break;
    case Action::Delete:
        query.deleteRow();
        break;
    case Action::Refresh:
        // Refresh reopens rather than re-reading in place, which also brings back a query whose
        // last open failed.
        query.open();
        break;
    case Action::Post:
        FieldLink::updateRecord(query);
        query.post();
        break;
    case Action::Cancel:
        query.cancel();
        break;
    case Action::First:
        FieldLink::updateRecord(query);
        query.first();
        break;
    case Action::Prior:
        FieldLink::updateRecord(query);
        query.prior();
        break;
    case Action::Next:
        FieldLink::updateRecord(query);
        query.next();
        break;
    case Action::Last:
        FieldLink::updateRecord(query);
        query.last();
        break;
    }
}

void DatasetActions::run(Action which)
{
    // next() on the last row and prior() on the first change bof/eof without a signal.
    struct UpdateAfter
    {
        // A QPointer, because a handler may destroy these actions; the destructor then skips
        // update().
        QPointer<DatasetActions> self;
        ~UpdateAfter()
        {
            if (self)
                self->update();
        }
    } updateAfter{this};

    const std::function<void()> &handler = m_handlers[index(which)];
    if (!handler) {
        runDefault(which);
        return;
    }
    // The default Post writes the record inside runDefault(). A handler gets the same write first,
    // so a value that does not convert throws ConversionError before the handler runs.
    if (which == Action::Post && m_query)
        FieldLink::updateRecord(*m_query);
    // A copy: the handler may replace itself.
    const std::function<void()> own = handler;
    own();
}

} // namespace vetra::ui
