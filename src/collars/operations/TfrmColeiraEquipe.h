#pragma once
// "Libera coleiras para equipes.": the figures of one team and the release of ready collars from
// the district row to it, a form action of the pick-and-act family.

#include "collars/distribution/HubHandOver.h"
#include "collars/records/StockMove.h"
#include "framework/HandOver.h"
#include "framework/PickActionScreen.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vetra::ui {
class DatePicker;
}

class TfrmColeiraEquipe : public vetra::framework::PickActionScreen, public vetra::framework::Receives<vetra::collars::HubTeam>
{
    Q_OBJECT

public:
    explicit TfrmColeiraEquipe(QWidget *parent = nullptr);

    void receive(const vetra::collars::HubTeam &value) override;
    // The team chosen by the caller or by the team search: runs the code change.
    void setTeam(const QString &code, const QString &name = {});

    void carregaGrid();
    void bmpGravarClick();

protected:
    void reload() override { carregaGrid(); }

private:
    // The team and counts given, none beyond the district's ready collars.
    bool checks();
    void codeChanged();
    void quantityTyped(QSpinBox *spin);
    void openUndo();
    // The release refused at write time, after the figures are read again: the size's message
    // with the count as it is now.
    void refuseShortfall(const vetra::collars::StockRefused &refused);

    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPushButton *bmpLocalizar;
    vetra::ui::DatePicker *dtpFinal;
    QPushButton *bmpFiltraPorData;
    QTableWidget *stgPrincipal;
    QSpinBox *spePequena;
    QSpinBox *speMedia;
    QSpinBox *speGrande;
    vetra::ui::DatePicker *dtpDataOperacao;
    QPushButton *bmpGravar;
    QPushButton *BitBtn1;
    QPushButton *bmpFechar;

    vetra::collars::Collars m_district;
    vetra::collars::HubTeam m_hub;
};
