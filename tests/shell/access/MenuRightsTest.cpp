// The menu rule of the group rights, on its own and over the rows read from either engine, and
// the deployed form catalogue with its supervisor profile.

#include "shell/access/MenuRights.h"

#include "support/StaffFixture.h"

#include <QAction>
#include <QSet>

using vetra::shell::MenuRights;
using vetra::shell::MenuRightsTarget;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using ItemState = MenuRights::ItemState;

namespace {

// Builds a rights row from a tag and its raw Visualizar flag; the text is kept as given, so padded
// flags like " SIM " reach the rule untouched.
MenuRights::Row row(int tag, const char *see)
{
    return {tag, QString::fromLatin1(see)};
}

// One rule scenario: the group's rows, the tag of the item asked about, its visibility before the
// rule runs, and the enabled and visible pair it must end with.
struct RuleCase
{
    const char *name;
    QList<MenuRights::Row> rows;
    int tag;
    bool visibleBefore;
    ItemState expected;
};

class MenuRule : public ::testing::TestWithParam<RuleCase>
{};

TEST_P(MenuRule, DecidesTheItem)
{
    const RuleCase &c = GetParam();
    // The rule takes only the rows and the item's prior visibility. A row with the tag enables the
    // item and shows it only when its flag reads SIM. With no such row the item is disabled and
    // keeps whatever visibility it had.
    const ItemState got = MenuRights(c.rows).stateOf(c.tag, c.visibleBefore);
    EXPECT_EQ(got.enabled, c.expected.enabled);
    EXPECT_EQ(got.visible, c.expected.visible);
}

// A form whose Tag column is null. The FormWithoutTagIsNotTagZero case needs it so that a missing
// tag is not read as 0.
const MenuRights::Row nullTag{std::nullopt, QStringLiteral("SIM")};

// Tag 1000 is enabled and shown whatever the rows say. When rows repeat a tag, the first one
// decides, so in FirstRowWins NAO before SIM hides the item. Each case's name becomes its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuRule,
    ::testing::Values(
        RuleCase{"OpenTagWithoutRows", {}, 1000, false, {true, true}},
        RuleCase{"OpenTagIgnoresRows", {row(1000, "NAO")}, 1000, false, {true, true}},
        RuleCase{"RowSeesIt", {row(30, "SIM")}, 30, false, {true, true}},
        RuleCase{"RowHidesIt", {row(30, "NAO")}, 30, true, {true, false}},
        RuleCase{"FlagIsTrimmed", {row(30, " SIM ")}, 30, false, {true, true}},
        RuleCase{"NoRowKeepsVisible", {row(31, "SIM")}, 30, true, {false, true}},
        RuleCase{"NoRowKeepsHidden", {row(31, "SIM")}, 30, false, {false, false}},
        RuleCase{"FirstRowWins", {row(30, "NAO"), row(30, "SIM")}, 30, true, {true, false}},
        RuleCase{"EmptyGroupLeavesTagZeroDisabled", {}, 0, true, {false, true}},
        RuleCase{"EmptyGroupLeavesNumberedDisabled", {}, 30, true, {false, true}},
        RuleCase{"FormWithoutTagIsNotTagZero", {nullTag}, 0, true, {false, true}},
        RuleCase{"TagZeroRowEnablesTagZero", {row(0, "NAO")}, 0, true, {true, false}}),
    [](const ::testing::TestParamInfo<RuleCase> &p) { return std::string(p.param.name); });

// The main window as the rule sees it: entries and tool buttons, each its own action.
class FakeMenu : public MenuRightsTarget
{
public:
    // Each pair gives a tag and its starting visibility, so a hidden entry can be set up before
    // the rule is applied.
    FakeMenu(std::initializer_list<std::pair<int, bool>> items)
    {
        for (const auto &[tag, visible] : items) {
            // Parenting the actions to owner frees them with the fake menu.
            auto *a = new QAction(QString::number(tag), &owner);
            a->setVisible(visible);
            m_items.append({a, tag});
        }
    }
    QList<Item> rightsItems() const override { return m_items; }
    // Only counts calls.
    void restoreUserRights() override { ++restores; }

    QAction *at(int i) const { return m_items.at(i).action; }

    QObject owner;
    int restores = 0;

private:
    QList<Item> m_items;
};

TEST(MenuRightsApply, SwitchesEveryEntryAndToolButton)
{
    // entry 30, entry 31 (hidden by the menu building), heading 1000, entry 0, tool button 30
    // and the hidden tool button 43.
    FakeMenu menu{{30, true}, {31, false}, {1000, false}, {0, true}, {30, true}, {43, false}};
    // Every action starts enabled, so a false enabled in the results can only come from the rule.
    for (int i = 0; i < 6; ++i)
        menu.at(i)->setEnabled(true);
    // Tag 31 is hidden by the menu building and its row says NAO, so it gets {true, false}. The
    // hidden tool button 43 has a SIM row, so it is shown. Entry 0 has no row, so it is disabled
    // but stays visible.
    MenuRights({row(30, "SIM"), row(43, "SIM"), row(31, "NAO")}).applyTo(menu);

    const QList<ItemState> expected{{true, true}, {true, false}, {true, true}, {false, true}, {true, true}, {true, true}};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu.at(i)->isVisible(), expected[i].visible);
        // A hidden QAction reports itself disabled; shown again it tells what the rule set.
        menu.at(i)->setVisible(true);
        EXPECT_EQ(menu.at(i)->isEnabled(), expected[i].enabled);
    }
}

