#pragma once
// "631 - Estatística de Produção": seven counts of the larval-survey and vector-treatment work
// keyed in over a period and a district, shown and kept in the local table "estatist.DBF" for
// report 411. Any change of the inputs disables the printout until the next calculation.

#include "framework/ExportScreen.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vetra::ui {
class DatePicker;
}

class TfrmESTAT_PROD : public vetra::framework::ExportScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 631;
    explicit TfrmESTAT_PROD(QWidget *parent = nullptr);

    // The statistics table of the export folder.
    static QString tablePath();

public slots:
    void bitImprimeClick();
    void cbxDsidedisChange();
    void RadioGroup1Click();
    void dttmpikDtiniChange();
    void dttmpikDtfinChange();

protected:
    // "&OK": the district chosen, then the counts written one by one; the printout follows.
    // Errors reach the application's error box and leave the printout disabled.
    bool ready() override;
    void write() override;
    QString doneMessage() const override { return {}; }
    void done() override;
    void failed(const std::exception &) override { throw; }

private:
    vetra::ui::DatePicker *dttmpikDtini;
    vetra::ui::DatePicker *dttmpikDtfin;
    QComboBox *cbxDsidedis;
    QRadioButton *rbTodos;
    QRadioButton *rbPE;
    QList<QLineEdit *> m_edits; // Edit1 to Edit7
    QPushButton *BitOk;
    QPushButton *bitImprime;
    QPushButton *BitFechar;
};
