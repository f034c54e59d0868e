#pragma once
// "042 - Liberação de Resultado": the laboratory picks a district, finds its received protocols,
// walks protocol → bulletin → sample, ticks the samples whose results it releases and saves. Only
// the ticks changed since the list was read are written, in one transaction; a sample another
// workstation changed meanwhile is reported, nothing is written and the list is read again.

#include "lab_results/records/results/Release.h"
#include "framework/MasterDetailView.h"

#include <QList>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace vetra::db {
class Database;
}

class TfrmLabLiberaResultado : public vetra::framework::MasterDetailView
{
    Q_OBJECT

public:
    static constexpr int formNumber = 42;

    explicit TfrmLabLiberaResultado(QWidget *parent = nullptr);

    void FormShow();
    void actLocalizarExecute();
    void tvwDistritoChange(QTreeWidgetItem *node);
    void actGravarExecute();
    // The ticked sample without a final result is refused where the list stands on it.
    void refuseTick(const QList<vetra::lab_results::ReleaseTick> &ticks, const QString &message);
    void ckbTodosClick(bool ticked);
    void actImprimirExecute();

protected:
    void firstShown() override;

private:
    vetra::db::Database &db() const;
    void clearList();
    void fillList();

    // The node the list was read for, and the rows as read.
    std::optional<vetra::lab_results::ReleaseNode> m_node;
    QList<vetra::lab_results::ReleaseRow> m_rows;

    QAction *actImprimir;
    QAction *actGravar;
    QAction *actFechar;
    QAction *actLocalizar;
    QComboBox *cbbDistrito;
    QComboBox *cbbOpcoes;
    QLineEdit *mdkTexto;
    QPushButton *bbtLocalizar;
    QTreeWidget *tvwDistrito;
    QTreeView *ltvPrincipal;
    QStandardItemModel *m_list;
    QCheckBox *ckbTodos;
};
