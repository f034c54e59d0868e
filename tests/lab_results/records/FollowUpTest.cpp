// The sample reports by district as rules, on both engines: the follow-up chains of repeated
// samples with the "==>" mark, the returned samples per district with the summary of every
// district, and the euthanised dogs of a period.

#include "lab_results/OlderLabFixture.h"

#include "lab_results/records/history/FollowUp.h"
#include "lab_results/records/reports/SampleReport.h"

using vetra::lab_results::FollowUpSample;
using vetra::test::execSql;

namespace {

TEST(FollowUpLines, MarkWhereTheNameOrTheAddressChanges)
{
    // The builder fixes the owner, street type, result and collection day, so only the code, dog
    // name, street and house number can differ between two consecutive samples.
    const auto s = [](const char *code, const char *dog, const char *street, int number) {
        FollowUpSample out;
        out.codamostra = QString::fromLatin1(code);
        out.nomecao = QString::fromUtf8(dog);
        out.resultamostra = QStringLiteral("RE");
        out.nompropri = QStringLiteral("JOAO");
        out.tipolograd = QStringLiteral("RUA");
        out.desclograd = QString::fromLatin1(street);
        out.numendprop = number;
        out.dtcoleta = QDate(2026, 3, 10).startOfDay();
        return out;
    };
    // The chain expects these marks. The second sample repeats the first exactly, so it is
    // unmarked. The third keeps the name but moves from Nº10 to Nº12, so it gets "==>". The fourth
    // keeps Nº12 but the name changes from REX to REXI, so it is marked. The fifth matches the
    // fourth, so it is unmarked.
    const QList<FollowUpSample> chain{s("3A101", "REX", "FLORES", 10), s("3B101", "REX", "FLORES", 10),
                                      s("3C101", "REX", "FLORES", 12), s("3D101", "REXI", "FLORES", 12),
                                      s("3E101", "REXI", "FLORES", 12)};
    EXPECT_EQ(vetra::lab_results::followUpChainLines(chain),
              (QStringList{QStringLiteral("1º Amostra - 3A101 REX (RE) Prop.: JOAO, RUA FLORES, Nº10  10/03/2026"),
                           QStringLiteral("2º Amostra - 3B101 REX (RE) Prop.: JOAO, RUA FLORES, Nº10  10/03/2026"),
                           QStringLiteral("==>3º Amostra - 3C101 REX (RE) Prop.: JOAO, RUA FLORES, Nº12  10/03/2026"),
                           QStringLiteral("==>4º Amostra - 3D101 REXI (RE) Prop.: JOAO, RUA FLORES, Nº12  10/03/2026"),
                           QStringLiteral("5º Amostra - 3E101 REXI (RE) Prop.: JOAO, RUA FLORES, Nº12  10/03/2026")}));
    // An empty chain gives no lines, not an empty header or a placeholder.
    EXPECT_TRUE(vetra::lab_results::followUpChainLines({}).isEmpty());
    // The dog header puts the name between two spaces on each side, framed by fixed runs of
    // dashes.
    EXPECT_EQ(vetra::lab_results::followUpDogHeader(QStringLiteral("REX")), QStringLiteral("-------------  REX  ----------------"));
}

TEST(FollowUpCategories, LabelsAndTheCategoriesLeftOut)
{
    // Known codes expand to "code - description"; the unknown "ZZ" further down comes back
    // unchanged.
    EXPECT_EQ(vetra::lab_results::followUpCategoryLabel(QStringLiteral("DE")), QStringLiteral("DE - Denúncia"));
    EXPECT_EQ(vetra::lab_results::followUpCategoryLabel(QStringLiteral("OC")), QStringLiteral("OC - Observação CCZ"));
    EXPECT_EQ(vetra::lab_results::followUpCategoryLabel(QStringLiteral("ZZ")), QStringLiteral("ZZ"));
    struct Case
    {
        int district;
        const char *category;
        bool leftOut;
    };
    // For district 0 the table leaves out RE, AM and IN and keeps AD, RC and OB. For 3000 it
    // leaves out RE, AD, RC and OB and keeps AM and DE. So RE is the only code left out for both.
    const QList<Case> cases{{0, "RE", true},    {0, "AM", true},     {0, "IN", true},     {0, "AD", false},
                            {0, "RC", false},   {0, "OB", false},    {3000, "RE", true},  {3000, "AD", true},
                            {3000, "RC", true}, {3000, "OB", true},  {3000, "AM", false}, {3000, "DE", false}};
    // Streaming the district and category into the failure message names the case that broke.
    for (const Case &c : cases)
        EXPECT_EQ(vetra::lab_results::followUpCategoryLeftOut(c.district, QString::fromLatin1(c.category)), c.leftOut)
            << c.district << c.category;
}

class SampleReports : public vetra::test::OlderLabDbTest
{
protected:
    // A repeat of `of`, keyed at minute `minute` of 01/04/2026.
    void repeat(int inca, int district, int bulletin, const QString &code, const QString &of, int minute)
    {
        // The sample is first confirmed with result MO. It is then pointed at `of` through
        // codamostduvmon, which is what links a repeat to the sample it repeats. Last it gets a
        // keying time, which orders it within the chain.
        confirmed(inca, district, bulletin, code, QStringLiteral("MO"));
        setSample(inca, code, QStringLiteral("codamostduvmon"), of);
        keyedAt(inca, code, minute);
    }
    void keyedAt(int inca, const QString &code, int minute)
    {
        // Every sample is keyed on the same day at 08:minute, so the minute alone decides keying
        // order: a smaller minute means keyed earlier.
        setSample(inca, code, QStringLiteral("dtdigsequencia"), QDateTime(QDate(2026, 4, 1), QTime(8, minute)));
    }
    // Street and house number are the address fields the chain lines compare when they decide on a
    // "==>" mark.
    void addressOf(int inca, const QString &code, const QString &street, int number)
    {
        setSample(inca, code, QStringLiteral("desclograd"), street);
        setSample(inca, code, QStringLiteral("numendprop"), number);
    }
    // Each call adds one history row of type 12 dated `day`. The euthanised-dogs report reads
    // these rows; `id` is the row's number within its sample.
    void history(int id, int inca, int district, int bulletin, const QString &code, const QDate &day)
    {
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                               "CodTipoHistorico, dtresultlaudo) values (:h, :c, :b, :d, :i, 12, :t)"),
                {{QStringLiteral("h"), id},
                 {QStringLiteral("c"), code},
                 {QStringLiteral("b"), bulletin},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("i"), inca},
                 {QStringLiteral("t"), day.startOfDay()}});
    }
};

