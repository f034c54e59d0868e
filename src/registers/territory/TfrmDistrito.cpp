#include "registers/territory/TfrmDistrito.h"

#include "registers/records/territory/HealthDistricts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDistrito::TfrmDistrito(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmDistrito"));
    setWindowTitle(QStringLiteral("001 - Distrito Sanitário"));

    lbxDistrito = makeField<QListWidget>(QStringLiteral("lbxDistrito"), QStringLiteral("Distritos Sanitários"));
    lbxDistrito->addItem(QStringLiteral("0000 - NEBU CENTRAL"));
    lbxDistrito->addItems(vetra::registers::HealthDistricts::items());
    bitAjuda = makeButton(QStringLiteral("bitAjuda"), QStringLiteral("&Ajuda"));
    bitSair = makeButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbxDistrito, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitAjuda);
    buttons->addWidget(bitSair);
    layout->addLayout(buttons);
}
