/*
 * Writes every block of zk740008 to a dBase file. count runs a count(*) for the progress bar;
 * write declares the eleven fields, runs BlockList's select with no condition after "where 1=1",
 * ordered by district, area and block, and copies each row's values into the writer by position.
 * The writer is closed before its row count is returned.
 */
#include "registers/records/territory/BlockExport.h"

#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/DbfField.h"
#include "platform/files/DbfWriter.h"
#include "registers/records/territory/BlockList.h"

#include <QSqlQuery>
#include <QVariant>

using vetra::files::DbfField;

namespace vetra::registers {

qint64 BlockExport::count(vetra::db::Database &db)
{
    // The statement has no parameters, so the map is empty.
    QSqlQuery count = db.run(vetra::db::SqlStatement(QStringLiteral("select count(*) from zk740008")), {});
    // No row from next() gives 0.
    const qint64 total = count.next() ? count.value(0).toLongLong() : 0;
    count.finish();
    return total;
}

qint64 BlockExport::write(vetra::db::Database &db, const QString &path, const std::function<void(qint64)> &progress)
{
    // Coordinates are metres of the city's projection: wide enough for any of them, never cut.
    vetra::files::DbfWriter out(path, {DbfField::integer(QStringLiteral("NRIDEDIS"), 5),
                                       DbfField::integer(QStringLiteral("NRIDEAAB"), 5),
                                       DbfField::integer(QStringLiteral("NRSETCTM"), 5),
                                       DbfField::character(QStringLiteral("CDQUACTM"), 6),
                                       DbfField::character(QStringLiteral("CDZONCTM"), 20),
                                       DbfField::character(QStringLiteral("NRSETCEN"), 15),
                                       DbfField::numeric(QStringLiteral("COO_X"), 20, 6),
                                       DbfField::numeric(QStringLiteral("COO_Y"), 20, 6),
                                       DbfField::character(QStringLiteral("TIPO"), 100),
                                       DbfField::character(QStringLiteral("STATUS"), 50),
                                       DbfField::character(QStringLiteral("CICLO"), 100)},
                                vetra::files::DbfWriter::Option::Export);
    // The order clause goes on a line of its own after BlockList's closing "where 1=1".
    QSqlQuery rows = db.run(vetra::db::SqlStatement(BlockList::selectLines().join(QLatin1Char('\n'))
                                                    + QStringLiteral("\norder by a.nridedis, a.nrideaab, a.cdquactm")),
                            {});
    // Eleven matches both the select's columns and the field list, by position: nridedis to
    // NRIDEDIS through ciclo to CICLO; changing either list means changing the other and this
    // number.
    const int columns = 11;
    QVariantList values;
    while (rows.next()) {
        values.clear();
        for (int c = 0; c < columns; ++c)
            values << rows.value(c);
        out.appendRow(values);
        // Progress fires at every multiple of 200: 450 rows report 200 and 400, and the last 50
        // are seen only through the returned count.
        if (progress && out.rowCount() % 200 == 0)
            progress(out.rowCount());
    }
    out.close();
    return out.rowCount();
}

} // namespace vetra::registers
