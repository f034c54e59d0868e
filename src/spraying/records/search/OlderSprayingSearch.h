#pragma once
// The older search over the sprayed houses ("Pesquisa Borrifação"): sixteen filters and a period
// turned into one statement with every value bound, its row and load totals, the order a column
// title asks for, and the result it hands to the geocoded export.
//
// District users are held to their own district by the statement itself, whatever the district
// list says. The period runs from 00:00 of the first picked day to 00:00 of the last, so a
// bulletin of the last day counts only when its spraying date carries no time.

#include "framework/SearchCondition.h"
#include "spraying/records/search/OlderSearchResult.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <utility>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::spraying {

// The filters as the screen holds them; a blank text puts no condition.
struct OlderSprayingSearchFilter
{
    QString itemCode;     // seqbole, whole
    QString bulletin;     // a number
    QString district;     // the district list's text: its first four characters, when not blank
    QString area;         // a number
    QString category;     // an item of olderCategoryNames(): its code, whole ("CPA")
    QString registerCode; // the header's CodCadastravel, a number
    QString sampleCode;   // codamp, whole
    QString block;        // padded with "0" to five characters
    QString owner;        // any part of the owner's name
    QString streetCode;   // a number
    QString streetName;   // any part of the street name
    QString houseNumber;  // a number
    QString product;      // an item of insecticideProducts()
    QString situation;    // an item of situationItems()
    QString unit;         // an item of sprayedUnitItems()
    QString reason;       // an item of reasonItems()
    QDate from;
    QDate to;
};

class OlderSprayingSearchStatement
{
public:
    // The statement of the filters for a user of ownDistrict (0: the central level, who searches
    // the district of the list or, with the list blank, every district). A number filter holding
    // other text throws vetra::ui::ConversionError.
    static OlderSprayingSearchStatement build(const OlderSprayingSearchFilter &filter, int ownDistrict);
    // The result's columns without a row, for the grid before the first search.
    static QString noRows();

    // The result's columns, the from-part, the conditions and the period, then " order by " and
    // orderField when sortable() accepts it.
    QString select(const QString &orderField = {}) const;
    // " from zk740052 a left outer join ... where 1=1 and ... and (c.datborr between ...)".
    QString fromWhere() const;
    QVariantMap values() const;
    void bindTo(vetra::db::Query &query) const;

    // What the export reruns: the select in orderField's order, its values and the rows found.
    OlderSearchResult result(const QString &orderField, qint64 rows) const;

    // Whether the rows can be ordered by a field: only the fields the grid shows.
    static bool sortable(const QString &field);
    // The grid's fields with their titles, in the grid's order.
    static const QList<std::pair<QString, QString>> &gridColumns();

    QDateTime periodStart() const { return m_start; }
    QDateTime periodEnd() const { return m_end; }

private:
    vetra::framework::SearchCondition m_condition;
    QDateTime m_start;
    QDateTime m_end;
};

// The figures of the status bar's third panel.
struct OlderSprayingTotals
{
    qint64 rows = 0;
    double load = 0; // sum of the loads; 0 without a row or a load

    static OlderSprayingTotals read(vetra::db::Database &db, const OlderSprayingSearchStatement &statement, qint64 rows);
    // "Total reg.: 3 Total carga: 4,50".
    QString panel() const;
};

// The deployment setting that names the map viewer: its command line, empty when there is none.
QString mapViewerCommand(vetra::db::Database &db);
inline const QString mapViewerSetting = QStringLiteral("VisualizadorMapas");

} // namespace vetra::spraying
