// The header side of the spraying bulletins on both engines: category codes and the register row
// they need, numbering per district and operation, the week and the operation period of a day,
// the delete of a whole bulletin (also when the engine refuses half of it) and the bonus rule.

#include "support/StaffFixture.h"

#include "registers/records/territory/EpiWeek.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "platform/db/AsRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace vetra::spraying;
using vetra::test::execSql;
using vetra::test::scalar;

namespace {

// Fixture run once per engine (see the instantiation at the end); its helpers write rows straight
// into the header table zk740051 and the house table zk740052, bypassing the code under test.
class SprayingBulletins : public vetra::test::DbTest
{
protected:
    // The header as a screen read it: every column.
    vetra::db::AsRead headerAsRead(const BulletinKey &key)
    {
        // Selects the header by all three key parts, so a bulletin with the same number in another
        // operation or district is never the one read.
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("select * from zk740051 where numbole = :n and num_idto_oper = :o and nridedis = :d"));
        q.bind(QStringLiteral("n"), key.numbole);
        q.bind(QStringLiteral("o"), key.numIdtoOper);
        q.bind(QStringLiteral("d"), key.nridedis);
        q.open();
        // Every column of the current row is kept; deleteBulletin receives this as the row the
        // screen showed, and the second delete in the test below throws isRowChanged once that row
        // is gone.
        return vetra::db::AsRead::fromCurrentRow(q, q.fieldNames());
    }

    // Fills only the key and the incident column; the incident defaults to noIncident, so callers
    // pass QVariant() explicitly to store a null.
    void header(int numbole, int oper, int district, const QVariant &incident = noIncident)
    {
        execSql(db(),
                QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, id_intercorrencia) "
                               "values (:n, :o, :d, :i)"),
                {{QStringLiteral("n"), numbole},
                 {QStringLiteral("o"), oper},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("i"), incident}});
    }
    // A house row carries the same three-part key as its header, and that key is what ties it to
    // its bulletin; seqbole is the house code.
    void house(const QString &seqbole, int numbole, int oper, int district)
    {
        execSql(db(),
                QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis) values (:s, :n, :o, :d)"),
                {{QStringLiteral("s"), seqbole},
                 {QStringLiteral("n"), numbole},
                 {QStringLiteral("o"), oper},
                 {QStringLiteral("d"), district}});
    }
    // Runs a one-value query and reads it as an int.
    int count(const QString &sql) { return scalar(db(), sql).toInt(); }
};

// A plain TEST with no database: category codes and names are worked out in memory.
TEST(SprayingCategories, CodesAreStoredWholeAndPrintAsTheirNames)
{
    struct Case
    {
        const char *name;
        const char *code;
    };
    // Listed in the order categoryNames() must return, since the whole list is compared after the
    // loop.
    const Case cases[] = {
        {"AM - Amostral", "AM"},
        {"CA - Castração", "CA"},
        {"CE - Censitário", "CE"},
        {"CP - Contra Prova", "CP"},
        {"CPA - Cão positivo Amostral", "CPA"},
        {"CPC - Cão positivo Censitário", "CPC"},
        {"DE - Denúncia", "DE"},
        {"IN - Indeterminado", "IN"},
        {"MO - Monitorar", "MO"},
        {"RH - Raio Humano", "RH"},
    };
    QStringList names;
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        names << name;
        EXPECT_EQ(categoryCode(name), QString::fromUtf8(c.code));
        EXPECT_EQ(categoryText(QString::fromUtf8(c.code)), name);
    }
    // Compares the full list in order, not just its members.
    EXPECT_EQ(categoryNames(), names);
    // A category of the register's own making keeps its code; blanks around it do not count.
    EXPECT_EQ(categoryCode(QStringLiteral("  XYZ - Outra")), QStringLiteral("XYZ"));
    // A bare code with no " - name" part is its own code and also its own printed text.
    EXPECT_EQ(categoryCode(QStringLiteral("PO")), QStringLiteral("PO"));
    EXPECT_EQ(categoryText(QStringLiteral("PO")), QStringLiteral("PO"));
}

