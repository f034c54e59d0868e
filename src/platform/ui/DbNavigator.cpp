/*
 * Four buttons that move a query to its first, prior, next or last row. Each button's index is
 * cast to a Button, and actionOf maps it to a DatasetActions action. A click runs that action's
 * default on the bound query. Enabling follows DatasetActions::stateAllows and is recomputed on
 * the query's open, close, scroll, state, rows-changed and destroyed signals. The buttons take no
 * focus and are never default buttons.
 */
#include "platform/ui/DbNavigator.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace vetra::ui {

namespace {

// Last is reached by the break, so any value outside the first three maps to Last.
DatasetActions::Action actionOf(DbNavigator::Button which)
{
    switch (which) {
    case DbNavigator::Button::First:
        return DatasetActions::Action::First;
    case DbNavigator::Button::Prior:
        return DatasetActions::Action::Prior;
    case DbNavigator::Button::Next:
        return DatasetActions::Action::Next;
    case DbNavigator::Button::Last:
        break;
    }
    return DatasetActions::Action::Last;
}

} // namespace

DbNavigator::DbNavigator(QWidget *parent)
    : QWidget(parent)
{
    struct Look
    {
        const char *name;
        const char *hint;
        QStyle::StandardPixmap icon;
    };
    // The order here must match the Button enumerators, since Button(i) turns the loop index into
    // the button's action.
    static const Look looks[] = {
        {"btnPrimeiro", "Primeiro registro", QStyle::SP_MediaSkipBackward},
        {"btnAnterior", "Registro anterior", QStyle::SP_MediaSeekBackward},
        {"btnProximo", "Próximo registro", QStyle::SP_MediaSeekForward},
        {"btnUltimo", "Último registro", QStyle::SP_MediaSkipForward},
    };
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(looks[i].name));
        button->setIcon(style()->standardIcon(looks[i].icon));
        button->setToolTip(QString::fromUtf8(looks[i].hint));
        button->setAccessibleName(QString::fromUtf8(looks[i].hint));
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        const Button which = Button(i);
        // The Button value is captured by value, so each lambda keeps its own action.
        connect(button, &QPushButton::clicked, this, [this, which] { move(which); });
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    updateButtons();
}

void DbNavigator::bind(db::Query &query)
{
    // Rebinding drops the old query's connections, so only the new query updates the buttons.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = &query;
    connect(&query, &db::Query::afterOpen, this, &DbNavigator::updateButtons);
    connect(&query, &db::Query::afterClose, this, &DbNavigator::updateButtons);
    connect(&query, &db::Query::afterScroll, this, &DbNavigator::updateButtons);
    connect(&query, &db::Query::stateChanged, this, &DbNavigator::updateButtons);
    connect(&query, &db::Query::rowsChanged, this, &DbNavigator::updateButtons);
    connect(&query, &QObject::destroyed, this, &DbNavigator::updateButtons);
    // Runs once at bind, so the buttons match the query's current state before any signal arrives.
    updateButtons();
}

// These names replace the defaults set in the constructor, in the same order: first, prior, next,
// last.
void DbNavigator::setButtonNames(const QString &first, const QString &prior, const QString &next, const QString &last)
{
    const QString names[] = {first, prior, next, last};
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setObjectName(names[i]);
}

void DbNavigator::updateButtons()
{
    // Before bind, m_query is null and stateAllows receives that null pointer.
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setEnabled(DatasetActions::stateAllows(actionOf(Button(i)), m_query));
}

void DbNavigator::move(Button which)
{
    // Without a bound query a click does nothing.
    if (!m_query)
        return;
    // prior() on the first row and next() on the last change bof/eof without a signal.
    struct UpdateAfter
    {
        QPointer<DbNavigator> self;
        // Runs when move returns, whether runDefault returned or threw, so the buttons are
        // refreshed either way. The QPointer skips the refresh if the navigator is gone by then.
        ~UpdateAfter()
        {
            if (self)
                self->updateButtons();
        }
    } updateAfter{this};
    DatasetActions::runDefault(actionOf(which), *m_query);
}

} // namespace vetra::ui
