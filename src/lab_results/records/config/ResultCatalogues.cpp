/*
 * Keeps three catalogues: result codes, exam methods and biological materials. Each one lists its
 * rows into a Query the caller holds, checks names and use before a change, and adds, changes or
 * removes rows through config_sql. Every write runs in one transaction and carries the user and a
 * server-time stamp read before it starts. New keys are the table's highest + 1. A method's
 * allowed result codes live in Tipo_resultado_Tipo_metodo_exame, linked by result name and
 * rewritten whole on add and change. Updates and deletes of a catalogue row go through runAsRead,
 * so they apply only to the row as the caller read it.
 */
#include "lab_results/records/config/ResultCatalogues.h"

#include "lab_results/records/config/ConfigStatements.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vetra::lab_results {

using namespace config_sql;

namespace {

// Name and description are bound as :pNome and :pDescricao by every insert and update below.
QVariantMap entryValues(const CatalogueEntry &entry)
{
    return {{QStringLiteral("pNome"), entry.name}, {QStringLiteral("pDescricao"), entry.description}};
}

QVariantMap byIdValue(const QVariant &id)
{
    return {{QStringLiteral("pId"), id}};
}

// Closes first so a Query already open on another statement can be reused, then opens it at once
// on the new text.
void reopenWith(vetra::db::Query &q, const QString &sql)
{
    q.close();
    q.setSql(sql);
    q.open();
}

// The method's result codes replaced by those of these names.
void writeMethodResults(vetra::db::Database &db, const QVariant &method, const QStringList &resultNames)
{
    // Deletes and then reinserts, so the method keeps exactly the names given. Each name is turned
    // into an identifier by a select, so a name missing from tipo_resultado links nothing, and a
    // name held by several rows links each of them.
    run(db, QStringLiteral("delete from Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = :pMetodo"),
        {{QStringLiteral("pMetodo"), method}});
    for (const QString &name : resultNames) {
        run(db, QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                               "select Id_Tipo_resultado, :pMetodo from tipo_resultado where nome = :pNome"),
            {{QStringLiteral("pMetodo"), method}, {QStringLiteral("pNome"), name}});
    }
}

} // namespace

// ---- Result codes -------------------------------------------------------------------------------

void ResultCodeCatalogue::list(vetra::db::Query &codes)
{
    // Lists every code with its inactive flag, ordered by identifier.
    reopenWith(codes, QStringLiteral("select Id_Tipo_resultado, nome, descricao, ind_inativo from tipo_resultado "
                                     "order by Id_Tipo_resultado"));
}

// Compares the name exactly as stored; nothing is trimmed here.
bool ResultCodeCatalogue::nameTaken(vetra::db::Database &db, const QString &name)
{
    return exists(db, QStringLiteral("select nome from tipo_resultado where nome = :pNome"), {{QStringLiteral("pNome"), name}});
}

bool ResultCodeCatalogue::inUse(vetra::db::Database &db, const QVariant &id, const QString &code)
{
    // Samples and exam results hold the code's text, while exams hold its identifier. The checks
    // stop at the first one that finds a row.
    const QVariantMap byCode{{QStringLiteral("pNome"), code}};
    // Rules and samples hold the code itself, exams its identifier.
    return exists(db,
                  QStringLiteral("select id_resultado_exame from resultado_exame where resultado_1 = :pNome or "
                                 "resultado_2 = :pNome"),
                  byCode)
        || exists(db,
                  QStringLiteral("select codamostra from zk740042 where resultelisa = :pNome or resultrifi = :pNome or "
                                 "resultamostra = :pNome"),
                  byCode)
        || exists(db, QStringLiteral("select Id_exame from exame where Id_Tipo_resultado = :pId"), byIdValue(id));
}

QStringList ResultCodeCatalogue::names(vetra::db::Database &db)
{
    QStringList result;
    // Names come untrimmed and in no set order, unlike legend.
    for (const QVariantList &r : rows(db, QStringLiteral("select nome from tipo_resultado")))
        result << r.value(0).toString();
    return result;
}

QStringList ResultCodeCatalogue::legend(vetra::db::Database &db)
{
    QStringList lines;
    // Sorted by name; a code X with description Y gives the line "X - Y".
    for (const QVariantList &r : rows(db, QStringLiteral("select nome, descricao from tipo_resultado order by nome")))
        lines << r.value(0).toString().trimmed() + QStringLiteral(" - ") + r.value(1).toString().trimmed();
    return lines;
}

void ResultCodeCatalogue::add(vetra::db::Database &db, const CatalogueEntry &entry, const QVariant &user)
{
    // The stamp is read once before the transaction and supplies both :pPor and :pEm.
    const QVariantMap stamp = audit(db, user);
    inTransaction(db, [&] {
        // The numbered key is not returned here, unlike the method and material adds.
        insertNumbered(db, QStringLiteral("tipo_resultado"), QStringLiteral("Id_Tipo_resultado"),
                       QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome, descricao, inserido_por, "
                                      "Inserido_em) values (:pKey, :pNome, :pDescricao, :pPor, :pEm)"),
                       merged(entryValues(entry), stamp));
    });
}

