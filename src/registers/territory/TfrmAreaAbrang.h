#pragma once
// "ZK74102   -   Área de Abrangência": the coverage areas of one health district, read only.
// Consultar unlocks the district list and the grid; choosing a district lists its areas. The
// import button stays disabled: the areas are loaded once by CoverageAreaImport.

#include "framework/PromptDialog.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmAreaAbrang : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    static constexpr int formTag = 2;

    explicit TfrmAreaAbrang(QWidget *parent = nullptr);
    ~TfrmAreaAbrang() override;

    void done(int result) override;

private:
    void bitConsultarClick();
    void cbxDsidedisChange();

    QPushButton *bitConsultar;
    QPushButton *bitImportar;
    QPushButton *bitAjuda;
    QPushButton *bitSair;
    QComboBox *cbxDsidedis;
    vetra::ui::DbGrid *dbgQuarteirao;
    std::unique_ptr<vetra::db::Query> queArea;
};
