// The inspected properties of a survey bulletin: the sequence proposal, block padding and the
// register check, concluding and reopening blocks, the checks, ownership and the hand-over.

#include "LarvalScreenFixture.h"

#include "larval/survey/TfrmAtvcmppsc.h"

using vetra::larval::bulletinInProgress;

namespace {

class Atvcmppsc : public vetra::test::LarvalScreenTest
{
protected:
    // Bulletin 1 (district 2000, area 2001) and bulletin 2 (district 9000, area 9001) are written.
    // Then bulletin 1's header is handed over through bulletinInProgress, the way the screen
    // receives it.
    void SetUp() override
    {
        LarvalScreenTest::SetUp();
        addBulletin(1, 2000);
        addBulletin(2, 9000, 9001);
        auto &h = bulletinInProgress();
        h.nrideati = QStringLiteral("1");
        h.districtIndex = 2;
        h.nrideaab = QStringLiteral("2001");
        h.dsideaab = QStringLiteral("VILA NOVA");
        h.cdauxsanBol = QStringLiteral("41");
        h.nridetur = QStringLiteral("7");
        h.dtreaati = QStringLiteral("05/03/2026");
        h.nridesep = QStringLiteral("10");
    }
    // Include mode is entered with bulletin 1 typed and left, so the screen loads the bulletin and
    // proposes the next sequence.
    void startInclude()
    {
        open<TfrmAtvcmppsc>();
        click(QStringLiteral("bitIncluir"));
        typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    }
    // Block, type, sample and conclusion of a property, then OK.
    void save(const QString &block, int type, int sample, int concluded)
    {
        typeAndLeave(QStringLiteral("edtNridequa"), block);
        combo(QStringLiteral("cbbTpuniamo"))->setCurrentIndex(type);
        combo(QStringLiteral("cbbtpexiamo"))->setCurrentIndex(sample);
        combo(QStringLiteral("cbbConcluiu"))->setCurrentIndex(concluded);
        click(QStringLiteral("bitAtualizar"));
    }
    // Marks a block concluded directly in zk740009, dated 2 March, for tests that start from a
    // concluded block.
    void conclude(const QString &block)
    {
        exec(QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                            "values (1, 3, 2000, 2001, :p0, :p1)"),
             {block, QDate(2026, 3, 2)});
    }
    // Sorted, so the comparisons do not depend on the order in which rows were inserted.
    QStringList concluded() { return rows(QStringLiteral("select cdquactm from zk740009 order by cdquactm")); }
};

// Nothing is typed here: every field comes from the handed-over bulletin.
TEST_P(Atvcmppsc, ShowsTheBulletinHandedOver)
{
    open<TfrmAtvcmppsc>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740105   -   Pesquisa - Atividade de Campo "));
    EXPECT_EQ(edit(QStringLiteral("edtNrideati"))->text(), QStringLiteral("1"));
    EXPECT_EQ(combo(QStringLiteral("cbxCddisoco"))->currentText(), QStringLiteral("2000 - D. S. SUL"));
    EXPECT_EQ(edit(QStringLiteral("dleDsideaab"))->text(), QStringLiteral("VILA NOVA"));
    EXPECT_EQ(edit(QStringLiteral("mseDtreaati"))->text(), QStringLiteral("05/03/2026"));
    EXPECT_FALSE(button(QStringLiteral("bitLaborat"))->isEnabled());
    EXPECT_EQ(vetra::framework::session().vIndDistrito, 2);
}

