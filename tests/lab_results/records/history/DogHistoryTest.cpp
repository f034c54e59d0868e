// A dog's history as rules, on both engines: the checks before a save as a table of
// (history rows, user, entry) -> message, the numbering of new rows (per sample code, across
// inquiries, and with workstations adding to the same dog at once), change and delete, the
// screen's notes and the report's OBS line; the older screen's rules, numbering and delete.

#include "support/CanineFixture.h"
#include "lab_results/LabIds.h"

#include "lab_results/records/history/DogHistory.h"

#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "support/Workstations.h"

#include <functional>
#include <set>

using vetra::lab_results::HistorySample;
using vetra::lab_results::OccurrenceEntry;
using vetra::lab_results::OccurrenceKey;
using vetra::test::execSql;
using vetra::test::lab::kInca;
using vetra::test::rowsOf;
using vetra::test::scalar;
namespace msg = vetra::lab_results::dogHistoryMessage;

namespace {

// Seeded types: 3 "Em Tratamento", 5 "Eutanásia Particular" (closes), 6 "Morto" (closes),
// 7 "Mudou-se", 12 "Eutanásia CCZ" (closes).
constexpr int treatment = 3;
constexpr int privateEuthanasia = 5;
constexpr int dead = 6;
constexpr int moved = 7;
constexpr int cczEuthanasia = 12;

// Parses day-first text. Text that does not match gives an invalid QDate, which is why the rule
// table checks for "" before calling it.
QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

class DogHistory : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The session's inquiry number is set before any row is written or read, so the code under
        // test sees the same inquiry kInca as the fixture rows.
        vetra::framework::session().vNumInca = QString::number(kInca);
        // Staff 90 (ANA, district 3000) and 91 (BETO, district 4000) are the users named in the
        // entry and change notes.
        vetra::test::insertStaff(db(), {90, 3000, QStringLiteral("ANA"), QStringLiteral("ANA")});
        vetra::test::insertStaff(db(), {91, 4000, QStringLiteral("BETO"), QStringLiteral("BETO")});
        addBulletin({kInca, 3000, 101});
        addSample({kInca, 3000, 101}, QStringLiteral("3A101"));
        // Sample 3A101 exists both in inquiry kInca and in inquiry 13 on bulletin 101. Numbering
        // and deletion can then be checked to tell inquiries apart.
        addBulletin({13, 3000, 101});
        addSample({13, 3000, 101}, QStringLiteral("3A101"));
        addBulletin({kInca, 4000, 201});
        addSample({kInca, 4000, 201}, QStringLiteral("4A201"));
    }

    static HistorySample dog(const QString &code = QStringLiteral("3A101"), int district = 3000, int bulletin = 101,
                             int inca = kInca)
    {
        // The braces follow the field order code, bulletin, district, inquiry, which differs from
        // the helper's parameter order.
        return {code, bulletin, district, inca};
    }

    // A stored occurrence; type null keeps only tpocorlaudo.
    void occurrence(int number, const QVariant &type, const QDate &date, const QVariant &enteredBy = 3000,
                    const HistorySample &s = dog(), const QString &tpocorlaudo = {})
    {
        // Every stored row is entered by staff 90, with the entry date equal to the result date.
        // tpocorlaudo repeats the type as text unless a code is given.
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                               "tpocorlaudo, CodTipoHistorico, dtresultlaudo, Cddiglaudo, dtdiglaudo, numdistritoDig) "
                               "values (:k, :c, :b, :d, :i, :t, :ty, :dt, 90, :dt, :dig)"),
                {{QStringLiteral("k"), number},
                 {QStringLiteral("c"), s.codamostra},
                 {QStringLiteral("b"), s.numboletim},
                 {QStringLiteral("d"), s.numdistrito},
                 {QStringLiteral("i"), s.numinca},
                 {QStringLiteral("t"), tpocorlaudo.isEmpty() ? type.toString() : tpocorlaudo},
                 {QStringLiteral("ty"), type},
                 {QStringLiteral("dt"), QDateTime(date, QTime(0, 0))},
                 {QStringLiteral("dig"), enteredBy}});
    }
};

