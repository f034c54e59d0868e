#pragma once
// "Controle de Amostras": for the server's current month, each district's quota beside the
// samples of the current inquiry it keyed in and sent (district page) and those the laboratory
// received and released (laboratory page), as shaded horizontal bars. The sliders zoom and move
// each chart. Reads only.

#include "lab_intake/records/tracking/SampleControl.h"
#include "framework/ChartScreen.h"

class QAction;
class QPlainTextEdit;
class QTabWidget;

namespace vetra::chart {
class ChartView;
struct ChartModel;
}
namespace vetra::db {
class Database;
}

class TfrmDesempenhoDistrito : public vetra::framework::ChartScreen
{
    Q_OBJECT

public:
    explicit TfrmDesempenhoDistrito(QWidget *parent = nullptr);
    ~TfrmDesempenhoDistrito() override;

    // The bars of one page: categories in district order, the quota series (red) and the two
    // counts (green, yellow) with their names.
    static vetra::chart::ChartModel chartModel(const vetra::lab_intake::SampleControlFigures &figures,
                                               const QString &firstName, const QString &secondName);
    // "D.S. NORTE" ... "D.S. SUDESTE", then "CCZ".
    static QStringList groupLabels();

protected:
    void firstShown() override;

private:
    void FormShow();
    void actDistritoGraficoExecute();
    void actLaboratorioGraficoExecute();
    QWidget *makePage(const QString &name, vetra::chart::ChartView *chart, QPlainTextEdit *memo,
                      const QStringList &sliderNames);
    vetra::lab_intake::QuotaMonth currentMonth();

    vetra::db::Database &m_db;
    QAction *actImprimir = nullptr;
    QAction *actAjuda = nullptr;
    QAction *actFechar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    vetra::chart::ChartView *chtGeral = nullptr;
    vetra::chart::ChartView *chtGeral2 = nullptr;
    QPlainTextEdit *memDesempenho = nullptr;
    QPlainTextEdit *memDesempenhoLab = nullptr;
};
