#pragma once
// The "Boletim Diário" group as both treatment screens lay it out; each screen makes its own
// fields (editable look-ups on the header screen, shown-only copies on the places screen).

#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QWidget;

namespace vetra::larval {

struct TreatmentHeaderFields
{
    QWidget *bulletin, *type, *district, *area, *areaName, *agent, *agentName, *crew, *supervisor, *supervisorName,
        *date, *week, *weekName;
    QString agentLabel;
    QString weekLabel;
};

using LabelMaker = std::function<QLabel *(const QString &text, QWidget *buddy)>;

void placeTreatmentHeader(QGridLayout *grid, const TreatmentHeaderFields &f, const LabelMaker &label);

} // namespace vetra::larval
