#pragma once
// The final-result rules of the result configuration (634): for an ordered pair of exam methods,
// the final result (resultado_exame) of each pair of their result codes. A pair's rules are
// saved as a whole, replacing the old ones, in one transaction; and the report of every rule.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::lab_results {

class ResultRules
{
public:
    // One rule: the codes of the first and second method and the final code.
    struct Rule
    {
        QString first;
        QString second;
        QString final;
    };
    // The final codes of the pair, by their two codes (all trimmed).
    using Finals = QHash<QPair<QString, QString>, QString>;

    // The names (trimmed) of the result codes the method may give, by the codes' identifiers.
    static QStringList codesOf(vetra::db::Database &db, const QVariant &method);
    static Finals of(vetra::db::Database &db, const QVariant &firstMethod, const QVariant &secondMethod);
    // The pair's rules replaced by these, each numbered highest + 1, with the user and the server's
    // time as their entry.
    static void save(vetra::db::Database &db, const QVariant &firstMethod, const QVariant &secondMethod,
                     const QList<Rule> &rules, const QVariant &user);

    // Into the report's query: every rule with its methods' names (nome, nome_1, and doisTipos
    // "nome + nome_1"), each pair's rules together.
    static void selectForReport(vetra::db::Query &q);
    // "nome - descricao" of every method by identifier, trimmed: the report's last lines.
    static QStringList methodLegend(vetra::db::Database &db);
};

} // namespace vetra::lab_results
