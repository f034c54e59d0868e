#pragma once
// Laboratory codes (codlab of zk740045): district digit, two-letter month code and a whole
// number, at most seven characters. The check every screen that gives or types a code runs.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// "JA", "FV", ... "DZ" for months 1 to 12; empty outside them.
QString monthCode(int month);
// The month of a two-letter code (any case); 0 when it is none of the twelve.
int monthOfCode(const QString &code);
const QStringList &monthCodes();

// The typed code as it is checked and stored: trimmed and in capitals.
QString normalizeLabCode(const QString &typed);

struct LabCodeVerdict
{
    enum class Outcome {
        Empty,     // nothing typed: not checked further
        Valid,     // code holds the value to store
        Duplicate, // already given in the inquiry: information box
        Invalid,   // wrong form: warning box
    };
    Outcome outcome = Outcome::Empty;
    QString code;
    QString message;

    bool ok() const { return outcome == Outcome::Valid; }
};

// "Código KOLVA já Existente": the code is already given in the inquiry.
const QString &duplicateLabCodeMessage();

// The format alone (the last three steps of the check) on a normalized code.
LabCodeVerdict checkLabCodeFormat(const QString &code);

// The whole check, in order: normalize, refuse more than seven characters, uniqueness within
// the inquiry, the district digit and length, the month code, the whole number. Every failing
// step's message is final; the caller empties the field.
LabCodeVerdict checkLabCode(vetra::db::Database &db, const QString &typed, const QVariant &numinca);

} // namespace vetra::lab_intake
