#include "shell/access/MenuRights.h"

#include "platform/db/Query.h"

#include <QAction>

namespace vetra::shell {

MenuRights MenuRights::forGroup(vetra::db::Database &db, int group)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select a.CodUsuarioGrupoFrm, a.Visualizar, b.Tag"));
    q.add(QStringLiteral("from UsuarioGrupoFrm a"));
    q.add(QStringLiteral("left join formulario b on (a.CodFormulario = b.CodFormulario)"));
    q.add(QStringLiteral("where a.CodUsuarioGrupo = :pCodUsuarioGrupo"));
    q.add(QStringLiteral("order by a.CodUsuarioGrupoFrm"));
    q.bind(QStringLiteral("pCodUsuarioGrupo"), group);
    q.open();
    QList<Row> rows;
    rows.reserve(q.recordCount());
    const int tagColumn = q.fieldIndex(QStringLiteral("Tag"));
    const int seeColumn = q.fieldIndex(QStringLiteral("Visualizar"));
    for (int r = 0; r < q.recordCount(); ++r) {
        const QVariant tag = q.value(r, tagColumn);
        rows.append({tag.isNull() ? std::nullopt : std::optional<int>(tag.toInt()), q.value(r, seeColumn).toString()});
    }
    return MenuRights(std::move(rows));
}

MenuRights::ItemState MenuRights::stateOf(int tag, bool visible) const
{
    if (tag == openTag)
        return {true, true};
    for (const Row &row : m_rows) {
        if (row.tag == tag)
            return {true, row.visualizar.trimmed() == QLatin1String("SIM")};
    }
    return {false, visible};
}

void MenuRights::applyTo(MenuRightsTarget &target) const
{
    for (const MenuRightsTarget::Item &item : target.rightsItems()) {
        if (!item.action)
            continue;
        const ItemState state = stateOf(item.tag, item.action->isVisible());
        item.action->setEnabled(state.enabled);
        item.action->setVisible(state.visible);
    }
}

} // namespace vetra::shell
