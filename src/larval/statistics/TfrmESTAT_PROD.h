#pragma once
// "631 - Estatística de Produção": seven counts of the larval-survey and vector-treatment work
// keyed in over a period and a district, shown and kept in the local table "estatist.DBF" for
// report 411. Any change of the inputs disables the printout until the next calculation.

#include "platform/ui/Screen.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmESTAT_PROD : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formTag = 631;
    explicit TfrmESTAT_PROD(QWidget *parent = nullptr);

    // The statistics table of the export folder.
    static QString tablePath();

public slots:
    void BitOkClick();
    void bitImprimeClick();
    void cbxDsidedisChange();
    void RadioGroup1Click();
    void dttmpikDtiniChange();
    void dttmpikDtfinChange();

private:
    QDateEdit *dttmpikDtini;
    QDateEdit *dttmpikDtfin;
    QComboBox *cbxDsidedis;
    QRadioButton *rbTodos;
    QRadioButton *rbPE;
    QList<QLineEdit *> m_edits; // Edit1 to Edit7
    QPushButton *BitOk;
    QPushButton *bitImprime;
    QPushButton *BitFechar;
};
