/*
 * Builds the treatment archiving screen. Ok starts the shared archiving run, and Tratamento opens
 * the treatment list, whose picked campaign becomes this screen's chosen one. build takes the run
 * button first and the picker button second, and here the run button is placed inside the group.
 */
#include "larval/archiving/TForm1.h"

#include "larval/archiving/CampaignPicker.h"

#include <QPushButton>

TForm1::TForm1(QWidget *parent)
    : ArchivingScreen(vetra::larval::ArchiveKind::Treatment, parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Expurgo [Tratamento]"));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("&Ok"));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("&Tratamento"));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    build(Button1, Button2, true);
}

void TForm1::Button1Click()
{
    run();
}

void TForm1::Button2Click()
{
    TFrmNumTrat picker(this);
    if (picker.exec() == QDialog::Accepted && picker.chosen())
        choose(picker.chosen()->number, picker.chosen()->description);
}