TEST_P(SampleReports, FollowUpChainFollowsRepeatsInKeyingOrderWithTheNameChange)
{
    // 3A101 first; 3F101 repeats it from another address; 3A102 repeats 3F101 under a new name
    // (its code sorts before 3F101's, its keying after); 3C101 repeats 3A101 again, as 3A102 left it.
    const auto dog = [this](const QString &code, const QString &name, const QString &street, int number, int minute) {
        setSample(12, code, QStringLiteral("nomecao"), name);
        addressOf(12, code, street, number);
        keyedAt(12, code, minute);
    };
    // 3F101 is a confirmed MO repeat of 3A101. 3A102 and 3C101 below get only the link and no
    // confirmation call, so their results come from the fixture's own data.
    repeat(12, 3000, 101, QStringLiteral("3F101"), QStringLiteral("3A101"), 2);
    setSample(12, QStringLiteral("3A102"), QStringLiteral("codamostduvmon"), QStringLiteral("3F101"));
    setSample(12, QStringLiteral("3C101"), QStringLiteral("codamostduvmon"), QStringLiteral("3A101"));
    // The keying minutes 1 to 4 give the expected order: 3A101, 3F101, 3A102, 3C101.
    dog(QStringLiteral("3A101"), QStringLiteral("REX"), QStringLiteral("FLORES"), 10, 1);
    dog(QStringLiteral("3F101"), QStringLiteral("REX"), QStringLiteral("PALMAS"), 20, 2);
    dog(QStringLiteral("3A102"), QStringLiteral("BIDU"), QStringLiteral("PALMAS"), 20, 3);
    dog(QStringLiteral("3C101"), QStringLiteral("BIDU"), QStringLiteral("PALMAS"), 20, 4);

    // The chain from 3A101 gathers its repeats and their repeats, ordered by keying time and not
    // by code. The second line is marked because the address moves from FLORES 10 to PALMAS 20.
    // The third is marked because the name changes from REX to BIDU. The fourth matches the third,
    // so it is unmarked.
    const auto chain = vetra::lab_results::followUpChain(db(), 12, QStringLiteral("3A101"));
    EXPECT_EQ(vetra::lab_results::followUpChainLines(chain),
              (QStringList{QStringLiteral("1º Amostra - 3A101 REX (PO) Prop.: JOAO, RUA FLORES, Nº10  10/03/2026"),
                           QStringLiteral("==>2º Amostra - 3F101 REX (MO) Prop.: JOAO, RUA PALMAS, Nº20  10/03/2026"),
                           QStringLiteral("==>3º Amostra - 3A102 BIDU (MO) Prop.: JOAO, RUA PALMAS, Nº20  20/03/2026"),
                           QStringLiteral("4º Amostra - 3C101 BIDU (IN) Prop.: JOAO, RUA PALMAS, Nº20  10/03/2026")}));
    // A repeat of the middle of the chain starts its own shorter chain.
    EXPECT_EQ(vetra::lab_results::followUpChain(db(), 12, QStringLiteral("3F101")).size(), 2);

    // A loop in the data ends the closure instead of running forever.
    setSample(12, QStringLiteral("3A101"), QStringLiteral("codamostduvmon"), QStringLiteral("3A102"));
    // After 3A101 is made to repeat 3A102, the chain still has exactly the four samples, so each
    // code is taken once.
    EXPECT_EQ(vetra::lab_results::followUpChain(db(), 12, QStringLiteral("3A101")).size(), 4);
}

