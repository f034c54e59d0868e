/*
 * Builds the shared frame of the sprayed-house searches. The constructor puts the tool bar in the
 * menu-bar slot of the main layout and makes the filter page outside any layout. Members then add
 * filters, tool actions, moves, the house grid and the status bar. addHouseGrid puts the page into
 * a tab widget at the top of the layout. addStatusBar places its bar just after the grid, so it
 * needs the grid to exist already. The base's rows open through findHouses(), which each member
 * supplies.
 */
#include "spraying/search_parts/HouseSearchScreen.h"

#include "framework/ReportSelection.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DatePicker.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace vetra::spraying {

HouseSearchScreen::HouseSearchScreen(const QString &objectName, const QString &title, int filtersPerRow,
                                     QWidget *parent)
    // The records open the houses from the member's own filters, not from a condition built here.
    : SearchScreen(RecordsRows{vetra::db::mainAlias(), [this](vetra::db::Query &, const auto &) { findHouses(); }},
                   parent)
    , m_toolBar(new QToolBar(this))
    // Made without a parent, as the tab widget comes after the filters in the tab order.
    , m_page(new QWidget)
    , m_filters(new QGridLayout(m_page), m_page, filtersPerRow)
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mainLayout()->setMenuBar(m_toolBar);
    m_page->setObjectName(QStringLiteral("tbsPesquisaGeral"));
}

HouseSearchScreen::~HouseSearchScreen() = default;

int HouseSearchScreen::userDistrict()
{
    // QString::toInt gives 0 for text that is not a number, so an empty or odd district reads as
    // the central level.
    return vetra::framework::session().vNridedis.trimmed().toInt();
}

QAction *HouseSearchScreen::addToolAction(const QString &name, const QString &text, std::function<void()> run)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, std::move(run));
    m_toolBar->addAction(action);
    return action;
}

// moves must hold at least four pairs, in First, Prior, Next, Last order; only the first four are
// read. Each action is renamed and written through its pointer, so fields such as DataSetFirst1
// end up pointing at the shared dataset actions.
void HouseSearchScreen::addMoves(const QList<std::pair<QString, QAction **>> &moves)
{
    auto *actions = new vetra::ui::DatasetActions(results(), this);
    using Move = vetra::ui::DatasetActions::Action;
    const Move order[] = {Move::First, Move::Prior, Move::Next, Move::Last};
    m_toolBar->addSeparator();
    for (int i = 0; i < 4; ++i) {
        QAction *action = actions->action(order[i]);
        action->setObjectName(moves.at(i).first);
        m_toolBar->addAction(action);
        *moves.at(i).second = action;
    }
}

QLineEdit *HouseSearchScreen::addText(const QString &name, const QString &caption, bool upperCase)
{
    auto *edit = addFilterField<QLineEdit>(name, caption);
    if (upperCase)
        edit->setValidator(new vetra::framework::UpperCaseValidator(edit));
    return edit;
}

QComboBox *HouseSearchScreen::addList(const QString &name, const QString &caption, const QStringList &items)
{
    auto *list = addFilterField<QComboBox>(name, caption);
    fillList(list, items);
    return list;
}

void HouseSearchScreen::fillList(QComboBox *list, const QStringList &items)
{
    // The empty item comes first, so index 0 (the default) means no condition.
    list->addItem(QString());
    list->addItems(items);
}

vetra::ui::DatePicker *HouseSearchScreen::makeDate(const QString &name, const QString &accessibleName)
{
    return makeField<vetra::ui::DatePicker>(name, accessibleName);
}

vetra::ui::DbGrid *HouseSearchScreen::addHouseGrid(const QString &name, const QList<vetra::ui::DbGrid::Column> &columns)
{
    // The filter page, made without a parent, is owned from here on by this tab widget.
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcPrincipal"));
    pages->addTab(m_page, QStringLiteral("Pesquisa Geral"));
    vetra::ui::DbGrid *grid = addGrid(name, columns, false);
    grid->setAccessibleName(QStringLiteral("Casas borrifadas encontradas"));
    // Index 0 puts the tabs above everything already in the main layout, the grid added just
    // before included.
    mainLayout()->insertWidget(0, pages);
    return grid;
}

QStatusBar *HouseSearchScreen::addStatusBar(int panels, QWidget *above)
{
    QStatusBar *bar = createStatusBar(QStringLiteral("StatusBar1"), panels);
    // Counting from just after the grid, the order becomes grid, then the member's widget, then
    // the bar.
    int at = mainLayout()->indexOf(grid()) + 1;
    if (above)
        mainLayout()->insertWidget(at++, above);
    mainLayout()->insertWidget(at, bar);
    return bar;
}

void HouseSearchScreen::listDistricts(QComboBox *list, bool blankForAll)
{
    const int own = userDistrict();
    list->clear();
    list->addItem(QStringLiteral("0000 - CCZ"));
    list->addItems(vetra::framework::ReportSelection::healthDistricts());
    if (blankForAll)
        list->addItem(QString());
    // The district's thousands pick the item: district 3000 chooses index 3, and the central level
    // (0) chooses "0000 - CCZ" at index 0.
    const int index = own / 1000;
    // An index past the districts falls back to 0; with blankForAll the trailing empty item is
    // excluded. Example: 5 health districts and blankForAll give 7 items, so only indices 0 to 5
    // are kept.
    list->setCurrentIndex(index >= 0 && index < list->count() - (blankForAll ? 1 : 0) ? index : 0);
    // Only the central level may change the district; everyone else is held to their own.
    list->setEnabled(own == 0);
}

} // namespace vetra::spraying
