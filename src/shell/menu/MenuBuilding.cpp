/*
 * Turns the module, unit text and profile into menu-entry states and tool-bar choices, working
 * only on plain tag, visible and enabled values. run resets each item by its tag and picks the
 * tool bars for the module. It then hands the items to the canine or operation rules, which enable
 * entries by tag sets. The result also tells whether the operation menu must be installed.
 */
#include "shell/menu/MenuBuilding.h"

#include <QSet>
#include <initializer_list>
#include <utility>

namespace vetra::shell {

namespace {

// The reset leaves tag-1000 entries visible and enabled, and no later step disables them; higher
// tags start hidden.
constexpr int openTag = 1000;

// Tags and inclusive Tag ranges.
QSet<int> tags(std::initializer_list<std::pair<int, int>> ranges)
{
    QSet<int> set;
    // A pair adds every tag from its first to its second value. For example, {15, 20} adds six
    // tags, one(9) adds just 9, and a reversed pair adds none.
    for (const auto &[from, to] : ranges) {
        for (int t = from; t <= to; ++t)
            set.insert(t);
    }
    return set;
}

std::pair<int, int> one(int tag)
{
    return {tag, tag};
}

} // namespace

MenuBuilding::MenuBuilding(QString tipoModulo, QString regional, QString profile)
    : m_tipoModulo(std::move(tipoModulo))
    , m_regional(std::move(regional))
    , m_profile(std::move(profile))
{
}

bool MenuBuilding::isDistrictUser(const QString &regional)
{
    bool ok = false;
    // "1023 Norte" reads as 1023 and qualifies. "0999" reads as 999 and "CCZ Sul" does not parse,
    // so neither of those qualifies.
    const int unit = regional.left(4).trimmed().toInt(&ok);
    return ok && unit >= 1000;
}

MenuBuilding::Result MenuBuilding::run(QList<Item> &items) const
{
    for (Item &item : items) {
        // Only tag-1000 entries stay usable, so a profile that adds nothing still keeps exit,
        // module and database choice, password change and about.
        item.visible = item.tag <= openTag;
        item.enabled = item.tag == openTag;
    }

    Result result;
    // A module value other than "0" or "1" leaves toolBars empty and installOperationMenu false,
    // so only the reset applies.
    if (m_tipoModulo == QLatin1String("0")) {
        ToolBars bars;
        bars.distrito = isDistrictUser(m_regional);
        bars.ccz = m_regional.contains(QLatin1String("CCZ"));
        bars.kolva = m_regional.contains(QLatin1String("Lab"));
        result.toolBars = bars;
        canineProfile(items);
    } else if (m_tipoModulo == QLatin1String("1")) {
        ToolBars bars;
        bars.operacaoInseticida = true;
        result.toolBars = bars;
        result.installOperationMenu = operationProfile(items);
    }
    return result;
}

void MenuBuilding::canineProfile(QList<Item> &items) const
{
    QSet<int> allowed;
    const bool district = isDistrictUser(m_regional);
    const bool lab = m_regional.contains(QLatin1String("Lab"));
    const bool ccz = m_regional.contains(QLatin1String("CCZ"));
    if (m_profile == QLatin1String("SUP")) {
        for (Item &item : items) {
            // SUP enables every visible entry except tags 501 to 999. For example, 21 and 500 are
            // enabled while 600 stays disabled.
            if (item.visible && item.tag != openTag)
                item.enabled = !(item.tag > 500 && item.tag < openTag);
        }
        return;
    }
    if (m_profile == QLatin1String("ADM")) {
        allowed = tags({one(9), {15, 20}, one(38), one(52), one(53), one(92), one(93), one(95), one(96), one(99),
                        one(100), one(101), one(119), one(120), one(255), {300, 303}, one(320), one(323)});
        if (district || ccz)
            allowed += tags({{29, 32}, {34, 39}});
        if (lab)
            allowed += tags({one(34), {37, 45}, one(403)});
    } else if (m_profile == QLatin1String("OPE")) {
        allowed = tags({one(38), one(92), one(93), one(95), one(119), one(120), {300, 303}, one(320), one(323)});
        if (district)
            allowed += tags({one(29), one(30), one(32), one(34), one(36), one(37), one(38)});
        if (lab)
            allowed += tags({one(38), one(41), one(45)});
        if (ccz)
            allowed += tags({one(29), one(30), one(32), one(34), one(36), one(38), one(39)});
    } else {
        // "CON" and unknown profiles: what step one left, every numbered entry disabled.
        return;
    }
    for (Item &item : items) {
        // Tag 1000 is skipped because the reset already enabled it, and entries the reset hid stay
        // disabled even when allowed.
        if (item.visible && item.tag != openTag && allowed.contains(item.tag))
            item.enabled = true;
    }
}

bool MenuBuilding::operationProfile(QList<Item> &items) const
{
    // Only SUP makes this return true, which run passes on as installOperationMenu.
    if (m_profile == QLatin1String("SUP")) {
        for (Item &item : items) {
            item.visible = true;
            item.enabled = true;
        }
        return true;
    }
    QSet<int> extra;
    // ADM adds its tag set, OPE continues with an empty one, and any other profile returns with
    // the reset state untouched.
    if (m_profile == QLatin1String("ADM"))
        extra = tags({one(92), one(93), one(95), {300, 303}, one(320), one(323)});
    else if (m_profile != QLatin1String("OPE"))
        return false;
    for (Item &item : items) {
        if (item.tag >= 500 || extra.contains(item.tag))
            item.enabled = true;
        // Checked after the enabling step, so 522 stays disabled even though it is 500 or more.
        if (item.tag == 522)
            item.enabled = false;
    }
    return false;
}

} // namespace vetra::shell