TEST_P(SampleReports, FollowUpListsFirstSamplesPerDistrictAndCategory)
{
    // In inquiry 12, 3F101 repeats 3A101, so 3A101 is a first sample with a chain of two.
    repeat(12, 3000, 101, QStringLiteral("3F101"), QStringLiteral("3A101"), 2);
    // 3E101's only repeat belongs to the other inquiry: not listed.
    repeat(13, 3000, 101, QStringLiteral("3B101"), QStringLiteral("3E101"), 3);
    // A denunciation bulletin without repeats and a reagent bulletin, left out for a district.
    bulletin(12, 3000, 104, 5, QStringLiteral("3JA5"), QDate(2026, 3, 11), 0);
    // Bulletin 104 becomes a DE bulletin without samples that have repeats. Its category must
    // still appear in the district, but with no dogs.
    execSql(db(), QStringLiteral("update zk740041 set catboletim = 'DE' where numboletim = 104"));
    bulletin(12, 3000, 105, 5, QStringLiteral("3JA5"), QDate(2026, 3, 11), 0);
    // Bulletin 105 becomes a reagent (RE) bulletin holding a confirmed PO sample and its repeat.
    // District 3000 leaves RE out, so neither sample may appear.
    execSql(db(), QStringLiteral("update zk740041 set catboletim = 'RE' where numboletim = 105"));
    confirmed(12, 3000, 105, QStringLiteral("3A105"), QStringLiteral("PO"));
    repeat(12, 3000, 105, QStringLiteral("3B105"), QStringLiteral("3A105"), 5);

    // Passing a district gives exactly that district's block, with its "code - name" description.
    const auto districts = vetra::lab_results::readFollowUp(db(), 12, 3000);
    ASSERT_EQ(districts.size(), 1);
    EXPECT_EQ(districts.first().descricao, QStringLiteral("3000 - D. S. LESTE"));
    // Each category is flattened to "category:first[chain codes],..." so one comparison checks
    // categories, dogs and chains together.
    QStringList shape;
    for (const auto &c : districts.first().categories) {
        QStringList dogs;
        for (const auto &d : c.dogs) {
            QStringList chain;
            for (const auto &s : d.chain)
                chain << s.codamostra;
            dogs << d.codamostra + QLatin1Char('[') + chain.join(QLatin1Char(' ')) + QLatin1Char(']');
        }
        shape << c.catboletim + QLatin1Char(':') + dogs.join(QLatin1Char(','));
    }
    // Only AM lists a dog: 3A101 with its repeat 3F101. DE shows with no dogs. RE is absent. 3E101
    // is absent because its repeat lies in inquiry 13.
    EXPECT_EQ(shape, (QStringList{QStringLiteral("AM:3A101[3A101 3F101]"), QStringLiteral("DE:")}));

    // Every district but the laboratory's when none is chosen: the centre, the nine districts and
    // the central level.
    const auto all = vetra::lab_results::readFollowUp(db(), 12, std::nullopt);
    // With no district given, the result has eleven blocks and never the code-10 one.
    EXPECT_EQ(all.size(), 11);
    for (const auto &d : all)
        EXPECT_NE(d.codJVX, 10);
}

