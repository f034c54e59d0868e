/*
 * Builds the selection dialog for the block report: a district list, four code lists and a run
 * button. Whenever the district changes, cbbDistritoExit reloads the area list for that district
 * and also reloads the type, status and cycle lists. When run, the dialog turns the filter into a
 * report Selection and opens the report's modal preview.
 */
#include "registers/territory/Tfrmzk740008_Sel_Quadra.h"

#include "registers/records/territory/BlockRegister.h"

#include <QComboBox>

using vetra::framework::ReportFilter;
using vetra::registers::BlockRegister;

Tfrmzk740008_Sel_Quadra::Tfrmzk740008_Sel_Quadra(QWidget *parent)
    : ReportSelection(QStringLiteral("Configuração..."), parent)
{
    setObjectName(QStringLiteral("frmzk740008_Sel_Quadra"));
    cbbDistrito = addDistrictList({QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:")},
                                  {QStringLiteral("0000 - KOLVA / CCZ / BAXEL")});
    cbbArea = addCodeList({QStringLiteral("cbbArea"), QStringLiteral("Área abrangência:")});
    cbbTipo = addCodeList({QStringLiteral("cbbTipo"), QStringLiteral("Tipo:")});
    cbbStatus = addCodeList({QStringLiteral("cbbStatus"), QStringLiteral("Status:")});
    cbbCiclo = addCodeList({QStringLiteral("cbbCiclo"), QStringLiteral("Ciclo:")});
    BitBtn2 = addRunButton(QStringLiteral("BitBtn2"), QStringLiteral("Visualozar impresão..."));
    resize(420, 220);

    // The area list follows the district as soon as one is chosen.
    connect(cbbDistrito, &QComboBox::currentIndexChanged, this, &Tfrmzk740008_Sel_Quadra::cbbDistritoExit);
    // Called once here so the lists are filled before any district change fires the signal.
    cbbDistritoExit();
}

void Tfrmzk740008_Sel_Quadra::cbbDistritoExit()
{
    // A blank district text leaves the area list as it is. A text without a readable code falls
    // back to every area.
    if (!cbbDistrito->currentText().trimmed().isEmpty()) {
        if (const std::optional<int> district = itemCode(cbbDistrito->currentText()))
            fillCodeList(cbbArea, BlockRegister::areasOfDistrictSql(), {{QStringLiteral("pnridedis"), *district}});
        else
            fillCodeList(cbbArea, BlockRegister::allAreasSql());
    }
    // Switched-off rows too: old blocks still carry them and can be printed.
    fillCodeList(cbbTipo, BlockRegister::typesSql());
    fillCodeList(cbbStatus, BlockRegister::statusesSql());
    fillCodeList(cbbCiclo, BlockRegister::cyclesSql());
}

// A list with nothing chosen leaves its optional empty, which the report treats as no filter on
// that column.
Tfrmzk740008_Rel_Quadra::Selection Tfrmzk740008_Sel_Quadra::selection(const ReportFilter &filter)
{
    Tfrmzk740008_Rel_Quadra::Selection s;
    s.district = filter.district.code;
    s.area = filter.list(QStringLiteral("cbbArea")).code;
    s.tipo = filter.list(QStringLiteral("cbbTipo")).code;
    s.status = filter.list(QStringLiteral("cbbStatus")).code;
    s.ciclo = filter.list(QStringLiteral("cbbCiclo")).code;
    // The chosen items are appended directly after the "Parametros:" default, giving the line
    // printed at each page foot.
    s.qrlCabecalho += filter.chosenItems;
    return s;
}

void Tfrmzk740008_Sel_Quadra::run(const ReportFilter &filter)
{
    // The report object is a temporary; preview blocks until the user closes it.
    Tfrmzk740008_Rel_Quadra(selection(filter)).preview(this);
}
