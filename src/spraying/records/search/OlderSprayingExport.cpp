/*
 * Writes the older spraying search's rows into a dBase file. The layout is read from a template in
 * the Bin folder, and the template is made from fields() when it is absent. Each template field is
 * matched by upper-cased name to a position in fields(). The search's statement is then rerun on a
 * connection of its own, and each row's values are built in fields() order, moved into the
 * template's order and appended to the working table. Staff and area names are cached in Lookups;
 * block points are queried for each row and address points come from SprayingGeocoding. The
 * working table is copied over the target only once every row is in it.
 */
#include "spraying/records/search/OlderSprayingExport.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/FileError.h"
#include "platform/os/System.h"
#include "registers/records/territory/HealthDistricts.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

using vetra::db::ColumnKind;
using vetra::db::FieldValue;
using vetra::files::DbfField;
using vetra::files::FileError;

namespace vetra::spraying {

namespace {

constexpr int kWhole = 11;   // an INTEGER column's digits and sign
constexpr int kPoint = 20;   // coordinates and loads
constexpr int kDecimals = 6;

// The columns of the search's rows the file reads (OlderSearchResult).
enum Column {
    // Each enumerator indexes both columnNames and write()'s source array, so the two lists must
    // keep the same order; ColumnCount sizes both.
    NumIdtoOper, DesOper, Numinca, Numbole, Nridedis, Areabrg, Datborr, Agesani, Semepid, Catbole, Numsupe,
    Numdigi, Datdigi, Emirela, CodCadastravel, ModificadoPor, ModificadiEm, Seqbole, Codamp, CodampInq, Numquat,
    Nomprop, Codlogr, Seqlogr, Tiplogr, Deslogr, Numende, Numapto, Quacarg, Proutil, Uniborr, Motirec, Obsborr,
    SituacaoBoletim, ColumnCount
};

// These are the lower-case aliases of the search's select list. numdigi, datdigi and
// codcadastravel are the header's values, not the "item_" ones, and write() throws if any name is
// missing from the result.
const char *const columnNames[ColumnCount] = {
    "num_idto_oper", "des_oper", "numinca", "numbole", "nridedis", "areabrg", "datborr", "agesani", "semepid",
    "catbole", "numsupe", "numdigi", "datdigi", "emirela", "codcadastravel", "modificadopor", "modificadiem",
    "seqbole", "codamp", "codampinq", "numquat", "nomprop", "codlogr", "seqlogr", "tiplogr", "deslogr",
    "numende", "numapto", "quacarg", "proutil", "uniborr", "motirec", "obsborr", "situacaoboletim",
};

bool blank(const QVariant &v)
{
    // A null value and a whitespace-only text such as "  " are both blank; "0" is not.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QVariant day(const QVariant &v)
{
    // A value that does not normalize to a valid date-time becomes a null variant, which leaves
    // the file's date field blank.
    const QDateTime when = FieldValue::normalized(v, ColumnKind::DateTime).toDateTime();
    return when.isValid() ? QVariant(when.date()) : QVariant();
}

// The value of every named parameter, in the order the statement's markers use them.
QVariantList markerValues(const vetra::db::SqlStatement &statement, const QVariantMap &binds)
{
    // Keys are lower-cased so that a bind named "pDistrito" meets a marker written in any case.
    // Two binds differing only by case keep the one later in the map's key order, because insert
    // replaces.
    QHash<QString, QVariant> byName;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        byName.insert(it.key().toLower(), it.value());
    QVariantList values;
    // One value is appended per occurrence, so a name used twice is bound twice positionally. A
    // name with no value throws before the statement runs.
    for (const QString &name : statement.occurrences()) {
        const auto found = byName.constFind(name.toLower());
        if (found == byName.constEnd())
            throw vetra::db::DbError::usage(QString(), QStringLiteral("Parâmetro sem valor: ") + name, statement.text());
        values << *found;
    }
    return values;
}

// The names, area descriptions and block points a row needs, each read once per export: a few
// hundred staff and areas at most, whatever the number of rows.
class Lookups
{
public:
    // Lookups keeps a reference to db, so it must not outlive that database.
    explicit Lookups(vetra::db::Database &db)
        : m_db(db)
    {
    }

    // Cached by trimmed code and district, e.g. code "12 " in district 3 gives the key "12/3". A
    // code not found is cached as an empty name, so it is queried only once.
    QString staffName(const QVariant &code, const QVariant &district)
    {
        if (blank(code))
            return {};
        const QString key = code.toString().trimmed() + QLatin1Char('/') + district.toString().trimmed();
        if (const auto found = m_staff.constFind(key); found != m_staff.constEnd())
            return *found;
        vetra::db::Query q(m_db);
        q.setSql(QStringLiteral("select nmauxsan from zk740006 where cdauxsan = :pcod and nridedis = :pdis"));
        q.bind(QStringLiteral("pcod"), code);
        q.bind(QStringLiteral("pdis"), district);
        q.open();
        // Only the first row of the result is used.
        const QString name = q.isEmpty() ? QString() : q.value(0, 0).toString().trimmed();
        m_staff.insert(key, name);
        return name;
    }

    // Cached by trimmed area code; an unknown area is cached as empty like an unknown staff code.
    QString areaName(const QVariant &area)
    {
        if (blank(area))
            return {};
        const QString key = area.toString().trimmed();
        if (const auto found = m_areas.constFind(key); found != m_areas.constEnd())
            return *found;
        vetra::db::Query q(m_db);
        q.setSql(QStringLiteral("select DES_AREA_ABRN from padrao.AreaAbrang where COD_AREA_ABRN = :parea"));
        q.bind(QStringLiteral("parea"), area);
        q.open();
        const QString name = q.isEmpty() ? QString() : q.value(0, 0).toString().trimmed();
        m_areas.insert(key, name);
        return name;
    }

    // The block's point, the block left-padded with "0" to five characters as the register
    // stores it.
    std::pair<QVariant, QVariant> blockPoint(const QVariant &block, const QVariant &area)
    {
        // Points are not cached, so this runs one query per row. A blank block, or one not found,
        // gives a pair of null variants, which leave QUAT_X and QUAT_Y blank.
        if (blank(block))
            return {};
        vetra::db::Query q(m_db);
        q.setSql(QStringLiteral("select coo_x, coo_y from zk740008 where cdquactm = :pquadra and nrideaab = :parea"));
        // For example "12" is bound as "00012". Text already five characters or longer is bound as
        // it stands, because rightJustified does not truncate here.
        q.bind(QStringLiteral("pquadra"), block.toString().trimmed().rightJustified(5, QLatin1Char('0')));
        q.bind(QStringLiteral("parea"), area);
        q.open();
        if (q.isEmpty())
            return {};
        return {q.value(0, 0), q.value(0, 1)};
    }

private:
    vetra::db::Database &m_db;
    QHash<QString, QString> m_staff;
    QHash<QString, QString> m_areas;
};

QVariant point(const std::optional<double> &v)
{
    // An absent coordinate becomes a null variant and so a blank numeric field.
    return v ? QVariant(*v) : QVariant();
}

} // namespace

// write() builds each row's values in exactly this order, and its slot table maps template fields
// to these indices. Any field added, removed or moved here needs the same change in that list.
QList<DbfField> OlderSprayingExport::fields()
{
    return {
        DbfField::integer(QStringLiteral("COD"), kWhole),
        DbfField::character(QStringLiteral("DES_OPER"), 40),
        DbfField::integer(QStringLiteral("NUMINCA"), kWhole),
        DbfField::integer(QStringLiteral("NUMBOLE"), kWhole),
        DbfField::integer(QStringLiteral("NUM_IDTO_O"), kWhole),
        DbfField::integer(QStringLiteral("NRIDEDIS"), kWhole),
        DbfField::integer(QStringLiteral("AREAABRG"), kWhole),
        DbfField::date(QStringLiteral("DATBORR")),
        DbfField::integer(QStringLiteral("AGESANI"), kWhole),
        DbfField::character(QStringLiteral("SEMEPID"), 11),
        DbfField::character(QStringLiteral("CATBOLE"), 2),
        DbfField::integer(QStringLiteral("NUMSUPE"), kWhole),
        DbfField::integer(QStringLiteral("NUMSITU"), kWhole),
        DbfField::integer(QStringLiteral("NUMDIGI"), kWhole),
        DbfField::date(QStringLiteral("DATDIGI")),
        DbfField::date(QStringLiteral("EMIRELA")),
        DbfField::integer(QStringLiteral("CODCADASTR"), kWhole),
        DbfField::integer(QStringLiteral("MODIF_POR"), kWhole),
        DbfField::integer(QStringLiteral("CODCADINQ"), kWhole),
        DbfField::character(QStringLiteral("SEQBOLE"), 10),
        DbfField::character(QStringLiteral("CODAMP"), 10),
        DbfField::character(QStringLiteral("CODAMPINQ"), 10),
        DbfField::character(QStringLiteral("NUMQUAT"), 7),
        DbfField::character(QStringLiteral("NOMEPROP"), 60),
        DbfField::integer(QStringLiteral("CODLOGR"), kWhole),
        DbfField::integer(QStringLiteral("SEQLOGR"), kWhole),
        DbfField::character(QStringLiteral("TIPOLOGR"), 3),
        DbfField::character(QStringLiteral("DESLOGR"), 50),
        DbfField::integer(QStringLiteral("NUMENDE"), kWhole),
        DbfField::character(QStringLiteral("NUMAPTO"), 50),
        DbfField::numeric(QStringLiteral("QUACARG"), kPoint, kDecimals),
        DbfField::character(QStringLiteral("PROUTIL"), 25),
        DbfField::integer(QStringLiteral("UNIBORR"), kWhole),
        DbfField::integer(QStringLiteral("MOTIREC"), kWhole),
        DbfField::character(QStringLiteral("OBSBORR"), 50),
        DbfField::integer(QStringLiteral("SITUAC_BOL"), kWhole),
        DbfField::character(QStringLiteral("DSAREA"), 50),
        DbfField::character(QStringLiteral("NOMEAGENTE"), 60),
        DbfField::character(QStringLiteral("DSCATBOLE"), 20),
        DbfField::character(QStringLiteral("NOMESUPER"), 50),
        DbfField::character(QStringLiteral("NOMEDIGITO"), 50),
        DbfField::character(QStringLiteral("NOMEMODIF"), 50),
        DbfField::character(QStringLiteral("MODIFEM"), 50),
        DbfField::character(QStringLiteral("DSNRIDEDIS"), 20),
        DbfField::integer(QStringLiteral("CODAMINQ"), kWhole),
        DbfField::numeric(QStringLiteral("QUAT_X"), kPoint, kDecimals),
        DbfField::numeric(QStringLiteral("QUAT_Y"), kPoint, kDecimals),
        DbfField::numeric(QStringLiteral("LOGRAD_X"), kPoint, kDecimals),
        DbfField::numeric(QStringLiteral("LOGRAD_Y"), kPoint, kDecimals),
        DbfField::character(QStringLiteral("OBS_ARQUIV"), 60),
    };
}

QString OlderSprayingExport::templatePath(const QString &binFolder)
{
    return QDir(binFolder).filePath(QStringLiteral("BorrifacaoOriginal.dbf"));
}

QString OlderSprayingExport::workingPath(const QString &binFolder)
{
    return QDir(binFolder).filePath(QStringLiteral("Borrifacao.dbf"));
}

// The template is only created, never checked. A template that already exists is used with
// whatever layout it has.
void OlderSprayingExport::ensureTemplate(const QString &binFolder)
{
    const QString path = templatePath(binFolder);
    if (QFileInfo::exists(path))
        return;
    // mkpath also succeeds when the folder already exists; a failure throws before any file is
    // written.
    if (!QDir().mkpath(binFolder))
        throw FileError(FileError::Kind::WriteFailed, path, QStringLiteral("Não foi possível criar a pasta %1.").arg(binFolder));
    // Our deployment ships no template: the first export makes it, empty, from the layout.
    vetra::files::DbfWriter table(path, fields(), vetra::files::DbfWriter::Option::ReplaceAtomically);
    // Closing at once leaves a table with the layout and no records.
    table.close();
}

QString OlderSprayingExport::districtLabel(const QVariant &code)
{
    if (blank(code))
        return {};
    bool ok = false;
    // The code's trimmed text must parse as a whole number; " 1000 " gives 1000, "abc" gives an
    // empty label.
    const int n = code.toString().trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (n == 0)
        return QStringLiteral("0000 - CCZ");
    // The label is built from the matching item: its first four characters, then the text after "
    // - D. S. ". An item such as "1000 - D. S. NORTE" would give "1000 - D.S. NORTE".
    for (const QString &item : vetra::registers::HealthDistricts::items()) {
        if (vetra::registers::HealthDistricts::code(item) == n)
            return item.left(4) + QStringLiteral(" - D.S. ") + item.section(QStringLiteral(" - D. S. "), 1);
    }
    return {};
}

qint64 OlderSprayingExport::write(vetra::db::Database &db, const OlderSearchResult &result, const QString &tolerance,
                                  const QString &binFolder, const QString &target, const Progress &progress)
{
    ensureTemplate(binFolder);
    QList<DbfField> layout;
    {
        // The block closes the reader as soon as its layout is copied, before the working table is
        // opened.
        const vetra::files::DbfReader original(templatePath(binFolder));
        layout = original.fields();
    }
    // Where each field of the template takes its value; a field we do not know stays blank.
    QHash<QString, int> byName;
    const QList<DbfField> known = fields();
    // Names are upper-cased on both sides, so a template field "cod" still meets "COD".
    for (int i = 0; i < known.size(); ++i)
        byName.insert(known.at(i).name.toUpper(), i);
    QList<int> slot;
    for (const DbfField &f : layout)
        slot << byName.value(f.name.toUpper(), -1);

    // The working table holds the export's rows too: whole, and its owner's only, as is the copy.
    vetra::files::DbfWriter working(workingPath(binFolder), layout, vetra::files::DbfWriter::Option::Export);
    // With no statement the working table is still closed and copied, so target ends up with the
    // layout and zero records.
    if (!result.sql.trimmed().isEmpty()) {
        // The rows come through a connection of their own: the look-ups below run while the
        // rows are still being read, which one PostgreSQL connection cannot do.
        static std::atomic<int> serial{0};
        // The counter makes every connection name distinct, even across threads; alias "main"
        // gives "main_exportacao_1", then "main_exportacao_2".
        vetra::db::Database reader(db.alias() + QStringLiteral("_exportacao_") + QString::number(++serial), db.params());
        const vetra::db::SqlStatement select(result.sql);
        QSqlQuery rows = reader.run(select, markerValues(select, result.binds));
        const QSqlRecord record = rows.record();
        int source[ColumnCount];
        for (int c = 0; c < ColumnCount; ++c) {
            source[c] = record.indexOf(QString::fromLatin1(columnNames[c]));
            // Every column is checked before the first row is read, so a missing column writes
            // nothing.
            if (source[c] < 0)
                throw vetra::db::DbError::usage(db.alias(),
                                                QStringLiteral("A coluna %1 não foi lida.").arg(QLatin1String(columnNames[c])),
                                                select.text());
        }

        Lookups lookups(db);
        SprayingGeocoding geocoding(db);
        // values and row live outside the loop and are refilled for each row instead of being
        // built anew.
        QVariantList values(known.size());
        QVariantList row;
        qint64 done = 0;
        while (rows.next()) {
            const auto v = [&](Column c) { return rows.value(source[c]); };
            const QVariant district = v(Nridedis);
            const QVariant area = v(Areabrg);
            // The category label is written only when categoryNames() holds it; otherwise
            // DSCATBOLE stays blank.
            const QString category = categoryText(v(Catbole).toString());
            const auto [blockX, blockY] = lookups.blockPoint(v(Numquat), area);
            const GeocodedHouse address = geocoding.locate(v(Codlogr), v(Numende), tolerance);

            // This list follows fields() index by index. COD gets done + 1, a running number 1, 2,
            // 3 and so on. NUMSITU, CODCADINQ and CODAMPINQ are written blank, while CODAMINQ
            // takes codampinq.
            values = {
                done + 1,
                v(DesOper),
                v(Numinca),
                v(Numbole),
                v(NumIdtoOper),
                district,
                area,
                day(v(Datborr)),
                v(Agesani),
                v(Semepid),
                v(Catbole),
                v(Numsupe),
                QVariant(),
                v(Numdigi),
                day(v(Datdigi)),
                day(v(Emirela)),
                v(CodCadastravel),
                v(ModificadoPor),
                QVariant(),
                v(Seqbole),
                v(Codamp),
                QVariant(),
                v(Numquat),
                v(Nomprop),
                v(Codlogr),
                v(Seqlogr),
                v(Tiplogr),
                v(Deslogr),
                v(Numende),
                v(Numapto),
                v(Quacarg),
                v(Proutil),
                v(Uniborr),
                v(Motirec),
                v(Obsborr),
                v(SituacaoBoletim),
                lookups.areaName(area),
                lookups.staffName(v(Agesani), district),
                categoryNames().contains(category) ? category : QString(),
                lookups.staffName(v(Numsupe), district),
                lookups.staffName(v(Numdigi), district),
                lookups.staffName(v(ModificadoPor), district),
                FieldValue::toText(FieldValue::normalized(v(ModificadiEm), ColumnKind::DateTime)),
                districtLabel(district),
                v(CodampInq),
                blockX,
                blockY,
                point(address.x),
                point(address.y),
                address.outcome,
            };
            row.clear();
            // This rearranges the values into the template's field order, e.g. slot {3, -1, 0}
            // gives NUMBOLE, blank, COD.
            for (int i : std::as_const(slot))
                row << (i < 0 ? QVariant() : values.at(i));
            working.appendRow(row);
            ++done;
            if (progress)
                progress(done, address.outcome.isEmpty() ? nullptr : &address);
        }
        // next() also ends on a failed fetch: that must not pass for the end of the rows.
        if (rows.lastError().isValid())
            throw reader.failure(rows, select.text());
    }
    // The working table is closed before the copy so that the file copied is complete.
    working.close();
    // The whole working table over target at once; on failure target is left as it was.
    if (!vetra::os::copyFile(workingPath(binFolder), target, true))
        throw FileError(FileError::Kind::WriteFailed, target,
                        QStringLiteral("Não foi possível gravar o arquivo %1.").arg(target));
    return working.rowCount();
}

} // namespace vetra::spraying
