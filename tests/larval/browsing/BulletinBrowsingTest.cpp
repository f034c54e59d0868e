// The bulletin browsing screens: district -> areas -> (blocks) -> bulletins -> units, for the
// survey and the treatment module, on both engines.

#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "larval/browsing/TfrmConsBol400.h"
#include "larval/browsing/TfrmConsBol401.h"
#include "platform/ui/DbGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using vetra::test::ScreenDbTest;
using vetra::ui::DbGrid;

// Fixture for both bulletin-browsing screens. Each test sets the session module before building a
// screen, because the screens read the session as they are built.
class BulletinBrowsing : public ScreenDbTest
{
protected:
    // Seeds one shared data set. Survey 4 and treatment 6 are the campaigns the session names.
    // Survey 5 is seeded only so the tests can show that another campaign's rows stay hidden.
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        auto &s = vetra::framework::session();
        // "0000" is the session district of a central user. With it, the district list starts with
        // no entry chosen (see the first test). The district-user test overrides it with "2000".
        s.vNridedis2 = QStringLiteral("0000");
        // The session's survey and treatment numbers select which bulletins the grids show. The
        // campaign box shows the survey's number and description in module 1 and the treatment's
        // in module 2.
        s.vNridepes = QStringLiteral("4");
        s.vDsidepes = QStringLiteral("LIRAA MARÇO");
        s.vNridetra = QStringLiteral("6");
        s.vDsidetra = QStringLiteral("TRATAMENTO MARÇO");

        for (const auto &[district, area, name] : {std::tuple{2000, 2010, "VILA NOVA"}, std::tuple{2000, 2005, "CENTRO SUL"},
                                                   std::tuple{3000, 3001, "LESTE I"}})
            sql("insert into zk740030 (nridedis, nrideaab, dsideaab) values (:d, :a, :n)",
                {{"d", district}, {"a", area}, {"n", QString::fromUtf8(name)}});
        // Blocks are found by area number alone: the one filed under district 3000 shows too.
        for (const auto &[district, area, block] : {std::tuple{2000, 2005, "00012"}, std::tuple{2000, 2005, "00007"},
                                                    std::tuple{3000, 2005, "00099"}, std::tuple{2000, 2010, "00001"}})
            sql("insert into zk740008 (nridedis, nrideaab, cdquactm, nrsetctm) values (:d, :a, :b, 3)",
                {{"d", district}, {"a", area}, {"b", QString::fromLatin1(block)}});

        // Survey 4: bulletin 1 in area 2005 with two units in block 00012 and one in 00007;
        // bulletin 2 in area 2005 with a unit in 00007 only; bulletin 3 in area 2010; survey 5's
        // bulletin 1 in area 2005 is of another campaign.
        for (const auto &[survey, bulletin, area] : {std::tuple{4, 1, 2005}, std::tuple{4, 2, 2005}, std::tuple{4, 3, 2010},
                                                     std::tuple{5, 1, 2005}})
            sql("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, cdsupati, nridesep, dtreaati) "
                "values (:p, :b, 2000, :a, 11, 12, 10, :d)",
                {{"p", survey}, {"b", bulletin}, {"a", area}, {"d", QDate(2024, 3, 5)}});
        // Units of survey bulletins. Bulletin 1 has units in two blocks, so the block walk must
        // not list it twice. Survey 5's unit in block 00012 must stay hidden.
        for (const auto &[survey, bulletin, seq, block, type] :
             {std::tuple{4, 1, 1, "00012", "R"}, std::tuple{4, 1, 2, "00012", "C"}, std::tuple{4, 1, 3, "00007", "TB"},
              std::tuple{4, 2, 1, "00007", "R"}, std::tuple{4, 3, 1, "00001", "R"}, std::tuple{5, 1, 1, "00012", "R"}})
            sql("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                "values (:p, :b, :s, :q, :t, 'Sim')",
                {{"p", survey}, {"b", bulletin}, {"s", seq}, {"q", QString::fromLatin1(block)}, {"t", QString::fromLatin1(type)}});

