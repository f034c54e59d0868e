/*
 * Two factories that each return a new date or time editor for the given parent.
 */
#include <QDateTimeEdit>

QWidget *expiry(QWidget *parent)
{
    return new QDateEdit(parent);
}

QWidget *hour(QWidget *parent)
{
    return new QTimeEdit(parent);
}
