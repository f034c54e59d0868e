#pragma once
// "043 - Emissão de Laudos": the older laboratory reports of confirmed samples for one district and
// one criterion (bulletin, protocol or collection period), of the class chosen; it can record the
// emission date of the criterion's samples first. A side panel lists the confirmed samples of the
// user's own district whose emission was never recorded, with a red or green mark.

#include "lab_results/records/laudo/OlderLaudo.h"
#include "framework/ReportSelection.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vetra::ui {
class DatePicker;
}

class TfrmLaudo : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmLaudo(QWidget *parent = nullptr);

    QComboBox *cbxdistrito;
    QRadioButton *radioboletim;
    QLineEdit *txtboletim;
    QRadioButton *radioprotocolo;
    QLineEdit *txtprotocolo;
    QRadioButton *radioperiodo;
    vetra::ui::DatePicker *txtdataini;
    vetra::ui::DatePicker *txtdatafim;
    QCheckBox *chkemirelat;
    QRadioButton *radionegativo;
    QRadioButton *radiopositivo;
    QRadioButton *radiomonduv;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QFrame *Shape1;
    QComboBox *cbxresamos;
    QPushButton *SpeedButton1;
    QTableWidget *DBGrid1;

    void FormShow();
    void SpeedButton1Click();
    // Enter on a row of the list.
    void DBGrid1KeyPress();

    // What the controls select now (the inquiry is the session's).
    vetra::lab_results::OlderLaudoSelection selection() const;
    // The mark's colour: red with samples not printed, green without.
    QColor markColour() const;

protected:
    void firstShown() override;
    // "&Ok": checks the criterion, records the emission when asked, then previews the laudos.
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void setMark(const QColor &colour);
    QList<vetra::lab_results::NotPrintedLaudo> m_notPrinted;
    QColor m_mark;
};