// Sequence 4 already exists, so the proposal is 5 and the field is locked. Typed "1 2" is stored
// as 00012 and type index 2 as TB. After the save, the block is kept, the proposal moves to 6, and
// the shared bulletin follows.
TEST_P(Atvcmppsc, IncludesPropertiesOneAfterTheOther)
{
    addProperty(1, 4, QStringLiteral("00014"));
    startInclude();
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("5"));
    EXPECT_FALSE(edit(QStringLiteral("edtNrideamo"))->isEnabled());
    EXPECT_EQ(focusName(), QStringLiteral("edtNridequa"));
    save(QStringLiteral("1 2"), 2, 0, 1);
    // On failure, the messages shown are printed one per line.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select nrideamo, cdquactm, tpuniamo, tpexiamo from zk740003 where nrideati = 1 "
                                  "order by nrideamo")),
              (QStringList{QStringLiteral("4|00014|R|Sim"), QStringLiteral("5|00012|TB|Sim")}));
    // The block stays and the next sequence is proposed.
    EXPECT_EQ(edit(QStringLiteral("edtNridequa"))->text(), QStringLiteral("00012"));
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("6"));
    EXPECT_EQ(bulletinInProgress().nrideamo, QStringLiteral("6"));
    EXPECT_EQ(bulletinInProgress().cdquactm, QStringLiteral("00012"));
    EXPECT_EQ(bulletinInProgress().tpuniamo, QStringLiteral("TB"));
    EXPECT_EQ(focusName(), QStringLiteral("edtNridequa"));

    // A property of the same block is not checked again; "Sim" concludes the block.
    save(QStringLiteral("00012"), 6, 1, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    const auto row = rows(QStringLiteral("select tpidemod, nrideser, nridedis, nrideaab, cdquactm from zk740009"));
    EXPECT_EQ(row, QStringList{QStringLiteral("1|3|2000|2001|00012")});
    vetra::db::Query q(db());
    q.setSql(QStringLiteral("select dtfimqua from zk740009"));
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("dtfimqua")).asDate(), QDate(2026, 3, 5));
    EXPECT_TRUE(edit(QStringLiteral("edtNridequa"))->text().isEmpty());
    EXPECT_TRUE(bulletinInProgress().cdquactm.isEmpty());
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("7"));
}

TEST_P(Atvcmppsc, BlockChecks)
{
    // Bulletin 1 has no properties yet, so the first proposal is 1.
    startInclude();
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("1"));
    // "99" is padded to 00099, which is registered only under area 2002, so it is refused for area
    // 2001.
    typeAndLeave(QStringLiteral("edtNridequa"), QStringLiteral("99"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência")});
    EXPECT_EQ(edit(QStringLiteral("edtNridequa"))->text(), QStringLiteral("00099"));
    EXPECT_EQ(focusName(), QStringLiteral("edtNridequa"));
    messages.clear();
    // Type and sample are valid here, so only the block check can fail when OK is pressed.
    combo(QStringLiteral("cbbTpuniamo"))->setCurrentIndex(0);
    combo(QStringLiteral("cbbtpexiamo"))->setCurrentIndex(0);
    click(QStringLiteral("bitAtualizar"));
    // Leaving the block for OK checks it once more.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência"),
                                             QStringLiteral("Número do Quarteirão Inválido.")}));
    messages.clear();
    // An empty block gets its own message ("de" rather than "do"), not the registration one.
    typeAndLeave(QStringLiteral("edtNridequa"), QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Número de Quarteirão Inválido")});
    messages.clear();
    typeAndLeave(QStringLiteral("edtNridequa"), QStringLiteral("13"));
    EXPECT_TRUE(messages.texts().isEmpty());
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(rows(QStringLiteral("select cdquactm from zk740003")), QStringList{QStringLiteral("00013")});
}

