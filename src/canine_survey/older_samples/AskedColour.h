#pragma once
// The pale yellow of the fields a bulletin asks for on the older sample screen: the reason and
// note of a bulletin not worked, the previous sample of its category.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vetra::canine_survey {

// Taken away, the field has its window's own base again.
inline void markAsked(QWidget *field, bool asked)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, asked ? QColor(255, 255, 225) : field->window()->palette().color(QPalette::Base));
    field->setPalette(pal);
}

} // namespace vetra::canine_survey
