/*
 * Runs seven count queries over a period and a district range, and writes and reads back the dBase
 * table that keeps the counts. countLines builds each count as a list of SQL fragments chosen by
 * index and by the PE filter. count joins the non-empty fragments, binds the four parameters the
 * two period strings share, and returns the first value of the result. Table wraps a DbfWriter
 * whose columns come from tableFields, and read gets those same columns back by name.
 */
#include "larval/records/reports/ProductionStatistics.h"

#include "platform/db/Query.h"
#include "platform/files/DbfField.h"
#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"

namespace vetra::larval {

using vetra::files::DbfField;

namespace {

// The period and district conditions every count shares; a is the bulletin header.
const QString surveyPeriod = QStringLiteral("where a.dtreaati between :pdttmpikDtini and :pdttmpikDtfin "
                                            "and a.nridedis between :pdisini and :pdisfim");
// Uses the same four parameter names as surveyPeriod and differs only in the date column, so count
// binds both the same way.
const QString treatmentPeriod = QStringLiteral("where a.dtreaatt between :pdttmpikDtini and :pdttmpikDtfin "
                                               "and a.nridedis between :pdisini and :pdisfim");

// Indexes 0 to 3 query the survey tables and 4 to 6 the treatment tables, in the order of
// processes(). For 0 and 4 without pe, the header rows are counted alone. With pe they need the
// join to reach the unit type, and a join repeats a header once per matching b row. So the
// subquery t counts distinct header key pairs: a header with three PE rows in b gives three joined
// rows but counts once. Any other index returns an empty list, which count turns into
// out_of_range.
QStringList countLines(int index, bool pe)
{
    const QString surveyUnits = QStringLiteral("from zk740002 a join zk740003 b on b.nridepes = a.nridepes and b.nrideati = a.nrideati");
    const QString treatmentPlaces = QStringLiteral("from zk740011 a join zk740012 b on b.nridetra = a.nridetra and b.nrideatt = a.nrideatt");
    // When pe is false these are empty, and count skips empty fragments, so the query gets no
    // blank piece.
    const QString surveyPe = pe ? QStringLiteral("and b.tpuniamo = 'PE'") : QString();
    const QString treatmentPe = pe ? QStringLiteral("and b.tpuniloc = 'PE'") : QString();
    switch (index) {
    case 0:
        if (!pe)
            return {QStringLiteral("select count(*) from zk740002 a"), surveyPeriod};
        return {QStringLiteral("select count(*) from (select distinct a.nridepes, a.nrideati"), surveyUnits, surveyPeriod,
                surveyPe, QStringLiteral(") t")};
    case 1:
        return {QStringLiteral("select count(*)"), surveyUnits, surveyPeriod, surveyPe};
    case 2:
        // Cases 2 and 3 add a third table matched on all three of b's keys, so they count c rows
        // that belong to b rows whose header falls in the period.
        return {QStringLiteral("select count(*)"), surveyUnits,
                QStringLiteral("join zk740004 c on c.nridepes = b.nridepes and c.nrideati = b.nrideati and c.nrideamo = b.nrideamo"),
                surveyPeriod, surveyPe};
    case 3:
        return {QStringLiteral("select count(*)"), surveyUnits,
                QStringLiteral("join zk740005 c on c.nridepes = b.nridepes and c.nrideati = b.nrideati and c.nrideamo = b.nrideamo"),
                surveyPeriod, surveyPe};
    case 4:
        if (!pe)
            return {QStringLiteral("select count(*) from zk740011 a"), treatmentPeriod};
        return {QStringLiteral("select count(*) from (select distinct a.nridetra, a.nrideatt"), treatmentPlaces,
                treatmentPeriod, treatmentPe, QStringLiteral(") t")};
    case 5:
        return {QStringLiteral("select count(*)"), treatmentPlaces, treatmentPeriod, treatmentPe};
    case 6:
        return {QStringLiteral("select count(*)"), treatmentPlaces,
                QStringLiteral("join zk740013 c on c.nridetra = b.nridetra and c.nrideatt = b.nrideatt and c.nrideloc = b.nrideloc"),
                treatmentPeriod, treatmentPe};
    default:
        return {};
    }
}

// The column order here must match the value order in Table::append; read finds the columns by
// these names. Ten characters hold a "dd/mm/yyyy" date.
QList<DbfField> tableFields()
{
    return {DbfField::character(QStringLiteral("Dt_Inicio"), 10), DbfField::character(QStringLiteral("Dt_Final"), 10),
            DbfField::character(QStringLiteral("Processo"), 60), DbfField::integer(QStringLiteral("Quantidade"), 11)};
}

} // namespace

// Position i names the count built by countLines(i, ...). The static list is built on the first
// call and shared after that.
const QStringList &ProductionStatistics::processes()
{
    static const QStringList names{
        QStringLiteral("Número de boletins da pesquisa larvária"),
        QStringLiteral("Número de atividades de campo da pesquisa larvária"),
        QStringLiteral("Número de resultados de exames da pesquisa larvária"),
        QStringLiteral("Número de imóveis positivos da pesquisa larvária"),
        QStringLiteral("Número de boletins de tratamento antivetorial"),
        QStringLiteral("Número de atividades de campo de tratamento antivetorial"),
        QStringLiteral("Número de pendências de tratamento antivetorial"),
    };
    return names;
}

// An index outside 0 to 6 throws std::out_of_range before any query runs.
qint64 ProductionStatistics::count(vetra::db::Database &db, int index, const ProductionSelection &selection)
{
    const QStringList lines = countLines(index, selection.peOnly);
    if (lines.isEmpty())
        throw std::out_of_range("production count index");
    vetra::db::Query q(db);
    for (const QString &line : lines) {
        if (!line.isEmpty())
            q.add(line);
    }
    q.bind(QStringLiteral("pdttmpikDtini"), selection.start);
    q.bind(QStringLiteral("pdttmpikDtfin"), selection.end);
    q.bind(QStringLiteral("pdisini"), selection.firstDistrict);
    q.bind(QStringLiteral("pdisfim"), selection.lastDistrict);
    q.open();
    // An empty result counts as 0.
    return q.isEmpty() ? 0 : q.value(0, 0).toLongLong();
}

// Holds the writer so the header does not need to include DbfWriter.
struct ProductionStatistics::Table::Impl
{
    explicit Impl(const QString &path)
        : writer(path, tableFields(), vetra::files::DbfWriter::Option::Export)
    {
    }
    vetra::files::DbfWriter writer;
};

ProductionStatistics::Table::Table(const QString &path)
    : m_impl(std::make_unique<Impl>(path))
{
}

// Defaulted here, where Impl is complete, because the unique_ptr must destroy a complete type.
ProductionStatistics::Table::~Table() = default;

void ProductionStatistics::Table::append(const ProductionRow &row)
{
    // The four values go in the column order of tableFields.
    m_impl->writer.appendRow({row.startText, row.endText, row.process, row.quantity});
}

void ProductionStatistics::Table::close()
{
    m_impl->writer.close();
}

// Columns are read by name, and the quantity is turned into a 64-bit integer.
QList<ProductionRow> ProductionStatistics::read(const QString &path)
{
    vetra::files::DbfReader in(path);
    QList<ProductionRow> rows;
    while (in.next()) {
        rows << ProductionRow{in.text(QStringLiteral("Dt_Inicio")), in.text(QStringLiteral("Dt_Final")),
                              in.text(QStringLiteral("Processo")), in.value(QStringLiteral("Quantidade")).toLongLong()};
    }
    return rows;
}

} // namespace vetra::larval
