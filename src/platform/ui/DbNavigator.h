#pragma once
// First, prior, next and last buttons over a query.

#include "platform/db/Query.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QPushButton;

namespace vetra::ui {

// Four push buttons in a row. First and prior are disabled at bof(), next and last at eof(),
// all of them while the query is closed or has a row being inserted or edited (the rule of
// DatasetActions: that row leaves its state only through Gravar or Cancelar). The buttons never
// become the default button and take no focus, so Enter and Tab pass them by as they passed the
// old navigator. Object names default to "btnPrimeiro", "btnAnterior", "btnProximo", "btnUltimo".
class DbNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Button { First, Prior, Next, Last };

    explicit DbNavigator(QWidget *parent = nullptr);

    // The query must outlive the navigator or be destroyed first.
    void bind(db::Query &query);
    db::Query *query() const { return m_query; }

    QPushButton *button(Button which) const { return m_buttons[int(which)]; }
    void setButtonNames(const QString &first, const QString &prior, const QString &next, const QString &last);

    // Reads the query's state again (after code moved its cursor without a signal).
    void updateButtons();

private:
    void move(Button which);

    QPointer<db::Query> m_query;
    std::array<QPushButton *, 4> m_buttons{};
};

} // namespace vetra::ui