        // Treatment 6: bulletins 1 and 2 in area 2005, bulletin 3 in area 2010.
        for (const auto &[bulletin, area, type] : {std::tuple{1, 2005, "F  "}, std::tuple{2, 2005, "PF "}, std::tuple{3, 2010, "FR "}})
            sql("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, cdsupatt, nridesep, dtreaatt) "
                "values (6, :b, 2000, :t, :a, 11, 12, 10, :d)",
                {{"b", bulletin}, {"a", area}, {"t", QString::fromLatin1(type)}, {"d", QDate(2024, 3, 6)}});
        // Treatment places. An empty pending text is stored as a null value, not as an empty
        // string. Because of that, place 1 of bulletin 1 shows an empty "Pend." cell while place 2
        // shows "Rec".
        for (const auto &[bulletin, place, block, pending] :
             {std::tuple{1, 1, "00012", ""}, std::tuple{1, 2, "00012", "Rec"}, std::tuple{2, 1, "00007", "Fec"},
              std::tuple{3, 1, "00001", ""}})
            sql("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc, cdpenloc) "
                "values (6, :b, :l, :q, 'R', 2, 0, :p)",
                {{"b", bulletin}, {"l", place}, {"q", QString::fromLatin1(block)},
                 {"p", *pending ? QVariant(QString::fromLatin1(pending)) : QVariant()}});
    }

    // Runs a statement on the test database, binding each map entry to the named parameter of the
    // same name.
    void sql(const char *text, const QVariantMap &values = {})
    {
        execSql(db(), QString::fromUtf8(text), values);
    }

    // The grid's rows as its cells' texts joined by "|", the chosen columns only.
    static QStringList gridRows(DbGrid *grid, int columns)
    {
        // A grid without a model yields no rows. The tests treat that the same as an empty grid.
        QStringList rows;
        QAbstractItemModel *model = grid->model();
        if (!model)
            return rows;
        // Cells are trimmed because padded values come back with their spaces. For example, the
        // treatment type stored as "F  " is compared as "F".
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << model->data(model->index(r, c)).toString().trimmed();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Chooses the district in the drop-down list as the user does: open it, move to the entry,
    // Enter. The entry already shown may be chosen again.
    static void pickDistrict(QWidget *screen, const QString &code)
    {
        // MatchStartsWith lets a bare code find its entry. For example, "2000" matches the entry
        // shown as "2000 - …".
        auto *districts = w<QComboBox>(screen, "cbxDsidedis");
        const int index = districts->findText(code, Qt::MatchStartsWith);
        // Gtest ASSERTs in a void helper only return from the helper. The calling test goes on
        // after a failure here, with the district unchanged.
        ASSERT_GE(index, 0);
        // The popup and Enter go through the user's path. Choosing the entry already current still
        // reaches the screen this way, which a plain setCurrentIndex would not do when the index
        // is unchanged.
        districts->showPopup();
        QAbstractItemView *list = districts->view();
        ASSERT_TRUE(list->isVisible());
        list->setCurrentIndex(districts->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
        ASSERT_EQ(districts->currentIndex(), index);
    }
};

TEST_P(BulletinBrowsing, CentralUserStartsWithNoDistrictAndEmptyGrids)
{
    // Module 1 is the survey module, so the campaign box names survey 4.
    vetra::framework::session().vModulo = 1;
    TfrmConsBol400 screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("ZK740400   -   Consulta  Boletins por Distr. Sanit. / Área de Abrang. / Quarteirão "));
    auto *districts = w<QComboBox>(&screen, "cbxDsidedis");
    // The central user's list has no current entry, so no area, block, bulletin or unit is loaded.
    EXPECT_EQ(districts->currentIndex(), -1);
    EXPECT_EQ(districts->count(), 9);
    EXPECT_TRUE(districts->itemText(0).startsWith(QStringLiteral("1000 - D. S. ")));
    for (const char *grid : {"dbgAreAbr", "dbgQuart", "dbgBol", "dbgAti"})
        EXPECT_TRUE(gridRows(w<DbGrid>(&screen, grid), 1).isEmpty()) << grid;
    EXPECT_EQ(w<QGroupBox>(&screen, "grbPesTra")->title(), QStringLiteral("Pesquisa Larvária"));
    EXPECT_EQ(w<QLineEdit>(&screen, "edtNridetra")->text(), QStringLiteral("4"));
    EXPECT_EQ(w<QLineEdit>(&screen, "edtDsidetra")->text(), QStringLiteral("LIRAA MARÇO"));
}

