// Sample tracking: the three trees' classification of sample states, the collection month, the
// district hold, and screen 037 through its widgets, on both engines.

#include "TrackingFixture.h"
#include "support/ScreenTest.h"

#include "lab_intake/records/tracking/Tracking.h"
#include "lab_intake/tracking/TfrmLabMovimentacaoAmostra.h"
#include "platform/ui/ConversionError.h"

#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>

using vetra::lab_intake::TrackedProtocol;
using vetra::lab_intake::TrackingFilter;
using vetra::lab_intake::TrackingStage;

namespace {

// A tree as indented lines: protocols, bulletins, samples (with their image on the released tree).
QStringList lines(const QList<TrackedProtocol> &tree, bool withImage)
{
    // Indentation grows two spaces per level, so one list comparison checks the order and nesting
    // of the whole tree at once.
    QStringList out;
    for (const auto &p : tree) {
        out << QStringLiteral("Prot.: %1").arg(p.numproto);
        for (const auto &b : p.bulletins) {
            out << QStringLiteral("  Bolet.: %1").arg(b.numboletim);
            for (const auto &s : b.samples) {
                // The flag is passed on, so the sample text on the released tree can carry an
                // occurrence suffix, as FAISCA's history 12 gives " ( Eutanásia CCZ )".
                QString line = QStringLiteral("    ") + vetra::lab_intake::trackedSampleText(s, withImage);
                if (withImage)
                    line += QStringLiteral(" [%1]").arg(vetra::lab_intake::resultImage(s.resultamostra));
                out << line;
            }
        }
    }
    return out;
}

// Parameterised by engine, so each record test runs once for each engine listed by allEngines().
class TrackingRecords : public vetra::test::TrackingDbTest
{
protected:
    // The default district 3000 and the absent month show bulletins collected in any month.
    QList<TrackedProtocol> tree(TrackingStage stage, int district = 3000,
                                std::optional<vetra::lab_intake::CollectionMonth> month = std::nullopt)
    {
        // The inquiry is always 12, so inquiry 13's 3A11 VELHO can never show, even though its
        // code repeats 3A11 REX.
        return vetra::lab_intake::trackingTree(db(), stage, TrackingFilter{12, district, month});
    }
};

TEST_P(TrackingRecords, EachTreeOfTheDistrict)
{
    // Bulletin 12 is listed with no samples, and protocol 1 is the only unreceived one in district
    // 3000.
    EXPECT_EQ(lines(tree(TrackingStage::NotReceived), false),
              (QStringList{"Prot.: 1", "  Bolet.: 11", "    Amost.: 3A11 - REX", "    Amost.: 3B11 - LUA",
                           "  Bolet.: 12"}));
    // Every received bulletin of the district, the released samples left out; the other
    // district's bulletin of protocol 8 is not shown.
    EXPECT_EQ(lines(tree(TrackingStage::InLaboratory), false),
              (QStringList{"Prot.: 2", "  Bolet.: 21", "    Amost.: 3A21 - BOB", "  Bolet.: 22", "Prot.: 8",
                           "  Bolet.: 81", "    Amost.: 3A81 - KIKO"}));
    // Protocols 3, 5 and 6 are missing: TOTO's only release is NR, BIDU carries its own occurrence
    // code, and LULU's bulletin has a history of inquiry 12. PINGO's NR stays because a sibling
    // qualifies protocol 4. DUDA stays because its history is of inquiry 13.
    EXPECT_EQ(lines(tree(TrackingStage::Released), true),
              (QStringList{"Prot.: 2", "  Bolet.: 21", "    Amost.: 3B21 - MEL [12]", "  Bolet.: 22",
                           "    Amost.: 3A22 - NINA [15]", "Prot.: 4", "  Bolet.: 41",
                           "    Amost.: 3A41 - FAISCA ( Eutanásia CCZ ) [12]", "    Amost.: 3B41 - PINGO [11]",
                           "    Amost.: 3C41 - LOBO ( Morto ) [14]", "    Amost.: 3D41 - DUDA [15]"}));
}

// Where each sample state lands: the tree it shows in (or none) and its label there.
TEST_P(TrackingRecords, SampleStatesAsATable)
{
    struct Case
    {
        const char *code;
        const char *state;
        const char *where; // "left", "middle", "right" or "-"
    };
    // Every sample appears once with the tree it should land in. A "-" means it must appear in
    // none of the three trees.
    const Case cases[] = {
        {"3A11", "protocolled, not received", "left"},
        {"3A21", "received, not released", "middle"},
        {"3B21", "released positive, protocol qualifies", "right"},
        {"3A31", "released NR, the protocol's only release", "-"},
        {"3B41", "released NR, a sibling qualifies the protocol", "right"},
        {"3D41", "history of another inquiry only", "right"},
        {"3A51", "released, its own occurrence set", "-"},
        {"3A61", "released, an open history on its bulletin", "-"},
        {"4A71", "another district", "-"},
        {"4A82", "another district's bulletin of a shown protocol", "-"},
    };
    // Maps each sample code to the name of the tree it was found in. The key is the code alone,
    // which works only because the filter keeps inquiry 13 out.
    QMap<QString, QString> place;
    const std::pair<TrackingStage, const char *> stages[] = {
        {TrackingStage::NotReceived, "left"}, {TrackingStage::InLaboratory, "middle"}, {TrackingStage::Released, "right"}};
    for (const auto &[stage, name] : stages)
        for (const auto &p : tree(stage))
            for (const auto &b : p.bulletins)
                for (const auto &s : b.samples) {
                    // ASSERT stops the test at the first code found twice, so a sample shown in
                    // two trees cannot also pass the table below.
                    ASSERT_FALSE(place.contains(s.codamostra)) << s.codamostra.toStdString() << " in two trees";
                    place.insert(s.codamostra, QString::fromLatin1(name));
                }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        // A code found in no tree reads as "-" through the default value, which matches the cases
        // expected nowhere.
        EXPECT_EQ(place.value(QString::fromLatin1(c.code), QStringLiteral("-")), QString::fromLatin1(c.where)) << c.code;
    }
}

