/*
 * Helpers both bulletin screens share for reading header values and checking the
 * collection-to-delivery period.
 */
#include "canine_survey/bulletin_parts/HeaderValues.h"

#include <QDateTime>

namespace vetra::canine_survey {

namespace {

constexpr qint64 longestPeriod = 15;

qint64 dayNumber(const QDate &day)
{
    // Computed once; subtracting it gives whole days from 30/12/1899, so differences between two
    // valid dates are exact day counts.
    static const qint64 dayZero = QDate(1899, 12, 30).toJulianDay();
    return day.isValid() ? day.toJulianDay() - dayZero : 0;
}

} // namespace

bool blank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

QDate dayOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    // A timestamp drops its time of day, so 10:00 and 23:00 of the same day give the same date.
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

QStringList situationItems()
{
    return {QStringLiteral("0 - Trabalhado"), QStringLiteral("1 - Não Trabalhado")};
}

DeliveryPeriod deliveryPeriod(const QDate &collection, const QDate &delivery)
{
    const qint64 from = dayNumber(collection);
    const qint64 to = dayNumber(delivery);
    // A delivery on the collection day gives 0 and passes.
    if (from > to)
        return DeliveryPeriod::DeliveryFirst;
    // 15 days passes and 16 is refused: 01/03 to 16/03 gives 15, Fine; 01/03 to 17/03 gives 16,
    // TooLong.
    if (to - from > longestPeriod)
        return DeliveryPeriod::TooLong;
    return DeliveryPeriod::Fine;
}

QString deliveryPeriodRefusal(DeliveryPeriod period, Wording wording)
{
    const bool sentence = wording == Wording::Sentence;
    switch (period) {
    case DeliveryPeriod::DeliveryFirst:
        return sentence ? QStringLiteral("Data da coleta não pode ser maior que a data da entrega.")
                        : QStringLiteral("Data da Coleta não Pode ser Maior que a Data da Entrega");
    case DeliveryPeriod::TooLong:
        return sentence ? QStringLiteral("O prazo de entrega está ultrapassando 15 dias.")
                        : QStringLiteral("O Prazo de Entrega está Ultrapassando 15 Dias");
    case DeliveryPeriod::Fine:
        break;
    }
    return {};
}

} // namespace vetra::canine_survey
