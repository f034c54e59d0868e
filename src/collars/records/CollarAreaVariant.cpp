/*
 * Holds each of the two fixed variants as a function-local static, built on its first call and
 * returned by reference. Every caller therefore shares one instance per register.
 */
#include "collars/records/CollarAreaVariant.h"

namespace vetra::collars {

const CollarAreaVariant &CollarAreaVariant::censusWithCollar()
{
    // The values follow the member order of CollarAreaVariant. The three flags are
    // enterMovesFocus, gridPageRereadsList and actionsFollowQuery: all true here and all false for
    // the exchange.
    static const CollarAreaVariant v{
        642,
        QStringLiteral("censitario_coleira"),
        QStringLiteral("Id_censitario_coleira"),
        QStringLiteral("642 - Cadastro de \"CC- Censitario + Coleira\"."),
        QStringLiteral("642 - Cadastro de \"CC - Censitario + Coleira\". Usuário:"),
        QStringLiteral("CC"),
        QStringLiteral("Este censitário faz parte de algum boletim, razão pela qual não é possível exclui-lo!"),
        true,
        true,
        true,
        QStringLiteral("Descricao"),
    };
    return v;
}

const CollarAreaVariant &CollarAreaVariant::collarExchange()
{
    static const CollarAreaVariant v{
        643,
        QStringLiteral("troca_coleira"),
        QStringLiteral("Id_troca_coleira"),
        QStringLiteral("643 - Cadastro de \"TC - Troca de coleira."),
        QStringLiteral("643 - Cadastro de \"TC - Troca de coleira. Usuário: "),
        QStringLiteral("TC"),
        QStringLiteral("Este registro já esta sendo utilizado.\rEle não pode ser excluído."),
        false,
        false,
        false,
        QStringLiteral("Descrição"),
    };
    return v;
}

} // namespace vetra::collars
