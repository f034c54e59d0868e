#pragma once
// What every numbered larval report shares: the choices it is run with (campaign, district range,
// period, species), the number formats, the district and unit-type columns, and the document a
// report builds from its SQL aggregates: the printed rows and the lines of its text copy. The
// screens lay the document out on pages and write the text copy; the figures live here.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace vetra::db {
class Database;
}

namespace vetra::larval {

// The positivity choice: which count of zk740004 makes an exam positive.
enum class Species { Aegypti = 0, Albopictus = 1, Others = 2 };

// "nraegexa", "nralbexa", "nroutexa".
QString speciesColumn(Species species);
// "Aedes aegypti", "Aedes albopictus", "Outros".
QString speciesName(Species species);

// The values a numbered report is run with: what its dialog chose and the session's campaign.
struct LarvalReportChoice
{
    int number = 0;
    int campaign = 0;            // vNridepes (survey reports) or vNridetra (treatment reports)
    QString campaignLabel;       // vDsidepes or vDsidetra
    QString campaignStart;       // vDtinipes or vDtinitra, "dd/mm/yyyy"
    QString campaignEnd;
    int districtIndex = 0;       // entry of the district list; 0 is "0000 - Todos Distritos"
    QString districtEntry;       // the entry's text
    int districtFirst = 1000;    // the district range the queries compare nridedis with
    int districtLast = 9000;
    QString startText;           // the dialog's period as typed, "dd/mm/yyyy"
    QString endText;
    Species species = Species::Aegypti;
    QString userDistrict;        // vNridedis2
    int userDistrictDigit = 0;   // vIndDistrito
    // The rescue dialog's choice: the area row and, per agent, the agent (-1 for all).
    int area = 0;
    QString areaDescription;
    int agent = -1;

    // Start at 00:00 and end at 23:59 of the typed period; null when the text is no date.
    QDateTime periodStart() const;
    QDateTime periodEnd() const;
    // " Período " + start + " a " + end.
    QString dialogPeriodLabel() const { return periodLabel(startText, endText); }
    QString campaignPeriodLabel() const { return periodLabel(campaignStart, campaignEnd); }
    static QString periodLabel(const QString &start, const QString &end);
    // Whether the chosen entry is "0000 - Todos Distritos" (every health district).
    bool allDistricts() const { return districtEntry.left(4).toInt() == 0; }
};

// The district range of a list entry: the entry's own code for one district, 1000 to 9000 for
// "0000 - Todos Distritos".
std::pair<int, int> districtRange(const QString &entry);

// The figure format of the reports: thousands separator ".", two decimals after ",", the value
// first rounded to five significant digits (12.5 -> "12,50", 123456.7 -> "123.460,00").
QString figure(double value);
// numerator / denominator (× factor) as a figure; fallback when the division is not possible.
QString ratioFigure(double numerator, double denominator, const QString &fallback, double factor = 1);
// A printed figure read back as a number ("1.234,50" -> 1234.5).
double figureValue(const QString &text);

// A district as a report band shows it: the dialog's entry ("2000 - D. S. ...") for 1000 to 9000,
// the number itself for any other code.
QString districtLabel(int code);
// "D. S. " and the district's name for 1000 to 9000; empty for other codes.
QString districtShortLabel(int code);
// "0000 - Todos Distritos" and the nine health districts: the list of the report dialog.
QStringList reportDistrictEntries();

// The unit-type column of a zk740003/zk740012 type by its first character: "R" 0, "C" 1, "T" 2,
// "P" 3, "O" 4, "." 5; -1 for any other.
int unitColumn(const QString &type);
// The six column titles in that order: "R", "C", "TB", "PE", "Out", "Sub".
QStringList unitColumnTitles();

// A value as a band prints it: null empty, dates "dd/mm/yyyy" (with the time when it has one),
// numbers without grouping.
QString printed(const QVariant &value);
// The first ten characters of a printed date.
QString shortDate(const QVariant &value);

// One cell of a printed row: its text, width in mm and alignment.
struct LarvalReportCell
{
    QString text;
    double width = 20;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct LarvalReportRow
{
    enum class Kind {
        Heading, // a group's label: a district, an area
        Titles,  // column titles; repeated at the top of a new page while they are the current ones
        Detail,
        Footer,  // totals
    };
    Kind kind = Kind::Detail;
    QList<LarvalReportCell> cells;
    bool newPage = false; // starts on a new page
};

// A report as built from its data, before it is laid out on pages.
struct LarvalReportDocument
{
    QString code;          // "ZK740340"
    QString title;
    QString previewTitle;  // the preview window's; the title when empty
    QString campaignLabel; // may be empty
    QString periodLabel;   // may be empty
    QStringList headerLines; // printed under the title on every page
    bool landscape = false;
    bool a4 = false;       // Letter otherwise
    bool repeatTitles = true;
    QString pageFooter = QStringLiteral("Página");
    bool textCopy = true;  // false: this generation creates no text copy
    QList<LarvalReportRow> rows;
    QList<QStringList> text; // the text copy, one line per printed detail row

