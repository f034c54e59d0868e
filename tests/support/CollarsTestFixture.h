/*
 * Helpers that set up and inspect the collar stock tables directly, so tests can check screens
 * against the database. seedBalance, insertBulletin and insertSample write rows straight into
 * coleira_saldo, zk740041 and zk740042. balanceOf, journalRows and countOf read rows back for
 * assertions. Where the schema lacks zk740042, ensureSampleTable has to run before insertSample.
 * gridRows and clickRow go through a DbGrid's model and viewport, so a click relies on the grid
 * having laid out the row's cell.
 */
#pragma once
// A database with the stock rows of a district and its teams, readers of the stock and the journal,
// and a grid read and clicked as the user does, for the collar tests.

#include "support/TestDatabase.h"

#include "collars/records/StockMove.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QTest>
#include <optional>
#include <ostream>
#include <vector>

namespace vetra::collars {
// gtest finds this PrintTo by argument-dependent lookup, which is why it sits in the collars
// namespace; it prints small, medium and large, so {1, 2, 3} reads "P:1 M:2 G:3" in failure
// messages.
inline void PrintTo(const Collars &c, std::ostream *os)
{
    *os << "P:" << c.small << " M:" << c.medium << " G:" << c.large;
}
} // namespace vetra::collars

namespace vetra::test {

// The district, its team leader and the user of the stock fixtures.
inline constexpr int kDistrict = 2000;
inline constexpr int kLeader = 55;
inline constexpr int kUser = 7;

// A grid's rows as the user reads them.
inline QList<QStringList> gridRows(vetra::ui::DbGrid *grid)
{
    // Each cell is taken through the model's default role and turned to text, so a cell with no
    // value reads as an empty string.
    QList<QStringList> rows;
    QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->data(m->index(r, c)).toString();
        rows << row;
    }
    return rows;
}

// A click on a row of the grid.
inline void clickRow(vetra::ui::DbGrid *grid, int row)
{
    // The row is hit at the centre of its second column's cell, in the viewport coordinates that
    // visualRect returns.
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// One row of Coleira_transacoes as journalRows reads it: raw holds the three plain quantities and
// ready the three _pronta ones, while the QVariant members keep their columns as read, without
// conversion to a fixed type.
struct JournalRow
{
    qint64 key = 0;
    int district = 0;
    QVariant leader;
    collars::Collars raw;
    collars::Collars ready;
    QString operation;
    QString status;
    QVariant batch;
    QVariant allotment;
    QVariant previousDistrict;
    QVariant destination;
    QVariant insertedBy;
    QVariant insertedAt;
    QVariant note;
    QVariant operationDate;
    QVariant confirmed;
};

// The SQL changes with the holder: with a leader it matches cdauxsan = :pcdauxsan, without one it
// matches cdauxsan is null, since an equality with null matches nothing. For district 2000 and
// leader 55 it filters nridedis = 2000 and cdauxsan = 55. No row gives nullopt. Several rows only
// add a non-fatal failure, and the values are still read from the query's current record.
inline std::optional<collars::Collars> balanceOf(db::Database &d, const collars::StockHolder &holder)
{
    db::Query q(d);
    q.setSql(QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                            "from coleira_saldo where nridedis = :pnridedis and ")
             + (holder.teamLeader ? QStringLiteral("cdauxsan = :pcdauxsan") : QStringLiteral("cdauxsan is null")));
    q.bind(QStringLiteral("pnridedis"), holder.district);
    // The leader is bound only when the SQL names :pcdauxsan, which the "is null" form does not.
    if (holder.teamLeader)
        q.bind(QStringLiteral("pcdauxsan"), *holder.teamLeader);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    EXPECT_EQ(q.recordCount(), 1) << "more than one balance row for a holder";
    return collars::Collars{q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()};
}