TEST_P(TrackingRecords, TheOtherDistrictSeesOnlyItsOwn)
{
    // Protocol 8 has a bulletin in each district. District 4000 sees only bulletin 82, and
    // district 3000 only bulletin 81.
    EXPECT_EQ(lines(tree(TrackingStage::InLaboratory, 4000), false),
              (QStringList{"Prot.: 7", "  Bolet.: 71", "    Amost.: 4A71 - SOL", "Prot.: 8", "  Bolet.: 82",
                           "    Amost.: 4A82 - ZECA"}));
    // Every district 4000 bulletin is received, so its left tree is empty.
    EXPECT_TRUE(tree(TrackingStage::NotReceived, 4000).isEmpty());
}

TEST_P(TrackingRecords, TheMonthCoversItsRealLastDay)
{
    // 23:59:59 on 29 February of a leap year must still fall in February.
    collected(12, 3000, 11, QDateTime(QDate(2008, 2, 29), QTime(23, 59, 59)));
    // Midnight of 1 March belongs to March, so the month's upper bound excludes it.
    collected(12, 3000, 12, QDateTime(QDate(2008, 3, 1), QTime(0, 0)));
    // Bulletin 12 is dropped from February, yet both samples of bulletin 11 stay.
    EXPECT_EQ(lines(tree(TrackingStage::NotReceived, 3000, vetra::lab_intake::collectionMonth(QStringLiteral("2008"), 2)), false),
              (QStringList{"Prot.: 1", "  Bolet.: 11", "    Amost.: 3A11 - REX", "    Amost.: 3B11 - LUA"}));
    // March holds only bulletin 12, which has no samples but still shows.
    EXPECT_EQ(lines(tree(TrackingStage::NotReceived, 3000, vetra::lab_intake::collectionMonth(QStringLiteral("2008"), 3)), false),
              (QStringList{"Prot.: 1", "  Bolet.: 12"}));
    // A protocol without bulletins in the month is still shown, empty; so is the year.
    EXPECT_EQ(lines(tree(TrackingStage::NotReceived, 3000, vetra::lab_intake::collectionMonth(QStringLiteral("2009"), 2)), false),
              (QStringList{"Prot.: 1"}));
}

