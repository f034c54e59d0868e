/*
 * Validates laboratory codes typed or generated on the reception screens, and converts between
 * month numbers and two-letter month codes. checkLabCode normalizes the text, refuses over-long
 * codes, then looks for the code in the inquiry before handing it to checkLabCodeFormat. The
 * format check then verifies the leading district digit, the length, the month letters and the
 * trailing digits, in that order. Each step returns a LabCodeVerdict at the first failure,
 * carrying the normalized code and the message to show.
 */
#include "lab_intake/records/reception/LabCode.h"

#include "platform/db/Query.h"

namespace vetra::lab_intake {

namespace {

const QString invalidCode = QStringLiteral("Código do laboratório inválido.");
const QString invalidMonth = QStringLiteral("Código do laboratório inválido. Verifique o mês corretamete.");
const QString duplicateCode = QStringLiteral("Código KOLVA já Existente");
// Seven is the width of the codlab column.
constexpr int maxLength = 7;

LabCodeVerdict invalid(const QString &code, const QString &message)
{
    return {LabCodeVerdict::Outcome::Invalid, code, message};
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // Comparing against the '0' to '9' range admits only ASCII digits, so other Unicode digits
        // are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

const QString &duplicateLabCodeMessage()
{
    return duplicateCode;
}

const QStringList &monthCodes()
{
    static const QStringList codes{QStringLiteral("JA"), QStringLiteral("FV"), QStringLiteral("MR"),
                                   QStringLiteral("AB"), QStringLiteral("MA"), QStringLiteral("JN"),
                                   QStringLiteral("JL"), QStringLiteral("AG"), QStringLiteral("ST"),
                                   QStringLiteral("OT"), QStringLiteral("NV"), QStringLiteral("DZ")};
    return codes;
}

QString monthCode(int month)
{
    return month >= 1 && month <= 12 ? monthCodes().at(month - 1) : QString();
}

int monthOfCode(const QString &code)
{
    // The code is uppercased, so "ja" gives 1. An unknown code has index -1, so the result is 0.
    return int(monthCodes().indexOf(code.toUpper())) + 1;
}

QString normalizeLabCode(const QString &typed)
{
    return typed.trimmed().toUpper();
}

LabCodeVerdict checkLabCodeFormat(const QString &code)
{
    if (code.isEmpty())
        return {LabCodeVerdict::Outcome::Empty, code, {}};
    // Example: "1JA25" passes every step. "AJA25" fails here on its first character, "1XX25" fails
    // on the month, and "1JA2A" fails on the digits.
    if (code.size() > maxLength || code.size() < 4 || code.at(0) < QLatin1Char('0') || code.at(0) > QLatin1Char('9'))
        return invalid(code, invalidCode);
    if (monthOfCode(code.mid(1, 2)) == 0)
        return invalid(code, invalidMonth);
    // Digits only: a sign or a blank is no part of a code.
    if (!allDigits(code.mid(3)))
        return invalid(code, invalidCode);
    return {LabCodeVerdict::Outcome::Valid, code, {}};
}

LabCodeVerdict checkLabCode(vetra::db::Database &db, const QString &typed, const QVariant &numinca)
{
    const QString code = normalizeLabCode(typed);
    if (code.isEmpty())
        return {LabCodeVerdict::Outcome::Empty, code, {}};
    // The column holds seven characters: a longer code could never be stored as typed.
    if (code.size() > maxLength)
        return invalid(code, invalidCode);

    vetra::db::Query q(db);
    // The server compared text without regard to case or trailing blanks.
    q.setSql(QStringLiteral("select codlab from zk740045 where numinca = :pnuminca and UPPER(TRIM(codlab)) = :pcodlab"));
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pcodlab"), code);
    q.open();
    if (!q.isEmpty())
        return {LabCodeVerdict::Outcome::Duplicate, code, duplicateCode};
    // Uniqueness is checked before format, so a stored code is reported as a duplicate even when
    // its form would now fail.
    return checkLabCodeFormat(code);
}

} // namespace vetra::lab_intake
