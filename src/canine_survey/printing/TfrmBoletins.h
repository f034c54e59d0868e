#pragma once
// Screen 086 "ULQX0006 - Boletins": prints the district's bulletins by number, protocol or
// collection period, lists the samples of pending (not worked) bulletins, prints the pending
// bulletins and, when asked, registers the date they were printed.

#include "framework/ReportSelection.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatePicker;
class DbGrid;
}

class TfrmBoletins : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    static constexpr int formTag = 86;

    explicit TfrmBoletins(QWidget *parent = nullptr);
    ~TfrmBoletins() override;

    vetra::db::Query &queZPDR() { return *m_queZPDR; }

protected:
    void firstShown() override;
    // "&Ok": the bulletins chosen above.
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void buildPending();
    void FormShow();
    void btnverificarpClick();
    void btnokpClick();

    std::unique_ptr<vetra::db::Query> m_queZPDR;

    QComboBox *cbxdistrito;
    QRadioButton *radioboletim;
    QLineEdit *txtboletim;
    QRadioButton *radioprotocolo;
    QLineEdit *txtprotocolo;
    QRadioButton *radioperiodo;
    vetra::ui::DatePicker *txtdataini;
    vetra::ui::DatePicker *txtdatafim;
    QPushButton *btnok;
    QPushButton *btnsair;

    QGroupBox *GroupBox2;
    QLineEdit *txtareabra;
    QComboBox *cbxmotrecu;
    QComboBox *cbxcatbole;
    QPushButton *btnverificarp;
    vetra::ui::DbGrid *DBGrid1;
    QRadioButton *radioboletimp;
    QLineEdit *txtboletimp;
    QRadioButton *radioperiodop;
    vetra::ui::DatePicker *txtdatainip;
    vetra::ui::DatePicker *txtdatafimp;
    QCheckBox *chkboletimp;
    QPushButton *btnokp;
};
