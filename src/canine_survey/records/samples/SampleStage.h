#pragma once
// How far a sample has gone from the field to the printed report (etapaAmostra): never stored,
// read from the sample's row, its bulletin's row and the report print log.

#include <QString>
#include <QVariant>

namespace vetra::canine_survey {

enum class SampleStage { Digitada, Protocolada, Recebida, ComResultado, Liberada, LaudoImpresso };

struct SampleFacts
{
    QVariant numproto;      // of the bulletin
    QVariant codlab;        // of the bulletin
    QVariant resultamostra; // of the sample
    QVariant confamostra;   // of the sample
    bool reportPrinted = false; // a print log row of type 2 exists for the sample
};

// The furthest stage the facts reach.
SampleStage etapaAmostra(const SampleFacts &facts);
// The stage's name as written above ("Digitada", ...).
QString stageName(SampleStage stage);

} // namespace vetra::canine_survey
