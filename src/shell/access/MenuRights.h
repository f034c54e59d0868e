#pragma once
// The group rights on the main window's menu entries and tool buttons, keyed by their Tag.

#include <QList>
#include <QString>
#include <optional>

class QAction;

namespace vetra::db {
class Database;
}

namespace vetra::shell {

// What the rights switch: the main window's menu entries and tool buttons. The main window
// implements it; the profile screen's menu test drives it.
class MenuRightsTarget
{
public:
    struct Item
    {
        QAction *action = nullptr;
        int tag = 0;
    };

    virtual ~MenuRightsTarget() = default;

    // Every menu entry (of either menu), then every tool button, in component order.
    virtual QList<Item> rightsItems() const = 0;
    // Puts the logged-in user's own rights back in force, as the main menu's paths do after
    // the menu building; it does not log in or choose the module again.
    virtual void restoreUserRights() = 0;
};

// The rights rows of one group and the rule that turns them into the state of an item:
//   Tag 1000                    enabled and visible;
//   first row with the item's Tag  enabled, visible only when its Visualizar is "SIM";
//   no such row                 disabled, visibility kept.
// A row whose form has no Tag matches nothing, and a group without rows enables nothing.
class MenuRights
{
public:
    static constexpr int openTag = 1000;

    struct Row
    {
        std::optional<int> tag;
        QString visualizar;
    };
    struct ItemState
    {
        bool enabled = false;
        bool visible = false;
        bool operator==(const ItemState &) const = default;
    };

    MenuRights() = default;
    explicit MenuRights(QList<Row> rows) : m_rows(std::move(rows)) {}

    // Every rights row of the group, in key order; read afresh on each call.
    static MenuRights forGroup(vetra::db::Database &db, int group);

    const QList<Row> &rows() const { return m_rows; }
    ItemState stateOf(int tag, bool visible) const;
    void applyTo(MenuRightsTarget &target) const;

private:
    QList<Row> m_rows;
};

} // namespace vetra::shell
