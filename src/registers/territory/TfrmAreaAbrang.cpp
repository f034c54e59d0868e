/*
 * Builds a read-only coverage-area viewer on PromptDialog with a query of its own. Consultar
 * enables the district list and the grid. Each district the user picks closes the query and
 * reopens it on that district's areas. The query is closed again whenever the dialog ends.
 */
#include "registers/territory/TfrmAreaAbrang.h"

#include "registers/records/territory/TerritoryLists.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfrmAreaAbrang::TfrmAreaAbrang(QWidget *parent)
    : PromptDialog(parent)
    , queArea(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmAreaAbrang"));
    setWindowTitle(QStringLiteral("ZK74102   -   Área de Abrangência"));

    setButtonsOnTop();
    bitConsultar = makeButton(QStringLiteral("bitConsultar"), QStringLiteral("&Consultar"));
    bitImportar = makeButton(QStringLiteral("bitImportar"), QStringLiteral("&Importar"));
    bitImportar->setEnabled(false);
    addAtRowStart(bitConsultar);
    addAtRowStart(bitImportar);
    bitAjuda = addButton(QStringLiteral("bitAjuda"), QStringLiteral("&Ajuda"));
    bitSair = addButton(QStringLiteral("bitSair"), QStringLiteral("&Sair"));

    cbxDsidedis = makeField<QComboBox>(QStringLiteral("cbxDsidedis"));
    cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());
    // Index -1 starts the list with no district shown, so nothing is listed until one is picked.
    cbxDsidedis->setCurrentIndex(-1);
    cbxDsidedis->setEnabled(false);

    dbgQuarteirao = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgQuarteirao"), QStringLiteral("Áreas de Abrangência"));
    dbgQuarteirao->setColumns({{QStringLiteral("nrideaab"), QStringLiteral("Código")},
                               {QStringLiteral("dsideaab"), QStringLiteral("Descrição")},
                               {QStringLiteral("nrantaab"), QStringLiteral("Cód. Ant.")},
                               {QStringLiteral("tmideaab"), QStringLiteral("Dimensão")}});
    // The grid stays bound to this same query object across every close and reopen.
    dbgQuarteirao->bind(*queArea);
    dbgQuarteirao->setEnabled(false);

    auto *district = new QHBoxLayout;
    district->addWidget(makeLabel(QStringLiteral("Distrito Sanitário:"), cbxDsidedis));
    district->addWidget(cbxDsidedis, 1);
    addContent(district);
    addContent(dbgQuarteirao, 1);

    connect(bitConsultar, &QPushButton::clicked, this, &TfrmAreaAbrang::bitConsultarClick);
    // Sair rejects; Esc and any other way of closing also pass through done.
    connect(bitSair, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on the user's own choice, not on the setCurrentIndex made above.
    connect(cbxDsidedis, &QComboBox::activated, this, &TfrmAreaAbrang::cbxDsidedisChange);
}

TfrmAreaAbrang::~TfrmAreaAbrang() = default;

// Closes the area query on every ending, accepted or rejected, before the base closes the dialog.
void TfrmAreaAbrang::done(int result)
{
    queArea->close();
    PromptDialog::done(result);
}

void TfrmAreaAbrang::bitConsultarClick()
{
    cbxDsidedis->setEnabled(true);
    dbgQuarteirao->setEnabled(true);
    // Consultar works once: it disables itself after unlocking the district list and the grid.
    bitConsultar->setEnabled(false);
    cbxDsidedis->setFocus(Qt::OtherFocusReason);
}

void TfrmAreaAbrang::cbxDsidedisChange()
{
    // A district that is not one of the list leaves the list empty.
    queArea->close();
    const int district = vetra::registers::HealthDistricts::code(cbxDsidedis->currentText());
    vetra::registers::TerritoryLists::openDistrictAreas(*queArea, district);
}