// Another database-free test; the register rule depends only on the code and the value given.
TEST(SprayingCategories, OnlySamplingCensusAndHumanRadiusNameARegisterRow)
{
    struct Case
    {
        const char *code;
        QVariant codCadastravel;
        bool fits;
    };
    // AM, CE and RH fit only with a real code: null, 0, "0" and a blank all fail. CA and MO fit
    // with none, and CA also fits with 0, while CPA with a code of 4 does not fit.
    const Case cases[] = {
        {"AM", 12, true},
        {"AM", QVariant(), false},
        {"AM", 0, false},
        {"AM", QStringLiteral("0"), false},
        {"CE", QStringLiteral(" "), false},
        {"CE", 3, true},
        {"RH", 7, true},
        {"RH", QVariant(), false},
        {"CA", QVariant(), true},
        {"CA", 0, true},
        {"CPA", 4, false},
        {"MO", QVariant(), true},
    };
    for (const Case &c : cases) {
        // The trace joins code and value, e.g. "AM 0", so a failing row can be identified.
        SCOPED_TRACE(std::string(c.code) + " " + c.codCadastravel.toString().toStdString());
        EXPECT_EQ(registerCodeFits(QString::fromLatin1(c.code), c.codCadastravel), c.fits);
    }
    EXPECT_EQ(categoryRegister(QStringLiteral("AM")), CategoryRegister::Sampling);
    EXPECT_EQ(categoryRegister(QStringLiteral("CE")), CategoryRegister::Census);
    EXPECT_EQ(categoryRegister(QStringLiteral("RH")), CategoryRegister::HumanRadius);
    EXPECT_EQ(categoryRegister(QStringLiteral("CPA")), CategoryRegister::None);
    // MO, IN and the register-made PO count as naming samples; every listed category with a fixed
    // meaning other than these does not.
    for (const char *code : {"MO", "IN", "PO"})
        EXPECT_TRUE(categoryNamesSamples(QString::fromLatin1(code))) << code;
    for (const char *code : {"AM", "CA", "CE", "CP", "CPA", "DE", "RH"})
        EXPECT_FALSE(categoryNamesSamples(QString::fromLatin1(code))) << code;
}

TEST_P(SprayingBulletins, NumbersCountWithinTheirDistrictAndOperation)
{
    // An empty table gives 0, so the first bulletin of a district and operation is number 1.
    EXPECT_EQ(highestBulletinNumber(db(), 1, 3000), 0);
    header(1, 1, 3000);
    header(2, 1, 3000);
    // Number 8 in district 4000 and number 5 in operation 2 must not raise the highest number of
    // operation 1 in district 3000, which stays at 2.
    header(8, 1, 4000);
    header(5, 2, 3000);
    EXPECT_EQ(highestBulletinNumber(db(), 1, 3000), 2);
    EXPECT_EQ(highestBulletinNumber(db(), 1, 4000), 8);
    EXPECT_EQ(highestBulletinNumber(db(), 2, 3000), 5);
    // Other districts hold bulletins of the operation: the first of this one is still number 1.
    EXPECT_EQ(highestBulletinNumber(db(), 1, 5000), 0);
    // The numbering scope is the pair operation, then district, in that order.
    EXPECT_EQ(bulletinNumberingScope(1, 3000), (QVariantList{1, 3000}));
}

TEST_P(SprayingBulletins, TheWeekOfADayIncludesBothEndsOfItsPeriod)
{
    vetra::registers::EpiWeek week;
    week.year = 2026;
    week.number = 10;
    week.first = QDate(2026, 3, 1);
    week.last = QDate(2026, 3, 7);
    week.label = QStringLiteral("SEMANA 10/2026");
    // The week has to be stored before the lookups; the assertion requires insertUnlessOverlapping
    // to return false for this empty table.
    ASSERT_FALSE(vetra::registers::EpiWeek::insertUnlessOverlapping(db(), week));
    EXPECT_EQ(weekLabelOf(db(), QDate(2026, 3, 1)), QStringLiteral("SEMANA 10/2026"));
    EXPECT_EQ(weekLabelOf(db(), QDate(2026, 3, 7)), QStringLiteral("SEMANA 10/2026"));
    // The day after the last one falls outside, and an invalid date matches no week at all.
    EXPECT_EQ(weekLabelOf(db(), QDate(2026, 3, 8)), std::nullopt);
    EXPECT_EQ(weekLabelOf(db(), QDate()), std::nullopt);
}

TEST_P(SprayingBulletins, TheOperationPeriodHoldsItsFirstAndLastDay)
{
    // Operation 4 runs from midnight on 2 March to midnight on 30 November; contains() is expected
    // to compare by day, so 30 November itself still counts.
    execSql(db(),
            QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                           "values (4, 'OPERACAO', :i, :f, 1)"),
            {{QStringLiteral("i"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
             {QStringLiteral("f"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))}});
    // An unknown operation gives no period rather than an empty one.
    EXPECT_EQ(operationPeriod(db(), 5), std::nullopt);
    const std::optional<OperationPeriod> period = operationPeriod(db(), 4);
    ASSERT_TRUE(period);
    EXPECT_TRUE(period->contains(QDate(2026, 3, 2)));
    EXPECT_TRUE(period->contains(QDate(2026, 11, 30)));
    EXPECT_FALSE(period->contains(QDate(2026, 3, 1)));
    EXPECT_FALSE(period->contains(QDate(2026, 12, 1)));
    // An invalid date lies in no period.
    EXPECT_FALSE(period->contains(QDate()));
    // The message prints both ends as dd/MM/yyyy.
    EXPECT_EQ(period->rangeMessage(), QStringLiteral("A data da borrifação deve ficar na faixa de 02/03/2026 a 30/11/2026."));
}

