/*
 * A bare window titled Exporta DBF, 320 by 200, with no controls.
 */
#include "registers/territory/TfrmExportaDBF.h"

TfrmExportaDBF::TfrmExportaDBF(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmExportaDBF"));
    setWindowTitle(QStringLiteral("Exporta DBF"));
    resize(320, 200);
}
