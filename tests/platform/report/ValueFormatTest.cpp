/*
 * Checks the report layer against fixed cases: how ValueFormat prints values, and how MemoryTable
 * looks up fields by name. The format test runs a table of cases, each pairing a format, an input
 * QVariant and the exact text apply must return. A failing case is labelled with its name.
 */
#include "platform/report/MemoryTable.h"
#include "platform/report/ValueFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>

using vetra::report::MemoryTable;
using vetra::report::ValueFormat;

namespace {

// One row of the case table. name is only streamed into the failure message, so a mismatch can be
// told apart from the others.
struct FormatCase
{
    const char *name;
    ValueFormat format;
    QVariant value;
    QString expected;
};

TEST(ValueFormat, PrintsValuesInTheProgramsFormats)
{
    // Compares the value's text with "1", so every other value, including a null, prints as "Não".
    const ValueFormat yesNo = ValueFormat::custom([](const QVariant &v) {
        return v.toString() == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
    });
    // The expected texts fix the conventions: day/month/year dates, a date-time at midnight shown
    // as a bare date, a comma for decimals, a dot for thousands and empty text for a null. Text
    // that is not a number passes through number() unchanged, so "abc" stays "abc".
    const FormatCase cases[] = {
        {"default date", ValueFormat(), QDate(2024, 3, 5), "05/03/2024"},
        {"default date-time at midnight", ValueFormat(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024"},
        {"default date-time", ValueFormat(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "05/03/2024 14:07:09"},
        {"default fraction", ValueFormat(), 1234.5, "1234,5"},
        {"default integer", ValueFormat(), 42, "42"},
        {"default text", ValueFormat(), QStringLiteral("Ação"), "Ação"},
        {"default null", ValueFormat(), QVariant(), ""},
        {"number with thousands", ValueFormat::number(2), 1234.5, "1.234,50"},
        {"number without thousands", ValueFormat::number(2, false), 1234.5, "1234,50"},
        {"number, no decimals", ValueFormat::number(0), 1234567, "1.234.567"},
        {"number, negative", ValueFormat::number(2), -0.5, "-0,50"},
        {"number from numeric text", ValueFormat::number(2), QStringLiteral("1234.5"), "1.234,50"},
        {"number, null", ValueFormat::number(2), QVariant(), ""},
        {"number, not a number", ValueFormat::number(2), QStringLiteral("abc"), "abc"},
        {"date of a date-time", ValueFormat::date(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)), "05/03/2024"},
        {"date with time pattern", ValueFormat::date(QStringLiteral("dd/MM/yyyy HH:mm")),
         QDateTime(QDate(2024, 3, 5), QTime(10, 30)), "05/03/2024 10:30"},
        {"date from ISO text", ValueFormat::date(), QStringLiteral("2024-03-05"), "05/03/2024"},
        {"date, null", ValueFormat::date(), QVariant(), ""},
        {"custom yes", yesNo, QStringLiteral("1"), "Sim"},
        {"custom no", yesNo, QStringLiteral("0"), "Não"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(c.format.apply(c.value), c.expected) << c.name;
}

TEST(MemoryTable, FindsFieldsWithoutRegardToCase)
{
    MemoryTable table({QStringLiteral("codamostra"), QStringLiteral("NomeCao")});
    table.addRow({QStringLiteral("A1"), QStringLiteral("Rex")});
    table.addRow({QStringLiteral("A2")}); // a short row leaves the rest null

    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.value(0, QStringLiteral("Codamostra")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(table.value(0, QStringLiteral("nomecao")).toString(), QStringLiteral("Rex"));
    // A known field in a short row gives a null QVariant, while an unknown field or a row outside
    // 0..rowCount-1 gives an invalid one.
    EXPECT_TRUE(table.value(1, QStringLiteral("NomeCao")).isNull());
    EXPECT_FALSE(table.value(0, QStringLiteral("unknown")).isValid());
    EXPECT_FALSE(table.value(2, QStringLiteral("codamostra")).isValid());
    EXPECT_FALSE(table.value(-1, QStringLiteral("codamostra")).isValid());
}

} // namespace
