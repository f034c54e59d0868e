#pragma once
// "644 - Índices": the district's three split indices.

#include "platform/ui/Screen.h"

class QLineEdit;
class QPushButton;

class TfrmColeiraIndices : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmColeiraIndices(QWidget *parent = nullptr);

    void bmpAlterarClick();

private:
    void total();

    QLineEdit *mkePequena;
    QLineEdit *mkeMedia;
    QLineEdit *mkeGrande;
    QLineEdit *mkeTotal;
    QPushButton *bmpAlterar;
    QPushButton *bmpSair;
};
