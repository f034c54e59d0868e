#pragma once
// "Comb. resultados" of the result configuration (634): the final result of each pair of result
// codes of an ordered pair of methods, typed in a grid loaded with Carregar and saved with
// Gravar; the legend of the codes beside it and the report of every rule.

#include "lab_results/config/ConfigPage.h"
#include "lab_results/records/results/ResultEntry.h"

#include <QList>
#include <QVariant>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vetra::db {
class Query;
}

namespace vetra::lab_results::config {

class RuleGridPage : public ConfigPage
{
    Q_OBJECT

public:
    RuleGridPage(const vetra::framework::FormRights &rights, QWidget *parent = nullptr);

    // The first lookup is the method page's list: refilled when it is listed, following it as it moves.
    void setFirstMethods(const QList<vetra::lab_results::Choice> &methods);
    void followFirstMethod(int row, int count);
    // Entering the page: the first lookup on row (-1: none), the second list read again on the
    // method of identifier second when it still is there.
    void enter(int firstRow, const QVariant &second);
    QVariant secondMethod() const;
    // The second lookup's list read again, on the method of identifier current.
    void openSecondMethods(const QVariant &current);
    // The codes' legend, with "NA".
    void fillLegend();

    void loadClick();
    void saveClick();
    void printClick();

    QComboBox *dblPrimeiroResultado;
    QComboBox *dblSegundoResultado;
    QTableWidget *stgPrincipal;
    QPlainTextEdit *memOpcaoResult;
    QPushButton *bmpCarrega_conf_result;
    QPushButton *bmpGravar_conf_result;
    QPushButton *BitBtn14;

signals:
    // The user chose the first method at that place of the list.
    void firstMethodChosen(int row);

private:
    vetra::db::Query *qryTipoMetodoExame2;
    // The pair of methods whose rules the grid shows; the save writes under it.
    QVariant m_loaded1;
    QVariant m_loaded2;
};

} // namespace vetra::lab_results::config
