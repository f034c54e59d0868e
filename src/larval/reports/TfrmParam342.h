#pragma once
// The parameter dialog of most numbered larval reports: the campaign of the module, a period
// within the campaign, the species that makes an exam positive and the health district. Its OK
// runs the report that the menu's number names; the dialog stays open to run it again.

#include "framework/HandOver.h"
#include "larval/records/reports/LarvalReportDocument.h"
#include "framework/ReportSelection.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vetra::ui {
class DateEdit;
}

class TfrmParam342 : public vetra::framework::ReportSelection, public vetra::framework::Receives<vetra::framework::ReportNumber>
{
    Q_OBJECT

public:
    explicit TfrmParam342(QWidget *parent = nullptr);

    // The menu's number: sets the period, positivity and district list as the menu table says
    // and fills the period from the campaign when the period is used.
    void receive(const vetra::framework::ReportNumber &number) override;
    int reportNumber() const { return m_number; }

    // What the controls choose now, with the session's campaign for the report.
    vetra::larval::LarvalReportChoice choice() const;

protected:
    void firstShown() override;
    // OK: the menu's report, once a district is chosen.
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void FormShow();
    void checkDate(vetra::ui::DateEdit *edit, const QString &bound);
    bool districtChosen();

    int m_number = 0;
    QString m_startBound;
    QString m_endBound;

    QGroupBox *grbModulo;
    QLineEdit *edtNridepes;
    QLineEdit *edtDsidepes;
    QGroupBox *grbData;
    vetra::ui::DateEdit *mseDtini;
    vetra::ui::DateEdit *mseDtfim;
    QGroupBox *rdgPositiv;
    QList<QRadioButton *> m_species;
    QComboBox *cbxDsidedis;
    QPushButton *bitAtualizar;
    QPushButton *bitCancelar;
};
