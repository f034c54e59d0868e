// The menu building as a rule over the entries of both menus: profile x unit x module ->
// enabled and visible entries and the tool bars; and the entry table it runs over.

#include "shell/menu/MenuBuilding.h"
#include "shell/menu/MenuEntries.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>

using vetra::shell::MenuBuilding;
using Item = MenuBuilding::Item;
using Bars = MenuBuilding::ToolBars;

namespace {

// Tags that no installed entry carries, to see the rule on them: a spare entry above 1000
// and the 522 that the operation profiles switch off.
constexpr int spareTag = 2000;
// In the OperationOpeDistrict and OperationAdm cases this is the one present tag of 500 and up
// left out of the enabled set, while OperationSup keeps it on.
constexpr int tag522 = 522;

// Every entry of both menus as the window hands them over (all enabled, 605 hidden), plus the
// two probes.
QList<Item> windowEntries()
{
    // Each table entry comes in enabled, visible only if its visibleAtStart says so. The two
    // probes follow, both visible and enabled, so the rule has to switch them off or hide them
    // itself.
    QList<Item> items;
    for (const vetra::shell::MenuEntry &e : vetra::shell::menuEntries())
        items.append({e.tag, e.visibleAtStart, true});
    items.append({spareTag, true, true});
    items.append({tag522, true, true});
    return items;
}

// Duplicate tags collapse in the set, so this is the set of distinct tags the window holds, 1000
// and both probes included.
QSet<int> presentTags()
{
    QSet<int> tags;
    for (const Item &i : windowEntries())
        tags.insert(i.tag);
    return tags;
}

// Tag 1000 is always dropped because the parameterised test checks those entries apart (enabled
// and visible) and enabledNumbered never reports them; an expected set holding 1000 could never
// match.
template <typename Pred>
QSet<int> tagsWhere(Pred pred)
{
    QSet<int> tags;
    for (int t : presentTags()) {
        if (t != 1000 && pred(t))
            tags.insert(t);
    }
    return tags;
}

QSet<int> tagsOf(std::initializer_list<int> list)
{
    // The intersection keeps an expected set to tags the menus carry. A rule tag with no entry in
    // the table drops out here, as it can never show up in enabledNumbered.
    return QSet<int>(list.begin(), list.end()) & presentTags();
}

// The numbered entries (Tag other than 1000) that end enabled.
QSet<int> enabledNumbered(const QList<Item> &items)
{
    // Builds the actual set against which each case's expected enabled set is compared; visibility
    // is checked separately in the test body.
    QSet<int> tags;
    for (const Item &i : items) {
        if (i.tag != 1000 && i.enabled)
            tags.insert(i.tag);
    }
    return tags;
}

// The menu rule's tags of the ADM and OPE profiles in the canine inquiry, that the menus carry.
const QSet<int> admBase = tagsOf({9, 17, 18, 19, 20, 38, 52, 53, 99, 101, 119, 300, 301, 302, 303, 320, 323});
// The OPE base is the tail of the ADM base: 38, 119 and the 300s, without the export and report
// tags.
const QSet<int> opeBase = tagsOf({38, 119, 300, 301, 302, 303, 320, 323});

// One row of the rule. Cases with tipoModulo "1" are the operation ones, "0" the canine inquiry,
// and "" the case where no module is chosen yet, which expects no tool bar decision at all
// (nullopt). Only OperationSup sets installsOperationMenu.
struct BuildCase
{
    const char *name;
    const char *tipoModulo;
    const char *regional;
    const char *profile;
    QSet<int> enabled;
    std::optional<Bars> bars;
    bool installsOperationMenu = false;
};

// Lets gtest print the case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const BuildCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuBuildingRule : public ::testing::TestWithParam<BuildCase>
{};

// run changes the items in place (enabled and visible) and returns the tool bar choice and the
// operation-menu flag, so both the list and the result are checked.
TEST_P(MenuBuildingRule, DecidesEveryEntryAndTheToolBars)
{
    const BuildCase &c = GetParam();
    QList<Item> items = windowEntries();
    // The regional goes through UTF-8 because the laboratory name holds a non-ASCII letter; the
    // profile and module stay plain C strings.
    const auto result = MenuBuilding(c.tipoModulo, QString::fromUtf8(c.regional), c.profile).run(items);

    EXPECT_EQ(enabledNumbered(items), c.enabled);
    EXPECT_EQ(result.toolBars, c.bars);
    EXPECT_EQ(result.installOperationMenu, c.installsOperationMenu);
    // Only the SUP profile in module "1" shows the spare entry; every other combination hides it.
    const bool supOperation = QLatin1String(c.tipoModulo) == QLatin1String("1") && QLatin1String(c.profile) == QLatin1String("SUP");
    for (const Item &i : items) {
        SCOPED_TRACE(i.tag);
        if (i.tag == 1000) {
            EXPECT_TRUE(i.enabled && i.visible);
        }
        // Every entry shown again (605 too), save the spare ones; the operation supervisor shows all.
        EXPECT_EQ(i.visible, i.tag <= 1000 || supOperation);
    }
}

const QSet<int> withDistrict = tagsOf({29, 30, 31, 32, 34, 35, 36, 37, 38, 39});

// The four Bars flags follow the regional and module. A district regional sets the first, CCZ the
// second, the laboratory the third and every operation-module case the fourth. For example,
// OperationOpeDistrict has a district regional yet gets only the fourth. CON and unknown profiles
// enable nothing but still get their regional's bar.
INSTANTIATE_TEST_SUITE_P(
    Profiles, MenuBuildingRule,
    ::testing::Values(
        BuildCase{"SupCentralCcz", "0", "0000 - CCZ", "SUP", tagsWhere([](int tag) { return tag <= 500; }),
                  Bars{false, true, false, false}},
        BuildCase{"AdmDistrict", "0", "3000 - D. S. LESTE", "ADM", admBase + withDistrict, Bars{true, false, false, false}},
        BuildCase{"AdmLaboratory", "0", "0000 - KOLV(Laboratório)", "ADM",
                  admBase + tagsOf({34, 37, 38, 39, 40, 41, 42, 44}), Bars{false, false, true, false}},
        BuildCase{"AdmCentralCcz", "0", "0000 - CCZ", "ADM", admBase + withDistrict, Bars{false, true, false, false}},
        BuildCase{"AdmCentralOther", "0", "0000 - NIVEL CENTRAL", "ADM", admBase, Bars{false, false, false, false}},
        BuildCase{"OpeDistrict", "0", "1000 - D. S. NORTE", "OPE", opeBase + tagsOf({29, 30, 32, 34, 36, 37}),
                  Bars{true, false, false, false}},
        BuildCase{"OpeLaboratory", "0", "0000 - KOLV(Laboratório)", "OPE", opeBase + tagsOf({41}),
                  Bars{false, false, true, false}},
        BuildCase{"OpeCcz", "0", "0000 - CCZ", "OPE", opeBase + tagsOf({29, 30, 32, 34, 36, 39}),
                  Bars{false, true, false, false}},
        BuildCase{"ConDistrict", "0", "2000 - D. S. SUL", "CON", {}, Bars{true, false, false, false}},
        BuildCase{"UnknownProfile", "0", "2000 - D. S. SUL", "XYZ", {}, Bars{true, false, false, false}},
        BuildCase{"OperationOpeDistrict", "1", "1000 - D. S. NORTE", "OPE",
                  tagsWhere([](int tag) { return tag >= 500 && tag != tag522; }), Bars{false, false, false, true}},
        BuildCase{"OperationAdm", "1", "0000 - CCZ", "ADM",
                  tagsWhere([](int tag) { return tag >= 500 && tag != tag522; }) + tagsOf({300, 301, 302, 303, 320, 323}),
                  Bars{false, false, false, true}},
        BuildCase{"OperationSup", "1", "0000 - CCZ", "SUP", presentTags() - QSet<int>{1000}, Bars{false, false, false, true},
                  true},
        BuildCase{"OperationCon", "1", "1000 - D. S. NORTE", "CON", {}, Bars{false, false, false, true}},
        BuildCase{"NoModuleYet", "", "1000 - D. S. NORTE", "SUP", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<BuildCase> &p) { return std::string(p.param.name); });

// The canine profile actions touch only visible entries: a spare entry stays off even for
// the supervisor; the operation supervisor switches it on.
TEST(MenuBuildingRule, SpareEntriesStayHiddenAndOffInTheCanineInquiry)
{
    // Each canine profile starts from a visible, enabled spare entry and a hidden, disabled entry
    // 30. Regional 1000 is a district, so 30 ends shown and on while the spare ends hidden and
    // off.
    for (const char *profile : {"SUP", "ADM", "OPE"}) {
        QList<Item> items{{spareTag, true, true}, {30, false, false}};
        MenuBuilding("0", "1000 - D. S. NORTE", profile).run(items);
        EXPECT_EQ(items[0], (Item{spareTag, false, false})) << profile;
        EXPECT_EQ(items[1], (Item{30, true, true})) << profile;
    }
}

TEST(MenuBuildingRule, DistrictUserByTheFirstFourCharacters)
{
    // The cases bracket the rule: 0999 sits just under 1000 and 0000 is the central level, neither
    // a district. An empty string or non-digits are answered false rather than failing.
    const QList<std::pair<const char *, bool>> cases{{"1000 - D. S. NORTE", true}, {"9000 - D. S. SUDESTE", true},
                                                     {"0999 - X", false},         {"0000 - CCZ", false},
                                                     {"", false},                 {"ABCD", false}};
    // All regionals here are ASCII, so Latin-1 conversion gives the same text as UTF-8.
    for (const auto &[regional, district] : cases)
        EXPECT_EQ(MenuBuilding::isDistrictUser(QString::fromLatin1(regional)), district) << regional;
}

// The table: texts, Tags and presets the rights and the screens rely on.
TEST(MenuEntryTable, EntriesCarryTheirTagsScreensAndPresets)
{
    using vetra::shell::findMenuEntry;
    // Tag 0 marks entries with no number (mnu094, mnuPlanilhaMensal), and mnu092 carries 1000 with
    // no screen. Names and tags need not match: ope509 must carry 508.
    struct Expect
    {
        const char *name;
        int tag;
        const char *screen;
        int exportacao;
        int relatorio;
    };
    const Expect cases[] = {
        {"mnu030", 30, "TfrmAtividadeCampoLeish", 0, 0}, {"mnu604", 604, "TfrmExpTab", 7, 0},
        {"mnu099", 99, "TfrmExpTab", 6, 0},              {"mnu052", 52, "TfrmExpTab", 30, 0},
        {"mnu053", 53, "TfrmExpTab", 8, 0},              {"mnu301", 301, "TfrmParam342", 0, 301},
        {"mnu302", 302, "TfrmParam391", 0, 302},         {"mnu303", 303, "TfrmParam342", 0, 303},
        {"mnu094", 0, "TfrmMigraDados", 0, 0},           {"mnuPlanilhaMensal", 0, "TfrmExportaDadosKOLVA", 0, 0},
        {"ope509", 508, "SprayingHousesCopy", 0, 0},                    {"mnu092", 1000, "", 0, 0},
        {"tlb043", 43, "TfrmLaudo", 0, 0},
    };
    // ASSERT_NE leaves the whole test on a missing name, so the dereferences below never see a
    // null entry inside this loop.
    for (const Expect &c : cases) {
        SCOPED_TRACE(c.name);
        const vetra::shell::MenuEntry *e = findMenuEntry(QString::fromLatin1(c.name));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->tag, c.tag);
        EXPECT_EQ(e->screenClass, QString::fromLatin1(c.screen));
        EXPECT_EQ(e->preset.numExportacao, c.exportacao);
        EXPECT_EQ(e->preset.numRelatorio, c.relatorio);
    }
    // The preset tag is separate from the entry tag: mnu605 presets 100 and starts hidden, which
    // is why windowEntries hands it over invisible.
    EXPECT_EQ(findMenuEntry("mnu605")->preset.tag, 100);
    EXPECT_FALSE(findMenuEntry("mnu605")->visibleAtStart);
    EXPECT_EQ(findMenuEntry("mnu632")->preset.tag, 15);
    EXPECT_EQ(findMenuEntry("mnu042")->command, "actLabLiberaResultado");
    EXPECT_EQ(findMenuEntry("mnuPlanilhaMensal")->command, "actPlanilhaMensalKOLVA");
    EXPECT_EQ(findMenuEntry("mnuCadastro")->hint, "Módulo de Cadastros e Tabelas do Sistema");
    EXPECT_EQ(findMenuEntry("mnuSair")->hint, "Sair do Sistema");
}

// Buttons are appended in table order under their tool bar's name, so each list reads left to
// right. An empty entry is a separator and shows as -1.
TEST(MenuEntryTable, ToolBarsHoldTheirButtonsLeftToRight)
{
    QMap<QString, QList<int>> tags;
    for (const vetra::shell::ToolButtonEntry &b : vetra::shell::toolButtonEntries())
        tags[b.toolBar].append(b.entry.isEmpty() ? -1 : vetra::shell::findMenuEntry(b.entry)->tag);
    // The district and CCZ bars share the same buttons in the same order. 43 is the tlb043 entry.
    const QList<int> district{30, 31, 32, -1, 43, 34, 35, -1, 36, -1, 37, 39};
    EXPECT_EQ(tags.value("tlbDistrito"), district);
    EXPECT_EQ(tags.value("tlbCCZ"), district);
    // The laboratory bar holds 40, 41, 42 and 44, which the OpeLaboratory and AdmLaboratory cases
    // enable.
    EXPECT_EQ(tags.value("tlbKOLVA"), (QList<int>{40, 41, 42, -1, 43, 34, 44, -1, 37, 39}));
    // 506 and 507, then the three hidden buttons without a form number.
    EXPECT_EQ(tags.value("tlbOperacaoInseticida"), (QList<int>{506, 507, 0, 0, 0}));
}

} // namespace
