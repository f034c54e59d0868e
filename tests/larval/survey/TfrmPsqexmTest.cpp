// The laboratory's exam screen: tubes with their checks and the duplicate check, the address of a
// property asked while aegypti is found and removed when no tube stays positive, and the street
// search over the city address database.

#include "LarvalScreenFixture.h"

#include "larval/survey/TfrmPsqexm.h"
#include "support/RowChangedRefusal.h"
#include "platform/ui/TDBLookUpEdit.h"

namespace {

// Seeds bulletin 1 with property 1 (quarter 00012) and property 2 (quarter 00013, marked "Não"),
// deposit 4, neighbourhood 1 and streets 501 to 504. The handed-over header points at property 1.
class Psqexm : public vetra::test::LarvalScreenTest
{
protected:
    void SetUp() override
    {
        LarvalScreenTest::SetUp();
        addBulletin(1, 2000);
        addProperty(1, 1, QStringLiteral("00012"));
        addProperty(1, 2, QStringLiteral("00013"), QStringLiteral("Não"));
        exec(QStringLiteral("insert into zk740020 (nridedep, dsidedep) values (4, 'PNEU')"));
        exec(QStringLiteral("insert into zsci.zsci0080 (cdidebai, nmidebai) values (1, 'CENTRO')"));
        // 502 and 503 let the search case show that a typed "_" is literal, and 504 has no stretch
        // so that only the other-street search finds it.
        const struct { int code; const char *name; bool stretch; } streets[] = {
            {501, "RUA DAS FLORES", true}, {502, "RUAXBELA", true}, {503, "RUA_NOVA", true}, {504, "RUA SEM TRECHO", false},
        };
        for (const auto &s : streets) {
            exec(QStringLiteral("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (:p0, 'R', :p1)"),
                 {s.code, QString::fromLatin1(s.name)});
            // A stretch row covers house numbers 1 to 999 in neighbourhood 1, and only streets
            // flagged with a stretch get one.
            if (s.stretch)
                exec(QStringLiteral("insert into zsci.zsci2030 (cdidelgr, cdidebai, nrinilgr, nrfimlgr) values (:p0, 1, 1, 999)"),
                     {s.code});
        }
        // These are the values a preceding screen leaves in bulletinInProgress.
        // ShowsThePropertyHandedOver reads them back into the form on opening.
        auto &h = vetra::larval::bulletinInProgress();
        h.nrideati = QStringLiteral("1");
        h.districtIndex = 2;
        h.nrideamo = QStringLiteral("1");
        h.cdquactm = QStringLiteral("00012");
        h.tpuniamo = QStringLiteral("R");
    }
    // Opens a mode on bulletin 1, property 1.
    void start(const char *modeButton)
    {
        // Chooses the mode, then types bulletin 1 and property 1, so each case begins at the tube
        // number.
        open<TfrmPsqexm>();
        click(QString::fromLatin1(modeButton));
        typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
        typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    }
    // One tube with deposit 4 and 6 larvae plus the given species counts. A non-zero aegypti count
    // enables the address fields.
    void typeExam(int tube, int aegypti, int albopictus = 0)
    {
        typeAndLeave(QStringLiteral("edtNrideexa"), QString::number(tube));
        typeAndLeave(QStringLiteral("edtNridedep"), QStringLiteral("4"));
        typeAndLeave(QStringLiteral("edtNrlarexa"), QStringLiteral("6"));
        typeAndLeave(QStringLiteral("edtNraegexa"), QString::number(aegypti));
        typeAndLeave(QStringLiteral("edtNralbexa"), QString::number(albopictus));
    }
    void typeAddress()
    {
        typeAndLeave(QStringLiteral("edtNridelog"), QStringLiteral("501"));
        typeAndLeave(QStringLiteral("edtNrendenp"), QStringLiteral("120"));
        typeAndLeave(QStringLiteral("edtDscomenp"), QStringLiteral("FUNDOS"));
    }
    // Columns are tube, deposit, larvae, idlocexa, aegypti, albopictus and other species, with
    // exam rows ordered by tube.
    QStringList addresses() { return rows(QStringLiteral("select nrideamo, nridelog, nrendenp, dscomenp from zk740005")); }
    QStringList exams()
    {
        return rows(QStringLiteral("select nrideexa, nridedep, nrlarexa, idlocexa, nraegexa, nralbexa, nroutexa "
                                   "from zk740004 order by nrideexa"));
    }
};

// On opening, the handed-over bulletin, property, quarter and unit type are shown without typing.
// The address and the idlocexa combo start disabled and aegypti starts at 0.
TEST_P(Psqexm, ShowsThePropertyHandedOver)
{
    open<TfrmPsqexm>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740110   -   Pesquisa - Resultado de Exames"));
    EXPECT_EQ(edit(QStringLiteral("edtNrideati"))->text(), QStringLiteral("1"));
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("1"));
    EXPECT_EQ(edit(QStringLiteral("edtNridequa"))->text(), QStringLiteral("00012"));
    EXPECT_EQ(combo(QStringLiteral("cbxTpuniamo"))->currentText(), QStringLiteral("R"));
    EXPECT_FALSE(edit(QStringLiteral("edtNridelog"))->isEnabled());
    EXPECT_FALSE(combo(QStringLiteral("cbxIdlocexa"))->isEnabled());
    EXPECT_EQ(edit(QStringLiteral("edtNraegexa"))->text(), QStringLiteral("0"));
}

