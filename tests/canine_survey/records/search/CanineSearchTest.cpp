// The canine-survey search as tables of filters and the rows they find, on both engines: the
// district hold, the visibility boundary, several categories, blocks with letters, the result
// items; the calculated columns, the counts and productivity, the collar figures, the sort.

#include "canine_survey/CanineSearchFixture.h"

#include "canine_survey/records/search/CanineSearchCollars.h"
#include "canine_survey/records/search/CanineSearchExport.h"
#include "registers/records/streets/AddressGeocoding.h"

#include <QScopeGuard>
#include <ctime>

#include <functional>

using namespace vetra::canine_survey;
using vetra::test::execSql;
using vetra::test::insertStaff;

namespace {

// The fixture base from CanineSearchFixture.h gives the seeded city and the users. This class adds
// a search that runs in the default order and a sorting helper.
class CanineSearchDb : public vetra::test::CanineSearchDbTest
{
protected:
    // build returns either a statement or a FilterRefusal. A refusal is recorded as a test failure
    // and yields no rows, so a case expecting no rows still reports why.
    std::vector<CanineSearchRow> search(const CanineSearchFilter &filter, const SearchUser &user)
    {
        auto built = CanineSearchStatement::build(filter, user);
        if (auto *refusal = std::get_if<FilterRefusal>(&built)) {
            ADD_FAILURE() << "refused: " << refusal->message.toStdString();
            return {};
        }
        return CanineSearch::run(db(), std::get<CanineSearchStatement>(built), user, CanineSearch::defaultOrder());
    }
    // Expected lists are kept sorted, so comparing sorted results makes the cases independent of
    // the search order.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
};

// One row of the filter table holds the name used in the failure message and whether to search as
// the district user or the central level. It also holds a lambda that sets fields on a blank
// filter and the expected "inquiry:sample" codes in sorted order.
struct FilterCase
{
    const char *name;
    bool districtUser;
    std::function<void(CanineSearchFilter &)> set;
    QStringList expected;
};

TEST_P(CanineSearchDb, FiltersFindTheirRows)
{
    seedCity();
    addExam(40, 10, 1000, 2, "1A2", 1, 2, 1, 1);
    // Turns Latin-1 literals into the QStringList form that found is compared against.
    const auto codes = [](std::initializer_list<const char *> list) {
        QStringList l;
        for (const char *c : list)
            l << QString::fromLatin1(c);
        return l;
    };
    // cc builds a CategoryCode from category, code, inquiry and district, the four parts that pick
    // one entry of the multiple-code list.
    const auto cc = [](const char *cat, int code, int inca, int district) {
        return CategoryCode{QString::fromLatin1(cat), code, inca, district};
    };
    // The expected delivery is typed as dd/MM/yy, the way the mask shows it, for five days back.
    const QString deliveredText = day(-5).toString(QStringLiteral("dd/MM/yy"));
    // The first case shows that an unfiltered central search covers every district of inquiry 10:
    // district 1000's five samples and 2000's 2A1. A district user stays held to its own district
    // whatever it chooses. "PO - JVX" is expected to find RE as well as PO. A district does not
    // see results released yesterday, while the central level does.
    const std::vector<FilterCase> cases = {
        {"nothing typed: the inquiry's samples of every district", false, [](auto &) {},
         codes({"10:1A1", "10:1A2", "10:1A3", "10:1A4", "10:1B1", "10:2A1"})},
        {"a district chosen", false, [](auto &f) { f.district = QStringLiteral("1000"); },
         codes({"10:1A1", "10:1A2", "10:1A3", "10:1A4", "10:1B1"})},
        {"the central level's own samples", false, [](auto &f) { f.district = QStringLiteral("0000"); }, {}},
        {"a district user, nothing chosen, sees the own district", true, [](auto &) {},
         codes({"10:1A1", "10:1A2", "10:1A3", "10:1A4", "10:1B1"})},
        {"a district user choosing another district finds nothing", true,
         [](auto &f) { f.district = QStringLiteral("2000"); }, {}},
        {"PO - JVX finds PO and RE, released only", false, [](auto &f) { f.result = QStringLiteral("PO - JVX"); },
         codes({"10:1A1", "10:1B1", "10:2A1"})},
        {"PO - JVX for a district: released two days ago is in, the rest of the district as released", true,
         [](auto &f) { f.result = QStringLiteral("PO - JVX"); }, codes({"10:1A1", "10:1B1"})},
        {"NE - JVX released yesterday: the central level finds it", false,
         [](auto &f) { f.result = QStringLiteral("NE - JVX"); }, codes({"10:1A2"})},
        {"NE - JVX released yesterday: a district does not", true, [](auto &f) { f.result = QStringLiteral("NE - JVX"); },
         {}},
        {"NR - VELDO", false, [](auto &f) { f.result = QStringLiteral("NR - VELDO"); }, codes({"10:1B1"})},
        {"NE - VELDO for a district: the sample released yesterday stays out", true,
         [](auto &f) { f.result = QStringLiteral("NE - VELDO"); }, codes({"10:1A1"})},
        {"the separator line filters nothing", false, [](auto &f) { f.result = QStringLiteral("--------------------"); },
         codes({"10:1A1", "10:1A2", "10:1A3", "10:1A4", "10:1B1", "10:2A1"})},
        {"divergent JVX/VELDO", false, [](auto &f) { f.result = divergentResults; }, codes({"10:1A1", "10:1B1"})},
        {"a letter block is padded", false, [](auto &f) { f.block = QStringLiteral("12a"); }, codes({"10:1A1"})},
        {"a short block is padded", false, [](auto &f) { f.block = QStringLiteral(" 7"); }, codes({"10:1B1"})},
        {"owner by part, any case", false, [](auto &f) { f.ownerName = QStringLiteral("silva"); }, codes({"10:1A1"})},
        {"dog by part", false, [](auto &f) { f.dogName = QStringLiteral("REX"); }, codes({"10:1A1", "10:1A3"})},
        {"a typed % matches itself only", false, [](auto &f) { f.dogName = QStringLiteral("R%X"); }, {}},
        {"street by part", false, [](auto &f) { f.streetName = QStringLiteral("FLORES"); }, codes({"10:1A1"})},
        {"the bulletin's material", false, [](auto &f) { f.material = QStringLiteral("0"); }, codes({"10:1A2"})},
        {"category", false, [](auto &f) { f.category = QStringLiteral("AM"); }, codes({"10:1A3"})},
        {"category code", false, [](auto &f) { f.categoryCode = QStringLiteral("6"); }, codes({"10:1A2"})},
        {"protocol", false, [](auto &f) { f.protocol = QStringLiteral("100"); }, codes({"10:1A1", "10:1B1"})},
        {"laboratory code, any case", false, [](auto &f) { f.labCode = QStringLiteral("l100"); },
         codes({"10:1A1", "10:1B1"})},
        {"bulletin", false, [](auto &f) { f.bulletin = QStringLiteral("2"); }, codes({"10:1A2"})},
        {"sample code", false, [](auto &f) { f.sampleCode = QStringLiteral("1B1"); }, codes({"10:1B1"})},
        {"coverage area", false, [](auto &f) { f.coverageArea = QStringLiteral("3"); }, codes({"10:1A1", "10:1B1"})},
        {"kit batch of an exam", false, [](auto &f) { f.batch = QStringLiteral("lote-9"); }, codes({"10:1A2"})},
        {"expected delivery", false, [deliveredText](auto &f) { f.expectedDelivery = deliveredText; },
         codes({"10:1A1", "10:1B1"})},
        {"a blank delivery mask", false, [](auto &f) { f.expectedDelivery = QStringLiteral("  /  /  "); },
         codes({"10:1A1", "10:1A2", "10:1A3", "10:1A4", "10:1B1", "10:2A1"})},
        {"collection dates", false, [this](auto &f) { f.from = day(-8); }, codes({"10:1A3", "10:1A4"})},
        {"collaborator in any place", false, [](auto &f) { f.collaboratorCode = QStringLiteral("501"); },
         codes({"10:1A1", "10:1B1"})},
        {"collaborator as first agent", false,
         [](auto &f) {
             // Ace1 is the first-agent place. 501 holds it on 1A1 and 1B1, so this matches the
             // any-place case.
             f.collaboratorCode = QStringLiteral("501");
             f.role = CollaboratorRole::Ace1;
         },
         codes({"10:1A1", "10:1B1"})},
        {"collaborator not in the chosen place", false,
         [](auto &f) {
             // 501 holds the Supervisor place on no sample, so nothing is found.
             f.collaboratorCode = QStringLiteral("501");
             f.role = CollaboratorRole::Supervisor;
         },
         {}},
        {"one code of the multiple dialog", false, [cc](auto &f) { f.categoryCodes = {cc("CE", 5, 10, 1000)}; },
         codes({"10:1A1", "10:1B1"})},
        {"two codes of one category", false,
         [cc](auto &f) { f.categoryCodes = {cc("CE", 5, 10, 1000), cc("CE", 6, 10, 1000)}; },
         codes({"10:1A1", "10:1A2", "10:1B1"})},
        {"codes of two categories: each row tested against its own register", false,
         [cc](auto &f) { f.categoryCodes = {cc("CE", 6, 10, 1000), cc("AM", 5, 10, 1000)}; },
         codes({"10:1A2", "10:1A3"})},
        {"codes of other inquiries and districts, whatever the district list", false,
         [cc](auto &f) {
             // District 3000 and category code 99 would match nothing, yet the two listed codes
             // still find 2A1 of district 2000 and 1A1 of inquiry 11. When the multiple-code list
             // is set, the single district and category-code fields do not narrow it.
             f.district = QStringLiteral("3000");
             f.categoryCode = QStringLiteral("99");
             f.categoryCodes = {cc("CE", 5, 11, 1000), cc("CE", 5, 10, 2000)};
         },
         codes({"10:2A1", "11:1A1"})},
        {"other filters apply to every code", false,
         [cc](auto &f) {
             // The dog name, unlike those two fields, still narrows the code list. Of the three
             // rows the two codes find, only 1A2 matches LUNA.
             f.categoryCodes = {cc("CE", 5, 10, 1000), cc("CE", 6, 10, 1000)};
             f.dogName = QStringLiteral("LUNA");
         },
         codes({"10:1A2"})},
        {"a code missing from its register", false, [cc](auto &f) { f.categoryCodes = {cc("CE", 7, 10, 1000)}; }, {}},
        {"a district user with another district's code", true, [cc](auto &f) { f.categoryCodes = {cc("CE", 5, 10, 2000)}; },
         {}},
    };
    // Each case starts from a fresh blank filter, so no setting leaks into the next case.
    for (const FilterCase &c : cases) {
        CanineSearchFilter filter = blankFilter();
        c.set(filter);
        const SearchUser user = c.districtUser ? districtUser() : central();
        EXPECT_EQ(sorted(found(search(filter, user))), c.expected) << c.name;
    }
}

// Holds a value that must fail to parse, the field the refusal must name, and the exact Portuguese
// message expected.
struct RefusalCase
{
    std::function<void(CanineSearchFilter &)> set;
    FilterField field;
    const char *message;
};

// build checks each typed number and the delivery date before any SQL exists, and names the field
// that failed. "1,5" is refused as an integer. "31/02/24" fits the mask but is no real day, so it
// is refused as a date.
TEST_P(CanineSearchDb, InvalidValuesAreRefusedBeforeSearching)
{
    const RefusalCase cases[] = {
        {[](auto &f) { f.protocol = QStringLiteral("12a"); }, FilterField::Protocol, "'12a' não é um valor inteiro válido"},
        {[](auto &f) { f.bulletin = QStringLiteral("B"); }, FilterField::Bulletin, "'B' não é um valor inteiro válido"},
        {[](auto &f) { f.categoryCode = QStringLiteral("x1"); }, FilterField::CategoryCode,
         "'x1' não é um valor inteiro válido"},
        {[](auto &f) { f.coverageArea = QStringLiteral("1,5"); }, FilterField::CoverageArea,
         "'1,5' não é um valor inteiro válido"},
        {[](auto &f) { f.streetCode = QStringLiteral("R1"); }, FilterField::StreetCode, "'R1' não é um valor inteiro válido"},
        {[](auto &f) { f.houseNumber = QStringLiteral("12B"); }, FilterField::HouseNumber,
         "'12B' não é um valor inteiro válido"},
        {[](auto &f) { f.collaboratorCode = QStringLiteral("ANA"); }, FilterField::Collaborator,
         "'ANA' não é um valor inteiro válido"},
        {[](auto &f) { f.expectedDelivery = QStringLiteral("31/02/24"); }, FilterField::ExpectedDelivery,
         "'31/02/24' não é uma data válida"},
    };
    for (const RefusalCase &c : cases) {
        CanineSearchFilter filter = blankFilter();
        c.set(filter);
        auto built = CanineSearchStatement::build(filter, central());
        const auto *refusal = std::get_if<FilterRefusal>(&built);
        ASSERT_NE(refusal, nullptr) << c.message;
        EXPECT_EQ(refusal->field, c.field) << c.message;
        // The expected messages hold non-ASCII letters, so the literals are read as UTF-8.
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
    // A block with letters is no number and is searched as typed, padded.
    CanineSearchFilter block = blankFilter();
    // "12A" is not an integer, but the block is not among the number-checked fields, so build
    // returns a statement.
    block.block = QStringLiteral("12A");
    EXPECT_TRUE(std::holds_alternative<CanineSearchStatement>(CanineSearchStatement::build(block, central())));
}

// history holds the three latest occurrences, and exams holds the first two exams by exam number.
// For 1A1 the occurrences are dated -9, -3, undated, -1 and -6 days. Latest first, that gives -1
// (type 4), -3 (type 2) and -6 (type 9), so the -9 and undated ones fall out. The exams are
// numbered 10, 20 and 30, so exams[0] is exam 10, exams[1] is exam 20, and exam 30 is left out.
TEST_P(CanineSearchDb, CalculatedColumnsComeSetBased)
{
    seedCity();
    // Four occurrences of 1A1: the latest three, latest first; an undated one counts as oldest.
    addHistory(1, 10, 1000, 1, "1A1", 6, day(-9));
    addHistory(2, 10, 1000, 1, "1A1", 2, day(-3));
    addHistory(3, 10, 1000, 1, "1A1", 7, QVariant());
    addHistory(4, 10, 1000, 1, "1A1", 4, day(-1));
    addHistory(5, 10, 1000, 1, "1A1", 9, day(-6));
    addHistory(1, 10, 1000, 2, "1A2", 11, day(-2));
    // Three exams of 1A1, inserted out of order: the first two by number; one exam of 1A2.
    addExam(30, 10, 1000, 1, "1A1", 1, 3, 4, 2);
    addExam(10, 10, 1000, 1, "1A1", 2, 1, 2, 1);
    addExam(20, 10, 1000, 1, "1A1", 1, 2, 1, QVariant());
    addExam(40, 10, 1000, 2, "1A2", 1, 2, 1, 1);
    // An exam without material shows nothing.
    addExam(50, 10, 1000, 3, "1A3", QVariant(), 2, 2, 1);

    const auto rows = search(blankFilter(), central());
    // Finds a row by its sample code. Throwing when the code is missing stops the test, since no
    // row reference could be returned.
    const auto row = [&rows](const char *code) -> const CanineSearchRow & {
        for (const auto &r : rows) {
            if (r.text(SearchField::codamostra) == QLatin1String(code))
                return r;
        }
        throw std::runtime_error(code);
    };
    const CanineSearchRow &a = row("1A1");
    EXPECT_EQ(a.history[0].name, QStringLiteral("Entregue no CCZ"));
    EXPECT_EQ(a.history[0].date.date(), day(-1));
    EXPECT_EQ(a.history[1].name, QStringLiteral("Doado"));
    EXPECT_EQ(a.history[2].name, QStringLiteral("Recusa"));
    EXPECT_EQ(a.exams[0].material, QStringLiteral("Sangue Total (DPP)"));
    EXPECT_EQ(a.exams[0].method, QStringLiteral("DPP"));
    EXPECT_EQ(a.exams[0].result, QStringLiteral("PO"));
    EXPECT_EQ(a.exams[0].batch, QStringLiteral("LOTE-9"));
    EXPECT_EQ(a.exams[0].validity.date(), QDate(2030, 1, 31));
    EXPECT_EQ(a.exams[1].material, QStringLiteral("Soro"));
    EXPECT_EQ(a.exams[1].method, QStringLiteral("ELISA"));
    EXPECT_EQ(a.exams[1].batch, QString());
    // 1A1 is released, so the central level sees PO. R_veldo reads as code, dash and name.
    EXPECT_EQ(a.shownResult(), QStringLiteral("PO"));
    EXPECT_EQ(a.text(SearchField::R_veldo), QStringLiteral("NE-Negativo"));

    // 1A2 has one occurrence and one exam, so the second slot of each is empty.
    const CanineSearchRow &b = row("1A2");
    EXPECT_EQ(b.history[0].name, QStringLiteral("Cão Fugiu"));
    EXPECT_EQ(b.history[1].name, QString());
    EXPECT_EQ(b.exams[0].result, QStringLiteral("NE"));
    EXPECT_EQ(b.exams[1].material, QString());
    // Exam 50 of 1A3 has a null material, so the material reads empty even though the exam exists.
    EXPECT_TRUE(row("1A3").exams[0].material.isEmpty());
    // Not released: the central level sees no result unless it is the laboratory.
    EXPECT_EQ(row("1A3").shownResult(), QString());
    // The same sample code in another inquiry, found together with it, gets nothing of the first one's.
    CanineSearchFilter both = blankFilter();
    // Both codes select 1A1, one in inquiry 10 and one in inquiry 11. Only inquiry 10's 1A1 has
    // history and exams, so the calculated columns must match on the inquiry as well as the sample
    // code.
    both.categoryCodes = {{QStringLiteral("CE"), 5, 10, 1000}, {QStringLiteral("CE"), 5, 11, 1000}};
    const auto twoInquiries = search(both, central());
    ASSERT_EQ(sorted(found(twoInquiries)),
              (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1"), QStringLiteral("11:1A1")}));
    for (const auto &r : twoInquiries) {
        const bool first = r[SearchField::numinca].toInt() == 10 && r.text(SearchField::codamostra) == QLatin1String("1A1");
        EXPECT_EQ(r.history[0].name.isEmpty(), !first) << found({r}).join(QString()).toStdString();
        EXPECT_EQ(r.exams[0].material.isEmpty(), !first) << found({r}).join(QString()).toStdString();
    }
    // No Monitoracao rows exist in this test, so lastPrint is invalid.
    EXPECT_FALSE(a.lastPrint.isValid());

    // A district user: the sample released yesterday shows no result, no exam result, no reference result.
    const auto districtRows = search(blankFilter(), districtUser());
    for (const auto &r : districtRows) {
        if (r.text(SearchField::codamostra) == QLatin1String("1A2")) {
            EXPECT_EQ(r.shownResult(), QString());
            EXPECT_EQ(r.exams[0].result, QString());
            EXPECT_EQ(r.exams[0].material, QStringLiteral("Soro"));
            EXPECT_TRUE(r[SearchField::R_veldo].isNull());
        }
        if (r.text(SearchField::codamostra) == QLatin1String("1B1")) {
            EXPECT_EQ(r.shownResult(), QStringLiteral("RE")) << "released two days ago";
        }
    }

    // A laboratory user of the central level sees the result before its release; a district's
    // laboratory flag changes nothing.
    const auto labRows = search(blankFilter(), central(true));
    for (const auto &r : labRows) {
        if (r.text(SearchField::codamostra) == QLatin1String("1A3")) {
            EXPECT_EQ(r.shownResult(), QStringLiteral("PO"));
        }
    }
    SearchUser districtLab = districtUser();
    districtLab.laboratory = true;
    for (const auto &r : search(blankFilter(), districtLab)) {
        if (r.text(SearchField::codamostra) == QLatin1String("1A3")) {
            EXPECT_EQ(r.shownResult(), QString());
        }
    }
}

TEST_P(CanineSearchDb, TheLastLaudoPrintByTheSamplesDistrict)
{
    seedCity();
    // Inserts one Monitoracao print row for a sample, with its district, inquiry and time.
    const auto print = [&](int key, int district, const char *code, int inquiry, const QDateTime &when) {
        execSql(db(), QStringLiteral("insert into Monitoracao (CodMonitoracao, CodTipoOcorMonit, cdauxsan, nridedis, "
                                     "dataOcorencia, codAmostra, numinca) values (:k, 2, 1, :d, :t, :c, :i)"),
                {{QStringLiteral("k"), key}, {QStringLiteral("d"), district}, {QStringLiteral("t"), when},
                 {QStringLiteral("c"), QString::fromLatin1(code)}, {QStringLiteral("i"), inquiry}});
    };
    const QDateTime early(day(-5), QTime(9, 0));
    const QDateTime late(day(-2), QTime(15, 30));
    // 1A1 (released with its result) printed twice by its district, later by the central level and
    // in another inquiry: the district's latest counts.
    print(1, 1000, "1A1", 10, early);
    print(2, 1000, "1A1", 10, late);
    print(3, 0, "1A1", 10, late.addDays(1));
    print(4, 1000, "1A1", 11, late.addDays(1));
    // 1A3 has no released result: its print shows nothing.
    print(5, 1000, "1A3", 10, early);

    const auto rows = search(blankFilter(), central());
    QMap<QString, QDateTime> lastPrints;
    for (const auto &r : rows)
        lastPrints.insert(QString::number(r[SearchField::numinca].toInt()) + QLatin1Char(':') + r.text(SearchField::codamostra),
                          r.lastPrint);
    ASSERT_TRUE(lastPrints.contains(QStringLiteral("10:1A1")));
    EXPECT_EQ(lastPrints.value(QStringLiteral("10:1A1")), late);
    // 1A3 has a print but no released result, so no date shows. 1A2 has no print at all.
    EXPECT_FALSE(lastPrints.value(QStringLiteral("10:1A3")).isValid());
    EXPECT_FALSE(lastPrints.value(QStringLiteral("10:1A2")).isValid());
}

// run's trailing argument limits how many leading rows get their calculated columns at once. With
// 1, row 0 comes back calculated and row 2 does not, with empty history and exams until
// completeCalculated.
TEST_P(CanineSearchDb, TheFirstRowsFirstThenTheRest)
{
    seedCity();
    addHistory(1, 10, 1000, 1, "1A1", 6, day(-9));
    addHistory(1, 10, 1000, 2, "1A2", 11, day(-2));
    addExam(10, 10, 1000, 1, "1A1", 2, 1, 2, 1);
    addExam(40, 10, 1000, 2, "1A2", 1, 2, 1, 1);
    auto built = CanineSearchStatement::build(blankFilter(), central());
    const auto &statement = std::get<CanineSearchStatement>(built);
    // In the default order 1A1 comes first and 1A2 third.
    auto rows = CanineSearch::run(db(), statement, central(), CanineSearch::defaultOrder(), 1);
    ASSERT_EQ(found(rows).mid(0, 3),
              (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1"), QStringLiteral("10:1A2")}));
    EXPECT_TRUE(rows[0].calculated);
    EXPECT_EQ(rows[0].history[0].name, QStringLiteral("Morto"));
    EXPECT_EQ(rows[0].exams[0].result, QStringLiteral("PO"));
    EXPECT_FALSE(rows[2].calculated);
    EXPECT_EQ(rows[2].history[0].name, QString());
    // Every row has its shown result from the start.
    EXPECT_EQ(rows[2].shownResult(), QStringLiteral("NE"));

    // completeCalculated fills the remaining rows in place from the same statement and leaves row
    // 0's columns as they were.
    CanineSearch::completeCalculated(db(), statement, rows);
    EXPECT_TRUE(std::all_of(rows.cbegin(), rows.cend(), [](const CanineSearchRow &r) { return r.calculated; }));
    EXPECT_EQ(rows[2].history[0].name, QStringLiteral("Cão Fugiu"));
    EXPECT_EQ(rows[2].exams[0].result, QStringLiteral("NE"));
    EXPECT_EQ(rows[0].history[0].name, QStringLiteral("Morto"));
}

// For district 1000 the search finds 5 rows over 4 days and 3 weeks. Productivity is 5/4 = 1,25
// per day and 5/3 = 1,67 per week, with comma decimals.
TEST_P(CanineSearchDb, CountsDaysWeeksAndProductivity)
{
    seedCity();
    CanineSearchFilter filter = blankFilter();
    filter.district = QStringLiteral("1000");
    auto built = CanineSearchStatement::build(filter, central());
    const auto &statement = std::get<CanineSearchStatement>(built);
    const auto rows = CanineSearch::run(db(), statement, central(), CanineSearch::defaultOrder());
    // This overload counts days and weeks with the statement in the database. The row count is
    // passed in from the run.
    const SearchCounts counts = searchCounts(db(), statement, int(rows.size()));
    EXPECT_EQ(rowsPanel(counts), QStringLiteral("Qt. registro encontrado: 5"));
    EXPECT_EQ(daysPanel(counts), QStringLiteral("Qt.Dias: 4"));
    EXPECT_EQ(weeksPanel(counts), QStringLiteral("Qt.Semana: 3"));
    EXPECT_EQ(productivityPanel(counts), QStringLiteral("Produtividade: Diario 1,25 Semanal 1,67"));
}

TEST_P(CanineSearchDb, TheBarCountsOfTheRowsReadAreTheStatementsCounts)
{
    seedCity();
    // Two bulletins on one day, one of them in a week of its own; a null week is not counted.
    addBulletin({10, 1000, 5, "CE", 5, 1, 10, "W9"});
    addBulletin({10, 1000, 6, "CE", 5, 1, 10, ""});
    // Bulletin 6's week is set to SQL null directly, so the counts face a true null.
    execSql(db(), QStringLiteral("update zk740041 set nridesep = null where numboletim = 6"));
    addSample({10, 1000, 5, "1A5"});
    addSample({10, 1000, 6, "1A6"});
    // An empty district string means no district filter.
    for (const char *district : {"", "1000", "2000"}) {
        SCOPED_TRACE(district);
        CanineSearchFilter filter = blankFilter();
        filter.district = QString::fromLatin1(district);
        auto built = CanineSearchStatement::build(filter, central());
        const auto &statement = std::get<CanineSearchStatement>(built);
        const auto rows = CanineSearch::run(db(), statement, central(), CanineSearch::defaultOrder());
        // This overload derives the counts from the rows already read. It must return a value
        // here, and every figure must match the database overload for each district choice.
        const std::optional<SearchCounts> read = searchCounts(rows);
        ASSERT_TRUE(read.has_value());
        const SearchCounts counted = searchCounts(db(), statement, int(rows.size()));
        EXPECT_EQ(read->rows, counted.rows);
        EXPECT_EQ(read->days, counted.days);
        EXPECT_EQ(read->weeks, counted.weeks);
    }
}

// The file's dates come from the rows as stored, looked up in the local zone once per day; they
// read as the row's local date-times read, on days the clock moves too.
TEST_P(CanineSearchDb, ExportedDatesReadAsTheRowsLocalDateTimes)
{
    seedCity();
    const std::pair<const char *, const char *> released[] = {
        {"1A1", "2018-11-04 00:30:00"}, // a time the clock skipped
        {"1B1", "2018-11-04 12:00:00"}, // the same day, after the change
        {"1A2", "2026-02-10 09:30:00"},
        {"1A3", "2019-02-16 23:30:00"}, // the hour the clock went through twice
        {"1A4", "2026-02-11 00:00:00"},
    };
    for (const auto &[code, when] : released) {
        execSql(db(), QStringLiteral("update zk740042 set dtconfamostra = '%1' where codamostra = '%2'")
                          .arg(QLatin1String(when), QLatin1String(code)));
    }
    addHistory(1, 10, 1000, 1, "1A1", 1, QDateTime(QDate(2018, 11, 4), QTime(12, 15)));
    addHistory(2, 10, 1000, 1, "1A1", 2, QDate(2026, 3, 2));
    addExam(1, 10, 1000, 1, "1A1", 1, 1, 1, 1);

    // TZ is switched and tzset called so that the C library's local time uses that zone. The scope
    // guard puts back the old value, or unsets TZ if there was none, even when an assertion leaves
    // the test early.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    const auto restore = qScopeGuard([&] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    CanineSearchFilter filter = blankFilter();
    filter.district = QStringLiteral("1000");
    auto built = CanineSearchStatement::build(filter, central());
    const auto &statement = std::get<CanineSearchStatement>(built);
    const auto rows = CanineSearch::run(db(), statement, central(), CanineSearch::defaultOrder());
    ASSERT_GE(rows.size(), size_t(5));
    BlockCentres blocks(db());
    vetra::registers::AddressGeocoding geocoding(db());
    // local turns a StoredDateTime into a QDateTime, or into a null QVariant when invalid, so both
    // sides go through text the same way.
    const auto local = [](const StoredDateTime &d) { return d.isValid() ? QVariant(d.toDateTime()) : QVariant(); };
    QMap<QString, QString> releasedText;
    for (const CanineSearchRow &row : rows) {
        SCOPED_TRACE(row.text(SearchField::codamostra).toStdString());
        const ExportRecord record = CanineSearchExport::record(row, blocks, geocoding);
        using C = ExportColumn;
        using F = SearchField;
        // Each exported date must read the same through text as the row's own value. For example,
        // 1A4's midnight release drops the time, while 1A2 keeps 09:30:00.
        for (const auto &[column, field] : {std::pair{C::dtcoleta, F::dtcoleta}, std::pair{C::dtentrega, F::dtentrega},
                                            std::pair{C::dtconf, F::dtconfamostra}})
            EXPECT_EQ(CanineExportFile::text(record[column]), CanineExportFile::text(row[field]));
        EXPECT_EQ(CanineExportFile::text(record[C::dt_hist1]), CanineExportFile::text(local(row.history[0].date)));
        EXPECT_EQ(CanineExportFile::text(record[C::dt_hist2]), CanineExportFile::text(local(row.history[1].date)));
        EXPECT_EQ(CanineExportFile::text(record[C::val_lote1]), CanineExportFile::text(local(row.exams[0].validity)));
        releasedText.insert(row.text(SearchField::codamostra), CanineExportFile::text(record[C::dtconf]));
    }
    // 1B1 at noon on the day the clock changed keeps its wall time. 1A1's skipped time and 1A3's
    // repeated hour are checked only by agreeing with the row above.
    EXPECT_EQ(releasedText.value(QStringLiteral("1A2")), QStringLiteral("10/02/2026 09:30:00"));
    EXPECT_EQ(releasedText.value(QStringLiteral("1A4")), QStringLiteral("11/02/2026"));
    EXPECT_EQ(releasedText.value(QStringLiteral("1B1")), QStringLiteral("04/11/2018 12:00:00"));
    // rows.front() is 1A1 in the default order. Its latest occurrence was stored as a plain date,
    // so dt_hist1 has no time part.
    EXPECT_EQ(CanineExportFile::text(CanineSearchExport::record(rows.front(), blocks, geocoding)[ExportColumn::dt_hist1]),
              QStringLiteral("02/03/2026"));
}

// formatProductivity uses a dot for thousands and a comma with two decimals. productivityPanel
// divides rows by days and by weeks: {2469, 2, 1} gives 1.234,50 and 2.469,00. With zero days, 12
// rows give only the label, while zero rows give 0,00 twice.
TEST(CanineSearchTexts, ProductivityFormatAndResultItems)
{
    const std::pair<double, const char *> numbers[] = {
        {1234.5, "1.234,50"}, {0.0, "0,00"}, {2.0 / 3.0, "0,67"}, {1234567.891, "1.234.567,89"}};
    for (const auto &[value, text] : numbers)
        EXPECT_EQ(formatProductivity(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(productivityPanel({12, 0, 0}), QStringLiteral("Produtividade:"));
    EXPECT_EQ(productivityPanel({0, 0, 0}), QStringLiteral("Produtividade: Diario 0,00 Semanal 0,00"));
    EXPECT_EQ(productivityPanel({2469, 2, 1}), QStringLiteral("Produtividade: Diario 1.234,50 Semanal 2.469,00"));

    // resultItems lists each result with JVX, then the separator line, then each result with
    // VELDO, then the divergent item.
    EXPECT_EQ(resultItems({QStringLiteral("NE"), QStringLiteral("PO")}),
              (QStringList{QStringLiteral("NE - JVX"), QStringLiteral("PO - JVX"), QStringLiteral("--------------------"),
                           QStringLiteral("NE - VELDO"), QStringLiteral("PO - VELDO"), QStringLiteral("Divergentes JVX/VELDO")}));
    // collaboratorRole maps the combo text to a role. Empty text means Any, and text it does not
    // know means Unknown.
    EXPECT_EQ(collaboratorRole(QStringLiteral("Digitador laboratório")), CollaboratorRole::LaboratoryTypist);
    EXPECT_EQ(collaboratorRole(QString()), CollaboratorRole::Any);
    EXPECT_EQ(collaboratorRole(QStringLiteral("Outro")), CollaboratorRole::Unknown);
}

// CanineSearchSession keeps its rows and sort field across calls. search returns false when it
// runs and true when the filter is refused. sortBy returns true when it sorts and false when it
// refuses the field.
TEST_P(CanineSearchDb, ARefusedSortKeepsThePreviousOrder)
{
    seedCity();
    CanineSearchSession session;
    ASSERT_FALSE(session.search(db(), blankFilter(), central()));
    EXPECT_EQ(found(session.rows()), (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1"), QStringLiteral("10:1A2"),
                                                  QStringLiteral("10:1A3"), QStringLiteral("10:1A4"), QStringLiteral("10:2A1")}));
    ASSERT_TRUE(session.sortBy(db(), QStringLiteral("nomecao")));
    const QStringList byDog = found(session.rows());
    // Null names first on SQLite, last on PostgreSQL: compare the named ones.
    QStringList named = byDog;
    // 1A4 and 2A1 have null dog names and are removed before comparing, since the engines place
    // nulls differently.
    named.removeIf([](const QString &c) { return c.endsWith(QLatin1String("1A4")) || c.endsWith(QLatin1String("2A1")); });
    EXPECT_EQ(named, (QStringList{QStringLiteral("10:1B1"), QStringLiteral("10:1A2"), QStringLiteral("10:1A1"),
                                  QStringLiteral("10:1A3")}));

    // CalResultFinal is refused as a sort field, and the previous nomecao order and rows stay.
    EXPECT_FALSE(session.sortBy(db(), QStringLiteral("CalResultFinal")));
    EXPECT_EQ(session.orderField(), QStringLiteral("nomecao"));
    EXPECT_EQ(found(session.rows()), byDog);
    // The order stays for the next search.
    ASSERT_FALSE(session.search(db(), blankFilter(), central()));
    EXPECT_EQ(found(session.rows()), byDog);

    // A refused filter leaves rows and order as they were.
    CanineSearchFilter wrong = blankFilter();
    wrong.protocol = QStringLiteral("x");
    // The refused filter returns true and changes neither rows nor order.
    EXPECT_TRUE(session.search(db(), wrong, central()));
    EXPECT_EQ(found(session.rows()), byDog);
}

// rowLook picks a background and colours for the result and the reference result from the row and
// the user. 1A2, released yesterday, gets ReportUnavailable for both users. 1A1, released three
// days ago, gets a red result on the default background.
TEST_P(CanineSearchDb, RowLooks)
{
    seedCity();
    const auto look = [&](const SearchUser &user, const char *code) {
        for (const auto &r : search(blankFilter(), user)) {
            if (r.text(SearchField::codamostra) == QLatin1String(code))
                return rowLook(r, user);
        }
        throw std::runtime_error(code);
    };
    // Released yesterday: yellow for everybody, coloured for the central level only.
    EXPECT_EQ(look(districtUser(), "1A2").background, RowBackground::ReportUnavailable);
    EXPECT_EQ(look(districtUser(), "1A2").result, ResultColour::Default);
    EXPECT_EQ(look(central(), "1A2").background, RowBackground::ReportUnavailable);
    EXPECT_EQ(look(central(), "1A2").result, ResultColour::Default); // NE has no colour
    EXPECT_EQ(look(central(), "1A2").veldo, ResultColour::Default);
    // Released three days ago: red result, reference result NE uncoloured.
    EXPECT_EQ(look(districtUser(), "1A1").result, ResultColour::Red);
    EXPECT_EQ(look(districtUser(), "1A1").background, RowBackground::Default);
    // RE with reference NR: red and blue.
    EXPECT_EQ(look(central(), "1B1").result, ResultColour::Red);
    // 1B1's RE is red and its reference NR is blue.
    EXPECT_EQ(look(central(), "1B1").veldo, ResultColour::Blue);
    // Not released: nothing.
    EXPECT_EQ(look(central(), "1A3").result, ResultColour::Default);

    // A printed laudo (released three days ago) is grey; printed or not, a fresh release is yellow
    // until printed.
    for (const char *code : {"1A1", "1A2"}) {
        for (auto r : search(blankFilter(), central())) {
            if (r.text(SearchField::codamostra) != QLatin1String(code))
                continue;
            // With lastPrint set a minute before now, both 1A1 and 1A2 get ReportPrinted.
            r.lastPrint = now.addSecs(-60);
            EXPECT_EQ(rowLook(r, central()).background, RowBackground::ReportPrinted) << code;
        }
    }
}

TEST_P(CanineSearchDb, CollarFiguresOfATeam)
{
    seedCity();
    // Inserts one Coleira_transacoes row of small collars for a district and team. A row's status
    // defaults to ATIVO.
    const auto journal = [&](int id, int district, int who, const char *op, int p, int daysAgo, const char *status = "ATIVO") {
        execSql(db(),
                QStringLiteral("insert into Coleira_transacoes (id_coleira_transacoes, nridedis, cdauxsan, "
                               "qt_coleira_pequena_pronta, operacao, status_registro, dataOperacao) values (:i, :d, :c, :p, :o, :s, :dt)"),
                {{QStringLiteral("i"), id},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("c"), who},
                 {QStringLiteral("p"), p},
                 {QStringLiteral("o"), QString::fromLatin1(op)},
                 {QStringLiteral("s"), QString::fromLatin1(status)},
                 {QStringLiteral("dt"), QDateTime(day(-daysAgo), QTime(10, 0))}});
    };
    // Team 502 of district 1000: 10 received, 1 lost, 2 returned, 1 adjusted; an undone loss and
    // another team's delivery do not count.
    journal(1, 1000, 502, "LiberaParaEquipe", 10, 12);
    journal(2, 1000, 502, "Perda", -1, 6);
    journal(3, 1000, 502, "Devolucao", -2, 5);
    journal(4, 1000, 502, "Ajuste", 1, 4);
    journal(5, 1000, 502, "Perda", -3, 4, "INATIVO");
    journal(6, 2000, 700, "LiberaParaEquipe", 50, 4);
    // Four small collars on the team's bulletins: 1A1 of the city and three more.
    addBulletin({10, 1000, 20, "CE", 5, 1, 3, "W4", {}, {}, {}, {}, 502});
    for (const char *code : {"1A20", "1B20", "1C20"})
        addSample({10, 1000, 20, code, nullptr, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr, "P"});

    CanineSearchFilter filter = blankFilter();
    filter.district = QStringLiteral("1000");
    filter.collaboratorCode = QStringLiteral("502");
    filter.role = CollaboratorRole::Supervisor;
    // Builds the statement for the filter and user, then turns the collar figures into six panel
    // texts. The order is delivered, loss, returned, used, adjustment, remaining.
    const auto figuresFor = [&](const CanineSearchFilter &f, const SearchUser &user) {
        auto built = CanineSearchStatement::build(f, user);
        return collarPanels(searchCollarFigures(db(), f, user, std::get<CanineSearchStatement>(built)));
    };
    // Remaining is 10 delivered, minus 1 lost, minus 2 returned, plus 1 adjusted, minus 4 used,
    // which is 4. The inactive loss and district 2000's delivery are left out.
    EXPECT_EQ(figuresFor(filter, central()),
              (QStringList{QStringLiteral("Entregue  P:10 M:0 G:0"), QStringLiteral("Perda:  P:1 M:0 G:0"),
                           QStringLiteral("Devolvida:  P:2 M:0 G:0"), QStringLiteral("Usadas: P:4 M:0 G:0"),
                           QStringLiteral("Ajuste:  P:1 M:0 G:0"), QStringLiteral("Reman.: P:4 M:0 G:0")}));

    // The delivery before the start date leaves the delivered panel, not the remaining figure.
    CanineSearchFilter later = filter;
    later.from = day(-8);
    const QStringList laterPanels = figuresFor(later, central());
    // The delivered panel drops the delivery from 12 days ago and shows the empty-period form,
    // while remaining still counts it and stays 4.
    EXPECT_EQ(laterPanels.at(0), QStringLiteral("Entregue  P:0,  M:0,  G:0"));
    EXPECT_EQ(laterPanels.at(5), QStringLiteral("Reman.: P:4 M:0 G:0"));

    // A district user of 2000 asking for district 1000 gets the figures of 2000.
    CanineSearchFilter other = filter;
    other.collaboratorCode.clear();
    other.role = CollaboratorRole::Any;
    const SearchUser user2000 = districtUser(2000);
    // A district user of 2000 is held to its own district, so it sees 50 delivered, and no loss or
    // use.
    const QStringList held = figuresFor(other, user2000);
    EXPECT_EQ(held.at(0), QStringLiteral("Entregue  P:50 M:0 G:0"));
    EXPECT_EQ(held.at(1), QStringLiteral("Perda:  P:0,  M:0,  G:0"));
    EXPECT_EQ(held.at(3), QStringLiteral("Usadas: P:0 M:0 G:0"));
}

// Runs the database tests on every engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CanineSearchDb, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
