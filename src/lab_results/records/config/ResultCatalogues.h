#pragma once
// The catalogues of the result configuration (634): result codes (tipo_resultado), exam methods
// (tipo_metodo_exame) with the codes each may give (Tipo_resultado_Tipo_metodo_exame), and
// biological materials (tipo_amostra). Each write is one transaction; new rows are numbered
// highest + 1 under the table's numbering lock; audited writes stamp the user given and the
// server's time, read before the transaction. A row that rules, samples, exams or batches use is
// reported as in use, and the screen does not delete it.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db // namespace vetra::db

namespace vetra::lab_results {

// The name and description typed on a catalogue page.
struct CatalogueEntry
{
    QString name;
    QString description;
};

class ResultCodeCatalogue
{
public:
    // Into the page's query: Id_Tipo_resultado, nome, descricao, ind_inativo, by identifier.
    static void list(vetra::db::Query &codes);
    // Some code is already called name.
    static bool nameTaken(vetra::db::Database &db, const QString &name);
    // Rules or samples hold the code itself, or exams the identifier.
    static bool inUse(vetra::db::Database &db, const QVariant &id, const QString &code);
    // The names of every code (nome, as stored).
    static QStringList names(vetra::db::Database &db);
    // "nome - descricao" of every code by name, trimmed: the legend of the rule grid.
    static QStringList legend(vetra::db::Database &db);

    static void add(vetra::db::Database &db, const CatalogueEntry &entry, const QVariant &user);
    // A change or delete of a listed row goes only as it was read (asRead: versionColumns() as
    // the list read them); another workstation's change since throws DbError::rowChanged.
    static void change(vetra::db::Database &db, const QVariant &id, const CatalogueEntry &entry, const QVariant &user,
                       const vetra::db::AsRead &asRead);
    // The code and its links to methods.
    static void remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead);
    static QStringList versionColumns();
};

class ExamMethodCatalogue
{
public:
    // Into the page's query: id_tipo_metodo_exame, nome, descricao, ind_inativo, by identifier.
    static void list(vetra::db::Query &methods);
    // Into a lookup's query: id_tipo_metodo_exame, nome, in the table's order.
    static void listNames(vetra::db::Query &methods);
    static bool nameTaken(vetra::db::Database &db, const QString &name);
    // The names (trimmed) of the result codes the method may give.
    static QSet<QString> resultNames(vetra::db::Database &db, const QVariant &method);

    // What keeps a method from being deleted.
    enum class Use { None, Typed, Batch };
    // Typed: rules or exams name it; Batch: a kit batch does.
    static Use use(vetra::db::Database &db, const QVariant &id);

    // The method with the result codes of those names; its number.
    static qint64 add(vetra::db::Database &db, const CatalogueEntry &entry, const QStringList &resultNames,
                      const QVariant &user);
    // The method's texts, and its result codes replaced by those of these names.
    // Only as it was read, as for the result codes.
    static void change(vetra::db::Database &db, const QVariant &id, const CatalogueEntry &entry,
                       const QStringList &resultNames, const QVariant &user, const vetra::db::AsRead &asRead);
    // The method, its links to codes and its district links.
    static void remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead);
    static QStringList versionColumns();
};

class MaterialCatalogue
{
public:
    // The sort orders of the page's grid.
    enum class Order { Name, Description };
    // Into the page's query: id_tipo_amostra, nome, descricao, in that order then by identifier.
    static void list(vetra::db::Query &materials, Order order);
    // A district links a method to it, or exams use it.
    static bool inUse(vetra::db::Database &db, const QVariant &id);

    static qint64 add(vetra::db::Database &db, const CatalogueEntry &entry, const QVariant &user);
    // Only as it was read, as for the result codes.
    static void change(vetra::db::Database &db, const QVariant &id, const CatalogueEntry &entry, const QVariant &user,
                       const vetra::db::AsRead &asRead);
    static void remove(vetra::db::Database &db, const QVariant &id, const vetra::db::AsRead &asRead);
    static QStringList versionColumns();
};

} // namespace vetra::lab_results