TEST_P(Psqexm, BulletinAndPropertyChecks)
{
    open<TfrmPsqexm>();
    click(QStringLiteral("bitIncluir"));
    // Values are checked as each field is left. Bulletin 9 and property 7 do not exist, and
    // property 2 exists but was inspected without a sample; each refusal keeps focus on its field.
    const struct { const char *field; const char *typed; const char *message; } cases[] = {
        {"edtNrideati", "", "Número da Atividade Inválida"},
        {"edtNrideati", "9", "Número da Atividade não Cadastrada"},
        {"edtNrideati", "1", ""},
        {"edtNrideamo", "", "Número da Amostra Inválida"},
        {"edtNrideamo", "7", "Amostra não cadastrada"},
        {"edtNrideamo", "2", "Imóvel inspecionado sem Amostra"},
        {"edtNrideamo", "1", ""},
    };
    for (const auto &c : cases) {
        messages.clear();
        typeAndLeave(QString::fromLatin1(c.field), QString::fromLatin1(c.typed));
        const QString expected = QString::fromUtf8(c.message);
        EXPECT_EQ(messages.texts(), expected.isEmpty() ? QStringList{} : QStringList{expected}) << c.field << c.typed;
        if (!expected.isEmpty()) {
            EXPECT_EQ(focusName(), QString::fromLatin1(c.field));
        }
    }
    // After the valid property 1, focus moves on to the tube number.
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideexa"));
}

