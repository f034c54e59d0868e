#include "framework/SearchScreen.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "framework/ActionListScreen.h"
#include "framework/FormBuilder.h"
#include "framework/UpperCaseValidator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::framework {

namespace {
enum ParameterColumn { FieldLabel, FieldList, TextLabel, Text, MatchLabel, MatchList, Button };
} // namespace

SearchScreen::SearchScreen(ActionListScreen &owner, QWidget *parent)
    : SearchScreen(&owner, {}, parent)
{
}

SearchScreen::SearchScreen(const OwnQuery &query, QWidget *parent)
    : SearchScreen(nullptr, query, parent)
{
}

SearchScreen::SearchScreen(ActionListScreen *owner, const OwnQuery &query, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
    , m_own(query)
{
    if (!m_owner)
        m_ownQuery = std::make_unique<vetra::db::Query>(query.alias);
    m_layout = new QVBoxLayout(this);
    m_buttons = FormBuilder::buttonRow({});
    m_layout->addLayout(m_buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

SearchScreen::~SearchScreen() = default;

vetra::db::Query &SearchScreen::results() const
{
    return m_owner ? m_owner->qryPrincipal() : *m_ownQuery;
}

void SearchScreen::setParametersTitle(const QString &title)
{
    if (!m_parameters) {
        m_parameters = FormBuilder::makeGroup(this, {}, title);
        m_parameterGrid = new QGridLayout(m_parameters);
        m_layout->insertWidget(0, m_parameters);
    } else if (auto *box = qobject_cast<QGroupBox *>(m_parameters)) {
        box->setTitle(title);
    }
}

QLineEdit *SearchScreen::addFilter(const FilterSetup &setup)
{
    if (!m_parameters) {
        m_parameters = new QWidget(this);
        m_parameterGrid = new QGridLayout(m_parameters);
        m_parameterGrid->setContentsMargins(0, 0, 0, 0);
        m_layout->insertWidget(0, m_parameters);
    }
    const int row = m_filters.size();
    FormBuilder rows(m_parameterGrid, this);
    Filter f{setup, nullptr, nullptr, nullptr};
    if (setup.fields.size() > 1) {
        f.fieldList = makeField<QComboBox>(setup.fieldList.name);
        for (const SearchField &field : setup.fields)
            f.fieldList->addItem(field.caption);
        f.fieldList->setCurrentIndex(setup.initialField);
        rows.place(row, FieldLabel, {setup.fieldList.label, f.fieldList});
    }
    f.text = makeField<QLineEdit>(setup.text.name);
    if (setup.upperCase)
        f.text->setValidator(new UpperCaseValidator(f.text));
    if (setup.maxLength > 0)
        f.text->setMaxLength(setup.maxLength);
    rows.place(row, TextLabel, {setup.text.label, f.text});
    m_parameterGrid->setColumnStretch(Text, 1);
    if (!setup.match) {
        f.matchList = makeField<QComboBox>(setup.matchList.name);
        // In the order of SearchMatch.
        f.matchList->addItems({QStringLiteral("Qualquer parte do campo"), QStringLiteral("Campo Inteiro"),
                               QStringLiteral("Inicio do campo")});
        f.matchList->setCurrentIndex(-1);
        rows.place(row, MatchLabel, {setup.matchList.label, f.matchList});
    }
    m_filters << f;
    return f.text;
}

QPushButton *SearchScreen::addSearchButton(const QString &name, const QString &text)
{
    m_searchButton = makeButton(name, text);
    if (m_parameterGrid)
        m_parameterGrid->addWidget(m_searchButton, 0, Button);
    else
        m_buttons->insertWidget(0, m_searchButton);
    connect(m_searchButton, &QPushButton::clicked, this, [this] { search(); });
    return m_searchButton;
}

QPushButton *SearchScreen::addChooseButton(const QString &name, const QString &text)
{
    m_chooseButton = addButton(name, text);
    connect(m_chooseButton, &QPushButton::clicked, this, &SearchScreen::choose);
    return m_chooseButton;
}

QPushButton *SearchScreen::addButton(const QString &name, const QString &text)
{
    QPushButton *button = makeButton(name, text);
    m_buttons->addWidget(button);
    return button;
}

vetra::ui::DbGrid *SearchScreen::addGrid(const QString &name, const QList<vetra::ui::DbGrid::Column> &columns)
{
    m_grid = new vetra::ui::DbGrid(this);
    m_grid->setObjectName(name);
    m_grid->setColumns(columns);
    m_grid->bind(results());
    onEnter(m_grid, [this] { choose(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &SearchScreen::choose);
    m_layout->insertWidget(m_parameters ? 1 : 0, m_grid, 1);
    return m_grid;
}

const SearchField *SearchScreen::chosenField(const Filter &filter) const
{
    const int i = filter.fieldList ? filter.fieldList->currentIndex() : 0;
    return i >= 0 && i < filter.setup.fields.size() ? &filter.setup.fields.at(i) : nullptr;
}

std::optional<SearchMatch> SearchScreen::chosenMatch(const Filter &filter) const
{
    if (!filter.matchList)
        return filter.setup.match;
    const int i = filter.matchList->currentIndex();
    return i >= 0 ? std::optional<SearchMatch>(SearchMatch(i)) : std::nullopt;
}

QString SearchScreen::typedText(const Filter &filter) const
{
    return filter.setup.asTyped ? filter.text->text() : filter.text->text().trimmed();
}

bool SearchScreen::mayRun()
{
    for (const Filter &f : std::as_const(m_filters)) {
        if (!chosenField(f) || !chosenMatch(f))
            return false;
    }
    return true;
}

void SearchScreen::refused()
{
    vetra::ui::messages().info(QStringLiteral("Texto invalido para este tipo de pesquisa!"), this);
}

void SearchScreen::search()
{
    if (!mayRun())
        return;
    SearchCondition condition;
    fixedConditions(condition);
    for (const Filter &f : std::as_const(m_filters)) {
        const QString text = typedText(f);
        if (text.isEmpty() && f.setup.emptyMeansAll)
            continue;
        const SearchField &field = *chosenField(f);
        if (!condition.add(field, field.match.value_or(*chosenMatch(f)), text)) {
            if (!m_owner)
                results().close();
            refused();
            if (m_owner)
                m_owner->reopen();
            return;
        }
    }
    reopen(condition);
    searched();
}

void SearchScreen::reopen(const SearchCondition &condition)
{
    if (m_owner) {
        m_owner->reopen({condition.text(), condition.params()});
        return;
    }
    vetra::db::Query &q = *m_ownQuery;
    q.close();
    q.clear();
    for (const QString &line : std::as_const(m_own.select))
        q.add(line);
    if (!condition.isEmpty())
        q.add(QStringLiteral("and ") + condition.text());
    if (!m_own.orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + m_own.orderBy);
    condition.bindTo(q);
    q.open();
}

void SearchScreen::choose()
{
    if (handsBack()) {
        QVariantMap row;
        vetra::db::Query &q = results();
        if (q.isOpen() && !q.isEmpty()) {
            for (const QString &column : std::as_const(m_handBackColumns))
                row.insert(column, q.field(column).asVariant());
        }
        m_handBack = row;
    }
    accept();
}

} // namespace vetra::framework