// Runs the same checks on both screens, the block walk (400) and the area walk (401). The loop
// restores the data it adds so the second screen starts from the seeded state.
TEST_P(BulletinBrowsing, DistrictUserStartsOnOwnDistrictWithItsAreasAndChoosingItAgainReloads)
{
    auto &s = vetra::framework::session();
    s.vModulo = 1;
    s.vNridedis2 = QStringLiteral("2000");
    for (const bool byBlock : {true, false}) {
        SCOPED_TRACE(byBlock ? "TfrmConsBol400" : "TfrmConsBol401");
        std::unique_ptr<QWidget> screen;
        if (byBlock)
            screen = std::make_unique<TfrmConsBol400>();
        else
            screen = std::make_unique<TfrmConsBol401>();
        show(*screen);
        EXPECT_TRUE(w<QComboBox>(screen.get(), "cbxDsidedis")->currentText().startsWith(QStringLiteral("2000 - ")));
        auto *areas = w<DbGrid>(screen.get(), "dbgAreAbr");
        auto *bulletins = w<DbGrid>(screen.get(), "dbgBol");
        // Areas come ordered by number: 2005 is listed before 2010 although it was inserted after.
        EXPECT_EQ(gridRows(areas, 2), (QStringList{QStringLiteral("2005|CENTRO SUL"), QStringLiteral("2010|VILA NOVA")}));
        // The walk goes on from the first area (in the first screen, its first block 00007).
        EXPECT_EQ(gridRows(bulletins, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        if (byBlock) {
            // Three blocks, because area 2005's block 00099, filed under district 3000, is found
            // by area number alone.
            EXPECT_EQ(gridRows(w<DbGrid>(screen.get(), "dbgQuart"), 1).size(), 3);
        }

        // Choosing the district shown loads it again: an area registered meanwhile appears.
        sql("insert into zk740030 (nridedis, nrideaab, dsideaab) values (2000, 2001, 'NOVA AREA')");
        // Area 2001 was added after the screen loaded. Only re-choosing the district makes it
        // appear.
        pickDistrict(screen.get(), QStringLiteral("2000"));
        EXPECT_EQ(gridRows(areas, 2), (QStringList{QStringLiteral("2001|NOVA AREA"), QStringLiteral("2005|CENTRO SUL"),
                                                   QStringLiteral("2010|VILA NOVA")}));
        // The first area is now 2001, which has no bulletins, so the bulletin grid empties.
        EXPECT_TRUE(gridRows(bulletins, 1).isEmpty());
        pickDistrict(screen.get(), QStringLiteral("3000"));
        EXPECT_EQ(gridRows(areas, 2), QStringList{QStringLiteral("3001|LESTE I")});
        // Removes the added area so the second screen's first area is 2005 again.
        sql("delete from zk740030 where nrideaab = 2001");
    }
}

TEST_P(BulletinBrowsing, SurveyWalkByBlockListsEachBulletinOnce)
{
    vetra::framework::session().vModulo = 1;
    TfrmConsBol400 screen;
    show(screen);
    pickDistrict(&screen, QStringLiteral("2000"));
    auto *areas = w<DbGrid>(&screen, "dbgAreAbr");
    EXPECT_EQ(gridRows(areas, 2), (QStringList{QStringLiteral("2005|CENTRO SUL"), QStringLiteral("2010|VILA NOVA")}));
    auto *blocks = w<DbGrid>(&screen, "dbgQuart");
    // Each block row is its code and its sector (3 for every seeded block), ordered by code.
    EXPECT_EQ(gridRows(blocks, 2), (QStringList{QStringLiteral("00007|3"), QStringLiteral("00012|3"), QStringLiteral("00099|3")}));

    // Block 00007: bulletins 1 and 2 of survey 4.
    auto *bulletins = w<DbGrid>(&screen, "dbgBol");
    // Bulletin columns: number, the two staff codes (11, 12) and the sector (10), as seeded.
    EXPECT_EQ(gridRows(bulletins, 4), (QStringList{QStringLiteral("1|11|12|10"), QStringLiteral("2|11|12|10")}));
    auto *units = w<DbGrid>(&screen, "dbgAti");
    // The unit grid lists every unit of the chosen bulletin, including those in other blocks.
    // Block 00007 picked the bulletin, not the units.
    EXPECT_EQ(gridRows(units, 4), (QStringList{QStringLiteral("1|00012|R|Sim"), QStringLiteral("2|00012|C|Sim"),
                                               QStringLiteral("3|00007|TB|Sim")}));
    bulletins->selectRow(1);
    // Bulletin 2's only unit.
    EXPECT_EQ(gridRows(units, 4), QStringList{QStringLiteral("1|00007|R|Sim")});

    // Block 00012: bulletin 1 once, though two of its units are there; survey 5's is not shown.
    blocks->selectRow(1);
    // Block 00012 holds units 1 and 2 of bulletin 1, yet the bulletin appears once. Survey 5's
    // bulletin 1 in the same block is left out by the session's survey.
    EXPECT_EQ(gridRows(bulletins, 1), QStringList{QStringLiteral("1")});
    // Block 00099 of the same area number: no bulletin, no units.
    blocks->selectRow(2);
    // Block 00099 holds no units of any survey, so both grids are empty.
    EXPECT_TRUE(gridRows(bulletins, 1).isEmpty());
    EXPECT_TRUE(gridRows(units, 1).isEmpty());

    // The next area brings its own blocks and bulletins.
    areas->selectRow(1);
    // Area 2010 has only block 00001, whose only bulletin is 3.
    EXPECT_EQ(gridRows(blocks, 1), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(gridRows(bulletins, 1), QStringList{QStringLiteral("3")});
}

TEST_P(BulletinBrowsing, TreatmentWalkByAreaShowsPlaces)
{
    // Module 2 is treatment: the campaign box names treatment 6, and the grids read the treatment
    // tables.
    vetra::framework::session().vModulo = 2;
    TfrmConsBol401 screen;
    show(screen);
    // The area walk has no block grid at all; bulletins come straight from the chosen area.
    EXPECT_EQ(screen.findChild<DbGrid *>(QStringLiteral("dbgQuart")), nullptr);
    EXPECT_EQ(w<QGroupBox>(&screen, "grbPesTra")->title(), QStringLiteral("Tratamento Antivetorial"));
    EXPECT_EQ(w<QLineEdit>(&screen, "edtNridetra")->text(), QStringLiteral("6"));
    pickDistrict(&screen, QStringLiteral("2000"));
    auto *bulletins = w<DbGrid>(&screen, "dbgBol");
    // The second column is the treatment type, trimmed of its padding.
    EXPECT_EQ(gridRows(bulletins, 2), (QStringList{QStringLiteral("1|F"), QStringLiteral("2|PF")}));
    EXPECT_EQ(bulletins->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    auto *units = w<DbGrid>(&screen, "dbgAti");
    EXPECT_EQ(gridRows(units, 3), (QStringList{QStringLiteral("1|00012|R"), QStringLiteral("2|00012|R")}));
    // Column 5 of the unit grid holds the pending code. It lies past the three columns that
    // gridRows compares, so it is read directly.
    EXPECT_EQ(units->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Pend."));
    EXPECT_EQ(units->model()->data(units->model()->index(1, 5)).toString().trimmed(), QStringLiteral("Rec"));
    bulletins->selectRow(1);
    // Bulletin 2 has a single place, whose pending code is "Fec".
    EXPECT_EQ(gridRows(units, 1), QStringList{QStringLiteral("1")});
    EXPECT_EQ(units->model()->data(units->model()->index(0, 5)).toString().trimmed(), QStringLiteral("Fec"));
    w<DbGrid>(&screen, "dbgAreAbr")->selectRow(1);
    // Area 2010's only treatment bulletin is 3, of type "FR ".
    EXPECT_EQ(gridRows(bulletins, 2), QStringList{QStringLiteral("3|FR")});
}

TEST_P(BulletinBrowsing, OtherModulesShowTheWalkWithoutBulletins)
{
    // A module that is neither 1 nor 2 still walks districts, areas and blocks. It shows no
    // bulletins and leaves the campaign box blank.
    vetra::framework::session().vModulo = 3;
    TfrmConsBol400 screen;
    show(screen);
    pickDistrict(&screen, QStringLiteral("2000"));
    EXPECT_EQ(gridRows(w<DbGrid>(&screen, "dbgAreAbr"), 1).size(), 2);
    EXPECT_EQ(gridRows(w<DbGrid>(&screen, "dbgQuart"), 1).size(), 3);
    EXPECT_TRUE(gridRows(w<DbGrid>(&screen, "dbgBol"), 1).isEmpty());
    EXPECT_TRUE(w<QGroupBox>(&screen, "grbPesTra")->title().isEmpty());
    EXPECT_TRUE(w<QLineEdit>(&screen, "edtNridetra")->text().isEmpty());
}

TEST_P(BulletinBrowsing, SairCloses)
{
    vetra::framework::session().vModulo = 1;
    TfrmConsBol401 screen;
    show(screen);
    // The cancel button ("Sair" in the test name) hides the screen.
    QTest::mouseClick(w<QPushButton>(&screen, "bitCancelar"), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
}

// Runs every test above once per engine, named by engine.
INSTANTIATE_TEST_SUITE_P(Engines, BulletinBrowsing, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
