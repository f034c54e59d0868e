#pragma once
// How much larval-survey and vector-treatment work was keyed in over a period and a range of
// health districts: seven counts over every campaign whose bulletins fall in the period, and
// the local dBase table "estatist.DBF" that keeps them for the printout.
// Bulletins are counted as distinct (campaign, bulletin) pairs, so two campaigns' bulletins
// with the same number count twice.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace vetra::db {
class Database;
}

namespace vetra::larval {

struct ProductionSelection
{
    QDate start;
    QDate end;
    int firstDistrict = 1000;
    int lastDistrict = 9000;
    bool peOnly = false; // only units of type "PE"
};

struct ProductionRow
{
    QString startText; // "dd/mm/yyyy"
    QString endText;
    QString process;
    qint64 quantity = 0;
};

class ProductionStatistics
{
public:
    static constexpr int countCount = 7;

    // The names of the counts, in their order (the Processo column).
    static const QStringList &processes();

    // Count index (0 to 6) over selection. Throws DbError.
    static qint64 count(vetra::db::Database &db, int index, const ProductionSelection &selection);

    // The statistics table: an open file that takes one row per count, replaced as a whole when
    // it is closed; a failure before that leaves the former table. Throws FileError.
    class Table
    {
    public:
        explicit Table(const QString &path);
        ~Table();
        Table(const Table &) = delete;
        Table &operator=(const Table &) = delete;
        void append(const ProductionRow &row);
        void close();

    private:
        struct Impl;
        std::unique_ptr<Impl> m_impl;
    };

    // The rows of a statistics table, in order. Throws FileError.
    static QList<ProductionRow> read(const QString &path);

    static QString fileName() { return QStringLiteral("estatist.DBF"); }
};

} // namespace vetra::larval
