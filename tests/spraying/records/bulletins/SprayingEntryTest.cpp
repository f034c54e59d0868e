// What the one-screen bulletin entry asks of the records, on both engines: the code of the house
// saved with its header (the next letter under the bulletin's lock, "T" the last), the canine-
// survey samples a house names, the sprayed-house search and the register rows the picker lists
// (the operation's own canine inquiry, the user's district).

#include "spraying/SprayedHouseFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "spraying/records/bulletins/RegisterPicker.h"
#include "spraying/records/bulletins/SprayingEntry.h"
#include "support/Workstations.h"

#include <set>

using namespace vetra::spraying;
using namespace vetra::test::sprayed_houses;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace {

// Every test starts from a database holding the single header bulletin57.
class SprayingEntry : public vetra::test::DbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db() is ready before the header is added.
        DbTest::SetUp();
        addHeader(db(), bulletin57);
    }

    // Taking the code and storing the house share one transaction on the given connection, so the
    // code counts as used before the commit; the concurrent workstation test relies on this to get
    // no repeated letter.
    QString takeCode(vetra::db::Database &conn, const BulletinKey &key = bulletin57)
    {
        vetra::db::Transaction tx(conn);
        const QString code = takeNextHouseCode(conn, key);
        // The house has to be stored before the next call, which derives its letter from the
        // highest code stored.
        addRawHouse(conn, key, code);
        tx.commit();
        return code;
    }

    // Only the code, district, inquiry and owner vary; the block, street and address fields are
    // fixed so the test can check that each is read back.
    void sample(const QString &code, int numinca, int district, const QString &owner)
    {
        execSql(db(),
                QStringLiteral("insert into zk740042 (codamostra, numboletim, numdistrito, numinca, nompropri, numquart, "
                               "codlograd, seqlograd, tipolograd, desclograd, numendprop, aptocomprop) values (:c, 1, :d, "
                               ":i, :o, '00012', 500, 2, 'RUA', 'DAS FLORES', 45, 'FUNDOS')"),
                {{QStringLiteral("c"), code},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("o"), owner}});
    }

    // Status and reason are fixed at 1 and 0; only the key, block, owner, street and number vary.
    void house(const BulletinKey &key, const QString &seqbole, const QString &block, const QString &owner,
               const QString &street, int number)
    {
        execSql(db(),
                QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop, deslogr, "
                               "numende, SituacaoBoletim, motirec) values (:s, :b, :o, :d, :q, :p, :r, :n, 1, 0)"),
                {{QStringLiteral("s"), seqbole},
                 {QStringLiteral("b"), key.numbole},
                 {QStringLiteral("o"), key.numIdtoOper},
                 {QStringLiteral("d"), key.nridedis},
                 {QStringLiteral("q"), block},
                 {QStringLiteral("p"), owner},
                 {QStringLiteral("r"), street},
                 {QStringLiteral("n"), number}});
    }

    // The defaults, district 3000 and operation 4, are those of bulletin57; codes are trimmed
    // before they are compared.
    QStringList found(const HouseSearch &search, int district = 3000, int oper = 4)
    {
        vetra::db::Query q(db());
        openHouseSearch(q, district, oper, search);
        QStringList codes;
        for (int r = 0; r < q.recordCount(); ++r)
            codes << q.value(r, q.fieldIndex(QStringLiteral("seqbole"))).toString().trimmed();
        return codes;
    }

    // Column 0 is the register code, which the picker test below checks is the first column.
    QStringList registerCodes(CategoryRegister which, int oper = 4, int district = 3000)
    {
        vetra::db::Query q(db());
        openRegisterRows(q, which, oper, district);
        QStringList codes;
        for (int r = 0; r < q.recordCount(); ++r)
            codes << q.value(r, 0).toString();
        return codes;
    }
};

TEST_P(SprayingEntry, TheNextHouseTakesTheLetterAfterTheHighestStored)
{
    // Codes of bulletin 57 advance one letter per stored house: A, then B.
    EXPECT_EQ(takeCode(db()), QStringLiteral("3A57"));
    EXPECT_EQ(takeCode(db()), QStringLiteral("3B57"));
    // Another bulletin of the district starts again at "A".
    addHeader(db(), {58, 4, 3000});
    EXPECT_EQ(takeCode(db(), {58, 4, 3000}), QStringLiteral("3A58"));
    // Bulletin 58 taking its own "A" does not disturb bulletin 57, which goes on to C.
    EXPECT_EQ(takeCode(db()), QStringLiteral("3C57"));
}

