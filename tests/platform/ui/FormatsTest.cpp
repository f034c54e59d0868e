#include "platform/ui/ConversionError.h"
#include "platform/ui/Formats.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

using namespace vetra::ui;

namespace {

// Runs each test under a machine locale that is not Portuguese, and puts back the one before.
class FormatsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST_F(FormatsTest, HelpersWriteThePortugueseFormatsWhateverTheDefaultLocale)
{
    EXPECT_EQ(formatDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(formatDate(QDate()), QString());
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("05/03/2024 14:07:09"));
    EXPECT_EQ(formatDateTime(QDateTime()), QString());
    EXPECT_EQ(formatNumber(1234.5, 2), QStringLiteral("1234,50"));
    EXPECT_EQ(formatNumber(-1234.567, 2), QStringLiteral("-1234,57"));
    EXPECT_EQ(formatNumber(7, 0), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(toDouble(QStringLiteral("12,5")), 12.5);
}

TEST_F(FormatsTest, SetupMakesThemTheDefaultForEveryWidget)
{
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    setupRegionalFormats();
    const QLocale locale;
    EXPECT_EQ(locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat), QStringLiteral("05/03/2024"));
    EXPECT_EQ(locale.decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(locale.toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
    EXPECT_EQ(locale.language(), QLocale::Portuguese);
}

struct IntCase
{
    const char *text;
    std::optional<int> value;
};

TEST_F(FormatsTest, ToInt)
{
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
        try {
            toInt(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
        }
    }
}

struct DoubleCase
{
    const char *text;
    std::optional<double> value;
};

TEST_F(FormatsTest, ToDoubleTakesTheCommaOnly)
{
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
    const std::exception &base = error;
    EXPECT_EQ(QString::fromUtf8(base.what()), QStringLiteral("'ç' não é uma data válida"));
}

} // namespace
