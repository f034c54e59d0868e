#pragma once
// "003 - Cadastro de quadra": the city blocks of zk740008 with their sector, census tract,
// coordinates and the three catalogue classifications. Blocks are created and changed here,
// never deleted; district, area and number of a saved block do not change. The grid shows the
// district and catalogue names from the same statement that reads the blocks.

#include "platform/ui/Screen.h"
#include "framework/FormRights.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class QAction;
class QToolBar;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbEdit;
class DbGrid;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmCadastroQuadra : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 3;

    explicit TfrmCadastroQuadra(QWidget *parent = nullptr);
    ~TfrmCadastroQuadra() override;

    vetra::db::Query &qryPrincipal() { return *m_qryPrincipal; }
    vetra::ui::DatasetActions &datasetActions() { return *m_actions; }

    // Shows just that block (the search dialog's choice).
    void showBlock(int district, int area, const QString &block);

    // A pending insert or change asks before the screen closes.
    void done(int result) override;

private:
    struct Filter
    {
        QString condition;
        QVariantMap params;
    };

    void buildLayout();
    void openLists();
    void reloadAreas();
    void openRows(const Filter &filter);
    void openEmpty();

    void actAppendExecute();
    void actEditExecute();
    void actPostExecute();
    void actCancelExecute();
    void actRefreshExecute();
    void actPesquisarExecute();
    void actPrintExecute();
    void actExportarQuadrasExecute();
    void dbeQuadraExit();
    void dbgPrincipalTitleClick(int column, const QString &field);

    bool validaCampos();
    bool save(bool inserting);
    void setBlockEditable(bool editable);
    bool isEditing() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    vetra::framework::FormRights m_rights;
    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    std::unique_ptr<vetra::db::Query> m_qryAuxiliar;
    std::unique_ptr<vetra::db::Query> m_qryDistrito;
    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryTipo;
    std::unique_ptr<vetra::db::Query> m_qryStatus;
    std::unique_ptr<vetra::db::Query> m_qryCiclo;
    vetra::ui::DatasetActions *m_actions;
    Filter m_filter;
    QString m_orderBy;
    int m_sortedColumn = -1;
    QVariant m_areaDistrict; // the district the area list holds; null: every area

    QToolBar *m_toolBar;
    QAction *actImprimir;
    QAction *actPesquisar;
    QAction *actExportarQuadras;
    QAction *actSair;
    vetra::ui::DbLookupCombo *dblDistrito;
    vetra::ui::DbEdit *dbeArea;
    vetra::ui::DbLookupCombo *dblArea;
    vetra::ui::DbEdit *dbeSetorCTM;
    vetra::ui::DbEdit *dbeSetorCen;
    vetra::ui::DbEdit *dbeQuadra;
    vetra::ui::DbLookupCombo *dblTipo;
    vetra::ui::DbLookupCombo *dblStatus;
    vetra::ui::DbLookupCombo *dblCiclo;
    vetra::ui::DbEdit *dbeCooX;
    vetra::ui::DbEdit *dbeCooY;
    vetra::ui::DbGrid *dbgPrincipal;
};
