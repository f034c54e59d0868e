#pragma once
// "Recebimento de coleiras.": what waits for the user's district, allotments of the central level
// or donations of other districts, one list shown at a time; the selected item is received into
// the district's stock.

#include "framework/PickActionScreen.h"

class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmColeirasRecebeDistrito : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmColeirasRecebeDistrito(QWidget *parent = nullptr);

    void cbbOrigemChange();
    void BitBtn2Click();

protected:
    // The list shown: the allotments or the donations.
    vetra::db::Query &pickList() override;
    void reload() override;

private:
    bool fromCentralLevel() const;

    QComboBox *cbbOrigem;
    vetra::db::Query *qryLotesColeiras;
    vetra::db::Query *qryDoacaoDistrito;
    vetra::ui::DbGrid *dbgNivelCentral;
    vetra::ui::DbGrid *dbgDistrito;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
