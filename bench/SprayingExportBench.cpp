// The spraying exports at 1,000,000 sprayed houses in 50,000 bulletins (the synthetic spraying
// volume), on SQLite and, with VETRA_BENCH_PG set, on PostgreSQL:
//   - the operation menu's copies of the spraying tables (508, 509): our copy (the database's
//     catalogue, the streamed statement, DbfWriter) against the same rows read raw (the sqlite3
//     C API, libpq) and written with plain shapelib calls into the same fields;
//   - the city-wide export of the spraying search (507, every house of the operation's period):
//     SprayingSearchExport against the same statement read raw and the same file written with
//     plain shapelib calls, the texts made by hand. On SQLite the two files are compared byte for
//     byte ("identical" 1).
// Rows per second for each, the ratio ours/raw at the end, and the growth of the resident memory
// during each copy (flat: it does not follow the number of rows).
//
// VETRA_BENCH_ROWS=n changes the number of houses (20 per bulletin); VETRA_BENCH_DATA=folder keeps
// the SQLite volume there between runs (the PostgreSQL one stays in its database).

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "SprayingVolume.h"
#include "RawPostgres.h"
#include "SyntheticVolume.h"

#include "platform/db/FieldValue.h"
#include "platform/db/SqlStatement.h"
#include "platform/os/System.h"
#include "spraying/records/SprayingExport.h"
#include "spraying/records/search/SprayingSearch.h"
#include "spraying/records/search/SprayingSearchExport.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using vetra::spraying::SprayingTable;

// Houses in the volume, read once from the environment with 1,000,000 as the default. The bulletin
// count follows at 20 houses each, so 1,000,000 houses make 50,000 bulletins.
const qint64 kHouses = vetra::bench::setting("VETRA_BENCH_ROWS", 1'000'000);

// sprayingVolume keeps a function-local static built on its first call, so every later call
// returns that same object whatever count it is given. A single constant here keeps all callers in
// agreement.
vetra::bench::EngineDatabases &engines() { return vetra::bench::sprayingVolume(kHouses); }

// Dereferenced without a check, because the SQLite engine is always asked for. The PostgreSQL one
// below can be null and is checked by its callers.
vetra::db::Database &sqliteDb() { return *engines().get(vetra::bench::Engine::Sqlite); }
vetra::db::Database *postgresDb() { return engines().get(vetra::bench::Engine::Postgres); }

QString scratchFile(const char *name)
{
    return engines().scratchFile(QString::fromLatin1(name));
}

// shapelib takes the year counted from 1900, so 2026 is written as 126. A file written the same
// day carries the same header date, which the byte-for-byte comparison of the city export depends
// on.
void setToday(DBFHandle out)
{
    const QDate today = QDate::currentDate();
    DBFSetLastModifiedDate(out, today.year() - 1900, today.month(), today.day());
}

// ---- The table copies ---------------------------------------------------------------------------

void oursCopy(benchmark::State &state, vetra::db::Database &db, SprayingTable table)
{
    const QString path = scratchFile("ours.dbf");
    qint64 rows = 0;
    long growth = 0;
    // Each iteration builds a fresh exporter and rewrites the same scratch file. The rows and
    // growth reported are from the last run and the largest growth seen.
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        const vetra::spraying::SprayingExport copy(db, table);
        // The progress callback ignores its count and only samples the resident memory. The growth
        // is therefore the peak seen at callback times minus the size before the copy began.
        rows = copy.write(path, [&](qint64) { peak = std::max(peak, vetra::bench::residentKb()); });
        growth = std::max(growth, peak - start);
    }
    // Items are iterations times rows, so the reported rate is rows per second of wall time.
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

// Builds an empty table with the exporter's field list. Numeric fields with decimals become
// doubles, those without become integers, and every other type becomes a string, each keeping its
// width and decimals.
DBFHandle createLike(const QByteArray &path, const QList<vetra::files::DbfField> &fields)
{
    DBFHandle out = DBFCreateEx(path.constData(), "LDID/87");
    for (const vetra::files::DbfField &field : fields) {
        // For example, a Numeric field with width 10 and 2 decimals becomes FTDouble, and one with
        // 0 decimals becomes FTInteger.
        const DBFFieldType type = field.type == vetra::files::DbfField::Type::Numeric ? (field.decimals > 0 ? FTDouble : FTInteger)
                                                                                      : FTString;
        DBFAddField(out, field.name.toLatin1().constData(), type, field.width, field.decimals);
    }
    return out;
}

