/*
 * Exercises DbGrid, a read-only table over the animals query, which makeGrid builds with the
 * columns Cod, Nome and Peso. The tests check that the grid's selection and the query's current
 * row follow each other in both directions. They check that leaving an edited row through the grid
 * posts what was typed, or stops when a date does not convert. They also cover how titles are
 * sized, clicked and coloured, per-cell colours from hooks, and Tab handling through a case table
 * that puts line edits before and after the grid.
 */
#include "DataAwareTest.h"

#include "platform/db/FieldValue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/uitest.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vetra::ui;
using vetra::db::FieldValue;
using vetra::db::Query;

namespace {

class DbGridTest : public vetra::test::DataAwareTest
{
protected:
    DbGrid *makeGrid(Query &q)
    {
        // setColumns sets the first two columns as field and title pairs, and addColumn appends
        // Peso as column 2, which the colour and title tests rely on.
        auto *grid = add<DbGrid>(QStringLiteral("grdGeral"));
        grid->setColumns({{QStringLiteral("Cod"), QStringLiteral("Código")}, {QStringLiteral("Nome"), QStringLiteral("Nome")}});
        grid->addColumn(QStringLiteral("Peso"), QStringLiteral("Peso"));
        grid->bind(q);
        return grid;
    }

    static QList<int> selectedRows(DbGrid *grid)
    {
        QList<int> rows;
        // Collects the rows of the selection model's whole-row selections, for comparing with the
        // query's row.
        const QModelIndexList selected = grid->selectionModel()->selectedRows();
        for (const QModelIndex &i : selected)
            rows << i.row();
        return rows;
    }

    static void clickCell(DbGrid *grid, int row, int column)
    {
        // Clicks the centre of the cell's visual rectangle on the viewport, where the view
        // receives mouse events.
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(DbGridTest, SelectionAndCursorFollowEachOther)
{
    auto q = animals();
    DbGrid *grid = makeGrid(*q);
    showForm();
    // Before open the model has no rows; after open it has the three animals.
    EXPECT_EQ(grid->model()->rowCount(), 0);

    q->open();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(grid->model()->data(grid->model()->index(2, 1)).toString(), QStringLiteral("TROVÃO"));
    // A freshly opened query is on row 0, and that row is selected.
    EXPECT_EQ(selectedRows(grid), QList<int>{0});

    // The query moves: the selection follows.
    q->next();
    EXPECT_EQ(selectedRows(grid), QList<int>{1});
    q->last();
    EXPECT_EQ(selectedRows(grid), QList<int>{2});
    // locate moves the query to the row whose Nome is REX, which is row 0.
    q->locate(QStringLiteral("Nome"), QStringLiteral("REX"));
    EXPECT_EQ(selectedRows(grid), QList<int>{0});

    // The user moves: the query follows, by mouse and by keys.
    clickCell(grid, 2, 1);
    EXPECT_EQ(q->row(), 2);
    EXPECT_EQ(selectedRows(grid), QList<int>{2});
    grid->setFocus(Qt::OtherFocusReason);
    vetra::test::press(grid, Qt::Key_Up);
    EXPECT_EQ(q->row(), 1);
    EXPECT_EQ(q->field(QStringLiteral("Nome")).asString(), QStringLiteral("MIAU"));
    EXPECT_EQ(selectedRows(grid), QList<int>{1});

    // The grid is for reading only.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    EXPECT_EQ(grid->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(q->state(), Query::State::Browse);

    // Deleting and reopening keep the selection on the query's row.
    q->deleteRow();
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(selectedRows(grid), QList<int>{q->row()});
    q->open();
    EXPECT_EQ(selectedRows(grid), QList<int>{0});
    q->close();
    // Closing empties both the model and the selection.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(selectedRows(grid).isEmpty());
}

TEST_F(DbGridTest, LeavingAnEditedRowPostsWhatWasTyped)
{
    auto q = animals();
    DbGrid *grid = makeGrid(*q);
    auto *nome = add<DbEdit>(QStringLiteral("edtNome"));
    nome->bind(*q, QStringLiteral("Nome"));
    auto *nascimento = add<DbEdit>(QStringLiteral("edtNascimento"));
    nascimento->bind(*q, QStringLiteral("Nascimento"));
    showForm();
    q->open();
    q->edit();
    // The name is typed while editing, and the focus stays in the edit until the click on the
    // grid.
    nome->setFocus(Qt::OtherFocusReason);
    nome->selectAll();
    vetra::test::typeText(nome, QStringLiteral("BIDU"));

    // Clicking another row posts the typed name, moves to row 1 and shows BIDU in row 0. The
    // update stays pending because applyUpdates is never called.
    clickCell(grid, 1, 0);
    EXPECT_EQ(q->state(), Query::State::Browse);
    EXPECT_EQ(q->row(), 1);
    EXPECT_EQ(selectedRows(grid), QList<int>{1});
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1)).toString(), QStringLiteral("BIDU"));
    EXPECT_TRUE(q->hasPendingUpdates());

