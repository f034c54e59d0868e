#pragma once
// "Consulta - ULQX0020": the current inquiry's received samples (bulletin with a protocol and a
// laboratory code) found by owner, street, house number, dog name or collection date, each an
// exact match; a key pressed in the grid opens the chosen sample's detail. Reads only.

#include "platform/ui/Screen.h"

#include <QVariantMap>

class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DateEdit;
class DbGrid;
}

class TfrmConsulta : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmConsulta(QWidget *parent = nullptr);
    ~TfrmConsulta() override;

    // The grid's current row by column name; empty without one.
    QVariantMap currentRow() const;

protected:
    void firstShown() override;

private:
    void btnokClick();
    void btncancelarClick();
    void DBGrid1KeyPress();

    vetra::db::Query *queZPDR = nullptr;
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
