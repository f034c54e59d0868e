#include "collars/planning/PageWidgets.h"

#include <QLabel>
#include <QPushButton>

namespace vetra::collars::page {

QPushButton *button(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QLabel *buddyLabel(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

} // namespace vetra::collars::page
