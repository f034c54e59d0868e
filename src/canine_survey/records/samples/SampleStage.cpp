/*
 * Derives a sample's stage by testing its facts from the furthest stage back, so the first test
 * that holds wins, and names each stage for display.
 */
#include "canine_survey/records/samples/SampleStage.h"

namespace vetra::canine_survey {

namespace {

// A value counts as filled only when it is non-null and its text is not blank, so a value of
// spaces alone counts as empty.
bool filled(const QVariant &value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

} // namespace

SampleStage etapaAmostra(const SampleFacts &facts)
{
    if (facts.reportPrinted)
        return SampleStage::LaudoImpresso;
    // Only the trimmed text OK releases; any other confirmation value falls through to the result
    // test, so a released stage needs no result.
    if (facts.confamostra.toString().trimmed() == QLatin1String("OK"))
        return SampleStage::Liberada;
    if (filled(facts.resultamostra))
        return SampleStage::ComResultado;
    if (filled(facts.codlab))
        return SampleStage::Recebida;
    if (filled(facts.numproto))
        return SampleStage::Protocolada;
    return SampleStage::Digitada;
}

QString stageName(SampleStage stage)
{
    switch (stage) {
    case SampleStage::Digitada:
        return QStringLiteral("Digitada");
    case SampleStage::Protocolada:
        return QStringLiteral("Protocolada");
    case SampleStage::Recebida:
        return QStringLiteral("Recebida");
    case SampleStage::ComResultado:
        return QStringLiteral("ComResultado");
    case SampleStage::Liberada:
        return QStringLiteral("Liberada");
    case SampleStage::LaudoImpresso:
        return QStringLiteral("LaudoImpresso");
    }
    return {};
}

} // namespace vetra::canine_survey
