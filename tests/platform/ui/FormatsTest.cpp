/*
 * Tests the helpers that read and write Portuguese dates, numbers and integers while the default
 * locale is English, so that no result can come from the machine's locale. Most tests are tables
 * that pair an input with the value it should give. An empty value means the call must throw a
 * ConversionError whose message quotes the input. readWholeNumber reports a WholeNumber::Problem
 * instead of throwing. The QLineEdit overloads attach the edit to the error they throw. The
 * fixture saves the locale and puts it back after each test, because setupRegionalFormats changes
 * the process-wide default.
 */
#include "platform/ui/ConversionError.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"

#include <QLineEdit>
#include <QLocale>
#include <QVariant>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

using namespace vetra::ui;

namespace {

// Runs each test under a machine locale that is not Portuguese, and puts back the one before.
class FormatsTest : public ::testing::Test
{
protected:
    // With US English as the default, a helper that fell back on the default locale would write
    // "." and fail the comma expectations below.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    // This member is built from the default locale when the fixture is constructed, before SetUp
    // runs, so TearDown restores the locale from before the test, even after setupRegionalFormats
    // has replaced it.
    QLocale m_saved;
};

TEST_F(FormatsTest, HelpersWriteThePortugueseFormatsWhateverTheDefaultLocale)
{
    EXPECT_EQ(formatDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    // A null date or date-time gives an empty string, not a placeholder text.
    EXPECT_EQ(formatDate(QDate()), QString());
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_EQ(formatDateTime(QDateTime()), QString());
    // There is no group separator, so 1234.5 becomes "1234,50", not "1.234,50". The next case
    // rounds -1234.567 to two places, giving "-1234,57".
    EXPECT_EQ(formatNumber(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(formatNumber(-1234.567, 2), QStringLiteral("-1234,57"));
    EXPECT_EQ(formatNumber(7, 0), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(toDouble(QStringLiteral("12,5")), 12.5);
}

TEST_F(FormatsTest, SetupMakesThemTheDefaultForEveryWidget)
{
    // This confirms that the fixture's locale is in effect, so the comma checked afterwards can
    // only come from setupRegionalFormats.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    setupRegionalFormats();
    const QLocale locale;
    // ShortFormat under the new default gives dd/MM/yyyy with a four-digit year.
    EXPECT_EQ(locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat), QStringLiteral("05/03/2024"));
    EXPECT_EQ(locale.decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(locale.toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
    EXPECT_EQ(locale.language(), QLocale::Portuguese);
}

struct IntCase
{
    const char *text;
    // An empty optional marks a text that must be refused.
    std::optional<int> value;
};

TEST_F(FormatsTest, ToInt)
{
    // 2147483647 is accepted and the next number up is refused. Spaces around the number are
    // accepted. "1.234" is refused, so a dot is never read as a thousands separator.
    const IntCase cases[] = {
        {"42", 42}, {" -7 ", -7}, {"+3", 3}, {"0", 0}, {"2147483647", 2147483647},
        {"abc", {}}, {"", {}}, {"12,5", {}}, {"1.234", {}}, {"2147483648", {}}, {"12a", {}},
    };
    for (const IntCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        if (c.value) {
            EXPECT_EQ(toInt(text), *c.value);
            continue;
        }
        // ADD_FAILURE runs only if toInt returned for a text the table refuses.
        try {
            toInt(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
        }
    }
}

struct WholeCase
{
    const char *text;
    qint64 minimum, maximum;
    WholeNumber::Problem problem;
    qint64 value = 0; // when read
};

// The one reader of typed whole numbers: sign and digits only, bounds checked without ever going
// through a double or wrapping.
TEST_F(FormatsTest, ReadWholeNumberWithinBounds)
{
    using P = WholeNumber::Problem;
    // "-5" gives Negative when the minimum is 0 but BelowMinimum when the minimum is -10. Digit
    // strings longer than any qint64 are still classed by their sign and bounds, and leading zeros
    // are allowed.
    const WholeCase cases[] = {
        {"25", 0, 100, P::None, 25},
        {" 007 ", 0, 100, P::None, 7},
        {"+3", 0, 100, P::None, 3},
        {"-0", 0, 100, P::None, 0},
        {"100", 0, 100, P::None, 100},
        {"101", 0, 100, P::AboveMaximum},
        {"-5", 0, 100, P::Negative},
        {"-5", -10, 100, P::None, -5},
        {"-11", -10, 100, P::BelowMinimum},
        {"4", 5, 100, P::BelowMinimum},
        {"2147483647", 0, 2147483647, P::None, 2147483647},
        {"2147483648", 0, 2147483647, P::AboveMaximum},
        {"-2147483649", -2147483648LL, 2147483647, P::BelowMinimum},
        {"9223372036854775807", 0, 2147483647, P::AboveMaximum},
        {"99999999999999999999999", 0, 2147483647, P::AboveMaximum},
        {"-99999999999999999999999", 0, 2147483647, P::Negative},
        {"-99999999999999999999999", -10, 10, P::BelowMinimum},
        {"000000000000000000000012", 0, 100, P::None, 12},
        {"", 0, 100, P::Empty},
        {"   ", 0, 100, P::Empty},
        {"1.000", 0, 1000000, P::NotWhole},
        {"1 000", 0, 1000000, P::NotWhole},
        {"1,5", 0, 100, P::NotWhole},
        {"1.5", 0, 100, P::NotWhole},
        {"1e3", 0, 10000, P::NotWhole},
        {"0x10", 0, 100, P::NotWhole},
        {"--1", -10, 100, P::NotWhole},
        {"abc", 0, 100, P::NotWhole},
        {"\u0665", 0, 100, P::NotWhole}, // an Arabic-Indic five
    };
    for (const WholeCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const WholeNumber n = readWholeNumber(text, c.minimum, c.maximum);
        EXPECT_EQ(n.problem, c.problem);
        // ok() must be true exactly when there is no problem, and every case checks this.
        EXPECT_EQ(n.ok(), c.problem == P::None);
        if (n.ok()) {
            // The value is compared only for accepted cases, so the default 0 in refused cases is
            // never read.
            EXPECT_EQ(n.value, c.value);
        }
    }
}

TEST_F(FormatsTest, ToIntWithBoundsNamesThem)
{
    EXPECT_EQ(toInt(QStringLiteral("12"), 0, 100), 12);
    // Each of these texts is an integer outside 0..100, so the message names the bounds.
    for (const char *text : {"-1", "101", "2147483648"}) {
        SCOPED_TRACE(text);
        try {
            toInt(QString::fromLatin1(text), 0, 100);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor inteiro entre 0 e 100").arg(QString::fromLatin1(text)));
        }
    }
    // "1.000" is not a whole number at all, so toInt gives the plain "válido" message even though
    // bounds were passed.
    try {
        toInt(QStringLiteral("1.000"), 0, 100000);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'1.000' não é um valor inteiro válido"));
    }
}

struct DoubleCase
{
    const char *text;
    std::optional<double> value;
};

TEST_F(FormatsTest, ToDoubleTakesTheCommaOnly)
{
    // Only the comma is a decimal separator. "12.5" and "1.234,5" are refused, as are "nan", "inf"
    // and a second comma.
    const DoubleCase cases[] = {
        {"12,5", 12.5}, {"-0,25", -0.25}, {"3", 3.0}, {" 7,75 ", 7.75},
        {"12,3x", {}}, {"12.5", {}}, {"1.234,5", {}}, {"", {}}, {"nan", {}}, {"inf", {}}, {"1,2,3", {}},
    };
    for (const DoubleCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        if (c.value) {
            EXPECT_DOUBLE_EQ(toDouble(text), *c.value);
            continue;
        }
        try {
            toDouble(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
        }
    }
}

struct DateCase
{
    const char *text;
    QDate value;   // null: not a date
};

TEST_F(FormatsTest, ToDateWithTheTwoDigitYearRule)
{
    // A two-digit year from 00 to 49 falls in the 2000s and one from 50 to 99 in the 1900s:
    // "01/02/49" gives 2049 and "01/02/50" gives 1950. One- and three-digit years and year 0000
    // are refused. Day and month are checked against the calendar: 29/02/2024 is accepted and
    // 29/02/2023 is refused.
    const DateCase cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)}, {"5/3/2024", QDate(2024, 3, 5)}, {"29/02/2024", QDate(2024, 2, 29)},
        {"01/02/00", QDate(2000, 2, 1)}, {"01/02/25", QDate(2025, 2, 1)}, {"01/02/49", QDate(2049, 2, 1)},
        {"01/02/50", QDate(1950, 2, 1)}, {"31/12/99", QDate(1999, 12, 31)}, {" 01/02/1975 ", QDate(1975, 2, 1)},
        {"31/02/2020", {}}, {"29/02/2023", {}}, {"00/01/2020", {}}, {"01/13/2020", {}}, {"2024-03-05", {}},
        {"12/05/2", {}}, {"12/05/202", {}}, {"", {}}, {"  /  /    ", {}}, {"01/02/0000", {}},
    };
    for (const DateCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // An invalid QDate in the table marks a text that must throw.
        if (c.value.isValid()) {
            EXPECT_EQ(toDate(text), c.value);
            continue;
        }
        try {
            toDate(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é uma data válida").arg(text));
        }
    }
}

TEST(ConversionErrorTest, IsAStdExceptionCarryingUtf8)
{
    const ConversionError error(QStringLiteral("'ç' não é uma data válida"));
    // Through the std::exception base, what() yields UTF-8 bytes, so "ç" comes back intact when
    // the bytes are read as UTF-8.
    const std::exception &base = error;
    EXPECT_EQ(QString::fromUtf8(base.what()), QStringLiteral("'ç' não é uma data válida"));
}

// Read from an edit, a text that does not convert names the edit, so the error box leaves the focus
// there; one that converts gives the same value as the text's own reading.
TEST(FieldValuesTest, ARefusedTextNamesItsEdit)
{
    // One edit serves every case; setText replaces the previous text each time.
    QLineEdit edit;
    struct Case
    {
        const char *text;
        // Each overload's result is wrapped in a QVariant, so integer, double and date cases can
        // share one table.
        std::function<QVariant(const QLineEdit *)> read;
        QVariant value; // invalid: refused
    };
    const Case cases[] = {
        {"42", [](const QLineEdit *e) { return QVariant(toInt(e)); }, 42},
        {"4x2", [](const QLineEdit *e) { return QVariant(toInt(e)); }, {}},
        {"300", [](const QLineEdit *e) { return QVariant(toInt(e, 1, 255)); }, {}},
        {"12,5", [](const QLineEdit *e) { return QVariant(toDouble(e)); }, 12.5},
        {"12.5", [](const QLineEdit *e) { return QVariant(toDouble(e)); }, {}},
        {"15/12/2026", [](const QLineEdit *e) { return QVariant(toDate(e)); }, QDate(2026, 12, 15)},
        {"31/02/2026", [](const QLineEdit *e) { return QVariant(toDate(e)); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        edit.setText(QString::fromLatin1(c.text));
        try {
            EXPECT_EQ(c.read(&edit), c.value);
            // Reaching this line means the read returned, which only an accepted case may do; a
            // refused case fails here with "taken".
            EXPECT_TRUE(c.value.isValid()) << "taken";
        } catch (const ConversionError &e) {
            EXPECT_FALSE(c.value.isValid()) << e.what();
            // The error must point at the edit that was read, and its message must start with that
            // edit's text in quotes.
            EXPECT_EQ(e.field(), &edit);
            EXPECT_TRUE(e.message().startsWith(QLatin1Char('\'') + edit.text() + QLatin1Char('\'')));
        }
    }
}

} // namespace
