#pragma once
// What every report of the laboratory's RIC family prints at its top, and the members that print
// nothing else.

#include "platform/report/PageModel.h"
#include "platform/report/ReportPreview.h"

#include <QDateTime>
#include <QString>

namespace vetra::report {
class Band;
}

namespace vetra::lab_intake {

// "Zelmora - Vetra", the server's date and time, the report's code and its title; returns the
// height used, where the band's further items start.
double addRicHeading(vetra::report::Band &band, double width, const QString &code, const QString &title,
                     const QDateTime &serverNow);

// One page with the heading alone.
vetra::report::PageModel ricHeadingOnly(const QString &code, const QString &title, const QDateTime &serverNow);

// A member whose form holds no data: its heading, one page.
class RicHeadingReport : public vetra::report::ReportPreview
{
    Q_OBJECT

public:
    RicHeadingReport(const QString &code, const QString &title, QWidget *parent = nullptr);
};

} // namespace vetra::lab_intake
