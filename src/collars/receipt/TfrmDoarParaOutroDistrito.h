#pragma once
// "Doar coleira para outro distrito.": ready collars of the user's district sent to another
// district, where they wait for its receipt. The district's row is the picked row the donation
// acts on.

#include "framework/PickActionScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmDoarParaOutroDistrito : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmDoarParaOutroDistrito(QWidget *parent = nullptr);

    void bmpEnviarClick();

protected:
    vetra::db::Query &pickList() override;
    void reload() override;

private:
    void listar();
    int shown(const QString &field) const;

    vetra::db::Query *qryDistrito;
    vetra::ui::DbGrid *dbgDistrito;
    QLineEdit *mkePequena;
    QLineEdit *mkeMedia;
    QLineEdit *mkeGrande;
    QComboBox *cbbDistrito;
    QPushButton *bmpEnviar;
    QPushButton *bmpFechar;
};
