// The treated places of a treatment bulletin (028) through its widgets, on both engines:
// quantities by type, pending places with their address, the rescue of a pending address and
// its failure, the pendency rules on change, concluded blocks and the hand-over from the header.

#include "larval/TreatmentScreenFixture.h"
#include "support/FocusedForRetype.h"

#include "larval/records/bulletins/TreatmentPlaces.h"
#include "larval/treatment/TfrmAtvcmptra.h"
#include "larval/treatment/TfrmIdentTrat.h"

#include <QLabel>

namespace {

namespace treatment = vetra::larval::treatment;

// Each test starts from the base fixture plus four bulletins of nridetra 6 in district 2000. All
// are dated 6 March 2024 with area 2005, agent 11, crew 4, supervisor 12 and week 10. Bulletin 1
// allows only larvicide, bulletin 2 only adulticide, and bulletins 3 and 4 allow both, as
// QuantitiesFollowTheBulletinsType checks. Tests then add their own places, addresses and block
// rows.
class TreatedPlacesScreen : public vetra::test::TreatmentScreenTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so these inserts land in the database it prepares for the
        // engine the suite is running on.
        TreatmentScreenTest::SetUp();
        // Bulletins 1 (Focal), 2 (Perifocal) and 3 (Focal Perifocal) of district 2000, and 4, a
        // rescue bulletin.
        const struct
        {
            int number;
            // The type is stored three characters wide with its trailing blanks. The header test
            // reads back the same padded codes.
            const char *type;
        } bulletins[] = {{1, "F  "}, {2, "PF "}, {3, "FPF"}, {4, "FR "}};
        // Every bulletin gets the same header values apart from number and type, so any difference
        // a test sees on the places screen comes from the type alone.
        for (const auto &b : bulletins)
            sql("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, cdsupatt, "
                "nridesep, dtreaatt, cddigatt) values (6, :n, 2000, :t, 2005, 11, 4, 12, 10, :d, 5)",
                {{"n", b.number}, {"t", QString::fromLatin1(b.type)}, {"d", QDate(2024, 3, 6)}});
    }

    // Opens a mode and reads bulletin `number` (left towards the next field).
    void openBulletin(QWidget *screen, const char *mode, int number)
    {
        // The mode is clicked before the number is typed. Leaving the number field is what reads
        // the bulletin and fills the header fields.
        click(screen, mode);
        typeAndLeave(screen, "edtnrideatt", QString::number(number));
    }
    // Fills a place of block 00007, type "R", with the given quantities and pendency item.
    void fillPlace(QWidget *screen, const QString &larvicide, const QString &adulticide, int pendency, int concluded = 1)
    {
        // The block is typed as 7 and left. After leaving, the field shows it zero-padded as
        // "00007", which is also the stored cdquactm.
        typeAndLeave(screen, "edtCdquactm", QStringLiteral("7"));
        // Place-type item 0 is stored as "R". PlacesAreNumberedAndStoredWithTheirQuantities reads
        // that back.
        choose(screen, "cbbTpuniloc", 0);
        // A quantity is typed only when it is enabled, because the bulletin's type disables one of
        // them. Bulletin 1 leaves adulticide closed and bulletin 2 leaves larvicide closed.
        if (enabled(screen, "edtQtLarLoc"))
            type(screen, "edtQtLarLoc", larvicide);
        if (enabled(screen, "edtQtAduLoc"))
            type(screen, "edtQtAduLoc", adulticide);
        // The pendency is left, not just chosen, because leaving it checks the quantities and
        // opens or clears the address fields. Item 0 is stored as null, item 1 shows as "Rec", and
        // item 2 is stored as "Fec".
        chooseAndLeave(screen, "cbxCdpenloc", pendency);
        // Concluded item 1 keeps the block open for the next place. Item 0 records the block as
        // concluded at save and empties the block field.
        choose(screen, "cbbConcluiu", concluded);
    }
    void fillAddress(QWidget *screen, const QString &number)
    {
        // Street 501 with a name, plus the given house number, passes every address check in
        // PendingPlaceNeedsItsAddress. The complement is left as it is.
        type(screen, "edtNridelog", QStringLiteral("501"));
        type(screen, "dleDsIdelog", QStringLiteral("RUA DAS FLORES"));
        type(screen, "edtNrendent", number);
    }
    // A pending place of bulletin 3 (refused, "R") at place 5.
    void addPendingOrigin(const char *situation = "R")
    {
        // Place 5 of bulletin 3 in block 00007 has zero quantities and pendency "Rec", which the
        // change screen shows as pendency item 1.
        sql("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc, cdpenloc) "
            "values (6, 3, 5, '00007', 'R', 0, 0, 'Rec')");
        // The address is street 501, number 120. Situation "R" counts as still pending for a
        // rescue. "S" is refused as already rescued.
        sql("insert into zk740013 (nridetra, nrideatt, nrideloc, nridelog, nrendent, dscoment, tpsitent) "
            "values (6, 3, 5, 501, 120, 'FUNDOS', :s)",
            {{"s", QString::fromLatin1(situation)}});
    }
    QString situation(int bulletin, int place)
    {
        // The situation letter is read straight from zk740013, so the tests see what a save
        // committed and not what the screen shows.
        return value("select tpsitent from zk740013 where nridetra = 6 and nrideatt = :b and nrideloc = :l",
                     {{"b", bulletin}, {"l", place}})
            .toString();
    }
};

