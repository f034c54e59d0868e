/*
 * Shared building blocks for the numbered larval reports. It maps a species to its exam column and
 * name, turns the dialog's typed period into bounds, prints figures in the reports' comma-decimal
 * style, and labels districts and unit types. It also appends printed rows to a
 * LarvalReportDocument. The maps from reportBinds or treatmentBinds feed selectRows and
 * selectValue, and printed and figure turn the returned values into cell texts for add and its
 * shorthands. Rows keep the order they were added in, which detailCells and rowTexts read back.
 */
#include "larval/records/reports/LarvalReportDocument.h"

#include "platform/db/Query.h"
#include "platform/report/ValueFormat.h"
#include "registers/records/territory/HealthDistricts.h"

#include <cmath>

namespace vetra::larval {

QString speciesColumn(Species species)
{
    // Aegypti breaks out of the switch, so it and any value outside the enum fall to the aegypti
    // return; speciesName does the same.
    switch (species) {
    case Species::Albopictus:
        return QStringLiteral("nralbexa");
    case Species::Others:
        return QStringLiteral("nroutexa");
    case Species::Aegypti:
        break;
    }
    return QStringLiteral("nraegexa");
}

QString speciesName(Species species)
{
    switch (species) {
    case Species::Albopictus:
        return QStringLiteral("Aedes albopictus");
    case Species::Others:
        return QStringLiteral("Outros");
    case Species::Aegypti:
        break;
    }
    return QStringLiteral("Aedes aegypti");
}

namespace {

QDate dayOf(const QString &text)
{
    // Surrounding spaces are dropped before parsing. Text that is not day/month/four-digit year,
    // or names an impossible day, gives an invalid QDate, which the period methods turn into a
    // null QDateTime.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QDateTime LarvalReportChoice::periodStart() const
{
    const QDate d = dayOf(startText);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QDateTime LarvalReportChoice::periodEnd() const
{
    const QDate d = dayOf(endText);
    return d.isValid() ? QDateTime(d, QTime(23, 59)) : QDateTime();
}

QString LarvalReportChoice::periodLabel(const QString &start, const QString &end)
{
    return QStringLiteral(" Período ") + start + QStringLiteral(" a ") + end;
}

std::pair<int, int> districtRange(const QString &entry)
{
    const int code = entry.left(4).toInt();
    if (code == 0)
        return {1000, 9000};
    return {code, code};
}

QString figure(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0,00");
    if (value != 0) {
        // Rounds to five significant digits. For 0.123456 the magnitude is -1 and the scale is
        // 10^5, so 12345.6 rounds to 12346 and the value becomes 0.12346, which prints as "0,12".
        // Zero skips this because log10(0) is not finite.
        const double magnitude = std::floor(std::log10(std::fabs(value)));
        const double scale = std::pow(10.0, 4 - magnitude);
        value = std::round(value * scale) / scale;
    }
    const bool negative = value < 0;
    // The sign is kept apart so that the cents and the grouping work on a non-negative whole
    // number.
    const qint64 cents = qint64(std::llround(std::fabs(value) * 100));
    QString whole = QString::number(cents / 100);
    // Dots go in from the right every three digits: "1234567" gets one after its fourth character
    // and then after its first, giving "1.234.567".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',')
           + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString ratioFigure(double numerator, double denominator, const QString &fallback, double factor)
{
    // Only an exact zero divisor is caught here; a quotient that is still infinite or NaN takes
    // the fallback below.
    if (denominator == 0)
        return fallback;
    const double value = numerator / denominator * factor;
    return std::isfinite(value) ? figure(value) : fallback;
}

double figureValue(const QString &text)
{
    QString plain = text.trimmed();
    // Reverses figure by dropping the thousands dots before turning the decimal comma into a
    // point. Text that is no number reads as 0.
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return plain.toDouble();
}

QStringList reportDistrictEntries()
{
    // The "all districts" entry comes first, so index 0 of the dialog's list means every district,
    // and each district sits one place after its position in HealthDistricts::items().
    QStringList entries{QStringLiteral("0000 - Todos Distritos")};
    entries << vetra::registers::HealthDistricts::items();
    return entries;
}

QString districtLabel(int code)
{
    // Round thousands map to the district list by position, so 3000 is entry 2. A code past the
    // list's end gets an empty string from value().
    if (code >= 1000 && code <= 9000 && code % 1000 == 0)
        return vetra::registers::HealthDistricts::items().value(code / 1000 - 1);
    return QString::number(code);
}

QString districtShortLabel(int code)
{
    if (code >= 1000 && code <= 9000 && code % 1000 == 0)
        return districtLabel(code).mid(7);
    return {};
}

int unitColumn(const QString &type)
{
    const QString t = type.trimmed();
    if (t.isEmpty())
        return -1;
    // Only the first character decides, so "TB" and "T" both give column 2. A blank type is -1,
    // like any unknown one.
    switch (t.at(0).unicode()) {
    case 'R':
        return 0;
    case 'C':
        return 1;
    case 'T':
        return 2;
    case 'P':
        return 3;
    case 'O':
        return 4;
    case '.':
        return 5;
    default:
        return -1;
    }
}

QStringList unitColumnTitles()
{
    return {QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("TB"),
            QStringLiteral("PE"), QStringLiteral("Out"), QStringLiteral("Sub")};
}

QString printed(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // Whole doubles print without decimals (3.0 as "3"); others get two decimals and a comma
        // (2.5 as "2,50"). The 1e15 bound keeps the qint64 cast in range.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed();
    return vetra::report::ValueFormat().apply(value);
}

QString shortDate(const QVariant &value)
{
    return printed(value).left(10);
}

LarvalReportRow &LarvalReportDocument::add(LarvalReportRow::Kind kind, const QList<LarvalReportCell> &cells,
                                           bool newPage)
{
    LarvalReportRow row;
    row.kind = kind;
    row.cells = cells;
    row.newPage = newPage;
    // The returned reference points into rows. A later add may reallocate the list, so a caller
    // must finish with the reference before adding another row.
    rows << row;
    return rows.last();
}

LarvalReportRow &LarvalReportDocument::heading(const QString &label, double width)
{
    return add(LarvalReportRow::Kind::Heading, {{label, width}});
}

LarvalReportRow &LarvalReportDocument::footer(const QString &label, double width)
{
    return add(LarvalReportRow::Kind::Footer, {{label, width}});
}

QList<QStringList> LarvalReportDocument::detailCells() const
{
    QList<QStringList> lines;
    for (const LarvalReportRow &row : rows) {
        if (row.kind != LarvalReportRow::Kind::Detail)
            continue;
        QStringList cells;
        for (const LarvalReportCell &cell : row.cells)
            cells << cell.text;
        lines << cells;
    }
    return lines;
}

QStringList LarvalReportDocument::rowTexts(LarvalReportRow::Kind kind) const
{
    QStringList texts;
    for (const LarvalReportRow &row : rows) {
        if (row.kind != kind)
            continue;
        QStringList cells;
        // Empty cells are skipped, so the join leaves no double spaces.
        for (const LarvalReportCell &cell : row.cells)
            if (!cell.text.isEmpty())
                cells << cell.text;
        texts << cells.join(QLatin1Char(' '));
    }
    return texts;
}

QVariantMap reportBinds(const LarvalReportChoice &c, bool period)
{
    QVariantMap binds{{QStringLiteral("pnridepes"), c.campaign},
                      {QStringLiteral("pdisini"), c.districtFirst},
                      {QStringLiteral("pdisfim"), c.districtLast}};
    if (period) {
        // The start as a day: a day stored without a time of day compares equal to its midnight.
        binds.insert(QStringLiteral("pdtini"), c.periodStart().date());
        // The end binds as a date-time at 23:59 of the last day, so times during that day still
        // compare within the period.
        binds.insert(QStringLiteral("pdtfim"), c.periodEnd());
    }
    return binds;
}

QString LarvalAgentFigures::meanYield() const
{
    // The mean is over agents, not days, and is "0,00" with no day or no agent. Printed yields
    // 12,50 and 7,25 sum to 19.75, which over 2 agents gives 9.875, printed "9,88".
    return days <= 0 ? QStringLiteral("0,00") : ratioFigure(yieldSum, agents, QStringLiteral("0,00"));
}

QVariantMap treatmentBinds(const LarvalReportChoice &c, bool period)
{
    QVariantMap binds = reportBinds(c, period);
    // The campaign key is swapped rather than added, so a treatment statement gets pnridetra and
    // no pnridepes.
    binds.remove(QStringLiteral("pnridepes"));
    binds.insert(QStringLiteral("pnridetra"), c.campaign);
    return binds;
}

LarvalReportDocument reportDocument(const QString &code, const QString &title, const LarvalReportChoice &c)
{
    LarvalReportDocument doc;
    doc.code = code;
    doc.title = title;
    doc.campaignLabel = c.campaignLabel;
    // The document is labelled with the campaign's own start and end, not the dialog's typed
    // period.
    doc.periodLabel = c.campaignPeriodLabel();
    return doc;
}

QList<LarvalReportCell> cellsOf(const QStringList &texts, const QList<double> &widths)
{
    QList<LarvalReportCell> cells;
    // Texts beyond the widths list get 20 mm.
    for (int i = 0; i < texts.size(); ++i)
        cells << LarvalReportCell{texts.at(i), widths.value(i, 20),
                                  i == 0 ? Qt::Alignment(Qt::AlignLeft) : Qt::Alignment(Qt::AlignRight)};
    return cells;
}

QList<QVariantList> selectRows(vetra::db::Database &db, const QString &sql, const QVariantMap &binds)
{
    vetra::db::Query q(db);
    q.setSql(sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    QList<QVariantList> rows;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.value(r, c);
        rows << row;
    }
    return rows;
}

QVariant selectValue(vetra::db::Database &db, const QString &sql, const QVariantMap &binds)
{
    const QList<QVariantList> rows = selectRows(db, sql, binds);
    // An empty result and a first row without columns both give a null QVariant.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

QList<QVariantList> districtAgentRows(vetra::db::Database &db, int district)
{
    // Both lists cover exactly one district, matched by equality rather than by the range that
    // reportBinds supplies.
    return selectRows(db,
                      QStringLiteral("select cdauxsan, nmauxsan, tpvinsan, cdatisan from zk740006 "
                                     "where nridedis = :pnridedis order by nmauxsan"),
                      {{QStringLiteral("pnridedis"), district}});
}

QList<QVariantList> districtAreaRows(vetra::db::Database &db, int district)
{
    return selectRows(db,
                      QStringLiteral("select nrideaab, dsideaab, nrantaab, tmideaab from zk740030 "
                                     "where nridedis = :pnridedis order by nrideaab"),
                      {{QStringLiteral("pnridedis"), district}});
}

} // namespace vetra::larval
