#pragma once
// The older header screen of the spraying bulletins: one header at a time by number, in the
// mode style of the bit-button registers; after an insert it opens the sequence screen for the
// new bulletin's houses.

#include "framework/ModeButtonScreen.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDBLookUpEdit;

namespace vetra::db {
class Database;
}
namespace vetra::spraying {
struct OlderHeader;
}
namespace vetra::ui {
class DateEdit;
}

class TfrmBorrifacao : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 46;

    explicit TfrmBorrifacao(QWidget *parent = nullptr);
    ~TfrmBorrifacao() override;

protected:
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    // The bulletin shown, read again by its number.
    void readRowAgain() override;

private:
    void CarregaBoletim();
    void showBulletin(int number);
    bool categoryCodeGiven();
    void txtcatboleChange();
    void edtCodCategoriaExit();
    void txtdatborrExit();
    // The week of the date typed into the week field; false, the field as it was, when the date
    // has none. Throws ConversionError for a text that is no date.
    bool findWeek();
    // The focus leaving one of the bulletin's fields: the hint cleared and the field's look-up.
    void focusLost(QWidget *field);
    QString categoryCode() const;
    // The header as typed.
    vetra::spraying::OlderHeader typedHeader() const;

    QPlainTextEdit *memPrincipal;
    QLineEdit *txtnumbole;
    QLineEdit *txtareabrg;
    TDBLookUpEdit *txtdesabrg;
    vetra::ui::DateEdit *txtdatborr;
    QLineEdit *txtagesani;
    TDBLookUpEdit *txtdesage;
    QLineEdit *txtsemepid;
    QComboBox *txtcatbole;
    QLabel *lblCodCategoria;
    QLineEdit *edtCodCategoria;
    QLineEdit *txtnumsupe;
    TDBLookUpEdit *txtdessupe;
    QComboBox *txtnumsitu;

    vetra::db::Database &m_db;
    bool m_checkingCode = false;
};
