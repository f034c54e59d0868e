#pragma once
// "035 - Histórico do Animal": what happened to a dog after its sample, entered by districts and
// the animal-control centre. A closed case stays closed, code 12 is the centre's, and only the
// district that entered a row may change or delete it.
// No family: its rows come from the history records into a plain grid, with actions of its own.

#include "lab_results/records/history/DogHistory.h"
#include "platform/ui/Screen.h"

class QAction;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace vetra::db {
class Database;
}
namespace vetra::ui {
class DateEdit;
}

class TfrmHistoricoAnimal : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 35;

    explicit TfrmHistoricoAnimal(QWidget *parent = nullptr);

    enum class Mode { Browsing, Adding, Changing };
    Mode mode() const { return m_mode; }

private:
    // leaving: the user is leaving the code, and the platform gives the focus back once for a
    // code not found; an action that reads the code keeps the focus there every time.
    void edtAmostraExit(bool leaving = false);
    // False, after saying so, when the typed date is not one.
    bool mkeDataOcorrenciaExit();
    void qryPrincipalAfterScroll();
    void actNovoExecute();
    void actAlterarExecute();
    void actDeletarExecute();
    void actAtualizarExecute();
    void actConsultarExecute();
    void actGravarExecute();
    void actCancelarExecute();
    void actImprimirExecute();

    // The code question; empty when cancelled.
    QString askCode();
    void clearType();
    void setMode(Mode mode);
    void fillGrid();
    int selectedRow() const;

    vetra::db::Database &m_db;
    Mode m_mode = Mode::Browsing;
    bool m_loaded = false;
    vetra::lab_results::HistoryDog m_dog;
    QList<vetra::lab_results::HistoryRow> m_rows;
    int m_changing = -1;

    QAction *actNovo;
    QAction *actAlterar;
    QAction *actDeletar;
    QAction *actAtualizar;
    QAction *actGravar;
    QAction *actCancelar;
    QAction *actConsultar;
    QAction *actImprimir;
    QAction *actSair;
    QLineEdit *edtAmostra;
    QComboBox *cbbTipoOcorrencia;
    vetra::ui::DateEdit *mkeDataOcorrencia;
    QLineEdit *edtDistrito;
    QLineEdit *edtBoletim;
    QLineEdit *edtProtocolo;
    QLineEdit *edtCodLab;
    QLineEdit *edtNomeAnimal;
    QLineEdit *edtNomeProprietario;
    vetra::ui::DateEdit *mkeDataColeta;
    QLineEdit *edtResult;
    QTableWidget *dbgPrincipal;
    QWidget *lblDistrito;
    bool m_codeTyped = false;
};
