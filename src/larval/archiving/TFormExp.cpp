/*
 * Builds the survey archiving screen. BitBtn1 (Ok) starts the shared archiving run, and Button1
 * opens the survey list, whose picked campaign becomes the chosen one. Unlike the treatment
 * screen, the run button is not placed inside the group.
 */
#include "larval/archiving/TFormExp.h"

#include "larval/archiving/CampaignPicker.h"

#include <QPushButton>

TFormExp::TFormExp(QWidget *parent)
    : ArchivingScreen(vetra::larval::ArchiveKind::Survey, parent)
{
    setObjectName(QStringLiteral("FormExp"));
    setWindowTitle(QStringLiteral("Expurgo [Pesquisa]"));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("&Pesquisa"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Ok"));
    connect(Button1, &QPushButton::clicked, this, &TFormExp::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExp::BitBtn1Click);
    build(BitBtn1, Button1, false);
}

void TFormExp::Button1Click()
{
    TFrmNumPesq picker(this);
    if (picker.exec() == QDialog::Accepted && picker.chosen())
        choose(picker.chosen()->number, picker.chosen()->description);
}

void TFormExp::BitBtn1Click()
{
    run();
}
