#pragma once
// "644 - Índices": the district's three split indices.

#include "framework/PromptDialog.h"

class QLineEdit;
class QPushButton;

class TfrmColeiraIndices : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmColeiraIndices(QWidget *parent = nullptr);

protected:
    // The checks warn rather than refuse, so they run here, before the question.
    bool confirmed() override;
    void handOver() override;

private:
    void total();

    QLineEdit *mkePequena;
    QLineEdit *mkeMedia;
    QLineEdit *mkeGrande;
    QLineEdit *mkeTotal;
    QPushButton *bmpAlterar;
    QPushButton *bmpSair;
};
