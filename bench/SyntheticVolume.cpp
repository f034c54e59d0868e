#include "SyntheticVolume.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace vetra::bench {

namespace {
const QStringList kNames = {
    QStringLiteral("ANA CONCEIÇÃO"), QStringLiteral("JOÃO BATISTA"), QStringLiteral("MARIA APARECIDA"),
    QStringLiteral("JOSÉ ANTÔNIO"), QStringLiteral("FRANCISCA DAS CHAGAS"), QStringLiteral("PEDRO HENRIQUE"),
    QStringLiteral("LUÍZA FERNANDES"), QStringLiteral("RAIMUNDO NONATO")};
}

qint64 fillFetchTable(vetra::db::Database &db, qint64 rows)
{
    db.execDirect(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS bench_fetch (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60), "
        "data DATE, valor NUMERIC(10,2), codigo VARCHAR(10))"));
    vetra::db::Query count(db);
    count.setSql(QStringLiteral("select count(*) as n from bench_fetch"));
    count.open();
    const qint64 have = count.field(QStringLiteral("n")).asInt64();
    if (have >= rows)
        return 0;

    vetra::db::Transaction tx(db);
    // Raw prepared statement: a million inserts through the editing layer would only measure it.
    QSqlQuery insert(db.connection());
    insert.prepare(QStringLiteral("insert into bench_fetch (id, nome, data, valor, codigo) values (?, ?, ?, ?, ?)"));
    const QDate base(2020, 1, 1);
    for (qint64 id = have + 1; id <= rows; ++id) {
        insert.bindValue(0, id);
        insert.bindValue(1, kNames.at(int(id % kNames.size())) + QLatin1Char(' ') + QString::number(id));
        insert.bindValue(2, base.addDays(int(id % 2000)));
        insert.bindValue(3, double(id % 100000) / 100.0);
        insert.bindValue(4, QStringLiteral("%1A%2").arg(id % 10).arg(id % 100000, 5, 10, QLatin1Char('0')));
        if (!insert.exec())
            throw db.failure(insert.lastError(), insert.lastQuery());
    }
    tx.commit();
    return rows - have;
}

} // namespace vetra::bench
