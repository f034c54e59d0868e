/*
 * Keeps openers by screen class name in one process-wide registry and runs each opener inside
 * runInnerWindow.
 */
#include "framework/ScreenRegistry.h"
#include "framework/InnerWindow.h"

namespace vetra::framework {

void ScreenRegistry::add(const QString &screenClass, Opener opener)
{
    m_openers.insert(screenClass, std::move(opener));
}

bool ScreenRegistry::open(const QString &screenClass, QWidget *parent, const Prepare &prepare) const
{
    const auto it = m_openers.constFind(screenClass);
    if (it == m_openers.constEnd())
        return false;
    runInnerWindow(parent, [&] { it.value()(parent, prepare); });
    return true;
}

ScreenRegistry &screens()
{
    // A function-local static is built on the first call and shared by every caller after it.
    static ScreenRegistry registry;
    return registry;
}

} // namespace vetra::framework
