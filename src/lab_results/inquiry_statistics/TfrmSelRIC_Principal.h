#pragma once
// The selection dialog of the canine-inquiry statistics: district, reference year and month for
// the report its Tag names (3 RELIC003, 4 RELIC004, 51 RELIC005.1, 52 RELIC005.2). It stays open
// so several reports can be previewed in turn.

#include "lab_results/records/reports/RicLab.h"
#include "framework/ReportSelection.h"

class QComboBox;
class QPushButton;

class TfrmSelRIC_Principal : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    explicit TfrmSelRIC_Principal(QWidget *parent = nullptr);

    static inline const QString noDistrict = QStringLiteral("Por favor, informe o distrito desejado");
    static inline const QString noYear = QStringLiteral("Por favor, informe o ano desejado");
    static inline const QString noMonth = QStringLiteral("Por favor, informe o mês desejado");

    // The caption the menu action gives the dialog of a Tag; empty for another Tag.
    static QString captionOf(int tag);

    QComboBox *cbbDistrito;
    QComboBox *cbbAno;
    QComboBox *cbbMes;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;

    void BitBtn2Click();

protected:
    void firstShown() override;
    void run(const vetra::framework::ReportFilter &filter) override;
};
