#pragma once
// "001 - Distrito Sanitário": the fixed list of the central level and the nine health
// districts. Nothing is read from the database.

#include "framework/PromptDialog.h"

class QListWidget;
class QPushButton;

class TfrmDistrito : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    static constexpr int formTag = 1;

    explicit TfrmDistrito(QWidget *parent = nullptr);

private:
    QListWidget *lbxDistrito;
    QPushButton *bitAjuda;
    QPushButton *bitSair;
};
