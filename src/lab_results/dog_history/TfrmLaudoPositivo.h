#pragma once
// "Destino do Animal - Histórico", the earlier screen for a positive dog's history: a sample code
// of the current inquiry shows the dog and its rows, "&Atualizar" adds one and "&Excluir" deletes
// the one under the grid's cursor. District users cannot add after a row that ends the history,
// and deleting is for the ADM and SUP profiles.
// No family: its mode buttons (Atualizar, Excluir, Consulta) are not the grouped family's four.

#include "lab_results/records/history/DogHistory.h"
#include "platform/ui/Screen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vetra::db {
class Database;
}
namespace vetra::ui {
class DateEdit;
}

class TfrmLaudoPositivo : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmLaudoPositivo(QWidget *parent = nullptr);

    // "a" adding (and consulting), "e" deleting, empty before a mode button was pressed.
    QString modo() const { return m_modo; }

private:
    void btnatualizarClick();
    void btnexcluirClick();
    void bmpConsultaClick();
    void btnokClick();
    void btncancelarClick();
    void btnfinalizarClick();
    void txtcodamostraExit();

    void enterMode(const QString &modo, const QString &okText);
    void clearFields();
    void fillGrid();
    bool loaded() const { return m_loaded; }
    // The fields' checks before an insert: the first failure's message and focus.
    bool checkFields();
    void insertRow();
    void deleteRow();
    QString itemOfCode(const QString &tpocorlaudo) const;

    vetra::db::Database &m_db;
    QString m_modo;
    QDate m_today; // the server's date when the screen opened
    bool m_loaded = false;
    vetra::lab_results::HistorySample m_sample;
    QList<vetra::lab_results::OlderHistoryRow> m_rows;

    QGroupBox *GroupBox1;
    QPushButton *btnatualizar;
    QPushButton *btnexcluir;
    QPushButton *bmpConsulta;
    QPushButton *btnsair;
    QGroupBox *GroupBox4;
    QPushButton *btnok;
    QPushButton *btncancelar;
    QPushButton *btnfinalizar;
    QGroupBox *groupbox3;
    QLineEdit *txtcodamostra;
    QLineEdit *txtboletim;
    QComboBox *txttipoocorrencia;
    vetra::ui::DateEdit *txtdataocorrencia;
    QTableWidget *DBGrid1;
    QLabel *lblAnimal;
    QLabel *lblProtocolo;
    QLabel *lblCodLaboratorio;
    QLabel *lblProprietario;
    QLabel *lblEndereco;
    QLabel *lblObservacao;
    QLineEdit *txtnuminca;
    QLineEdit *txtdescinca;
};
