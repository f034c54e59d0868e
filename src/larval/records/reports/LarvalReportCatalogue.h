#pragma once
// The numbered larval reports: for each number, the report form, how its parameter dialog is set
// (period, positivity, district list), the file of its text copy and what builds it. The main
// menu and TfrmParam342 dispatch through this table.

#include "larval/records/reports/LarvalReportDocument.h"

#include <functional>

namespace vetra::larval {

using LarvalReportBuilder = std::function<LarvalReportDocument(vetra::db::Database &, const LarvalReportChoice &)>;

struct LarvalReportEntry
{
    enum class Dialog { None, Param342, Param391 };  // None: the menu opens the report at once
    enum class Period { Off, Survey, Treatment };    // the period group and where its dates come from
    enum class Districts { On, Off, NineOnly };      // the district list: enabled, disabled, the nine only

    int number = 0;
    QString form;          // the report form's class name
    Dialog dialog = Dialog::Param342;
    Period period = Period::Off;
    bool positivity = false;
    Districts districts = Districts::On;
    QString textFile;      // file name in the export folder; empty: no text copy
    LarvalReportBuilder build;

    // Whether the report reads the current treatment (vNridetra) rather than the survey.
    bool treatment() const;
};

// Every number of the menu table, 300 to 397 with 3612 and 3732.
const QList<LarvalReportEntry> &larvalReportEntries();
// The entry of a number; nullptr for a number the table does not hold.
const LarvalReportEntry *larvalReportEntry(int number);
// The entry of a report form's class name; nullptr when none.
const LarvalReportEntry *larvalReportForm(const QString &form);

} // namespace vetra::larval
