// The names the bulletin header looks up by code: the field bulletin's lists (the district's areas
// and active staff, the materials read again only when the choice changes) and its combos bound to
// the bulletin's columns; the older screen's look-up edits, bound to the district unless the
// central level looks up an area.

#include "support/CanineFixture.h"

#include "canine_survey/FieldBulletinFixture.h"
#include "canine_survey/bulletin_parts/HeaderLookups.h"
#include "platform/db/Query.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QLineEdit>
#include <QWidget>

using vetra::canine_survey::HeaderLists;
using vetra::db::Query;
using vetra::test::execSql;

namespace {

// SetUp adds the header registers before each test, after the base fixture has prepared the
// database.
class HeaderLookupsDb : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        vetra::test::field_bulletin::addHeaderRegisters(db());
    }

    // Collects the named column as text for every row in the query's order, so comparisons with it
    // are order-sensitive.
    static QStringList column(Query &q, const QString &name)
    {
        QStringList values;
        for (int row = 0; row < q.recordCount(); ++row)
            values << q.value(row, q.fieldIndex(name)).toString();
        return values;
    }
};

TEST_P(HeaderLookupsDb, TheListsHoldTheDistrictsAreasAndActiveStaff)
{
    // District 3000 has one area and no active staff; the central case, with district 0, gets
    // every area and a staff code set disjoint from district 2000's.
    const struct
    {
        int district;
        bool central;
        QStringList areas;
        QStringList staff;
    } cases[] = {
        {2000, false, {"21", "22"}, {"11", "12", "13", "66", "55"}},
        {3000, false, {"31"}, {}},
        {0, true, {"21", "22", "31"}, {"111", "112", "113", "166", "155"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.district);
        // A new HeaderLists per case, so each open starts from unopened lists.
        HeaderLists lists;
        lists.open(c.district, c.central);
        EXPECT_EQ(column(lists.list(HeaderLists::Area), QStringLiteral("nrideaab")), c.areas);
        // All four staff lists, for the three agents and the leader, hold the same codes.
        for (HeaderLists::List staff : {HeaderLists::Agent1, HeaderLists::Agent2, HeaderLists::Agent3, HeaderLists::Leader})
            EXPECT_EQ(column(lists.list(staff), QStringLiteral("cdauxsan")), c.staff);
    }
}

TEST_P(HeaderLookupsDb, TheMaterialsAreReadAgainOnlyWhenTheChoiceChanges)
{
    // Sample type 5 stands apart from the method links added next, which tie types 2 and 1 to
    // district 2000.
    execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome) values (5, 'NENHUMA')"));
    execSql(db(), QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                                 "numDistrito) values (1, 2, 2000), (2, 1, 2000)"));
    HeaderLists lists;
    // The reference stays valid across showMaterials: the same Query object is read again in
    // place, which ids() relies on.
    Query &materials = lists.list(HeaderLists::Material);
    const auto ids = [&] {
        QStringList values = column(materials, QStringLiteral("id_tipo_amostra"));
        // Sorted because only the set of ids is checked, not their order.
        values.sort();
        return values;
    };
    lists.showMaterials(false, 2000);
    EXPECT_EQ(ids(), (QStringList{"1", "2"}));
    lists.showMaterials(true, 2000);
    // The true choice lists type 5 only, not the two types linked to the district.
    EXPECT_EQ(ids(), QStringList{"5"});
    // The same choice keeps the list as read.
    execSql(db(), QStringLiteral("update tipo_amostra set nome = 'OUTRA' where id_tipo_amostra = 5"));
    lists.showMaterials(true, 2000);
    EXPECT_EQ(ids(), QStringList{"5"});
    // Switching to false and back forces a read; type 5 is then gone, so the true list depends on
    // the name changed above, and the previous call with the same choice had kept the old rows.
    lists.showMaterials(false, 2000);
    lists.showMaterials(true, 2000);
    EXPECT_TRUE(ids().isEmpty());
}

