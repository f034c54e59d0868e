/*
 * Holds the table of numbered larval reports and the lookups over it. makeEntries lists every
 * report once through the entry helper, and larvalReportEntries builds that list on its first call
 * and keeps it for the rest of the program. larvalReportEntry and larvalReportForm scan the list
 * in order and hand back pointers into it, so callers never own or free what they get. treatment()
 * decides from a fixed list of numbers, not from the entry's period setting.
 */
#include "larval/records/reports/LarvalReportCatalogue.h"

#include "larval/records/reports/LarvalReportBlocks.h"
#include "larval/records/reports/LarvalReportCounts.h"
#include "larval/records/reports/LarvalReportListings.h"
#include "larval/records/reports/LarvalReportPendency.h"
#include "larval/records/reports/LarvalReportPositives.h"
#include "larval/records/reports/LarvalReportProduction.h"
#include "larval/records/reports/LarvalReportRescue.h"
#include "larval/records/reports/LarvalReportTreatmentBlocks.h"
#include "larval/records/reports/LarvalReportTreatmentProduction.h"
#include "larval/records/reports/LarvalReportTreated.h"

namespace vetra::larval {

namespace {

using E = LarvalReportEntry;
using D = E::Dialog;
using P = E::Period;
using L = E::Districts;

// Packs one table row, reading the form and text file names as Latin-1. An empty textFile stands
// for a report with no text copy, and a builder left out stays an empty std::function.
E entry(int number, const char *form, D dialog, P period, bool positivity, L districts, const char *textFile,
        LarvalReportBuilder build = {})
{
    E e;
    e.number = number;
    e.form = QString::fromLatin1(form);
    e.dialog = dialog;
    e.period = period;
    e.positivity = positivity;
    e.districts = districts;
    e.textFile = QString::fromLatin1(textFile);
    e.build = std::move(build);
    return e;
}

// The rows are in menu order rather than numeric order (341 sits after 343). Each number and each
// form name appears once, so both lookups find at most one match. Form names keep their mixed
// case, TFrmRela and TfrmRela, and the form lookup compares them exactly.
QList<E> makeEntries()
{
    return {
        entry(300, "TFrmRela300", D::None, P::Off, false, L::Off, "", listing300),
        entry(301, "TFrmRela301", D::Param342, P::Off, false, L::On, "arquivo_301.txt", listing301),
        entry(302, "TFrmRela302", D::Param391, P::Off, false, L::On, "arquivo_302.txt", listing302),
        entry(303, "TFrmRela303_2", D::Param342, P::Off, true, L::NineOnly, "", listing303),
        entry(304, "TFrmRela304", D::None, P::Off, false, L::Off, "arquivo_304.txt", listing304),
        entry(320, "TfrmRela320", D::None, P::Off, false, L::Off, "arquivo_320.txt", listing320),
        entry(321, "TFrmRela321", D::None, P::Off, false, L::Off, "arquivo_321.txt", listing321),
        entry(322, "TFrmRela322", D::None, P::Off, false, L::Off, "arquivo_322.txt", listing322),
        entry(323, "TFrmRela323", D::None, P::Off, false, L::Off, "arquivo_323.txt", listing323),
        entry(340, "TfrmRela340", D::Param342, P::Off, true, L::On, "Arquivo_340.txt", blocks340),
        entry(343, "TfrmRela343", D::Param342, P::Off, true, L::On, "Arquivo_343.txt", blocks343),
        entry(341, "TfrmRela341", D::Param342, P::Survey, false, L::On, "Arquivo_341.txt", counts341),
        entry(344, "TfrmRela344", D::Param342, P::Off, true, L::On, "Arquivo_344.txt", blocks344),
        entry(397, "TfrmRela397", D::Param342, P::Survey, true, L::On, "arquivo_397.txt", production397),
        entry(360, "TfrmRela360", D::Param342, P::Off, true, L::On, "arquivo_360.txt", blocks360),
        entry(3612, "TfrmRela361_2", D::Param342, P::Survey, true, L::Off, "", counts3612),
        entry(361, "TfrmRela361", D::Param342, P::Survey, true, L::On, "arquivo_361.txt", counts361),
        entry(362, "TfrmRela362", D::Param342, P::Survey, false, L::On, "arquivo_362.txt", positives362),
        entry(363, "TfrmRela363", D::Param342, P::Survey, true, L::On, "arquivo_363.txt", counts363),
        entry(364, "TfrmRela364", D::Param342, P::Survey, true, L::On, "arquivo_364.txt", counts364),
        entry(365, "TfrmRela365", D::Param342, P::Survey, true, L::On, "arquivo_365.txt", blocks365),
        entry(366, "TfrmRela366", D::Param342, P::Off, false, L::On, "Arquivo_366.txt", positives366),
        entry(395, "TfrmRela395", D::Param342, P::Off, true, L::On, "Arquivo_395.txt", production395),
        entry(350, "TfrmRela350", D::Param342, P::Off, true, L::On, "Arquivo_350.txt", treatmentBlocks350),
        entry(353, "TfrmRela353", D::Param342, P::Off, true, L::On, "Arquivo_353.txt", treatmentBlocks353),
        entry(354, "TfrmRela354", D::Param342, P::Off, true, L::On, "Arquivo_354.txt", treatmentBlocks354),
        entry(367, "TfrmRela367", D::Param342, P::Treatment, false, L::On, "arquivo_367.txt", treatmentProduction367),
        entry(351, "TfrmRela351", D::Param342, P::Treatment, false, L::On, "Arquivo_351.txt", treated351),
        entry(3732, "TfrmRela373_2", D::Param342, P::Treatment, false, L::Off, "", treated3732),
        entry(373, "TfrmRela373", D::Param342, P::Treatment, false, L::On, "arquivo_373.txt", treated373),
        entry(374, "TfrmRela374", D::Param342, P::Treatment, true, L::On, "Arquivo_374.txt", pendency374),
        entry(375, "TfrmRela375", D::Param342, P::Treatment, false, L::On, "Arquivo_375.txt", consumption375),
        entry(376, "TfrmRela376", D::Param342, P::Treatment, true, L::On, "Arquivo_376.txt", rescue376),
        entry(392, "TfrmRela392", D::Param391, P::Off, false, L::On, "", rescue392),
        entry(393, "TfrmRela393", D::Param391, P::Off, false, L::On, "", rescue393),
        entry(396, "TfrmRela396", D::Param342, P::Treatment, true, L::On, "Arquivo_396.txt", treatmentProduction396),
    };
}

} // namespace

bool LarvalReportEntry::treatment() const
{
    // This is not derived from the period field. 350, 353 and 354 have no period group yet read
    // the treatment, 3612 has a survey period and is left out, and 3732 is in.
    static const QList<int> treatmentNumbers{350, 351, 353, 354, 367, 373, 3732, 374, 375, 376, 392, 393, 396};
    return treatmentNumbers.contains(number);
}

const QList<LarvalReportEntry> &larvalReportEntries()
{
    // Built once, on the first call, and never changed afterwards, which keeps the pointers handed
    // out by the two lookups valid.
    static const QList<LarvalReportEntry> entries = makeEntries();
    return entries;
}

const LarvalReportEntry *larvalReportEntry(int number)
{
    // Linear scan over the whole table; for example, 3612 finds the counts3612 row, while 3610
    // falls through to nullptr.
    for (const LarvalReportEntry &e : larvalReportEntries())
        if (e.number == number)
            return &e;
    return nullptr;
}

const LarvalReportEntry *larvalReportForm(const QString &form)
{
    // Exact, case-sensitive match: "TfrmRela301" returns nullptr because the table holds
    // "TFrmRela301".
    for (const LarvalReportEntry &e : larvalReportEntries())
        if (e.form == form)
            return &e;
    return nullptr;
}

} // namespace vetra::larval
