// The register of concluded blocks through its widgets, for both campaign kinds, on both engines.

#include "larval/TreatmentScreenFixture.h"

#include "larval/blocks/TfrmQuartConcl.h"
#include "platform/db/Query.h"
#include "platform/ui/TDBLookUpEdit.h"

#include <QGroupBox>

namespace {

// Drives TfrmQuartConcl, the register of concluded blocks kept in zk740009, through its widgets on
// each engine. Before a screen is built, the session's vModulo is set to 1 or 2, which picks the
// group title, the campaign shown and the kind written to tpidemod. fill() opens a mode, picks the
// district, types the area and leaves the block field so the block check runs. Tests then type a
// date, press Atualizar, and compare rows() or the recorded messages with what the case expects.
class ConcludedBlocksScreen : public vetra::test::TreatmentScreenTest
{
protected:
    // Opens a mode and fills district 2000, area 2005 and the block (left, so its check runs).
    void fill(QWidget *screen, const char *mode, const QString &block)
    {
        click(screen, mode);
        choose(screen, "cbxDsidedis", 2);
        typeAndLeave(screen, "edtNrideaab", QStringLiteral("2005"));
        // Leaving the block field runs its check, so any refusal is recorded during fill and the
        // block is padded before the next step.
        typeAndLeave(screen, "edtCdquactm", block);
    }
    QStringList rows()
    {
        QStringList out;
        // Each row joins kind, campaign, district, area, block and an ISO yyyy-MM-dd end date with
        // "|", in the order of tpidemod then cdquactm.
        for (const QVariantList &r : rowsOf(db(), QStringLiteral("select tpidemod, nrideser, nridedis, nrideaab, cdquactm, "
                                                                 "dtfimqua from zk740009 order by tpidemod, cdquactm")))
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                            r[5].toDate().toString(Qt::ISODate));
        return out;
    }
};

// The table of cases: each module writes rows of its own kind for its own campaign.
TEST_P(ConcludedBlocksScreen, IncludeWritesTheModulesKindAndPadsTheBlock)
{
    // Both modules write to the same database in turn, so expected grows and the second check sees
    // both rows, ordered by kind.
    const struct
    {
        int module;
        QString title;
        QString campaign;
        QString row;
    } cases[] = {{1, QStringLiteral("Pesquisa Larvária"), QStringLiteral("4"), QStringLiteral("1|4|2000|2005|00007|2024-03-05")},
                 {2, QStringLiteral("Tratamento Antivetorial"), QStringLiteral("6"),
                  QStringLiteral("2|6|2000|2005|00007|2024-03-05")}};
    QStringList expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.module);
        // vModulo is set before the screen is built, so the new screen shows that module's group
        // title and campaign.
        vetra::framework::session().vModulo = c.module;
        TfrmQuartConcl screen;
        show(screen);
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("ZK740160   -   Quarteirões Concluídos"));
        EXPECT_EQ(w<QGroupBox>(&screen, "gbPesq")->title(), c.title);
        EXPECT_EQ(text(&screen, "edtNridepes"), c.campaign);
        // Block " 7", with a leading space, is padded to five digits as "00007" once the field is
        // left.
        fill(&screen, "bitIncluir", QStringLiteral(" 7"));
        EXPECT_EQ(text(&screen, "dleDsideaab"), QStringLiteral("CENTRO SUL"));
        EXPECT_EQ(text(&screen, "edtCdquactm"), QStringLiteral("00007"));
        // The date is typed as bare ddmmyyyy digits into the masked field.
        type(&screen, "mseDtfimqua", QStringLiteral("05032024"));
        click(&screen, "bitAtualizar");
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        // After a row is saved, the block field is cleared for the next entry.
        EXPECT_TRUE(text(&screen, "edtCdquactm").isEmpty());
        expected << c.row;
        EXPECT_EQ(rows(), expected);
    }
}