TEST_P(SprayingEntry, TheTwentiethHouseIsTAndATwentyFirstIsRefused)
{
    // Nineteen takes use A to S, so the twentieth gets T.
    for (int i = 0; i < 19; ++i)
        takeCode(db());
    EXPECT_EQ(takeCode(db()), QStringLiteral("3T57"));
    vetra::db::Transaction tx(db());
    // Called inside a transaction, as takeCode does; past T the bulletin is full and no code is
    // given.
    EXPECT_THROW(takeNextHouseCode(db(), bulletin57), BulletinFull);
}

// Three connections take four codes each concurrently; the stored codes must be exactly the first
// twelve, with none repeated or skipped.
TEST_P(SprayingEntry, WorkstationsSavingHousesOfOneBulletinGetDifferentCodes)
{
    constexpr int stations = 3;
    constexpr int perStation = 4;
    vetra::test::Workstations ws(testDb().params(), stations);
    ws.start([&](vetra::db::Database &conn, int) {
        for (int i = 0; i < perStation; ++i)
            takeCode(conn);
    });
    ws.finish();
    QStringList expected;
    // houseCode(bulletin57, i) gives the i-th code in sequence, matching the list the takes
    // produced.
    for (int i = 0; i < stations * perStation; ++i)
        expected << houseCode(bulletin57, i);
    EXPECT_EQ(codes(db(), bulletin57), expected);
}

TEST_P(SprayingEntry, ASampleIsFoundOnlyInItsInquiryAndDistrict)
{
    // The code A1 occurs in inquiries 12 and 13, and A2 only in district 4000, so matching on the
    // code alone would fail these cases.
    sample(QStringLiteral("A1"), 12, 3000, QStringLiteral("JOANA"));
    sample(QStringLiteral("A1"), 13, 3000, QStringLiteral("OUTRA INQ"));
    sample(QStringLiteral("A2"), 12, 4000, QStringLiteral("OUTRO DISTRITO"));

    // The code with blanks around it still finds the sample.
    const QList<SurveySample> one = surveySamples(db(), 12, 3000, QStringLiteral(" A1 "));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().owner, QStringLiteral("JOANA"));
    EXPECT_EQ(one.first().block, QStringLiteral("00012"));
    EXPECT_EQ(one.first().codlograd.toInt(), 500);
    EXPECT_EQ(one.first().seqlograd.toInt(), 2);
    EXPECT_EQ(one.first().tipolograd, QStringLiteral("RUA"));
    EXPECT_EQ(one.first().desclograd, QStringLiteral("DAS FLORES"));
    EXPECT_EQ(one.first().numendprop.toInt(), 45);
    EXPECT_EQ(one.first().aptocomprop, QStringLiteral("FUNDOS"));

    // A2 belongs to district 4000, so inquiry 12 in district 3000 finds nothing.
    EXPECT_TRUE(surveySamples(db(), 12, 3000, QStringLiteral("A2")).isEmpty());
    EXPECT_TRUE(surveySamples(db(), 14, 3000, QStringLiteral("A1")).isEmpty());
    EXPECT_EQ(surveySamples(db(), 13, 3000, QStringLiteral("A1")).first().owner, QStringLiteral("OUTRA INQ"));
}

