#pragma once
// "031 - Protocolo" of the older bulletin screen: a district packs its filter-paper bulletins
// without protocol, chosen in the search grid, into a protocol of at most 56 samples, charged to
// a month of the monthly quota table, whose pie shows the month's received, waiting and
// available samples. Generation goes through the intake rules (OlderProtocol.h).

#include "lab_intake/records/protocols/OlderProtocol.h"
#include "framework/MasterDetailView.h"

#include <QList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vetra::chart {
class ChartView;
}
namespace vetra::db {
class Database;
}
namespace vetra::ui {
class DateEdit;
}

class TfrmDistritoProtocolo : public vetra::framework::MasterDetailView
{
    Q_OBJECT

public:
    explicit TfrmDistritoProtocolo(QWidget *parent = nullptr);
    ~TfrmDistritoProtocolo() override;

protected:
    void firstShown() override;

private:
    void FormShow();
    void cbbCotaChange();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void bmpLimparClick();
    void clearList();

    vetra::db::Database &m_db;
    bool m_searched = false;
    QList<vetra::lab_intake::OlderQuotaItem> m_quotaItems;

    QAction *actImprimirProtocolo = nullptr;
    QAction *actExcluirProtocolo = nullptr;
    QAction *actFechar = nullptr;
    QLabel *lblNoticias = nullptr;
    QComboBox *cbbCota = nullptr;
    vetra::ui::DateEdit *txtdata = nullptr;
    QComboBox *cbbCategoria = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QRadioButton *radiofiltro = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QTableWidget *dbgSelecao = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QTableWidget *stgProtocolo = nullptr;
    QLineEdit *edtTotalBoletim = nullptr;
    QLineEdit *edtTotalAmostra = nullptr;
    QPushButton *bmpLimpar = nullptr;
    QPushButton *BitBtn4 = nullptr;
    vetra::chart::ChartView *Chart1 = nullptr;
};
