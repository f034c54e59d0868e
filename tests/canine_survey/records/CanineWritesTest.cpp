// The writes the canine screens make through the records: the releases of bulletins for
// alteration, the older bulletin header with what its alteration carries, and the older
// screen's sample rows, on every engine.

#include "support/CanineFixture.h"
#include "support/RowChangedRefusal.h"

#include "canine_survey/records/bulletin/BulletinProtocol.h"
#include "canine_survey/records/bulletin/BulletinReleaseList.h"
#include "canine_survey/records/bulletin/DeliveryChange.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "canine_survey/records/samples/OlderSamples.h"
#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/ui/ConversionError.h"

using namespace vetra::canine_survey;

namespace {

// Tests, on every engine and level from allEnginesAndLevels, how the canine records write
// releases, older bulletin headers and older sample rows, and how DeliveryChange judges a changed
// delivery date. Each test seeds rows through the fixture's addSample, addRelease and addBulletin,
// then calls the records directly. It compares what the records left as flat text: releases()
// renders LiberaAlteracaoBoletim, and header() renders chosen zk740041 columns. typed() gives each
// bulletin test the same baseline fields, so a test changes only the fields it is about.
class CanineWritesDb : public vetra::test::CanineDbTest
{
protected:
    // Filled as numinca 3, numdistrito 2000, numboletim 25, the order the release rows print back,
    // such as "8 3 2000 25 77".
    const BulletinKey bulletin{3, 2000, 25};
    // Passed unchanged to every OlderBulletin::alter call below.
    const DeletionActor actor{77, 2000, 3};

    // Prints each release as its five columns joined by spaces, with the rows in id order joined
    // by ",". A null inserido_por prints as an empty string, so a row without a releaser ends in a
    // space, as in "7 2 2000 25 ".
    QString releases()
    {
        QStringList rows;
        for (const QVariantList &r : vetra::test::rowsOf(
                 db(), QStringLiteral("select id_LiberaAlteracaoBoletim, numinca, numdistrito, numboletim, inserido_por "
                                      "from LiberaAlteracaoBoletim order by id_LiberaAlteracaoBoletim"))) {
            QStringList values;
            for (const QVariant &v : r)
                values << v.toString();
            rows << values.join(QLatin1Char(' '));
        }
        return rows.join(QLatin1Char(','));
    }
    // The row's values as text, "|" between them; a null is empty.
    static QString joined(const QVariantList &row)
    {
        QStringList values;
        for (const QVariant &v : row)
            values << (v.isNull() ? QString() : v.toString());
        return values.join(QLatin1Char('|'));
    }
    // The columns text is pasted into the SQL as it is, so only literal column lists from these
    // tests go here.
    QString header(const BulletinKey &k, const QString &columns) { return joined(headerRow(k, columns)); }
    QVariantList headerRow(const BulletinKey &k, const QString &columns)
    {
        const auto rows = vetra::test::rowsOf(db(),
                                              QStringLiteral("select ") + columns
                                                  + QStringLiteral(" from zk740041 where numinca = :i and numdistrito = :d "
                                                                   "and numboletim = :b"),
                                              {{QStringLiteral("i"), k.numinca},
                                               {QStringLiteral("d"), k.numdistrito},
                                               {QStringLiteral("b"), k.numboletim}});
        // An unknown key gives an empty list rather than a failure, and header() then prints it as
        // nothing.
        return rows.isEmpty() ? QVariantList() : rows.first();
    }
    // Leaves nrideaab, cdauxsan1, cdauxsan2 and subCode unset, so an alteration built from it
    // shows what happens to codes the screen left empty.
    OlderBulletinFields typed()
    {
        OlderBulletinFields f;
        f.dtcoleta = QDateTime(QDate(2024, 5, 2), QTime(0, 0));
        f.dtentrega = QDateTime(QDate(2024, 5, 6), QTime(0, 0));
        f.cdauxsandig = 77;
        f.nridesep = QStringLiteral("SE 18");
        f.catboletim = QStringLiteral("AM");
        f.numsuperv = 55;
        f.tipomat = 1;
        f.sitboletim = 0;
        return f;
    }
};

TEST_P(CanineWritesDb, ReleasesAreNumberedListedAndRevokedForEveryInquiry)
{
    addSample(bulletin, QStringLiteral("2A25"));
    // Only the exact key counts: changing numboletim to 26, or numinca to 4, finds no sample.
    EXPECT_TRUE(BulletinReleaseList::bulletinHasSamples(db(), bulletin));
    EXPECT_FALSE(BulletinReleaseList::bulletinHasSamples(db(), {3, 2000, 26}));
    EXPECT_FALSE(BulletinReleaseList::bulletinHasSamples(db(), {4, 2000, 25}));

    // Release 7 already exists, so the two grants below take ids 8 and 9, and the last grant
    // argument fills inserido_por.
    addRelease(7, {2, 2000, 25}, QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    const QDateTime limit(QDate(2024, 5, 10), QTime(17, 30, 15));
    BulletinReleaseList::grant(db(), bulletin, limit, 77);
    BulletinReleaseList::grant(db(), {3, 3000, 9}, limit, 78);
    EXPECT_EQ(releases(), QStringLiteral("7 2 2000 25 ,8 3 2000 25 77,9 3 3000 9 78"));

    // all() lists the releases in id order, so index 1 is the release granted for the test
    // bulletin.
    const QList<BulletinReleaseRow> rows = BulletinReleaseList::all(db());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1).numboletim, 25);
    EXPECT_EQ(rows.at(1).numdistrito, 2000);
    // The limit comes back with its seconds (17:30:15) intact.
    EXPECT_EQ(rows.at(1).dtLimite, limit);

