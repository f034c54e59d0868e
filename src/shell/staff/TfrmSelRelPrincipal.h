#pragma once
// "Seleção de Relatório": district and period for one report, chosen by the Tag its opener sets.
// The dialog writes vDataInicialRel, vDataFinalRel and vDistritoRel, hides itself while the
// report's preview is open and closes afterwards. Tag 320 is the general users report; the
// laboratory's reports plug in their own Tags with setReport().

#include "platform/ui/Screen.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;

class TfrmSelRelPrincipal : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int tagUsuarioRelGeral = 320;

    // Creates and previews the report of one Tag; reads the dialog's controls. An empty
    // function takes the Tag's report away.
    using Report = std::function<void(TfrmSelRelPrincipal &dialog)>;
    static void setReport(int tag, Report report);

    explicit TfrmSelRelPrincipal(QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // "&Visualizar Impressão...".
    void BmpVisualizarClick();

    QComboBox *cbbDistrito;
    QDateEdit *dtpInicio;
    QDateEdit *dtpFim;
    QPushButton *BmpVisualizar;
    QPushButton *BitBtn1;

private:
    int m_tag = 0;
};