QStringList ResultCodeCatalogue::versionColumns()
{
    return {QStringLiteral("nome"), QStringLiteral("descricao")};
}

void ResultCodeCatalogue::change(vetra::db::Database &db, const QVariant &id, const CatalogueEntry &entry,
                                 const QVariant &user, const vetra::db::AsRead &asRead)
{
    const QVariantMap stamp = audit(db, user);
    inTransaction(db, [&] {
        // Binds the name, description, identifier and stamp; runAsRead makes the update apply only
        // to the row as it was read.
        runAsRead(db,
            QStringLiteral("update tipo_resultado set nome = :pNome, descricao = :pDescricao, Modificado_Por = :pPor, "
                           "Modificado_em = :pEm where Id_Tipo_resultado = :pId"),
            merged(merged(entryValues(entry), byIdValue(id)), stamp), asRead);
    });
}

void ResultCodeCatalogue::remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead)
{
    inTransaction(db, [&] {
        // The code's method links go first so that its own row can then be deleted. If runAsRead
        // throws, the transaction also keeps the links from being removed.
        run(db, QStringLiteral("delete from Tipo_resultado_Tipo_metodo_exame where Id_Tipo_resultado = :pId"), byIdValue(id));
        runAsRead(db, QStringLiteral("delete from tipo_resultado where Id_Tipo_resultado = :pId"), byIdValue(id), asRead);
    });
}

// ---- Methods ------------------------------------------------------------------------------------

void ExamMethodCatalogue::list(vetra::db::Query &methods)
{
    // Same shape as the result-code list: every method with its inactive flag, ordered by
    // identifier.
    reopenWith(methods, QStringLiteral("select id_tipo_metodo_exame, nome, descricao, ind_inativo from tipo_metodo_exame "
                                       "order by id_tipo_metodo_exame"));
}

void ExamMethodCatalogue::listNames(vetra::db::Query &methods)
{
    // Only identifier and name, in no set order.
    reopenWith(methods, QStringLiteral("select id_tipo_metodo_exame, nome from tipo_metodo_exame"));
}

bool ExamMethodCatalogue::nameTaken(vetra::db::Database &db, const QString &name)
{
    return exists(db, QStringLiteral("select nome from tipo_metodo_exame where nome = :pNome"),
                  {{QStringLiteral("pNome"), name}});
}

// Returns the trimmed names of the result codes linked to the method, as a set.
QSet<QString> ExamMethodCatalogue::resultNames(vetra::db::Database &db, const QVariant &method)
{
    QSet<QString> linked;
    for (const QVariantList &r : rows(db,
                                      QStringLiteral("select b.nome from Tipo_resultado_Tipo_metodo_exame a "
                                                     "join tipo_resultado b on (a.Id_Tipo_resultado = b.Id_Tipo_resultado) "
                                                     "where a.id_tipo_metodo_exame = :pMetodo"),
                                      {{QStringLiteral("pMetodo"), method}}))
        linked << r.value(0).toString().trimmed();
    return linked;
}

// Typed takes precedence over Batch: a method used by an exam result or an exam is Typed even when
// a batch also uses it, and None means all three checks found nothing.
ExamMethodCatalogue::Use ExamMethodCatalogue::use(vetra::db::Database &db, const QVariant &id)
{
    const QVariantMap byId = byIdValue(id);
    if (exists(db,
               QStringLiteral("select id_resultado_exame from resultado_exame where id_tipo_metodo_exame_1 = :pId or "
                              "id_tipo_metodo_exame_2 = :pId"),
               byId)
        || exists(db, QStringLiteral("select Id_exame from exame where Id_tipo_metodo_exame = :pId"), byId))
        return Use::Typed;
    if (exists(db, QStringLiteral("select Id_lote_exame from lote_exame where id_tipo_metodo_exame = :pId"), byId))
        return Use::Batch;
    return Use::None;
}

qint64 ExamMethodCatalogue::add(vetra::db::Database &db, const CatalogueEntry &entry, const QStringList &resultNames,
                                const QVariant &user)
{
    const QVariantMap stamp = audit(db, user);
    qint64 id = 0;
    // id is captured by reference so the key numbered inside the transaction reaches the caller,
    // and the result links are written with that same key before the commit.
    inTransaction(db, [&] {
        id = insertNumbered(db, QStringLiteral("tipo_metodo_exame"), QStringLiteral("id_tipo_metodo_exame"),
                            QStringLiteral("insert into tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao, "
                                           "ind_inativo, inserido_por, inserido_em) values (:pKey, :pNome, "
                                           ":pDescricao, '', :pPor, :pEm)"),
                            merged(entryValues(entry), stamp));
        writeMethodResults(db, id, resultNames);
    });
    return id;
}

