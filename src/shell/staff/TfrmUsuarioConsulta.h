#pragma once
// "Consulta": the user register's search. Its grid shows the register's own query, so whatever
// the search finds or points at is the register's current row.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::framework {
class ActionListScreen;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmUsuarioConsulta : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmUsuarioConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent = nullptr);

    // "&Localizar".
    void bmpLocalizarClick();

    QComboBox *cbxCampo;
    QLineEdit *edtTexto;
    QPushButton *bmpLocalizar;
    QPushButton *bitOk;
    vetra::ui::DbGrid *dbgConsulta;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Positions the register on the first row whose column starts with the text.
    void edtTextoKeyUp();

    vetra::framework::ActionListScreen &m_owner;
};
