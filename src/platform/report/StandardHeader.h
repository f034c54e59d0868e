#pragma once
// The page headers every report of the program carries.

#include "platform/report/Report.h"

#include <QDate>

namespace vetra::report {

// Product names, maker, the report's code and title, the print date (the
// server's, passed in) and "Pag.:" with the page number, then a rule. Returns the
// page header band, whose height is where further items (column headings) can start.
Band &addStandardPageHeader(Report &report, const QString &code, const QString &title, const QDate &date);

// The laboratory's variant: "SECRETARIA MUNICIPAL DE SAÚDE" and
// "LABORATÓRIO DE ZOONOSES - KOLVA" above the code, title, date and page number.
Band &addLaboratoryPageHeader(Report &report, const QString &code, const QString &title, const QDate &date);

} // namespace vetra::report
