#include <QDateTimeEdit>

QWidget *expiry(QWidget *parent)
{
    return new QDateEdit(parent);
}
