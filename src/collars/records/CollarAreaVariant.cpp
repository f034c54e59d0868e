#include "collars/records/CollarAreaVariant.h"

#include "platform/db/Query.h"

namespace vetra::collars {

const CollarAreaVariant &CollarAreaVariant::censusWithCollar()
{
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

void CollarAreaVariant::openDistrictChoices(db::Query &query, bool central, int district)
{
    query.clear();
    query.add(QStringLiteral("select codJVX, Descricao from distrito"));
    if (central) {
        query.add(QStringLiteral("where codJVX between 1000 and 9000"));
    } else {
        query.add(QStringLiteral("where codJVX = :pcodjvx"));
        query.bind(QStringLiteral("pcodjvx"), district);
    }
    query.add(QStringLiteral("order by codJVX"));
    query.open();
}

} // namespace vetra::collars
