#pragma once
// "ULQX0004 - Verificar Boletim": the samples of one bulletin or of one protocol of the user's
// district in the current inquiry, coloured by their confirmed result. Reads only.

#include "platform/ui/Screen.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmVerificaBoletim : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmVerificaBoletim(QWidget *parent = nullptr);
    ~TfrmVerificaBoletim() override;

protected:
    void firstShown() override;

private:
    void btnokClick();

    vetra::db::Query *queZPDR = nullptr;
    QRadioButton *radioboletim = nullptr;
    QRadioButton *radioprotocolo = nullptr;
    QLineEdit *txtcodigo = nullptr;
    QLineEdit *txtdistrito = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btnsair = nullptr;
    vetra::ui::DbGrid *DBGrid1 = nullptr;
};
