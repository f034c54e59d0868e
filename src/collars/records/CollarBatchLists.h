#pragma once
// What the batch screens (form 640, its search and its two reports) read of the collar batches
// (coleira_lote) and of their allotments to the districts (Coleira_Distrito); the writes are in
// CollarBatch.h.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::collars {

class CollarBatchLists
{
public:
    // Each of these closes query, gives it its statement and opens it.

    // Every column of coleira_lote, no row: the batch page before anything is listed.
    static void openNone(vetra::db::Query &query);
    // Every column of the active batches, in key order.
    static void openActive(vetra::db::Query &query);
    // Every column of the batch of that key (active or not).
    static void openBatch(vetra::db::Query &query, qint64 batchKey);
    // Every column of every batch, in key order (the batches report).
    static void openAll(vetra::db::Query &query);

    // The search of form 640: every column of the active batches, ending in its where clause for
    // the search's conditions (by key).
    static QStringList searchStatement();

    // An active batch with collars not yet allotted, for the allotment list.
    struct Available
    {
        qint64 key = 0;
        QString number;
        int available = 0;
    };
    static QList<Available> available(vetra::db::Database &db);

    // The active allotments of a district (every district for 0), newest first:
    // Id_Coleira_Distrito, CodDistrito, Quantidade_Coleira, Data_Disponivel,
    // confirma_recebimento_distrito, Descricao (the district), Fabricante, Numero_Lote and
    // Id_Coleira_Lote.
    static void openAllotments(vetra::db::Query &query, int district);

    // The allotments report: the active allotments but the laboratory's (district 10), by
    // district, date and key: Id_Coleira_Distrito, CodDistrito, Quantidade_Coleira,
    // Data_Disponivel, Descricao, Fabricante, Numero_Lote and Status_Registro.
    static void openAllotmentReport(vetra::db::Query &query);
};

} // namespace vetra::collars
