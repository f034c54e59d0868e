#pragma once
// A small survey for the numbered larval reports, on either engine: survey 3 of March 2026 with
// three bulletins in two districts, their properties, exams, one concluded block and the
// registers the reports read (areas, blocks, staff, deposit types).
//
//   bulletin 1: district 2000, area 2001, agent 41, 05/03/2026, typist 41
//     property 1 block 00012 "R" sample, property 2 block 00012 "PE" sample (tube: 3 Aedes aegypti),
//     property 3 block 00013 "C" no sample
//   bulletin 2: district 2000, area 2001, agent 41, 06/03/2026, typist 42
//     property 1 block 00012 "R" sample, property 2 block 00014 "PC" sample (tube: 2 Aedes albopictus)
//   bulletin 3: district 3000, area 3001, agent 91, 05/03/2026, typist 91
//     property 1 block 00050 "R" sample (tube: 1 other larva)
//   concluded: block 00012 of district 2000, area 2001, on 06/03/2026

#include "support/StaffFixture.h"
#include "support/TestDatabase.h"

#include "larval/records/reports/LarvalReportDocument.h"

#include <QDate>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vetra::test {

class LarvalReportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const auto &[district, area, name] : {std::tuple{2000, 2001, "VILA NOVA"}, std::tuple{2000, 2002, "JARDIM"},
                                                   std::tuple{3000, 3001, "LESTE A"}})
            sql(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab, nrantaab) values (:d, :a, :n, 'X')"),
                {{"d", district}, {"a", area}, {"n", QString::fromLatin1(name)}});
        for (const auto &[district, area, block] :
             {std::tuple{2000, 2001, "00012"}, std::tuple{2000, 2001, "00013"}, std::tuple{2000, 2001, "00014"},
              std::tuple{2000, 2002, "00099"}, std::tuple{3000, 3001, "00012"}, std::tuple{3000, 3001, "00050"}})
            sql(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, cdzonctm, nrsetcen, nrsetctm) "
                               "values (:d, :a, :b, 'Z1', '310', 7)"),
                {{"d", district}, {"a", area}, {"b", QString::fromLatin1(block)}});
        for (const auto &[code, name, district] : {std::tuple{41, "MARTA", 2000}, std::tuple{42, "CHEFE SUL", 2000},
                                                   std::tuple{91, "PEDRO", 3000}})
            sql(QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, tpvinsan, nridedis, cdatisan) "
                               "values (:c, :n, 'EFETIVO', :d, 'OPE')"),
                {{"c", code}, {"n", QString::fromLatin1(name)}, {"d", district}});
        for (const auto &[code, name] : {std::pair{1, "PNEU"}, std::pair{2, "VASO"}})
            sql(QStringLiteral("insert into zk740020 (nridedep, dsidedep) values (:c, :n)"),
                {{"c", code}, {"n", QString::fromLatin1(name)}});

        bulletin(1, 2000, 2001, 41, QDate(2026, 3, 5), 41);
        bulletin(2, 2000, 2001, 41, QDate(2026, 3, 6), 42);
        bulletin(3, 3000, 3001, 91, QDate(2026, 3, 5), 91);
        property(1, 1, "00012", "R", "Sim");
        property(1, 2, "00012", "PE", "Sim");
        property(1, 3, "00013", "C", "Não");
        property(2, 1, "00012", "R", "Sim");
        property(2, 2, "00014", "PC", "Sim");
        property(3, 1, "00050", "R", "Sim");
        exam(1, 2, 1, 1, 3, 0, 0);
        exam(2, 2, 1, 2, 0, 2, 0);
        exam(3, 1, 1, 1, 0, 0, 1);
        sql(QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                           "values (1, 3, 2000, 2001, '00012', :d)"),
            {{"d", QDate(2026, 3, 6)}});
    }

    void sql(const QString &statement, const QVariantMap &values = {}) { execSql(db(), statement, values); }

    void bulletin(int number, int district, int area, int agent, const QDate &day, int typist)
    {
        sql(QStringLiteral("insert into zk740002 (nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridetur, cdsupati, "
                           "nridesep, dtreaati, cddigati, dtdigati) values (3, :n, :d, :a, :g, 7, 42, 10, :t, :y, :t)"),
            {{"n", number}, {"d", district}, {"a", area}, {"g", agent}, {"t", day}, {"y", typist}});
    }
    void property(int bulletinNumber, int sequence, const char *block, const char *type, const char *sample)
    {
        sql(QStringLiteral("insert into zk740003 (nridepes, nrideati, nrideamo, cdquactm, tpuniamo, tpexiamo) "
                           "values (3, :b, :s, :q, :t, :e)"),
            {{"b", bulletinNumber}, {"s", sequence}, {"q", QString::fromLatin1(block)}, {"t", QString::fromLatin1(type)},
             {"e", QString::fromUtf8(sample)}});
    }
    void exam(int bulletinNumber, int sequence, int tube, int deposit, int aegypti, int albopictus, int others)
    {
        sql(QStringLiteral("insert into zk740004 (nridepes, nrideati, nrideamo, nrideexa, nridedep, nrlarexa, idlocexa, "
                           "nraegexa, nralbexa, nroutexa) values (3, :b, :s, :t, :d, :l, 0, :ae, :al, :o)"),
            {{"b", bulletinNumber}, {"s", sequence}, {"t", tube}, {"d", deposit}, {"l", aegypti + albopictus + others},
             {"ae", aegypti}, {"al", albopictus}, {"o", others}});
    }

    // Treatment 5 in district 2000, area 2001, streets 100 "RUA DAS FLORES" and 200 "AV BRASIL":
    //   bulletin 1, agent 41 MARTA: place 1 block 00012 "R" refused at RUA DAS FLORES 10 "FUNDOS",
    //     place 2 block 00013 "C" closed at RUA DAS FLORES 20, place 3 block 00014 "R" treated
    //   bulletin 2, agent 42 CHEFE SUL: place 1 block 00012 "R" at AV BRASIL 5 already rescued ("S"),
    //     place 2 block 00013 "TB" refused at AV BRASIL 7
    //   bulletin 3, agent 91 PEDRO, district 3000: place 1 refused at AV BRASIL 9
    void addTreatment()
    {
        sql(QStringLiteral("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (100, 'RUA', 'DAS FLORES')"));
        sql(QStringLiteral("insert into zsci.zsci0090 (cdidelgr, ctidelgr, nmidelgr) values (200, 'AV', 'BRASIL')"));
        treatmentBulletin(1, 2000, 2001, 41);
        treatmentBulletin(2, 2000, 2001, 42);
        treatmentBulletin(3, 3000, 3001, 91);
        place(1, 1, "00012", "R", "Rec", 100, 10, "FUNDOS", "R");
        place(1, 2, "00013", "C", "Fec", 100, 20, "", "F");
        place(1, 3, "00014", "R", nullptr, 0, 0, "", nullptr);
        place(2, 1, "00012", "R", "Rec", 200, 5, "", "S");
        place(2, 2, "00013", "TB", "Rec", 200, 7, "", "R");
        place(3, 1, "00050", "R", "Rec", 200, 9, "", "R");
    }
    void treatmentBulletin(int number, int district, int area, int agent)
    {
        sql(QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, "
                           "nridesep, cdsupatt, dtreaatt, cddigatt) values (5, :n, :d, 'F  ', :a, :g, 1, 14, 42, :t, :g)"),
            {{"n", number}, {"d", district}, {"a", area}, {"g", agent}, {"t", QDate(2026, 4, 2)}});
    }
    // A treated place; a pendency gives it an address with its situation.
    void place(int bulletinNumber, int sequence, const char *block, const char *type, const char *pendency, int street,
               int house, const char *complement, const char *situation)
    {
        sql(QStringLiteral("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc, cdpenloc) "
                           "values (5, :b, :s, :q, :t, 1, 0, :p)"),
            {{"b", bulletinNumber}, {"s", sequence}, {"q", QString::fromLatin1(block)}, {"t", QString::fromLatin1(type)},
             {"p", pendency ? QVariant(QString::fromLatin1(pendency)) : QVariant()}});
        if (!situation)
            return;
        sql(QStringLiteral("insert into zk740013 (nridetra, nrideatt, nrideloc, nridelog, nrendent, dscoment, tpsitent) "
                           "values (5, :b, :s, :l, :h, :c, :x)"),
            {{"b", bulletinNumber}, {"s", sequence}, {"l", street}, {"h", house}, {"c", QString::fromLatin1(complement)},
             {"x", QString::fromLatin1(situation)}});
    }
    // The treatment's choice for one area of district 2000; agent -1 for every agent.
    static larval::LarvalReportChoice rescueChoice(int number, int area = 2001, int agent = -1)
    {
        larval::LarvalReportChoice c;
        c.number = number;
        c.campaign = 5;
        c.campaignLabel = QStringLiteral("BLOQUEIO ABRIL");
        c.campaignStart = QStringLiteral("01/04/2026");
        c.campaignEnd = QStringLiteral("30/04/2026");
        c.districtEntry = QStringLiteral("2000 - D. S. SUL");
        c.districtFirst = c.districtLast = 2000;
        c.area = area;
        c.areaDescription = area == 2001 ? QStringLiteral("VILA NOVA") : QStringLiteral("JARDIM");
        c.agent = agent;
        return c;
    }

    // A report's choice: the campaign with its label and period, the district list's entry and the
    // dialog's period.
    static larval::LarvalReportChoice choiceOf(int number, int campaign, const QString &label, const QString &campaignStart,
                                               const QString &campaignEnd, const QString &districtEntry,
                                               const QString &start, const QString &end)
    {
        larval::LarvalReportChoice c;
        c.number = number;
        c.campaign = campaign;
        c.campaignLabel = label;
        c.campaignStart = campaignStart;
        c.campaignEnd = campaignEnd;
        c.districtEntry = districtEntry;
        c.districtIndex = districtEntry.left(1).toInt();
        const auto [first, last] = larval::districtRange(districtEntry);
        c.districtFirst = first;
        c.districtLast = last;
        c.startText = start;
        c.endText = end;
        c.userDistrict = QStringLiteral("0000");
        return c;
    }

    // The survey's choice for all districts (or one) over March 2026.
    static larval::LarvalReportChoice surveyChoice(int number, const QString &districtEntry = QStringLiteral("0000 - Todos Distritos"),
                                                   larval::Species species = larval::Species::Aegypti)
    {
        larval::LarvalReportChoice c = choiceOf(number, 3, QStringLiteral("LIRAa MARÇO"), QStringLiteral("01/03/2026"),
                                                QStringLiteral("31/03/2026"), districtEntry, QStringLiteral("01/03/2026"),
                                                QStringLiteral("31/03/2026"));
        c.species = species;
        return c;
    }

    // A text copy's lines joined by ';' as the file holds them.
    static QStringList joined(const QList<QStringList> &lines)
    {
        QStringList out;
        for (const QStringList &l : lines)
            out << l.join(QLatin1Char(';'));
        return out;
    }
};

} // namespace vetra::test

// The district entries of the report dialog for the fixture's two districts.
namespace vetra::test::larval_districts {

inline const QString sul = QStringLiteral("2000 - D. S. SUL");
inline const QString leste = QStringLiteral("3000 - D. S. LESTE");

} // namespace vetra::test::larval_districts
