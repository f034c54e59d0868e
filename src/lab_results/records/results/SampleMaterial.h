#pragma once
// LabSemComAmostra of a sample (zk740042) has one meaning everywhere, the one result entry
// writes: "1" = the sample came without material, "0" = with material.

#include <QString>
#include <QVariant>

namespace vetra::lab_results {

inline const QString noMaterial = QStringLiteral("1");
inline const QString withMaterial = QStringLiteral("0");

// The value to store for the "Sem Amostra." tick.
inline QString labSemComAmostra(bool withoutMaterial)
{
    return withoutMaterial ? noMaterial : withMaterial;
}

// Whether a stored value means no material.
inline bool isWithoutMaterial(const QVariant &labSemComAmostra)
{
    return labSemComAmostra.toString().trimmed() == noMaterial;
}

} // namespace vetra::lab_results