// For each bulletin, inclusion mode opens it with no message and enables only the quantities its
// type allows. It proposes place 1 and shows the rescue-origin field only for bulletin 4. The
// supervisor's name and the week are filled from the stored header.
TEST_P(TreatedPlacesScreen, QuantitiesFollowTheBulletinsType)
{
    TfrmAtvcmptra screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("ZK740125   -   Atividade de Campo Tratamento"));
    const struct
    {
        int bulletin;
        bool larvicide;
        bool adulticide;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {4, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bulletin);
        openBulletin(&screen, "bitIncluir", c.bulletin);
        // Any unexpected messages are joined into the failure text, so a broken case shows what
        // the screen said.
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(enabled(&screen, "edtQtLarLoc"), c.larvicide);
        EXPECT_EQ(enabled(&screen, "edtQtAduLoc"), c.adulticide);
        EXPECT_EQ(text(&screen, "edtNrideloc"), QStringLiteral("1"));
        EXPECT_EQ(w<QWidget>(&screen, "edtBolResg")->isVisible(), c.bulletin == 4);
        EXPECT_EQ(text(&screen, "dleNmsupsan"), QStringLiteral("BRUNO SUPERVISOR"));
        EXPECT_EQ(text(&screen, "edtDsidesep"), QStringLiteral("SEMANA 10"));
        // Finalizar ends the bulletin, so the next case can open another one in inclusion mode on
        // the same screen.
        click(&screen, "bitFinalizar");
    }
}

