#include "larval/treatment/TreatmentHeaderLayout.h"

#include <QGridLayout>
#include <QLabel>

namespace vetra::larval {

void placeTreatmentHeader(QGridLayout *grid, const TreatmentHeaderFields &f, const LabelMaker &label)
{
    int row = 0;
    grid->addWidget(label(QStringLiteral("Nº do Boletim:"), f.bulletin), row, 0);
    grid->addWidget(f.bulletin, row, 1);
    grid->addWidget(label(QStringLiteral("Tipo:"), f.type), row, 2);
    grid->addWidget(f.type, row++, 3);
    grid->addWidget(label(QStringLiteral("Nº do Distrito:"), f.district), row, 0);
    grid->addWidget(f.district, row++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Nº Área Abrang:"), f.area), row, 0);
    grid->addWidget(f.area, row, 1);
    grid->addWidget(f.areaName, row++, 2, 1, 2);
    grid->addWidget(label(f.agentLabel, f.agent), row, 0);
    grid->addWidget(f.agent, row, 1);
    grid->addWidget(f.agentName, row++, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Nº  da Turma:"), f.crew), row, 0);
    grid->addWidget(f.crew, row++, 1);
    grid->addWidget(label(QStringLiteral("Cód. Superv:"), f.supervisor), row, 0);
    grid->addWidget(f.supervisor, row, 1);
    grid->addWidget(f.supervisorName, row++, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("Realização :"), f.date), row, 0);
    grid->addWidget(f.date, row++, 1);
    grid->addWidget(label(f.weekLabel, f.week), row, 0);
    grid->addWidget(f.week, row, 1);
    grid->addWidget(f.weekName, row++, 2, 1, 2);
    grid->setColumnStretch(3, 1);
}

} // namespace vetra::larval
