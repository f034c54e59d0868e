#pragma once
// The street picker of the private exam register: the exam screen's street list (qryProcuraLogr)
// in a grid. Enter in the grid, a double click and "&Fechar" all close it; the caller then reads
// the row under the cursor. There is no cancel.

#include "platform/ui/Screen.h"

class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
class DbNavigator;
} // namespace vetra::ui

class TfrmLocalizaLogradouro : public vetra::ui::Screen
{
    Q_OBJECT

public:
    TfrmLocalizaLogradouro(vetra::db::Query &qryProcuraLogr, QWidget *parent = nullptr);
    ~TfrmLocalizaLogradouro() override;

protected:

private:
    vetra::ui::DbGrid *dbgLogradouro;
    vetra::ui::DbNavigator *DBNavigator1;
    QPushButton *bmbFechar;
};
