#pragma once
// The hub's collar bank page, kept behind a hidden tab: the bank totals of the user's district and
// the transfer of bank collars to another district. Its "Perda/Devolução", "Fracionar grande..."
// and "&Sair" are run by the hub, which owns the dialogs' openers.

#include "collars/records/StockMove.h"

#include <QWidget>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatePicker;
class DbGrid;
}

namespace vetra::collars {

class BankPage : public QWidget
{
    Q_OBJECT

public:
    explicit BankPage(QWidget *parent = nullptr);
    ~BankPage() override;

    // The totals grid: the ready collars of the district's active bank rows, per size.
    void loadTotals();
    // The totals as last loaded; zero before the first load.
    Collars totals();

    // "Gravar": the transfer to the district chosen.
    void btnGravarClick();
    // "Localizar...": the team search, answering into the team fields.
    void btnLocalizarClick();
    // "&Cancelar".
    void clearInputs();

    vetra::db::Query &qryBancoTotais() { return *m_qryBancoTotais; }

    vetra::ui::DbGrid *dbgBancoTotais;
    QRadioButton *rdbEnviarDistrito;
    QRadioButton *rdbEnviarEquipe;
    QComboBox *cbbBancoDistrito;
    QLineEdit *mkeBancoIdEquipe;
    QLineEdit *mkeBancoNomeEquipe;
    QPushButton *btnBancoLocalizar;
    vetra::ui::DatePicker *dtpBancoDataLiberacao;
    // "Coleiras para transfeerência:".
    QSpinBox *speBancoPequena;
    QSpinBox *speBancoMedia;
    QSpinBox *speBancoGrande;
    QPushButton *btnBancoGravar;
    QPushButton *btnBancoPerdaDevolucao;
    QPushButton *btnBancoFracionar;
    QPushButton *btnBancoCancelar;
    QPushButton *btnBancoSair;

private:
    std::unique_ptr<vetra::db::Query> m_qryBancoTotais;
    QButtonGroup *m_destination;
    bool m_loaded = false;
};

} // namespace vetra::collars
