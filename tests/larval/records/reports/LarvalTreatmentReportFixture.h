#pragma once
// The small survey of LarvalReportTest with its treatment 5 (see addTreatment there), and what the
// treatment reports' tests add around it: concluded blocks, a second treatment's bulletin and the
// treatment's choice for a district entry and a dialog period.

#include "larval/LarvalReportFixture.h"

namespace vetra::test {

class LarvalTreatmentReportTest : public LarvalReportTest
{
protected:
    void SetUp() override
    {
        LarvalReportTest::SetUp();
        addTreatment();
    }

    // A block concluded within a campaign of a kind (1 survey, 2 treatment).
    void concluded(int kind, int campaign, int district, int area, const char *block, const QDate &day)
    {
        sql(QStringLiteral("insert into zk740009 (tpidemod, nrideser, nridedis, nrideaab, cdquactm, dtfimqua) "
                           "values (:k, :c, :d, :a, :b, :t)"),
            {{"k", kind}, {"c", campaign}, {"d", district}, {"a", area}, {"b", QString::fromLatin1(block)}, {"t", day}});
    }

    // Bulletin 1 of treatment 6 in an area of district 2000, typed by 41 on the work date of
    // treatment 5's bulletins, with one "R" place in a block.
    void otherTreatmentPlace(int area, const char *block)
    {
        sql(QStringLiteral("insert into zk740011 (nridetra, nrideatt, nridedis, tpidetra, nrideaab, cdauxsan, nridetur, "
                           "nridesep, cdsupatt, dtreaatt, cddigatt, dtdigatt) "
                           "values (6, 1, 2000, 'F  ', :a, 41, 1, 14, 42, :t, 41, :t)"),
            {{"a", area}, {"t", QDate(2026, 4, 2)}});
        sql(QStringLiteral("insert into zk740012 (nridetra, nrideatt, nrideloc, cdquactm, tpuniloc, qtlarloc, qtaduloc) "
                           "values (6, 1, 1, :b, 'R', 1, 0)"),
            {{"b", QString::fromLatin1(block)}});
    }

    // Treatment 5 "BLOQUEIO ABRIL" of April 2026, a district entry and the dialog's period.
    static larval::LarvalReportChoice treatmentChoice(int number,
                                                      const QString &districtEntry = QStringLiteral("0000 - Todos Distritos"),
                                                      const QString &start = QStringLiteral("01/04/2026"),
                                                      const QString &end = QStringLiteral("30/04/2026"))
    {
        return choiceOf(number, 5, QStringLiteral("BLOQUEIO ABRIL"), QStringLiteral("01/04/2026"),
                        QStringLiteral("30/04/2026"), districtEntry, start, end);
    }
};

} // namespace vetra::test
