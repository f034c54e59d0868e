#pragma once
// The dog samples (zk740042) as the older sample screen reads and writes them: one row per save,
// written column by column as the screen typed it, and the look-ups it makes while a sample is
// typed (the bulletin, the code, the previous sample, sector, block, and the result group's
// methods, batches and results).

#include "canine_survey/records/bulletin/BulletinKey.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

// Column and value, in the order they are written.
using SampleColumns = QList<std::pair<QString, QVariant>>;

// The bulletin's values the screen needs when they were not handed over (trimmed text; empty
// when the bulletin is not stored).
struct OlderBulletinFacts
{
    QString catboletim;
    QString sitboletim;
    QString tipomat;
    QString nrideaab;
};

// The sample code looked up in its inquiry with its bulletin.
struct OlderSampleCode
{
    int count = 0;          // rows found
    bool sentToLab = false; // the first row's bulletin has a laboratory code
    QString catBoletim;     // the first row's bulletin category, trimmed
};

// A sample as the older screen holds it, for its save.
struct OlderSampleTyped
{
    QString cczDistrito;  // the district item; left out of an insert when empty
    QString cczCategoria; // the category item; left out of an insert when empty
    // As typed, trimmed: numbers are converted, an empty one is left out.
    QString quadra, setor, codLograd, seqLograd, tipoLograd, descLograd, numero;
    // As typed: an empty one is written as NULL.
    QString proprietario, apto, nomeCao;
    int motivo = -1;  // the reason a house was not worked: 1 to 6, 6 "Outros" keeps outEspec
    QString outEspec;
    QString previous; // the previous sample's code, trimmed, and its inquiry
    QVariant previousInquiry;
    QString sexo;
};

// Where a refused sample sends the focus.
enum class OlderSampleField {
    None, Cancelar, Codigo, Sexo, Quadra, Proprietario, Logradouro, Numero, NomeCao, Motivo, Anterior
};
struct OlderSampleRefusal
{
    OlderSampleField field;
    QString message;
};
// The sample's code and bulletin as the screen shows them, and what the session and the bulletin say.
struct OlderSampleCheck
{
    QString code;         // trimmed
    QString bulletin;     // as shown
    bool inquiryShown;    // the inquiry's number and description are shown
    bool central;         // the central level may leave block, street and number empty
    QString situation;    // "0" worked, "1" not worked
    QString category;
};

class OlderSamples
{
public:
    static OlderBulletinFacts bulletinFacts(vetra::db::Database &db, const BulletinKey &bulletin);
    // The inquiries (numinca, descinca) by number.
    static QList<std::pair<int, QString>> inquiries(vetra::db::Database &db);
    // The district is listed in Digita_result_distrito.
    static bool districtTypesResults(vetra::db::Database &db, int district);
    static OlderSampleCode codeInBulletins(vetra::db::Database &db, const QString &codamostra, int numinca);
    // Opens the sample's row (every column).
    static void openSample(vetra::db::Query &q, const QString &codamostra, int numinca);
    static bool sampleExists(vetra::db::Database &db, const QString &codamostra, const QVariant &numinca);
    // Opens the previous sample's address and dog, with its bulletin, in the inquiry.
    static void openPreviousSample(vetra::db::Query &q, const QString &codamostra, const QVariant &numinca);

    static bool sectorInArea(vetra::db::Database &db, int area, int sector);
    static bool sectorExists(vetra::db::Database &db, int sector);
    // The block is registered: in the area and the sector when given, with that status name when
    // not empty.
    static bool blockFound(vetra::db::Database &db, const QString &block, std::optional<int> area,
                           std::optional<int> sector, const QString &status);

    // "id - nome" of the methods of the material released to the district, by id.
    static QStringList methods(vetra::db::Database &db, int material, int district);
    // Sets q to the batch numbers of the method released to the district, by number (not opened).
    static void prepareBatches(vetra::db::Query &q, int method, int district);
    // "id - nome" of the method's results, by id.
    static QStringList results(vetra::db::Database &db, int method);
    // The batch number is one of the district's for the method of that name.
    static bool batchRegistered(vetra::db::Database &db, const QString &batch, int district, const QString &methodName);

    // The columns of a save, in their order: the CCZ values, the typist and day, the address and
    // dog, the previous sample, and the coordinates of the owner's address when street and number
    // are typed. An insert writes the sector to num_setr, an alteration to nrsetctm. Throws
    // ConversionError for a number that is not one.
    static SampleColumns columns(vetra::db::Database &db, const OlderSampleTyped &typed, int typist,
                                 const QDateTime &serverTime, bool insert);
    // The checks before a save, in their order: the first that fails, or nothing. Throws
    // ConversionError when the code does not start with a digit.
    static std::optional<OlderSampleRefusal> refusal(const OlderSampleTyped &typed, const OlderSampleCheck &sample);
    // Writes a new sample row. Throws DbError.
    static void insert(vetra::db::Database &db, const SampleColumns &columns);
    // Alters the sample of the code in the district and inquiry, only as it was read (asRead: the
    // row as openSample read it; the columns written are compared). Throws DbError, rowChanged
    // when another workstation changed or deleted the sample since.
    static void alter(vetra::db::Database &db, const SampleColumns &columns, const QString &codamostra, int numdistrito,
                      int numinca, const vetra::db::AsRead &asRead);
};

} // namespace vetra::canine_survey
