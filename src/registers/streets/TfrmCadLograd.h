#pragma once
// "Cadastro de Logradouro - ULQX0012": the older register of the auxiliary streets (zk740046),
// with mode buttons. Opened from a street lookup after "Sim" in the street-missing box; the
// caller sets the Tag that names it (1 TfrmSequencias, 2 TfrmBorrifSequencia, 3
// TfrmExameParticular, 5 TfrmBorrifaItens, 7 TfrmAtividadeCampoLeish) and the street name the
// user typed there, shows the register modally and reads handBack() afterwards:
//
//   TfrmCadLograd reg(this);
//   reg.setTag(7);
//   reg.setTypedStreet(dbeDescLograd->text());
//   if (reg.exec() == QDialog::Accepted)
//       ... apply *reg.handBack() (code "0", sequence "0", the street's type and name)
//
// Enter in the grid asks whether to fill the caller with the row: "Sim" closes with Accepted and
// the street in handBack() (with Tag 3 nothing is handed back and the register stays open);
// "Não" loads the row into the data fields for Alterar or Excluir. Every other close is Rejected.
// Screens of other subsystems open it through the screen registry with an AuxiliaryStreetChoice.

#include "framework/HandOver.h"
#include "framework/ModeButtonScreen.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetHandBack.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db
namespace vetra::ui {
class DbGrid;
}

class TfrmCadLograd : public vetra::framework::ModeButtonScreen,
                      public vetra::framework::Receives<vetra::registers::AuxiliaryStreetChoice>
{
    Q_OBJECT

public:
    // The street types offered; any other text may be typed.
    static const QStringList streetTypes;

    explicit TfrmCadLograd(QWidget *parent = nullptr);
    ~TfrmCadLograd() override;

    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    // The street name typed in the caller, for the search text.
    void setTypedStreet(const QString &name) { m_typedStreet = name; }
    std::optional<vetra::registers::StreetHandBack> handBack() const { return m_handBack; }
    void receive(const vetra::registers::AuxiliaryStreetChoice &choice) override;

    void btnverificarClick();
    // Enter in the grid.
    void DBGrid1KeyPress();

    QLineEdit *txtidlograd;
    QComboBox *txttipolograd;
    QLineEdit *txtlograd;
    QLineEdit *txtbairro;
    QLineEdit *txtconsultlograd;
    QPushButton *btnverificar;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *btnincluir;
    QPushButton *btnalterar;
    QPushButton *btnexcluir;
    QPushButton *btnconsultar;
    QPushButton *btnsair;
    QPushButton *btnok;
    QPushButton *btncancelar;
    QPushButton *btnfinalizar;

protected:
    void firstShown() override;
    // Fills the search text from the caller by Tag; Tag 7 also searches at once.
    virtual void FormShow();
    const QString &typedStreet() const { return m_typedStreet; }

    void modeOpened(const QString &) override;
    // The street in the fields, read again by its identifier.
    void readRowAgain() override;
    void LimpaCampos() override;
    // The three checks of every mode: false (message shown, focus set) at the first failure.
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;

private:
    // The street of that identifier read from the database into the fields; false when gone.
    bool showStreet(int id);
    // Alterar and Excluir: the checks, then the statement on the row that "Não" loaded, given
    // its identifier (none loaded: a conversion error, nothing written). False when a check
    // failed.
    bool execOnChosenRow(const std::function<void(vetra::db::Database &, int id)> &statement);
    QString tipo() const;

    int m_tag = 0;
    QString m_typedStreet;
    std::unique_ptr<vetra::db::Query> m_queZPDR;
    std::unique_ptr<vetra::db::Query> m_qryAuxiliar;
    std::optional<vetra::registers::StreetHandBack> m_handBack;
};
