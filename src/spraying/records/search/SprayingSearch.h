#pragma once
// The general search over the sprayed houses of every insecticide operation (507): sixteen filters
// and a period turned into one statement with every value bound, the figures of its status bar
// (rows, days, weeks, productivity, insecticide load), and the order a column title asks for.
//
// District users are held to their own district by the statement itself, whatever the district
// list says.

#include "framework/SearchCondition.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::spraying {

// The items of the search's lists, as the filter reads them (code before " - ").
QStringList situationItems();   // "0 - Casa trabalhada", "1 - Não trabalhada"
QStringList reasonItems();      // "0 - Casa Fechada", "1 - Casa Recusada"
QStringList sprayedUnitItems(); // "0 - Intra", "1 - Peri", "2 - Intra e peri"
// The roles a staff code is searched as: "1º ACE I", "ACE II supervisor", "Digitador distrito".
QStringList searchRoleItems();

// The filters as the screen holds them; a blank text puts no condition.
struct SprayingSearchFilter
{
    QString district;      // the district list's text: no condition when empty or starting with "0"
    QString area;          // coverage area, a number
    QString sector;        // CTM sector, a number
    QString block;         // block code, compared as stored (upper case)
    QString streetCode;    // a number
    QString streetName;    // beginning of the street name
    QString houseNumber;   // a number
    QString ownerName;     // beginning of the owner's name
    QString bulletin;      // a number
    QString itemCode;      // seqbole
    std::optional<int> categoryId; // id_Borrifacao_Categoria of the chosen category
    QString situation;     // an item of situationItems()
    QString reason;        // an item of reasonItems()
    QString product;       // an item of insecticideProducts()
    QString unit;          // an item of sprayedUnitItems()
    QString role;          // an item of searchRoleItems()
    QString staffCode;     // searched in the column of role; nothing without a role
    QDate from;
    QDate to;
};

class SprayingSearchStatement
{
public:
    // The statement of the filters for a user of ownDistrict (0: central level, every district).
    // A number filter holding other text throws vetra::ui::ConversionError.
    static SprayingSearchStatement build(const SprayingSearchFilter &filter, int ownDistrict);
    // The same conditions, the unit included and the period left out, over the bonus table's
    // houses (imov) and bulletins (bol).
    static vetra::framework::SearchCondition bonusFilter(const SprayingSearchFilter &filter, int ownDistrict);
    // The result's fields without a row, for the grid before the first search.
    static QString noRows();

    // The whole search: the result's fields, the from-part, the conditions and the period, then
    // " order by " orderField when one is given (a field sortable() accepts).
    QString select(const QString &orderField = {}) const;
    // " from zk740052 a left join ... where 1=1 and ... and (b.datborr between ...)"; withUnit
    // false leaves the unit filter out (days and weeks count every unit).
    QString fromWhere(bool withUnit = true) const;
    QVariantMap values(bool withUnit = true) const;
    void bindTo(vetra::db::Query &query, bool withUnit = true) const;

    // Whether the search can be ordered by a result field: the fields the grid shows, except
    // the operation number.
    static bool sortable(const QString &field);
    // What " order by " takes for such a field (case ignored); empty for any other.
    static QString orderExpression(const QString &field);
    // The period bound: the first day at 00:00, the last at 23:59.
    QDateTime periodStart() const { return m_start; }
    QDateTime periodEnd() const { return m_end; }

private:
    vetra::framework::SearchCondition m_condition;
    vetra::framework::SearchCondition m_unit;
    QDateTime m_start;
    QDateTime m_end;
};

// The figures of the status bar.
struct SprayingTotals
{
    int rows = 0;
    qint64 days = 0;
    qint64 weeks = 0;
    QVariant load; // sum of the loads; null without a row

    // Days and weeks over every unit, the load over the unit searched.
    static SprayingTotals read(vetra::db::Database &db, const SprayingSearchStatement &statement, int rows);

    QString rowsPanel() const;         // "Total registro: n"
    QString daysPanel() const;         // "Qt.Dias: n"
    QString weeksPanel() const;        // "Qt.Semana: n"
    // "Produtividade: Diario x  Semanal y"; 0,00 both without a row; the error text when rows
    // were found but no day or no week holds them.
    QString productivityPanel() const;
    QString loadPanel() const;         // "Carga: " and the sum
};

inline const QString productivityError = QStringLiteral("Produtividade: ERRO ÃO CALCULAR");

} // namespace vetra::spraying
