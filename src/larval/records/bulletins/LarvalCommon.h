#pragma once
// What every larval bulletin screen (survey and treatment) shares: the district lists, the block
// code as stored, the code vocabularies with their read-back rules, district ownership, the typing
// date, and the bulletin in progress that one screen hands the next.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::framework {
struct Session;
}

namespace vetra::larval {

// Campaign kinds of zk740009.tpidemod (the module numbers of vModulo).
enum class CampaignKind { Survey = 1, Treatment = 2 };

// District code 9999: a survey bulletin of another municipality.
constexpr int kOtherMunicipalities = 9999;

// The three district lists. Every list starts with the central level (code 0) and then the nine
// health districts in code order, so for the codes 0 to 9000 the item index is the district digit.
class LarvalDistricts
{
public:
    // "0000 - NEBU CENTRAL", "1000 - D. S. ..." to "9000 - D. S. ...", "9999 - OUTROS MUNICÍPIOS".
    static QStringList survey();
    // "0000 - NÍVEL CENTRAL NEBU" and the nine districts.
    static QStringList treatment();
    // "0000 - NÍVEL CENTRAL" and the nine districts.
    static QStringList concludedBlocks();

    // The number in an item's first four characters; throws vetra::ui::ConversionError when it
    // holds none.
    static int code(const QString &item);
    // The index of the item of items whose code is code; -1 when none has it.
    static int indexOf(const QStringList &items, int code);
};

// A block code as zk740003, zk740009 and zk740012 keep it: blanks removed, "0" in front up to five
// characters ("12" and "1 2" -> "00012", "123456" stays).
QString paddedBlock(const QString &typed);

// zk740011.tpidetra.
class TreatmentType
{
public:
    // "F     - Focal", "FPF - Focal Perifocal", "FR   - Resgate", "PF   - Perifocal".
    static QStringList items();
    // The stored value of an item: its first three characters ("F  ", "FPF", "FR ", "PF ").
    static QString stored(int index);
    // The item a stored value reads back as: "F" Focal, "FPF" Focal Perifocal, "FR" Resgate,
    // anything else Perifocal (trailing blanks ignored).
    static int indexOf(const QString &stored);
    static constexpr int Rescue = 2;
};

// zk740003.tpuniamo and zk740012.tpuniloc.
class UnitType
{
public:
    // "R", "C", "TB", "PE", "Out", ".", "PC", "PR".
    static QStringList surveyItems();
    // The first six of them.
    static QStringList treatmentItems();
    // The item a stored type reads back as, by its first character ("R" 0, "C" 1, "T" 2, "P" 3,
    // "O" 4, "." 5); -1 for anything else (also empty).
    static int treatmentIndexOf(const QString &stored);
    // As treatmentIndexOf, then a trimmed "PC" reads as 6, "PR" as 7 and "PE" as 3.
    static int surveyIndexOf(const QString &stored);
};

// zk740003.tpexiamo: whether a sample was collected.
class SampleTaken
{
public:
    static QStringList items(); // "Sim", "Não"
    // "Sim" (trailing blanks ignored) is item 0; any other value is "Não", item 1.
    static int indexOf(const QString &stored);
    static bool taken(const QString &stored) { return indexOf(stored) == 0; }
};

// zk740012.cdpenloc: the pendency of a treated place.
class Pendency
{
public:
    static QStringList items(); // "Nenhuma", "Recusa", "Fechado"
    // Null for "Nenhuma", else the item's first three letters ("Rec", "Fec").
    static QVariant stored(int index);
    // Null or empty -> 0 "Nenhuma", "Rec" -> 1, "Fec" -> 2; anything else -1.
    static int indexOf(const QVariant &stored);
    // zk740013.tpsitent of a pending place: the first letter of its item ("R", "F"); empty for
    // "Nenhuma".
    static QString situation(int index);
    // The situation of a place that a rescue bulletin has named as its origin.
    static QString settled() { return QStringLiteral("S"); }
};

// zk740004.idlocexa.
class ExamLocation
{
public:
    static QStringList items(); // "1 - Dentro da Construção", "2 - Fora da Construção"
    // What the exam screen writes: no location chosen.
    static constexpr int Unset = 0;
};

// The profile that may choose the district of a new bulletin and act on any district's bulletins.
bool isSupervisor(const vetra::framework::Session &session);
// Whether the session may change, delete or consult a bulletin of district code: "SUP", or the
// code equals vNridedis2 taken as a number ("0000" owns 0, "9000" does not own 9999).
bool ownsDistrict(const vetra::framework::Session &session, int code);
// The treatment screens' form of the test: the district item index as one digit against the
// first character of vNridedis2.
bool ownsDistrictIndex(const vetra::framework::Session &session, int index);

// Whether date lies within first..last, both "dd/mm/yyyy" texts of the campaign (ends included).
// A campaign end that is empty or no date leaves that side open.
bool withinCampaign(const QDate &date, const QString &first, const QString &last);

// The typing date stamped on an inserted or changed bulletin header: the server's date.
QDate typingDate(vetra::db::Database &db);

// The bulletin in progress that one larval screen hands the next (header, property, place). One
// copy for the run, read when a screen shows and written on OK; the login's district digit
// (Session::vIndDistrito) is never written by these screens: districtIndex stands for it here.
struct LarvalBulletinInProgress
{
    // District list index of the bulletin handed over; -1 until a screen sets it, when the
    // session's district digit is the default.
    int districtIndex = -1;

    // Survey bulletin
    QString nrideati;
    QString nrideaab, dsideaab;
    QString cdauxsanBol, dsauxsanBol;
    QString nridetur;
    QString cdsupati, dssupati;
    QString nridesep, dsidesep;
    QString dtreaati;
    QString nrideamo; // after an include: the next free sequence
    QString cdquactm;
    QString tpuniamo;

    // Treatment bulletin
    QString nrideatt;
    int tpidetra = -1; // TreatmentType item index; -1 none
    QString cdsupatt, dssupatt;
    QString dtreaatt;
    QString nridetra2;
    QString tpuniloc;

    // districtIndex, or the session's district digit while no screen has set it.
    int districtIndexOr(const vetra::framework::Session &session) const;
};

// The one copy.
LarvalBulletinInProgress &bulletinInProgress();
// Back to empty (tests; a new login).
void resetBulletinInProgress();

} // namespace vetra::larval
