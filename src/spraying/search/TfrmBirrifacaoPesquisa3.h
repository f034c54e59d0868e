#pragma once
// "Pesquisa - Borrifação" (507): the sprayed houses of every insecticide operation by sixteen
// filters and a period, with the counts, days, weeks, productivity and insecticide load of what
// was found, a column order, and the dBase export with its data dictionary. District users are
// held to their own district by the search itself.

#include "spraying/records/bonus/SprayingBonus.h"
#include "spraying/records/search/SprayingSearch.h"
#include "framework/StaffPicker.h"
#include "spraying/search_parts/HouseSearchScreen.h"

#include <QString>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmDicioarioBorrifacao;

class TfrmBirrifacaoPesquisa3 : public vetra::spraying::HouseSearchScreen
{
    Q_OBJECT

public:
    explicit TfrmBirrifacaoPesquisa3(QWidget *parent = nullptr);
    ~TfrmBirrifacaoPesquisa3() override;

    void FormShow();
    void BitBtn1Click();
    void dbgPrincipalTitleClick(int column, const QString &field);
    void edtQuarteiraoExit();
    void mkeCodUsuarioExit() { m_staff->codeLeft(); }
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

    QAction *actExportar;
    QAction *actSair;
    QAction *DataSetFirst1;
    QAction *DataSetPrior2;
    QAction *DataSetNext2;
    QAction *DataSetLast2;
    QComboBox *cmbDistrito;
    QLineEdit *edtArea;
    QLineEdit *edtSetorCTM;
    QComboBox *dblCategoriaBoletim;
    QComboBox *cbbColaborador;
    QLineEdit *mkeCodUsuario;
    QLineEdit *edtNomeUsuario;
    QPushButton *BitBtn3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn4;
    QPushButton *BitBtn2;
    vetra::ui::DbGrid *dbgPrincipal;
    QProgressBar *ProgressBar1;
    QStatusBar *StatusBar1;

protected:
    void firstShown() override;
    // A staff code needs its role.
    bool mayRun() override;
    void findHouses() override;

private:
    void showTotals();
    // Every panel of the status bar empty.
    void clearFigures();
    void openBonus(vetra::spraying::SprayingBonusRequest::Output output);

    vetra::framework::StaffPicker *m_staff;
    // The last search, which a column order runs again (vSqlPesquisa).
    std::optional<vetra::spraying::SprayingSearchStatement> m_last;
    // The field the rows are ordered by; the export writes them in that order.
    QString m_order;
};
