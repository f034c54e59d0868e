#pragma once
// Exams done by private laboratories (ExameParticular, the current column set): the final result
// from the ELISA and RIFI readings, the exam types that take a typed result instead, the block and
// postal-code rules of the owner's address, the pending list's district and the street look-ups
// on the standard street database.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::lab_results {

// A method's reading from its three radio buttons: "RE" reagent, "IN" indeterminate, "NR" not
// reagent, or "TR" (technique not done) when none is checked.
QString privateReadingCode(bool reagent, bool indeterminate, bool notReagent);

// The final result of a pair of readings ("RE", "IN", "NR", "TR"): "PO", "MO", "RE", "IN", "NR"
// or "TR". Every pair of the four codes has a result; anything else gives an empty one.
QString privateExamResult(const QString &elisa, const QString &rifi);

// The exam types in list order; their first two characters are the type code.
const QStringList &privateExamTypes();
// The collected materials offered in the list (free text is allowed too).
const QStringList &privateExamMaterials();
// Who put the dog down.
const QStringList &euthanasiaBodies();

// Types "04" to "07" take the result the user types; the others the computed one.
bool takesTypedResult(const QString &examType);

// The block as the exam keeps it: three characters get "00" in front, four get "0"; other
// lengths stay as typed.
QString privateExamBlock(const QString &typed);

// The postal code as a number, from its digits: a hyphen or blanks typed with it are accepted.
// None when nothing but punctuation was typed.
std::optional<qint64> postalCodeNumber(const QString &typed);
// The postal code as the exam stores it: its digits, at most eight.
QString storedPostalCode(const QString &typed);

// True when a block of that code lies in coverage area `area` (any district).
bool blockInArea(vetra::db::Database &db, const QString &block, const QVariant &area);

// The district the pending list of a unit shows: "0000..." 0, "1000..." 1, ... "9000..." 9; none
// (every district) for any other unit.
std::optional<int> pendingDistrict(const QString &vRegional);

// Opens `pending` on the inquiry's exams without a euthanasia date, of the district the unit
// names (pendingDistrict; every district for another unit), ordered by district: CodExPar,
// NomeCao, NomeProprietario, DtExame, DtColeta, DtEntradaCCZ, DtEutanasia, MaterialColetado,
// TipoExame, ResultAmostra, TipoLogr, DescLogr, CompLogr, Bairro.
void openPendingExams(vetra::db::Query &pending, const QVariant &numinca, const QString &vRegional);

// The highest CodExPar of an inquiry (0 when it has none).
qint64 highestPrivateExamCode(vetra::db::Database &db, const QVariant &numinca);

// Street look-ups on the standard street database; each opens `streets` on NUM_LOGR,
// NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NOM_BAIR (and NUM_CEP where said).
class PrivateExamStreets
{
public:
    // The names of the first street that has the postal code, each with its postal codes (NUM_CEP);
    // false, and the query left closed, when no street has it.
    static bool byPostalCode(vetra::db::Query &streets, qint64 postalCode);
    // True when a street with a postal code is named exactly `typed` (any case).
    static bool named(vetra::db::Query &streets, const QString &typed);
    // The streets with a postal code whose name starts with `typed` (any case; typed "%", "_" and
    // "\" stand for themselves), with NUM_CEP.
    static void nameStartsWith(vetra::db::Query &streets, const QString &typed);
    // Every street name, ordered by name.
    static void all(vetra::db::Query &streets);
};

// The lookup lists of the private exam registers; each sets its statement on the lookup's query,
// which the screen opens.
class PrivateExamLookups
{
public:
    // CodDistrito, Descricao, by code.
    static void districts(vetra::db::Query &lookup);
    // CodLab, NomeLab of the private laboratories, by name.
    static void laboratories(vetra::db::Query &lookup);
    // nrideaab, dsideaab of every coverage area, by district and area.
    static void areas(vetra::db::Query &lookup);
    // TIP_LOGR, DES_TIP_LOGR of the standard street database's street types, by description.
    static void streetTypes(vetra::db::Query &lookup);
};

} // namespace vetra::lab_results
