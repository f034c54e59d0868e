#pragma once
// "034 - Pesquisa de inquerito canino.": finds the dog samples of any inquiry with their
// bulletins, agents, results, exams and history; shows counts and productivity in one status bar
// and the collar figures of the chosen team in a second one. District users are held to their
// own district by the search itself.

#include "canine_survey/records/search/CanineSearch.h"
#include "canine_survey/search/CanineRowsFeed.h"
#include "framework/SearchScreen.h"

#include <QList>
#include <utility>

class QStatusBar;

namespace vetra::ui {
class DatePicker;
}

namespace vetra::framework {
class StaffPicker;
}

namespace vetra::canine_survey {
class CanineSearchFigures;
class CategoryCodesFilter;
class ExportProgress;
}

// A search of the family over rows it reads itself (fed in slices, shown through a model of its own).
class TfrmPesquisaGeral_4 : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    explicit TfrmPesquisaGeral_4(QWidget *parent = nullptr);
    ~TfrmPesquisaGeral_4() override;

    void FormShow();
    void search() override { bmpPesquisaClick(); }
    void bmpPesquisaClick();
    void dbgGeralTitleClick(int column);
    void edtQuarteiraoExit();
    // Whether the rows after the first screen are still being read.
    bool filling() const { return m_feed->reading(); }
    // "&Exportar pesquisa": the rows found into a dBase file; the screen closes after it.
    void ToolButton1Click();
    // "&Imprimir laudo - PAPEL A4": the laudos of every sample found, after the checks and the
    // audit rows.
    void ToolButton2Click();
    // "Rel. encoleiramento/BCMRI": the collar-team bonus report of the search's staff, opened
    // through the registry with the search's filters; refused without a search or its rows.
    void ToolButton4Click();

    const vetra::canine_survey::CanineSearchSession &searchSession() const { return m_feed->session(); }
    QList<vetra::canine_survey::CategoryCode> categoryCodes() const;

    QAction *ToolButton1; // "&Exportar pesquisa"
    QAction *ToolButton2; // "&Imprimir laudo - PAPEL A4"
    QAction *ToolButton3; // "&Sair"
    QAction *ToolButton4; // "Rel. encoleiramento/BCMRI"
    QComboBox *cbbDistrito;
    QLineEdit *edtProtocolo;
    QLineEdit *edtBoletim;
    QComboBox *cbbMatColetado;
    QComboBox *cbbResultado;
    QComboBox *cbbCategoria;
    QLineEdit *edtCodCategoria;
    QLineEdit *mkeDataPrevEntradaLab;
    QLineEdit *edtAreaAbragencia;
    QLineEdit *edtQuarteirao;
    QLineEdit *edtCodLogradouro;
    QLineEdit *edtNumeroLograd;
    QComboBox *cbbColaborador;
    vetra::ui::DatePicker *dttDataInicio;
    vetra::ui::DatePicker *dttDataFim;
    QPushButton *bmpPesquisa;
    QPushButton *bmpMultiCodigo;
    QTableView *dbgGeral;
    QStatusBar *StatusBar1;

protected:
    void firstShown() override;
    void hideEvent(QHideEvent *event) override;

private:
    vetra::canine_survey::CanineSearchFilter currentFilter();
    vetra::canine_survey::SearchUser currentUser() const;
    QWidget *fieldOf(vetra::canine_survey::FilterField field) const;

    vetra::canine_survey::CanineRowsFeed *m_feed;
    vetra::canine_survey::CanineSearchFigures *m_figures;
    vetra::canine_survey::CategoryCodesFilter *m_categoryCodes;
    vetra::canine_survey::ExportProgress *m_export;
    vetra::framework::StaffPicker *m_staff;
    // The typed filters read as typed, without surrounding spaces.
    QList<std::pair<QString vetra::canine_survey::CanineSearchFilter::*, QLineEdit *>> m_typed;
    QDateTime m_serverNow;
    bool m_laboratory = false;
};
