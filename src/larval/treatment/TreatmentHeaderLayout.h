#pragma once
// The "Boletim Diário" group as both treatment screens lay it out; each screen makes its own
// fields (editable look-ups on the header screen, shown-only copies on the places screen).

#include <QString>

class QGridLayout;
class QWidget;

namespace vetra::larval {

struct TreatmentHeaderFields
{
    QWidget *bulletin, *type, *district, *area, *areaName, *agent, *agentName, *crew, *supervisor, *supervisorName,
        *date, *week, *weekName;
    QString agentLabel;
    QString weekLabel;
};

// The fields in grid, a layout of group.
void placeTreatmentHeader(QGridLayout *grid, QWidget *group, const TreatmentHeaderFields &f);

} // namespace vetra::larval
