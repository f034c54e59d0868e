#include "platform/db/LockTable.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace vetra::db {

namespace {

QString scopeText(const QVariantList &scope)
{
    QStringList parts;
    for (const QVariant &v : scope)
        parts << v.toString().trimmed();
    return parts.join(QChar(0x1f));
}

void requireTransaction(Database &db, const QString &name)
{
    if (!db.inTransaction())
        throw DbError::usage(db.alias(), QStringLiteral("Bloqueio de tabela fora de uma transação: ") + name);
}

// The advisory lock of name and a scope's text (PostgreSQL).
void lockKey(Database &db, const QString &name, const QString &scope)
{
    // Two 32-bit keys from the server's own text hash: every workstation computes the same ones, and
    // a rare collision only makes two unrelated writers wait for each other. The texts go in as
    // literals: one round trip, where a prepared statement takes three (prepare, execute, free),
    // and a lock is often what other workstations wait behind. An empty text must not arrive as
    // null, which would make the lock function return without locking.
    db.execDirect(QStringLiteral("select pg_advisory_xact_lock(hashtext(COALESCE(%1, '')), hashtext(COALESCE(%2, '')))")
                      .arg(db.literal(name.trimmed().toLower()), db.literal(scope)));
}

} // namespace

void lockTable(Database &db, const QString &name, const QVariantList &scope)
{
    requireTransaction(db, name);
    if (db.engine() != Engine::Postgres)
        return;
    db.readCommittedForLock(name);
    lockKey(db, name, scopeText(scope));
}

void lockScopes(Database &db, const QString &name, const QList<QVariantList> &scopes)
{
    requireTransaction(db, name);
    if (scopes.isEmpty())
        return;
    QStringList texts;
    for (const QVariantList &scope : scopes)
        texts << scopeText(scope);
    texts.sort();
    texts.removeDuplicates();
    const QString key = name.trimmed().toLower();
    if (const QStringList *first = db.scopesLocked(key)) {
        for (const QString &text : std::as_const(texts)) {
            if (!first->contains(text))
                throw DbError::usage(db.alias(),
                                     QStringLiteral("Bloqueio de %1 (%2) pedido depois dos primeiros da transação: "
                                                    "todos vêm no primeiro pedido, na ordem fixa.")
                                         .arg(name, QString(text).replace(QChar(0x1f), QLatin1Char(','))));
        }
    } else {
        db.noteScopesLocked(key, texts);
    }
    if (db.engine() != Engine::Postgres)
        return;
    db.readCommittedForLock(name);
    for (const QString &text : std::as_const(texts))
        lockKey(db, name, text);
}

} // namespace vetra::db
