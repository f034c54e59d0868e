/*
 * Carries out the search family declared in the header. Every public constructor hands over to one
 * private constructor that records where the rows come from: the register's query, a query of the
 * screen's own, a records function, or rows another screen holds. The declaration methods build
 * the layout around a bottom button row added first: the parameter area goes in at index 0 and the
 * grid and legend are inserted relative to it. search() gathers a SearchCondition from the fixed
 * conditions and each filter, and reopen() sends it to whichever source the constructor recorded.
 * choose() stores the hand-back and accepts.
 */
#include "framework/SearchScreen.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "framework/ActionListScreen.h"
#include "framework/FormBuilder.h"
#include "framework/UpperCaseValidator.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace vetra::framework {

namespace {
// Columns of the parameter grid in a filter-a-row layout; each label and field pair starts at
// FieldLabel, TextLabel or MatchLabel, and the search button sits at Button.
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

// The alias alone, with no owner or shown rows, makes the delegated constructor create the own
// query on that connection; m_byRecords then sends reopen() to the records function instead of to
// the select.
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
    // Only a search over neither a register nor shown rows owns a query, and results()
    // dereferences m_ownQuery in exactly that case, so own-query and records searches always have
    // one.
    if (!m_owner && !m_shown)
        m_ownQuery = std::make_unique<vetra::db::Query>(query.alias);
    m_layout = new QVBoxLayout(this);
    // The button row goes in first; later parts are inserted at index 0 or before it, so it stays
    // at the bottom.
    m_buttons = FormBuilder::buttonRow({});
    m_layout->addLayout(m_buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

SearchScreen::~SearchScreen() = default;

vetra::db::Query &SearchScreen::results() const
{
    // Precedence: the register's query first, then rows shown, then the own query.
    if (m_owner)
        return m_owner->qryPrincipal();
    return m_shown ? *m_shown : *m_ownQuery;
}

void SearchScreen::showRows(vetra::db::Query &rows)
{
    // The grid, if already made, is rebound; reopen() then leaves these rows alone unless there is
    // an owner or a records function.
    m_shown = &rows;
    if (m_grid)
        m_grid->bind(rows);
}

void SearchScreen::setParametersTitle(const QString &title)
{
    // Only the first call creates the group box. Once makeParameters() has made a plain widget,
    // the cast fails and the title is dropped, so this must come before any filter or parameter.
    if (!m_parameters) {
        m_parameters = FormBuilder::makeGroup(this, {}, title);
        m_parameterGrid = new QGridLayout(m_parameters);
        m_layout->insertWidget(0, m_parameters);
    } else if (auto *box = qobject_cast<QGroupBox *>(m_parameters)) {
        box->setTitle(title);
    }
}

// Must come before the first filter: makeParameters() looks at m_page only when it creates the
// parameter area.
void SearchScreen::setParametersPage(const Control &tabs, const QString &pageName, bool withGrid)
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(tabs.name);
    m_page = new QWidget;
    m_page->setObjectName(pageName);
    m_pageLayout = new QVBoxLayout(m_page);
    pages->addTab(m_page, tabs.label);
    // Stretch 1 lets the page take the free height when the grid is on it.
    m_layout->insertWidget(0, pages, withGrid ? 1 : 0);
    m_gridInPage = withGrid;
}

void SearchScreen::makeParameters()
{
    // Idempotent: each add method calls it, and only the first call builds the area.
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

void SearchScreen::setParametersPerRow(int pairs)
{
    makeParameters();
    // From here on addFilter() makes no field or match lists, and the flow places labels and
    // fields in the same grid, pairs to a row.
    m_flow = std::make_unique<FormBuilder>(m_parameterGrid, this, pairs);
}

void SearchScreen::addParameterLine(const QList<FormBuilder::Cell> &left, const QList<QWidget *> &right)
{
    makeParameters();
    auto *line = new QHBoxLayout;
    FormBuilder cells(line, this);
    for (const FormBuilder::Cell &cell : left)
        cells.add(cell);
    line->addStretch();
    for (QWidget *widget : right)
        line->addWidget(widget);
    if (m_flow) {
        m_flow->wide(line);
    } else {
        // Column span -1 runs the line to the grid's last column, across every parameter column.
        m_parameterGrid->addLayout(line, m_parameterRows++, 0, 1, -1);
    }
}

void SearchScreen::addParameter(const QString &label, QWidget *field, bool besideLast)
{
    makeParameters();
    if (m_flow) {
        m_flow->add({label, field});
        return;
    }
    // With two rows placed, besideLast reuses row 1 at MatchLabel; with none yet, a new row is
    // opened at TextLabel.
    const bool beside = besideLast && m_parameterRows > 0;
    const int row = beside ? m_parameterRows - 1 : m_parameterRows++;
    FormBuilder(m_parameterGrid, this).place(row, beside ? MatchLabel : TextLabel, {label, field});
    m_parameterGrid->setColumnStretch(Text, 1);
}

QLineEdit *SearchScreen::addFilter(const FilterSetup &setup)
{
    makeParameters();
    Filter f{setup, nullptr, nullptr, nullptr, nullptr};
    // In a flow the FormBuilder chooses the cell, so no grid row is counted.
    const int row = m_flow ? -1 : m_parameterRows++;
    FormBuilder rows(m_parameterGrid, this);
    // A single field with no list named gets no combo box; chosenField() then takes index 0.
    if (!m_flow && (setup.fields.size() > 1 || !setup.fieldList.name.isEmpty())) {
        f.fieldList = makeField<QComboBox>(setup.fieldList.name);
        for (const SearchField &field : setup.fields)
            f.fieldList->addItem(field.caption);
        // The default of -1 leaves no field chosen, so mayRun() holds the search until the user
        // picks one.
        f.fieldList->setCurrentIndex(setup.initialField);
        rows.place(row, FieldLabel, {setup.fieldList.label, f.fieldList});
    }
    f.text = makeField<QLineEdit>(setup.text.name);
    if (m_flow) {
        m_flow->add({setup.text.label, f.text, 1, setup.text.labelName});
        f.label = m_flow->labelOf(f.text);
    } else {
        rows.place(row, TextLabel, {setup.text.label, f.text, 1, setup.text.labelName});
        f.label = rows.labelOf(f.text);
        m_parameterGrid->setColumnStretch(Text, 1);
    }
    if (setup.upperCase)
        f.text->setValidator(new UpperCaseValidator(f.text));
    // setValidator replaces an upper-case validator set just above, so accepts wins over
    // upperCase.
    if (!setup.accepts.isEmpty())
        f.text->setValidator(new QRegularExpressionValidator(QRegularExpression(setup.accepts), f.text));
    if (!setup.inputMask.isEmpty())
        f.text->setInputMask(setup.inputMask);
    if (setup.maxLength > 0)
        f.text->setMaxLength(setup.maxLength);
    if (!setup.match && !m_flow) {
        f.matchList = makeField<QComboBox>(setup.matchList.name);
        // In the order of SearchMatch.
        f.matchList->addItems({QStringLiteral("Qualquer parte do campo"), QStringLiteral("Campo Inteiro"),
                               QStringLiteral("Inicio do campo")});
        // No way is chosen at first, so mayRun() holds the search until one is picked; the index
        // becomes the SearchMatch value in chosenMatch().
        f.matchList->setCurrentIndex(-1);
        rows.place(row, MatchLabel, {setup.matchList.label, f.matchList});
    }
    // Filters keep their widget pointers, and search() reads them in the order they were declared.
    m_filters << f;
    return f.text;
}

QPushButton *SearchScreen::addSearchButton(const QString &name, const QString &text)
{
    m_searchButton = makeButton(name, text);
    // In a flow of parameters the member places it, in a line of them.
    if (m_parameterGrid && !m_flow)
        m_parameterGrid->addWidget(m_searchButton, 0, Button);
    else if (!m_flow)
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
    // Bound to whichever query results() gives now; showRows() rebinds it later.
    m_grid->bind(results());
    if (choosing) {
        // Enter and double-click both choose, so the current row is handed back either way.
        onEnter(m_grid, [this] { choose(); });
        connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
    }
    placeGrid(m_grid);
    return m_grid;
}

QTableView *SearchScreen::addView(const QString &name, QAbstractItemModel *model)
{
    m_view = new QTableView(this);
    m_view->setObjectName(name);
    m_view->setModel(model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A read-only list of whole rows: Tab leaves it, as it leaves the family's DbGrid.
    m_view->setTabKeyNavigation(false);
    m_view->horizontalHeader()->setSectionsClickable(true);
    placeGrid(m_view);
    return m_view;
}

void SearchScreen::placeGrid(QWidget *grid)
{
    // With a legend above the grid the grid goes just after it; otherwise it takes index 1 when
    // the parameter area or tabs hold index 0.
    if (m_gridInPage)
        m_pageLayout->addWidget(grid, 1);
    else if (m_legend && m_legendAboveGrid)
        m_layout->insertWidget(m_layout->indexOf(m_legend) + 1, grid, 1);
    else
        m_layout->insertWidget(m_parameters || m_page ? 1 : 0, grid, 1);
}

QHBoxLayout *SearchScreen::addLegend(const QString &name, const QList<LegendMark> &marks, LegendPlace place,
                                     bool framed)
{
    m_legend = framed ? FormBuilder::makeGroup(this, name) : new QWidget(this);
    m_legend->setObjectName(name);
    m_legendAboveGrid = place == LegendPlace::AboveGrid;
    auto *row = new QHBoxLayout(m_legend);
    if (!framed)
        row->setContentsMargins(0, 0, 0, 0);
    for (const LegendMark &mark : marks) {
        auto *swatch = new QLabel(m_legend);
        swatch->setFixedSize(12, 12);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(mark.colour.name()));
        auto *caption = new QLabel(mark.text, m_legend);
        caption->setObjectName(mark.name);
        row->addWidget(swatch);
        row->addWidget(caption);
    }
    // The model view is preferred to the query grid when both exist.
    QWidget *grid = m_view ? static_cast<QWidget *>(m_view) : m_grid;
    const int at = grid ? m_layout->indexOf(grid) : -1;
    // With no grid yet the legend goes just before the button row, and m_legendAboveGrid lets
    // placeGrid() put a later grid under it.
    if (at >= 0)
        m_layout->insertWidget(place == LegendPlace::AboveGrid ? at : at + 1, m_legend);
    else
        m_layout->insertWidget(m_layout->indexOf(m_buttons), m_legend);
    return row;
}

QAction *SearchScreen::addTool(const QString &name, const QString &text)
{
    if (!m_tools) {
        m_tools = new QToolBar(this);
        m_tools->setObjectName(QStringLiteral("ToolBar1"));
        m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // setMenuBar keeps the tool bar above all the layout's other parts.
        m_layout->setMenuBar(m_tools);
    }
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    m_tools->addAction(action);
    return action;
}

void SearchScreen::addToolSeparator()
{
    // A separator asked for before the first tool is ignored.
    if (m_tools)
        m_tools->addSeparator();
}

QAction *SearchScreen::addCloseTool(const QString &name, const QString &text)
{
    QAction *close = addTool(name, text);
    // reject() skips choose(), so handBack() stays empty.
    connect(close, &QAction::triggered, this, &QDialog::reject);
    return close;
}

const SearchField *SearchScreen::chosenField(const Filter &filter) const
{
    // Without a field list the filter's only field is index 0; with no fields at all the result is
    // nullptr.
    const int i = filter.fieldList ? filter.fieldList->currentIndex() : 0;
    return i >= 0 && i < filter.setup.fields.size() ? &filter.setup.fields.at(i) : nullptr;
}

std::optional<SearchMatch> SearchScreen::chosenMatch(const Filter &filter) const
{
    if (!filter.matchList)
        return filter.setup.match;
    const int i = filter.matchList->currentIndex();
    // Index 0 is AnyPart, 1 Whole, 2 Start; -1 means no way yet.
    return i >= 0 ? std::optional<SearchMatch>(SearchMatch(i)) : std::nullopt;
}

QString SearchScreen::typedText(const Filter &filter) const
{
    // "  12 " is read as "12" unless asTyped.
    return filter.setup.asTyped ? filter.text->text() : filter.text->text().trimmed();
}

bool SearchScreen::mayRun()
{
    for (const Filter &f : std::as_const(m_filters)) {
        // Filters with no fields never block; any other needs both a field and a way.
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
        // A field's own way wins; a code field fixed to Whole compares by equality even when the
        // list says AnyPart.
        const std::optional<SearchMatch> way = field && field->match ? field->match : chosenMatch(f);
        // Empty text without emptyMeansAll still goes to add(), compared like any other.
        if (!field || !way || (text.isEmpty() && f.setup.emptyMeansAll))
            continue;
        if (!condition.add(*field, *way, text)) {
            // A refused text leaves an own query closed and reopens the register with no
            // condition; rows shown are left as they were.
            if (!m_owner && !m_shown)
                results().close();
            refused();
            if (m_owner)
                m_owner->reopen();
            // The refused text takes the retype.
            vetra::ui::focusField(f.text);
            return;
        }
    }
    // searched() runs only after the rows are reopened with the whole condition.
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
        // The function gets the rows results() gives, and without one nothing is reopened.
        if (m_records.open)
            m_records.open(results(), condition);
        return;
    }
    // Rows another screen holds are reopened by that screen, through the member's own search().
    if (m_shown)
        return;
    vetra::db::Query &q = *m_ownQuery;
    // The select is rebuilt each time, so conditions from earlier searches never pile up.
    q.close();
    q.clear();
    for (const QString &line : std::as_const(m_own.select))
        q.add(line);
    if (!condition.isEmpty())
        q.add(QStringLiteral("and ") + condition.text());
    if (!m_own.orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + m_own.orderBy);
    // Binding comes after the text is complete, so each name the condition used has its value.
    condition.bindTo(q);
    q.open();
}

void SearchScreen::choose()
{
    if (handsBack()) {
        QVariantMap row;
        vetra::db::Query &q = results();
        // With no open row, or an empty result, an empty map is kept; it still differs from the
        // none that means nothing was chosen.
        if (q.isOpen() && !q.isEmpty()) {
            for (const QString &column : std::as_const(m_handBackColumns))
                row.insert(column, q.field(column).asVariant());
        }
        m_handBack = row;
    }
    accept();
}

} // namespace vetra::framework
