#pragma once
// Whether another window came up meanwhile.

#include <QObject>

namespace vetra::ui {

// Judges the showing of top-level windows of the whole application while it lives (a leaving
// check running): whether a window other than a message box came up, such as a search the check
// opened. The check then leads the way on, and the focus stays where it left it. Any window counts,
// whoever opened it, hence a filter of the application, installed only for that while.
class OtherWindows : public QObject
{
public:
    OtherWindows();
    ~OtherWindows() override;
    OtherWindows(const OtherWindows &) = delete;
    OtherWindows &operator=(const OtherWindows &) = delete;

    bool came = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vetra::ui
