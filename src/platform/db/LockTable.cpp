#include "platform/db/LockTable.h"

#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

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
    // a rare collision only makes two unrelated writers wait for each other. An empty text must not
    // arrive as null, which would make the lock function return without locking.
    static const SqlStatement lock(QStringLiteral(
        "select pg_advisory_xact_lock(hashtext(COALESCE(:lockname, '')), hashtext(COALESCE(:lockscope, '')))"));
    db.run(lock, {name.trimmed().toLower(), scope});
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
