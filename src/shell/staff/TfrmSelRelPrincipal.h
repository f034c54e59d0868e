#pragma once
// "Seleção de Relatório": district and period for one report, chosen by the Tag its opener sets.
// The report gets them as a ReportFilter; the dialog hides itself while the report's preview is
// open and closes afterwards. Tag 320 is the general users report; Tags 100 (returned samples), 1
// (dogs under follow-up sampling) and 7 (euthanised dogs) open the laboratory's reports through the
// screen registry, handing them the filter.

#include "framework/ReportSelection.h"

#include <functional>

namespace vetra::ui {
class DatePicker;
}

class TfrmSelRelPrincipal : public vetra::framework::ReportSelection
{
    Q_OBJECT

public:
    static constexpr int tagUsuarioRelGeral = 320;
    static constexpr int tagAmostrasDevolvidas = 100;
    static constexpr int tagPendenciaCanina = 1;
    static constexpr int tagAnimalEutanasiado = 7;

    // Creates and previews the report of one Tag over parent. An empty function takes the Tag's
    // report away.
    using Report = std::function<void(const vetra::framework::ReportFilter &filter, QWidget *parent)>;
    static void setReport(int tag, Report report);

    explicit TfrmSelRelPrincipal(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QComboBox *cbbDistrito;
    vetra::ui::DatePicker *dtpInicio;
    vetra::ui::DatePicker *dtpFim;
    QPushButton *BmpVisualizar;
    QPushButton *BitBtn1;

protected:
    // A Tag without a report does nothing.
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    int m_tag = 0;
};
