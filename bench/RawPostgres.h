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

// Streams the rows of select on from into table on to, as libpq moves them fastest between two
// databases: COPY (select) TO STDOUT on one connection piped into COPY table FROM STDIN on the other,
// row by row as libpq hands them over. Returns the rows; throws on failure.
inline qint64 rawPostgresCopy(PGconn *from, const QByteArray &select, PGconn *to, const QByteArray &table)
{
    const auto drain = [](PGconn *conn) {
        while (PGresult *r = PQgetResult(conn))
            PQclear(r);
    };
    PgResult in(PQexec(to, ("COPY " + table + " FROM STDIN").constData()));
    if (PQresultStatus(in.get()) != PGRES_COPY_IN)
        throw std::runtime_error(PQresultErrorMessage(in.get()));
    PgResult out(PQexec(from, ("COPY (" + select + ") TO STDOUT").constData()));
    if (PQresultStatus(out.get()) != PGRES_COPY_OUT) {
        const std::string error = PQresultErrorMessage(out.get());
        PQputCopyEnd(to, "source failed");
        drain(to);
        throw std::runtime_error(error);
    }
    qint64 rows = 0;
    char *buffer = nullptr;
    int length = 0;
    while ((length = PQgetCopyData(from, &buffer, 0)) > 0) {
        PQputCopyData(to, buffer, length);
        PQfreemem(buffer);
        ++rows;
    }
    PgResult sent(PQgetResult(from));
    drain(from);
    if (length != -1 || PQresultStatus(sent.get()) != PGRES_COMMAND_OK) {
        const std::string error = PQerrorMessage(from);
        PQputCopyEnd(to, "source failed");
        drain(to);
        throw std::runtime_error(error);
    }
    PQputCopyEnd(to, nullptr);
    PgResult received(PQgetResult(to));
    drain(to);
    if (PQresultStatus(received.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(received.get()));
    return rows;
}

} // namespace vetra::bench