TEST_P(SprayingEntry, TheHouseSearchFindsTheDistrictsHousesOfTheOperation)
{
    // The extra headers place houses in bulletin 58, in district 4000 and in operation 5, around
    // bulletin57.
    const BulletinKey b58{58, 4, 3000};
    addHeader(db(), b58);
    addHeader(db(), {57, 4, 4000});
    addHeader(db(), {57, 5, 3000});
    house(bulletin57, QStringLiteral("3A57"), QStringLiteral("00012"), QStringLiteral("MARIA DA SILVA"),
          QStringLiteral("DAS FLORES"), 10);
    house(bulletin57, QStringLiteral("3B57"), QStringLiteral("00013"), QStringLiteral("JOSE"), QStringLiteral("DAS PEDRAS"), 12);
    house(b58, QStringLiteral("3A58"), QStringLiteral("00012"), QStringLiteral("ANA MARIA"), QStringLiteral("DAS FLORES"), 12);
    // Houses of another district and of another operation are never found.
    house({57, 4, 4000}, QStringLiteral("4A57"), QStringLiteral("00012"), QStringLiteral("MARIA"), QStringLiteral("DAS FLORES"), 10);
    // The same code 3A57 under operation 5 must not appear in the search for operation 4.
    house({57, 5, 3000}, QStringLiteral("3A57"), QStringLiteral("00012"), QStringLiteral("MARIA"), QStringLiteral("DAS FLORES"), 10);

    // None lists every house of district 3000 and operation 4. A bulletin number is trimmed, and
    // one that is not a number finds nothing. A block must equal the stored value. An owner
    // matches a part of the name in any case, but "%" is no wildcard. A street needs a numeric
    // house number. A quote finds nothing and raises no error.
    const struct
    {
        HouseSearch search;
        QStringList codes;
    } cases[] = {
        {{HouseSearch::None, {}, {}}, {"3A57", "3B57", "3A58"}},
        {{HouseSearch::Bulletin, QStringLiteral(" 57 "), {}}, {"3A57", "3B57"}},
        {{HouseSearch::Bulletin, QStringLiteral("5x"), {}}, {}},
        {{HouseSearch::Block, QStringLiteral("00012"), {}}, {"3A57", "3A58"}},
        // The block is compared as stored: without its zeros it finds nothing.
        {{HouseSearch::Block, QStringLiteral("12"), {}}, {}},
        {{HouseSearch::Owner, QStringLiteral("maria"), {}}, {"3A57", "3A58"}},
        {{HouseSearch::Owner, QStringLiteral("MARIA%"), {}}, {}},
        {{HouseSearch::Street, QStringLiteral("flores"), QStringLiteral("12")}, {"3A58"}},
        {{HouseSearch::Street, QStringLiteral("DAS"), QStringLiteral("1a")}, {}},
        {{HouseSearch::Owner, QStringLiteral("\"x"), {}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search.field);
        SCOPED_TRACE(c.search.text.toStdString());
        // Compared as an ordered list of trimmed codes.
        EXPECT_EQ(found(c.search), c.codes);
    }
}

TEST_P(SprayingEntry, RegisterRowsComeFromTheOperationsOwnInquiryAndTheDistrict)
{
    // Operation 4 belongs to canine inquiry 12; operation 12 would be a different inquiry.
    execSql(db(), QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, numinca) values (4, 'OPER 4', 12), "
                                 "(5, 'OPER SEM INQ', null)"));
    // Inquiry 4 exists so that confusing the operation number 4 with inquiry 4 would show up as
    // extra rows.
    execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (12, 'INQ 12', '2026'), "
                                 "(4, 'INQ 4', '2020')"));
    // Codes 1 and 2 are inquiry 12 in district 3000; 7 belongs to inquiry 4 and 9 to district
    // 4000.
    execSql(db(), QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome, obs, ano) values "
                                 "(12, 3000, 1, 'AMOSTRA UM', 'OBS', '2026'), (12, 3000, 2, 'AMOSTRA DOIS', null, '2026'), "
                                 "(4, 3000, 7, 'DO INQ 4', null, '2020'), (12, 4000, 9, 'OUTRO DISTRITO', null, '2026')"));
    execSql(db(), QStringLiteral("insert into Censitario (NumInca, NumDistrito, CodCen, Nome, Descricao, RG) values "
                                 "(12, 3000, 3, 'CENSO TRES', 'DESCR', 1), (4, 3000, 5, 'CENSO DO 4', null, 1)"));
    execSql(db(), QStringLiteral("insert into Raio (numInca, numDistrito, CodRaio, Descricao, tipoLograd, Logradouro, "
                                 "Numero, Complemento, nrideaab, Bairro, numQuart) values (12, 3000, 6, 'RAIO SEIS', 'RUA', "
                                 "'DAS FLORES', 10, 'A', 31, 'CENTRO', '00012'), (4, 3000, 8, 'RAIO DO 4', null, null, null, "
                                 "null, null, null, null)"));

    // Only inquiry 12's rows of district 3000 appear; the inquiry-4 rows 7, 5 and 8 never do.
    EXPECT_EQ(registerCodes(CategoryRegister::Sampling), (QStringList{"1", "2"}));
    EXPECT_EQ(registerCodes(CategoryRegister::Census), QStringList{"3"});
    EXPECT_EQ(registerCodes(CategoryRegister::HumanRadius), QStringList{"6"});
    // The same operation in district 4000 lists only sample 9.
    EXPECT_EQ(registerCodes(CategoryRegister::Sampling, 4, 4000), QStringList{"9"});
    EXPECT_TRUE(registerCodes(CategoryRegister::None).isEmpty());
    // Operation 5, which has no inquiry, and unknown operation 99 both list nothing.
    EXPECT_TRUE(registerCodes(CategoryRegister::Sampling, 5).isEmpty());
    EXPECT_TRUE(registerCodes(CategoryRegister::Sampling, 99).isEmpty());

    // Every column the picker shows is in the rows, the code first.
    for (CategoryRegister which : {CategoryRegister::Sampling, CategoryRegister::Census, CategoryRegister::HumanRadius}) {
        vetra::db::Query q(db());
        openRegisterRows(q, which, 4, 3000);
        // Each register's column list starts with the code and names only fields present in the
        // query.
        const QList<RegisterColumn> &columns = registerColumns(which);
        ASSERT_FALSE(columns.isEmpty());
        EXPECT_EQ(columns.first().title, QStringLiteral("Código:"));
        for (const RegisterColumn &c : columns)
            EXPECT_GE(q.fieldIndex(c.field), 0) << c.field.toStdString();
    }
    vetra::db::Query census(db());
    openRegisterRows(census, CategoryRegister::Census, 4, 3000);
    EXPECT_EQ(census.field(QStringLiteral("nome")).asString(), QStringLiteral("CENSO TRES"));
    EXPECT_EQ(census.field(QStringLiteral("obs")).asString(), QStringLiteral("DESCR"));
    // Census rows are read under the shared names: Descricao shows as obs, and ano reads 2026
    // although the census insert gives no year.
    EXPECT_EQ(census.field(QStringLiteral("ano")).asString(), QStringLiteral("2026"));
}