TEST_P(ConcludedBlocksScreen, BlockChecksOnLeaving)
{
    vetra::framework::session().vModulo = 2;
    // Block 00012 is seeded as already concluded for module 2's campaign 6.
    sql("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) values (2, 6, 2000, 2005, '00012', :d)",
        {{"d", QDate(2024, 3, 1)}});
    TfrmQuartConcl screen;
    show(screen);
    const struct
    {
        const char *mode;
        QString block;
        // Include refuses a block that is already concluded or not in the area. Consult and delete
        // refuse a block that is not concluded. Change accepts block 7 when the field is left.
        QString message; // empty: none
    } cases[] = {
        {"bitIncluir", QStringLiteral("12"), QStringLiteral("Quarteirão Concluido")},
        {"bitIncluir", QStringLiteral("99"), QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência")},
        {"bitIncluir", QStringLiteral("7"), QString()},
        {"bitConsultar", QStringLiteral("7"), QStringLiteral("Quarteirão não Concluido")},
        {"bitExcluir", QStringLiteral("7"), QStringLiteral("Quarteirão não Concluido")},
        {"bitAlterar", QStringLiteral("7"), QString()},
        {"bitConsultar", QStringLiteral("99"), QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.block.toStdString());
        recorder->clear();
        fill(&screen, c.mode, c.block);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            // On a refusal, focus goes back to the block field.
            EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "edtCdquactm"));
        }
        // Finalizar ends the mode before the next case opens another.
        click(&screen, "bitFinalizar");
    }

    // A concluded block opened for consult shows its date and locks the key fields.
    recorder->clear();
    fill(&screen, "bitConsultar", QStringLiteral("12"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(text(&screen, "mseDtfimqua"), QStringLiteral("01/03/2024"));
    // In consult every key field is disabled.
    for (const char *name : {"cbxDsidedis", "edtNrideaab", "dleDsideaab", "edtCdquactm"})
        EXPECT_FALSE(enabled(&screen, name)) << name;
}

TEST_P(ConcludedBlocksScreen, ChangeAndDeleteActOnTheModulesRowOnly)
{
    vetra::framework::session().vModulo = 2;
    // The same block exists for both kinds, so the change and delete below must touch only the
    // kind 2 row.
    for (int kind : {1, 2})
        sql("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) values (:k, 6, 2000, 2005, '00012', :d)",
            {{"k", kind}, {"d", QDate(2024, 3, 1)}});
    TfrmQuartConcl screen;
    show(screen);

    fill(&screen, "bitAlterar", QStringLiteral("12"));
    type(&screen, "mseDtfimqua", QStringLiteral("09032024"));
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|6|2000|2005|00012|2024-03-01"), QStringLiteral("2|6|2000|2005|00012|2024-03-09")}));
    click(&screen, "bitFinalizar");

    // Changing a block of the register that is not concluded updates nothing.
    fill(&screen, "bitAlterar", QStringLiteral("7"));
    type(&screen, "mseDtfimqua", QStringLiteral("09032024"));
    click(&screen, "bitAtualizar");
    EXPECT_EQ(count("select count(*) from zk740009"), 2);
    click(&screen, "bitFinalizar");

    fill(&screen, "bitExcluir", QStringLiteral("12"));
    click(&screen, "bitAtualizar");
    // The delete removes only module 2's row and leaves kind 1's row in place.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|6|2000|2005|00012|2024-03-01")});
}

TEST_P(ConcludedBlocksScreen, FieldChecksBeforeSaving)
{
    vetra::framework::session().vModulo = 1;
    TfrmQuartConcl screen;
    show(screen);
    // Each case blanks one of area, block or date. The save is refused with that field's message,
    // and the table stays empty.
    const struct
    {
        QString area;
        QString block;
        QString date;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("00007"), QStringLiteral("05/03/2024"), QStringLiteral("Área de Abrangência Inválida")},
        {QStringLiteral("2005"), QString(), QStringLiteral("05/03/2024"), QStringLiteral("Nº do Quarteirão Inválido")},
        {QStringLiteral("2005"), QStringLiteral("00007"), QString(), QStringLiteral("Data Inválida")},
    };
    click(&screen, "bitIncluir");
    choose(&screen, "cbxDsidedis", 2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        // Texts are set directly, without leaving any field, so only the checks made at save time
        // run.
        w<QLineEdit>(&screen, "edtNrideaab")->setText(c.area);
        w<QLineEdit>(&screen, "dleDsideaab")->setText(c.area.isEmpty() ? QString() : QStringLiteral("CENTRO SUL"));
        w<QLineEdit>(&screen, "edtCdquactm")->setText(c.block);
        w<QLineEdit>(&screen, "mseDtfimqua")->setText(c.date);
        w<QPushButton>(&screen, "bitAtualizar")->click();
        EXPECT_EQ(messages(), QStringList{c.message});
    }
    EXPECT_EQ(count("select count(*) from zk740009"), 0);
}

