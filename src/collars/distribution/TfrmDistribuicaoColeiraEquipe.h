#pragma once
// "641 - Planejamento de atividade de campo.": the district's collar desk. It shows the ready
// collars of the user's district and, per field team, what the team still holds at the chosen
// final date (the team figures, all rows in one aggregated statement), and opens the collar
// operations through the screen registry, refreshing itself after each of them closes.

#include "framework/PickActionScreen.h"

#include <QDate>
#include <functional>
#include <QString>

class QAction;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatePicker;
class DbEdit;
class DbGrid;
class DbNavigator;
}

namespace vetra::collars {
class BankPage;
class PlanningPage;
}

class TfrmDistribuicaoColeiraEquipe : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmDistribuicaoColeiraEquipe(QWidget *parent = nullptr);
    ~TfrmDistribuicaoColeiraEquipe() override;

    // Reopens the district totals and the team rows with their figures at the date of dtpFinal.
    void atualizarGridColeiraSaldo();

    // "&Pesquisar.".
    void BitBtn9Click();
    // The team history report of the selected row.
    void actRelHistoricoEquipeExecute();
    void bmpRecebeColeirasNEBUClick();
    void bmpFracionarColeirasClick();
    void bmpLiberarColeirasEquipesClick();
    void bmpPerdasDevolucaoEquipesClick();
    void bmpDoarColeirasDistritoClick();

    vetra::db::Query &qryColeiraSaldo() { return *m_qryColeiraSaldo; }
    vetra::db::Query &qryColeiraSaldoDistrito() { return *m_qryColeiraSaldoDistrito; }

    QTabWidget *pgcPrincipal;
    vetra::ui::DbEdit *dbeTotalDistritoPequena;
    vetra::ui::DbEdit *dbeTotalDistritoMedia;
    vetra::ui::DbEdit *dbeTotalDistritoGrande;
    vetra::ui::DatePicker *dtpInicial;
    vetra::ui::DatePicker *dtpFinal;
    QPushButton *BitBtn9;
    QAction *actRelHistoricoEquipe;
    QToolButton *btnRelHistoricoEquipe;
    vetra::ui::DbNavigator *DBNavigator1;
    vetra::ui::DbGrid *dbgColeiraSaldo;
    QPushButton *bmpRecebeColeirasNEBU;
    QPushButton *bmpFracionarColeiras;
    QPushButton *bmpLiberarColeirasEquipes;
    QPushButton *bmpPerdasDevolucaoEquipes;
    QPushButton *bmpDoarColeirasDistrito;
    QPushButton *BitBtn13;
    QPushButton *BitBtn12;
    // The batch-based planning, behind a hidden tab, and its hidden "Filtrar...".
    vetra::collars::PlanningPage *tbsPlanejamento;
    QPushButton *BitBtn15;
    // The collar bank, behind a hidden tab too.
    vetra::collars::BankPage *tbsBanco;

protected:
    void firstShown() override;
    vetra::db::Query &pickList() override { return *m_qryColeiraSaldo; }
    void reload() override { atualizarGridColeiraSaldo(); }

private:
    int district() const;
    // The selected row's team leader code, trimmed; empty without a row.
    QString selectedTeam() const;
    // Opens an operation dialog by class name, prepared with prepare, then refreshes.
    void openOperation(const QString &screenClass, const std::function<void(QWidget *)> &prepare = {});
    void openTeamOperation(const QString &screenClass);

    vetra::db::Query *m_qryColeiraSaldo;
    vetra::db::Query *m_qryColeiraSaldoDistrito;
};
