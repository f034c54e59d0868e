/*
 * Keeps one opener per form number in a map. open looks the number up and calls that opener with
 * the parent, and screens() gives one registry shared by the whole program.
 */
#include "shell/ScreenRegistry.h"

namespace vetra::shell {

void ScreenRegistry::add(int formNumber, Opener opener)
{
    m_openers.insert(formNumber, std::move(opener));
}

bool ScreenRegistry::open(int formNumber, QWidget *parent) const
{
    const auto it = m_openers.constFind(formNumber);
    if (it == m_openers.constEnd())
        return false;
    it.value()(parent);
    return true;
}

ScreenRegistry &screens()
{
    static ScreenRegistry registry;
    return registry;
}

} // namespace vetra::shell