inline std::vector<JournalRow> journalRows(db::Database &d)
{
    db::Query q(d);
    q.setSql(QStringLiteral(
        "select id_coleira_transacoes, nridedis, cdauxsan, qt_coleira_pequena, qt_coleira_media, qt_coleira_grande, "
        "qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta, operacao, status_registro, "
        "id_coleira_lote, Id_Coleira_Distrito, nridedis_anterior, nridedis_destino, inseridoPor, InseridoEm, observacao, "
        "dataOperacao, confirma_recebimento_distrito from Coleira_transacoes order by id_coleira_transacoes"));
    q.open();
    std::vector<JournalRow> rows;
    // Rows come back in key order, so tests can rely on the journal's sequence.
    for (q.first(); !q.eof(); q.next()) {
        JournalRow r;
        r.key = q.field(0).asInt64();
        r.district = q.field(1).asInt();
        r.leader = q.field(2).asVariant();
        r.raw = {q.field(3).asInt(), q.field(4).asInt(), q.field(5).asInt()};
        r.ready = {q.field(6).asInt(), q.field(7).asInt(), q.field(8).asInt()};
        r.operation = q.field(9).asString();
        r.status = q.field(10).asString();
        r.batch = q.field(11).asVariant();
        r.allotment = q.field(12).asVariant();
        r.previousDistrict = q.field(13).asVariant();
        r.destination = q.field(14).asVariant();
        r.insertedBy = q.field(15).asVariant();
        r.insertedAt = q.field(16).asVariant();
        r.note = q.field(17).asVariant();
        r.operationDate = q.field(18).asVariant();
        r.confirmed = q.field(19).asVariant();
        rows.push_back(r);
    }
    return rows;
}

// A balance row written directly, as the stock stood before the test.
inline void seedBalance(db::Database &d, const collars::StockHolder &holder, const collars::Collars &c)
{
    db::Query q(d);
    // The key is computed as max + 1 inside the insert itself, so an empty table gets key 1 and
    // each later seed the next number.
    q.setSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                            "qt_coleira_media_pronta, qt_coleira_grande_pronta, status_registro) "
                            "select COALESCE(max(id_coleira_saldo), 0) + 1, :pnridedis, :pcdauxsan, :pp, :pm, :pg, 'ATIVO' "
                            "from coleira_saldo"));
    q.bind(QStringLiteral("pnridedis"), holder.district);
    // A holder without a leader binds a null value, which stores cdauxsan as null and so matches
    // balanceOf's "is null" branch.
    q.bind(QStringLiteral("pcdauxsan"), holder.teamLeader ? QVariant(*holder.teamLeader) : QVariant());
    q.bind(QStringLiteral("pp"), c.small);
    q.bind(QStringLiteral("pm"), c.medium);
    q.bind(QStringLiteral("pg"), c.large);
    q.exec();
}

// The canine survey's samples table, as much of it as the team figures read, where the schema
// does not bring it yet.
inline void ensureSampleTable(db::Database &d)
{
    // IF NOT EXISTS lets every test call this. The four-column primary key makes a second sample
    // with the same code, bulletin, district and numinca fail its insert.
    d.execDirect(QStringLiteral("CREATE TABLE IF NOT EXISTS zk740042 (codamostra VARCHAR(9) NOT NULL, "
                                "numboletim INTEGER NOT NULL, numdistrito INTEGER NOT NULL, numinca INTEGER NOT NULL, "
                                "tamanhoColeira VARCHAR(20), PRIMARY KEY (codamostra, numboletim, numdistrito, numinca))"));
}

// A field bulletin of a team leader collected at a moment.
inline void insertBulletin(db::Database &d, int numInca, int district, int number, int leader, const QDateTime &collected)
{
    db::Query q(d);
    q.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numsuperv, dtcoleta) "
                            "values (:pinca, :pdistrito, :pboletim, :psuperv, :pcoleta)"));
    q.bind(QStringLiteral("pinca"), numInca);
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pboletim"), number);
    q.bind(QStringLiteral("psuperv"), leader);
    q.bind(QStringLiteral("pcoleta"), collected);
    q.exec();
}

// A dog sample of a bulletin with its collar size (any text, or null).
inline void insertSample(db::Database &d, int numInca, int district, int number, const char *letter, const QVariant &size)
{
    db::Query q(d);
    q.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, tamanhoColeira) "
                            "values (:pcodigo, :pinca, :pdistrito, :pboletim, :ptamanho)"));
    // The code is the bulletin number zero-padded to four digits followed by the letter, so number
    // 12 with "a" gives "0012a".
    q.bind(QStringLiteral("pcodigo"), QStringLiteral("%1%2").arg(number, 4, 10, QLatin1Char('0')).arg(QLatin1String(letter)));
    q.bind(QStringLiteral("pinca"), numInca);
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pboletim"), number);
    q.bind(QStringLiteral("ptamanho"), size);
    q.exec();
}

// Runs any select and returns the first column of the record the query stands on after open, as a
// 64-bit integer, as for "select count(*) ...".
inline qint64 countOf(db::Database &d, const QString &sql)
{
    db::Query q(d);
    q.setSql(sql);
    q.open();
    return q.field(0).asInt64();
}

} // namespace vetra::test
