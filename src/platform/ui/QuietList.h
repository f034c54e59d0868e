#pragma once
// The one way to set a list's items or shown item without its signals.

#include <QSignalBlocker>

class QComboBox;

namespace vetra::ui {

// While it lives, the list's signals are blocked, so none of the screen's handlers runs for what
// the program sets in it; when it ends, assistive tools are told of the item the list then shows
// (its description, the item selected in its pop-up), which they would not hear of otherwise.
// Use it instead of a QSignalBlocker around setCurrentIndex, setCurrentText, clear, addItems ...
class QuietList
{
public:
    explicit QuietList(QComboBox *list);
    ~QuietList();
    QuietList(const QuietList &) = delete;
    QuietList &operator=(const QuietList &) = delete;

private:
    QComboBox *m_list;
    QSignalBlocker m_block;
};

} // namespace vetra::ui
