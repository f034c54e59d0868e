/*
 * Helpers that create the tstVacina table in a given Database, insert rows that fill only its key,
 * name and description, and count rows with any query. createVacina must run before insertVacina.
 */
#pragma once
// A table shaped like the small registers (key, texts, date, date-time, numeric, flag), created in
// the test's own database.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vetra::test {

inline void createVacina(db::Database &d)
{
    d.execDirect(QStringLiteral("CREATE TABLE tstVacina (CodVacina INTEGER NOT NULL PRIMARY KEY, Nome VARCHAR(60) NOT NULL, "
                                "Descricao VARCHAR(250), Validade DATE, InseridoEm TIMESTAMP, Dose NUMERIC(6,2), "
                                "Ativo INTEGER)"));
}

// Only CodVacina, Nome and Descricao are written; the other columns stay NULL. An omitted
// descricao is a default-constructed QVariant passed to bind as it is.
inline void insertVacina(db::Database &d, int cod, const QString &nome, const QVariant &descricao = {})
{
    db::Query q(d);
    q.setSql(QStringLiteral("insert into tstVacina (CodVacina, Nome, Descricao) values (:cod, :nome, :descricao)"));
    q.bind(QStringLiteral("cod"), cod);
    q.bind(QStringLiteral("nome"), nome);
    q.bind(QStringLiteral("descricao"), descricao);
    q.exec();
}

// Meant for a single-value query such as count(*): it returns column 0 of the row the open query
// is on, read as a 64-bit integer.
inline qint64 countRows(db::Database &d, const QString &sql)
{
    db::Query q(d);
    q.setSql(sql);
    q.open();
    return q.field(0).asInt64();
}

} // namespace vetra::test