TEST_P(SampleReports, FollowUpChainsCrossDistrictsAndTakeEverySampleOfAReachedCode)
{
    // 3A101's dog is sampled again in district 4000 (4A201), then back in 3000 (3A102); a second
    // sample coded 3A102 stands on bulletin 103, keyed last. 3E101 is repeated by 3C101.
    setSample(12, QStringLiteral("4A201"), QStringLiteral("codamostduvmon"), QStringLiteral("3A101"));
    setSample(12, QStringLiteral("3A102"), QStringLiteral("codamostduvmon"), QStringLiteral("4A201"));
    setSample(12, QStringLiteral("3C101"), QStringLiteral("codamostduvmon"), QStringLiteral("3E101"));
    // A second sample with the same code 3A102 is added on bulletin 103. Reaching the code 3A102
    // must bring in both rows.
    addSample({12, 3000, 103}, QStringLiteral("3A102"));
    // Keying order here is 3E101, 3A101, 4A201, 3A102, 3C101. It decides the order inside each
    // chain.
    const std::pair<const char *, int> keyed[] = {{"3E101", 0}, {"3A101", 1}, {"4A201", 2}, {"3A102", 3}, {"3C101", 4}};
    for (const auto &[code, minute] : keyed)
        keyedAt(12, QString::fromLatin1(code), minute);
    // The update touches only bulletin 103's 3A102, keying it at minute 5, after every other
    // sample. The two 3A102 rows therefore come out in a fixed order.
    execSql(db(), QStringLiteral("update zk740042 set dtdigsequencia = :t where numinca = 12 and numboletim = 103 and codamostra = '3A102'"),
            {{QStringLiteral("t"), QDateTime(QDate(2026, 4, 1), QTime(8, 5))}});

    // Each sample is printed with its collection day, which tells the two 3A102 rows apart (20/03
    // and 10/03).
    const auto chainText = [](const QList<FollowUpSample> &chain) {
        QStringList out;
        for (const FollowUpSample &s : chain)
            out << s.codamostra + QLatin1Char('@') + s.dtcoleta.toDate().toString(QStringLiteral("dd/MM"));
        return out.join(QLatin1Char(' '));
    };
    QStringList shape;
    for (const auto &district : vetra::lab_results::readFollowUp(db(), 12, std::nullopt)) {
        for (const auto &category : district.categories) {
            QStringList dogs;
            for (const auto &dog : category.dogs) {
                dogs << dog.codamostra + QLatin1Char('[') + chainText(dog.chain) + QLatin1Char(']');
                // The chain built by the district report must match the chain built alone from the
                // same first code, sample by sample.
                EXPECT_EQ(chainText(dog.chain), chainText(vetra::lab_results::followUpChain(db(), 12, dog.codamostra)));
            }
            // Categories are keyed by district code, so a chain crossing into 4000 is shown under
            // the district where it starts.
            shape << QStringLiteral("%1 %2:").arg(district.codJVX).arg(category.catboletim) + dogs.join(QLatin1Char(','));
        }
    }
    // The repeat in 4000 is no first sample there; both samples coded 3A102 follow 4A201.
    EXPECT_EQ(shape, (QStringList{QStringLiteral("3000 AM:3A101[3A101@10/03 4A201@10/03 3A102@20/03 3A102@10/03],"
                                                 "3E101[3E101@10/03 3C101@10/03]"),
                                  QStringLiteral("4000 AM:")}));

    // A sample nobody repeats is a chain of its own, however its code is typed.
    EXPECT_EQ(chainText(vetra::lab_results::followUpChain(db(), 12, QStringLiteral(" 3B101 "))), QStringLiteral("3B101@10/03"));
    // A code that matches no sample gives an empty chain rather than an error.
    EXPECT_TRUE(vetra::lab_results::followUpChain(db(), 12, QStringLiteral("9Z999")).isEmpty());
}

