/*
 * Shows the health districts in a list, with a fixed central entry first and then the entries from
 * HealthDistricts. Only the Sair button is connected here, and it closes the dialog by rejecting
 * it.
 */
#include "registers/territory/TfrmDistrito.h"

#include "registers/records/territory/HealthDistricts.h"

#include <QListWidget>
#include <QPushButton>

TfrmDistrito::TfrmDistrito(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmDistrito"));
    setWindowTitle(QStringLiteral("001 - Distrito Sanitário"));

    lbxDistrito = makeField<QListWidget>(QStringLiteral("lbxDistrito"), QStringLiteral("Distritos Sanitários"));
    // Added before the district items, so the central entry is always row 0.
    lbxDistrito->addItem(QStringLiteral("0000 - NEBU CENTRAL"));
    lbxDistrito->addItems(vetra::registers::HealthDistricts::items());
    addContent(lbxDistrito, 1);
    bitAjuda = addButton(QStringLiteral("bitAjuda"), QStringLiteral("&Ajuda"));
    bitSair = addButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));
    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
}
