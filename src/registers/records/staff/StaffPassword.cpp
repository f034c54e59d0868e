/*
 * Normalises typed staff passwords, then hashes or verifies them through PasswordHash.
 */
#include "registers/records/staff/StaffPassword.h"

#include "platform/db/PasswordHash.h"

namespace vetra::registers {

QString StaffPassword::normalize(const QString &typed)
{
    QString text = typed.trimmed();
    for (QChar &c : text) {
        // Only ASCII a to z are shifted, so " senha1 " becomes "SENHA1" and other characters stay
        // as typed.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return text;
}

QString StaffPassword::hash(const QString &typed)
{
    return vetra::db::PasswordHash::hash(normalize(typed));
}

bool StaffPassword::verify(const QString &stored, const QString &typed)
{
    // The stored value is trimmed too, so padding in the column does not break a match.
    return vetra::db::PasswordHash::verify(stored.trimmed(), normalize(typed));
}

} // namespace vetra::registers