TEST_P(TreatedPlacesScreen, PlacesAreNumberedAndStoredWithTheirQuantities)
{
    TfrmAtvcmptra screen;
    show(screen);
    // Bulletin 1 allows larvicide only, so fillPlace types 4 and skips the closed adulticide
    // field.
    openBulletin(&screen, "bitIncluir", 1);
    fillPlace(&screen, QStringLiteral("4"), QStringLiteral("0"), 0);
    EXPECT_EQ(text(&screen, "edtCdquactm"), QStringLiteral("00007"));
    // The first save stores place 1 and proposes place 2 on the same block.
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // The next place is proposed and the block stays for it.
    EXPECT_EQ(text(&screen, "edtNrideloc"), QStringLiteral("2"));
    EXPECT_EQ(text(&screen, "edtCdquactm"), QStringLiteral("00007"));
    // Place-type item 4 is stored as "Out". The second row below checks that.
    choose(&screen, "cbbTpuniloc", 4);
    type(&screen, "edtQtLarLoc", QStringLiteral("2"));
    // Pendency item 0 keeps the address fields closed, so neither place writes an address row.
    chooseAndLeave(&screen, "cbxCdpenloc", 0);
    choose(&screen, "cbbConcluiu", 1);
    click(&screen, "bitAtualizar");

    // Rows are ordered by place number, so rows[0] is place 1 and rows[1] is place 2.
    const QList<QVariantList> rows = rowsOf(db(), QStringLiteral("select nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc, "
                                                                 "cdpenloc from zk740012 order by nrideloc"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("00007"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("R"));
    EXPECT_EQ(rows[0][3].toInt(), 4);
    EXPECT_EQ(rows[0][4].toInt(), 0);
    // No pendency is stored as null, not as an empty text.
    EXPECT_TRUE(rows[0][5].isNull());
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("Out"));
    EXPECT_EQ(rows[1][3].toInt(), 2);
    EXPECT_EQ(count("select count(*) from zk740013"), 0);

    // The hand-over carries the place in progress; the login's district is untouched.
    EXPECT_EQ(vetra::larval::bulletinInProgress().tpuniloc, QStringLiteral("Out"));
    EXPECT_EQ(vetra::larval::bulletinInProgress().cdquactm, QStringLiteral("00007"));
    // An index of 0 shows that opening a district-2000 bulletin did not change the session's
    // district.
    EXPECT_EQ(vetra::framework::session().vIndDistrito, 0);
}

TEST_P(TreatedPlacesScreen, PendingPlaceNeedsItsAddress)
{
    TfrmAtvcmptra screen;
    show(screen);
    // Bulletin 3 allows both quantities, so each one can be refused in turn.
    openBulletin(&screen, "bitIncluir", 3);
    // Larvicide 2 with pendency item 1 is refused when the pendency is left. A pending place must
    // have zero quantities, and the address stays closed.
    fillPlace(&screen, QStringLiteral("2"), QStringLiteral("0"), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Qdt. de Lárvicida Inválido")});
    EXPECT_FALSE(enabled(&screen, "edtNridelog"));
    recorder->clear();
    type(&screen, "edtQtLarLoc", QStringLiteral("0"));
    type(&screen, "edtQtAduLoc", QStringLiteral("1"));
    // Pendency item 2 applies the same rule to adulticide. Only with both quantities at 0 is the
    // pendency accepted and the address opened.
    chooseAndLeave(&screen, "cbxCdpenloc", 2);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Qdt. de Adulticida Inválido")});
    recorder->clear();
    type(&screen, "edtQtAduLoc", QStringLiteral("0"));
    chooseAndLeave(&screen, "cbxCdpenloc", 2);
    EXPECT_TRUE(messages().isEmpty());
    for (const char *field : {"edtNridelog", "dleDsIdelog", "edtNrendent", "edtDscoment", "bitLograd"})
        EXPECT_TRUE(enabled(&screen, field)) << field;
    // Item 1 keeps the block open, so a save writes only the place and its address.
    choose(&screen, "cbbConcluiu", 1);

    // Street code, name and house number are required; the complement may stay empty.
    const struct
    {
        const char *field;
        QString message;
    } cases[] = {{"edtNridelog", QStringLiteral("Código do Logradouro Inválido")},
                 {"dleDsIdelog", QStringLiteral("Descrição do Logradouro Inválido")},
                 {"edtNrendent", QStringLiteral("Número do Endereço não Informado")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // The whole address is refilled each round, so exactly one required field is empty per
        // case.
        fillAddress(&screen, QStringLiteral("120"));
        w<QLineEdit>(&screen, c.field)->clear();
        recorder->clear();
        w<QPushButton>(&screen, "bitAtualizar")->click();
        // Exactly one message is expected. The save stops at the first missing field in the order
        // street code, name, number.
        EXPECT_EQ(messages(), QStringList{c.message});
    }
    // None of the three refused saves stored a place.
    EXPECT_EQ(count("select count(*) from zk740012"), 0);
    fillAddress(&screen, QStringLiteral("120"));
    recorder->clear();
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // Pendency item 2 is stored as "Fec", and the address below gets situation "F" from the same
    // choice.
    EXPECT_EQ(value("select cdpenloc from zk740012 where nrideatt = 3").toString(), QStringLiteral("Fec"));
    // The place is read as place 1 of bulletin 3, because numbering on this bulletin started at 1.
    const std::optional<treatment::Address> a = treatment::readAddress(db(), 6, 3, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->situation, QStringLiteral("F"));
    EXPECT_EQ(a->street, 501);
    EXPECT_EQ(a->number, 120);
    // The complement field was never typed, and the save accepts it empty.
    EXPECT_TRUE(a->complement.isEmpty());
}

TEST_P(TreatedPlacesScreen, StreetSearchGivesOneRowPerStreetAndNeighbourhood)
{
    // Neighbourhood 1 is the one both stretches of street 502 belong to.
    sql("insert into zsci.zsci0080 (cdidebai, nmidebai) values (1, 'CENTRO')");
    // Two stretches of one street in one neighbourhood, and a street without any stretch.
    sql("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (502, 'R', 'RUA ÚNICA')");
    sql("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (504, 'R', 'RUA SEM TRECHO')");
    // The two stretches (1–99 and 100–199) share street and neighbourhood. The search must fold
    // them into one row.
    sql("insert into zsci.zsci2030 (cdidelgr, cdidebai, nrinilgr, nrfimlgr) values (502, 1, 1, 99)");
    sql("insert into zsci.zsci2030 (cdidelgr, cdidebai, nrinilgr, nrfimlgr) values (502, 1, 100, 199)");
    TfrmAtvcmptra screen;
    show(screen);
    openBulletin(&screen, "bitIncluir", 3);
    fillPlace(&screen, QStringLiteral("0"), QStringLiteral("0"), 2);
    auto *name = w<QLineEdit>(&screen, "dleDsIdelog");

    // One row for the street in its neighbourhood: taken at once.
    type(&screen, "dleDsIdelog", QStringLiteral("RUA Ú"));
    // Return on the name field runs the search. With one row, the code and full name are filled
    // without a choice.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(text(&screen, "edtNridelog"), QStringLiteral("502"));
    EXPECT_EQ(name->text(), QStringLiteral("RUA ÚNICA"));

    // A street without a stretch is not found by name; "Outro Lograd." finds it.
    recorder->clear();
    // The code is cleared first, so the next search runs by name alone.
    type(&screen, "edtNridelog", QString());
    type(&screen, "dleDsIdelog", QStringLiteral("RUA SEM"));
    QTest::keyClick(name, Qt::Key_Return);
    // Street 504 has no stretch in zsci2030, so the name search finds nothing. The name field is
    // left ready to be typed again and the code stays empty.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Logradouro não cadastrado.")});
    EXPECT_TRUE(vetra::test::readyForRetype(name));
    EXPECT_TRUE(text(&screen, "edtNridelog").isEmpty());
    // "Outro Lograd." finds 504 from the same typed name, although the stretch-based search did
    // not.
    click(&screen, "bitLograd");
    EXPECT_EQ(text(&screen, "edtNridelog"), QStringLiteral("504"));

    // By code, when the code is left.
    typeAndLeave(&screen, "edtNridelog", QStringLiteral("502"));
    EXPECT_EQ(name->text(), QStringLiteral("RUA ÚNICA"));

    recorder->clear();
    type(&screen, "dleDsIdelog", QString());
    // An empty name is refused before any search, with its own message.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Informe pelo menos uma letra para o argumento a ser pesquisado.")});
}

TEST_P(TreatedPlacesScreen, RescueSettlesItsOriginAtOk)
{
    // The pending origin is place 5 of bulletin 3, situation "R".
    addPendingOrigin();
    TfrmAtvcmptra screen;
    show(screen);
    openBulletin(&screen, "bitIncluir", 4);
    // The sequence label next to the origin fields shows only for a rescue bulletin such as 4.
    EXPECT_TRUE(w<QLabel>(&screen, "lblBolSeq")->isVisible());
    fillPlace(&screen, QStringLiteral("1"), QStringLiteral("0"), 0);

    // The origin is checked at OK: it must exist and still be pending.
    const struct
    {
        QString bulletin;
        QString place;
        QString message;
    } refused[] = {
        {QString(), QStringLiteral("5"), QStringLiteral("Número do Boletim ou Sequência de Origem Inválido.")},
        {QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("Número do Boletim ou Sequência de Origem não Cadastrado.")},
        {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("Número do Boletim ou Sequência de Origem não Cadastrado.")},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message.toStdString());
        // setText fills the origin without leaving the fields, so only the check done at OK is
        // exercised.
        w<QLineEdit>(&screen, "edtBolResg")->setText(c.bulletin);
        w<QLineEdit>(&screen, "edtSeqResg")->setText(c.place);
        recorder->clear();
        w<QPushButton>(&screen, "bitAtualizar")->click();
        EXPECT_EQ(messages(), QStringList{c.message});
        // After each refusal, no place of bulletin 4 was stored.
        EXPECT_EQ(count("select count(*) from zk740012 where nrideatt = 4"), 0);
    }

    w<QLineEdit>(&screen, "edtBolResg")->setText(QStringLiteral("3"));
    w<QLineEdit>(&screen, "edtSeqResg")->setText(QStringLiteral("5"));
    recorder->clear();
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(count("select count(*) from zk740012 where nrideatt = 4"), 1);
    // The same save that stores the rescue place turns the origin's situation from "R" to "S".
    EXPECT_EQ(situation(3, 5), QStringLiteral("S"));

    // Settled now: a second rescue of the same address is refused.
    fillPlace(&screen, QStringLiteral("1"), QStringLiteral("0"), 0);
    w<QLineEdit>(&screen, "edtBolResg")->setText(QStringLiteral("3"));
    w<QLineEdit>(&screen, "edtSeqResg")->setText(QStringLiteral("5"));
    recorder->clear();
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Endereço de Origem já Resgatado.")});
    // The refused second rescue leaves the first place as the only one.
    EXPECT_EQ(count("select count(*) from zk740012 where nrideatt = 4"), 1);
}

TEST_P(TreatedPlacesScreen, RescueWhoseSettlingFailsStoresNothing)
{
    addPendingOrigin();
    // Updates to zk740013 fail, so settling the origin is the step that breaks.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740013"), QStringLiteral("UPDATE"));
    TfrmAtvcmptra screen;
    show(screen);
    openBulletin(&screen, "bitIncluir", 4);
    // Concluded item 0 would also write the block conclusion. The zk740009 count then shows that
    // this write was undone as well.
    fillPlace(&screen, QStringLiteral("1"), QStringLiteral("0"), 0, 0);
    type(&screen, "edtBolResg", QStringLiteral("3"));
    type(&screen, "edtSeqResg", QStringLiteral("5"));
    // The place insert, the block conclusion and the origin update succeed or fail together.
    // Nothing of the rescue stays.
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Erro ao gravar!")});
    EXPECT_EQ(count("select count(*) from zk740012 where nrideatt = 4"), 0);
    EXPECT_EQ(count("select count(*) from zk740009"), 0);
    EXPECT_EQ(situation(3, 5), QStringLiteral("R"));
    // The fields stay as typed.
    EXPECT_EQ(text(&screen, "edtBolResg"), QStringLiteral("3"));
    EXPECT_EQ(text(&screen, "edtNrideloc"), QStringLiteral("1"));
}

TEST_P(TreatedPlacesScreen, NumbersAndOriginAreCheckedAsTheyAreLeft)
{
    addPendingOrigin();
    TfrmAtvcmptra screen;
    show(screen);
    // A pending place of the rescue bulletin: both quantities, the address and the origin open.
    openBulletin(&screen, "bitIncluir", 4);
    // Pending item 1 with both quantities at 0 is accepted, which opens the address. Bulletin 4
    // also opens the origin fields.
    fillPlace(&screen, QStringLiteral("0"), QStringLiteral("0"), 1);
    ASSERT_TRUE(enabled(&screen, "edtNrendent"));

    const QString notNumber = QStringLiteral("Valor Inválido. Somente Número.");
    const struct
    {
        const char *field;
        QString typed;
        QString message; // empty: accepted
    } left[] = {
        {"edtQtLarLoc", QStringLiteral("2x"), notNumber},
        {"edtQtAduLoc", QString(), notNumber},
        {"edtQtAduLoc", QStringLiteral("0"), QString()},
        {"edtNrendent", QStringLiteral("12a"), notNumber},
        // The house number may stay empty.
        {"edtNrendent", QString(), QString()},
        {"edtBolResg", QString(), QStringLiteral("Número do Boletim de Origem Inválido")},
    };
    for (const auto &c : left) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed.toStdString());
        recorder->clear();
        // Each case is typed and left, so the check runs on leaving and not at OK.
        typeAndLeave(&screen, c.field, c.typed);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A text the next leaving accepts.
        w<QLineEdit>(&screen, c.field)->setText(QStringLiteral("0"));
    }

    // Leaving the origin's place: numbers are required and the origin must be on record; whether
    // it is still pending waits for OK (this one is settled already).
    sql("update zk740013 set tpsitent = 'S' where nrideatt = 3 and nrideloc = 5");
    const struct
    {
        QString bulletin;
        QString place;
        QString message;
    } origins[] = {
        {QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("Número do Boletim ou Sequência de Origem Inválido.")},
        {QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("Número do Boletim ou Sequência de Origem não Cadastrado.")},
        {QStringLiteral("3"), QStringLiteral("5"), QString()},
    };
    for (const auto &c : origins) {
        SCOPED_TRACE(c.message.toStdString());
        // The origin bulletin is set without leaving its field. Only leaving the place triggers
        // the pair check.
        w<QLineEdit>(&screen, "edtBolResg")->setText(c.bulletin);
        recorder->clear();
        // A non-numeric bulletin such as "x" is refused as invalid. Bulletin 3, place 6 has no
        // record. Bulletin 3, place 5 exists and passes even though it is settled.
        typeAndLeave(&screen, "edtSeqResg", c.place);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Leaving-time checks never store a place.
    EXPECT_EQ(count("select count(*) from zk740012 where nrideatt = 4"), 0);
}

TEST_P(TreatedPlacesScreen, SettledPlaceStaysSettledUntilItsPendencyChanges)
{
    // The origin starts settled ("S") and is reopened through change mode.
    addPendingOrigin("S");
    TfrmAtvcmptra screen;
    show(screen);
    // In change mode, leaving the place number reads the stored place and its address.
    openBulletin(&screen, "bitAlterar", 3);
    typeAndLeave(&screen, "edtNrideloc", QStringLiteral("5"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // Stored pendency "Rec" shows as item 1, with the address open and its number 120 loaded.
    EXPECT_EQ(w<QComboBox>(&screen, "cbxCdpenloc")->currentIndex(), 1);
    EXPECT_EQ(text(&screen, "edtNrendent"), QStringLiteral("120"));
    EXPECT_TRUE(enabled(&screen, "edtNridelog"));
    type(&screen, "dleDsIdelog", QStringLiteral("RUA DAS FLORES"));
    type(&screen, "edtNrendent", QStringLiteral("130"));
    choose(&screen, "cbbConcluiu", 1);
    // Saving with the same pendency updates the house number to 130 but keeps situation "S".
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(situation(3, 5), QStringLiteral("S"));
    EXPECT_EQ(treatment::readAddress(db(), 6, 3, 5)->number, 130);

    // Changed to "Fechado": back to pending with its letter.
    typeAndLeave(&screen, "edtNrideloc", QStringLiteral("5"));
    type(&screen, "dleDsIdelog", QStringLiteral("RUA DAS FLORES"));
    // Changing the pendency to item 2 puts the address back to pending with the letter "F".
    chooseAndLeave(&screen, "cbxCdpenloc", 2);
    choose(&screen, "cbbConcluiu", 1);
    click(&screen, "bitAtualizar");
    EXPECT_EQ(situation(3, 5), QStringLiteral("F"));

    // Changed to "Nenhuma": the address goes in the same save.
    typeAndLeave(&screen, "edtNrideloc", QStringLiteral("5"));
    // Pendency item 0 empties the address fields on leaving. The save then nulls the pendency and
    // deletes the address row.
    chooseAndLeave(&screen, "cbxCdpenloc", 0);
    EXPECT_TRUE(text(&screen, "edtNridelog").isEmpty());
    choose(&screen, "cbbConcluiu", 1);
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(value("select cdpenloc from zk740012 where nrideatt = 3").isNull());
    EXPECT_EQ(count("select count(*) from zk740013"), 0);
}

TEST_P(TreatedPlacesScreen, FailedChangeKeepsPendencyAndAddressTogether)
{
    addPendingOrigin();
    // Deletes on zk740013 fail, so removing the address, which pendency "Nenhuma" requires, breaks
    // the save.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740013"), QStringLiteral("DELETE"));
    TfrmAtvcmptra screen;
    show(screen);
    openBulletin(&screen, "bitAlterar", 3);
    typeAndLeave(&screen, "edtNrideloc", QStringLiteral("5"));
    chooseAndLeave(&screen, "cbxCdpenloc", 0);
    choose(&screen, "cbbConcluiu", 1);
    click(&screen, "bitAtualizar");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Erro ao gravar!")});
    // The place keeps "Rec" and the address keeps "R". The pendency change and the address delete
    // are undone together.
    EXPECT_EQ(value("select cdpenloc from zk740012 where nrideatt = 3").toString(), QStringLiteral("Rec"));
    EXPECT_EQ(situation(3, 5), QStringLiteral("R"));
}

TEST_P(TreatedPlacesScreen, ConcludedBlockIsRecordedAndReopenedOnlyForTheTreatment)
{
    // Block 12 is concluded with tpidemod 1 on 1 March 2024. The treatment screen ignores this
    // kind.
    sql("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) values (1, 6, 2000, 2005, '00012', :d)",
        {{"d", QDate(2024, 3, 1)}});
    TfrmAtvcmptra screen;
    show(screen);
    openBulletin(&screen, "bitIncluir", 1);
    // Concluded item 0 with pendency 0 saves place 1 and concludes block 7.
    fillPlace(&screen, QStringLiteral("1"), QStringLiteral("0"), 0, 0);
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    // The conclusion of block 7 is written as kind 2, dated with the bulletin's date of 6 March
    // 2024.
    EXPECT_EQ(value("select dtfimqua from zk740009 where tpidemod = 2 and cdquactm = '00007'").toDate(), QDate(2024, 3, 6));
    // A concluded block is cleared from the field, so the next place must name its block again.
    EXPECT_TRUE(text(&screen, "edtCdquactm").isEmpty());

    // Block 12 is concluded for the survey only: the treatment takes it without a question.
    typeAndLeave(&screen, "edtCdquactm", QStringLiteral("12"));
    EXPECT_TRUE(messages().isEmpty());

    // Back in block 7, concluded for the treatment: answering Yes reopens it (kind 2 only).
    recorder->answer(QMessageBox::Yes);
    typeAndLeave(&screen, "edtCdquactm", QStringLiteral("7"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Atenção! Quarteirão Concluído. Excluir do arquivo de Concluídos?")});
    // Only the kind-2 row of block 7 is removed. The kind-1 row of block 12 stays.
    EXPECT_EQ(count("select count(*) from zk740009 where tpidemod = 2"), 0);
    EXPECT_EQ(count("select count(*) from zk740009 where tpidemod = 1"), 1);

    recorder->clear();
    // Block 99 is not known in area 2005 and is refused with its own message.
    typeAndLeave(&screen, "edtCdquactm", QStringLiteral("99"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nº do Quarteirão não Cadastrado nesta Área de Abrangência")});
}

TEST_P(TreatedPlacesScreen, BulletinOfAnotherDistrictIsNotOpened)
{
    // The login's district is now 3000, while every bulletin in the setup is district 2000.
    districtUser(QStringLiteral("3000"));
    TfrmAtvcmptra screen;
    show(screen);
    openBulletin(&screen, "bitConsultar", 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Boletim não Pertence ao Distrito Sanitário")});
    // Unlike the header screen, which shows such a bulletin but refuses changes, this screen
    // clears the number and keeps OK disabled.
    EXPECT_TRUE(text(&screen, "edtnrideatt").isEmpty());
    EXPECT_FALSE(enabled(&screen, "bitAtualizar"));
}

TEST_P(TreatedPlacesScreen, DeletingAPlaceTakesItsAddress)
{
    addPendingOrigin();
    TfrmAtvcmptra screen;
    show(screen);
    // In delete mode, the place is read by leaving its number, and OK removes it.
    openBulletin(&screen, "bitExcluir", 3);
    typeAndLeave(&screen, "edtNrideloc", QStringLiteral("5"));
    click(&screen, "bitAtualizar");
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(count("select count(*) from zk740012"), 0);
    // The address row goes in the same save as its place.
    EXPECT_EQ(count("select count(*) from zk740013"), 0);
}

TEST_P(TreatedPlacesScreen, HeaderHandsItsBulletinOver)
{
    {
        TfrmIdentTrat header;
        show(header);
        // Consult mode plus OK on bulletin 2 is enough to enable the activity button and hand the
        // bulletin over.
        click(&header, "bitConsultar");
        typeAndLeave(&header, "edtNrideatt", QStringLiteral("2"));
        click(&header, "bitAtualizar");
        EXPECT_TRUE(enabled(&header, "bitAtivCampo"));
    }
    TfrmAtvcmptra screen;
    show(screen);
    // The places screen opens already showing bulletin 2 without a mode being clicked.
    EXPECT_EQ(text(&screen, "edtnrideatt"), QStringLiteral("2"));
    // Bulletin 2's stored type "PF " is item 3 of the type combo.
    EXPECT_EQ(w<QComboBox>(&screen, "cbbTpidetra")->currentIndex(), 3);
    EXPECT_TRUE(w<QComboBox>(&screen, "cbxNridedis")->currentText().startsWith(QStringLiteral("2000 - ")));
    EXPECT_EQ(text(&screen, "edtCdsupatt"), QStringLiteral("12"));
    EXPECT_EQ(text(&screen, "dleNmsupsan"), QStringLiteral("BRUNO SUPERVISOR"));
    // The date is shown as dd/MM/yyyy, from the stored 6 March 2024.
    EXPECT_EQ(text(&screen, "mseDtreaatt"), QStringLiteral("06/03/2024"));
    EXPECT_EQ(vetra::framework::session().vIndDistrito, 0);
}

// Every test runs once per engine from allEngines, each instance named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, TreatedPlacesScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
