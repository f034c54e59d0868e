#pragma once
// The canine-survey search (034): the filters as typed, turned into one statement with bound
// values; the rows with their calculated columns, filled set-based (a fixed number of statements
// per search, whatever the number of rows); the counts and productivity line; the row colours.
//
// District users are held to their own district by the statement itself, and the result
// visibility rule (ResultVisibility) decides what they see and may filter by.

#include "framework/SearchCondition.h"
#include "platform/db/FieldValue.h"
#include "platform/db/RowStore.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::canine_survey {

// Who searches, and when.
struct SearchUser
{
    QString district;        // vNridedis: "0" central level, "1000".."9000"
    int cdauxsan = 0;        // vCdauxsan
    int currentInquiry = 0;  // vNumInca
    QDateTime serverNow;     // read when the screen is shown
    // A laboratory user (by the staff row's unit): at the central level it sees results before
    // their release.
    bool laboratory = false;

    bool isDistrictUser() const;
    int ownDistrict() const;
};

// The staff columns a collaborator code is looked for in.
enum class CollaboratorRole { Any, Ace1, Ace2, Ace3, Supervisor, DistrictTypist, LaboratoryTypist, Unknown };

// The role of an item of the collaborator list; Any for an empty item, Unknown for any other text.
CollaboratorRole collaboratorRole(const QString &item);
QStringList collaboratorRoleItems();
// The column of zk740042 a / zk740041 b that holds the role's code; empty for Any and Unknown.
QString roleColumn(CollaboratorRole role);

// One code chosen in the multiple-category dialog.
struct CategoryCode
{
    QString category;  // "CE", "AM", "CC", "TC"
    int code = 0;      // RaioCensitario
    int numinca = 0;
    int district = 0;
};

// The filters as the user typed them; a blank value puts no condition.
struct CanineSearchFilter
{
    QString district;         // "" every district; else the district code ("0000", "1000", ...)
    QString protocol;
    QString labCode;
    QString bulletin;
    QString sampleCode;
    QString material;         // id_tipo_amostra, compared with the bulletin's tipomat
    QString result;           // an item of resultItems()
    QString category;         // catboletim
    QString categoryCode;
    QString expectedDelivery; // "dd/mm/yy" as the mask holds it; "  /  /  " is blank
    QString coverageArea;
    QString block;
    QString streetCode;
    QString streetName;
    QString houseNumber;
    QString ownerName;
    QString dogName;
    QString batch;            // kit batch number of one of the sample's exams
    CollaboratorRole role = CollaboratorRole::Any;
    QString collaboratorCode;
    QDate from;
    QDate to;
    // Not empty: these codes (each within its own inquiry and district) instead of the current
    // inquiry, the district list and the category code.
    QList<CategoryCode> categoryCodes;
};

// Which filter a refusal is about.
enum class FilterField {
    Protocol, Bulletin, CategoryCode, ExpectedDelivery, CoverageArea, StreetCode, HouseNumber, Collaborator,
    Material, District, Dates
};

struct FilterRefusal
{
    FilterField field;
    QString message;
};

// The texts of the result list, from the rows of tipo_resultado (their nome).
QStringList resultItems(const QStringList &resultNames);
inline const QString divergentResults = QStringLiteral("Divergentes JVX/VELDO");

// The search statement of one set of filters: FROM ... WHERE with every value bound.
class CanineSearchStatement
{
public:
    // The statement, or why a filter was refused (nothing is searched then).
    static std::variant<CanineSearchStatement, FilterRefusal> build(const CanineSearchFilter &filter,
                                                                   const SearchUser &user);

    // "select <fields> from ... where ... order by <order>"; order is an SQL column list. After the
    // fields of SearchField: whether the user may see the row's result (1 or 0) and the shown
    // result, a laboratory user seeing results not released yet.
    QString select(const QString &order, bool laboratoryUser = false) const;
    // " from zk740042 a ... where ...", the joins the conditions need plus extraJoins.
    QString fromWhere(const QString &extraJoins = {}) const;
    // The same without the current-inquiry condition (the collars used).
    QString fromWhereAnyInquiry(const QString &extraJoins = {}) const;
    void bindTo(vetra::db::Query &query) const;
    // Every value the statement binds, by name (to run the same text elsewhere).
    QVariantMap values() const;

private:
    vetra::framework::SearchCondition m_condition;
    QString m_inquiryCondition;
    int m_inquiry = 0;
    // When the user may see a row's result, with its own values.
    QString m_visible;
    QVariantMap m_visibleValues;
};

