#pragma once
// "Pesquisa Borrifação": the older search over the sprayed houses with their bulletin header and
// operation, the number of houses and loads found, a column order, and three ways on from the
// result: the geocoded export, the map viewer and the address's larval activity (the last two on
// buttons the standard layout hides). District users are held to their own district by the
// search itself.

#include "platform/ui/Screen.h"
#include "spraying/oldersearch/MapViewerRun.h"
#include "spraying/records/search/OlderSprayingSearch.h"

#include <QString>
#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbGrid;
}

class TfrmBorrifacaoPesquisa : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmBorrifacaoPesquisa(QWidget *parent = nullptr);
    ~TfrmBorrifacaoPesquisa() override;

    void FormShow();
    void actPesquisarExecute();
    void dbgGeralTitleClick(int column, const QString &field);
    void actExportarExecute();
    // The map viewer's run, or why it did not run.
    vetra::spraying::MapViewerOutcome actTerraViewExecute();
    void actAtividadeEndExecute();

    // The filters as the controls hold them.
    vetra::spraying::OlderSprayingSearchFilter currentFilter() const;
    vetra::db::Query &qryPrincipal() const { return *m_principal; }

    QAction *actExportar;
    QAction *actTerraView;
    QAction *actAtividadeEnd;
    QAction *actFechar;
    QAction *DataSetFirst1;
    QAction *DataSetPrior1;
    QAction *DataSetNext1;
    QAction *DataSetLast1;
    QToolButton *tbtTerraView;
    QToolButton *tbtAtividadeEnd;
    QLineEdit *edtBoletim;
    QLineEdit *edtCodAmostra;
    QDateEdit *dttDataInicio;
    QDateEdit *dttDataFim;
    QComboBox *cbbCategoria;
    QLineEdit *edtCodCategoria;
    QComboBox *cbbProtdutoUtilizada;
    QLineEdit *edtAreaAbragencia;
    QLineEdit *edtQuarteirao;
    QComboBox *cbbDistrito;
    QLineEdit *edtNomeProprietario;
    QLineEdit *edtCodLogradouro;
    QLineEdit *edtLogradouro;
    QLineEdit *edtNumeroLograd;
    QComboBox *cbbSituacaoBoletim;
    QLineEdit *edtCodAmoAnt;
    QComboBox *cbbUnidadeBorrifada;
    QComboBox *cbbMotivo;
    QPushButton *BitBtn1;
    vetra::ui::DbGrid *dbgGeral;
    QStatusBar *StatusBar1;

protected:
    void firstShown() override;

private:
    // Opens the main query on a statement in an order; throws what the database throws.
    void openPrincipal(const vetra::spraying::OlderSprayingSearchStatement &statement, const QString &order);
    // After a failed search or order: the former result again, or no row when there was none.
    void reopenFormer();

    vetra::db::Query *m_principal;
    vetra::ui::DatasetActions *m_moves;
    // The last search, which a column order runs again and the export and the report read.
    std::optional<vetra::spraying::OlderSprayingSearchStatement> m_last;
    QString m_order;
};
