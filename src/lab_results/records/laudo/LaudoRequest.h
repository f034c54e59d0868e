#pragma once
// What a caller hands the laboratory report of a dog (TfrmLaudoLaboratorio) when it opens it
// through the screen registry: the keys of the samples to print, one page each, never SQL text.

#include <QList>
#include <QString>

namespace vetra::lab_results {

// One sample of zk740042 as the canine search selects it for printing: inquiry, district, code.
struct LaudoSample
{
    int numinca = 0;
    int numdistrito = 0;
    QString codamostra;
};

struct LaudoRequest
{
    QList<LaudoSample> samples;
};

} // namespace vetra::lab_results
