/*
 * Reduces a typed CNPJ to its stored digits and reads LabParticular's highest CodLab through
 * readHighestKey.
 */
#include "lab_results/records/private_exams/PrivateLab.h"

#include "platform/db/NextKey.h"

namespace vetra::lab_results {

QString cnpjDigits(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        // Digits after the fourteenth are dropped, so "12.345.678/0001-90" gives "12345678000190".
        if (c.isDigit() && digits.size() < 14)
            digits += c;
    }
    return digits;
}

qint64 highestPrivateLabCode(vetra::db::Database &db)
{
    return vetra::db::readHighestKey(db, QStringLiteral("select max(CodLab) as CodMaior from LabParticular"));
}

} // namespace vetra::lab_results
