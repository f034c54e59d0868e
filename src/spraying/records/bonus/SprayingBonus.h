#pragma once
// The field agents' bonus (BCMRI) of the spraying work: per agent of a district and period, the
// days worked, the houses visited, sprayed inside, outside or both, closed and refused, and the
// houses sprayed weighed by the three weights of Parametro, with the daily mean. One statement
// per table; the weights are read first, and a weight that is not on exactly one row stops the
// table. The texts the report and the spreadsheets print around the rows are made here too.

#include "framework/SearchCondition.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <variant>
#include <vector>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

// ---- Weights ----------------------------------------------------------------------------------

// The weights of a house sprayed only inside (uniborr 0), only outside (1), and both (2), in
// hundredths (the values are kept with two decimals).
struct BonusWeights
{
    qint64 intra = 0;
    qint64 peri = 0;
    qint64 periIntra = 0;
};

// The Parametro names of the weights.
inline const QString weightIntraName = QStringLiteral("intra");
inline const QString weightPeriName = QStringLiteral("peri");
inline const QString weightPeriIntraName = QStringLiteral("periIntra");

// The three weights, or the message that stops the table: a weight without a row, on more than
// one row (names compare without regard to case), or whose value is not a number.
std::variant<BonusWeights, QString> readBonusWeights(vetra::db::Database &db);

// ---- Table ------------------------------------------------------------------------------------

// Which table: the search's (rows by BM, agent and name; a day counts when the agent has any
// house on it), or the district's of menu 638 (rows by agent and name; a day counts only when a
// house of it was sprayed).
enum class BonusTable { Search, District };

struct BonusSelection
{
    BonusTable table = BonusTable::Search;
    int district = 0;
    // Spraying days from 00:00:00 of from to 23:59:59 of to.
    QDate from;
    QDate to;
    // The search's filters over imov (zk740052) and bol (zk740051), values bound.
    vetra::framework::SearchCondition filter;
    // The agents kept (agesani; a null value is the row of the bulletins without agent);
    // none given: every agent.
    std::optional<QList<QVariant>> agents;
};

struct BonusRow
{
    QString bm;
    QVariant agent; // agesani; null for bulletins without agent
    QString name;   // upper-cased
    int days = 0;
    int visited = 0;
    int peri = 0;
    int intra = 0;
    int periIntra = 0;
    int closed = 0;
    int refused = 0;
    int sprayed = 0;
    qint64 weighted = 0;  // hundredths
    qint64 dailyMean = 0; // hundredths; 0 without a day

    // The dialog's item: code, " - ", name.
    QString agentItem() const;
};

// The rows ordered by name, one statement. Throws DbError.
std::vector<BonusRow> bonusRows(vetra::db::Database &db, const BonusSelection &selection,
                                const BonusWeights &weights);

// The district a user's table covers: a district user's own ("1000".."9000"), whatever was
// chosen; the central level's choice otherwise.
int bonusDistrict(const QString &vNridedis, int chosen);

// ---- Texts ------------------------------------------------------------------------------------

// Hundredths as the sheets and the report show them: "6,00", "-1,25".
QString hundredthsText(qint64 hundredths);
// A weight in the descriptions: "0,5", "1", "1,25".
QString weightText(qint64 hundredths);

// The mean of the listed agents: their weighted total over their days; none without a day.
std::optional<qint64> teamMean(const std::vector<BonusRow> &rows);
// "MÉDIA DOS RESULTADOS DA EQUIPE: 2,00" or "MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular".
QString teamMeanText(const std::vector<BonusRow> &rows);

// What the search was filtered by, as the filter rows print it.
struct BonusFilterDescription
{
    QString districtItem; // the district list's text ("1000 - D.S. NORTE"); empty for every district
    QDate from;
    QDate to;
    QString area;
    QString block;
    QString street;
    QString houseNumber;
    QString owner;
    QString bulletin;
    QString itemCode;
    QString category;
    QString situation;
    QString reason;
    QString product;
    QString unit;
    QString collaborator;
    QString agentName;
};
// What the spraying search hands the agents' dialog: the table's selection with the search's
// filters (agents unset), the filters as the output prints them, and which output to make.
struct SprayingBonusRequest
{
    enum class Output { Report, Workbook };
    Output output = Output::Report;
    BonusSelection selection;
    BonusFilterDescription filters;
};

// The district part (the list's text from its seventh character, or " * Todos os distritos foram
// pesquisados"), ", período de " with the dates, then ", área:", ", quadra:" ... for each filter
// given.
QString filterText(const BonusFilterDescription &filters);

// The descriptions of the report's fields, with the weights in use.
QStringList reportDescriptions(const BonusWeights &weights);
// The nine description rows of the spreadsheet, with the weights in use.
QStringList sheetDescriptions(const BonusWeights &weights);

// Text broken into lines of at most width characters after a blank, hyphen or tab, which stays
// at the line's end while the break characters after it are dropped; a line without such a
// character stays whole, quoted text is never broken, line breaks already there stay. Lines
// are joined with CR LF.
QString wrapText(const QString &text, int width);

} // namespace vetra::spraying
