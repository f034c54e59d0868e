#pragma once
// Private laboratories (LabParticular), whose exams the private exam register records.

#include <QString>

namespace vetra::db {
class Database;
}

namespace vetra::lab_results {

// The CNPJ as stored: its digits, at most 14, whatever punctuation was typed around them.
QString cnpjDigits(const QString &typed);

// The highest CodLab (0 when there is none).
qint64 highestPrivateLabCode(vetra::db::Database &db);

} // namespace vetra::lab_results
