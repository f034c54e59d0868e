#pragma once
// "Recebimento de coleiras.": what waits for the user's district, allotments of the central level
// or donations of other districts, one list shown at a time; the selected item is received into
// the district's stock.

#include "platform/ui/Screen.h"

class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmColeirasRecebeDistrito : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmColeirasRecebeDistrito(QWidget *parent = nullptr);

    void cbbOrigemChange();
    void BitBtn2Click();

private:
    bool fromCentralLevel() const;
    void receiveAllotment();
    void receiveDonation();

    QComboBox *cbbOrigem;
    vetra::db::Query *qryLotesColeiras;
    vetra::db::Query *qryDoacaoDistrito;
    vetra::ui::DbGrid *dbgNivelCentral;
    vetra::ui::DbGrid *dbgDistrito;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