// The answer to the reopen question decides the result. No keeps the zk740009 row but still moves
// focus on to the type. Yes deletes the row.
TEST_P(Atvcmppsc, AConcludedBlockReenteredIsReopenedOnlyOnYes)
{
    conclude(QStringLiteral("00012"));
    startInclude();
    // The answer is queued before the Tab that raises the question.
    messages.answer(QMessageBox::No);
    typeAndLeave(QStringLiteral("edtNridequa"), QStringLiteral("12"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Quarteirão Concluído. Excluir do arquivo de Concluído?")});
    EXPECT_EQ(concluded(), QStringList{QStringLiteral("00012")});
    EXPECT_EQ(focusName(), QStringLiteral("cbbTpuniamo"));
    messages.clear();
    // A block that is not concluded is entered in between, so the second "12" is once more a
    // change of block.
    typeAndLeave(QStringLiteral("edtNridequa"), QStringLiteral("00014"));
    messages.answer(QMessageBox::Yes);
    typeAndLeave(QStringLiteral("edtNridequa"), QStringLiteral("12"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Quarteirão Concluído. Excluir do arquivo de Concluído?")});
    EXPECT_TRUE(concluded().isEmpty());
}

// Checks come in order: type first, then sample, each with its own message and focus. The sequence
// is checked only after both pass, and a failure writes nothing.
TEST_P(Atvcmppsc, FieldChecksInOrder)
{
    startInclude();
    typeAndLeave(QStringLiteral("edtNridequa"), QStringLiteral("12"));
    const struct { int type; int sample; const char *message; const char *focus; } cases[] = {
        {-1, 0, "Tipo de Unidade Inspecionada Inválida.", "cbbTpuniamo"},
        {0, -1, "Identificador Inválido", "cbbtpexiamo"},
    };
    for (const auto &c : cases) {
        combo(QStringLiteral("cbbTpuniamo"))->setCurrentIndex(c.type);
        combo(QStringLiteral("cbbtpexiamo"))->setCurrentIndex(c.sample);
        messages.clear();
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus));
    }
    combo(QStringLiteral("cbbTpuniamo"))->setCurrentIndex(0);
    // The sequence field is disabled in include mode, but clear() empties it all the same.
    edit(QStringLiteral("edtNrideamo"))->clear();
    messages.clear();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Número de Ordem da Unidade Inspecionada Inválido.")});
    EXPECT_TRUE(rows(QStringLiteral("select nrideamo from zk740003")).isEmpty());
}

// In alter mode, an unknown sequence (9) is refused. Sequence 1 loads its fields, shows "Sim" as
// concluded because 00012 is in zk740009, and locks the sequence.
TEST_P(Atvcmppsc, ReadsChangesAndConsultsAProperty)
{
    addProperty(1, 1, QStringLiteral("00012"));
    exec(QStringLiteral("update zk740003 set tpuniamo = 'PC', tpexiamo = 'Não'"));
    conclude(QStringLiteral("00012"));
    open<TfrmAtvcmppsc>();
    click(QStringLiteral("bitAlterar"));
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideamo"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("9"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nº de Ordem não cadastrado")});
    messages.clear();
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    EXPECT_EQ(edit(QStringLiteral("edtNridequa"))->text(), QStringLiteral("00012"));
    EXPECT_EQ(combo(QStringLiteral("cbbTpuniamo"))->currentText(), QStringLiteral("PC"));
    EXPECT_EQ(combo(QStringLiteral("cbbtpexiamo"))->currentText(), QStringLiteral("Não"));
    EXPECT_EQ(combo(QStringLiteral("cbbConcluiu"))->currentText(), QStringLiteral("Sim"));
    EXPECT_FALSE(edit(QStringLiteral("edtNrideamo"))->isEnabled());
    combo(QStringLiteral("cbbtpexiamo"))->setCurrentIndex(0);
    // Changing concluded to index 1 on a concluded block makes OK ask whether to reopen it. The
    // answer is No, so the change is saved and the zk740009 row is kept.
    combo(QStringLiteral("cbbConcluiu"))->setCurrentIndex(1);
    // Leaving the block shown (a concluded one) asks whether to reopen it.
    messages.answer(QMessageBox::No);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Quarteirão Concluído. Excluir do arquivo de Concluído?")});
    EXPECT_EQ(rows(QStringLiteral("select tpuniamo, tpexiamo from zk740003")), QStringList{QStringLiteral("PC|Sim")});
    // "Não" keeps the concluded row.
    EXPECT_EQ(concluded(), QStringList{QStringLiteral("00012")});
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideamo"));

    // Alter mode is finished before consult mode starts. In consult mode, OK copies the loaded
    // property into bulletinInProgress.
    click(QStringLiteral("bitFinalizar"));
    click(QStringLiteral("bitConsultar"));
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(bulletinInProgress().nrideamo, QStringLiteral("1"));
    EXPECT_EQ(bulletinInProgress().cdquactm, QStringLiteral("00012"));
    EXPECT_EQ(bulletinInProgress().tpuniamo, QStringLiteral("PC"));
}