// Each test name carries the engine's name from engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TrackingRecords, vetra::test::allEngines(), vetra::test::engineName);

TEST(CollectionMonth, HalfOpenWithRealLengths)
{
    struct Case
    {
        const char *year;
        int month;
        QDate from;
        QDate until;
    };
    // February 2008 and February 2009 both end at 1 March, so the length comes from the calendar;
    // December ends at 1 January of the next year.
    const Case cases[] = {
        {"2008", 2, QDate(2008, 2, 1), QDate(2008, 3, 1)},  {"2009", 2, QDate(2009, 2, 1), QDate(2009, 3, 1)},
        {"2008", 4, QDate(2008, 4, 1), QDate(2008, 5, 1)},  {"2008", 1, QDate(2008, 1, 1), QDate(2008, 2, 1)},
        {"2008", 12, QDate(2008, 12, 1), QDate(2009, 1, 1)},
    };
    for (const Case &c : cases) {
        const auto month = vetra::lab_intake::collectionMonth(QString::fromLatin1(c.year), c.month);
        EXPECT_EQ(month.from, QDateTime(c.from, QTime(0, 0))) << c.year << "/" << c.month;
        EXPECT_EQ(month.until, QDateTime(c.until, QTime(0, 0))) << c.year << "/" << c.month;
    }
    // An empty year is a ConversionError, not a default year.
    EXPECT_THROW(vetra::lab_intake::collectionMonth(QString(), 2), vetra::ui::ConversionError);
    // Month 13 also throws, since the months run from 1 to 12.
    EXPECT_THROW(vetra::lab_intake::collectionMonth(QStringLiteral("2008"), 13), vetra::ui::ConversionError);
}

TEST(TrackingTexts, SuffixAndImageByCode)
{
    // Only codes 5, 6 and 12 give a suffix; 3 and the empty code give none.
    const std::tuple<const char *, const char *> suffixes[] = {
        {"5", " ( Eutanásia Particular )"}, {"6", " ( Morto )"}, {"12", " ( Eutanásia CCZ )"}, {"3", ""}, {"", ""}};
    for (const auto &[code, suffix] : suffixes)
        EXPECT_EQ(vetra::lab_intake::occurrenceSuffix(QString::fromLatin1(code)), QString::fromUtf8(suffix)) << code;
    // IN and MO share image 14, and an empty result falls back to 15, the same as NE.
    const std::tuple<const char *, int> images[] = {{"PO", 12}, {"IN", 14}, {"MO", 14}, {"NR", 11}, {"NE", 15}, {"", 15}};
    for (const auto &[result, image] : images)
        EXPECT_EQ(vetra::lab_intake::resultImage(QString::fromLatin1(result)), image) << result;
}

