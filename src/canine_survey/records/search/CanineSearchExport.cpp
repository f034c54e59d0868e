/*
 * Writes the search's rows to an export file, one record per row, and turns a database or file
 * failure into ExportFailed naming the sample being written. record maps the statement's fields to
 * export columns and adds the last laudo print, the two exams, the three history entries, the
 * block centre and the geocoded address. write shares one BlockCentres, AddressGeocoding and
 * ExportDates across all rows, and passes each record to the file with whether the user may see
 * its result. ExportDates keeps, per day, whether the local offset holds through the day and the
 * date's text, so most date-times are written without a time-zone look-up per value.
 */
#include "canine_survey/records/search/CanineSearchExport.h"

#include "canine_survey/records/samples/ResultVisibility.h"
#include "platform/db/DbError.h"
#include "platform/files/FileError.h"
#include "registers/records/streets/AddressGeocoding.h"

#include <QHash>

namespace vetra::canine_survey {

// The message is the cause's own. A DbError cause is kept so that message() can give the database
// failure text around the sample line.
ExportFailed::ExportFailed(const QString &codamostra, const std::exception &cause)
    : std::runtime_error(cause.what())
    , m_codamostra(codamostra)
{
    if (const auto *dbError = dynamic_cast<const vetra::db::DbError *>(&cause))
        m_dbCause = *dbError;
}

QString ExportFailed::message() const
{
    const QString own = QStringLiteral("Erro ao exportar dados.\rAmostra: ") + m_codamostra;
    return m_dbCause ? vetra::db::saveFailureText(*m_dbCause, own) : own;
}

namespace {

// "hh:mm:ss" of a valid time.
QString timeText(QTime time)
{
    // Digits are written into an eight-character string of colons at positions 0-1, 3-4 and 6-7,
    // so 9:05:30 gives "09:05:30".
    const int parts[] = {time.hour(), time.minute(), time.second()};
    QString text(8, QLatin1Char(':'));
    for (int i = 0; i < 3; ++i) {
        text[3 * i] = QLatin1Char(char('0' + parts[i] / 10));
        text[3 * i + 1] = QLatin1Char(char('0' + parts[i] % 10));
    }
    return text;
}

} // namespace

// Date-times as the file writes them (CanineExportFile::text of the local QDateTime), with the
// local time looked up and the date written once per day rather than once per value (the dearest
// parts of a city-wide file): on a day whose offset from UTC stays the same from its start to its
// end, the local date and time are the ones stored, a midnight value is written as its date and
// any other as "dd/MM/yyyy hh:mm:ss".
class ExportDates
{
public:
    QVariant value(const StoredDateTime &value)
    {
        const Day &day = this->day(value.date());
        // On a day whose offset is not steady, the local QDateTime is handed to the file to be
        // written its own way.
        if (!day.steady)
            return QVariant(value.toDateTime());
        const QTime time = value.time();
        if (time == QTime(0, 0))
            return QVariant(day.text);
        return QVariant(day.text + QLatin1Char(' ') + timeText(time));
    }

    // A date-time field of the row as the file writes it.
    QVariant field(const CanineSearchRow &row, SearchField field)
    {
        // Fields that are not date-times are passed through as the row gives them. An invalid
        // stored date is written as a null value.
        const std::optional<StoredDateTime> stored = row.storedDateTime(field);
        if (!stored)
            return row[field];
        return stored->isValid() ? value(*stored) : QVariant();
    }

private:
    struct Day
    {
        bool steady = false;
        QString text;
    };

    const Day &day(QDate date)
    {
        auto found = m_days.find(date.toJulianDay());
        if (found == m_days.end()) {
            // A local time that does not exist at the day's start or end moves the constructed
            // time, and a change of offset shows between the two ends. Either case marks the day
            // not steady.
            const QDateTime start(date, QTime(0, 0));
            const QDateTime end(date, QTime(23, 59, 59, 999));
            const bool steady = start.time() == QTime(0, 0) && end.time() == QTime(23, 59, 59, 999)
                                && start.offsetFromUtc() == end.offsetFromUtc();
            // Days are keyed by Julian day, and the date's text is made once per day.
            found = m_days.insert(date.toJulianDay(), {steady, CanineExportFile::text(QVariant(date))});
        }
        return *found;
    }

