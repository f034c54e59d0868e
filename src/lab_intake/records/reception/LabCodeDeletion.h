#pragma once
// Taking a laboratory code back (the code administration and the code deletion list share it):
// the code's bulletins lose it and can be received again; their protocol, protocol numbers and
// the samples' situation stay.

#include "lab_intake/records/IntakeRefusal.h"

#include <QString>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

namespace labCodeMessage {
inline const QString released = QStringLiteral(
    "Este protocolo não pode ser excluído!\rTire a confirmação do resultado o \"OK\" para que ele possa ser excluído.");
inline const QString notFound = QStringLiteral("Código do laboratório não encontrado.");
} // namespace labCodeMessage

// The release check: some sample of a protocol that the code's bulletins belong to has its
// result released ("OK").
bool labCodeHasReleasedResults(vetra::db::Database &db, const QVariant &numinca, const QString &code);

// Which codes may go: any code of the inquiry, or only one that some bulletin carries (the
// deletion list finds nothing to delete in a code without bulletins).
enum class CodeWithoutBulletins { Deletable, NotFound };

// Deletes the code of the inquiry in one transaction: refused by the release check or when the
// code is not there; otherwise its bulletins' codlab becomes null and the code row goes.
void deleteLabCode(vetra::db::Database &db, const QVariant &numinca, const QString &code,
                   CodeWithoutBulletins withoutBulletins);

} // namespace vetra::lab_intake
