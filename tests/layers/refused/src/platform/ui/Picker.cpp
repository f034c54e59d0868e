/*
 * A date editor subclass that adds no behaviour of its own.
 */
#include <QDateEdit>

class Picker : public QDateEdit
{
};
