#pragma once
// The parameter dialog of the blocks of a coverage area (302) and the rescue bulletins (392, 393):
// the district, then a coverage area and, per agent, a field agent of the district. OK is offered
// once an area (and, per agent, an agent) is selected; a user outside "SUP" runs the reports of
// the own district only.

#include "framework/HandOver.h"
#include "larval/records/reports/LarvalReportDocument.h"
#include "framework/ReportSelection.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmParam391 : public vetra::framework::ReportSelection, public vetra::framework::Receives<vetra::framework::ReportNumber>
{
    Q_OBJECT

public:
    explicit TfrmParam391(QWidget *parent = nullptr);

    void receive(const vetra::framework::ReportNumber &number) override;
    int reportNumber() const { return m_number; }

    // The district, area and agent chosen, with the session's treatment.
    vetra::larval::LarvalReportChoice choice() const;

    void rdgSelecaoClick();

protected:
    void firstShown() override;
    // OK: the district must be chosen and, outside "SUP", the user's own.
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void FormShow();
    void updateOk();
    bool perAgent() const;
    void fill(QTableWidget *grid, const QList<QVariantList> &rows);

    int m_number = 0;

    QComboBox *cbxDsidedis;
    QGroupBox *grbModulo;
    QLineEdit *edtNridetra;
    QLineEdit *edtDsidetra;
    QGroupBox *rdgSelecao;
    QRadioButton *rdbArea;
    QRadioButton *rdbAgente;
    QTableWidget *dbgQuarteirao;
    QTableWidget *dbgAgente;
    QPushButton *bitAtualizar;
    QPushButton *bitCancelar;
};
