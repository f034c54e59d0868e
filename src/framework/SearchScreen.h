#pragma once
// The search family: filters of typed text over fixed fields, one condition built from them
// (SearchCondition: bound values, escaped LIKE patterns), a grid over the rows found, and the
// chosen row handed back as a value that the screen which opened the search applies.
//
// A search runs over the rows of an action-list register (its qryPrincipal, reopened with the
// condition: the grid shows the register's own query, so the row the search leaves current is
// the register's current row), over a query of its own, over rows a records function opens (the
// screen holds no SQL), or over rows another screen holds and reopens. A member declares its
// filters, buttons and grid columns in its constructor and overrides only the hooks it makes
// particular. A search whose rows are not a query (rows read in its own way, shown through a model
// of its own) declares the same parts around a view of that model and runs its own search():
//
//   TfrmPesquisaFoo::TfrmPesquisaFoo(QWidget *parent)
//       : SearchScreen({QStringLiteral("Vetra_ZPDR"), {"select cod, nome from foo", "where 1=1"}, "cod"}, parent)
//   {
//       edtNome = addFilter({.text = {"edtNome", "Nome"}, .fields = {{"Nome", "nome"}}, .emptyMeansAll = true});
//       bmpPesquisar = addSearchButton("bmpPesquisar", "&Pesquisar");
//       addGrid("dbgPesquisa", {{"cod", "Código"}, {"nome", "Nome"}});
//       bitOk = addChooseButton("bitOk", "&OK");
//       setHandBack({"cod", "nome"});
//   }

#include "framework/FormBuilder.h"
#include "framework/SearchCondition.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Screen.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QAction;
class QBoxLayout;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace vetra::db {
class Query;
}

namespace vetra::framework {

class ActionListScreen;

class SearchScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    // A control of a filter: its object name and the caption of its label.
    struct Control
    {
        QString name;
        QString label;
        // The label's object name, for a member that changes the caption.
        QString labelName = {};
    };
    // One typed text and how it is compared.
    struct FilterSetup
    {
        Control text;
        // One field: always that one, unless fieldList names a list to choose it in. Several:
        // chosen in the list fieldList names. None: the text puts no condition, the member's
        // records function reads it.
        QList<SearchField> fields = {};
        Control fieldList = {};
        int initialField = -1;
        // The way of matching; none: chosen in the list matchList names, in the order of
        // SearchMatch ("Qualquer parte do campo", "Campo Inteiro", "Inicio do campo").
        std::optional<SearchMatch> match = SearchMatch::AnyPart;
        Control matchList = {};
        // An empty text adds no condition; otherwise it is compared like any other.
        bool emptyMeansAll = false;
        // The text as typed; otherwise without surrounding spaces.
        bool asTyped = false;
        bool upperCase = false;
        int maxLength = 0;
        // A pattern the text must match as it is typed (codes that take no letters), instead of
        // upper-casing; and an input mask.
        QString accepts = {};
        QString inputMask = {};
    };
    // A colour of the grid and what it means, for the legend.
    struct LegendMark
    {
        QString name;
        QColor colour;
        QString text;
    };
    enum class LegendPlace { AboveGrid, BelowGrid };
    struct Filter
    {
        FilterSetup setup;
        QLineEdit *text = nullptr;
        QComboBox *fieldList = nullptr;
        QComboBox *matchList = nullptr;
        QLabel *label = nullptr;
    };
    // A search with a query of its own. select ends with a where clause (" where 1=1 " at
    // least): the conditions follow it, each after "and".
    struct OwnQuery
    {
        QString alias;
        QStringList select;
        QString orderBy;
    };
    // A search whose rows a records function opens: it (re)opens rows, on the connection of
    // alias, with the condition the filters built. Without one the rows are the caller's to
    // open, through the records, before the search shows.
    struct RecordsRows
    {
        QString alias;
        std::function<void(vetra::db::Query &rows, const SearchCondition &condition)> open;
    };

    ~SearchScreen() override;

    // Searches: mayRun(), then the fixed conditions and those of the filters (a filter left
    // without a field or a way, where mayRun() lets it through, puts none). A Number field
    // with other text is refused (refused(): "Texto invalido para este tipo de pesquisa!"; the
    // register's rows come back whole, a search's own query stays closed). Then the rows are
    // reopened and searched() runs.
    virtual void search();
    // Keeps the current row's hand-back values (when handsBack()) and closes with Accepted.
    virtual void choose();

