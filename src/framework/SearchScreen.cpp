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
#include <QTabWidget>
#include <QVBoxLayout>

namespace vetra::framework {

namespace {
enum ParameterColumn { FieldLabel, FieldList, TextLabel, Text, MatchLabel, MatchList, Button };
} // namespace

SearchScreen::SearchScreen(ActionListScreen &owner, QWidget *parent)
    : SearchScreen(&owner, {}, {}, nullptr, parent)
{
}

SearchScreen::SearchScreen(const OwnQuery &query, QWidget *parent)
    : SearchScreen(nullptr, query, {}, nullptr, parent)
{
}

SearchScreen::SearchScreen(const RecordsRows &rows, QWidget *parent)
    : SearchScreen(nullptr, {rows.alias, {}, {}}, rows, nullptr, parent)
{
    m_byRecords = true;
}

SearchScreen::SearchScreen(vetra::db::Query &shown, QWidget *parent)
    : SearchScreen(nullptr, {}, {}, &shown, parent)
{
}

SearchScreen::SearchScreen(ActionListScreen *owner, const OwnQuery &query, const RecordsRows &rows,
                           vetra::db::Query *shown, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
    , m_own(query)
    , m_records(rows)
    , m_shown(shown)
{
    if (!m_owner && !m_shown)
        m_ownQuery = std::make_unique<vetra::db::Query>(query.alias);
    m_layout = new QVBoxLayout(this);
    m_buttons = FormBuilder::buttonRow({});
    m_layout->addLayout(m_buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

SearchScreen::~SearchScreen() = default;

vetra::db::Query &SearchScreen::results() const
{
    if (m_owner)
        return m_owner->qryPrincipal();
    return m_shown ? *m_shown : *m_ownQuery;
}

void SearchScreen::showRows(vetra::db::Query &rows)
{
    m_shown = &rows;
    if (m_grid)
        m_grid->bind(rows);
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

void SearchScreen::setParametersPage(const Control &tabs, const QString &pageName, bool withGrid)
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(tabs.name);
    m_page = new QWidget;
    m_page->setObjectName(pageName);
    m_pageLayout = new QVBoxLayout(m_page);
    pages->addTab(m_page, tabs.label);
    m_layout->insertWidget(0, pages, withGrid ? 1 : 0);
    m_gridInPage = withGrid;
}

void SearchScreen::makeParameters()
{
    if (m_parameters)
        return;
    m_parameters = new QWidget(m_page ? m_page : this);
    m_parameterGrid = new QGridLayout(m_parameters);
    m_parameterGrid->setContentsMargins(0, 0, 0, 0);
    if (m_page)
        m_pageLayout->insertWidget(0, m_parameters);
    else
        m_layout->insertWidget(0, m_parameters);
}

void SearchScreen::addParameter(const QString &label, QWidget *field, bool besideLast)
{
    makeParameters();
    const bool beside = besideLast && m_parameterRows > 0;
    const int row = beside ? m_parameterRows - 1 : m_parameterRows++;
    FormBuilder(m_parameterGrid, this).place(row, beside ? MatchLabel : TextLabel, {label, field});
    m_parameterGrid->setColumnStretch(Text, 1);
}

QLineEdit *SearchScreen::addFilter(const FilterSetup &setup)
{
    makeParameters();
    const int row = m_parameterRows++;
    FormBuilder rows(m_parameterGrid, this);
    Filter f{setup, nullptr, nullptr, nullptr, nullptr};
    if (setup.fields.size() > 1 || !setup.fieldList.name.isEmpty()) {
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
    rows.place(row, TextLabel, {setup.text.label, f.text, 1, setup.text.labelName});
    f.label = rows.labelOf(f.text);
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

vetra::ui::DbGrid *SearchScreen::addGrid(const QString &name, const QList<vetra::ui::DbGrid::Column> &columns,
                                         bool choosing)
{
    m_grid = new vetra::ui::DbGrid(this);
    m_grid->setObjectName(name);
    m_grid->setColumns(columns);
    m_grid->bind(results());
    if (choosing) {
        onEnter(m_grid, [this] { choose(); });
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
    }
    if (m_gridInPage)
        m_pageLayout->addWidget(m_grid, 1);
    else
        m_layout->insertWidget(m_parameters || m_page ? 1 : 0, m_grid, 1);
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
        if (!f.setup.fields.isEmpty() && (!chosenField(f) || !chosenMatch(f)))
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
        const SearchField *field = chosenField(f);
        const std::optional<SearchMatch> way = field && field->match ? field->match : chosenMatch(f);
        if (!field || !way || (text.isEmpty() && f.setup.emptyMeansAll))
            continue;
        if (!condition.add(*field, *way, text)) {
            if (!m_owner && !m_shown)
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
    if (m_byRecords) {
        if (m_records.open)
            m_records.open(results(), condition);
        return;
    }
    if (m_shown)
        return;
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
