/*
 * Reads and writes the auxiliary street rows of zk740046. Two look-ups reopen a query the caller
 * owns, and exists checks for an exact duplicate. add, change and remove each run one statement on
 * their own query. add leaves numbering to insertWithNextKey, handing it a reader of the current
 * highest idlograd and an insert for a chosen key. change and remove run through the AsRead they
 * are given, whose compared columns columns() names.
 */
#include "registers/records/streets/AuxiliaryStreets.h"

#include "framework/SearchCondition.h"
#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"

namespace vetra::registers {

namespace {

// Clashes in a row before an insert gives up: far more workstations than ever save at once.
constexpr int maxNumberingAttempts = 25;

} // namespace

void AuxiliaryStreets::openNamed(vetra::db::Query &q, const QString &typed)
{
    // Closing and clearing first lets one query be reopened with each new text, without earlier
    // lines or bindings.
    q.close();
    q.clear();
    // The streets whose name starts with the text as typed.
    vetra::framework::SearchCondition named;
    named.add({{}, QStringLiteral("desclograd")}, vetra::framework::SearchMatch::Start, typed);
    q.add(QStringLiteral("select idlograd, tipolograd, desclograd, bairrolograd from zk740046"));
    q.add(QStringLiteral("where ") + named.text());
    // idlograd breaks ties between streets of the same name, so equal names keep a fixed order.
    q.add(QStringLiteral("order by desclograd, idlograd"));
    // Binding comes after the last add, once the statement holding the condition's parameters is
    // complete.
    named.bindTo(q);
    q.open();
}

void AuxiliaryStreets::openById(vetra::db::Query &q, int id)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select idlograd, tipolograd, desclograd, bairrolograd from zk740046 where idlograd = :id"));
    q.bind(QStringLiteral("id"), id);
    q.open();
}

bool AuxiliaryStreets::exists(vetra::db::Database &db, const Street &street)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select idlograd from zk740046 where tipolograd = :ptipolograd and"));
    q.add(QStringLiteral("desclograd = :pdesclograd and bairrolograd = :pbairrolograd"));
    q.bind(QStringLiteral("ptipolograd"), street.tipolograd);
    q.bind(QStringLiteral("pdesclograd"), street.desclograd);
    q.bind(QStringLiteral("pbairrolograd"), street.bairrolograd);
    q.open();
    // Any matching row, one or several, answers true; all three columns must match exactly as
    // stored.
    return !q.isEmpty();
}

qint64 AuxiliaryStreets::add(vetra::db::Database &db, const Street &street)
{
    const auto readHighest = [&db] {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select max(idlograd) as maior from zk740046"));
        q.open();
        return q.field(QStringLiteral("maior")).asInt64();
    };
    const auto insert = [&](qint64 id) {
        vetra::db::Query q(db);
        q.add(QStringLiteral("insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd)"));
        q.add(QStringLiteral("values (:pidlograd, :ptipolograd, :pdesclograd, :pbairrolograd)"));
        q.bind(QStringLiteral("pidlograd"), id);
        q.bind(QStringLiteral("ptipolograd"), street.tipolograd);
        q.bind(QStringLiteral("pdesclograd"), street.desclograd);
        q.bind(QStringLiteral("pbairrolograd"), street.bairrolograd);
        q.exec();
    };
    // The empty argument, the reader and the insert go to insertWithNextKey with the attempt
    // bound, and the identifier it answers is returned as is.
    return vetra::db::insertWithNextKey(db, QStringLiteral("zk740046"), {}, readHighest, insert, maxNumberingAttempts);
}

void AuxiliaryStreets::change(vetra::db::Database &db, int id, const Street &street, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("update zk740046 set tipolograd = :ptipolograd, desclograd = :pdesclograd, "
                         "bairrolograd = :pbairrolograd where idlograd = :pidlograd"));
    q.bind(QStringLiteral("ptipolograd"), street.tipolograd);
    q.bind(QStringLiteral("pdesclograd"), street.desclograd);
    q.bind(QStringLiteral("pbairrolograd"), street.bairrolograd);
    q.bind(QStringLiteral("pidlograd"), id);
    asRead.exec(q);
}

void AuxiliaryStreets::remove(vetra::db::Database &db, int id, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from zk740046 where idlograd = :pidlograd"));
    q.bind(QStringLiteral("pidlograd"), id);
    asRead.exec(q);
}

QStringList AuxiliaryStreets::columns()
{
    // Only the three edited columns: idlograd is the key the update and delete already filter on.
    return {QStringLiteral("tipolograd"), QStringLiteral("desclograd"), QStringLiteral("bairrolograd")};
}

} // namespace vetra::registers