// The screen through its widgets.
class TrackingScreen : public vetra::test::TrackingDbTest
{
protected:
    static void show(QWidget &screen)
    {
        screen.show();
        // Waits until the window is active, so the later focus checks see real focus changes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return vetra::test::child<T>(screen, QString::fromLatin1(name));
    }
    static QStringList treeLines(QTreeWidget *tree)
    {
        QStringList out;
        // A std::function lets the lambda call itself for each child, depth by depth.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            QString line = QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            // The image is added only when the role holds a non-negative value, so an item marked
            // negative shows its text alone.
            const int image = item->data(0, TfrmLabMovimentacaoAmostra::imageRole).toInt();
            if (image >= 0)
                line += QStringLiteral(" [%1]").arg(image);
            out << line;
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return out;
    }
    // The district is set only while its combo is enabled; for a district user the list keeps
    // whatever it shows. A month index of -1 leaves no month chosen.
    void ok(QWidget *screen, int districtIndex, int monthIndex)
    {
        auto *district = w<QComboBox>(screen, "cbbDistrito");
        if (district->isEnabled())
            district->setCurrentIndex(districtIndex);
        w<QComboBox>(screen, "cbbMesColeta")->setCurrentIndex(monthIndex);
        QTest::mouseClick(w<QPushButton>(screen, "BitBtn1"), Qt::LeftButton);
    }
};

TEST_P(TrackingScreen, ACentralUserPicksTheDistrict)
{
    TfrmLabMovimentacaoAmostra screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("037 - Tramite de amostra."));
    auto *district = w<QComboBox>(&screen, "cbbDistrito");
    EXPECT_TRUE(district->isEnabled());
    // Index 3 of the list is district 3000, the index ok() is given in these tests.
    EXPECT_EQ(district->itemText(3), QStringLiteral("3000 - D.S. LESTE"));
    // Index 12 is the all-months entry, padded with spaces.
    EXPECT_EQ(w<QComboBox>(&screen, "cbbMesColeta")->itemText(12), QStringLiteral("13 - Tudo        "));

    ok(&screen, 3, 12);
    // The district root shows image 10, bulletins show 1, and unreleased samples show 2. Only the
    // right tree shows each sample's result image.
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwDistrito")),
              (QStringList{"3000 - D.S. LESTE :  [10]", "  Prot.: 1", "    Bolet.: 11 [1]", "      Amost.: 3A11 - REX [2]",
                           "      Amost.: 3B11 - LUA [2]", "    Bolet.: 12 [1]"}));
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwLaboratorio")),
              (QStringList{"3000 - D.S. LESTE :  [10]", "  Prot.: 2", "    Bolet.: 21 [1]", "      Amost.: 3A21 - BOB [2]",
                           "    Bolet.: 22 [1]", "  Prot.: 8", "    Bolet.: 81 [1]", "      Amost.: 3A81 - KIKO [2]"}));
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwDistrito2")),
              (QStringList{"3000 - D.S. LESTE :  [10]", "  Prot.: 2", "    Bolet.: 21 [1]", "      Amost.: 3B21 - MEL [12]",
                           "    Bolet.: 22 [1]", "      Amost.: 3A22 - NINA [15]", "  Prot.: 4", "    Bolet.: 41 [1]",
                           "      Amost.: 3A41 - FAISCA ( Eutanásia CCZ ) [12]", "      Amost.: 3B41 - PINGO [11]",
                           "      Amost.: 3C41 - LOBO ( Morto ) [14]", "      Amost.: 3D41 - DUDA [15]"}));
    auto *progress = w<QProgressBar>(&screen, "pgbPrincipal");
    // After the trees are loaded, the bar is left at 0 out of 2.
    EXPECT_EQ(progress->maximum(), 2);
    EXPECT_EQ(progress->value(), 0);

    // The central level's own root.
    ok(&screen, 0, 12);
    // Index 0 is the central level's own root, and it holds nothing in the left tree.
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwDistrito")), QStringList{"0000 - CCZ : [10]"});
}

