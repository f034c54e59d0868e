// The bulletin's category on screen: the list and the code chosen from it without the list's
// change signal, the sub-code's caption and edit shown by the category, each screen's captions and
// the older screen's lists, and the typed sub-code against the category's register.

#include "support/CanineFixture.h"

#include "canine_survey/FieldBulletinFixture.h"
#include "canine_survey/bulletin_parts/CategoryChoice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>

using vetra::canine_survey::CategoryChoice;

namespace {

// Each item starts with its two-letter code and " - "; the tests choose items by that code alone,
// and "Am" choosing nothing shows the match is case-sensitive.
const QStringList choiceItems{QStringLiteral("AM - Amostral"), QStringLiteral("CE - Censitário"),
                        QStringLiteral("RH - Raio humano")};

// The widgets are children of screen, which deletes them; choice is declared last because its
// initializer takes the three pointers, and being destroyed first it never outlives them.
struct ChoiceWidgets
{
    QWidget screen;
    QComboBox *list = new QComboBox(&screen);
    // The caption starts with text so that an empty showCode can be seen to clear it.
    QLabel *caption = new QLabel(QStringLiteral("antes"), &screen);
    QLineEdit *code = new QLineEdit(&screen);
    CategoryChoice choice{list, caption, code};
};

TEST(CategoryChoice, TheListIsFilledAndChosenFromQuietly)
{
    ChoiceWidgets w;
    // A stale item is chosen first, so setItems must both replace the list (count 3) and drop the
    // choice (index -1).
    w.list->addItems({QStringLiteral("XX - Velho")});
    w.list->setCurrentIndex(0);
    // The spy starts after that stale choice, so its final count of zero covers only setItems and
    // select: both change the index without emitting currentIndexChanged.
    QSignalSpy changes(w.list, &QComboBox::currentIndexChanged);
    w.choice.setItems(choiceItems);
    EXPECT_EQ(w.choice.items(), choiceItems);
    EXPECT_EQ(w.list->count(), 3);
    EXPECT_EQ(w.list->currentIndex(), -1);
    EXPECT_TRUE(w.choice.chosen().isEmpty());

    // A code not in the list, an empty one or one differing in case chooses nothing, and because
    // "AD" follows "RH" a miss also clears the earlier choice (index 2 to -1).
    const struct
    {
        const char *code;
        int index;
        const char *chosen;
    } cases[] = {
        {"CE", 1, "CE"}, {"RH", 2, "RH"}, {"AD", -1, ""}, {"", -1, ""}, {"AM", 0, "AM"}, {"Am", -1, ""},
    };
    for (const auto &c : cases) {
        w.choice.select(QString::fromLatin1(c.code));
        EXPECT_EQ(w.list->currentIndex(), c.index) << c.code;
        EXPECT_EQ(w.choice.chosen(), QString::fromLatin1(c.chosen)) << c.code;
    }
    EXPECT_EQ(changes.count(), 0);
    // The user's choice is read the same way.
    w.list->setCurrentIndex(2);
    EXPECT_EQ(w.choice.chosen(), QStringLiteral("RH"));
}

TEST(CategoryChoice, TheSubCodeShowsOnlyWithACaption)
{
    ChoiceWidgets w;
    // A non-empty caption shows both the label and the edit; an empty one clears the label and
    // hides both.
    w.choice.showCode(QStringLiteral("Código:"));
    EXPECT_EQ(w.caption->text(), QStringLiteral("Código:"));
    EXPECT_FALSE(w.caption->isHidden());
    EXPECT_FALSE(w.code->isHidden());
    w.choice.showCode(QString());
    EXPECT_TRUE(w.caption->text().isEmpty());
    EXPECT_TRUE(w.caption->isHidden());
    EXPECT_TRUE(w.code->isHidden());
    w.code->setText(QStringLiteral(" 12 "));
    // typedCode trims the edit's text, here " 12 " to "12", and still reads it while the edit is
    // hidden.
    EXPECT_EQ(w.choice.typedCode(), QStringLiteral("12"));
}

TEST(CategoryChoice, EachScreenCaptionsTheSubCodeOfTheCategoriesWithARegister)
{
    const struct
    {
        const char *category;
        const char *field;
        const char *older;
    } cases[] = {
        {"AM", "Código:", "Amostral"}, {"CE", "Código:", "Censitário"}, {"RH", "Código:", "Raio"},
        {"CC", "Código:", ""},         {"TC", "Código:", ""},           {"CP", "", ""},
        {"CA", "", ""},                {"AD", "", ""},                  {"", "", ""},
        {"AM ", "", ""},
    };
    // Only AM, CE and RH have an older-screen caption; CC and TC have just the field caption; "AM
    // " with a trailing blank gets neither, so the category is compared as given, untrimmed.
    for (const auto &c : cases) {
        const QString category = QString::fromLatin1(c.category);
        EXPECT_EQ(CategoryChoice::fieldCaption(category), QString::fromUtf8(c.field)) << c.category;
        EXPECT_EQ(CategoryChoice::olderCaption(category), QString::fromUtf8(c.older)) << c.category;
    }
}

TEST(CategoryChoice, TheOlderScreenHasAListForEachLevel)
{
    // The false list holds eight items ending with CA; the true list holds four, starting with CA,
    // and the two share only that item.
    EXPECT_EQ(CategoryChoice::olderItems(false),
              (QStringList{QStringLiteral("AM - Amostral"), QStringLiteral("CE - Censitário"),
                           QStringLiteral("CP - Contra prova"), QStringLiteral("DE - Denúncia"),
                           QStringLiteral("IN - Indeterminado"), QStringLiteral("MO - Monitorar"),
                           QStringLiteral("RH - Raio humano"), QStringLiteral("CA - Castração")}));
    EXPECT_EQ(CategoryChoice::olderItems(true),
              (QStringList{QStringLiteral("CA - Castração"), QStringLiteral("OC - Observação CCZ"),
                           QStringLiteral("RC - Resgate CCZ"), QStringLiteral("AD - Adoção")}));
}

class CategoryChoiceDb : public vetra::test::CanineDbTest
{
};

TEST_P(CategoryChoiceDb, TheTypedSubCodeIsARowOfTheChosenCategorysRegister)
{
    vetra::test::field_bulletin::addHeaderRegisters(db());
    ChoiceWidgets w;
    // CP is appended so that select("CP") succeeds and its false result comes from the category,
    // which has no field caption, not from an empty choice.
    w.choice.setItems(QStringList(choiceItems) << QStringLiteral("CP - Contra prova"));
    const struct
    {
        const char *category;
        const char *code;
        const char *district;
        int inquiry;
        bool registered;
    } cases[] = {
        {"AM", "7", "2000", 3, true},   {"AM", " 7 ", "2000", 3, true}, {"AM", "8", "2000", 3, false},
        {"AM", "8", "3000", 3, true},   {"AM", "7", "2000", 4, false},  {"AM", "7a", "2000", 3, false},
        {"CE", "7", "2000", 3, false},  {"CP", "7", "2000", 3, false},  {"", "7", "2000", 3, false},
    };
    // From the cases: AM code 7 is registered for district 2000 and inquiry 3 only, 8 only for
    // district 3000; " 7 " passes after trimming while "7a" does not; CE, CP and no category all
    // answer false.
    for (const auto &c : cases) {
        w.choice.select(QString::fromLatin1(c.category));
        w.code->setText(QString::fromLatin1(c.code));
        EXPECT_EQ(w.choice.codeRegistered(db(), QString::fromLatin1(c.district), c.inquiry), c.registered)
            << c.category << " " << c.code << " " << c.district << " " << c.inquiry;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CategoryChoiceDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
