#pragma once
// "Doar coleira para outro distrito.": ready collars of the user's district sent to another
// district, where they wait for its receipt.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmDoarParaOutroDistrito : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmDoarParaOutroDistrito(QWidget *parent = nullptr);

    void bmpEnviarClick();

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
