#include "platform/ui/Beep.h"

#include <QApplication>
#include <utility>

namespace vetra::ui {

namespace {

std::function<void()> &installedBeep()
{
    static std::function<void()> sound;
    return sound;
}

} // namespace

void beep()
{
    // A copy: the sound may install another.
    if (const std::function<void()> sound = installedBeep())
        sound();
    else
        QApplication::beep();
}

std::function<void()> setBeep(std::function<void()> sound)
{
    return std::exchange(installedBeep(), std::move(sound));
}

} // namespace vetra::ui
