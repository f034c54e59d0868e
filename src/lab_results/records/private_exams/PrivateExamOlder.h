#pragma once
// The older private exam screen's rules (ExameParticular, its own column set, numbered over the
// whole table): its postal code, block and street look-ups.

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::lab_results {

// A postal code as the older screen keeps it: its eight digits, typed with or without the hyphen
// ("30110-010" or "30110010"); none for anything else (too short, too long, letters).
std::optional<QString> olderPostalCode(const QString &typed);

// True when the block (as BlockNumber pads it) is registered in the district whose four-digit code
// is `districtCode` ("0000", "1000" ... "9000").
bool olderBlockExists(vetra::db::Database &db, const QString &paddedBlock, const QString &districtCode);

// Opens `exams` on every exam of the older screen as its search lists them, by code:
// CodigoExameParticular, Proprietario, NomeCao, DataDenuncia, DataColeta, DataResultado,
// DataSacrificio, DataExameParticular, Clinica, Logradouro, TipoLogradouro, NumeroLogradouro,
// ComplementoLogradouro, NumeroQuarteirao, Cep, Bairro.
void listOlderExams(vetra::db::Query &exams);

// The columns the older screen's search compares: owner, dog, street.
enum class OlderExamSearchField { Proprietario, NomeCao, Logradouro };
// The codes of the older screen's exams whose chosen column holds `text` (any case, typed
// wildcards taken literally), in code order.
QList<qint64> olderExamCodesContaining(vetra::db::Database &db, OlderExamSearchField field, const QString &text);

// The name of a staff member for the record information box (Nome, or the login name when the
// row has none); empty for a code without a row.
QString staffName(vetra::db::Database &db, const QVariant &cdauxsan);

// The older screen's street types (TipoPadrao, TipoLogradouro, by name), set on the lookup's
// query, which the screen opens.
void olderStreetTypes(vetra::db::Query &lookup);

class OlderPrivateExamStreets
{
public:
    // Opens `streets` on the streets whose name holds `typed` (any case, typed wildcards taken
    // literally), one row per postal code: NUM_LOGR, TIP_LOGR, NOM_LOGR, NUM_CEP (and NOM_BAIR, empty).
    static void containing(vetra::db::Query &streets, const QString &typed);
    // True when one of the open rows is named exactly `typed` (upper case, blanks around dropped).
    static bool hasExactName(vetra::db::Query &streets, const QString &typed);
    // Opens `streets` on the streets of a postal code: NOM_LOGR, TIP_LOGR, NUM_LOGR.
    static void ofPostalCode(vetra::db::Query &streets, const QString &postalCode);
};

} // namespace vetra::lab_results
