/*
 * Lays out the thirteen fields of a TreatmentHeaderFields in the same eight rows, labels and
 * column spans as TreatmentHeader's constructor. The caller supplies only the agent label and the
 * week label.
 */
#include "larval/treatment/TreatmentHeaderLayout.h"

#include "framework/FormBuilder.h"

#include <QGridLayout>

namespace vetra::larval {

void placeTreatmentHeader(QGridLayout *grid, QWidget *group, const TreatmentHeaderFields &f)
{
    vetra::framework::FormBuilder(grid, group)
        .row({{QStringLiteral("Nº do Boletim:"), f.bulletin}, {QStringLiteral("Tipo:"), f.type}})
        .row({{QStringLiteral("Nº do Distrito:"), f.district, 3}})
        .row({{QStringLiteral("Nº Área Abrang:"), f.area}, {f.areaName, 2}})
        .row({{f.agentLabel, f.agent}, {f.agentName, 2}})
        .row({{QStringLiteral("Nº  da Turma:"), f.crew}})
        .row({{QStringLiteral("Cód. Superv:"), f.supervisor}, {f.supervisorName, 2}})
        .row({{QStringLiteral("Realização :"), f.date}})
        .row({{f.weekLabel, f.week}, {f.weekName, 2}});
    grid->setColumnStretch(3, 1);
}

} // namespace vetra::larval