TEST_P(TrackingScreen, ADistrictUserIsHeldToItsDistrict)
{
    vetra::test::logIn(90, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"),
                       QStringLiteral("OPE"));
    // Set after logIn, so the screen built next reads inquiry 12.
    vetra::framework::session().vNumInca = QStringLiteral("12");
    TfrmLabMovimentacaoAmostra screen;
    show(screen);
    auto *district = w<QComboBox>(&screen, "cbbDistrito");
    EXPECT_FALSE(district->isEnabled());
    EXPECT_EQ(district->currentText(), QStringLiteral("3000 - D.S. LESTE"));
    // Even a list moved behind the user's back reads the user's own district.
    district->setCurrentIndex(4);
    // ok() leaves the disabled list alone, so index 4 from the line above is still current when
    // the button is clicked.
    ok(&screen, 4, 12);
    EXPECT_EQ(screen.district(), 3000);
    const QStringList middle = treeLines(w<QTreeWidget>(&screen, "tvwLaboratorio"));
    EXPECT_EQ(middle.value(0), QStringLiteral("3000 - D.S. LESTE :  [10]"));
    // No district 4000 code (4A...) reaches the middle tree.
    EXPECT_FALSE(middle.join(QLatin1Char('\n')).contains(QStringLiteral("4A")));
}

TEST_P(TrackingScreen, TheMonthFilterUsesTheInquiryYearAndStays)
{
    // Collected at 10:00 on 29 February, so it falls inside February 2008.
    collected(12, 3000, 11, QDateTime(QDate(2008, 2, 29), QTime(10, 0)));
    collected(12, 3000, 12, QDateTime(QDate(2008, 3, 1), QTime(0, 0)));
    TfrmLabMovimentacaoAmostra screen;
    show(screen);
    ok(&screen, 3, 1); // 02 - Fevereiro of 2008
    // February shows bulletin 11 with both samples, while bulletin 12 (1 March) is left out.
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwDistrito")),
              (QStringList{"3000 - D.S. LESTE :  [10]", "  Prot.: 1", "    Bolet.: 11 [1]", "      Amost.: 3A11 - REX [2]",
                           "      Amost.: 3B11 - LUA [2]"}));
    // No month chosen: the last month stays.
    ok(&screen, 3, -1);
    // Five lines, the same as the February tree, so the earlier month is still applied.
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwDistrito")).size(), 5);
    ok(&screen, 3, 12);
    // All months brings bulletin 12 back, giving six lines.
    EXPECT_EQ(treeLines(w<QTreeWidget>(&screen, "tvwDistrito")).size(), 6);
}

TEST_P(TrackingScreen, ShowAnimalOfTheChosenSample)
{
    TfrmLabMovimentacaoAmostra screen;
    show(screen);
    ok(&screen, 3, 12);
    auto *tree = w<QTreeWidget>(&screen, "tvwLaboratorio");
    // The top item is the district root, so its first child is protocol 2.
    QTreeWidgetItem *protocol = tree->topLevelItem(0)->child(0);
    tree->setCurrentItem(protocol);
    // Focus is moved away first, so the check below shows that the message returns focus to the
    // tree.
    w<QPushButton>(&screen, "BitBtn1")->setFocus();
    w<QAction>(&screen, "Mostraranimal1")->trigger();
    // With a protocol selected, only a message is recorded and no window opens.
    EXPECT_EQ(recorder->texts(), QStringList{"Selecione um animal."});
    // Back in the tree, to choose a sample there.
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_EQ(screen.findChild<QDialog *>(QStringLiteral("frmTramiteDadosAnimal")), nullptr);

    tree->setCurrentItem(protocol->child(0)->child(0)); // 3A21 BOB
    w<QAction>(&screen, "Mostraranimal1")->trigger();
    auto *window = screen.findChild<QDialog *>(QStringLiteral("frmTramiteDadosAnimal"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("frmTramiteDadosAnimal"));
    // The memo holds the dog's name and sample code, one per line, each line ending in a newline.
    EXPECT_EQ(w<QTextEdit>(window, "redMemo")->toPlainText(),
              QStringLiteral("Nome da Animal: BOB\nCcódigo da Amostra: 3A21\n"));
    EXPECT_EQ(w<QMenu>(&screen, "PopupMenu1")->actions().value(0)->text(), QStringLiteral("Mostrar animal: "));
}

INSTANTIATE_TEST_SUITE_P(Engines, TrackingScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