// With aegypti 2, OK refuses first the missing street, then the missing complement. No exam row
// exists until street, number and complement are all given, and then the tube and its address are
// saved together.
TEST_P(Psqexm, AegyptiAsksForTheAddress)
{
    start("bitIncluir");
    typeExam(10, 2);
    EXPECT_TRUE(edit(QStringLiteral("edtNridelog"))->isEnabled());
    EXPECT_EQ(edit(QStringLiteral("dleDsidedep"))->text(), QStringLiteral("PNEU"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Número do Logradouro Inválido")});
    typeAndLeave(QStringLiteral("edtNridelog"), QStringLiteral("501"));
    EXPECT_EQ(edit(QStringLiteral("dleDsIdelog"))->text(), QStringLiteral("RUA DAS FLORES"));
    typeAndLeave(QStringLiteral("edtNrendenp"), QStringLiteral("120"));
    messages.clear();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Complemento do Endereço Inválido")});
    EXPECT_TRUE(exams().isEmpty());
    typeAndLeave(QStringLiteral("edtDscomenp"), QStringLiteral("FUNDOS"));
    messages.clear();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.texts().isEmpty());
    // idlocexa is stored as 0 although its combo is disabled.
    EXPECT_EQ(exams(), QStringList{QStringLiteral("10|4|6|0|2|0|0")});
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("1|501|120|FUNDOS")});
    // The next tube of the same property follows.
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideexa"));
    EXPECT_TRUE(edit(QStringLiteral("edtNrideexa"))->text().isEmpty());
    EXPECT_EQ(edit(QStringLiteral("edtNraegexa"))->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(QStringLiteral("edtNrideamo"))->text(), QStringLiteral("1"));

    // Albopictus only: no address asked, the stored one stays.
    typeExam(11, 0, 3);
    EXPECT_FALSE(edit(QStringLiteral("edtNridelog"))->isEnabled());
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(exams(), (QStringList{QStringLiteral("10|4|6|0|2|0|0"), QStringLiteral("11|4|6|0|0|3|0")}));
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("1|501|120|FUNDOS")});

    // Typing tube 10 again is refused as soon as the field is left, before any OK, and focus stays
    // on it.
    messages.clear();
    typeAndLeave(QStringLiteral("edtNrideexa"), QStringLiteral("10"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Número da Etiqueta do Tubito já Cadastrada.")});
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideexa"));
}

// Tube 10 has aegypti 2 and tube 11 has one larva of another species, and both share the
// property's single address row.
TEST_P(Psqexm, TheAddressGoesWithTheLastPositiveTube)
{
    exec(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa, idlocexa, "
                        "nraegexa, nralbexa, nroutexa) values (3, 1, 1, 10, 4, 6, 0, 2, 0, 0)"));
    exec(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa, idlocexa, "
                        "nraegexa, nralbexa, nroutexa) values (3, 1, 1, 11, 4, 6, 0, 0, 0, 1)"));
    exec(QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) "
                        "values (3, 1, 1, 501, 120, 'FUNDOS')"));
    // Tube 10 changed from 2 to 0: tube 11 still has other species, the address stays.
    start("bitAlterar");
    // Change mode loads the stored address as soon as the property is read, before any tube is
    // chosen.
    EXPECT_EQ(edit(QStringLiteral("edtNridelog"))->text(), QStringLiteral("501"));
    EXPECT_EQ(edit(QStringLiteral("dleDsIdelog"))->text(), QStringLiteral("RUA DAS FLORES"));
    typeAndLeave(QStringLiteral("edtNrideexa"), QStringLiteral("10"));
    // Reading tube 10 fills in its stored counts.
    EXPECT_EQ(edit(QStringLiteral("edtNraegexa"))->text(), QStringLiteral("2"));
    typeAndLeave(QStringLiteral("edtNraegexa"), QStringLiteral("0"));
    // The address fields turn off as soon as this tube's aegypti count is 0.
    EXPECT_FALSE(edit(QStringLiteral("edtNridelog"))->isEnabled());
    click(QStringLiteral("bitAtualizar"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(exams(), (QStringList{QStringLiteral("10|4|6|0|0|0|0"), QStringLiteral("11|4|6|0|0|0|1")}));
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("1|501|120|FUNDOS")});
    click(QStringLiteral("bitFinalizar"));

    // Deleting tube 11, the last positive one, deletes the address.
    click(QStringLiteral("bitExcluir"));
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideexa"), QStringLiteral("11"));
    // In delete mode, reading an existing tube moves focus straight to OK.
    EXPECT_EQ(focusName(), QStringLiteral("bitAtualizar"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(exams(), QStringList{QStringLiteral("10|4|6|0|0|0|0")});
    EXPECT_TRUE(addresses().isEmpty());
    // The address on screen is cleared together with the stored row.
    EXPECT_TRUE(edit(QStringLiteral("edtNridelog"))->text().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("edtNrideexa"));
    messages.clear();
    // Tube 12 never existed, so leaving the field reports it as not registered.
    typeAndLeave(QStringLiteral("edtNrideexa"), QStringLiteral("12"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Número da Etiqueta do Tubito não Cadastrada")});
}

// A second workstation changed the property's address after this one showed it: the tube and the
// address typed here are saved together or not at all; the typing stays for another try.
TEST_P(Psqexm, ATubeAndAnAddressAnotherWorkstationChangedAreNotWrittenOver)
{
    exec(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa, idlocexa, "
                        "nraegexa, nralbexa, nroutexa) values (3, 1, 1, 10, 4, 6, 0, 2, 0, 0)"));
    exec(QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) "
                        "values (3, 1, 1, 501, 120, 'FUNDOS')"));
    start("bitAlterar");
    typeAndLeave(QStringLiteral("edtNrideexa"), QStringLiteral("10"));
    // The other connection changes the address after this screen has read tube 10 and its address.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("update zk740005 set dscomenp = 'FRENTE'"));
    typeAndLeave(QStringLiteral("edtNraegexa"), QStringLiteral("3"));
    typeAndLeave(QStringLiteral("edtNrendenp"), QStringLiteral("130"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(edit(QStringLiteral("edtNraegexa"))->text(), QStringLiteral("3"));
    EXPECT_EQ(edit(QStringLiteral("edtNrendenp"))->text(), QStringLiteral("130"));
    // Neither aegypti 3 nor house number 130 is stored, and the address keeps FRENTE from the
    // other connection.
    EXPECT_EQ(exams(), QStringList{QStringLiteral("10|4|6|0|2|0|0")});
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("1|501|120|FRENTE")});
    // The refused save leaves no transaction open on this connection.
    EXPECT_FALSE(db().inTransaction());

    // A tube deleted there is said so here, never deleted in silence.
    messages.clear();
    click(QStringLiteral("bitFinalizar"));
    click(QStringLiteral("bitExcluir"));
    typeAndLeave(QStringLiteral("edtNrideati"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideamo"), QStringLiteral("1"));
    typeAndLeave(QStringLiteral("edtNrideexa"), QStringLiteral("10"));
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from zk740004 where nrideexa = 10"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    // The refused delete leaves the address alone as well.
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("1|501|120|FRENTE")});
}

