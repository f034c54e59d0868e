#pragma once
// Collar batches of the central level (coleira_lote) and their allotments to the districts
// (Coleira_Distrito, linked to the batch by Coleira_Lote_Coleira_Distrito). Each save is one
// transaction: a batch's dispensed count moves only by a relative update guarded so that it never
// passes the received quantity, so two allotments from one batch at once never overwrite each
// other's count, and an allotment's rows are written together or not at all.

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vetra::db {
class AsRead;
class Database;
}

namespace vetra::collars {

// A save refused by the state of the rows; message() is the text for the user.
class BatchRefused : public std::runtime_error
{
public:
    explicit BatchRefused(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct BatchInput
{
    QString number;   // Numero_Lote
    QString maker;    // Fabricante
    QDate expiry;     // Data_Validade, stored at midnight
    QDate received;   // Data_Recebimento, stored at midnight
    int quantity = 0; // Qt_Coleira_recebida
};

// A new 'ATIVO' batch with nothing dispensed; returns its key (highest + 1).
qint64 insertBatch(vetra::db::Database &db, const BatchInput &batch);

// The columns a change of a batch writes (BatchInput's): what it is compared with as read.
QStringList batchColumns();

// Changes a batch as it was read (asRead: its batchColumns()); refused ("Você tem n coleiras
// sendo utilizada. ...") when the received quantity would fall below what is already dispensed,
// and with DbError::rowChanged when another user changed or deleted it since.
void updateBatch(vetra::db::Database &db, qint64 batchKey, const BatchInput &batch, const vetra::db::AsRead &asRead);

// Marks a batch 'INATIVO' as it was read; refused while an active allotment of it remains ("Este
// lote não pode ser excluído porque está sendo utilizado pela regional ..."), when it is no longer
// active, and with DbError::rowChanged when another user changed it since.
void excludeBatch(vetra::db::Database &db, qint64 batchKey, const vetra::db::AsRead &asRead);

// What would refuse the exclusion of the batch now (the message); empty when nothing does.
QString batchExclusionRefusal(vetra::db::Database &db, qint64 batchKey);

// Allots quantity collars of an active batch to a district, stamped with the server's time;
// returns the allotment's key. Refused when the batch has not that many left.
qint64 allot(vetra::db::Database &db, qint64 batchKey, int district, int quantity);

// Marks an allotment 'INATIVO' and gives its collars back to its batch. Refused while the
// batch-based planning has an active row on it, once its district has received it, and when it
// is no longer active.
void excludeAllotment(vetra::db::Database &db, qint64 allotmentKey);

// What would refuse the exclusion of the allotment now (the message), for a screen to say before
// it asks; empty when nothing does. excludeAllotment checks again where it writes.
QString allotmentExclusionRefusal(vetra::db::Database &db, qint64 allotmentKey);

// The texts of the refusals.
QString batchShortMessage();
QString collarsInUseMessage(int dispensed);
QString allotmentReceivedMessage();

} // namespace vetra::collars
