#pragma once
// "Pesquisa - Borrifação" (507): the sprayed houses of every insecticide operation by sixteen
// filters and a period, with the counts, days, weeks, productivity and insecticide load of what
// was found, a column order, and the dBase export with its data dictionary. District users are
// held to their own district by the search itself.

#include "platform/ui/Screen.h"
#include "spraying/records/bonus/SprayingBonus.h"
#include "spraying/records/search/SprayingSearch.h"

#include <QString>
#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbGrid;
}

class TfrmDicioarioBorrifacao;

class TfrmBirrifacaoPesquisa3 : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmBirrifacaoPesquisa3(QWidget *parent = nullptr);
    ~TfrmBirrifacaoPesquisa3() override;

    void FormShow();
    void BitBtn1Click();
    void dbgPrincipalTitleClick(int column, const QString &field);
    void edtQuarteiraoExit();
    void mkeCodUsuarioExit();
    void BitBtn3Click();
    void actExportarExecute();
    // "BCMRI - Relatório" and "BCMRI - Relatório Excel": the agents' bonus of what the filters
    // select, through the agents' dialog; the search closes after the report.
    void BitBtn4Click();
    void BitBtn2Click();
    // What the bonus buttons hand the agents' dialog.
    vetra::spraying::SprayingBonusRequest bonusRequest(vetra::spraying::SprayingBonusRequest::Output output) const;

    // The agents (agesani) ticked in the last bonus run; empty until one was made.
    QVariantList FiltroAgentes;
    // The dictionary window of the file just written; nullptr when it could not be made.
    TfrmDicioarioBorrifacao *showDictionary();

    // The filters as the controls hold them.
    vetra::spraying::SprayingSearchFilter currentFilter() const;
    vetra::db::Query &qryPrincipal() const { return *m_principal; }

    QAction *actExportar;
    QAction *actSair;
    QAction *DataSetFirst1;
    QAction *DataSetPrior2;
    QAction *DataSetNext2;
    QAction *DataSetLast2;
    QComboBox *cmbDistrito;
    QLineEdit *edtArea;
    QLineEdit *edtSetorCTM;
    QLineEdit *edtQuarteirao;
    QLineEdit *edtCodLogradouro;
    QLineEdit *edtLogradouro;
    QLineEdit *edtNumeroLograd;
    QLineEdit *edtNomeProprietario;
    QLineEdit *edtBoletim;
    QLineEdit *edtCodAmostra;
    QComboBox *dblCategoriaBoletim;
    QComboBox *cbbSituacaoBoletim;
    QComboBox *cbbMotivo;
    QComboBox *cbbProtdutoUtilizada;
    QComboBox *cbbUnidadeBorrifada;
    QComboBox *cbbColaborador;
    QLineEdit *mkeCodUsuario;
    QLineEdit *edtNomeUsuario;
    QPushButton *BitBtn3;
    QDateEdit *dttDataInicio;
    QDateEdit *dttDataFim;
    QPushButton *BitBtn1;
    QPushButton *BitBtn4;
    QPushButton *BitBtn2;
    vetra::ui::DbGrid *dbgPrincipal;
    QProgressBar *ProgressBar1;
    QStatusBar *StatusBar1;

protected:
    void firstShown() override;

private:
    void showTotals();
    void openBonus(vetra::spraying::SprayingBonusRequest::Output output);

    vetra::db::Query *m_principal;
    vetra::ui::DatasetActions *m_moves;
    // The last search, which a column order runs again (vSqlPesquisa).
    std::optional<vetra::spraying::SprayingSearchStatement> m_last;
    // The field the rows are ordered by; the export writes them in that order.
    QString m_order;
};
