#pragma once
// "ULQX0004 - Verificar Boletim": the samples of one bulletin or of one protocol of the user's
// district in the current inquiry, coloured by their confirmed result. Reads only.

#include "framework/SearchScreen.h"

class QRadioButton;

class TfrmVerificaBoletim : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmVerificaBoletim(QWidget *parent = nullptr);
    ~TfrmVerificaBoletim() override;

protected:
    void firstShown() override;
    // Nothing is looked up without a number.
    bool mayRun() override;

private:
    void openSamples(vetra::db::Query &rows);

    QRadioButton *radioboletim = nullptr;
    QRadioButton *radioprotocolo = nullptr;
    QLineEdit *txtcodigo = nullptr;
    QLineEdit *txtdistrito = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btnsair = nullptr;
    vetra::ui::DbGrid *DBGrid1 = nullptr;
};
