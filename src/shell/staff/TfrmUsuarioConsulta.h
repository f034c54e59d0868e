#pragma once
// "Consulta": the user register's search. Its grid shows the register's own query, so whatever
// the search finds or points at is the register's current row.

#include "framework/SearchScreen.h"

class TfrmUsuarioConsulta : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmUsuarioConsulta(vetra::framework::ActionListScreen &owner, QWidget *parent = nullptr);

    // "&Localizar": an empty text only goes to the register's first row.
    void search() override;

    QComboBox *cbxCampo;
    QLineEdit *edtTexto;
    QPushButton *bmpLocalizar;
    QPushButton *bitOk;
    vetra::ui::DbGrid *dbgConsulta;

private:
    // Positions the register on the first row whose column starts with the text.
    void edtTextoKeyUp();
};
