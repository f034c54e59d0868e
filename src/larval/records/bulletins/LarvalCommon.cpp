/*
 * Holds the fixed vocabularies of the larval bulletin screens and the two-way mapping between each
 * combo index and the value stored in the database. The read-back rules tolerate trailing blanks.
 * District lists are built from the shared health-district items with a central entry in front,
 * and their codes are parsed from the first four characters. Ownership checks read the session's
 * profile and district. The bulletin in progress is one function-local static shared by every
 * caller.
 */
#include "larval/records/bulletins/LarvalCommon.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/ui/Formats.h"
#include "platform/ui/ConversionError.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/territory/HealthDistricts.h"

namespace vetra::larval {

namespace {

// Removes only trailing whitespace, so a stored "FR " compares equal to "FR" while a leading blank
// still makes it differ.
QString trimmedRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QStringList withCentral(const QString &central)
{
    QStringList list{central};
    list << vetra::registers::HealthDistricts::items();
    return list;
}

} // namespace

QStringList LarvalDistricts::survey()
{
    QStringList list = withCentral(QStringLiteral("0000 - NEBU CENTRAL"));
    list << QStringLiteral("9999 - OUTROS MUNICÍPIOS");
    return list;
}

QStringList LarvalDistricts::treatment()
{
    return withCentral(QStringLiteral("0000 - NÍVEL CENTRAL NEBU"));
}

QStringList LarvalDistricts::concludedBlocks()
{
    return withCentral(QStringLiteral("0000 - NÍVEL CENTRAL"));
}

int LarvalDistricts::code(const QString &item)
{
    // Only the first four characters are parsed: "9999 - OUTROS MUNICÍPIOS" gives 9999, and "0000
    // - ..." gives 0.
    return vetra::ui::toInt(item.left(4));
}

int LarvalDistricts::indexOf(const QStringList &items, int code)
{
    for (int i = 0; i < items.size(); ++i) {
        // An item without a numeric prefix is skipped instead of stopping the search.
        try {
            if (LarvalDistricts::code(items.at(i)) == code)
                return i;
        } catch (const vetra::ui::ConversionError &) {
        }
    }
    return -1;
}

QString paddedBlock(const QString &typed)
{
    return vetra::registers::BlockNumber::padded(typed);
}

QStringList TreatmentType::items()
{
    return {QStringLiteral("F     - Focal"), QStringLiteral("FPF - Focal Perifocal"),
            QStringLiteral("FR   - Resgate"), QStringLiteral("PF   - Perifocal")};
}

QString TreatmentType::stored(int index)
{
    // value() returns an empty string for an index out of range, so stored gives "" then. Index 2
    // gives "FR ".
    return items().value(index).left(3);
}

int TreatmentType::indexOf(const QString &stored)
{
    const QString value = trimmedRight(stored);
    if (value == QLatin1String("F"))
        return 0;
    if (value == QLatin1String("FPF"))
        return 1;
    if (value == QLatin1String("FR"))
        return Rescue;
    return 3;
}

QStringList UnitType::surveyItems()
{
    return {QStringLiteral("R"),   QStringLiteral("C"), QStringLiteral("TB"), QStringLiteral("PE"),
            QStringLiteral("Out"), QStringLiteral("."), QStringLiteral("PC"), QStringLiteral("PR")};
}

QStringList UnitType::treatmentItems()
{
    return surveyItems().mid(0, 6);
}

int UnitType::treatmentIndexOf(const QString &stored)
{
    if (stored.isEmpty())
        return -1;
    // Only the first character decides, so "TB" reads as 2 and "Out" as 4. A leading blank gives
    // -1.
    switch (stored.at(0).unicode()) {
    case 'R': return 0;
    case 'C': return 1;
    case 'T': return 2;
    case 'P': return 3;
    case 'O': return 4;
    case '.': return 5;
    default: return -1;
    }
}

int UnitType::surveyIndexOf(const QString &stored)
{
    // The first-character rule maps "PC" and "PR" to 3 as well, so the trimmed checks that follow
    // override it. "PE" is 3 either way.
    int index = treatmentIndexOf(stored);
    const QString value = stored.trimmed();
    if (value == QLatin1String("PC"))
        index = 6;
    if (value == QLatin1String("PR"))
        index = 7;
    if (value == QLatin1String("PE"))
        index = 3;
    return index;
}

QStringList SampleTaken::items()
{
    return {QStringLiteral("Sim"), QStringLiteral("Não")};
}

int SampleTaken::indexOf(const QString &stored)
{
    return trimmedRight(stored) == QLatin1String("Sim") ? 0 : 1;
}

QStringList Pendency::items()
{
    return {QStringLiteral("Nenhuma"), QStringLiteral("Recusa"), QStringLiteral("Fechado")};
}

QVariant Pendency::stored(int index)
{
    // Index 0 ("Nenhuma") and out-of-range indexes give a null QVariant typed as a string rather
    // than an empty text.
    if (index <= 0 || index >= items().size())
        return QVariant(QMetaType::fromType<QString>());
    return items().at(index).left(3);
}

int Pendency::indexOf(const QVariant &stored)
{
    const QString value = stored.isNull() ? QString() : trimmedRight(stored.toString());
    if (value.isEmpty())
        return 0;
    if (value == QLatin1String("Rec"))
        return 1;
    if (value == QLatin1String("Fec"))
        return 2;
    return -1;
}

QString Pendency::situation(int index)
{
    if (index <= 0 || index >= items().size())
        return {};
    return items().at(index).left(1);
}

QStringList ExamLocation::items()
{
    return {QStringLiteral("1 - Dentro da Construção"), QStringLiteral("2 - Fora da Construção")};
}

bool isSupervisor(const vetra::framework::Session &session)
{
    return session.vCdatisan2.trimmed() == QLatin1String("SUP");
}

bool ownsDistrict(const vetra::framework::Session &session, int code)
{
    if (isSupervisor(session))
        return true;
    bool ok = false;
    // A vNridedis2 that is not a number owns no district, so a non-supervisor with it gets false
    // for every code.
    const int own = session.vNridedis2.trimmed().toInt(&ok);
    return ok && own == code;
}

bool ownsDistrictIndex(const vetra::framework::Session &session, int index)
{
    if (isSupervisor(session))
        return true;
    // Index 3 against vNridedis2 "3000" compares "3" with "3" and succeeds. Indexes outside 0 to 9
    // never match.
    return index >= 0 && index <= 9 && session.vNridedis2.left(1) == QString::number(index);
}

bool withinCampaign(const QDate &date, const QString &first, const QString &last)
{
    if (!date.isValid())
        return false;
    // A bound that fails to convert becomes an invalid date, which the checks below treat as an
    // open side.
    auto bound = [](const QString &text) {
        try {
            return vetra::ui::toDate(text);
        } catch (const vetra::ui::ConversionError &) {
            return QDate();
        }
    };
    const QDate from = bound(first);
    const QDate to = bound(last);
    if (from.isValid() && date < from)
        return false;
    if (to.isValid() && date > to)
        return false;
    return true;
}

QDate typingDate(vetra::db::Database &db)
{
    // The date comes from the database server's clock, not the workstation's.
    return db.serverNow().date();
}

int LarvalBulletinInProgress::districtIndexOr(const vetra::framework::Session &session) const
{
    return districtIndex >= 0 ? districtIndex : int(session.vIndDistrito);
}

LarvalBulletinInProgress &bulletinInProgress()
{
    // Created on the first call and shared by every caller for the rest of the run.
    static LarvalBulletinInProgress value;
    return value;
}

void resetBulletinInProgress()
{
    bulletinInProgress() = LarvalBulletinInProgress{};
}

} // namespace vetra::larval
