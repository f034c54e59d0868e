#pragma once
// "039 - Animais Oriundo do CCZ": the released samples of the current inquiry that carry a chosen
// destination district and final result, for the centre and the district to follow those dogs,
// and their printed list. Reads only.

#include "framework/PromptDialog.h"

class QAction;
class QComboBox;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmAnimalOriundoCCZ_2 : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    static constexpr int formNumber = 39;

    explicit TfrmAnimalOriundoCCZ_2(QWidget *parent = nullptr);
    ~TfrmAnimalOriundoCCZ_2() override;

    // The nine health districts: code, " - D.S. " and name.
    static QStringList districtItems();

    void actAtualizarExecute();
    void actImprimirExecute();

    vetra::db::Query &principal() const { return *qryPrincipal; }

private:
    vetra::db::Query *qryPrincipal;
    QComboBox *cbbDistrito;
    QComboBox *cbbResultado;
    QAction *actAtualizar;
    QAction *actImprimir;
    QAction *actFechar;
    vetra::ui::DbGrid *DBGrid1;
};
