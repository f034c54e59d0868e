#pragma once
// The searches of the bond, position and company registers: a field, a text and a way to
// match it over the register's own rows, Localizar, and OK, Atualizar, Ajuda and Sair.

#include "framework/SearchScreen.h"

namespace vetra::framework {

class CatalogueSearch : public SearchScreen
{
    Q_OBJECT

public:
    QComboBox *cbxCampo;
    QLineEdit *edtTexto;
    QComboBox *cbxCoincidir;
    QPushButton *bmpLocalizar;
    QPushButton *bitOk;
    QPushButton *bitAtualizar;
    QPushButton *bitAjuda;
    QPushButton *bitSair;
    vetra::ui::DbGrid *dbgConsulta;

protected:
    // Without a field or a match chosen Localizar does nothing.
    CatalogueSearch(ActionListScreen &owner, const QString &caption, const QList<SearchField> &fields,
                    const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent = nullptr);
};

} // namespace vetra::framework
