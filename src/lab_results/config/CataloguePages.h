#pragma once
// The three list pages of the result configuration (634): result codes, exam methods and
// biological materials. Each is its grid over its query, its name and description fields and
// Inserir / Alterar / Excluir / Limpar named after the page's suffix; the grid's current row is
// shown in the fields.

#include "lab_results/config/ConfigPage.h"
#include "lab_results/records/config/ResultCatalogues.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/ui/DbGrid.h"

#include <QList>
#include <QStringList>
#include <functional>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vetra::lab_results::config {

class CataloguePage : public ConfigPage
{
    Q_OBJECT

public:
    vetra::db::Query &query() const { return *m_query; }
    // The current row's identifier; null when the list has none.
    QVariant currentId() const;

    vetra::ui::DbGrid *grid;
    QLineEdit *name;
    QLineEdit *description;
    QPushButton *inserir;
    QPushButton *alterar;
    QPushButton *excluir;
    QPushButton *limpar;

protected:
    // The grid over the page's query; the member then makes its fields, adds them to form() and
    // calls addButtons().
    CataloguePage(const QString &objectName, const QString &queryName, const QString &gridName, const QString &keyColumn,
                  const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent,
                  const vetra::framework::FormRights &rights);
    QFormLayout *form() const { return m_form; }
    // The name and description edits with their labels.
    void addNameAndDescription(const QString &nameObject, int nameLength, const QString &descriptionObject,
                               int descriptionLength);
    void addButtons(const QString &suffix);

    virtual void insertClick() = 0;
    virtual void changeClick() = 0;
    virtual void removeClick() = 0;
    virtual void clearClick();
    // The current row into the fields.
    virtual void afterScroll();

    // Reads the list again through list, on the row of key current when given and still there, and
    // only then shows the row: the fields never show the rows passed on the way, so the row the user
    // is on, put back as it is shown, keeps its caret.
    void listAgain(const std::function<void()> &list, const QVariant &current);

    bool onRow() const;
    CatalogueEntry typed() const;
    QVariant user() const;

    static const QString removeQuestion;
    static const QString noRowToChange;

private:
    vetra::db::Query *m_query;
    QString m_keyColumn;
    QFormLayout *m_form;
    bool m_listing = false;
};

// "Resultados": the result codes (two letters or digits, in capitals).
class ResultCodesPage : public CataloguePage
{
    Q_OBJECT

public:
    ResultCodesPage(const vetra::framework::FormRights &rights, QWidget *parent = nullptr);
    // Lists the codes, on the one of identifier current when given.
    void open(const QVariant &current = {});

signals:
    // The codes listed, by identifier: the method page ticks among them.
    void listed(const QStringList &names);
    // A code was added, changed or deleted: the legend of the rules changes.
    void changed();

protected:
    void insertClick() override;
    void changeClick() override;
    void removeClick() override;
};

// "Método de exame": the methods with the result codes each may give.
class ExamMethodsPage : public CataloguePage
{
    Q_OBJECT

public:
    ExamMethodsPage(const vetra::framework::FormRights &rights, QWidget *parent = nullptr);
    // Lists the methods, on the one of identifier current when given.
    void open(const QVariant &current = {});
    // The codes to tick among, as listed by the codes page.
    void setResultNames(const QStringList &names);
    // Moves to the method at that place of the list.
    void moveTo(int row);

    QListWidget *results;
    QCheckBox *selectAll;

signals:
    // The methods listed (text: nome), in the list's order.
    void listed(const QList<vetra::lab_results::Choice> &methods);
    // The list moved to row of count rows.
    void scrolled(int row, int count);

protected:
    void insertClick() override;
    void changeClick() override;
    void removeClick() override;
    void clearClick() override;
    void afterScroll() override;

private:
    bool fieldsRefused(bool inserting);
};

// "Material biológico": the materials, sorted by the grid column whose title is clicked.
class MaterialsPage : public CataloguePage
{
    Q_OBJECT

public:
    MaterialsPage(const vetra::framework::FormRights &rights, QWidget *parent = nullptr);
    void open(const QVariant &current = {});
    void titleClick(const QString &field);

protected:
    void insertClick() override;
    void changeClick() override;
    void removeClick() override;

private:
    bool fieldsRefused();

    MaterialCatalogue::Order m_order = MaterialCatalogue::Order::Name;
};

} // namespace vetra::lab_results::config