TEST_P(SprayingEntry, TheAuthorshipNamesTheDistrictsTypistAndChanger)
{
    // Typists 13 and 14 belong to district 3000, typist 15 to district 4000.
    execSql(db(), QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan) values (13, 3000, 'ANA'), "
                                 "(14, 3000, 'BETO'), (15, 4000, 'DE OUTRO')"));
    const QDateTime inserted(QDate(2026, 3, 2), QTime(8, 5, 0));
    const QDateTime changed(QDate(2026, 3, 4), QTime(9, 30, 0));
    // Expected texts are compared exactly, including spacing and the carriage return before the
    // change part. A changer adds that part, a typist of another district leaves the name empty,
    // and no typist at all gives an empty string.
    const struct
    {
        QVariant numdigi;
        QVariant changer;
        QString text;
    } cases[] = {
        {13, {}, QStringLiteral("Registro inserido pelo usuário,ANA na data 02/03/2026 08:05:00")},
        {13, 14,
         QStringLiteral("Registro inserido pelo usuário,ANA na data 02/03/2026 08:05:00. \rAlterado pelo usuário, BETO na "
                        "data 04/03/2026 09:30:00")},
        // A typist of another district is not named.
        {15, {}, QStringLiteral("Registro inserido pelo usuário, na data 02/03/2026 08:05:00")},
        {{}, {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // District 3000 is passed as the user's district, against which each typist is checked.
        EXPECT_EQ(bulletinAuthorship(db(), 3000, c.numdigi, inserted, c.changer, changed), c.text);
    }
}

// Instantiated over allEnginesAndLevels() rather than allEngines(), with engineName naming each
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, SprayingEntry, vetra::test::allEnginesAndLevels(), vetra::test::engineName);

} // namespace
