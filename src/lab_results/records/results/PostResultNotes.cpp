/*
 * Answers the note screen's three database questions, each as a single statement: whether a name
 * is already used, which exam carries a note, and the delete of a note. The name test and the
 * delete work on informacaoPosResultado, the exam look-up on exame.
 */
#include "lab_results/records/results/PostResultNotes.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::lab_results {

bool PostResultNotes::nameTaken(vetra::db::Database &db, const QString &name, const QVariant &self)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select Id_informacaoPosResultado from informacaoPosResultado"));
    // Only the stored name is trimmed; the name passed in is compared as given, in capitals.
    q.add(QStringLiteral("where UPPER(TRIM(Nome)) = UPPER(:pnome)"));
    q.bind(QStringLiteral("pnome"), name);
    // With self null every matching row counts, as when a new note is being added.
    if (!self.isNull()) {
        q.add(QStringLiteral("and Id_informacaoPosResultado <> :pid"));
        q.bind(QStringLiteral("pid"), self);
    }
    q.open();
    return !q.isEmpty();
}

QVariant PostResultNotes::firstExamWith(vetra::db::Database &db, const QVariant &id)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select Id_exame from exame where Id_informacaoPosResultado = :pid order by Id_exame limit 1"));
    q.bind(QStringLiteral("pid"), id);
    q.open();
    // The first row's first column, which is the lowest Id_exame because of the order and limit.
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

void PostResultNotes::remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("delete from informacaoPosResultado where Id_informacaoPosResultado = :pid"));
    q.bind(QStringLiteral("pid"), id);
    // Executed through asRead rather than q, so the as-read columns take part in the delete.
    asRead.exec(q);
}

} // namespace vetra::lab_results
