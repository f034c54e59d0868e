#include "framework/BrazilianStates.h"

namespace vetra::framework {

QString homeState()
{
    return QStringLiteral("MG");
}

QStringList stateAbbreviations()
{
    // Ordered by name: Acre, Alagoas, Amapá, Amazonas, Bahia, Ceará, Distrito Federal, Espírito
    // Santo, Goiás, Maranhão, Mato Grosso, Mato Grosso do Sul, Minas Gerais, Pará, Paraíba,
    // Paraná, Pernambuco, Piauí, Rio de Janeiro, Rio Grande do Norte, Rio Grande do Sul,
    // Rondônia, Roraima, Santa Catarina, São Paulo, Sergipe, Tocantins.
    static const QStringList byName{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    QStringList list{homeState()};
    for (const QString &uf : byName) {
        if (uf != homeState())
            list << uf;
    }
    return list;
}

} // namespace vetra::framework
