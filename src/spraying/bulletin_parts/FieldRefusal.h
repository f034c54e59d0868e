#pragma once
// A check of a bulletin's fields that failed: what it says and the field it sends the focus to
// (none: the focus stays).

#include <QString>

class QWidget;

namespace vetra::spraying {

struct FieldRefusal
{
    QWidget *field;
    QString message;
    // Where the focus goes instead of field, when given.
    QWidget *focus = nullptr;
};

} // namespace vetra::spraying