TEST_P(SprayingBulletins, ABulletinGoesWithItsHousesAndNothingElse)
{
    // Three headers share number 1 and differ only in operation or district, and house 3A1 appears
    // in two of them, so only a delete that matches all three key parts passes.
    header(1, 1, 3000);
    house(QStringLiteral("3A1"), 1, 1, 3000);
    house(QStringLiteral("3B1"), 1, 1, 3000);
    header(1, 1, 4000);
    house(QStringLiteral("4A1"), 1, 1, 4000);
    header(1, 2, 3000);
    house(QStringLiteral("3A1"), 1, 2, 3000);

    // Read once and reused for the second attempt, which therefore describes a row no longer
    // present.
    const vetra::db::AsRead shown = headerAsRead({1, 1, 3000});
    deleteBulletin(db(), {1, 1, 3000}, shown);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where nridedis = 3000 and num_idto_oper = 1")), 0);
    // The two remaining houses are 4A1 of district 4000 and 3A1 of operation 2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 2);
    // Gone already: said so, never deleted again in silence.
    try {
        deleteBulletin(db(), {1, 1, 3000}, shown);
        // Reached only if the repeated delete did not throw.
        ADD_FAILURE() << "a bulletin already gone was deleted";
    } catch (const vetra::db::DbError &e) {
        EXPECT_TRUE(e.isRowChanged());
    }
}

TEST_P(SprayingBulletins, AHeaderTheEngineRefusesToDeleteKeepsItsHouses)
{
    header(7, 1, 3000);
    house(QStringLiteral("3A7"), 7, 1, 3000);
    house(QStringLiteral("3B7"), 7, 1, 3000);
    // From here the engine refuses DELETE on the header table, so half of the bulletin delete
    // fails.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740051"), QStringLiteral("DELETE"));
    const vetra::db::AsRead shown = headerAsRead({7, 1, 3000});
    EXPECT_THROW(deleteBulletin(db(), {7, 1, 3000}, shown), vetra::db::DbError);
    // Both houses survive the refused header delete, whatever order deleteBulletin uses
    // internally.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where numbole = 7")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where numbole = 7")), 1);
    // The connection is usable again and the delete goes through once the engine allows it.
    vetra::test::allowWrites(db(), QStringLiteral("zk740051"), QStringLiteral("DELETE"));
    // The same shown row still matches, because the failed attempt changed nothing in the header.
    deleteBulletin(db(), {7, 1, 3000}, shown);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 0);
}

TEST_P(SprayingBulletins, TheBonusCountsBulletinsWithoutIncidentOrWithNone)
{
    // Incident 2 is a real incident; this test inserts no other incident row.
    execSql(db(), QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) "
                                 "values (2, 'CHUVA', 'ATIVO')"));
    // Headers 1 and 4 carry noIncident, header 2 carries null, header 3 carries incident 2.
    header(1, 1, 3000, noIncident);
    header(2, 1, 3000, QVariant());
    header(3, 1, 3000, 2);
    header(4, 1, 3000, noIncident);
    // The condition is an SQL fragment appended after "where"; it matches three rows: both
    // noIncident headers plus the null one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where ") + bonusIncidentCondition()), 3);
    // With an alias the fragment qualifies its column with "b"; numbole > 1 leaves header 2 (null)
    // and header 4 (noIncident), so the count is 2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 b where b.numbole > 1 and ")
                    + bonusIncidentCondition(QStringLiteral("b"))),
              2);
    // The in-memory rule agrees with the SQL fragment: null and id 1 count, incident 2 does not.
    EXPECT_TRUE(countsForBonus(QVariant()));
    EXPECT_TRUE(countsForBonus(1));
    EXPECT_FALSE(countsForBonus(2));
    // The row with id 1 must already be there, as this test inserts only id 2.
    EXPECT_EQ(scalar(db(), QStringLiteral("select nome_intercorrencia from intercorrencia where id_intercorrencia = 1"))
                  .toString(),
              QStringLiteral("SEM INTERCORRÊNCIA"));
}

} // namespace

// Each TEST_P above runs once per engine from allEngines(), with engineName giving the instance
// names.
INSTANTIATE_TEST_SUITE_P(Engines, SprayingBulletins, vetra::test::allEngines(), vetra::test::engineName);