    // A date that does not convert keeps the query, and the grid, on the edited row.
    q->edit();
    nascimento->setFocus(Qt::OtherFocusReason);
    nascimento->selectAll();
    vetra::test::type(nascimento, "99/99/2020");
    // MessageRecorder collects the messages shown, so the conversion error is expected as a
    // message rather than thrown out of the click.
    vetra::test::MessageRecorder messages;
    clickCell(grid, 2, 0);
    // The move is refused: the query stays in Edit on row 1, and so does the selection.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("'99/99/2020' não é uma data válida")});
    EXPECT_EQ(q->state(), Query::State::Edit);
    EXPECT_EQ(q->row(), 1);
    EXPECT_EQ(selectedRows(grid), QList<int>{1});
}

TEST_F(DbGridTest, AColumnIsAtLeastAsWideAsItsTitle)
{
    auto q = animals();
    auto *grid = add<DbGrid>(QStringLiteral("grdTitulos"));
    grid->setColumns({{QStringLiteral("Cod"), QStringLiteral("Criação do registro")}, {QStringLiteral("Nome"), QStringLiteral("Nome")}});
    grid->bind(*q);
    grid->addColumn(QStringLiteral("Peso"), QStringLiteral("Quem modificou o registro"));
    showForm();
    q->open();
    QHeaderView *header = grid->horizontalHeader();
    // Titles are measured bold: the header draws the titles of selected columns so.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Each of the three sections must be wider than its bold title.
    for (int c = 0; c < 3; ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        EXPECT_GT(header->sectionSize(c), metrics.horizontalAdvance(title));
    }
    // A short title keeps the usual width, and a width the screen sets stands after the query reopens.
    EXPECT_EQ(header->sectionSize(1), header->defaultSectionSize());
    // A width set by the code must survive closing and reopening the query.
    grid->setColumnWidth(0, 60);
    q->close();
    q->open();
    EXPECT_EQ(header->sectionSize(0), 60);
}