// One stored history row of a rule case: its type (null for none), its day-first date and the
// district that entered it.
struct Stored
{
    QVariant type;
    const char *date;
    int enteredBy;
};

// A rule case. The rows stored first, then the user's district and the entry as typed.
// rowEnteredBy and storedType describe the row being changed and stay empty when adding. An empty
// `expected` means the save is accepted.
struct RuleCase
{
    const char *name;
    std::vector<Stored> rows;
    QString userDistrict;
    bool adding;
    QVariant type;
    const char *date; // "" for none typed
    QVariant rowEnteredBy;
    QVariant storedType;
    QString expected;
};

TEST_P(DogHistory, ChecksBeforeASaveGiveTheFirstRefusalOrNone)
{
    // Treatment on 1 March, then type 6 (dead) on 10 March, which closes the case.
    const std::vector<Stored> closedOn10March = {{treatment, "01/03/2012", 3000}, {dead, "10/03/2012", 3000}};
    // Dates are compared as dates, not as text. 05/04/2012 is refused after the 10/03 closing,
    // although "05" sorts before "10" as text. 09/03 is accepted. Only the district that entered a
    // row may change it, even when the user is the central level "0". A second closing after the
    // first reads "already closed", and one before it reads "inconsistent".
    const std::vector<RuleCase> cases = {
        {"first row", {}, QStringLiteral("3000"), true, treatment, "01/03/2012", {}, {}, {}},
        {"no type", {}, QStringLiteral("3000"), true, {}, "01/03/2012", {}, {}, msg::noType},
        {"no date", {}, QStringLiteral("3000"), true, treatment, "", {}, {}, msg::noDate},
        {"code 12 by a district", {}, QStringLiteral("3000"), true, cczEuthanasia, "01/03/2012", {}, {}, msg::centralOnly},
        {"code 12 by the central level", {}, QStringLiteral("0"), true, cczEuthanasia, "01/03/2012", {}, {}, {}},
        {"another district's sample", {}, QStringLiteral("4000"), true, treatment, "01/03/2012", {}, {}, {}},
        {"changing another district's row", {{treatment, "01/03/2012", 4000}}, QStringLiteral("3000"), false, treatment,
         "02/03/2012", 4000, treatment, msg::otherDistrict},
        {"changing another district's row, central user", {{treatment, "01/03/2012", 3000}}, QStringLiteral("0"), false,
         treatment, "02/03/2012", 3000, treatment, msg::otherDistrict},
        {"changing its own row", {{treatment, "01/03/2012", 3000}}, QStringLiteral("3000"), false, moved, "02/03/2012",
         3000, treatment, {}},
        {"same day as the closing one", closedOn10March, QStringLiteral("3000"), true, treatment, "10/03/2012", {}, {},
         msg::mustPrecedeClosing(d("10/03/2012"))},
        {"next month, earlier as text", closedOn10March, QStringLiteral("3000"), true, treatment, "05/04/2012", {}, {},
         msg::mustPrecedeClosing(d("10/03/2012"))},
        {"next year", closedOn10March, QStringLiteral("3000"), true, treatment, "15/02/2013", {}, {},
         msg::mustPrecedeClosing(d("10/03/2012"))},
        {"the day before, later as text", closedOn10March, QStringLiteral("3000"), true, treatment, "09/03/2012", {}, {},
         {}},
        {"second closing, later", closedOn10March, QStringLiteral("3000"), true, privateEuthanasia, "11/03/2012", {}, {},
         msg::alreadyClosed},
        {"second closing, earlier", closedOn10March, QStringLiteral("3000"), true, privateEuthanasia, "05/03/2012", {},
         {}, msg::inconsistent},
        {"closing before a later open one", {{treatment, "10/03/2012", 3000}}, QStringLiteral("3000"), true, dead,
         "05/03/2012", {}, {}, msg::inconsistent},
        {"changing a row to before another type", {{treatment, "01/03/2012", 3000}, {moved, "05/03/2012", 3000}},
         QStringLiteral("3000"), false, treatment, "02/03/2012", 3000, treatment, msg::dateBlocksChange(QStringLiteral("Mudou-se"))},
        {"changing the last row later", {{treatment, "01/03/2012", 3000}, {moved, "05/03/2012", 3000}},
         QStringLiteral("3000"), false, moved, "08/03/2012", 3000, moved, {}},
        {"a closing row without a type does not count", {{QVariant(), "10/03/2012", 3000}}, QStringLiteral("3000"), true,
         treatment, "12/03/2012", {}, {}, {}},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied per case, so each case sees only its own rows.
        execSql(db(), QStringLiteral("delete from zk740043"));
        int number = 0;
        for (const Stored &r : c.rows)
            occurrence(++number, r.type, d(r.date), r.enteredBy, dog(), r.type.isNull() ? QStringLiteral("6") : QString());
        OccurrenceEntry entry;
        entry.adding = c.adding;
        entry.type = c.type;
        // The empty date text stands for no date typed and becomes an invalid QDate, which must
        // give the no-date refusal.
        entry.date = *c.date ? d(c.date) : QDate();
        entry.numdistritoDig = c.rowEnteredBy;
        entry.storedType = c.storedType;
        EXPECT_EQ(vetra::lab_results::occurrenceRefusal(db(), dog(), entry, c.userDistrict), c.expected);
    }
}

