#pragma once
// "Consulta - ULQX0020": the current inquiry's received samples (bulletin with a protocol and a
// laboratory code) found by owner, street, house number, dog name or collection date, each an
// exact match; a key pressed in the grid opens the chosen sample's detail. Reads only.

#include "framework/SearchScreen.h"

#include <QVariantMap>

class QLineEdit;
class QPushButton;

namespace vetra::ui {
class DateEdit;
}

class TfrmConsulta : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmConsulta(QWidget *parent = nullptr);
    ~TfrmConsulta() override;

    // The grid's current row by column name; empty without one.
    QVariantMap currentRow() const;

protected:
    void firstShown() override;
    // At least one criterion.
    bool mayRun() override;
    // The grid shows every column found, and the screen grows to show it.
    void searched() override;

private:
    void btncancelarClick();
    void DBGrid1KeyPress();

    QLineEdit *txtnomprop = nullptr;
    QLineEdit *txtdeslogr = nullptr;
    QLineEdit *txtnumende = nullptr;
    QLineEdit *txtnomecao = nullptr;
    vetra::ui::DateEdit *txtdatinic = nullptr;
    vetra::ui::DateEdit *txtdatfina = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancelar = nullptr;
    QPushButton *btnsair = nullptr;
    vetra::ui::DbGrid *DBGrid1 = nullptr;
};