// A new tube with aegypti replaces the address shown only as it was: gone on another workstation
// meanwhile, the tube is not stored either.
TEST_P(Psqexm, ANewTubeOverAnAddressAnotherWorkstationDeletedIsNotStored)
{
    exec(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa, idlocexa, "
                        "nraegexa, nralbexa, nroutexa) values (3, 1, 1, 10, 4, 6, 0, 2, 0, 0)"));
    exec(QStringLiteral("insert into zk740005 (nridepes, nrideati, nrideamo, nridelog, nrendenp, dscomenp) "
                        "values (3, 1, 1, 501, 120, 'FUNDOS')"));
    start("bitIncluir");
    // The address row is removed elsewhere after the include screen has shown it.
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from zk740005"));
    typeExam(11, 1);
    typeAndLeave(QStringLiteral("edtNrendenp"), QStringLiteral("140"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{vetra::test::kRowChangedText});
    EXPECT_EQ(edit(QStringLiteral("edtNrideexa"))->text(), QStringLiteral("11"));
    EXPECT_EQ(edit(QStringLiteral("edtNrendenp"))->text(), QStringLiteral("140"));
    EXPECT_EQ(exams(), QStringList{QStringLiteral("10|4|6|0|2|0|0")});
    // Neither tube 11 nor an address with number 140 is written, and the deleted address is not
    // created again.
    EXPECT_TRUE(addresses().isEmpty());
}

