#pragma once
// "640 - Registro de coleiras": the batches of collars the central level receives (first page)
// and their allotments to the districts (second page), which are made and excluded as picked
// actions.

#include "framework/PickActionScreen.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DatePicker;
class DbEdit;
class DbGrid;
class DbNavigator;
}

class TfrmRegistroColeira : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmRegistroColeira(QWidget *parent = nullptr);
    ~TfrmRegistroColeira() override;

    // Batch page.
    void actNovoExecute();
    void actAtualizarExecute();
    void actGravarExecute();
    void actExcluirExecute();
    void actPesquisarExecute();
    void actImprimirExecute();
    void actSairExecute();
    // Distribution page.
    void carregarLotes();
    void bmpGravarClick();
    void bmpExcluirClick();
    void bmpFiltrarClick();
    void bmpRelatorioClick();

protected:
    void firstShown() override;
    void reject() override;
    // The allotments listed.
    vetra::db::Query &pickList() override { return *qryDistribuicao; }
    // The allotments of the district last listed, and the batches left to allot.
    void reload() override;

private:
    QWidget *buildBatchPage();
    QWidget *buildDistributionPage();
    void inputsFollowTheQuery();
    void datesFromRow();
    bool editing() const;
    bool pageChanging(int index);
    void refuseMarked(QWidget *field, const QString &message);

    QTabWidget *pgcPrincipal;
    QWidget *tbsSES;
    QWidget *tbsDistribuicao;
    int m_page = 0;
    // The district whose allotments are listed after an action; 0: every district.
    int m_listed = 0;

    vetra::db::Query *qryPrincipal;
    vetra::ui::DatasetActions *m_actions;
    QAction *actPesquisar;
    QAction *actImprimir;
    QAction *actSair;
    vetra::ui::DbEdit *dbeCodigo;
    vetra::ui::DbEdit *dbeLote;
    vetra::ui::DbEdit *dbeFabricante;
    vetra::ui::DatePicker *dtpDataValidade;
    vetra::ui::DatePicker *dtpDataRecebimento;
    vetra::ui::DbEdit *bdeQuantidadeColeiraSES;
    vetra::ui::DbGrid *dbgGeral;

    vetra::db::Query *qryDistribuicao;
    QComboBox *cbbDistrito;
    QLineEdit *edtQuantidade;
    QComboBox *cbbLoteQuantidade;
    QPushButton *bmpGravar;
    QPushButton *bmpExcluir;
    QPushButton *bmpSair;
    QPushButton *bmpRelatorio;
    QComboBox *cbbDistritoFiltro;
    QPushButton *bmpFiltrar;
    vetra::ui::DbNavigator *navDistribuicao;
    vetra::ui::DbGrid *dbgDistribuicao;
};