// A date and time as the database holds it, made a local QDateTime only when asked: that costs a
// time-zone look-up, too much to spend on every row of a city-wide search up front.
class StoredDateTime
{
public:
    StoredDateTime() = default;
    explicit StoredDateTime(const QDateTime &value)
        : m_date(value.date())
        , m_time(value.time())
    {
    }
    // The value of a date or date-time column as read (ISO text, QDate or QDateTime).
    static StoredDateTime fromStored(const vetra::db::RowStore &store, int row, int column, vetra::db::ColumnKind kind);

    bool isValid() const { return m_date.isValid(); }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    QDateTime toDateTime() const { return m_date.isValid() ? QDateTime(m_date, m_time) : QDateTime(); }

private:
    QDate m_date;
    QTime m_time;
};

// A history occurrence and an exam of a sample, as the grid shows them.
struct SampleHistory
{
    QString name;
    StoredDateTime date;
};
struct SampleExam
{
    QString material;
    QString method;
    QString result;
    QString batch;
    StoredDateTime validity;
};

// A statement's rows as read (they grow while a search is read a slice at a time), with the
// values a Query would give: dates of date columns as QDate/QDateTime, made when read.
struct SearchRowSource
{
    vetra::db::RowStore store;
    std::vector<vetra::db::ColumnKind> kinds;
    QVariant value(int row, int column) const;
};

// The fields of the search statement, in its order.
enum class SearchField {
    R_veldo, numinca, numdistrito, numproto, numboletim, codamostra, nomecao, nrideaab, numquart, nompropri,
    codlograd, descLograd, numendprop, aptocomprop, dtcoleta, dtentrega, codlab, catboletim, RaioCensitario,
    LabAmostraDevolvida, numsuperv, dtconfamostra, cdauxsan1, nmauxsan1, cdauxsan2, nmauxsan2, cdauxsan3,
    nmauxsan3, resultamostra, confamostra, VELDO_resultado_final, tamanhoColeira, Count
};
QString fieldName(SearchField field);

// One found sample. The search statement's fields are read from its rows when asked (a grid
// reads only what it paints); the calculated columns are the row's own.
struct CanineSearchRow
{
    QDateTime lastPrint;                  // CalImpLaudo: the last laudo print; null when never printed
    std::array<SampleHistory, 3> history; // latest first
    std::array<SampleExam, 2> exams;      // by Id_exame
    // History and exams filled (a search may fill the first rows before the others).
    bool calculated = false;

    // The results (the laboratory's and the reference laboratory's) read empty while the user may
    // not see the row's result.
    QVariant operator[](SearchField f) const;
    // Whether the laboratory typed a result, seen or not: for the print checks and marks, which
    // depend on it without showing it.
    bool hasResult() const;
    QString text(SearchField f) const { return (*this)[f].toString().trimmed(); }
    // CalResultFinal: the laboratory's result as far as the user may see it.
    QString shownResult() const;
    // !shownResult().isEmpty(), without making the text.
    bool hasShownResult() const;
    // A date-time field as stored, without its local date-time; nullopt for a field of another kind.
    std::optional<StoredDateTime> storedDateTime(SearchField f) const;

    std::shared_ptr<const SearchRowSource> source;
    int sourceRow = -1;
};

// The search's rows with the columns the grid may be sorted by.
class CanineSearch
{
public:
    // The SQL column a grid field sorts by; nullopt for a calculated one (the server cannot sort
    // by it).
    static std::optional<QString> sortColumn(const QString &field);
    static QString defaultOrder();

    // Runs the search and fills the shown result of every row, and the history and exams of the
    // first calculatedRows rows (every row when negative) with two statements over them; the
    // number of statements never depends on the number of rows. Throws DbError.
    static std::vector<CanineSearchRow> run(vetra::db::Database &db, const CanineSearchStatement &statement,
                                            const SearchUser &user, const QString &order, int calculatedRows = -1);
    // History and exams of every row not filled yet: two statements over the whole search.
    static void completeCalculated(vetra::db::Database &db, const CanineSearchStatement &statement,
                                   std::vector<CanineSearchRow> &rows);

    // The calculated families over the statement's rows, each one statement: the sample's key
    // (numinca, numdistrito, numboletim, codamostra) first, then the family's columns and its rank.
    static QString historyStatement(const CanineSearchStatement &statement);
    static QString examStatement(const CanineSearchStatement &statement);

    // The last laudo print of each row with a released result, by users of the sample's district:
    // one statement over the search.
    static void fillLastPrints(vetra::db::Database &db, const CanineSearchStatement &statement,
                               std::vector<CanineSearchRow> &rows);
};

class CanineSearchReading;

// The search with its order: a sort that the server refuses leaves the previous order and rows.
class CanineSearchSession
{
public:
    CanineSearchSession();
    ~CanineSearchSession();