QStringList ExamMethodCatalogue::versionColumns()
{
    return {QStringLiteral("nome"), QStringLiteral("descricao"), QStringLiteral("ind_inativo")};
}

void ExamMethodCatalogue::change(vetra::db::Database &db, const QVariant &id, const CatalogueEntry &entry,
                                 const QStringList &resultNames, const QVariant &user, const vetra::db::AsRead &asRead)
{
    const QVariantMap stamp = audit(db, user);
    inTransaction(db, [&] {
        // The update also resets ind_inativo to ''. The merge order differs from the result-code
        // change, but the maps share no keys, so the bound values are the same.
        runAsRead(db,
            QStringLiteral("update tipo_metodo_exame set nome = :pNome, descricao = :pDescricao, ind_inativo = '', "
                           "modificado_por = :pPor, modificado_em = :pEm where id_tipo_metodo_exame = :pId"),
            merged(merged(entryValues(entry), stamp), byIdValue(id)), asRead);
        // The links are rewritten on every change, even when the names given are the same as
        // before.
        writeMethodResults(db, id, resultNames);
    });
}

void ExamMethodCatalogue::remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead)
{
    inTransaction(db, [&] {
        // Both link tables are cleared before the method row, its material links included.
        run(db, QStringLiteral("delete from Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = :pId"), byIdValue(id));
        run(db, QStringLiteral("delete from tipo_metodo_exame_tipo_amostra where id_tipo_metodo_exame = :pId"), byIdValue(id));
        runAsRead(db, QStringLiteral("delete from tipo_metodo_exame where id_tipo_metodo_exame = :pId"), byIdValue(id),
                  asRead);
    });
}

// ---- Materials ----------------------------------------------------------------------------------

void MaterialCatalogue::list(vetra::db::Query &materials, Order order)
{
    // Order::Description sorts by descricao and any other value by nome, with the identifier
    // breaking ties.
    const QString column = order == Order::Description ? QStringLiteral("descricao") : QStringLiteral("nome");
    reopenWith(materials, QStringLiteral("select id_tipo_amostra, nome, descricao from tipo_amostra order by ") + column
                              + QStringLiteral(", id_tipo_amostra"));
}

// A material counts as in use once any district method link or any exam refers to it.
bool MaterialCatalogue::inUse(vetra::db::Database &db, const QVariant &id)
{
    return exists(db, QStringLiteral("select id_tipo_amostra from tipo_metodo_exame_tipo_amostra where id_tipo_amostra = :pId"),
                  byIdValue(id))
        || exists(db, QStringLiteral("select Id_exame from exame where Id_tipo_amostra = :pId"), byIdValue(id));
}

qint64 MaterialCatalogue::add(vetra::db::Database &db, const CatalogueEntry &entry, const QVariant &user)
{
    const QVariantMap stamp = audit(db, user);
    qint64 id = 0;
    inTransaction(db, [&] {
        // Like the method add, the numbered key is captured inside the transaction and returned.
        id = insertNumbered(db, QStringLiteral("tipo_amostra"), QStringLiteral("id_tipo_amostra"),
                            QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome, descricao, inserido_por, "
                                           "inserido_em) values (:pKey, :pNome, :pDescricao, :pPor, :pEm)"),
                            merged(entryValues(entry), stamp));
    });
    return id;
}

QStringList MaterialCatalogue::versionColumns()
{
    return {QStringLiteral("nome"), QStringLiteral("descricao")};
}

void MaterialCatalogue::change(vetra::db::Database &db, const QVariant &id, const CatalogueEntry &entry,
                               const QVariant &user, const vetra::db::AsRead &asRead)
{
    const QVariantMap stamp = audit(db, user);
    inTransaction(db, [&] {
        // Besides name and description, a change also sets ind_inativo and Ind_digitacao_distrito
        // to ''.
        runAsRead(db,
            QStringLiteral("update tipo_amostra set nome = :pNome, descricao = :pDescricao, ind_inativo = '', "
                           "Ind_digitacao_distrito = '', modificado_por = :pPor, modificado_em = :pEm "
                           "where id_tipo_amostra = :pId"),
            merged(merged(entryValues(entry), stamp), byIdValue(id)), asRead);
    });
}

void MaterialCatalogue::remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead)
{
    inTransaction(db, [&] {
        // Unlike the other removes, no link table is cleared before the material row is deleted.
        runAsRead(db, QStringLiteral("delete from tipo_amostra where id_tipo_amostra = :pId"), byIdValue(id), asRead);
    });
}

} // namespace vetra::lab_results
