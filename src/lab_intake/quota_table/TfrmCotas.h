#pragma once
// The monthly quota table of the current inquiry (zk740047): one row per month with the quota of
// each district and of the animal-control centre, drawn as bars and as a pie, transfers between
// two quotas of a month, a grid of the inquiry's months, a month search and the print.
// Inserting, changing and deleting follow the group's rights on the quota form.

#include "framework/ActionListScreen.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vetra::chart {
class ChartView;
}
namespace vetra::ui {
class DbEdit;
class DbGrid;
} // namespace vetra::ui

class TfrmCotas : public vetra::framework::ActionListScreen
{
    Q_OBJECT

public:
    // The menu Tag of the quota form ("Cotas por Distrito"), whose group rights the screen follows.
    static constexpr int formTag = 38;

    explicit TfrmCotas(QWidget *parent = nullptr);
    ~TfrmCotas() override;

    int referenceYear() const { return m_year; }

protected:
    void firstShown() override;
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    bool mayDropPending() override;
    QWidget *firstField() const override;
    void actNovoExecute() override;
    void actCancelarExecute() override;
    void actAtualizarExecute() override;
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    qint64 newKey() override;
    QVariantList numberingScope() override;
    void showSaveError(const std::exception &error) override;
    void afterSave(bool inserted) override;
    void reopenAfterSave(bool inserted) override;
    QString deleteQuestion() const override;

private:
    void cbbMesActivated(int index);
    void localizaCotas();
    void transferirCota();
    void remanejar();
    void consultar();
    void imprimir();
    // A report of the RIC family; an error box when none of that class is registered.
    void openReport(const QString &reportClass);
    // Reopens the inquiry's rows of month (and year); false, and nothing loaded, when none.
    bool loadMonth(int month, int year);
    void reopenAll();
    // The month lists, the total and both charts from the current row.
    void drawCurrent();
    void drawCharts();
    void refreshTotal();
    QList<qint64> editedQuotas() const;
    int chosenMonth() const;

    int m_year = 0;
    QList<vetra::ui::DbEdit *> m_quotaEdits;
    QStringList m_shortNames;
    QComboBox *cbbMes;
    QLineEdit *edtTotalCota;
    vetra::chart::ChartView *GraficoCotas;
    QGroupBox *GroupBox2;
    QComboBox *cbbMesRemanejamento;
    QComboBox *cbbOrigem;
    QLineEdit *edtQuantidadeCota;
    QComboBox *cbbDestino;
    QPushButton *BmpTransferencia;
    QPushButton *bmpRemanejar;
    vetra::chart::ChartView *Chart2;
    QLineEdit *edtTotalPizza;
    vetra::ui::DbGrid *DBGrid1;
};