    // The pair (bulletin, district) goes for every inquiry; the other district's stays.
    BulletinReleaseList::revoke(db(), {rows.at(0), rows.at(1)});
    EXPECT_EQ(releases(), QStringLiteral("9 3 3000 9 78"));
    // The revoke leaves no transaction open on the connection.
    EXPECT_FALSE(db().inTransaction());
}

// The removal takes the releases as they were listed: a release another workstation removed, or
// recorded for the same bulletin, since the list was read refuses it, and nothing goes.
TEST_P(CanineWritesDb, RevokeIsRefusedWhenAnotherWorkstationChangedTheBulletinsReleases)
{
    // The limit carries seconds, so moving it in the third case must be seen to the second.
    const QDateTime limit(QDate(2024, 5, 1), QTime(8, 0, 30));
    struct Case
    {
        const char *what;
        QString sql; // the other workstation's change, committed after the list was read
        QString left;
    };
    const QList<Case> cases{
        {"another release of the bulletin",
         QStringLiteral("insert into LiberaAlteracaoBoletim (id_LiberaAlteracaoBoletim, numinca, numdistrito, numboletim, "
                        "dtLimite) values (9, 4, 2000, 25, '2024-06-01 10:00:00')"),
         QStringLiteral("7 3 2000 25 ,8 2 2000 25 ,9 4 2000 25 ")},
        {"the release removed", QStringLiteral("delete from LiberaAlteracaoBoletim where id_LiberaAlteracaoBoletim = 8"),
         QStringLiteral("7 3 2000 25 ")},
        {"the release's limit moved",
         QStringLiteral("update LiberaAlteracaoBoletim set dtLimite = '2024-05-02 08:00:30' where id_LiberaAlteracaoBoletim = 8"),
         QStringLiteral("7 3 2000 25 ,8 2 2000 25 ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from releases 7 and 8, since the previous case's change from the
        // other workstation is still in the table.
        execSql(db(), QStringLiteral("delete from LiberaAlteracaoBoletim"));
        addRelease(7, bulletin, limit);
        addRelease(8, {2, 2000, 25}, limit);
        const QList<BulletinReleaseRow> listed = BulletinReleaseList::all(db());
        ASSERT_EQ(listed.size(), 2);
        // This commits on a separate connection after `listed` was read, so the revoke below works
        // from a stale list.
        vetra::test::onOtherWorkstation(testDb().params(), c.sql);
        // The revoke must be refused as a changed row, not merely do nothing.
        EXPECT_TRUE(vetra::test::refusedAsChanged([&] { BulletinReleaseList::revoke(db(), listed); }));
        EXPECT_FALSE(db().inTransaction());
        // Neither listed release is gone. In the insert case the other workstation's release 9 of
        // the same pair is there too.
        EXPECT_EQ(releases(), c.left);
    }
    // Read again, the pair goes.
    BulletinReleaseList::revoke(db(), BulletinReleaseList::all(db()));
    EXPECT_EQ(releases(), QString());
}

TEST_P(CanineWritesDb, NewOlderBulletinLeavesEmptyCodesOutAndAlterationKeepsThem)
{
    OlderBulletinFields f = typed();
    f.nrideaab = 12;
    f.cdauxsan1 = 101;
    f.subCode = QStringLiteral("4");
    // The unset cdauxsan2 is stored as null and prints as the empty slot in "12|101||4|AM|55", and
    // subCode lands in RaioCensitario.
    OlderBulletin::insert(db(), bulletin, f);
    EXPECT_EQ(header(bulletin, QStringLiteral("nrideaab, cdauxsan1, cdauxsan2, RaioCensitario, catboletim, numsuperv")),
              QStringLiteral("12|101||4|AM|55"));

    // Emptied codes keep the stored ones; an emptied sub-code is stored as 0.
    OlderBulletinFields g = typed();
    g.cdauxsan2 = 102;
    g.catboletim = QStringLiteral("CE");
    // Here g sets only cdauxsan2 among the codes. After the call nrideaab 12 and cdauxsan1 101
    // stay, 102 is written, and catboletim becomes CE.
    OlderBulletin::alter(db(), bulletin, g, bulletin, false, false, actor, {});
    EXPECT_EQ(header(bulletin, QStringLiteral("nrideaab, cdauxsan1, cdauxsan2, RaioCensitario, catboletim")),
              QStringLiteral("12|101|102|0|CE"));
    // The optional is empty only when the bulletin is missing. Here it holds the sitboletim 0 from
    // typed(), stored as 0 and not as null.
    const std::optional<QVariant> situation = OlderBulletin::storedSituation(db(), bulletin);
    ASSERT_TRUE(situation.has_value());
    EXPECT_EQ(situation->toInt(), 0);
    EXPECT_FALSE(situation->isNull());
    EXPECT_FALSE(OlderBulletin::storedSituation(db(), {3, 2000, 26}).has_value());
}

TEST_P(CanineWritesDb, AlterationThatCannotDetachDropsNoSample)
{
    // A laboratory code refuses the detach: the samples deleted before it come back.
    addBulletin(bulletin, 40, 55, QStringLiteral("L0001"));
    addSample(bulletin, QStringLiteral("2A25"));
    addSample(bulletin, QStringLiteral("2B25"));
    // A bulletin the laboratory received is changed since the screen read it.
    try {
        // With both flags true the alteration also tries the detach, and the laboratory code makes
        // it end in a row-changed DbError.
        OlderBulletin::alter(db(), bulletin, typed(), bulletin, true, true, actor, {});
        ADD_FAILURE() << "the detach went through";
    } catch (const vetra::db::DbError &e) {
        EXPECT_TRUE(e.isRowChanged());
    }
    // The failed alteration left no transaction open and took back its sample deletion and header
    // changes, so protocol 40 and catboletim AM remain.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sampleCodes(bulletin), (QStringList{QStringLiteral("2A25"), QStringLiteral("2B25")}));
    EXPECT_EQ(header(bulletin, QStringLiteral("numproto, catboletim")), QStringLiteral("40|AM"));

    // Without the detach the samples go with the alteration.
    OlderBulletin::alter(db(), bulletin, typed(), bulletin, true, false, actor, {});
    EXPECT_TRUE(sampleCodes(bulletin).isEmpty());
    // The alteration without the detach dropped the samples but kept the bulletin in protocol 40.
    EXPECT_EQ(OlderBulletin::protocolOf(db(), bulletin).toInt(), 40);
}

TEST_P(CanineWritesDb, OlderSampleRowsAreWrittenAsTypedAndAlteredByCode)
{
    addBulletin(bulletin);
    addBulletin({3, 3000, 25});
    // Inserts exactly the given column/value pairs. The same code is then added in district 3000,
    // so the alteration must pick by district.
    OlderSamples::insert(db(), {{QStringLiteral("codamostra"), QStringLiteral("2A25")},
                                {QStringLiteral("numboletim"), 25},
                                {QStringLiteral("numdistrito"), 2000},
                                {QStringLiteral("numinca"), 3},
                                {QStringLiteral("nomecao"), QStringLiteral("REX")},
                                {QStringLiteral("Situacao"), QStringLiteral("A")}});
    addSample({3, 3000, 25}, QStringLiteral("2A25"));
    EXPECT_TRUE(OlderSamples::sampleExists(db(), QStringLiteral("2A25"), 3));
    // sampleExists matches both code and numinca, so numinca 4 finds nothing.
    EXPECT_FALSE(OlderSamples::sampleExists(db(), QStringLiteral("2A25"), 4));

    // Only the two given columns change, so Situacao keeps the A it was inserted with.
    OlderSamples::alter(db(), {{QStringLiteral("nomecao"), QStringLiteral("BOB")}, {QStringLiteral("CaoSexo"), QStringLiteral("M")}},
                        QStringLiteral("2A25"), 2000, 3, {});
    const auto rows = vetra::test::rowsOf(
        db(), QStringLiteral("select numdistrito, nomecao, CaoSexo, Situacao from zk740042 order by numdistrito"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(joined(rows.at(0)), QStringLiteral("2000|BOB|M|A"));
    EXPECT_TRUE(rows.at(1).at(1).isNull()); // the same code in another district is not touched

    // Counts the code across both districts' bulletins (2). catBoletim AM is the bulletin's
    // category, not the sample's.
    const OlderSampleCode found = OlderSamples::codeInBulletins(db(), QStringLiteral("2A25"), 3);
    EXPECT_EQ(found.count, 2);
    EXPECT_FALSE(found.sentToLab);
    EXPECT_EQ(found.catBoletim, QStringLiteral("AM"));
}

TEST_P(CanineWritesDb, OlderSampleColumnsFollowTheTypedFieldsAndTheKindOfSave)
{
    OlderSampleTyped t;
    t.cczCategoria = QStringLiteral("OC - Observação CCZ");
    t.quadra = QStringLiteral("00123");
    t.setor = QStringLiteral("05");
    t.codLograd = QStringLiteral("7401");
    t.tipoLograd = QStringLiteral("RUA");
    t.proprietario = QStringLiteral("JOÃO");
    t.motivo = 6;
    t.outEspec = QStringLiteral("PORTÃO");
    t.previous = QStringLiteral("2A24");
    t.previousInquiry = 2;
    t.sexo = QStringLiteral("F");
    const QDateTime typedAt(QDate(2026, 3, 4), QTime(15, 20));
    // Prints the columns in the order columns() returns them, so the expected strings check order
    // and inclusion as well as values.
    const auto text = [](const SampleColumns &columns) {
        QStringList out;
        for (const auto &[column, value] : columns)
            out << column + QLatin1Char('=') + (value.isNull() ? QStringLiteral("null") : value.toString());
        return out.join(QLatin1Char(' '));
    };
    // The tail both kinds of save share: aptocomprop and nomecao appear as null even though t
    // never sets them.
    const QString rest = QStringLiteral(
        "nompropri=JOÃO codlograd=7401 tipolograd=RUA aptocomprop=null nomecao=null motivorecusa=6 outmotivrec=PORTÃO "
        "codamostduvmon=2A24 NumincaDuvMon=2 CaoSexo=F");
    const struct
    {
        bool insert;
        const char *head; // what comes before the owner
    } cases[] = {
        // An insert leaves the empty district out and writes the sector as the typed one.
        {true, "CCZCategoria=OC - Observação CCZ cdauxdig=77 dtdigsequencia=2026-03-04T00:00:00.000 numquart=123 num_setr=5"},
        // An alteration writes both centre values, the district as null, the sector as the cadastral one.
        {false, "CCZDistrito=null CCZCategoria=OC - Observação CCZ cdauxdig=77 dtdigsequencia=2026-03-04T00:00:00.000 "
                "numquart=123 nrsetctm=5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.insert);
        EXPECT_EQ(text(OlderSamples::columns(db(), t, 77, typedAt, c.insert)),
                  QString::fromUtf8(c.head) + QLatin1Char(' ') + rest);
    }

    // Another reason drops the note; no previous code drops its inquiry; empty numbers are left out.
    t.motivo = 2;
    t.previous.clear();
    t.quadra.clear();
    t.setor.clear();
    t.cczCategoria.clear();
    // motivo 2 nulls outmotivrec. With previous cleared, NumincaDuvMon is null even though
    // previousInquiry is still 2. The cleared quadra, setor and category drop numquart, num_setr
    // and CCZCategoria entirely.
    EXPECT_EQ(text(OlderSamples::columns(db(), t, 77, typedAt, true)),
              QStringLiteral("cdauxdig=77 dtdigsequencia=2026-03-04T00:00:00.000 nompropri=JOÃO codlograd=7401 "
                             "tipolograd=RUA aptocomprop=null nomecao=null motivorecusa=2 outmotivrec=null "
                             "codamostduvmon=null NumincaDuvMon=null CaoSexo=F"));
    // A number that is not one is refused.
    t.quadra = QStringLiteral("12A");
    // "12A" cannot become the number numquart needs, so columns() throws instead of writing part
    // of it.
    EXPECT_THROW(OlderSamples::columns(db(), t, 77, typedAt, true), vetra::ui::ConversionError);
}

TEST(DeliveryChange, LabCodeProtocolAndReleaserDecide)
{
    using V = DeliveryChange::Verdict;
    const QDate may2(2024, 5, 2);
    const QDate may6(2024, 5, 6);
    struct Case
    {
        QDate stored;
        QDate typed;
        QVariant numproto;
        QVariant codlab;
        bool releaser;
        V verdict;
    };
    // Traced: an equal or doubly empty date is Unchanged. A changed or cleared date under a lab
    // code blocks unless the releaser flag is set. A blank code "  " counts as none even for a
    // releaser, so protocol 40 leaves MayDetach. A blank protocol " ", or a missing one with no
    // code, leaves Free.
    const Case cases[] = {
        {may2, may2, 40, QStringLiteral("L1"), false, V::Unchanged},
        {QDate(), QDate(), QVariant(), QVariant(), false, V::Unchanged},
        {may2, may6, 40, QStringLiteral("L1"), false, V::LabCodeBlocks},
        {may2, QDate(), QVariant(), QStringLiteral("L1"), false, V::LabCodeBlocks},
        {may2, may6, 40, QStringLiteral("L1"), true, V::Free},
        {may2, may6, 40, QVariant(), false, V::MayDetach},
        {may2, may6, 40, QStringLiteral("  "), true, V::MayDetach},
        {may2, may6, QStringLiteral(" "), QVariant(), false, V::Free},
        {QDate(), may6, QVariant(), QVariant(), false, V::Free},
    };
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(DeliveryChange::judge(c.stored, c.typed, c.numproto, c.codlab, c.releaser), c.verdict) << "case " << i++;
}

// Runs each CanineWritesDb test once for each engine and level, and engineName names each run.
INSTANTIATE_TEST_SUITE_P(Engines, CanineWritesDb, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
