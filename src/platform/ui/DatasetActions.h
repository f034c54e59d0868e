#pragma once
// The standard dataset actions over one query: Novo, Alterar, Excluir, Atualizar, Gravar,
// Cancelar and the four cursor moves.

#include "platform/db/Query.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class QAction;

namespace vetra::ui {

// Each action enables itself by the query's state. All need the query open, but Refresh: a query
// whose last open failed (the server was lost) is closed, and Refresh is how the screen gets its
// rows back once the server answers again. Then, on an open query,
//   New, Refresh     always
//   Edit             while no row is being inserted or edited (an empty query too:
//                    Query::edit() on it starts an insert)
//   Post, Cancel     only while a row is being inserted or edited
//   Delete           while the query has rows
//   First, Prior     not at bof();  Next, Last  not at eof(); none of the four while a row is
//                    being inserted or edited: that row leaves its state only through Gravar
//                    or Cancelar, so a move never posts it behind the screen's save
// and setAllowed(action, false) keeps one disabled on top of that (the user's rights).
// A disabled move leaves its key to the focused field (Ctrl+End in a memo goes to the end of
// the text), as every disabled action of a screen does.
// The state is read again on every signal of the query and after every action run; code that
// moves the query's cursor without a signal (next() on the last row) can call update().
//
// Triggering an action runs the screen's handler instead of the default operation when one
// is set; runDefault() is there for handlers that want it too. Before the Post action runs
// (handler or not), the bound controls write what they hold (FieldLink::updateRecord), so a
// date that does not convert stops it with ConversionError before anything is posted.
//
// Defaults: New insert(); Edit edit(); Delete deleteRow() (no question); Refresh open() again
// (dropping any pending change); Post post(); Cancel cancel(); the moves first() ... last().
// Those that post an edited row on the way (New, and the moves when code runs them itself)
// update the record first too.
//
// Texts, hints and shortcuts are the usual Portuguese ones (see the table in the source);
// object names "actNovo", "actAlterar", "actExcluir", "actAtualizar", "actGravar",
// "actCancelar", "actPrimeiro", "actAnterior", "actProximo", "actUltimo" unless the screen
// renames them. Add the actions to a tool bar or the screen so their shortcuts work.
class DatasetActions : public QObject
{
    Q_OBJECT

public:
    enum class Action { New, Edit, Delete, Refresh, Post, Cancel, First, Prior, Next, Last };
    static constexpr int ActionCount = 10;

    // The query must outlive the actions or be destroyed first (they then stay disabled).
    explicit DatasetActions(db::Query &query, QObject *parent = nullptr);

    QAction *action(Action which) const { return m_actions[index(which)]; }
    // Renames the actions as the action-list screens name theirs: actAppend, actEdit, actDelete,
    // actRefresh, actPost, actCancel, actFirst, actPrior, actNext, actLast.
    void useActionListNames();
    QList<QAction *> actions() const;
    db::Query *query() const { return m_query; }

    void setHandler(Action which, std::function<void()> handler);
    void runDefault(Action which);
    static void runDefault(Action which, db::Query &query);

    void setAllowed(Action which, bool allowed);
    bool isAllowed(Action which) const { return m_allowed[index(which)]; }

    // False: the actions stay enabled whatever the query's state (the rights still hold), for
    // the tool bars that were never bound to their query; their handlers cope with any state.
    // The moves still stand still while a row is being inserted or edited.
    void setFollowsState(bool follows);

    // The state rule alone, for any control that acts on a query (the navigator uses it).
    static bool stateAllows(Action which, const db::Query *query);

    void update();

private:
    static int index(Action which) { return int(which); }
    void run(Action which);

    QPointer<db::Query> m_query;
    std::array<QAction *, ActionCount> m_actions{};
    std::array<std::function<void()>, ActionCount> m_handlers;
    std::array<bool, ActionCount> m_allowed{};
    bool m_followsState = true;
};

} // namespace vetra::ui