// The same rows, read with the C API and written with shapelib's own calls into the same fields.
void rawCopySqlite(benchmark::State &state, SprayingTable table)
{
    vetra::db::Database &db = sqliteDb();
    // The exporter is built only to borrow its field list, so the raw file gets exactly the same
    // columns as ours.
    const vetra::spraying::SprayingExport layout(db, table);
    const QList<vetra::files::DbfField> fields = layout.fields();
    const QByteArray path = QFile::encodeName(scratchFile("raw.dbf"));
    // `select *` relies on the table's column order matching the exporter's field order, since
    // column c is written into field c.
    const QByteArray select = (QStringLiteral("select * from ") + vetra::spraying::sprayingTableName(table)).toUtf8();
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        sqlite3 *conn = nullptr;
        // The connection is opened inside the timed loop, so the opening cost is charged to raw
        // just as our copy pays for its own statement.
        sqlite3_open_v2(QFile::encodeName(engines().sqliteFile()).constData(), &conn,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(conn, select.constData(), -1, &stmt, nullptr);
        DBFHandle out = createLike(path, fields);
        int row = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Nulls stay null in the file. The other values are routed by the field's type rather
            // than by the value's stored type, the same way createLike chose the column types.
            for (int c = 0; c < int(fields.size()); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                    DBFWriteNULLAttribute(out, row, c);
                else if (fields[c].type != vetra::files::DbfField::Type::Numeric)
                    DBFWriteStringAttribute(out, row, c, reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
                else if (fields[c].decimals > 0)
                    DBFWriteDoubleAttribute(out, row, c, sqlite3_column_double(stmt, c));
                else
                    DBFWriteIntegerAttribute(out, row, c, sqlite3_column_int(stmt, c));
            }
            // Memory is sampled every 1000 rows, about 1000 samples for a million houses, to keep
            // the sampling cost out of the copy.
            if (++row % 1000 == 0)
                peak = std::max(peak, vetra::bench::residentKb());
        }
        DBFClose(out);
        sqlite3_finalize(stmt);
        sqlite3_close(conn);
        rows = row;
        growth = std::max(growth, peak - start);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

// The same through libpq: the whole result at once, then written.
void rawCopyPostgres(benchmark::State &state, vetra::db::Database &db, SprayingTable table)
{
    const vetra::spraying::SprayingExport layout(db, table);
    const QList<vetra::files::DbfField> fields = layout.fields();
    const QByteArray path = QFile::encodeName(scratchFile("raw.dbf"));
    // One connection serves all iterations, while the query runs afresh in each one.
    const vetra::bench::PgConnection conn = vetra::bench::rawPostgres(*vetra::bench::postgresParams());
    qint64 rows = 0;
    for (auto _ : state) {
        // The whole result is fetched before writing starts, so this reference does not measure
        // memory growth.
        const vetra::bench::PgResult r =
            vetra::bench::rawPostgresRun(conn.get(), QStringLiteral("select * from ") + vetra::spraying::sprayingTableName(table), {});
        DBFHandle out = createLike(path, fields);
        const int count = PQntuples(r.get());
        for (int row = 0; row < count; ++row) {
            for (int c = 0; c < int(fields.size()); ++c) {
                // PostgreSQL returns every value as text. Numbers are parsed back with strtod or
                // atoi before shapelib formats them again.
                const char *v = PQgetvalue(r.get(), row, c);
                if (PQgetisnull(r.get(), row, c))
                    DBFWriteNULLAttribute(out, row, c);
                else if (fields[c].type != vetra::files::DbfField::Type::Numeric)
                    DBFWriteStringAttribute(out, row, c, v);
                else if (fields[c].decimals > 0)
                    DBFWriteDoubleAttribute(out, row, c, std::strtod(v, nullptr));
                else
                    DBFWriteIntegerAttribute(out, row, c, std::atoi(v));
            }
        }
        DBFClose(out);
        rows = count;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
}

void BM_Ours_509_Houses(benchmark::State &state) { oursCopy(state, sqliteDb(), SprayingTable::Houses); }
void BM_Raw_509_Houses(benchmark::State &state) { rawCopySqlite(state, SprayingTable::Houses); }
void BM_Ours_508_Bulletins(benchmark::State &state) { oursCopy(state, sqliteDb(), SprayingTable::Bulletins); }
void BM_Raw_508_Bulletins(benchmark::State &state) { rawCopySqlite(state, SprayingTable::Bulletins); }

// The function and table are template arguments, so each instance is a plain function pointer that
// RegisterBenchmark can take. A missing PostgreSQL setup marks the run skipped, not failed.
template <void (*run)(benchmark::State &, vetra::db::Database &, SprayingTable), SprayingTable table>
void onPostgres(benchmark::State &state)
{
    if (vetra::db::Database *db = postgresDb())
        run(state, *db, table);
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

// ---- The city-wide export of the search ----------------------------------------------------------

vetra::spraying::SprayingSearchStatement cityStatement()
{
    // Only the period is set, with every other filter member left at its default. It covers 1
    // January to 31 December 2026.
    vetra::spraying::SprayingSearchFilter f;
    f.from = QDate(2026, 1, 1);
    f.to = QDate(2026, 12, 31);
    return vetra::spraying::SprayingSearchStatement::build(f, 0);
}

void oursCityExport(benchmark::State &state, vetra::db::Database &db, const char *file)
{
    const QString path = scratchFile(file);
    // The statement is built once, outside the timed loop. Only the export itself is measured.
    const vetra::spraying::SprayingSearchStatement s = cityStatement();
    qint64 rows = 0;
    long growth = 0;
    for (auto _ : state) {
        const long start = vetra::bench::residentKb();
        long peak = start;
        // Runs through the exporter's static write with an empty third argument. Progress calls
        // feed the same peak-memory sampling as oursCopy.
        rows = vetra::spraying::SprayingSearchExport::write(db, s, {}, path,
                                                            [&](qint64) { peak = std::max(peak, vetra::bench::residentKb()); });
        growth = std::max(growth, peak - start);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    state.counters["rss_growth_kB"] = double(growth);
}

// What feeds each field of the search's file, in file order: the select's column and how it
// is written (as it stands, as a date-time, or the month of a date).
enum class Source { Field, DateTime, Month };
// One entry per field of the search file, in the file's order. Entry f feeds field f when both
// writers below map columns.
struct SearchColumn
{
    // Matched without regard to case: qstricmp on SQLite, and lowercased before PQfnumber on
    // PostgreSQL.
    const char *column;
    Source source;
};
// datborr appears twice, first as its month and later as its date-time. Both fields read the same
// column.
const SearchColumn kSearchColumns[] = {
    {"datborr", Source::Month}, {"NUM_IDTO_OPER", Source::Field}, {"DES_OPER", Source::Field},
    {"coo_x_qd", Source::Field}, {"coo_y_qd", Source::Field}, {"seqbole", Source::Field},
    {"numbole", Source::Field}, {"nridedis", Source::Field}, {"numquat", Source::Field},
    {"nomprop", Source::Field}, {"codlogr", Source::Field}, {"seqlogr", Source::Field},
    {"tiplogr", Source::Field}, {"deslogr", Source::Field}, {"numende", Source::Field},
    {"numapto", Source::Field}, {"quacarg", Source::Field}, {"proutil", Source::Field},
    {"obsborr", Source::Field}, {"nrsetctm", Source::Field}, {"areabrg", Source::Field},
    {"datborr", Source::DateTime}, {"agesani", Source::Field}, {"nomeAgesani", Source::Field},
    {"semepid", Source::Field}, {"catbole", Source::Field}, {"numsupe", Source::Field},
    {"supervisor", Source::Field}, {"numsitu", Source::Field}, {"numdigi", Source::Field},
    {"digitador", Source::Field}, {"datdigi", Source::DateTime}, {"dtModBol", Source::DateTime},
    {"NomeModificadoPor", Source::Field}, {"UsModBol", Source::Field}, {"id_Borrifacao_Categoria", Source::Field},
    {"Borrifacao_Categoria", Source::Field}, {"coo_end_X", Source::Field}, {"coo_end_Y", Source::Field},
    {"coo_OBS", Source::Field}, {"motirec", Source::Field}, {"uniborr", Source::Field},
    {"SitBol", Source::Field},
};

// UTF-8 into code page 1252 for the Latin-1 letters the volume holds, trailing blanks dropped.
std::string latin1(const char *text, int size)
{
    std::string out;
    // The output never grows longer than the input, since two input bytes can become one.
    out.reserve(size_t(size));
    for (int i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += char(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < size) {
            // Worked example: the bytes C3 A9 give ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = (3 << 6)
            // | 0x29 = 0xE9.
            out += char(((b & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            // Any other non-ASCII sequence, whether a longer lead byte or a stray continuation
            // byte, becomes one '?' per byte.
            out += '?';
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// "yyyy-MM-dd[ HH:mm:ss]" as the file writes a date-time (the date alone at midnight) or its month.
std::string dateText(const char *text, int size, Source source)
{
    // Anything shorter than "yyyy-MM-dd" becomes an empty string rather than a partial date.
    if (size < 10)
        return {};
    const std::string s(text, size_t(size));
    // atoi drops the leading zero, so "2026-03-07" gives "3".
    if (source == Source::Month)
        return std::to_string(std::atoi(s.substr(5, 2).c_str()));
    // The date is reordered as day/month/year, so "2026-03-07 14:05:00" becomes "07/03/2026
    // 14:05:00".
    std::string out = s.substr(8, 2) + '/' + s.substr(5, 2) + '/' + s.substr(0, 4);
    // A time of exactly midnight is dropped, so "2026-03-07 00:00:00" becomes "07/03/2026", the
    // same as a bare date.
    if (size >= 19 && s.compare(11, 8, "00:00:00") != 0)
        out += ' ' + s.substr(11, 8);
    return out;
}

std::string numberText(double d)
{
    char buffer[40];
    // %.15g gives at most 15 significant digits with no trailing zeros, so 12.50 is written "12.5"
    // and 1e20 is written "1e+20".
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    // The decimal point becomes a comma, turning "12.5" into "12,5".
    for (char *p = buffer; *p; ++p) {
        if (*p == '.')
            *p = ',';
    }
    return buffer;
}

void BM_Ours_CityExport(benchmark::State &state) { oursCityExport(state, sqliteDb(), "ours-pesquisa.dbf"); }

// The same file: the statement stepped through the C API, each value made into its text by hand
// and written with shapelib's string writer.
void BM_Raw_CityExport(benchmark::State &state)
{
    // Called only for its side effect. It reaches the volume through engines() so the SQLite file
    // is there before it is opened raw below.
    sqliteDb();
    const vetra::spraying::SprayingSearchStatement s = cityStatement();
    // The SqlStatement wrapper supplies the positional form of the text and the order in which
    // named parameters occur in it.
    const vetra::db::SqlStatement st(s.select());
    const QVariantMap named = s.values();
    const QList<vetra::files::DbfField> fields = vetra::spraying::SprayingSearchExport::fields();
    const QByteArray path = QFile::encodeName(scratchFile("raw-pesquisa.dbf"));
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3 *conn = nullptr;
        sqlite3_open_v2(QFile::encodeName(engines().sqliteFile()).constData(), &conn,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = st.positionalText().toUtf8();
        sqlite3_prepare_v2(conn, sql.constData(), -1, &stmt, nullptr);
        // SQLite numbers its parameters from 1. A name used twice in the text is bound twice, once
        // for each occurrence.
        int index = 1;
        for (const QString &name : st.occurrences()) {
            // Each value goes through the same binding conversion the database layer uses for
            // SQLite, then travels as text.
            const QByteArray t = vetra::db::FieldValue::forBinding(named.value(name), vetra::db::Engine::Sqlite).toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since t is destroyed at the end of
            // this loop body.
            sqlite3_bind_text(stmt, index++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        // Column indexes are resolved by name once per iteration, before any row is stepped, so
        // the row loop only indexes.
        std::vector<int> source;
        for (const SearchColumn &c : kSearchColumns) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // The first column whose name matches wins.
                if (qstricmp(sqlite3_column_name(stmt, i), c.column) == 0) {
                    source.push_back(i);
                    break;
                }
            }
        }
        // Uses the search exporter's own field list. Every value below is written as a string
        // whatever that field's type.
        DBFHandle out = createLike(path, fields);
        setToday(out);
        int row = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int f = 0; f < int(source.size()); ++f) {
                const int c = source[size_t(f)];
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                const int size = sqlite3_column_bytes(stmt, c);
                // Nulls stay null. Reals go through numberText. Integers and texts are written
                // from SQLite's text form, either converted to code page 1252 or reformatted as a
                // date, according to the field's source.
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    DBFWriteNULLAttribute(out, row, f);
                    break;
                case SQLITE_FLOAT:
                    DBFWriteStringAttribute(out, row, f, numberText(sqlite3_column_double(stmt, c)).c_str());
                    break;
                default:
                    DBFWriteStringAttribute(out, row, f,
                                            (kSearchColumns[f].source == Source::Field ? latin1(text, size)
                                                                                       : dateText(text, size, kSearchColumns[f].source))
                                                .c_str());
                    break;
                }
            }
            ++row;
        }
        DBFClose(out);
        sqlite3_finalize(stmt);
        sqlite3_close(conn);
        rows = row;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
    // The reference is only worth its name when it writes what ours writes.
    QFile ours(scratchFile("ours-pesquisa.dbf")), raw(scratchFile("raw-pesquisa.dbf"));
    // Both files are hashed only when both open. Otherwise the "identical" counter is not set at
    // all.
    if (ours.open(QIODevice::ReadOnly) && raw.open(QIODevice::ReadOnly)) {
        QCryptographicHash a(QCryptographicHash::Sha1), b(QCryptographicHash::Sha1);
        a.addData(&ours);
        b.addData(&raw);
        // Equal SHA-1 digests of the whole files set the counter to 1, and anything else sets it
        // to 0.
        state.counters["identical"] = a.result() == b.result() ? 1 : 0;
    }
}

void BM_Ours_CityExport_Postgres(benchmark::State &state)
{
    if (vetra::db::Database *db = postgresDb())
        oursCityExport(state, *db, "ours-pesquisa-pg.dbf");
    else
        state.SkipWithError("VETRA_BENCH_PG not set");
}

// The same on PostgreSQL through libpq: the whole result, the server's texts made into the file's.
void BM_Raw_CityExport_Postgres(benchmark::State &state)
{
    // Marks the run skipped when PostgreSQL is not configured.
    if (!postgresDb())
        return state.SkipWithError("VETRA_BENCH_PG not set");
    const vetra::spraying::SprayingSearchStatement s = cityStatement();
    const QList<vetra::files::DbfField> fields = vetra::spraying::SprayingSearchExport::fields();
    const QByteArray path = QFile::encodeName(scratchFile("raw-pesquisa-pg.dbf"));
    const vetra::bench::PgConnection conn = vetra::bench::rawPostgres(*vetra::bench::postgresParams());
    qint64 rows = 0;
    for (auto _ : state) {
        // Runs the statement with its named values. The whole result is held in memory while the
        // file is written.
        const vetra::bench::PgResult r = vetra::bench::rawPostgresRun(conn.get(), s.select(), s.values());
        std::vector<int> source;
        std::vector<bool> real;
        for (const SearchColumn &c : kSearchColumns) {
            // Lowercased so the names written in mixed case, such as NUM_IDTO_OPER or coo_end_X,
            // match the result's column names.
            const int i = PQfnumber(r.get(), QByteArray(c.column).toLower().constData());
            source.push_back(i);
            // A column counts as real when its type is one of the three type codes listed. Its
            // values are then reformatted with numberText, as SQLite's float values are above.
            real.push_back(PQftype(r.get(), i) == 701 || PQftype(r.get(), i) == 700 || PQftype(r.get(), i) == 1700);
        }
        DBFHandle out = createLike(path, fields);
        setToday(out);
        const int count = PQntuples(r.get());
        for (int row = 0; row < count; ++row) {
            for (int f = 0; f < int(source.size()); ++f) {
                const int c = source[size_t(f)];
                const char *text = PQgetvalue(r.get(), row, c);
                // The branches mirror the SQLite writer's switch, so both raw files apply the same
                // rules.
                if (PQgetisnull(r.get(), row, c))
                    DBFWriteNULLAttribute(out, row, f);
                else if (real[size_t(f)])
                    DBFWriteStringAttribute(out, row, f, numberText(std::strtod(text, nullptr)).c_str());
                else if (kSearchColumns[f].source == Source::Field)
                    DBFWriteStringAttribute(out, row, f, latin1(text, PQgetlength(r.get(), row, c)).c_str());
                else
                    DBFWriteStringAttribute(out, row, f, dateText(text, PQgetlength(r.get(), row, c), kSearchColumns[f].source).c_str());
            }
        }
        DBFClose(out);
        rows = count;
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = double(rows);
}

// Rows per second of each pair, ours against raw.
void printRatios(const vetra::bench::FigureReporter &r)
{
    // Rows per second from a run's time in milliseconds. For example, 1,000,000 rows in 2000 ms
    // gives 500,000 rows per second. A missing or zero time yields 0.
    const auto rate = [&r](const std::string &name) {
        const double ms = r.time(name);
        return ms > 0 ? r.counter(name, "rows") / (ms / 1000.0) : 0.0;
    };
    // Each name is joined to the BM_Ours_ and BM_Raw_ prefixes, so these suffixes must match the
    // registered names exactly.
    for (const char *which : {"509_Houses", "508_Bulletins", "CityExport", "509_Houses_Postgres", "508_Bulletins_Postgres",
                              "CityExport_Postgres"}) {
        const double ours = rate(std::string("BM_Ours_") + which);
        const double raw = rate(std::string("BM_Raw_") + which);
        // A pair is printed only when both sides ran. With ours at 400,000 rows/s and raw at
        // 500,000, it prints 1.25x the raw time and 80% of its rows per second.
        if (raw > 0 && ours > 0)
            std::printf("%s: ours takes %.2fx the raw time (%.0f%% of its rows per second)\n", which, raw / ours,
                        100.0 * ours / raw);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // As the programs start (vetra, vetra-db): the local time zone read once, not at each date.
    vetra::os::pinLocalTimeZone();
    // The reporter records each run's time and counters, then calls printRatios at the end.
    vetra::bench::FigureReporter reporter(printRatios);
    // Registration is wrapped in a function so runBenchmarks decides when it happens.
    const auto registerAll = [] {
        using Fn = void (*)(benchmark::State &);
        // BM_Ours_CityExport is registered before BM_Raw_CityExport because the raw run compares
        // its file with the one ours leaves in the scratch folder. The same order is kept on
        // PostgreSQL.
        const std::pair<const char *, Fn> all[] = {
            {"BM_Raw_509_Houses", BM_Raw_509_Houses},
            {"BM_Ours_509_Houses", BM_Ours_509_Houses},
            {"BM_Raw_508_Bulletins", BM_Raw_508_Bulletins},
            {"BM_Ours_508_Bulletins", BM_Ours_508_Bulletins},
            {"BM_Ours_CityExport", BM_Ours_CityExport},
            {"BM_Raw_CityExport", BM_Raw_CityExport},
            {"BM_Raw_509_Houses_Postgres", onPostgres<rawCopyPostgres, SprayingTable::Houses>},
            {"BM_Ours_509_Houses_Postgres", onPostgres<oursCopy, SprayingTable::Houses>},
            {"BM_Raw_508_Bulletins_Postgres", onPostgres<rawCopyPostgres, SprayingTable::Bulletins>},
            {"BM_Ours_508_Bulletins_Postgres", onPostgres<oursCopy, SprayingTable::Bulletins>},
            {"BM_Raw_CityExport_Postgres", BM_Raw_CityExport_Postgres},
            {"BM_Ours_CityExport_Postgres", BM_Ours_CityExport_Postgres},
        };
        // Every benchmark runs exactly three timed iterations and reports in milliseconds, which
        // is the unit printRatios assumes when it divides by 1000.
        for (const auto &[name, fn] : all)
            benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3);
    };
    // The last function closes the engines' databases once the runs are over.
    return vetra::bench::runBenchmarks(argc, argv, registerAll, &reporter, [] {
        engines().close();
    });
}
