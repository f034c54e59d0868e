// The canine-inquiry statistics through their widgets, on both engines: the selection dialog
// under each of its four Tags, its refusals, and the four reports it previews.

#include "lab_results/LabReportUi.h"
#include "lab_results/MonthlyFixture.h"

#include "framework/ScreenRegistry.h"
#include "lab_results/inquiry_statistics/RicLabScreens.h"
#include "lab_results/inquiry_statistics/TfrmSelRIC_Principal.h"

#include <QComboBox>

using vetra::test::click;
using vetra::test::previewText;
using vetra::test::w;

namespace {

// Fixture over the monthly database. The suite instantiated at the end runs every test here once
// per engine. The helpers reach each combo of the selection dialog by its object name.
class RicScreens : public vetra::test::MonthlyDbTest
{
protected:
    // Collects the combo's entries in display order, so a test can compare the whole list in one
    // expectation.
    static QStringList itemsOf(QWidget *screen, const char *combo)
    {
        QStringList items;
        auto *list = w<QComboBox>(screen, combo);
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    // findText with its default flags matches the whole text exactly. An entry that is not listed
    // fails the test with the entry's text in the message.
    static void pick(QWidget *screen, const char *combo, const QString &item)
    {
        auto *list = w<QComboBox>(screen, combo);
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        list->setCurrentIndex(index);
    }
    // Sets the choices in the order district, year, month, which is also the order in which the
    // refusal test sees the dialog ask for them.
    static void choose(QWidget *screen, const QString &district, const QString &year, const QString &month)
    {
        pick(screen, "cbbDistrito", district);
        pick(screen, "cbbAno", year);
        pick(screen, "cbbMes", month);
    }
};

// Uses a fresh dialog for each Tag, so no choice carries over between tags. Only the caption may
// depend on the Tag; the three lists must be identical.
TEST_P(RicScreens, EachTagGetsItsCaptionAndTheSameChoices)
{
    const std::pair<int, const char *> tags[] = {
        {3, "Relatório: RELIC003"}, {4, "Relatório: RELIC004"}, {51, "Relatório: RELIC005.1"}, {52, "Relatório: RELIC005.2"}};
    for (const auto &[tag, caption] : tags) {
        SCOPED_TRACE(tag);
        TfrmSelRIC_Principal dialog;
        dialog.setProperty("Tag", tag);
        vetra::test::showDialog(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(caption));
        const QStringList districts = itemsOf(&dialog, "cbbDistrito");
        ASSERT_EQ(districts.size(), 10);
        EXPECT_EQ(districts.first(), QStringLiteral("Todos"));
        EXPECT_EQ(districts.at(1), QStringLiteral("1000 - D. S. NORTE"));
        EXPECT_EQ(districts.last(), QStringLiteral("9000 - D. S. SUDESTE"));
        // The reference years of the inquiries.
        EXPECT_EQ(itemsOf(&dialog, "cbbAno"), (QStringList{"2024", "2025"}));
        const QStringList months = itemsOf(&dialog, "cbbMes");
        ASSERT_EQ(months.size(), 13);
        EXPECT_EQ(months.at(0), QStringLiteral("Todos"));
        EXPECT_EQ(months.at(2), QStringLiteral("Feverero"));
        EXPECT_EQ(months.at(12), QStringLiteral("Dezembro"));
        // Each combo starts with no selection (index -1). That is why the first click in the
        // refusal test asks for the district.
        for (const char *combo : {"cbbDistrito", "cbbAno", "cbbMes"})
            EXPECT_EQ(w<QComboBox>(&dialog, combo)->currentIndex(), -1) << combo;
    }
}

// Each click on BitBtn2 with a choice missing should name only the first missing choice, move
// focus to its combo, open no preview and keep the dialog up.
TEST_P(RicScreens, RefusesUntilDistrictYearAndMonthAreChosen)
{
    TfrmSelRIC_Principal dialog;
    dialog.setProperty("Tag", 3);
    vetra::test::showDialog(dialog);
    struct Step
    {
        // The remaining fields hold the single message the click must record and the object name
        // of the combo that must then have focus.
        const char *combo; // chosen before the click; null for none
        QString item;
        QString refusal;
        const char *focus;
    };
    // The steps are cumulative on one dialog. Each step adds one choice, so the refusal moves from
    // district to year to month.
    const Step steps[] = {
        {nullptr, {}, TfrmSelRIC_Principal::noDistrict, "cbbDistrito"},
        {"cbbDistrito", QStringLiteral("Todos"), TfrmSelRIC_Principal::noYear, "cbbAno"},
        {"cbbAno", QStringLiteral("2025"), TfrmSelRIC_Principal::noMonth, "cbbMes"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.refusal.toStdString());
        // Clears the recorder so that each step sees only the message from its own click.
        recorder->clear();
        if (step.combo)
            pick(&dialog, step.combo, step.item);
        QString shown;
        // shown receives the class of any preview the click opens; a refusal must leave it empty.
        previewText([&] { click(&dialog, "BitBtn2"); }, &shown);
        EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        EXPECT_EQ(recorder->texts(), QStringList{step.refusal});
        EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(&dialog, step.focus));
        EXPECT_TRUE(dialog.isVisible());
    }
}

// Each case picks a Tag and full choices, then checks the preview's class, the fragments that must
// appear and those that must not.
TEST_P(RicScreens, TheFourReportsWithTheirRows)
{
    struct Case
    {
        int tag;
        const char *district;
        const char *year;
        const char *month;
        const char *shownClass;
        QStringList parts;
        QStringList absent;
    };
    // Tag 3 totals add its month rows: received 2 + 12 = 14, analysed 1 + 11 = 12. SUL in December
    // has no rows, so its totals are all 0. In tag 51, area 101 has 2 reagents of 7, which gives
    // 28,571. Tag 52 keeps only NORTE, so its total line is 2 of 1 + 7 = 8, which gives 25,000.
    const Case cases[] = {
        {3,
         "Todos",
         "2025",
         "Todos",
         "TfrmRelRIC003",
         {"RELIC003", "Relatório de Resultados Mensal", "Regional:Todos, Mês: Todos, Ano: 2025", "Distrito: Todos",
          "Mes/Ano No. de Amostras KOLVA Resultados", "Recebidas Analisadas Reagente Reagente Indeterminado Imprópria Devolvida Monitorado",
          "Janeiro/2025 2 1 1 1 0 0 0 0", "Dezembro/2025 12 11 3 3 1 2 1 1", "Totais: 14 12 4 4 1 2 1 1"},
         {}},
        {3,
         "2000 - D. S. SUL",
         "2025",
         "Dezembro",
         "TfrmRelRIC003",
         {"Regional:2000 - D. S. SUL, Mês: Dezembro, Ano: 2025", "Totais: 0 0 0 0 0 0 0 0"},
         {"Janeiro/2025", "Dezembro/2025"}},
        {4,
         "Todos",
         "2025",
         "Todos",
         "TfrmRelRIC004",
         {"RELIC004", "Relatório de Resultados por Regional", "Indeterm.", "0000 - CCZ 1 1 0 1 0 0 0 100,00",
          "1000 - D. S. NORTE 10 9 2 2 1 2 1 22,22", "2000 - D. S. SUL 2 1 1 1 0 0 0 100,00", "Totais: 13 11 3 4 1 2 1"},
         {"KOLVA"}},
        {51,
         "Todos",
         "2025",
         "Todos",
         "TfrmRelRIC005_1",
         {"RELIC005.1", "Prevalência Canina por Área de Abrangência", "Distrito :  1000 - D. S. NORTE Ano :  2025",
          "Área Reagentes Total  Positividade", "101 2 7 28,571", "Distrito :  2000 - D. S. SUL Ano :  2025", "201 0 1 0,000"},
         {"102 0 1"}},
        {52,
         "1000 - D. S. NORTE",
         "2025",
         "Todos",
         "TfrmRelRIC005_2",
         {"RELIC005.2", "101 2 7 28,571", "102 0 1 0,000", "2 8 25,000"},
         {"D. S. SUL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.district << " " << c.month);
        TfrmSelRIC_Principal dialog;
        dialog.setProperty("Tag", c.tag);
        vetra::test::showDialog(dialog);
        choose(&dialog, QString::fromUtf8(c.district), QString::fromUtf8(c.year), QString::fromUtf8(c.month));
        QString shown;
        const QString text = previewText([&] { click(&dialog, "BitBtn2"); }, &shown);
        EXPECT_EQ(shown, QString::fromLatin1(c.shownClass));
        for (const QString &part : c.parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\nnot in:\n" << text.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();
        // The dialog stays for the next report.
        EXPECT_TRUE(dialog.isVisible());
        // A complete choice records no message at all.
        EXPECT_TRUE(recorder->texts().isEmpty());
    }
}

// The registry's setup callback sets Tag 52 on the screen, and the caption shows that the dialog
// used that Tag.
TEST_P(RicScreens, TheRegistryOpensTheDialogWithTheTagItIsGiven)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerRicLabScreens(registry);
    QString caption;
    bool done = false;
    // The hook is installed before open() so that it catches the modal dialog when it appears.
    // qWaitFor keeps processing events for up to 5000 ms until the hook has run.
    vetra::test::whenModalShown([&](QWidget *modal) {
        caption = modal->windowTitle();
        done = true;
    });
    registry.open(QStringLiteral("TfrmSelRIC_Principal"), nullptr, [](QWidget *screen) { screen->setProperty("Tag", 52); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(caption, QStringLiteral("Relatório: RELIC005.2"));
}

// Instantiates every test of the suite once per engine from allEngines, naming each instance with
// engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RicScreens, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