// Deleting a property reopens its block only when no property of that block is left in any
// bulletin. A property that has zk740004 rows cannot be deleted at all.
TEST_P(Atvcmppsc, DeletingTheLastPropertyOfABlockReopensIt)
{
    addBulletin(3, 2000);
    addProperty(1, 1, QStringLiteral("00012"));
    addProperty(1, 2, QStringLiteral("00013"));
    addProperty(3, 1, QStringLiteral("00013"));
    conclude(QStringLiteral("00012"));
    conclude(QStringLiteral("00013"));
    // This exam row on bulletin 3, sequence 1 is what blocks the last deletion below.
    exec(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nraegexa) values (3, 3, 1, 1, 0)"));
    open<TfrmAtvcmppsc>();
    click(QStringLiteral("bitExcluir"));
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("2"));
    click(QStringLiteral("bitAtualizar"));
    // Another bulletin still has a property in 00013.
    EXPECT_EQ(concluded(), (QStringList{QStringLiteral("00012"), QStringLiteral("00013")}));
    // The screen stays in delete mode after a deletion, so the next bulletin and sequence go
    // straight in.
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(concluded(), QStringList{QStringLiteral("00013")});
    EXPECT_EQ(rows(QStringLiteral("select nrideati, nrideamo from zk740003")), QStringList{QStringLiteral("3|1")});
    EXPECT_TRUE(messages.texts().isEmpty());

    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("3"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Unidade Inspecionada possui Exames cadastrados. Exclusão não permitida.")});
    EXPECT_EQ(rows(QStringLiteral("select nrideati, nrideamo from zk740003")), QStringList{QStringLiteral("3|1")});
    EXPECT_EQ(concluded(), QStringList{QStringLiteral("00013")});
}

// Cases: an OPE user of 2000 owns only bulletin 1. An OPE user of 0000 owns bulletin 4 (district
// 0) but not bulletin 1. SUP in 0000 is let into bulletin 2 of district 9000. A refusal empties
// the bulletin field and keeps OK off.
TEST_P(Atvcmppsc, BulletinsOfOtherDistrictsAreRefused)
{
    addBulletin(4, 0);
    const struct { const char *district; const char *profile; int bulletin; bool owned; } cases[] = {
        {"2000", "OPE", 2, false}, {"2000", "OPE", 1, true}, {"0000", "OPE", 4, true},
        {"0000", "OPE", 1, false}, {"0000", "SUP", 2, true},
    };
    for (const auto &c : cases) {
        logInAs(QString::fromLatin1(c.district), QString::fromLatin1(c.profile));
        // Cleared on each pass, so no header from the previous case is handed to the new screen.
        vetra::larval::resetBulletinInProgress();
        open<TfrmAtvcmppsc>();
        messages.clear();
        click(QStringLiteral("bitConsultar"));
        typeAndLeave(QStringLiteral("edtNrideati"), QString::number(c.bulletin));
        if (c.owned) {
            EXPECT_TRUE(messages.texts().isEmpty()) << c.district << " " << c.bulletin;
            EXPECT_EQ(focusName(), QStringLiteral("edtNrideamo"));
        } else {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Boletim não Pertence ao Distrito Sanitário")})
                << c.district << " " << c.bulletin;
            EXPECT_TRUE(edit(QStringLiteral("edtNrideati"))->text().isEmpty());
            EXPECT_FALSE(button(QStringLiteral("bitAtualizar"))->isEnabled());
        }
    }
}

// With writes to zk740003 refused, the save fails. The fields keep what was entered, with the
// block padded. No conclusion row is written, and the shared bulletin's sequence stays empty.
TEST_P(Atvcmppsc, FailedInsertKeepsTheFields)
{
    vetra::test::refuseWrites(db(), QStringLiteral("zk740003"));
    startInclude();
    save(QStringLiteral("12"), 0, 0, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(edit(QStringLiteral("edtNridequa"))->text(), QStringLiteral("00012"));
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("1"));
    EXPECT_EQ(combo(QStringLiteral("cbbTpuniamo"))->currentIndex(), 0);
    vetra::test::allowWrites(db(), QStringLiteral("zk740003"));
    EXPECT_TRUE(concluded().isEmpty());
    EXPECT_TRUE(bulletinInProgress().nrideamo.isEmpty());
}

// Each test runs once per engine from allEngines().
INSTANTIATE_TEST_SUITE_P(Engines, Atvcmppsc, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
