#pragma once
// "Atenção": the Yes/No box an address screen shows when a typed street is not in the standard
// street database. The answer is kept in process-wide flags that the callers read after the box
// closes (exec() also returns Accepted for "Sim"):
//   vRespostaMenssagem            1 after "Sim", 0 after "Não" or a close; every caller reads it
//   vRespostaMenssagemBorrifacao  the same, kept only while vChamadorMenssagem is "borrifacao"
// vChamadorMenssagem is the caller's name, set by the callers that set one and kept until the
// next one does; the box clears the flags each time it opens, so an old "Sim" never leaks into
// a later caller.

#include "framework/PromptDialog.h"

#include <QString>

class QPushButton;

class TfrmMenssagem : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    static inline QString vChamadorMenssagem;
    static inline quint8 vRespostaMenssagem = 0;
    static inline quint8 vRespostaMenssagemBorrifacao = 0;

    explicit TfrmMenssagem(QWidget *parent = nullptr);

    QPushButton *BitBtn1; // "Sim"
    QPushButton *BitBtn2; // "Não"

protected:
    void firstShown() override { clearAnswer(); }
    void handOver() override;

private:
    void BitBtn2Click();
    void clearAnswer();
    static bool forSpraying();
};
