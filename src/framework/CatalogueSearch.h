#pragma once
// The searches of the bond, position and company registers: a field, a text and a way to
// match it; Localizar reopens the register's own query on the rows found, and the grid shows
// that query, so the row the search leaves current is the register's current row.

#include "platform/ui/DbGrid.h"
#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::framework {

class ActionListScreen;

class CatalogueSearch : public vetra::ui::Screen
{
    Q_OBJECT

public:
    enum class Match { AnyPart, Whole, Start };
    // How a column is compared. Code: a whole number, "Campo Inteiro" by equality of numbers;
    // Text: "Campo Inteiro" by equality; Pattern: "Campo Inteiro" as a LIKE without wildcards.
    // Texts compare without regard to case.
    enum class Kind { Code, Text, Pattern };
    struct Field
    {
        QString caption;
        // From the member's fixed list, never from the user.
        QString column;
        Kind kind;
    };

    // "Localizar": reopens the register's query on the rows whose field matches the trimmed
    // text. A code that is not a whole number gets "Texto invalido para este tipo de pesquisa!"
    // and every row. Without a field or a match chosen nothing happens.
    void bmpLocalizarClick();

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
    CatalogueSearch(ActionListScreen &owner, const QString &caption, const QList<Field> &fields,
                    const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ActionListScreen &m_owner;
    QList<Field> m_fields;
};

} // namespace vetra::framework
