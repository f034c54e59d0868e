#pragma once
// "034 - Pesquisa de inquerito canino.": finds the dog samples of any inquiry with their
// bulletins, agents, results, exams and history; shows counts and productivity in one status bar
// and the collar figures of the chosen team in a second one. District users are held to their
// own district by the search itself.

#include "canine_survey/records/search/CanineSearch.h"
#include "framework/SearchScreen.h"

#include <QElapsedTimer>
#include <QList>

class QDateEdit;
class QStatusBar;
class QTimer;

namespace vetra::canine_survey {
class CanineSearchModel;
}

// A search of the family over rows it reads itself (in slices, shown through a model of its own).
class TfrmPesquisaGeral_4 : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmPesquisaGeral_4(QWidget *parent = nullptr);
    ~TfrmPesquisaGeral_4() override;

    void FormShow();
    void search() override { bmpPesquisaClick(); }
    void bmpPesquisaClick();
    void bmpMultiCodigoClick();
    void dbgGeralTitleClick(int column);
    void BitBtn3Click();
    void mkeCodUsuarioExit();
    void edtQuarteiraoExit();
    // After the multiple-category dialog: the codes become the search's category condition.
    void MontaCondicaoMultiplosCodigos();
    // The rest of the search now (rows, history and exams), with the grid and bars updated: for
    // what needs every row.
    void completeCalculated();
    // Whether the rows after the first screen are still being read.
    bool filling() const;
    // "&Exportar pesquisa": the rows found into a dBase file; the screen closes after it.
    void ToolButton1Click();
    // "&Imprimir laudo - PAPEL A4": the laudos of every sample found, after the checks and the
    // audit rows.
    void ToolButton2Click();
    // "Rel. encoleiramento/BCMRI": the collar-team bonus report of the search's staff, opened
    // through the registry with the search's filters; refused without a search or its rows.
    void ToolButton4Click();

    vetra::canine_survey::CanineSearchModel *model() const { return m_model; }
    const vetra::canine_survey::CanineSearchSession &searchSession() const { return m_search; }
    QList<vetra::canine_survey::CategoryCode> categoryCodes() const { return m_codes; }
    QDateTime vDataServidor() const { return m_serverNow; }
    QString collarPanel(int index) const;

    QAction *ToolButton1; // "&Exportar pesquisa"
    QAction *ToolButton2; // "&Imprimir laudo - PAPEL A4"
    QAction *ToolButton3; // "&Sair"
    QAction *ToolButton4; // "Rel. encoleiramento/BCMRI"
    QComboBox *cbbDistrito;
    QLineEdit *edtProtocolo;
    QLineEdit *edtCodLab;
    QLineEdit *edtBoletim;
    QLineEdit *edtCodAmostra;
    QComboBox *cbbMatColetado;
    QComboBox *cbbResultado;
    QComboBox *cbbCategoria;
    QLineEdit *edtCodCategoria;
    QLineEdit *mkeDataPrevEntradaLab;
    QLineEdit *edtAreaAbragencia;
    QLineEdit *edtQuarteirao;
    QLineEdit *edtCodLogradouro;
    QLineEdit *edtLogradouro;
    QLineEdit *edtNumeroLograd;
    QLineEdit *edtNomeProprietario;
    QLineEdit *edtNomeCao;
    QLineEdit *edtLote;
    QComboBox *cbbColaborador;
    QLineEdit *mkeCodUsuario;
    QLineEdit *edtNomeUsuario;
    QPushButton *BitBtn3;
    QDateEdit *dttDataInicio;
    QDateEdit *dttDataFim;
    QPushButton *bmpPesquisa;
    QPushButton *bmpMultiCodigo;
    QTableView *dbgGeral;
    QLabel *lblExportando;
    QWidget *gugExportacao;
    QStatusBar *StatusBar1;
    QStatusBar *stbColeira;

protected:
    void firstShown() override;
    void hideEvent(QHideEvent *event) override;

private:
    vetra::canine_survey::CanineSearchFilter currentFilter() const;
    vetra::canine_survey::SearchUser currentUser() const;
    QWidget *fieldOf(vetra::canine_survey::FilterField field) const;
    void showRows();
    // One slice of the rows after the first screen, between the screen's events.
    void fillStep();
    void fillFinished();
    void layOutGrid();
    void stopFill();
    void fillStatusBars();
    void clearCollarPanels();

    vetra::canine_survey::CanineSearchModel *m_model;
    vetra::canine_survey::CanineSearchSession m_search;
    QList<vetra::canine_survey::CategoryCode> m_codes;
    QList<QLabel *> m_collarPanels;
    QTimer *m_fill;
    // Since the grid last learnt of new rows.
    QElapsedTimer m_sinceGridTold;
    QDateTime m_serverNow;
    bool m_laboratory = false;
};
