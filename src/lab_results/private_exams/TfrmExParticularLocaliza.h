#pragma once
// "Exame Particular": the search of the private exam register. The field and the way of matching
// are chosen from lists, the text typed; "&Localizar" lists the inquiry's exams that match in the
// exam screen, whose list the grid shows. "&OK" and "&Fechar" leave the exam screen on the row
// selected in the grid.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmExParticular;

namespace vetra::ui {
class DbGrid;
}

class TfrmExParticularLocaliza : public vetra::ui::Screen
{
    Q_OBJECT

public:
    TfrmExParticularLocaliza(TfrmExParticular &exam, QWidget *parent = nullptr);
    ~TfrmExParticularLocaliza() override;

    void actLocalizarExecute();
    void actAtualizarExecute();

private:
    TfrmExParticular &m_exam;
    QComboBox *cbbCampo;
    QLineEdit *medTexte;
    QComboBox *cbbCoincidir;
    QPushButton *bmbLocalizar;
    vetra::ui::DbGrid *dbgLocaliza;
};
