#pragma once
// The older header screen of the spraying bulletins: one header at a time by number, in the
// mode style of the bit-button registers; after an insert it opens the sequence screen for the
// new bulletin's houses.

#include "platform/ui/Screen.h"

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
namespace vetra::ui {
class DateEdit;
}

class TfrmBorrifacao : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 46;

    explicit TfrmBorrifacao(QWidget *parent = nullptr);
    ~TfrmBorrifacao() override;

    QString vModo() const { return m_vModo; }

    QPlainTextEdit *memPrincipal;
    QWidget *grupo3;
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
    QWidget *grupo1;
    QPushButton *btnincluir;
    QPushButton *btnalterar;
    QPushButton *btnexcluir;
    QPushButton *btnconsultar;
    QPushButton *btnsair;
    QWidget *grupo4;
    QPushButton *btnok;
    QPushButton *btncancelar;
    QPushButton *btnfinalizar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AbreModo(const QString &mode, const QString &okCaption);
    void FechaModo();
    void LimpaCampos();
    void CarregaBoletim();
    bool ValidaCampos();
    void btnokClick();
    void IncluiRegistro();
    void AlteraRegistro();
    void ExcluiRegistro();
    void txtcatboleChange();
    void edtCodCategoriaExit();
    void txtdatborrExit();
    QString categoryCode() const;
    void info(const QString &text);

    vetra::db::Database &m_db;
    QString m_vModo;
    bool m_checkingCode = false;
};
