#pragma once
// Values of a daily bulletin's header (zk740041) as both bulletin screens read them: a column left
// empty, a stored date as a day, and the period between the collection and the delivery to the
// laboratory, which may not start after its end nor last more than 15 days.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::canine_survey {

// Null or nothing but blanks.
bool blank(const QVariant &value);
// A date or timestamp column as its day; null gives an invalid date.
QDate dayOf(const QVariant &value);
// The situations a bulletin is listed with, at the position of its stored number (sitboletim).
QStringList situationItems();

enum class DeliveryPeriod {
    Fine,
    DeliveryFirst, // the delivery comes before the collection
    TooLong,       // more than 15 days between them
};

// An invalid date counts as day zero (30/12/1899), as the day numbers of the first version of the
// check did: a collection typed without its delivery date is refused as coming after it.
DeliveryPeriod deliveryPeriod(const QDate &collection, const QDate &delivery);

// The screens word the refusal each their own way: the field bulletin as a sentence, the older
// screen with every word capitalised. Empty for Fine.
enum class Wording { Sentence, Capitalised };
QString deliveryPeriodRefusal(DeliveryPeriod period, Wording wording);

} // namespace vetra::canine_survey
