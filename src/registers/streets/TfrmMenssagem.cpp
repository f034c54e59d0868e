#include "registers/streets/TfrmMenssagem.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmMenssagem::TfrmMenssagem(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmMenssagem"));
    setWindowTitle(QStringLiteral("Atenção"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));

    auto *lines = new QVBoxLayout;
    const char *texts[] = {
        "Ocorreu um erro!",
        "1º  -  Verifique se o logradouro foi digitado corretamente ",
        "e se consta na listagem de sua regional!",
        "2º  -  Se desejar verificar na base auxiliar clique \"Sim\"?",
    };
    int n = 1;
    for (const char *text : texts) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("Label%1").arg(n++));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        lines->addWidget(label);
    }

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Sim"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Não"));

    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(lines, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMenssagem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmMenssagem::BitBtn2Click);
}

void TfrmMenssagem::showEvent(QShowEvent *event)
{
    vetra::ui::Screen::showEvent(event);
    FormShow();
}

bool TfrmMenssagem::forSpraying()
{
    return vChamadorMenssagem == QLatin1String("borrifacao");
}

void TfrmMenssagem::clearAnswer()
{
    vRespostaMenssagem = 0;
    if (forSpraying())
        vRespostaMenssagemBorrifacao = 0;
}

void TfrmMenssagem::FormShow()
{
    clearAnswer();
}

void TfrmMenssagem::BitBtn1Click()
{
    vRespostaMenssagem = 1;
    if (forSpraying())
        vRespostaMenssagemBorrifacao = 1;
    accept();
}

void TfrmMenssagem::BitBtn2Click()
{
    clearAnswer();
    reject();
}