TEST_P(SampleReports, ReturnedSamplesPerDistrictAndTheSummaryOfEveryDistrict)
{
    // Samples are marked returned with the flag "1": three in inquiry 12 and 3A101 in inquiry 13.
    for (const auto &[inca, code] : QList<std::pair<int, QString>>{{12, QStringLiteral("3A102")},
                                                                    {12, QStringLiteral("3B101")},
                                                                    {12, QStringLiteral("4A201")},
                                                                    {13, QStringLiteral("3A101")}})
        setSample(inca, code, QStringLiteral("LabAmostraDevolvida"), QStringLiteral("1"));
    // The flag "0" does not count as returned, so 3C101 must stay out of every count.
    setSample(12, QStringLiteral("3C101"), QStringLiteral("LabAmostraDevolvida"), QStringLiteral("0"));

    // For inquiry 12 in district 3000, only 3B101 and 3A102 qualify. 4A201 belongs to 4000, 3A101
    // is returned only in inquiry 13, and 3C101 holds "0". 3B101 of bulletin 101 comes first,
    // although its code sorts after 3A102's.
    const auto rows = vetra::lab_results::returnedSamples(db(), 12, 3000);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).codamostra, QStringLiteral("3B101"));
    EXPECT_EQ(rows.at(0).numboletim, 101);
    // The returned list spells the address as "street type: street, number." with a colon and a
    // closing dot.
    EXPECT_EQ(rows.at(0).endereco, QStringLiteral("RUA: FLORES, 10."));
    EXPECT_EQ(rows.at(1).codamostra, QStringLiteral("3A102"));
    EXPECT_EQ(rows.at(1).resultamostra, QStringLiteral("MO"));
    // A district with no returned samples gives an empty list.
    EXPECT_TRUE(vetra::lab_results::returnedSamples(db(), 12, 2000).isEmpty());

    // The per-district counts hold only districts that have returned samples. Inquiry 12 gives
    // 3000 two samples and 4000 one; inquiry 13 gives 3000 one.
    const QMap<int, int> perDistrict = vetra::lab_results::returnedSamplesPerDistrict(db(), 12);
    EXPECT_EQ(perDistrict, (QMap<int, int>{{3000, 2}, {4000, 1}}));
    EXPECT_EQ(vetra::lab_results::returnedSamplesPerDistrict(db(), 13), (QMap<int, int>{{3000, 1}}));

    const auto one = vetra::lab_results::sampleReportDistricts(db(), 3000);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first().descricao, QStringLiteral("3000 - D. S. LESTE"));
    // Without a district, the summary lists eleven districts, starting with code 0 and never
    // including code 10.
    const auto all = vetra::lab_results::sampleReportDistricts(db(), std::nullopt);
    ASSERT_EQ(all.size(), 11);
    EXPECT_EQ(all.first().codJVX, 0);
    for (const auto &d : all)
        EXPECT_NE(d.codJVX, 10);
}

TEST_P(SampleReports, EuthanisedDogsOnceWithTheirLatestHistoryDate)
{
    // 3A101 of inquiry 12 gets two history rows, dated 1 and 10 April. Only the later date should
    // be reported, and the dog once.
    history(1, 12, 3000, 101, QStringLiteral("3A101"), QDate(2026, 4, 1));
    history(2, 12, 3000, 101, QStringLiteral("3A101"), QDate(2026, 4, 10));
    history(1, 12, 3000, 102, QStringLiteral("3A102"), QDate(2026, 4, 5));
    // The same code in inquiry 13 is a separate dog with its own date. A row in district 4000 must
    // stay out of a district-3000 report.
    history(1, 13, 3000, 101, QStringLiteral("3A101"), QDate(2026, 4, 7));
    history(1, 12, 4000, 201, QStringLiteral("4A201"), QDate(2026, 4, 7));

    // The window filters on the sample's collection date, not on the history date; the listing
    // shows the history date.
    const auto listed = [this](const QDate &from, const QDate &to) {
        QStringList out;
        for (const auto &d : vetra::lab_results::euthanisedDogs(db(), 3000, from, to))
            out << d.codamostra + QLatin1Char('@') + d.dtEutanasia.toDate().toString(QStringLiteral("dd/MM"));
        return out;
    };
    // March covers both collection dates. 3A101 appears once per inquiry, with 10/04 for inquiry
    // 12 and 07/04 for inquiry 13, and 3A102 with 05/04.
    EXPECT_EQ(listed(QDate(2026, 3, 1), QDate(2026, 3, 31)),
              (QStringList{QStringLiteral("3A101@10/04"), QStringLiteral("3A101@07/04"), QStringLiteral("3A102@05/04")}));
    // The end day counts whole; other collection dates stay out.
    EXPECT_EQ(listed(QDate(2026, 3, 20), QDate(2026, 3, 20)), (QStringList{QStringLiteral("3A102@05/04")}));
    // From 21 March on, no sample was collected, so the list is empty even though every history
    // date falls in April.
    EXPECT_TRUE(listed(QDate(2026, 3, 21), QDate(2026, 3, 31)).isEmpty());

    const auto dogs = vetra::lab_results::euthanisedDogs(db(), 3000, QDate(2026, 3, 10), QDate(2026, 3, 10));
    ASSERT_EQ(dogs.size(), 1);
    // The euthanised list spells the address as "street type street Nºnumber " with a trailing
    // space. This differs from the returned-samples format.
    EXPECT_EQ(dogs.first().endereco, QStringLiteral("RUA FLORES Nº10 "));
    EXPECT_EQ(dogs.first().dtcoleta.toDate(), QDate(2026, 3, 10));
}

// Each SampleReports test runs once per engine that allEngines yields, and engineName names the
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, SampleReports, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
