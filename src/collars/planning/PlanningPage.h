#pragma once
// The hub's batch-based planning page, kept behind a hidden tab: the district's allotments with
// collars not yet planned (filled when the hub is shown), the planning rows of the district with
// a team's memo, and the return, loss and filter dialogs opened through the screen registry.

#include "collars/records/CollarPlanning.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatePicker;
class DbGrid;
}

namespace vetra::collars {

class PlanningPage : public QWidget
{
    Q_OBJECT

public:
    explicit PlanningPage(QWidget *parent = nullptr);
    ~PlanningPage() override;

    // "Lotes de coleiras:": the user's district's allotments with collars not yet planned.
    void loadBatchList();
    // The grid "Resumo:": the district's active planning rows under filter, in the order of the
    // column title last clicked.
    void loadPlanning(const PlanningFilter &filter = {});
    // The memo of the team typed in "Cód. equipe:"; empty without one. A team leader marked
    // excluded is only warned about: false then.
    bool rebuildTeamMemo();

    // Leaving "Quantidade:": the suggested split of the quantity.
    void edtQtColeiraExit();
    // A ready count typed: the large collars each size takes, and the split's check.
    void readyCountEdited();
    // "&Gravar": the release to the team; "&Excluir": the grid's current row.
    void btnGravarClick();
    void btnExcluirClick();
    // "&Devolução...", "&Perdas..." and "&Filtrar...".
    void btnDevolucaoClick();
    void btnPerdasClick();
    void btnFiltrarClick();
    // Moving in "Resumo:": the inputs take the row's values and the memo its team.
    void fillFromCurrentRow();

    vetra::db::Query &qryPlanejamento() { return *m_qryPlanejamento; }

    QComboBox *dblLote;
    QLineEdit *edtQtColeira;
    vetra::ui::DatePicker *dtpDataLiberacao;
    // "Coleiras G a fracionar:": the large collars that stay large, become medium, become small.
    QLineEdit *edtGrande;
    QLineEdit *edtMedia;
    QLineEdit *edtPequena;
    // "Coleiras G fracionadas:": the ready counts.
    QLineEdit *edtGrandePronta;
    QLineEdit *edtMediaPronta;
    QLineEdit *edtPequenaPronta;
    QLabel *lblStatus;
    QPushButton *btnGravar;
    QPushButton *btnExcluir;
    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPlainTextEdit *mmoInformacoes;
    vetra::ui::DbGrid *dbgPlanejamento;
    QPushButton *btnDevolucao;
    QPushButton *btnPerdas;
    QPushButton *btnFiltrar;
    QPushButton *btnAtualizar;
    // Run the hub's own "Perda/Devolução", "Fracionar coleiras..." and "Doar para distrito".
    QPushButton *btnPerdaDevolucao;
    QPushButton *btnFracionarColeiras;
    QPushButton *btnMigrarBanco;

private:
    // The message of a ready count the split cannot make; empty when both can be made.
    QString splitProblem() const;
    void clearInputs();
    void updateMigrarBanco();
    // A team dialog for the typed team; the messages when there is none or it planned nothing.
    void openTeamDialog(const QString &screenClass);

    std::unique_ptr<vetra::db::Query> m_qryPlanejamento;
    PlanningFilter m_filter;
    QString m_orderBy;
};

} // namespace vetra::collars
