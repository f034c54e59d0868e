/*
 * Turns one group's menu rights into item states and applies them by tag to a target's actions.
 * forGroup copies the tag and Visualizar of each row, stateOf resolves one tag, and applyTo sets
 * enabled and visible on every action the target lists.
 */
#include "shell/access/MenuRights.h"

#include "shell/records/AccessProfiles.h"

#include <QAction>

namespace vetra::shell {

MenuRights MenuRights::forGroup(vetra::db::Database &db, int group)
{
    QList<Row> rows;
    for (const AccessProfiles::MenuRight &right : AccessProfiles::menuRights(db, group))
        rows.append({right.tag, right.visualizar});
    return MenuRights(std::move(rows));
}

MenuRights::ItemState MenuRights::stateOf(int tag, bool visible) const
{
    // The open tag is always enabled and visible, before any row is looked at.
    if (tag == openTag)
        return {true, true};
    for (const Row &row : m_rows) {
        // Rows without a tag never equal an int, so they match nothing. The first matching row
        // decides, and only a trimmed, exact "SIM" shows the item.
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
        // Items without an action are skipped. The action's current visibility is passed in so
        // that an item with no matching row keeps it.
        const ItemState state = stateOf(item.tag, item.action->isVisible());
        item.action->setEnabled(state.enabled);
        item.action->setVisible(state.visible);
    }
}

} // namespace vetra::shell
