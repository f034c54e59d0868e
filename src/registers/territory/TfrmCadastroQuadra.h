#pragma once
// "003 - Cadastro de quadra": the city blocks of zk740008 with their sector, census tract,
// coordinates and the three catalogue classifications. Blocks are created and changed here,
// never deleted; district, area and number of a saved block do not change. The grid shows the
// district and catalogue names from the same statement that reads the blocks.

#include "framework/MasterDetailScreen.h"

#include <QString>
#include <memory>

class QAction;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbEdit;
class DbGrid;
class DbLookupCombo;
} // namespace vetra::ui

class TfrmCadastroQuadra : public vetra::framework::MasterDetailScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 3;

    explicit TfrmCadastroQuadra(QWidget *parent = nullptr);
    ~TfrmCadastroQuadra() override;

    // Shows just that block (the search dialog's choice).
    void showBlock(int district, int area, const QString &block);

protected:
    QString selectFrom() const override;
    // A pending insert or change asks before the screen closes.
    bool mayDropPending() override;

    void actNovoExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override {} // blocks are never deleted
    void actAtualizarExecute() override;
    void actCancelarExecute() override;

    bool checkRecord() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    // The new block alone, or the list as it was with the changed block current.
    void reopenAfterSave(bool inserted) override;

private:
    void buildLayout();
    void openLists();
    void reloadAreas();
    void openRows(const Filter &filter);
    void openEmpty();

    void actPesquisarExecute();
    void actPrintExecute();
    void actExportarQuadrasExecute();
    void dbeQuadraExit();
    void dbgPrincipalTitleClick(int column, const QString &field);

    void setBlockEditable(bool editable);

    std::unique_ptr<vetra::db::Query> m_qryDistrito;
    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryTipo;
    std::unique_ptr<vetra::db::Query> m_qryStatus;
    std::unique_ptr<vetra::db::Query> m_qryCiclo;
    Filter m_filter;
    int m_sortedColumn = -1;
    QVariant m_areaDistrict; // the district the area list holds; null: every area

    QAction *actImprimir;
    QAction *actPesquisar;
    QAction *actExportarQuadras;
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
