#pragma once
// "Multiplas categorias": picks category codes (census tracts, sampling areas, census-with-collar
// and collar-exchange rows) of several inquiries and districts for the canine-survey search,
// which hands it a CategoryCodeChoice.

#include "canine_survey/search/CategoryCodeChoice.h"
#include "framework/HandOver.h"
#include "framework/PromptDialog.h"

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmMultiplosCodigoCategoria : public vetra::framework::PromptDialog,
                                     public vetra::framework::Receives<vetra::canine_survey::CategoryCodeChoice>
{
    Q_OBJECT

public:
    explicit TfrmMultiplosCodigoCategoria(QWidget *parent = nullptr);

    void receive(const vetra::canine_survey::CategoryCodeChoice &choice) override { m_choice = choice; }

    void FormShow();
    void bmpPesquisarClick();
    void BitBtn3Click();
    void bmpLimparClick();
    void bmpCancelarClick();
    void bmpOkClick() { ok(); }

    // The codes of ltvDestino, in its order.
    QList<vetra::canine_survey::CategoryCode> chosenCodes() const;

    QComboBox *dblInquerito;
    QComboBox *dblDistrito;
    QPushButton *bmpPesquisar;
    QTreeWidget *ltvOrigem;
    QPushButton *BitBtn3;
    QTreeWidget *ltvDestino;
    QPushButton *bmpCancelar;
    QPushButton *bmpLimpar;
    QPushButton *bmpOK;

protected:
    void firstShown() override;
    void handOver() override;

private:
    void setChosen(const QList<vetra::canine_survey::CategoryCode> &codes);
    void fillInquiries();

    vetra::canine_survey::CategoryCodeChoice m_choice;
};
