/*
 * Builds the warning Yes/No box and keeps its answer in static flags. handOver() sets them to 1
 * when "Sim" accepts, and clearAnswer() sets them to 0 on the first show and on "Não". The
 * spraying flag follows the main flag only while the caller name is "borrifacao".
 */
#include "registers/streets/TfrmMenssagem.h"

#include <QPushButton>

TfrmMenssagem::TfrmMenssagem(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmMenssagem"));
    setWindowTitle(QStringLiteral("Atenção"));

    setMessage(Icon::Warning,
               {QStringLiteral("Ocorreu um erro!"),
                QStringLiteral("1º  -  Verifique se o logradouro foi digitado corretamente "),
                QStringLiteral("e se consta na listagem de sua regional!"),
                QStringLiteral("2º  -  Se desejar verificar na base auxiliar clique \"Sim\"?")},
               QStringLiteral("Image1"), QStringLiteral("Label"));

    BitBtn1 = addOkButton(QStringLiteral("BitBtn1"), QStringLiteral("Sim"));
    // "Não" clears the answer; Esc does nothing, as before.
    BitBtn2 = addButton(QStringLiteral("BitBtn2"), QStringLiteral("Não"));
    setButtonsCentred();
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmMenssagem::BitBtn2Click);
}

bool TfrmMenssagem::forSpraying()
{
    // An exact, case-sensitive comparison with the stored caller name.
    return vChamadorMenssagem == QLatin1String("borrifacao");
}

void TfrmMenssagem::clearAnswer()
{
    vRespostaMenssagem = 0;
    if (forSpraying())
        vRespostaMenssagemBorrifacao = 0;
}

void TfrmMenssagem::handOver()
{
    vRespostaMenssagem = 1;
    if (forSpraying())
        vRespostaMenssagemBorrifacao = 1;
}

void TfrmMenssagem::BitBtn2Click()
{
    clearAnswer();
    // The flags are cleared before reject(), so a caller reading them after exec() sees 0.
    reject();
}
