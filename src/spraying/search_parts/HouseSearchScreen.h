#pragma once
// The searches over the sprayed houses: filters flowed several a row on a tab page, the houses in
// the family's grid, a tool bar with the moves over them and a status bar; the user's district
// and the filter lists they share. A member declares its filters in reading order (which is also
// the tab order) and opens the houses in findHouses(), which the family's search() runs.
// Its own base over SearchScreen: the family lays a filter a row, these have up to eighteen and
// must fit the smallest desktop.

#include "framework/FormBuilder.h"
#include "framework/SearchScreen.h"
#include "platform/db/Query.h"
#include "platform/ui/DatePicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QAction;
class QStatusBar;
class QToolBar;

namespace vetra::spraying {

class HouseSearchScreen : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    ~HouseSearchScreen() override;

    // The houses found.
    vetra::db::Query &qryPrincipal() const { return results(); }

    // The logged-in user's district; 0 at the central level.
    static int userDistrict();

    // The filters every search of the houses has, under the same names; each member makes them,
    // in its own order.
    QLineEdit *edtBoletim = nullptr;
    QLineEdit *edtCodAmostra = nullptr;
    QLineEdit *edtQuarteirao = nullptr;
    QLineEdit *edtNomeProprietario = nullptr;
    QLineEdit *edtCodLogradouro = nullptr;
    QLineEdit *edtLogradouro = nullptr;
    QLineEdit *edtNumeroLograd = nullptr;
    QComboBox *cbbSituacaoBoletim = nullptr;
    QComboBox *cbbMotivo = nullptr;
    QComboBox *cbbProtdutoUtilizada = nullptr;
    QComboBox *cbbUnidadeBorrifada = nullptr;
    vetra::ui::DatePicker *dttDataInicio = nullptr;
    vetra::ui::DatePicker *dttDataFim = nullptr;

protected:
    HouseSearchScreen(const QString &objectName, const QString &title, int filtersPerRow, QWidget *parent);

    // Opens the houses the filters select.
    virtual void findHouses() = 0;

    QToolBar *toolBar() const { return m_toolBar; }
    QAction *addToolAction(const QString &name, const QString &text, std::function<void()> run);
    // A separator, then First, Prior, Next and Last over the houses: their names and where they go.
    void addMoves(const QList<std::pair<QString, QAction **>> &moves);

    // The next filter in reading order.
    template <typename T>
    T *addFilterField(const QString &name, const QString &caption)
    {
        T *field = makeField<T>(name);
        m_filters.add({caption, field});
        return field;
    }
    QLineEdit *addText(const QString &name, const QString &caption, bool upperCase = false);
    // A list whose empty first item puts no condition, then items.
    QComboBox *addList(const QString &name, const QString &caption, const QStringList &items);
    static void fillList(QComboBox *list, const QStringList &items);
    // A date picker with its calendar and "dd/MM/yyyy".
    vetra::ui::DatePicker *makeDate(const QString &name, const QString &accessibleName = {});
    vetra::framework::FormBuilder &filters() { return m_filters; }
    QWidget *filterPage() const { return m_page; }

    // The houses' grid under the filters' page.
    vetra::ui::DbGrid *addHouseGrid(const QString &name, const QList<vetra::ui::DbGrid::Column> &columns);
    // The status bar under the grid, and above it a widget of the member's (none: nothing).
    QStatusBar *addStatusBar(int panels, QWidget *above = nullptr);

    // The central level's item, then the health districts; the user's own is chosen, and only the
    // central level may choose another. blankForAll: a last empty item that stands for them all.
    void listDistricts(QComboBox *list, bool blankForAll);

    // The shared filters into a filter of the records, whose fields have the same names.
    template <class Filter>
    void readSharedFilters(Filter &f) const
    {
        f.bulletin = edtBoletim->text();
        f.itemCode = edtCodAmostra->text();
        f.block = edtQuarteirao->text();
        f.streetCode = edtCodLogradouro->text();
        f.streetName = edtLogradouro->text();
        f.houseNumber = edtNumeroLograd->text();
        f.situation = cbbSituacaoBoletim->currentText();
        f.reason = cbbMotivo->currentText();
        f.product = cbbProtdutoUtilizada->currentText();
        f.unit = cbbUnidadeBorrifada->currentText();
        f.from = dttDataInicio->date();
        f.to = dttDataFim->date();
    }
    // Opens the houses of statement in order (none: the statement's own); throws what the
    // database throws.
    template <class Statement>
    void openHouses(const Statement &statement, const QString &order = {})
    {
        vetra::db::Query &q = results();
        q.close();
        q.setSql(statement.select(order));
        statement.bindTo(q);
        q.open();
    }

private:
    QToolBar *m_toolBar;
    QWidget *m_page;
    vetra::framework::FormBuilder m_filters;
};

} // namespace vetra::spraying