TEST_P(DogHistory, AnEmptySampleCodeIsRefusedAfterTheRules)
{
    OccurrenceEntry entry;
    entry.type = treatment;
    entry.date = d("01/03/2012");
    // A blank code is refused with noSampleCode, even though the type and the date would pass
    // every other rule.
    EXPECT_EQ(vetra::lab_results::occurrenceRefusal(db(), dog(QStringLiteral(" ")), entry, QStringLiteral("3000")),
              msg::noSampleCode);
}

TEST_P(DogHistory, NewRowsAreNumberedPerCodeAcrossInquiriesWithTheEntryAudit)
{
    vetra::framework::session().vCdauxsan = QStringLiteral("90");
    vetra::framework::session().vNridedis = QStringLiteral("3000");
    // The first row ever for 4A201 is numbered 1.
    EXPECT_EQ(vetra::lab_results::addOccurrence(db(), dog(QStringLiteral("4A201"), 4000, 201), treatment, d("01/03/2012")), 1);
    // Inquiry 13's 3A101 row numbered 4 makes the next kInca 3A101 row number 5. Numbers are the
    // highest existing number for the code plus one, whatever the inquiry.
    occurrence(4, treatment, d("01/02/2011"), 3000, dog(QStringLiteral("3A101"), 3000, 101, 13));
    EXPECT_EQ(vetra::lab_results::addOccurrence(db(), dog(), dead, d("10/03/2012")), 5);

    const QList<QVariantList> rows = rowsOf(
        db(), QStringLiteral("select numboletim, numdistrito, numinca, tpocorlaudo, CodTipoHistorico, dtresultlaudo, "
                             "Cddiglaudo, numdistritoDig, dtvisitalaudo, dtdiglaudo, ModificadoPor "
                             "from zk740043 where CodHistorico = 5 and codamostra = '3A101'"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList &r = rows.first();
    EXPECT_EQ(r[0].toInt(), 101);
    EXPECT_EQ(r[1].toInt(), 3000);
    EXPECT_EQ(r[2].toInt(), kInca);
    // tpocorlaudo holds the type code as text and is compared trimmed. CodTipoHistorico holds the
    // same type as a number.
    EXPECT_EQ(r[3].toString().trimmed(), QStringLiteral("6"));
    EXPECT_EQ(r[4].toInt(), dead);
    EXPECT_EQ(r[5].toDate(), d("10/03/2012"));
    EXPECT_EQ(r[6].toInt(), 90);
    // The entry audit comes from the session: Cddiglaudo 90 and numdistritoDig 3000 set above.
    EXPECT_EQ(r[7].toInt(), 3000);
    // A new row has no visit date and no change audit, but it does get an entry date.
    EXPECT_TRUE(r[8].isNull());
    EXPECT_FALSE(r[9].isNull());
    EXPECT_TRUE(r[10].isNull());
}

TEST_P(DogHistory, ChangeSetsTypeDateAndChangeAuditKeepingTheEntryAudit)
{
    occurrence(1, treatment, d("01/03/2012"), 3000);
    occurrence(2, treatment, d("02/03/2012"), 3000);
    // The changing user (91 of district 4000) differs from the user who entered the row, so the
    // two audits can be told apart.
    vetra::framework::session().vCdauxsan = QStringLiteral("91");
    vetra::framework::session().vNridedis = QStringLiteral("4000");
    vetra::lab_results::changeOccurrence(db(), {1, dog()}, moved, d("03/03/2012"), {});
    const QList<QVariantList> rows = rowsOf(
        db(), QStringLiteral("select CodHistorico, tpocorlaudo, CodTipoHistorico, dtresultlaudo, Cddiglaudo, "
                             "numdistritoDig, ModificadoPor, ModificadoDistrito, ModificadoEm "
                             "from zk740043 order by CodHistorico"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].toString().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(rows[0][2].toInt(), moved);
    EXPECT_EQ(rows[0][3].toDate(), d("03/03/2012"));
    // The entry audit (90, 3000) survives the change. The change audit records 91, 4000 and a
    // time.
    EXPECT_EQ(rows[0][4].toInt(), 90);
    EXPECT_EQ(rows[0][5].toInt(), 3000);
    EXPECT_EQ(rows[0][6].toInt(), 91);
    EXPECT_EQ(rows[0][7].toInt(), 4000);
    EXPECT_FALSE(rows[0][8].isNull());
    // Row 2 of the same sample keeps its type and gets no change audit.
    EXPECT_EQ(rows[1][2].toInt(), treatment);
    EXPECT_TRUE(rows[1][6].isNull());
}

TEST_P(DogHistory, DeleteRemovesOnlyThatRowOfTheInquiry)
{
    occurrence(1, treatment, d("01/03/2012"));
    occurrence(2, moved, d("02/03/2012"));
    // The same number 1 for the same code in inquiry 13 must survive deleting kInca's row 1.
    occurrence(1, treatment, d("01/02/2011"), 3000, dog(QStringLiteral("3A101"), 3000, 101, 13));
    vetra::lab_results::deleteOccurrence(db(), {1, dog()}, {});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodHistorico, numinca from zk740043 order by numinca, CodHistorico")),
              (QList<QVariantList>{{2, kInca}, {1, 13}}));
}

TEST_P(DogHistory, RowsListTheirTypeAndTheEntryAndChangeNotes)
{
    // 90 of district 3000 entered both; 91 of 4000 changed the second; the third was entered by a
    // user the staff table lacks.
    occurrence(2, moved, d("05/03/2012"), 3000);
    occurrence(1, treatment, d("01/03/2012"), 3000);
    // A row with no type, entered from district 7000, must list with an empty occurrence and no
    // note.
    occurrence(3, QVariant(), d("06/03/2012"), 7000, dog(), QStringLiteral("6"));
    const QDateTime changed(QDate(2012, 3, 7), QTime(14, 5, 9));
    execSql(db(), QStringLiteral("update zk740043 set ModificadoPor = 91, ModificadoDistrito = 4000, ModificadoEm = :t "
                                 "where CodHistorico = 2"),
            {{QStringLiteral("t"), changed}});
    // Rows come back ordered by number, although row 2 was stored first.
    const QList<vetra::lab_results::HistoryRow> rows = vetra::lab_results::historyRows(db(), QStringLiteral("3A101"), kInca);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].key.codHistorico, 1);
    EXPECT_EQ(rows[0].occurrence, QStringLiteral("3 - Em Tratamento"));
    EXPECT_EQ(rows[0].obs, QStringLiteral("Inserido por ANA no dia 01/03/2012 do distrito D. S. LESTE"));
    EXPECT_EQ(rows[1].occurrence, QStringLiteral("7 - Mudou-se"));
    // The change part adds the change time to the second and the changer's district by its short
    // name.
    EXPECT_EQ(rows[1].obs, QStringLiteral("Inserido por ANA no dia 05/03/2012 do distrito D. S. LESTE e alterado dia "
                                          "07/03/2012 14:05:09 pelo usuário BETO do distrito D. S. OESTE"));
    EXPECT_TRUE(rows[2].occurrence.isEmpty());
    EXPECT_TRUE(rows[2].obs.isEmpty());
}

