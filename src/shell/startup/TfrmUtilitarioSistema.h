#pragma once
// The system utility window: the user register before any module is chosen. There is no way
// back from it: closing it ends the program.

#include "framework/PromptDialog.h"

class QToolButton;

class TfrmUtilitarioSistema : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    explicit TfrmUtilitarioSistema(QWidget *parent = nullptr);

    // Caption and status panels from the session; runs when the window is shown.
    void FormShow();

    void done(int result) override;

protected:
    void firstShown() override;

private:
    void tbtCadastroUsuarioClick();
};