TEST_P(Psqexm, ExamChecksInOrder)
{
    start("bitIncluir");
    // Each required exam field is cleared in turn from a valid tube. OK then gives that field's
    // message and puts focus on it.
    const struct { const char *field; const char *message; } cases[] = {
        {"edtNrideexa", "Número do Exame Inválido"},
        {"edtNridedep", "depósito Inválido"},
        {"edtNrlarexa", "Número de Larvas Inválido"},
    };
    for (const auto &c : cases) {
        typeExam(20, 0);
        edit(QString::fromLatin1(c.field))->clear();
        messages.clear();
        click(QStringLiteral("bitAtualizar"));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)}) << c.field;
        EXPECT_EQ(focusName(), QString::fromLatin1(c.field));
    }
    // Each count is checked when its field is left: "x" is refused as an invalid value, and the
    // field is reset to 0 before the next count.
    for (const char *count : {"edtNraegexa", "edtNralbexa", "edtNroutexa"}) {
        messages.clear();
        typeAndLeave(QString::fromLatin1(count), QStringLiteral("x"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Valor Inválido")}) << count;
        EXPECT_EQ(focusName(), QString::fromLatin1(count));
        edit(QString::fromLatin1(count))->setText(QStringLiteral("0"));
    }
    // None of the refused tubes was stored.
    EXPECT_TRUE(exams().isEmpty());
}

TEST_P(Psqexm, StreetSearchTakesTypedWildcardsLiterally)
{
    start("bitIncluir");
    typeExam(10, 1);
    auto *name = vetra::test::child<TDBLookUpEdit>(screen(), QStringLiteral("dleDsIdelog"));
    name->setFocus(Qt::OtherFocusReason);
    vetra::test::typeText(name, QStringLiteral("RUA_"));
    // Expecting street 503 shows that the "_" is taken literally. As a LIKE wildcard, "RUA_" would
    // also fit RUAXBELA (502) and RUA DAS FLORES (501).
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(edit(QStringLiteral("edtNridelog"))->text(), QStringLiteral("503"));
    EXPECT_EQ(name->text(), QStringLiteral("RUA_NOVA"));

    // The plain search leaves out streets without a stretch; "Outro Lograd." finds them.
    edit(QStringLiteral("edtNridelog"))->clear();
    name->clear();
    vetra::test::typeText(name, QStringLiteral("RUA SEM"));
    QTest::keyClick(name, Qt::Key_Return);
    // The plain search finds nothing for "RUA SEM", so the street code stays empty.
    EXPECT_TRUE(edit(QStringLiteral("edtNridelog"))->text().isEmpty());
    click(QStringLiteral("bitLograd"));
    EXPECT_EQ(edit(QStringLiteral("edtNridelog"))->text(), QStringLiteral("504"));

    messages.clear();
    name->clear();
    name->setFocus(Qt::OtherFocusReason);
    // An empty search argument is refused with a message asking for at least one letter.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Informe pelo menos uma letra para o argumento a ser pesquisado.")});
}

// With writes to zk740004 refused, neither the exam nor the address is stored, so the two go in
// together or not at all. The typed tube and complement stay in the form.
TEST_P(Psqexm, FailedInsertKeepsTheFields)
{
    vetra::test::refuseWrites(db(), QStringLiteral("zk740004"));
    start("bitIncluir");
    typeExam(10, 2);
    typeAddress();
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(edit(QStringLiteral("edtNrideexa"))->text(), QStringLiteral("10"));
    EXPECT_EQ(edit(QStringLiteral("edtDscomenp"))->text(), QStringLiteral("FUNDOS"));
    vetra::test::allowWrites(db(), QStringLiteral("zk740004"));
    EXPECT_TRUE(exams().isEmpty());
    EXPECT_TRUE(addresses().isEmpty());
}

// Every case in this suite also runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, Psqexm, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
