#pragma once
// The district reports of the sample dialog print lines of text: a header per page (print date,
// "Vetra - Zelmora", the report's code, "KIRVANTE", its title and the parameter lines), then per
// district a new page that starts with the district's name, and under it bold and plain lines.

#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QPageLayout>

namespace vetra::lab_results {

class LineReport
{
public:
    LineReport(const QString &code, const QString &title, QPageLayout::Orientation orientation, const QDateTime &printed);

    // Lines under the title on every page (inquiry, period).
    void addHeaderLine(const QString &text);
    // Starts a district: a new page (after the first) headed by its name.
    void startDistrict(const QString &name);
    void addLine(const QString &text, bool bold = false);
    // Lines after the last district, on a page of their own, ending with the page number.
    void startSummary();

    vetra::report::PageModel layout() const;

private:
    struct Line
    {
        int district;
        QString districtName;
        QString text;
        bool bold;
    };
    QString m_code;
    QString m_title;
    QPageLayout::Orientation m_orientation;
    QDateTime m_printed;
    QStringList m_headerLines;
    QList<Line> m_lines;
    int m_district = -1;
    QString m_districtName;
};

} // namespace vetra::lab_results
