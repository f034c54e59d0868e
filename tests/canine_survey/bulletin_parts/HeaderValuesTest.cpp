// The header's values as both bulletin screens read them: empty columns, stored dates as days, the
// situations listed, and the period between the collection and the delivery with its refusal in
// each screen's words.

#include "canine_survey/bulletin_parts/HeaderValues.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace vetra::canine_survey;

namespace {

TEST(HeaderValues, BlankIsNullOrOnlyBlanks)
{
    // Only null, an empty string and blanks-only text count as blank; a number 0 and a date are
    // values.
    const struct
    {
        QVariant value;
        bool blank;
    } cases[] = {
        {QVariant(), true},
        {QVariant(QString()), true},
        {QVariant(QStringLiteral("   ")), true},
        {QVariant(QStringLiteral(" 7 ")), false},
        {QVariant(0), false},
        {QVariant(QDate(2026, 3, 2)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(blank(c.value), c.blank) << c.value.toString().toStdString();
}

TEST(HeaderValues, AStoredDateOrTimestampIsItsDay)
{
    const QDate day(2026, 3, 2);
    EXPECT_EQ(dayOf(QVariant(day)), day);
    // A timestamp gives its date part, so 23:59 stays on 2 March; an empty variant and a null
    // QDateTime both give an invalid date.
    EXPECT_EQ(dayOf(QVariant(QDateTime(day, QTime(23, 59)))), day);
    EXPECT_FALSE(dayOf(QVariant()).isValid());
    EXPECT_FALSE(dayOf(QVariant(QMetaType(QMetaType::QDateTime))).isValid());
}

TEST(HeaderValues, EachSituationStandsAtThePositionOfItsStoredNumber)
{
    // A stored sitboletim chooses the item at its own position.
    EXPECT_EQ(situationItems(), QStringList({QStringLiteral("0 - Trabalhado"), QStringLiteral("1 - Não Trabalhado")}));
    // Checks each item's prefix against its position, so a stored 1 selects "1 - Não Trabalhado".
    for (int i = 0; i < situationItems().size(); ++i)
        EXPECT_TRUE(situationItems().at(i).startsWith(QString::number(i) + QStringLiteral(" - ")));
}

TEST(HeaderValues, TheDeliveryComesAtMostFifteenDaysAfterTheCollection)
{
    const QDate collection(2026, 3, 2);
    // Calendar days between the dates decide: 15 is still Fine and 16 TooLong, across a year end
    // too (25 December plus 15 days is 9 January); a delivery before the collection is
    // DeliveryFirst.
    const struct
    {
        const char *name;
        QDate collection, delivery;
        DeliveryPeriod period;
    } cases[] = {
        {"same day", collection, collection, DeliveryPeriod::Fine},
        {"fifteen days", collection, collection.addDays(15), DeliveryPeriod::Fine},
        {"sixteen days", collection, collection.addDays(16), DeliveryPeriod::TooLong},
        {"a day before", collection, collection.addDays(-1), DeliveryPeriod::DeliveryFirst},
        {"across a year", QDate(2025, 12, 25), QDate(2026, 1, 9), DeliveryPeriod::Fine},
        {"across a year, too long", QDate(2025, 12, 25), QDate(2026, 1, 10), DeliveryPeriod::TooLong},
        // An empty date is day zero.
        {"no delivery", collection, QDate(), DeliveryPeriod::DeliveryFirst},
        {"no collection", QDate(), collection, DeliveryPeriod::TooLong},
        {"day zero itself", QDate(), QDate(1899, 12, 30), DeliveryPeriod::Fine},
        {"neither", QDate(), QDate(), DeliveryPeriod::Fine},
    };
    // With an empty date taken as 30 December 1899, a missing delivery lies before any collection,
    // a missing collection lies more than 15 days before a 2026 delivery, and two empty dates are
    // 0 days apart.
    for (const auto &c : cases)
        EXPECT_EQ(deliveryPeriod(c.collection, c.delivery), c.period) << c.name;
}

TEST(HeaderValues, EachScreenWordsTheRefusalItsOwnWay)
{
    const struct
    {
        DeliveryPeriod period;
        Wording wording;
        // Fine has no refusal in either wording; Sentence ends with a full stop, while Capitalised
        // capitalises the main words and drops it.
        QString refusal;
    } cases[] = {
        {DeliveryPeriod::Fine, Wording::Sentence, {}},
        {DeliveryPeriod::Fine, Wording::Capitalised, {}},
        {DeliveryPeriod::DeliveryFirst, Wording::Sentence,
         QStringLiteral("Data da coleta não pode ser maior que a data da entrega.")},
        {DeliveryPeriod::DeliveryFirst, Wording::Capitalised,
         QStringLiteral("Data da Coleta não Pode ser Maior que a Data da Entrega")},
        {DeliveryPeriod::TooLong, Wording::Sentence, QStringLiteral("O prazo de entrega está ultrapassando 15 dias.")},
        {DeliveryPeriod::TooLong, Wording::Capitalised, QStringLiteral("O Prazo de Entrega está Ultrapassando 15 Dias")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(deliveryPeriodRefusal(c.period, c.wording), c.refusal) << int(c.period) << "/" << int(c.wording);
}

} // namespace
