#pragma once
// The sound that tells the user a key was refused.

#include <functional>

namespace vetra::ui {

// Sounds the beep in use: the desktop's unless a test installed another.
void beep();
// Makes sound the beep in use and answers the previous one; an empty function brings back the
// desktop's.
std::function<void()> setBeep(std::function<void()> sound);

} // namespace vetra::ui
