#pragma once
// "Pesquisa Borrifação": the older search over the sprayed houses with their bulletin header and
// operation, the number of houses and loads found, a column order, and three ways on from the
// result: the geocoded export, the map viewer and the address's larval activity (the last two on
// buttons the standard layout hides). District users are held to their own district by the
// search itself.

#include "spraying/oldersearch/MapViewerRun.h"
#include "spraying/records/search/OlderSprayingSearch.h"
#include "spraying/search_parts/HouseSearchScreen.h"

#include <QString>
#include <optional>

namespace vetra::db {
class DbError;
}

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

class TfrmBorrifacaoPesquisa : public vetra::spraying::HouseSearchScreen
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
    QComboBox *cbbCategoria;
    QLineEdit *edtCodCategoria;
    QLineEdit *edtAreaAbragencia;
    QComboBox *cbbDistrito;
    QLineEdit *edtCodAmoAnt;
    QPushButton *BitBtn1;
    vetra::ui::DbGrid *dbgGeral;
    QStatusBar *StatusBar1;

protected:
    void firstShown() override;
    void findHouses() override;

private:
    // After a failed search or order: the former result again, or no row when there was none.
    void reopenFormer();
    // A search or order the database failed: told, and the former result shown again unless the
    // server could not be reached.
    void searchFailed(const vetra::db::DbError &error);

    // The last search, which a column order runs again and the export and the report read.
    std::optional<vetra::spraying::OlderSprayingSearchStatement> m_last;
    QString m_order;
};
