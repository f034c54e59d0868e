/*
 * Reads and saves a district's laboratory setup. A district types its own results when it has a
 * row in digita_result_distrito, and its allowed methods for a material are the pairs in
 * tipo_metodo_exame_tipo_amostra. methods lists the whole method catalogue, typesResults and
 * linked read the district's current state, and save rewrites the flag and one material's methods
 * in a single transaction.
 */
#include "lab_results/records/config/DistrictMethods.h"

#include "lab_results/records/config/ConfigStatements.h"
#include "platform/db/Database.h"

namespace vetra::lab_results {

using namespace config_sql;

namespace {

// Shared by typesResults and save: the district counts as typing its results when this returns any
// row.
const QString typingOfDistrict =
    QStringLiteral("select id_digita_result_distrito from digita_result_distrito where numdistrito = :pDistrito");

} // namespace

QList<Choice> DistrictMethods::methods(vetra::db::Database &db)
{
    QList<Choice> result;
    // Rows come in identifier order; names are trimmed and identifiers kept as read.
    for (const QVariantList &r : rows(db, QStringLiteral("select id_tipo_metodo_exame, nome from tipo_metodo_exame "
                                                         "order by id_tipo_metodo_exame")))
        result.append({r.value(0), r.value(1).toString().trimmed()});
    return result;
}

bool DistrictMethods::typesResults(vetra::db::Database &db, const QVariant &district)
{
    return exists(db, typingOfDistrict, {{QStringLiteral("pDistrito"), district}});
}

// Returns an empty set when the district has no methods for the material.
QSet<qint64> DistrictMethods::linked(vetra::db::Database &db, const QVariant &district, const QVariant &material)
{
    QSet<qint64> result;
    for (const QVariantList &r : rows(db,
                                      QStringLiteral("select id_tipo_metodo_exame from tipo_metodo_exame_tipo_amostra "
                                                     "where id_tipo_amostra = :pMaterial and numDistrito = :pDistrito"),
                                      {{QStringLiteral("pMaterial"), material}, {QStringLiteral("pDistrito"), district}}))
        result << r.value(0).toLongLong();
    return result;
}

void DistrictMethods::save(vetra::db::Database &db, const QVariant &district, bool typesResults, const QVariant &material,
                           const QList<QVariant> &methods)
{
    // The flag is written first, then the material's methods are deleted and reinserted, all
    // inside one transaction.
    inTransaction(db, [&] {
        const QVariantMap byDistrict{{QStringLiteral("pDistrito"), district}};
        if (typesResults) {
            // The existence check runs inside the transaction, so saving twice with the flag on
            // adds no second row. Turning the flag off deletes every row of the district.
            if (!exists(db, typingOfDistrict, byDistrict))
                insertNumbered(db, QStringLiteral("digita_result_distrito"), QStringLiteral("id_digita_result_distrito"),
                               QStringLiteral("insert into digita_result_distrito (id_digita_result_distrito, numdistrito) "
                                              "values (:pKey, :pDistrito)"),
                               byDistrict);
        } else {
            run(db, QStringLiteral("delete from digita_result_distrito where numdistrito = :pDistrito"), byDistrict);
        }
        // Only this material's pairs are replaced; the district's links for other materials stay.
        QVariantMap pair = byDistrict;
        pair.insert(QStringLiteral("pMaterial"), material);
        run(db,
            QStringLiteral("delete from tipo_metodo_exame_tipo_amostra where id_tipo_amostra = :pMaterial and "
                           "numDistrito = :pDistrito"),
            pair);
        // Inserts one pair per entry in list order, so an empty list leaves the material with no
        // methods for the district.
        for (const QVariant &method : methods) {
            QVariantMap values = pair;
            values.insert(QStringLiteral("pMetodo"), method);
            run(db,
                QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                               "numDistrito) values (:pMetodo, :pMaterial, :pDistrito)"),
                values);
        }
    });
}

} // namespace vetra::lab_results
