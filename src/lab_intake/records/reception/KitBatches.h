#pragma once
// The exam kit batches (lote_exame) and the districts allowed to use each
// (lote_exame_distrito): what form 609, its search and its report read, and the delete of a
// batch. The batch's own row and its district rows are saved by the form's editing family.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::lab_intake {

class KitBatches
{
public:
    // The exam methods, by name, into query (given its statement, not opened):
    // id_Tipo_metodo_exame and nome.
    static void prepareMethods(vetra::db::Query &query);
    // The districts (NumDistrito) allowed to use the batch, as stored.
    static QList<int> districts(vetra::db::Database &db, const QVariant &batch);
    // The number of the batch as an exam names it, when some exam does.
    static std::optional<QString> usedByExam(vetra::db::Database &db, const QVariant &batch);
    // A sample whose ELISA or RIFI batch number is number, when some is.
    static std::optional<QString> sampleUsing(vetra::db::Database &db, const QString &number);
    // The batch and its district rows, in one transaction, only as the batch was read (asRead):
    // one another workstation changed or deleted since throws DbError::rowChanged.
    static void remove(vetra::db::Database &db, const QVariant &batch, const vetra::db::AsRead &asRead);

    // The search's statement over every batch with its method: Id_lote_exame, Numero_lote,
    // Data_validade, Nome_fabricante, Numero_licenca, id_tipo_metodo_exame and nome (the
    // method, alias b), ending in its where clause for the search's conditions.
    static QStringList searchStatement();

    // The report's rows, into query (closed, given its statement and opened): each batch with its
    // method and one row per district allowed (Id_lote_exame, Numero_lote, Data_validade,
    // Nome_fabricante, Numero_licenca, id_tipo_metodo_exame, nome, NumDistrito, Descricao), a
    // batch's districts together.
    static void openReport(vetra::db::Query &query);
};

} // namespace vetra::lab_intake