TEST_P(DogHistory, DistrictShortNames)
{
    // 0 is the centre. Whole thousands map to district short names. 3500 and a null give an empty
    // string.
    EXPECT_EQ(vetra::lab_results::districtShortName(0), QStringLiteral("CCZ"));
    EXPECT_EQ(vetra::lab_results::districtShortName(1000), QStringLiteral("D. S. NORTE"));
    EXPECT_EQ(vetra::lab_results::districtShortName(9000), QStringLiteral("D. S. SUDESTE"));
    EXPECT_EQ(vetra::lab_results::districtShortName(3500), QString());
    EXPECT_EQ(vetra::lab_results::districtShortName(QVariant()), QString());
}

TEST_P(DogHistory, ReportObsLineFollowsTheTypesLookedUpByTheirCode)
{
    // Type 9 is given an empty name, so one case has a nameless last occurrence.
    execSql(db(), QStringLiteral("update TipoHistorico set Nome = '' where CodTipoHistorico = 9"));
    struct Case
    {
        const char *name;
        std::vector<std::pair<QString, const char *>> rows; // tpocorlaudo, date
        QString result;
        QString expected;
    };
    // No rows or only open rows give the dash line. A type-12 row gives the finished line, with
    // the type's name and date. A nameless type 9 after a type-6 row gives "not finished". An NR
    // result gives the NR line whatever the rows hold.
    const std::vector<Case> cases = {
        {"no occurrence", {}, QStringLiteral("PO"), vetra::lab_results::reportObsDashes},
        {"open occurrences only", {{QStringLiteral("3"), "01/03/2012"}}, QStringLiteral("PO"),
         vetra::lab_results::reportObsDashes},
        {"closed by code 12",
         {{QStringLiteral("3"), "01/03/2012"}, {QStringLiteral("12"), "10/03/2012"}},
         QStringLiteral("PO"),
         QStringLiteral("Caso finalizado pela ocorrência \"Eutanásia CCZ\" no dia 10/03/2012.")},
        {"a nameless type last", {{QStringLiteral("6"), "01/03/2012"}, {QStringLiteral("9"), "10/03/2012"}},
         QStringLiteral("PO"), QStringLiteral("Caso não finalizado.")},
        {"NR whatever happened", {{QStringLiteral("6"), "01/03/2012"}}, QStringLiteral("NR"),
         QStringLiteral("Animal com resultado NR, não reagente.\r caso finalizado.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execSql(db(), QStringLiteral("delete from zk740043"));
        int number = 0;
        // CodTipoHistorico left null: the line reads the code in tpocorlaudo.
        for (const auto &[code, date] : c.rows)
            occurrence(++number, QVariant(), d(date), 3000, dog(), code);
        EXPECT_EQ(vetra::lab_results::reportObsLine(db(), QStringLiteral("3A101"), kInca, c.result), c.expected);
    }
}

TEST_P(DogHistory, WorkstationsAddingToTheSameDogAtOnceGetDistinctNumbers)
{
    constexpr int stations = 2;
    constexpr int perStation = 6;
    vetra::test::Workstations ws(testDb().params(), stations);
    // Each station writes through its own connection. Station 0 adds treatments and station 1
    // moves, six days each, at the same time on the same dog.
    ws.start([&](vetra::db::Database &conn, int index) {
        for (int i = 0; i < perStation; ++i)
            vetra::lab_results::addOccurrence(conn, dog(), index == 0 ? treatment : moved, QDate(2012, 3, 1).addDays(i));
    });
    ws.finish();
    const QList<QVariantList> rows =
        rowsOf(db(), QStringLiteral("select CodHistorico from zk740043 where codamostra = '3A101' order by CodHistorico"));
    ASSERT_EQ(rows.size(), stations * perStation);
    // Numbers 1 to 12 in order prove that no two rows share a number and that none is skipped.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value(0).toInt(), i + 1);
}

// ---- the older history screen's rules ----

TEST(OlderDogHistory, AddingIsRefusedAfterAnEndingRowForDistrictsAndOutsideTheOwnDistrict)
{
    namespace older = vetra::lab_results::olderHistoryMessage;
    struct Case
    {
        const char *name;
        // The last row's code as text; the older screen decides only from this code, the sample's
        // code and the user's district and profile.
        QVariant lastCode; // null: no history
        QString code;
        QString district;
        QString profile;
        QString expected;
    };
    // In this table codes 2, 5, 11 and 12 end the case for a district user, while 1, 3 and 9 do
    // not. "1" must not match as the start of "11". The central level "0000" may add after code 6.
    // On another district's sample, ADM is refused and SUP is not. The ending row is checked
    // before the district.
    const Case cases[] = {
        {"no history, own district", {}, QStringLiteral("3A101"), QStringLiteral("3000"), QStringLiteral("OPE"), {}},
        {"open last row, own district", QStringLiteral("3"), QStringLiteral("3A101"), QStringLiteral("3000"),
         QStringLiteral("OPE"), {}},
        {"code 2 ends it for a district", QStringLiteral("2"), QStringLiteral("3A101"), QStringLiteral("3000"),
         QStringLiteral("ADM"), older::closedForDistricts},
        {"code 11 ends it for a district", QStringLiteral("11"), QStringLiteral("3A101"), QStringLiteral("3000"),
         QStringLiteral("SUP"), older::closedForDistricts},
        {"code 12 ends it for a district", QStringLiteral("12"), QStringLiteral("3A101"), QStringLiteral("3000"),
         QStringLiteral("OPE"), older::closedForDistricts},
        {"code 9 does not", QStringLiteral("9"), QStringLiteral("3A101"), QStringLiteral("3000"), QStringLiteral("OPE"), {}},
        {"code 1 is not 11", QStringLiteral("1"), QStringLiteral("3A101"), QStringLiteral("3000"), QStringLiteral("OPE"), {}},
        {"the central level adds after an ending row", QStringLiteral("6"), QStringLiteral("3A101"),
         QStringLiteral("0000"), QStringLiteral("OPE"), {}},
        {"another district's sample", {}, QStringLiteral("3A101"), QStringLiteral("4000"), QStringLiteral("ADM"),
         older::noPrivilege},
        {"another district's sample, SUP", {}, QStringLiteral("3A101"), QStringLiteral("4000"), QStringLiteral("SUP"), {}},
        {"ending row before the district test", QStringLiteral("5"), QStringLiteral("3A101"), QStringLiteral("4000"),
         QStringLiteral("OPE"), older::closedForDistricts},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vetra::lab_results::olderAddRefusal(c.lastCode, c.code, {c.district, c.profile}), c.expected);
    }
}

TEST(OlderDogHistory, DeletingIsForAdmAndSupAndAnAdmOfADistrictOnlyInItsOwn)
{
    namespace older = vetra::lab_results::olderHistoryMessage;
    struct Case
    {
        const char *name;
        QString district;
        QString profile;
        QString expected;
    };
    // Operators are always refused. An ADM may delete in the sample's district or at the central
    // level but not in another district. A SUP may delete anywhere.
    const Case cases[] = {
        {"operator", QStringLiteral("3000"), QStringLiteral("OPE"), older::deleteProfile},
        {"operator of the central level", QStringLiteral("0000"), QStringLiteral("OPE"), older::deleteProfile},
        {"ADM of the sample's district", QStringLiteral("3000"), QStringLiteral("ADM"), {}},
        {"ADM of another district", QStringLiteral("4000"), QStringLiteral("ADM"), older::otherDistrict},
        {"ADM of the central level", QStringLiteral("0000"), QStringLiteral("ADM"), {}},
        {"SUP of another district", QStringLiteral("4000"), QStringLiteral("SUP"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vetra::lab_results::olderDeleteRefusal(QStringLiteral("3A101"), {c.district, c.profile}), c.expected);
    }
    // The sample's district is the leading digit of the code after trimming, times 1000: " 7B020"
    // gives "7000".
    EXPECT_EQ(vetra::lab_results::codeDistrict(QStringLiteral(" 7B020")), QStringLiteral("7000"));
}

TEST_P(DogHistory, OlderRowsAreNumberedPerSampleKeyAndCarryOnlyTheirCode)
{
    vetra::lab_results::OlderOccurrence row;
    row.sample = dog();
    // The older screen stores only the code, " 6" trimmed to "6". CodTipoHistorico stays null, as
    // checked below.
    row.tpocorlaudo = QStringLiteral(" 6");
    row.date = d("10/03/2012");
    row.enteredOn = d("12/03/2012");
    row.cddiglaudo = 90;
    row.numdistritoDig = 3000;
    // Older rows are numbered per full sample key (code, bulletin, district, inquiry). The first
    // row is 1.
    EXPECT_EQ(vetra::lab_results::addOlderOccurrence(db(), row), 1);
    // Rows of the same code in another inquiry or bulletin do not count; those of the same key do.
    occurrence(7, treatment, d("01/02/2011"), 3000, dog(QStringLiteral("3A101"), 3000, 101, 13));
    occurrence(8, treatment, d("01/02/2012"), 3000, dog(QStringLiteral("3A101"), 3000, 102));
    // Row 7 (inquiry 13) and row 8 (bulletin 102) are ignored, so the next number is 2. Once row 5
    // exists on the same key, the next number is 6.
    EXPECT_EQ(vetra::lab_results::addOlderOccurrence(db(), row), 2);
    occurrence(5, treatment, d("01/02/2012"), 3000);
    EXPECT_EQ(vetra::lab_results::addOlderOccurrence(db(), row), 6);

    const QList<QVariantList> rows = rowsOf(
        db(), QStringLiteral("select numboletim, numdistrito, numinca, tpocorlaudo, CodTipoHistorico, dtresultlaudo, "
                             "Cddiglaudo, dtdiglaudo, numdistritoDig from zk740043 where CodHistorico = 1"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList &r = rows.first();
    EXPECT_EQ(r[0].toInt(), 101);
    EXPECT_EQ(r[1].toInt(), 3000);
    EXPECT_EQ(r[2].toInt(), kInca);
    EXPECT_EQ(r[3].toString(), QStringLiteral("6"));
    EXPECT_TRUE(r[4].isNull());
    EXPECT_EQ(r[5].toDate(), d("10/03/2012"));
    EXPECT_EQ(r[6].toInt(), 90);
    EXPECT_EQ(r[7].toDate(), d("12/03/2012"));
    EXPECT_EQ(r[8].toInt(), 3000);

    const QList<vetra::lab_results::OlderHistoryRow> listed =
        vetra::lab_results::olderHistoryRows(db(), QStringLiteral("3A101"), kInca);
    QList<int> numbers;
    for (const auto &l : listed)
        numbers << l.key.codHistorico;
    // The listing takes the code within the inquiry across bulletins. It includes bulletin 102's
    // row 8 and leaves out inquiry 13's row 7.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 5, 6, 8}));
}

TEST_P(DogHistory, DeletingByTheFullKeyLeavesTheSameNumberOfAnotherBulletin)
{
    occurrence(1, treatment, d("01/03/2012"));
    occurrence(1, treatment, d("01/03/2012"), 3000, dog(QStringLiteral("3A101"), 3000, 102));
    // FullKey also matches the bulletin, so row 1 of bulletin 102 survives.
    vetra::lab_results::deleteOccurrence(db(), {1, dog()}, {}, vetra::lab_results::DeleteMatch::FullKey);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select CodHistorico, numboletim from zk740043")),
              (QList<QVariantList>{{1, 102}}));
}

TEST_P(DogHistory, BothScreensAddingToTheSameDogAtOnceGetDistinctNumbers)
{
    constexpr int perStation = 6;
    vetra::test::Workstations ws(testDb().params(), 2);
    ws.start([&](vetra::db::Database &conn, int index) {
        for (int i = 0; i < perStation; ++i) {
            if (index == 0) {
                // Station 0 uses the current screen's numbering per code, and station 1 the older
                // screen's numbering per key. They must still interleave into 1 to 12, because
                // every row shares one key.
                vetra::lab_results::addOccurrence(conn, dog(), treatment, QDate(2012, 3, 1).addDays(i));
            } else {
                vetra::lab_results::OlderOccurrence row;
                row.sample = dog();
                row.tpocorlaudo = QStringLiteral("7");
                row.date = QDate(2012, 3, 1).addDays(i);
                row.enteredOn = row.date;
                vetra::lab_results::addOlderOccurrence(conn, row);
            }
        }
    });
    ws.finish();
    const QList<QVariantList> rows =
        rowsOf(db(), QStringLiteral("select CodHistorico from zk740043 where codamostra = '3A101' order by CodHistorico"));
    ASSERT_EQ(rows.size(), 2 * perStation);
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value(0).toInt(), i + 1);
}

// Two workstations: a row listed by either history screen is changed or deleted only as it was
// listed; another workstation's change or delete since is refused and the row stays its own.
TEST_P(DogHistory, AChangeOrDeleteOverAnotherWorkstationsChangeIsRefused)
{
    struct Case
    {
        const char *what;
        const char *otherSql;
        // Zero also stands for the row being gone, because max over no rows reads as a null, which
        // toInt turns into 0.
        int typeAfter; // the row's CodTipoHistorico afterwards; 0: gone
    };
    const Case cases[] = {
        {"B changes the type", "update zk740043 set CodTipoHistorico = 7, tpocorlaudo = '7' where CodHistorico = 1", moved},
        {"B changes the date", "update zk740043 set dtresultlaudo = '2012-03-05' where CodHistorico = 1", treatment},
        {"B deletes the row", "delete from zk740043 where CodHistorico = 1", 0},
    };
    // A second connection plays the other workstation; its writes land between A's listing and A's
    // write.
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    // A write counts as refused only if it throws a DbError reporting a changed row. Returning
    // normally counts as not refused.
    const auto refused = [](const std::function<void()> &write) {
        try {
            write();
        } catch (const vetra::db::DbError &e) {
            return e.isRowChanged();
        }
        return false;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execSql(db(), QStringLiteral("delete from zk740043"));
        occurrence(1, treatment, d("01/03/2012"));
        // Both screens read the row before B writes, so each listing carries the row's state as it
        // was shown.
        const vetra::lab_results::HistoryRow listed = vetra::lab_results::historyRows(db(), QStringLiteral("3A101"), kInca).at(0);
        const vetra::lab_results::OlderHistoryRow older =
            vetra::lab_results::olderHistoryRows(db(), QStringLiteral("3A101"), kInca).at(0);
        execSql(other, QString::fromLatin1(c.otherSql));

        // Change, delete and the older screen's full-key delete must all be refused after B's
        // write.
        EXPECT_TRUE(refused([&] { vetra::lab_results::changeOccurrence(db(), listed.key, dead, d("04/03/2012"), listed.asRead); }));
        EXPECT_TRUE(refused([&] { vetra::lab_results::deleteOccurrence(db(), listed.key, listed.asRead); }));
        EXPECT_TRUE(refused([&] {
            vetra::lab_results::deleteOccurrence(db(), older.key, older.asRead, vetra::lab_results::DeleteMatch::FullKey);
        }));
        // A refusal must not leave a transaction open on A's connection.
        EXPECT_FALSE(db().inTransaction());
        // The stored type shows that B's write stands: moved after B's type change, treatment
        // after B's date change, and 0 when B deleted the row.
        EXPECT_EQ(scalar(db(), QStringLiteral("select max(CodTipoHistorico) from zk740043")).toInt(), c.typeAfter);
    }

    // As listed, both go through.
    execSql(db(), QStringLiteral("delete from zk740043"));
    occurrence(1, treatment, d("01/03/2012"));
    const vetra::lab_results::HistoryRow listed = vetra::lab_results::historyRows(db(), QStringLiteral("3A101"), kInca).at(0);
    // With no write in between, the change is accepted and stores type 6.
    vetra::lab_results::changeOccurrence(db(), listed.key, dead, d("04/03/2012"), listed.asRead);
    EXPECT_EQ(scalar(db(), QStringLiteral("select CodTipoHistorico from zk740043")).toInt(), dead);
    // The row is listed again after the change, so the delete uses the state as changed rather
    // than the stale first listing.
    const vetra::lab_results::HistoryRow changed = vetra::lab_results::historyRows(db(), QStringLiteral("3A101"), kInca).at(0);
    vetra::lab_results::deleteOccurrence(db(), changed.key, changed.asRead);
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from zk740043")).toInt(), 0);
}

// Each DogHistory test runs once per engine that allEngines yields.
INSTANTIATE_TEST_SUITE_P(Engines, DogHistory, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
