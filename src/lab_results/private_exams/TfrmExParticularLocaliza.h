#pragma once
// "Exame Particular": the search of the private exam register, a member of the search family over
// the register's rows. The field and the way of matching are chosen from lists, the text typed;
// "&Localizar" lists the inquiry's exams that match in the exam screen, whose list the grid shows.
// "&OK" and "&Fechar" leave the exam screen on the row selected in the grid; "&Atualizar" lists
// every exam of the inquiry again.

#include "framework/SearchScreen.h"

class QPushButton;
class TfrmExParticular;

class TfrmExParticularLocaliza : public vetra::framework::SearchScreen
{
    Q_OBJECT

public:
    TfrmExParticularLocaliza(TfrmExParticular &exam, QWidget *parent = nullptr);
    ~TfrmExParticularLocaliza() override;

    void search() override;
    void actAtualizarExecute();

protected:
    // A code that is not a whole number finds nothing, and nothing is said.
    void refused() override {}

private:
    TfrmExParticular &m_exam;
    QPushButton *bmbLocalizar;
};
