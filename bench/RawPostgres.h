#pragma once
// The raw PostgreSQL road the benchmarks compare against: libpq itself, one statement sent with its
// values as text and the whole result read at once.

#include "platform/db/ConnectionParams.h"
#include "platform/db/FieldValue.h"
#include "platform/db/SqlStatement.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vetra::bench {

struct PgConnClose
{
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct PgResultClear
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgConnection = std::unique_ptr<PGconn, PgConnClose>;
using PgResult = std::unique_ptr<PGresult, PgResultClear>;

inline PgConnection rawPostgres(const vetra::db::ConnectionParams &p)
{
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(p.host).arg(p.port).arg(p.user, p.database).toUtf8();
    PgConnection conn(PQconnectdb(info.constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn.get()));
    PgResult set(PQexec(conn.get(), "set DateStyle to ISO"));
    return conn;
}

// "?" markers (outside quotes) as libpq's "$1", "$2", ...
inline QByteArray dollarMarkers(const QString &positional)
{
    QString out;
    int n = 0;
    bool quoted = false;
    for (QChar c : positional) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char('?') && !quoted)
            out += QLatin1Char('$') + QString::number(++n);
        else
            out += c;
    }
    return out.toUtf8();
}

// Runs text with the named values bound as the database layer binds them; throws on failure.
inline PgResult rawPostgresRun(PGconn *conn, const QString &text, const QVariantMap &named)
{
    const vetra::db::SqlStatement st(text);
    const QByteArray sql = dollarMarkers(st.positionalText());
    std::vector<QByteArray> values;
    std::vector<const char *> pointers;
    for (const QString &name : st.occurrences()) {
        QVariant v;
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                v = vetra::db::FieldValue::forBinding(it.value(), vetra::db::Engine::Postgres);
        }
        values.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
    }
    for (const QByteArray &v : values)
        pointers.push_back(v.isNull() ? nullptr : v.constData());
    PgResult r(PQexecParams(conn, sql.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK && PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(r.get()));
    return r;
}

} // namespace vetra::bench