    // The rows found: the register's query, the search's own, or the rows shown.
    vetra::db::Query &results() const;
    vetra::ui::DbGrid *grid() const { return m_grid; }
    // The view over the member's own model (addView()); nullptr in a search over a query.
    QTableView *view() const { return m_view; }
    const QList<Filter> &filters() const { return m_filters; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *chooseButton() const { return m_chooseButton; }

    // The chosen row's values of the setHandBack() columns (no values when there was no row);
    // none until chosen, or when the search closed another way or hands nothing back.
    const std::optional<QVariantMap> &handBack() const { return m_handBack; }

protected:
    SearchScreen(ActionListScreen &owner, QWidget *parent = nullptr);
    SearchScreen(const OwnQuery &query, QWidget *parent = nullptr);
    SearchScreen(const RecordsRows &rows, QWidget *parent = nullptr);
    // Rows another screen holds and reopens: the member's search() asks it to; they must outlive
    // the search.
    SearchScreen(vetra::db::Query &shown, QWidget *parent = nullptr);

    ActionListScreen *owner() const { return m_owner; }

    // Declaration, laid out in order: filters one row each in the parameter area (the search
    // button at the end of the first), the grid under it, the other buttons in a row at the
    // bottom. A title makes the parameter area a group box.
    void setParametersTitle(const QString &title);
    // Puts the parameter area (and the grid, when withGrid) on the one page of a tab widget;
    // declared first, so the tabs come first in the tab order.
    void setParametersPage(const Control &tabs, const QString &pageName, bool withGrid);
    // Lays the parameters out pairs a row, each caption beside its field, in the order declared,
    // instead of a filter a row: filters are then texts alone (no field or match lists), and the
    // search button goes where the member places it.
    void setParametersPerRow(int pairs);
    QLineEdit *addFilter(const FilterSetup &setup);
    // A field of the member's own (a date, say) that its records function reads: in a row of its
    // own, or beside the text of the last row.
    void addParameter(const QString &label, QWidget *field, bool besideLast = false);
    // The same for a field made here, of type T, named and captioned by control.
    template <typename T>
    T *addParameter(const Control &control, bool besideLast = false)
    {
        T *field = makeField<T>(control.name);
        addParameter(control.label, field, besideLast);
        return field;
    }
    // A line over the whole parameter area: cells from the left, a stretch, then right.
    void addParameterLine(const QList<FormBuilder::Cell> &left, const QList<QWidget *> &right = {});
    QPushButton *addSearchButton(const QString &name, const QString &text);
    QPushButton *addChooseButton(const QString &name, const QString &text);
    // A bottom-row button whose handler the member connects.
    QPushButton *addButton(const QString &name, const QString &text);
    // The read-only grid over results(); a double click or Enter in it chooses the row, unless
    // the member gives the grid keys of its own (choosing false).
    vetra::ui::DbGrid *addGrid(const QString &name, const QList<vetra::ui::DbGrid::Column> &columns,
                               bool choosing = true);
    // A read-only view over a model of the member's own, for rows that are not a query: whole rows
    // chosen one at a time, the titles clickable. results() then stays closed.
    QTableView *addView(const QString &name, QAbstractItemModel *model);
    // Swatches of the grid's colours with their captions, in a row (the member may add to it).
    // framed: in a box.
    QHBoxLayout *addLegend(const QString &name, const QList<LegendMark> &marks,
                           LegendPlace place = LegendPlace::AboveGrid, bool framed = false);
    // The tool bar over the screen ("ToolBar1", captions only): actions whose handlers the member
    // connects, separators, and the one that closes the search.
    QAction *addTool(const QString &name, const QString &text);
    void addToolSeparator();
    QAction *addCloseTool(const QString &name, const QString &text);
    // Shows other rows from now on (a list the caller ran); they must outlive the search.
    void showRows(vetra::db::Query &rows);
    void setHandBack(const QStringList &columns) { m_handBackColumns = columns; }
    QBoxLayout *mainLayout() const { return m_layout; }
    // The bottom row of buttons, for a member's own widget there (a navigator).
    QHBoxLayout *buttonRow() const { return m_buttons; }

    // Hooks.
    // Whether search() goes on; by default when every field and match list has a choice.
    virtual bool mayRun();
    // Conditions of the member's own on every search (a district, say).
    virtual void fixedConditions(SearchCondition &) const {}
    // Shows why a text was refused.
    virtual void refused();
    // After the rows were reopened.
    virtual void searched() {}
    virtual bool handsBack() const { return true; }

    // The field and the way of filter, and its text as the filter reads it.
    const SearchField *chosenField(const Filter &filter) const;
    std::optional<SearchMatch> chosenMatch(const Filter &filter) const;
    QString typedText(const Filter &filter) const;

private:
    SearchScreen(ActionListScreen *owner, const OwnQuery &query, const RecordsRows &rows, vetra::db::Query *shown,
                 QWidget *parent);
    void reopen(const SearchCondition &condition);
    void makeParameters();
    void placeGrid(QWidget *grid);

    ActionListScreen *m_owner = nullptr;
    OwnQuery m_own;
    RecordsRows m_records;
    bool m_byRecords = false;
    std::unique_ptr<vetra::db::Query> m_ownQuery;
    vetra::db::Query *m_shown = nullptr;
    QList<Filter> m_filters;
    QStringList m_handBackColumns;
    std::optional<QVariantMap> m_handBack;
    QBoxLayout *m_layout = nullptr;
    QWidget *m_parameters = nullptr;
    QWidget *m_page = nullptr;
    QBoxLayout *m_pageLayout = nullptr;
    bool m_gridInPage = false;
    QGridLayout *m_parameterGrid = nullptr;
    int m_parameterRows = 0;
    std::unique_ptr<FormBuilder> m_flow;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_chooseButton = nullptr;
    vetra::ui::DbGrid *m_grid = nullptr;
    QTableView *m_view = nullptr;
    QWidget *m_legend = nullptr;
    bool m_legendAboveGrid = true;
    QToolBar *m_tools = nullptr;
};

} // namespace vetra::framework
