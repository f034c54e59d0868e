#include "framework/ScreenRegistry.h"
#include "framework/RowHolder.h"
#include "platform/db/OwnWrites.h"

#include <QPointer>
#include <QWidget>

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
    const QPointer<QWidget> opener(parent ? parent->window() : nullptr);
    const quint64 before = vetra::db::OwnWrites::serial();
    it.value()(parent, prepare);
    // What the window wrote may be a row its opener holds: read it again before anything else.
    if (auto *holder = dynamic_cast<RowHolder *>(opener.data()))
        holder->readAgainOwnWrites(before, vetra::db::OwnWrites::serial());
    return true;
}

ScreenRegistry &screens()
{
    static ScreenRegistry registry;
    return registry;
}

} // namespace vetra::framework