TEST_F(DbGridTest, TitleClickNamesTheColumnAndItsField)
{
    auto q = animals();
    DbGrid *grid = makeGrid(*q);
    showForm();
    q->open();
    // Each titleClicked signal carries the column index and the field name.
    QSignalSpy titles(grid, &DbGrid::titleClicked);
    QHeaderView *header = grid->horizontalHeader();
    for (int column : {1, 2}) {
        // Clicks the middle of each section, in the header's viewport coordinates.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles.at(0).at(0).toInt(), 1);
    EXPECT_EQ(titles.at(0).at(1).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(titles.at(1).at(0).toInt(), 2);
    EXPECT_EQ(titles.at(1).at(1).toString(), QStringLiteral("Peso"));
    // A title click neither moves the query nor selects a column.
    EXPECT_EQ(q->row(), 0);
    EXPECT_EQ(selectedRows(grid), QList<int>{0});
}

TEST_F(DbGridTest, ColourHooksPaintRowsAndCells)
{
    auto q = animals();
    DbGrid *grid = makeGrid(*q);
    const QColor pesado(255, 255, 160);
    // The hook gets a model row and column and reads values by row through query.value, not from
    // the current row. An invalid QColor gives no data for the role.
    grid->setBackgroundHook([&](int row, int column, const Query &query) {
        // Heavy animals on a yellow row; the weight cell of light ones in grey.
        if (FieldValue::toDouble(query.value(row, query.fieldIndex(QStringLiteral("Peso")))) > 100)
            return pesado;
        return column == 2 ? QColor(Qt::lightGray) : QColor();
    });
    grid->setForegroundHook([](int row, int, const Query &query) {
        // Red text for rows whose Castrado reads S: row 0 is expected to be red and row 1 not.
        return FieldValue::toText(query.value(row, query.fieldIndex(QStringLiteral("Castrado")))) == QLatin1String("S")
            ? QColor(Qt::red)
            : QColor();
    });
    showForm();
    q->open();
    QAbstractItemModel *m = grid->model();
    auto background = [&](int row, int column) { return m->data(m->index(row, column), Qt::BackgroundRole); };
    auto foreground = [&](int row, int column) { return m->data(m->index(row, column), Qt::ForegroundRole); };

    // Row 2, TROVÃO at 350, is heavy and yellow in every column, even the weight column. Row 1 has
    // grey only in column 2.
    EXPECT_EQ(background(2, 0).value<QBrush>().color(), pesado);
    EXPECT_EQ(background(2, 2).value<QBrush>().color(), pesado);
    EXPECT_FALSE(background(1, 0).isValid());
    EXPECT_EQ(background(1, 2).value<QBrush>().color(), QColor(Qt::lightGray));
    EXPECT_EQ(foreground(0, 1).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(foreground(1, 1).isValid());

    // Painted: an unselected heavy row shows its colour beside the text.
    const QRect cell = grid->visualRect(m->index(2, 1));
    // Reads a pixel two points inside the cell's right edge, on its centre line, where the
    // background shows.
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.right() - 2, cell.center().y()), pesado);
    vetra::test::saveScreenshot(grid->window(), QStringLiteral("DbGrid-cores"));
}

TEST_F(DbGridTest, ATitleKeepsItsColourUntilGivenTheDefaultBack)
{
    auto q = animals();
    DbGrid *grid = makeGrid(*q);
    showForm();
    q->open();
    QAbstractItemModel *m = grid->model();
    auto title = [&](int column) { return m->headerData(column, Qt::Horizontal, Qt::ForegroundRole); };
    // setTitleColor changes only the header's foreground role; the title text stays Nome.
    grid->setTitleColor(1, Qt::blue);
    EXPECT_EQ(title(1).value<QBrush>().color(), QColor(Qt::blue));
    EXPECT_FALSE(title(0).isValid());
    EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome"));
    // Reopening the query keeps it.
    q->open();
    EXPECT_EQ(title(1).value<QBrush>().color(), QColor(Qt::blue));
    // An invalid QColor removes the colour, so the role returns no data again.
    grid->setTitleColor(1, QColor());
    EXPECT_FALSE(title(1).isValid());
}

TEST_F(DbGridTest, TabLeavesTheGridAtItsEndsAndCtrlTabAlways)
{
    struct Case
    {
        // Each case gives the cell-Tab setting, the starting cell, the key and its modifiers,
        // where the focus must land, and the cell the grid and the query must end on.
        const char *what;
        bool cellTabs;
        int row;
        int column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focusOn; // "grid", or the field before or after it
        int cellRow;         // where the grid's current cell is afterwards
        int cellColumn;
    };
    const Qt::KeyboardModifiers none{};
    // With cell Tabs off, Tab and Shift+Tab leave at once and the cell stays put. With them on,
    // Tab walks the cells row by row, wrapping from column 2 to the next row, and leaves only at
    // the last cell. Ctrl leaves from any cell.
    const Case cases[] = {
        {"read-only: Tab leaves at once", false, 1, 0, Qt::Key_Tab, none, "after", 1, 0},
        {"read-only: Shift+Tab leaves at once", false, 1, 0, Qt::Key_Tab, Qt::ShiftModifier, "before", 1, 0},
        {"read-only: Ctrl+Tab leaves", false, 1, 0, Qt::Key_Tab, Qt::ControlModifier, "after", 1, 0},
        {"cells: Tab to the next cell", true, 0, 0, Qt::Key_Tab, none, "grid", 0, 1},
        {"cells: Tab from a row's last cell to the next row", true, 0, 2, Qt::Key_Tab, none, "grid", 1, 0},
        {"cells: Tab at the last cell leaves", true, 2, 2, Qt::Key_Tab, none, "after", 2, 2},
        {"cells: Shift+Tab to the cell before", true, 1, 0, Qt::Key_Backtab, Qt::ShiftModifier, "grid", 0, 2},
        {"cells: Shift+Tab at the first cell leaves", true, 0, 0, Qt::Key_Backtab, Qt::ShiftModifier, "before", 0, 0},
        {"cells: Ctrl+Tab leaves from the first cell", true, 0, 0, Qt::Key_Tab, Qt::ControlModifier, "after", 0, 0},
        {"cells: Ctrl+Shift+Tab leaves from the middle", true, 1, 1, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier,
         "before", 1, 1},
        {"cells: Ctrl+Shift+Tab as Backtab", true, 1, 1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "before", 1,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto q = animals();
        // The line edits named before and after give the focus a named control on each side of the
        // grid to land on.
        add<QLineEdit>(QStringLiteral("before"));
        DbGrid *grid = makeGrid(*q);
        add<QLineEdit>(QStringLiteral("after"));
        // Tab navigation between cells is expected to be off by default.
        EXPECT_FALSE(grid->tabKeyNavigation());
        grid->setTabKeyNavigation(c.cellTabs);
        showForm();
        q->open();
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(c.row, c.column));
        vetra::test::press(grid, c.key, c.modifiers);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(),
                  std::string(c.focusOn) == "grid" ? grid->objectName() : QString::fromLatin1(c.focusOn));
        EXPECT_EQ(grid->currentIndex().row(), c.cellRow);
        EXPECT_EQ(grid->currentIndex().column(), c.cellColumn);
        // The query's row follows the grid's current cell.
        EXPECT_EQ(q->row(), c.cellRow);
        closeForm();
    }
}

} // namespace