    // Builds and runs; the refusal when a filter is invalid (rows and order untouched). Throws
    // DbError when the statement fails.
    // calculatedRows: as CanineSearch::run; completeCalculated() fills the others.
    std::optional<FilterRefusal> search(vetra::db::Database &db, const CanineSearchFilter &filter,
                                        const SearchUser &user, int calculatedRows = -1);
    // Sorts by a grid field and searches again with the last filters; false, with the previous
    // order and rows kept, when the field cannot be sorted or the search fails.
    bool sortBy(vetra::db::Database &db, const QString &field, int calculatedRows = -1);
    // As search() and sortBy(), but only the first firstRows rows (with their calculated columns)
    // are read now; the statement stays open on the session's reading connection (opened by the
    // first such search, kept until releaseConnection()) and readMore() reads the rest, then the
    // history and exams of every row. A search being read is dropped; a sort reads it out first.
    std::optional<FilterRefusal> startSearch(vetra::db::Database &db, const CanineSearchFilter &filter,
                                             const SearchUser &user, int firstRows);
    bool startSort(vetra::db::Database &db, const QString &field, int firstRows);
    // Some `rows` rows' worth of the rest (rows read join rows()); whether work remains. Throws
    // DbError, and the reading stops with the rows read so far.
    bool readMore(int rows);
    bool reading() const { return m_reading != nullptr; }
    // The rest at once, for what needs the whole search.
    void finishReading();
    // Stops a reading; the rows read so far stay. Its connection stays open for the next search.
    void cancelReading();
    // Stops a reading and closes its connection, for a screen that goes.
    void releaseConnection();
    // Whether rows wait for their history and exams.
    bool incomplete() const;
    // Frees the rows a search or sort replaced; kept until now so a new search does not wait for it.
    void releaseReplaced() { m_replaced.clear(); }
    // Every row with its history and exams (a reading is finished first).
    void completeCalculated(vetra::db::Database &db);

    const std::vector<CanineSearchRow> &rows() const { return m_rows; }
    QString order() const { return m_order; }
    QString orderField() const { return m_orderField; }
    const std::optional<CanineSearchStatement> &statement() const { return m_statement; }
    const CanineSearchFilter &filter() const { return m_filter; }
    const SearchUser &user() const { return m_user; }
    void resetOrder();

private:
    // The filter's statement, read by read(statement, order) unless the filter is refused; then
    // the session's search.
    std::optional<FilterRefusal> searchWith(const CanineSearchFilter &filter, const SearchUser &user,
                                            const std::function<void(const CanineSearchStatement &, const QString &)> &read);
    void startReading(vetra::db::Database &db, const CanineSearchStatement &statement, const SearchUser &user,
                      const QString &order, int firstRows);
    vetra::db::Database &readingConnection(vetra::db::Database &main);

    std::vector<CanineSearchRow> m_rows;
    std::vector<CanineSearchRow> m_replaced;
    QString m_order;      // empty: the default order
    QString m_orderField;
    std::optional<CanineSearchStatement> m_statement;
    CanineSearchFilter m_filter;
    SearchUser m_user;
    // The reading's connection, declared first so that a reading's statement goes before it.
    std::unique_ptr<vetra::db::Database> m_connection;
    QString m_connectionFor;
    std::unique_ptr<CanineSearchReading> m_reading;
};

// The first status bar.
struct SearchCounts
{
    int rows = 0;
    int days = 0;
    int weeks = 0;
};
SearchCounts searchCounts(vetra::db::Database &db, const CanineSearchStatement &statement, int rows);
// The same counts from the search's rows as read, without running the statement again; nullopt when
// a day or week is held in a form only the engine compares.
std::optional<SearchCounts> searchCounts(const std::vector<CanineSearchRow> &rows);
QString rowsPanel(const SearchCounts &counts);
QString daysPanel(const SearchCounts &counts);
QString weeksPanel(const SearchCounts &counts);
// "Produtividade: Diario x,xx Semanal y,yy", both 0,00 without rows; "Produtividade:" with rows but
// without a day or a week.
QString productivityPanel(const SearchCounts &counts);
// Two decimals with "," and "." between thousands.
QString formatProductivity(double value);

// How a row is drawn.
enum class ResultColour { Default, Red, Green, Blue };
enum class RowBackground { Default, ReportUnavailable, ReportPrinted };
struct RowLook
{
    ResultColour result = ResultColour::Default;
    ResultColour veldo = ResultColour::Default; // drawn italic; bold for red and blue
    RowBackground background = RowBackground::Default;
};
RowLook rowLook(const CanineSearchRow &row, const SearchUser &user);

} // namespace vetra::canine_survey