    LarvalReportRow &add(LarvalReportRow::Kind kind, const QList<LarvalReportCell> &cells, bool newPage = false);
    LarvalReportRow &heading(const QString &label, double width = 190);
    LarvalReportRow &titles(const QList<LarvalReportCell> &cells) { return add(LarvalReportRow::Kind::Titles, cells); }
    LarvalReportRow &detail(const QList<LarvalReportCell> &cells) { return add(LarvalReportRow::Kind::Detail, cells); }
    LarvalReportRow &footer(const QList<LarvalReportCell> &cells) { return add(LarvalReportRow::Kind::Footer, cells); }
    LarvalReportRow &footer(const QString &label, double width = 190);
    void textLine(const QStringList &values) { text << values; }

    // Every detail row's cells, in order (tests and the inspection of a report).
    QList<QStringList> detailCells() const;
    // The texts of the rows of a kind, their cells joined by a space.
    QStringList rowTexts(LarvalReportRow::Kind kind) const;
};

// The per-agent figures of a group (area, district, whole report) of the agent reports (341, 351):
// agents, days worked, units counted, PE units and the sum of the agents' printed yields.
struct LarvalAgentFigures
{
    qint64 agents = 0;
    qint64 days = 0;
    qint64 units = 0;
    qint64 pe = 0;
    double yieldSum = 0; // the yields as printed, so their rounding is what adds up

    void add(const LarvalAgentFigures &o)
    {
        agents += o.agents;
        days += o.days;
        units += o.units;
        pe += o.pe;
        yieldSum += o.yieldSum;
    }
    // The mean of the agents' printed yields, not units over days; "0,00" without a day.
    QString meanYield() const;
};

// The campaign (pnridepes), the district range (pdisini, pdisfim) and, when asked, the dialog's
// period (pdtini, pdtfim) as a report's statements bind them.
QVariantMap reportBinds(const LarvalReportChoice &choice, bool period = false);
// The same for the treatment reports: the campaign binds as pnridetra.
QVariantMap treatmentBinds(const LarvalReportChoice &choice, bool period = false);
// A document with the code, title, campaign label and the campaign's period label.
LarvalReportDocument reportDocument(const QString &code, const QString &title, const LarvalReportChoice &choice);

// Cells of equal width from texts, first one left-aligned and the rest right-aligned.
QList<LarvalReportCell> cellsOf(const QStringList &texts, const QList<double> &widths);

// The rows of a statement run with bound values on the main connection, values as the query gives
// them (dates as QDate/QDateTime).
QList<QVariantList> selectRows(vetra::db::Database &db, const QString &sql, const QVariantMap &binds = {});
// The first value of the first row; null when there is none.
QVariant selectValue(vetra::db::Database &db, const QString &sql, const QVariantMap &binds = {});

// The lists a report of one district is asked for (391): its sanitary agents by name (code,
// name, bond, activity) and its areas of coverage by number (number, name, former number, km²).
QList<QVariantList> districtAgentRows(vetra::db::Database &db, int district);
QList<QVariantList> districtAreaRows(vetra::db::Database &db, int district);

} // namespace vetra::larval