    QHash<qint64, Day> m_days;
};

ExportRecord CanineSearchExport::record(const CanineSearchRow &row, BlockCentres &blocks,
                                        vetra::registers::AddressGeocoding &geocoding)
{
    // This overload caches days for one record only; write shares one cache over the whole file.
    ExportDates dates;
    return record(row, blocks, geocoding, dates);
}

ExportRecord CanineSearchExport::record(const CanineSearchRow &row, BlockCentres &blocks,
                                        vetra::registers::AddressGeocoding &geocoding, ExportDates &dates)
{
    using C = ExportColumn;
    using F = SearchField;
    ExportRecord r;
    const std::pair<C, F> direct[] = {
        {C::numinca, F::numinca},       {C::numdist, F::numdistrito},    {C::numproto, F::numproto},
        {C::numboletim, F::numboletim}, {C::codamostra, F::codamostra},  {C::numquart, F::numquart},
        {C::nompropri, F::nompropri},   {C::codlograd, F::codlograd},    {C::descLograd, F::descLograd},
        {C::numendprop, F::numendprop}, {C::Comp_end, F::aptocomprop},   {C::nomecao, F::nomecao},
        {C::nrideaab, F::nrideaab},     {C::dtcoleta, F::dtcoleta},      {C::dtentrega, F::dtentrega},
        {C::codlab, F::codlab},         {C::catboletim, F::catboletim},  {C::RaioCen, F::RaioCensitario},
        {C::AmostDev, F::LabAmostraDevolvida}, {C::numsuperv, F::numsuperv}, {C::cdauxsan1, F::cdauxsan1},
        {C::nmauxsan1, F::nmauxsan1},   {C::cdauxsan2, F::cdauxsan2},    {C::nmauxsan2, F::nmauxsan2},
        {C::cdauxsan3, F::cdauxsan3},   {C::nmauxsan3, F::nmauxsan3},    {C::resultFim, F::resultamostra},
        {C::confAmost, F::confamostra}, {C::dtconf, F::dtconfamostra},   {C::RN_Veldo, F::VELDO_resultado_final},
        {C::R_Veldo, F::R_veldo},       {C::TColeira, F::tamanhoColeira},
    };
    for (const auto &[column, field] : direct)
        r[column] = field == F::dtcoleta || field == F::dtentrega || field == F::dtconfamostra ? dates.field(row, field) : row[field];
    // The print date is written only for a row whose laudo was printed.
    if (row.lastPrint.isValid())
        r[C::dtOcor] = row.lastPrint;

    const C exams[2][5] = {{C::t_amost1, C::t_metodo1, C::t_result1, C::lote1, C::val_lote1},
                           {C::t_amost2, C::t_metodo2, C::t_result2, C::lote2, C::val_lote2}};
    // Exam and history texts are always written, even when empty; their dates are written only
    // when valid.
    for (size_t i = 0; i < 2; ++i) {
        const SampleExam &e = row.exams[i];
        r[exams[i][0]] = e.material;
        r[exams[i][1]] = e.method;
        r[exams[i][2]] = e.result;
        r[exams[i][3]] = e.batch;
        if (e.validity.isValid())
            r[exams[i][4]] = dates.value(e.validity);
    }
    const C history[3][2] = {{C::hist1, C::dt_hist1}, {C::hist2, C::dt_hist2}, {C::hist3, C::dt_hist3}};
    for (size_t i = 0; i < 3; ++i) {
        r[history[i][0]] = row.history[i].name;
        if (row.history[i].date.isValid())
            r[history[i][1]] = dates.value(row.history[i].date);
    }

    // The block centre and each address coordinate are set only when found, while the geocoding
    // outcome is always written.
    if (const auto centre = blocks.centre(row[F::numquart], row[F::nrideaab])) {
        r[C::x_quadra] = centre->x();
        r[C::y_quadra] = centre->y();
    }
    const auto located = geocoding.classify(row[F::codlograd], row[F::numendprop]);
    if (located.address.x)
        r[C::x_end] = *located.address.x;
    if (located.address.y)
        r[C::y_end] = *located.address.y;
    r[C::obs_end] = located.outcome;
    return r;
}

QString CanineSearchExport::write(vetra::db::Database &db, const std::vector<CanineSearchRow> &rows,
                                  const SearchUser &user, const QString &chosen, const std::function<void(int)> &progress)
{
    // Holds the code of the row being written, so that the failure names it. It is still empty
    // when opening the file or the look-ups fails.
    QString current;
    try {
        CanineExportFile file(chosen);
        BlockCentres blocks(db);
        vetra::registers::AddressGeocoding geocoding(db);
        ExportDates dates;
        // Whether the user sees every result is decided once; otherwise each row is checked
        // against its confirmation and confirmation date at the server time.
        const bool seesEvery = ResultVisibility::seesEveryResult(user.district);
        int written = 0;
        for (const CanineSearchRow &row : rows) {
            current = row.text(SearchField::codamostra);
            const bool visible = seesEvery
                                 || ResultVisibility::visible(user.district, row.text(SearchField::confamostra),
                                                              row[SearchField::dtconfamostra].toDateTime(), user.serverNow);
            file.append(record(row, blocks, geocoding, dates), visible);
            if (progress)
                progress(++written);
        }
        // The path is returned only after the file is closed, so a failure while closing is
        // reported like any other.
        file.close();
        return file.path();
    } catch (const vetra::db::DbError &e) {
        // The export's failure box tells a lost server as such.
        throw ExportFailed(current, e);
    } catch (const vetra::files::FileError &e) {
        throw ExportFailed(current, e);
    }
}

} // namespace vetra::canine_survey