TEST_P(HeaderLookupsDb, EachComboShowsTheNameOfItsColumnsCode)
{
    const vetra::canine_survey::BulletinKey key{3, 2000, 1};
    addBulletin(key, {}, 55);
    // The update puts area 22 and staff codes 12, 11 and 13 in the bulletin row the combos read
    // their codes from.
    execSql(db(), QStringLiteral("update zk740041 set nrideaab = 22, cdauxsan1 = 12, cdauxsan2 = 11, cdauxsan3 = 13"));
    HeaderLists lists;
    lists.open(2000, false);
    Query row(db());
    row.add(QStringLiteral("select * from zk740041"));
    row.open();
    // screen is declared after lists, so it and its combos are destroyed first; the combos point
    // at the lists' queries through listQuery and so must not outlive them.
    QWidget screen;
    const struct
    {
        HeaderLists::List list;
        const char *name;
        const char *shown;
    } cases[] = {
        {HeaderLists::Area, "dblArea", "AREA VINTE E DOIS"}, {HeaderLists::Agent1, "dblAgente1", "BRUNO LIMA"},
        {HeaderLists::Agent2, "dblAgente2", "ANA SOUZA"},    {HeaderLists::Agent3, "dblAgente3", "CARLA DIAS"},
        {HeaderLists::Leader, "dblLider", "ENCARREGADO SILVA"},
    };
    for (const auto &c : cases) {
        // Each combo is parented to screen, named as given and shares the HeaderLists query rather
        // than a copy; its shown text is the list's name for the code held in row.
        vetra::ui::DbLookupCombo *combo = lists.combo(c.list, &screen, QString::fromLatin1(c.name), row);
        EXPECT_EQ(combo->parent(), &screen);
        EXPECT_EQ(combo->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(combo->listQuery(), &lists.list(c.list));
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown)) << c.name;
    }
}

TEST_P(HeaderLookupsDb, TheOlderLookUpEditsFindACodeOfTheDistrict)
{
    int district = 2000;
    QWidget screen;
    auto *code = new QLineEdit(&screen);
    code->setObjectName(QStringLiteral("txtCodigo"));
    // Captures district by reference, so each case's change to it is seen when the edit searches.
    const auto districtNow = [&district] { return district; };
    // The array's initializers run in order, so the findChild elements find the edits the element
    // before them has just created; the same edit is then searched again with another district or
    // code.
    const struct
    {
        const char *what;
        TDBLookUpEdit *edit;
        const char *code;
        int district;
        const char *found;
    } cases[] = {
        {"staff", vetra::canine_survey::staffLookupEdit(&screen, QStringLiteral("txtNome"), code->objectName(), districtNow,
                                                              QStringLiteral("Nome do Encarregado")),
         "12", 2000, "BRUNO LIMA"},
        {"staff of another district", screen.findChild<TDBLookUpEdit *>(QStringLiteral("txtNome")), "12", 3000, ""},
        {"area", vetra::canine_survey::areaLookupEdit(&screen, QStringLiteral("txtArea"), code->objectName(), false,
                                                      districtNow),
         "21", 2000, "AREA VINTE E UM"},
        {"area of another district", screen.findChild<TDBLookUpEdit *>(QStringLiteral("txtArea")), "31", 2000, ""},
        {"any area, central", vetra::canine_survey::areaLookupEdit(&screen, QStringLiteral("txtAreaCentral"),
                                                                   code->objectName(), true, districtNow),
         "31", 2000, "OUTRA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.edit, nullptr);
        district = c.district;
        code->setText(QString::fromLatin1(c.code));
        // Cleared first, so the text checked next comes from this search alone.
        c.edit->clear();
        // The search reads the code from the edit named by editName and reports whether it found a
        // row; area 31 belongs to district 3000, so only the central edit finds it while district
        // is 2000.
        EXPECT_EQ(c.edit->SearchByReturnField(), *c.found != 0);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.found));
        EXPECT_EQ(c.edit->editName(), code->objectName());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, HeaderLookupsDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