TEST_P(ConcludedBlocksScreen, DistrictUserKeepsTheDistrictCentralUserChooses)
{
    vetra::framework::session().vModulo = 2;
    {
        TfrmQuartConcl screen;
        show(screen);
        click(&screen, "bitIncluir");
        EXPECT_TRUE(enabled(&screen, "cbxDsidedis"));
        EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "cbxDsidedis"));
    }
    // A district user's screen starts on district 3000 while the combo still lists the central
    // level first. Include disables the combo and starts focus at the area.
    districtUser(QStringLiteral("3000"));
    TfrmQuartConcl screen;
    show(screen);
    EXPECT_TRUE(w<QComboBox>(&screen, "cbxDsidedis")->currentText().startsWith(QStringLiteral("3000 - ")));
    EXPECT_EQ(w<QComboBox>(&screen, "cbxDsidedis")->itemText(0), QStringLiteral("0000 - NÍVEL CENTRAL"));
    click(&screen, "bitIncluir");
    EXPECT_FALSE(enabled(&screen, "cbxDsidedis"));
    EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, "edtNrideaab"));
    typeAndLeave(&screen, "edtNrideaab", QStringLiteral("3001"));
    EXPECT_EQ(text(&screen, "dleDsideaab"), QStringLiteral("LESTE I"));
    typeAndLeave(&screen, "edtCdquactm", QStringLiteral("1"));
    type(&screen, "mseDtfimqua", QStringLiteral("05032024"));
    click(&screen, "bitAtualizar");
    // The saved row carries the user's district 3000 and module 2's campaign 6.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2|6|3000|3001|00001|2024-03-05")});
}

// The area search by name lists every area numbered within the district's thousand.
TEST_P(ConcludedBlocksScreen, AreaSearchListsTheDistrictsThousand)
{
    vetra::framework::session().vModulo = 1;
    // Area 2999 is registered under district 3000 but numbered in the 2000s. District 2's search
    // lists it and district 3's does not, so the search goes by number range rather than by the
    // area's district.
    sql("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 2999, 'FORA DE ORDEM')");
    TfrmQuartConcl screen;
    show(screen);
    click(&screen, "bitIncluir");
    auto *areas = w<TDBLookUpEdit>(&screen, "dleDsideaab");
    const struct
    {
        int district;
        QStringList found;
    } cases[] = {{2, {QStringLiteral("2005"), QStringLiteral("2999")}}, {3, {QStringLiteral("3001")}}, {1, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.district);
        choose(&screen, "cbxDsidedis", c.district);
        // The lookup text narrows nothing: areas whose names do not contain it are still listed.
        areas->DoLookUp(QStringLiteral("QUALQUER"));
        QStringList found;
        vetra::db::Query *q = areas->LookUpQuery();
        for (q->first(); !q->eof(); q->next())
            found << q->field(QStringLiteral("nrideaab")).asString();
        // Sorting makes the comparison independent of the query's row order.
        found.sort();
        EXPECT_EQ(found, c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcludedBlocksScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
