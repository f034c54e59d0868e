/*
 * Writes a search's export as a dBase table and looks up block centres for it. fields() turns the
 * fixed field table into 54 character fields, append() turns a record's 54 values into text column
 * by column, blanking the result columns when the user may not see results, and close() ends the
 * writer. BlockCentres is separate: the first time a coverage area is asked for, it queries that
 * area's block centres once and caches them by block code, so later blocks of the same area need
 * no query.
 */
#include "canine_survey/records/search/CanineExportFile.h"

#include "platform/db/Query.h"
#include "platform/files/DbfWriter.h"
#include "platform/ui/Formats.h"

#include <QDate>
#include <QDateTime>

namespace vetra::canine_survey {

namespace {

struct FieldDef
{
    const char *name;
    int width;
    bool result;
};

// Order and widths of the file; "result" marks the fields under the visibility rule.
constexpr FieldDef fieldDefs[exportColumnCount] = {
    {"numinca", 10, false},    {"numdist", 10, false},    {"numproto", 10, false},   {"numboletim", 10, false},
    {"codamostra", 10, false}, {"numquart", 10, false},   {"nompropri", 100, false}, {"codlograd", 10, false},
    {"descLograd", 100, false}, {"numendprop", 10, false}, {"Comp_end", 100, false},  {"nomecao", 100, false},
    {"nrideaab", 10, false},   {"dtcoleta", 20, false},   {"dtentrega", 20, false},  {"codlab", 10, false},
    {"catboletim", 10, false}, {"RaioCen", 10, false},    {"AmostDev", 10, false},   {"numsuperv", 10, false},
    {"cdauxsan1", 10, false},  {"nmauxsan1", 100, false}, {"cdauxsan2", 10, false},  {"nmauxsan2", 100, false},
    {"cdauxsan3", 10, false},  {"nmauxsan3", 100, false}, {"resultFim", 10, true},   {"dtOcor", 20, false},
    {"confAmost", 10, true},   {"dtconf", 20, true},      {"x_end", 20, false},      {"y_end", 20, false},
    {"obs_end", 100, false},   {"x_quadra", 20, false},   {"y_quadra", 20, false},   {"t_amost1", 100, false},
    {"t_metodo1", 100, false}, {"t_result1", 10, true},   {"lote1", 20, false},      {"val_lote1", 20, false},
    {"t_amost2", 100, false},  {"t_metodo2", 100, false}, {"t_result2", 10, true},   {"lote2", 20, false},
    {"val_lote2", 20, false},  {"hist1", 100, false},     {"dt_hist1", 20, false},   {"hist2", 100, false},
    {"dt_hist2", 20, false},   {"hist3", 100, false},     {"dt_hist3", 20, false},   {"RN_Veldo", 20, true},
    {"R_Veldo", 50, true},     {"TColeira", 20, false},
};

} // namespace

QString CanineExportFile::tablePath(const QString &chosen)
{
    // Case-insensitive, so a name ending in ".DBF" is kept as it is and a name without the
    // extension gets ".dbf".
    if (chosen.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".dbf");
}

QList<vetra::files::DbfField> CanineExportFile::fields()
{
    QList<vetra::files::DbfField> out;
    out.reserve(exportColumnCount);
    for (const FieldDef &def : fieldDefs)
        out << vetra::files::DbfField::character(QString::fromLatin1(def.name), def.width);
    return out;
}

bool CanineExportFile::isResultColumn(ExportColumn column)
{
    // Indexes the field table by the enum's value, so ExportColumn and fieldDefs must list the
    // columns in the same order.
    return fieldDefs[std::size_t(column)].result;
}

QString CanineExportFile::text(const QVariant &value)
{
    // A null value becomes an empty text whatever its type.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return vetra::ui::formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            return {};
        // Midnight is taken as a date alone: a value at 00:00 is written as its date, one at 14:30
        // with its time as well.
        return when.time() == QTime(0, 0) ? vetra::ui::formatDate(when.date()) : vetra::ui::formatDateTime(when);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits, then the point becomes a comma: 2.5 becomes "2,5", and a
        // value too large for plain digits keeps its exponent form.
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    default:
        break;
    }
    // Whole numbers, texts and other types take QVariant's text; only trailing whitespace is
    // removed, so leading blanks stay.
    QString out = value.toString();
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out;
}

CanineExportFile::CanineExportFile(const QString &chosen)
    : m_writer(std::make_unique<vetra::files::DbfWriter>(tablePath(chosen), fields(),
                                                          vetra::files::DbfWriter::Option::Export))
{
}

CanineExportFile::~CanineExportFile() = default;

QString CanineExportFile::path() const
{
    return m_writer->path();
}

void CanineExportFile::append(const ExportRecord &record, bool resultsVisible)
{
    QVariantList values;
    values.reserve(exportColumnCount);
    for (int i = 0; i < exportColumnCount; ++i) {
        const auto column = ExportColumn(i);
        // Hidden columns still get an empty value, so every row hands the writer all 54 values in
        // field order.
        values << ((!resultsVisible && isResultColumn(column)) ? QString() : text(record[column]));
    }
    m_writer->appendRow(values);
}

void CanineExportFile::close()
{
    m_writer->close();
}

BlockCentres::BlockCentres(vetra::db::Database &db)
    : m_db(db)
{
}

QString BlockCentres::blockCode(const QString &stored)
{
    // All spaces are removed, not only the ends, then zeros fill the front up to five characters:
    // " 12" becomes "00012"; a code of five or more characters keeps its length.
    QString code = stored;
    code.remove(u' ');
    while (code.size() < 5)
        code.prepend(u'0');
    return code;
}

std::optional<QPointF> BlockCentres::centre(const QVariant &block, const QVariant &area)
{
    const QString blockText = block.toString().trimmed();
    bool isNumber = false;
    // The area must parse as a whole number after trimming; an empty block or a non-numeric area
    // returns none without any query.
    const qint64 areaCode = area.toString().trimmed().toLongLong(&isNumber);
    if (blockText.isEmpty() || !isNumber)
        return std::nullopt;
    // Each area is queried once per BlockCentres object; an area with no rows is cached as an
    // empty map, so it is not queried again either.
    auto found = m_areas.find(areaCode);
    if (found == m_areas.end()) {
        std::map<QString, QPointF> centres;
        vetra::db::Query q(m_db);
        q.setSql(QStringLiteral("select cdquactm, coo_x, coo_y from zk740008 "
                                "where nrideaab = :parea and coo_x is not null and coo_y is not null"));
        q.bind(QStringLiteral("parea"), areaCode);
        q.open();
        // A block code repeated in another district of the same area: the first one read wins.
        for (q.first(); !q.eof(); q.next())
            centres.emplace(q.field(0).asString().trimmed(), QPointF(q.field(1).asDouble(), q.field(2).asDouble()));
        found = m_areas.emplace(areaCode, std::move(centres)).first;
    }
    // The asked block is normalized through blockCode, while the codes read from the table were
    // only trimmed.
    const auto hit = found->second.find(blockCode(blockText));
    if (hit == found->second.end())
        return std::nullopt;
    return hit->second;
}

} // namespace vetra::canine_survey
