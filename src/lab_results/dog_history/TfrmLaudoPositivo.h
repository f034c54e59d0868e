#pragma once
// "Destino do Animal - Histórico", the earlier screen for a positive dog's history: a sample code
// of the current inquiry shows the dog and its rows, "&Atualizar" adds one and "&Excluir" deletes
// the one under the grid's cursor. District users cannot add after a row that ends the history,
// and deleting is for the ADM and SUP profiles.

#include "framework/ModeButtonScreen.h"
#include "lab_results/records/history/DogHistory.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vetra::db {
class Database;
}
namespace vetra::ui {
class DateEdit;
}

class TfrmLaudoPositivo : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    explicit TfrmLaudoPositivo(QWidget *parent = nullptr);

    // "a" adding (and consulting), "e" deleting, empty before a mode button was pressed.
    QString modo() const { return vModo(); }

protected:
    void modeOpened(const QString &mode) override;
    void LimpaCampos() override;
    // The fields' checks before an insert: the first failure's message and focus.
    bool ValidaCampos() override;
    void AlteraRegistro() override; // adds a row
    void ExcluiRegistro() override; // deletes the row under the grid's cursor
    void IncluiRegistro() override {}

private:
    void txtcodamostraExit();
    // The sample's occurrences, read again as leaving the code reads them.
    void readRowAgain() override { txtcodamostraExit(); }
    void fillGrid();
    QString itemOfCode(const QString &tpocorlaudo) const;

    vetra::db::Database &m_db;
    QDate m_today; // the server's date when the screen opened
    bool m_loaded = false;
    vetra::lab_results::HistorySample m_sample;
    QList<vetra::lab_results::OlderHistoryRow> m_rows;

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