class MenuRightsDb : public vetra::test::DbTest
{
protected:
    void addForm(int code, const QVariant &tag)
    {
        // Every form is put in module '3'; only the code and the Tag column change between forms.
        execSql(db(), QStringLiteral("insert into formulario (CodFormulario, Nome, Tag, Modulo) values (:c, :n, :t, '3')"),
                {{QStringLiteral("c"), code}, {QStringLiteral("n"), QStringLiteral("F%1").arg(code)}, {QStringLiteral("t"), tag}});
    }
    // All rights but Visualizar are fixed to SIM, since the menu rule reads only that flag.
    void addRight(int key, int group, int form, const QString &see)
    {
        execSql(db(),
                QStringLiteral("insert into UsuarioGrupoFrm (CodUsuarioGrupoFrm, CodUsuarioGrupo, CodFormulario, Inserir, "
                               "Alterar, Excluir, Consultar, Visualizar) values (:k, :g, :f, 'SIM', 'SIM', 'SIM', 'SIM', :v)"),
                {{QStringLiteral("k"), key}, {QStringLiteral("g"), group}, {QStringLiteral("f"), form}, {QStringLiteral("v"), see}});
    }
};

// Group 4's only row carries tag 2500. Group 5 has no rows at all. Together they check that
// forGroup filters by group and copes with an empty result.
TEST_P(MenuRightsDb, ReadsEveryRowOfTheGroupOnly)
{
    vetra::test::insertGroup(db(), 3, QStringLiteral("MUITOS"));
    vetra::test::insertGroup(db(), 4, QStringLiteral("OUTRO"));
    vetra::test::insertGroup(db(), 5, QStringLiteral("VAZIO"));
    // 150 rows: the last ones count as much as the first.
    for (int i = 0; i < 150; ++i) {
        addForm(5000 + i, 2000 + i);
        addRight(9000 + i, 3, 5000 + i, i == 149 ? QStringLiteral("NAO") : QStringLiteral("SIM"));
    }
    // A null int sets this form's Tag to SQL NULL. Its row still counts, so group 3 reads 150 + 1
    // = 151 rows.
    addForm(6000, QVariant(QMetaType(QMetaType::Int)));
    addRight(9500, 3, 6000, QStringLiteral("SIM"));
    addForm(6001, 2500);
    addRight(9501, 4, 6001, QStringLiteral("SIM"));

    const MenuRights rights = MenuRights::forGroup(db(), 3);
    ASSERT_EQ(rights.rows().size(), 151);
    EXPECT_EQ(rights.stateOf(2000, false), (ItemState{true, true}));
    EXPECT_EQ(rights.stateOf(2148, false), (ItemState{true, true}));
    // Row i = 149 is the only NAO, and its form is tagged 2000 + 149 = 2149, so that item is
    // enabled but hidden.
    EXPECT_EQ(rights.stateOf(2149, true), (ItemState{true, false}));
    EXPECT_EQ(rights.stateOf(2500, true), (ItemState{false, true})) << "another group's row";
    // The null-Tag row must not be taken as tag 0, so item 0 stays disabled with its prior
    // visibility.
    EXPECT_EQ(rights.stateOf(0, true), (ItemState{false, true})) << "a form without Tag";

    const MenuRights none = MenuRights::forGroup(db(), 5);
    EXPECT_TRUE(none.rows().isEmpty());
    EXPECT_EQ(none.stateOf(0, true), (ItemState{false, true}));
}

// The deployed catalogue: a row for each entry the installed menus number, all under the
// supervisor profile with every right.
TEST_P(MenuRightsDb, SupervisorSeesTheWholeCatalogue)
{
    // The catalogue is read straight from the deployed database, so the test depends on the seed
    // data each engine installs.
    const QList<QVariantList> forms = rowsOf(db(), QStringLiteral("select Tag, Modulo from formulario order by CodFormulario"));
    ASSERT_FALSE(forms.isEmpty());
    QSet<int> tags;
    for (const QVariantList &f : forms) {
        tags.insert(f[0].toInt());
        const QString modules = f[1].toString();
        EXPECT_FALSE(modules.isEmpty());
        // Modulo is a string of module digits, and each character must lie between 1 and 4.
        for (QChar d : modules)
            EXPECT_TRUE(d >= QLatin1Char('1') && d <= QLatin1Char('4')) << modules.toStdString();
    }
    // Spot checks on tags the installed menus number. Tag 1000 must be absent, because the rule
    // opens it without any form.
    for (int tag : {0, 1, 8, 21, 29, 30, 43, 86, 121, 300, 323, 336, 505, 506, 508, 551, 556, 602, 638, 643})
        EXPECT_TRUE(tags.contains(tag)) << tag;
    EXPECT_FALSE(tags.contains(1000));

    EXPECT_EQ(scalar(db(), QStringLiteral("select Nome from UsuarioGrupo where CodUsuarioGrupo = 1")).toString(),
              QStringLiteral("SUPERVISOR"));
    // Counts the forms for which group 1 lacks any of the five rights set to SIM; there must be
    // none.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from formulario f where not exists (select 1 from "
                                          "UsuarioGrupoFrm r where r.CodUsuarioGrupo = 1 and r.CodFormulario = f.CodFormulario "
                                          "and r.Inserir = 'SIM' and r.Alterar = 'SIM' and r.Excluir = 'SIM' "
                                          "and r.Consultar = 'SIM' and r.Visualizar = 'SIM')"))
                  .toInt(),
              0);
    // With a full SIM row for every form, each catalogue tag must come out enabled and shown, even
    // from hidden.
    const MenuRights rights = MenuRights::forGroup(db(), 1);
    for (int tag : tags)
        EXPECT_EQ(rights.stateOf(tag, false), (ItemState{true, true})) << tag;
}

// Runs every database test once per engine, naming each run after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, MenuRightsDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
