/*
 * Reads and writes the final-result rules of an ordered pair of exam methods through the
 * config_sql helpers. `codesOf` gives the names a method may produce, and `of` gives the stored
 * finals of a pair as a hash keyed by the two codes. `save` replaces a pair's rules as a whole.
 * The report's query and the method legend are filled for printing. Names and codes are trimmed on
 * read, so the hash keys and lists compare without padding.
 */
#include "lab_results/records/config/ResultRules.h"

#include "lab_results/records/config/ConfigStatements.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::lab_results {

using namespace config_sql;

QStringList ResultRules::codesOf(vetra::db::Database &db, const QVariant &method)
{
    QStringList codes;
    // The link table is joined to `tipo_resultado` for the names, ordered by the code's identifier
    // rather than by name.
    for (const QVariantList &r : rows(db,
                                      QStringLiteral("select b.nome from Tipo_resultado_Tipo_metodo_exame a "
                                                     "join tipo_resultado b on (a.Id_Tipo_resultado = b.Id_Tipo_resultado) "
                                                     "where a.id_tipo_metodo_exame = :pMetodo order by b.Id_Tipo_resultado"),
                                      {{QStringLiteral("pMetodo"), method}}))
        codes << r.value(0).toString().trimmed();
    return codes;
}

ResultRules::Finals ResultRules::of(vetra::db::Database &db, const QVariant &firstMethod, const QVariant &secondMethod)
{
    Finals finals;
    // If two stored rows share the same pair of trimmed codes, `QHash::insert` keeps the one read
    // last.
    for (const QVariantList &r : rows(db,
                                      QStringLiteral("select resultado_1, resultado_2, resultado_final from resultado_exame "
                                                     "where id_tipo_metodo_exame_1 = :pM1 and id_tipo_metodo_exame_2 = :pM2"),
                                      {{QStringLiteral("pM1"), firstMethod}, {QStringLiteral("pM2"), secondMethod}}))
        finals.insert({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()}, r.value(2).toString().trimmed());
    return finals;
}

void ResultRules::save(vetra::db::Database &db, const QVariant &firstMethod, const QVariant &secondMethod,
                       const QList<Rule> &rules, const QVariant &user)
{
    // The audit stamp is taken once, before the transaction, so every rule of this save carries
    // the same user and time.
    const QVariantMap stamp = audit(db, user);
    inTransaction(db, [&] {
        const QVariantMap pair{{QStringLiteral("pM1"), firstMethod}, {QStringLiteral("pM2"), secondMethod}};
        // Deleting first makes the save a full replacement: an empty `rules` list leaves the pair
        // with no rules at all.
        run(db,
            QStringLiteral("delete from resultado_exame where id_tipo_metodo_exame_1 = :pM1 and "
                           "id_tipo_metodo_exame_2 = :pM2"),
            pair);
        for (const Rule &rule : rules) {
            QVariantMap values = pair;
            values.insert(QStringLiteral("pR1"), rule.first);
            values.insert(QStringLiteral("pR2"), rule.second);
            values.insert(QStringLiteral("pFinal"), rule.final);
            // The stamp's entries are merged into each row's binds for the
            // `Inserido_por`/`Inserido_em` columns; `insertNumbered` supplies `:pKey` for each
            // row.
            values.insert(stamp);
            insertNumbered(db, QStringLiteral("resultado_exame"), QStringLiteral("id_resultado_exame"),
                           QStringLiteral("insert into resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, "
                                          "resultado_1, id_tipo_metodo_exame_2, resultado_2, resultado_final, "
                                          "Inserido_por, Inserido_em) values (:pKey, :pM1, :pR1, :pM2, :pR2, :pFinal, "
                                          ":pPor, :pEm)"),
                           values);
        }
    });
}

void ResultRules::selectForReport(vetra::db::Query &q)
{
    // `add` appends SQL text, so the query is closed and cleared first; a reused query would
    // otherwise run the previous text with this appended.
    q.close();
    q.clear();
    q.add(QStringLiteral("select a.id_resultado_exame, a.id_tipo_metodo_exame_1, a.resultado_1, a.id_tipo_metodo_exame_2,"));
    q.add(QStringLiteral("a.resultado_2, a.resultado_final, b.nome, c.nome as nome_1, b.nome || ' + ' || c.nome as doisTipos"));
    q.add(QStringLiteral("from resultado_exame a"));
    // The joins are left joins, so a rule whose method has no catalogue row is still listed, with
    // null names.
    q.add(QStringLiteral("left join tipo_metodo_exame b on (a.id_tipo_metodo_exame_1 = b.id_tipo_metodo_exame)"));
    q.add(QStringLiteral("left join tipo_metodo_exame c on (a.id_tipo_metodo_exame_2 = c.id_tipo_metodo_exame)"));
    // Each pair's rules together, for its group.
    q.add(QStringLiteral("order by a.id_tipo_metodo_exame_1, a.id_tipo_metodo_exame_2, a.id_resultado_exame"));
    q.open();
}

QStringList ResultRules::methodLegend(vetra::db::Database &db)
{
    QStringList methods;
    // Methods come in identifier order, not by name, with both parts trimmed before joining.
    for (const QVariantList &r : rows(db, QStringLiteral("select nome, descricao from tipo_metodo_exame order by id_tipo_metodo_exame")))
        methods << r.value(0).toString().trimmed() + QStringLiteral(" - ") + r.value(1).toString().trimmed();
    return methods;
}

} // namespace vetra::lab_results
