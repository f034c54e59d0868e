/*
 * Writes the rows of a spraying search to a dBase file of character columns, reading them from the
 * database in blocks and encoding each value straight into code page 1252 bytes. The columns table
 * fixes the file's order and widths for fields(), ties each file column by name to a field of the
 * search's result, and says how that column is filled. write resolves those names once, from the
 * first block, and then RowEncoder turns each row into byte views that DbfWriter appends.
 * RowEncoder takes direct routes for integers, doubles, text and ISO date-time text, and sends
 * everything else through CanineExportFile::text and Cp1252::encode.
 */
#include "spraying/records/search/SprayingSearchExport.h"

#include "canine_survey/records/search/CanineExportFile.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/RowFetcher.h"
#include "platform/db/RowStore.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/Cp1252.h"
#include "platform/files/DbfWriter.h"
#include "spraying/records/search/SprayingSearch.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

using vetra::files::DbfField;

namespace vetra::spraying {

namespace {

// Progress is reported whenever the written count reaches a multiple of 500, and once more with
// the final count.
constexpr qint64 kProgressStep = 500;
// Rows read from the database at a time: the memory stays flat whatever the search finds.
constexpr int kBlockRows = 1024;

// What fills a column: a field of the search's row, read as it is or as a date-time, or the
// month of the spraying day.
enum class Source { Field, DateTime, Month };

// name and width belong to the file column; field is the result column read, matched ignoring
// case; source says how its value becomes text.
struct Column
{
    const char *name;
    int width;
    const char *field;
    Source source = Source::Field;
};

// semepid holds the week's label whole (zk740051 keeps up to 40 characters).
const Column columns[] = {
    {"mesBorrifacao", 4, "datborr", Source::Month},
    {"NUM_OPER", 10, "NUM_IDTO_OPER"},
    {"DES_OPER", 40, "DES_OPER"},
    {"coo_x_qd", 10, "coo_x_qd"},
    {"coo_y_qd", 10, "coo_y_qd"},
    {"seqbole", 10, "seqbole"},
    {"numbole", 10, "numbole"},
    {"nridedis", 4, "nridedis"},
    {"numquat", 10, "numquat"},
    {"nomprop", 60, "nomprop"},
    {"codlogr", 10, "codlogr"},
    {"seqlogr", 10, "seqlogr"},
    {"tiplogr", 5, "tiplogr"},
    {"deslogr", 80, "deslogr"},
    {"numende", 10, "numende"},
    {"numapto", 10, "numapto"},
    {"quacarg", 10, "quacarg"},
    {"proutil", 30, "proutil"},
    {"obsborr", 80, "obsborr"},
    {"nrsetctm", 10, "nrsetctm"},
    {"areabrg", 10, "areabrg"},
    {"datborr", 20, "datborr", Source::DateTime},
    {"agesani", 10, "agesani"},
    {"nomeAgesani", 60, "nomeAgesani"},
    {"semepid", 40, "semepid"},
    {"catbole", 10, "catbole"},
    {"numsupe", 10, "numsupe"},
    {"supervisor", 60, "supervisor"},
    {"numsitu", 40, "numsitu"},
    {"numdigi", 10, "numdigi"},
    {"digitador", 60, "digitador"},
    {"datdigi", 20, "datdigi", Source::DateTime},
    {"dtModBol", 20, "dtModBol", Source::DateTime},
    {"NomeModificadoPor", 10, "NomeModificadoPor"},
    {"UsModBol", 20, "UsModBol"},
    {"id_Borrifacao_Categoria", 10, "id_Borrifacao_Categoria"},
    {"Borrifacao_Categoria", 10, "Borrifacao_Categoria"},
    {"coo_end_X", 10, "coo_end_X"},
    {"coo_end_Y", 10, "coo_end_Y"},
    {"coo_OBS", 80, "coo_OBS"},
    {"motirec", 20, "motirec"},
    {"uniborr", 20, "uniborr"},
    {"SitBol", 20, "SitBol"},
};

} // namespace

QList<DbfField> SprayingSearchExport::fields()
{
    // One character column per entry, in the table's order. RowEncoder fills column i from
    // columns[i], so this order is also the order of the values.
    QList<DbfField> list;
    for (const Column &c : columns)
        list << DbfField::character(QString::fromLatin1(c.name), c.width);
    return list;
}

const QStringList &SprayingSearchExport::dictionary()
{
    static const QStringList lines{
        QStringLiteral("Dicionário de dados - Exportação borrifação."),
        QStringLiteral("seqbole = CÓDIGO DA SEQUÊNCIA DO BOLETIM"),
        QStringLiteral("numbole = Nº DO BOLETIM (ZK740051)"),
        QStringLiteral("num_oper = Nº DA OPERAÇÃO INSETICIDA (ZK740052)"),
        QStringLiteral("nridedis  = Nº DO DISTRITO SANITÁRIO"),
        QStringLiteral("numquat = Número de identificação da quadra."),
        QStringLiteral("nomprop  = Nome do Proprietário do imóvel."),
        QStringLiteral("codlogr  = Código de identificação do Logradouro."),
        QStringLiteral("seqlogr  = SEQUÊNCIA DO LOGRADOURO"),
        QStringLiteral("tiplogr = TIPO DO LOGRADOURO"),
        QStringLiteral("deslogr = Descrição do Logradouro."),
        QStringLiteral("Numende = Número do imóvel."),
        QStringLiteral("Numapto = Complemento do endereço."),
        QStringLiteral("Quacarg = Quantidade de carga utilizada."),
        QStringLiteral("Proutil = Produto químico utilizado."),
        QStringLiteral("Uniborr = Unidade Borrifada (0 - Intra, 1 - Peri, 2 - Intra e peri)"),
        QStringLiteral("motirec  = Motivo da recusa(0 - Casa Fechada, 1 - Casa Recusada)"),
        QStringLiteral("obsborr ="),
        QStringLiteral("SitBol = Situação do boiletim(0 - Casa trabalhada; 1 - Não trabalhada)"),
        QStringLiteral("Nrsetctm = Número do setor CTM."),
        QStringLiteral("areabrg  = Código da área de abrangência."),
        QStringLiteral("Datborr = Data da borrifação."),
        QStringLiteral("agesani = código do agente sanitário que realizou a atividade."),
        QStringLiteral("semepid  = Semana epidemiológica em que a atividade foi realizada."),
        QStringLiteral("catbole = Categoria do boletim."),
        QStringLiteral("Numsupe = código do supervisor responsável."),
        QStringLiteral("Numsitu ="),
        QStringLiteral("numdigi = código do digitador que inseriu o registro no sistema."),
        QStringLiteral("datdigi = Data da digitação do boletim."),
        QStringLiteral("dtModBol  = Data da ultima modificação do boletim."),
        QStringLiteral("UsModBol  = Código do usuário que realizou a ultima alteração."),
        QStringLiteral("idCat = Código"),
        QStringLiteral("DES_OPER = Descrição da operação de inseticida."),
        QStringLiteral("nomeCat = Descrição da categoria do boletim."),
        QStringLiteral("coo_x_qd    = Coordenada X(Longitude) da quadra."),
        QStringLiteral("coo_y_qd  = Coordenada Y(Latitude) da quadra."),
        QStringLiteral("coo_end_X = Coordenada X(Longitude) do endereço."),
        QStringLiteral("coo_end_Y = Coordenada Y(Latitude) do endereço."),
        QStringLiteral("coo_OBS = Informação referente a precisão das coordenadas  do endereço."),
    };
    return lines;
}

namespace {

using vetra::db::RowStore;
using Tag = RowStore::Tag;

// The bytes each field of a row gets: what Cp1252::encode(the old QVariant road's text) gives,
// made straight from the row cache for the common values, with that road kept for the others.
class RowEncoder
{
public:
    explicit RowEncoder(vetra::db::Engine engine) : m_engine(engine) {}

    // The row's values, one per column of the file, in code page 1252.
    void encode(const RowStore &block, int row, const std::vector<int> &source,
                const std::vector<vetra::db::ColumnKind> &kinds, std::vector<QByteArrayView> &out)
    {
        m_bytes.resize(0); // keeps its room for the next row
        m_ends.clear();
        // Each cell appends to one buffer, and only its end offset is kept. The views are made
        // after the last cell, because growing m_bytes can move it and leave earlier pointers
        // dangling. They stay valid until the next call, so a row must be written before the next
        // is encoded. A null cell gives an empty view.
        for (size_t i = 0; i < source.size(); ++i) {
            cell(block, row, source[i], kinds[size_t(source[i])], columns[i].source);
            m_ends.push_back(m_bytes.size());
        }
        out.clear();
        qsizetype start = 0;
        for (const qsizetype end : m_ends) {
            out.emplace_back(m_bytes.constData() + start, end - start);
            start = end;
        }
    }

private:
    void cell(const RowStore &block, int row, int column, vetra::db::ColumnKind kind, Source source)
    {
        // Null appends nothing, so the file's field stays blank.
        const Tag tag = block.tag(row, column);
        if (tag == Tag::Null)
            return;
        // PostgreSQL's date-times wait in the cache as text, where the driver gave a QDateTime.
        if (source == Source::Field && kind != vetra::db::ColumnKind::Plain && m_engine == vetra::db::Engine::Postgres)
            return slow(vetra::canine_survey::CanineExportFile::text(vetra::db::FieldValue::normalized(block.value(row, column), kind)));
        // Direct routes for the field's own value. A double or text they decline, and any other
        // tag, fall to the general conversion below.
        if (source == Source::Field) {
            switch (tag) {
            case Tag::Int:
            case Tag::LongLong:
                return number(block.integer(row, column));
            case Tag::Double:
                if (real(block.real(row, column)))
                    return;
                break;
            case Tag::Text:
                if (text(block.utf8(row, column)))
                    return;
                break;
            default:
                break;
            }
            return slow(vetra::canine_survey::CanineExportFile::text(block.value(row, column)));
        }
        // Date columns: ISO text is converted in place when dateTime accepts it. Otherwise the
        // value is normalised as a date-time, and a month column gets the month number, or nothing
        // when that date-time is invalid.
        if (tag == Tag::Text && dateTime(block.utf8(row, column), source))
            return;
        const QDateTime day = vetra::db::FieldValue::normalized(block.value(row, column), vetra::db::ColumnKind::DateTime).toDateTime();
        if (source == Source::Month)
            return slow(day.isValid() ? QString::number(day.date().month()) : QString());
        slow(vetra::canine_survey::CanineExportFile::text(day));
    }

    // Grows the buffer by a worst-case n and returns where the new bytes go; keep then cuts it
    // back to the bytes actually written. A pointer from room is valid only until the next growth.
    char *room(qsizetype n)
    {
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + n);
        return m_bytes.data() + at;
    }
    void keep(const char *end) { m_bytes.truncate(end - m_bytes.constData()); }

    void slow(const QString &text) { m_bytes.append(vetra::files::Cp1252::encode(text)); }

    void number(qint64 n)
    {
        // 24 bytes exceed the 20 characters of the longest qint64 with its sign, so to_chars
        // always has room.
        char *at = room(24);
        keep(std::to_chars(at, at + 24, n).ptr);
    }

    // QString::number(d, 'g', 15) with a decimal comma; the odd values go the old road.
    bool real(double d)
    {
        // Infinities and NaN take the general road. Otherwise at most 15 significant digits are
        // written and each '.' becomes ',', so 1234.5 gives "1234,5". A to_chars failure drops the
        // partial bytes before returning false.
        if (!std::isfinite(d))
            return false;
        char *at = room(32);
        const auto [end, ec] = std::to_chars(at, at + 32, d, std::chars_format::general, 15);
        if (ec != std::errc()) {
            keep(at);
            return false;
        }
        std::replace(at, end, '.', ',');
        keep(end);
        return true;
    }

    // The text without its trailing blanks (QChar::isSpace), in the code page.
    bool text(QUtf8StringView utf8)
    {
        const auto *s = reinterpret_cast<const unsigned char *>(utf8.data());
        qsizetype end = utf8.size();
        // Walks back from the end: an ASCII space or a byte 0x09 to 0x0D is dropped, and any other
        // ASCII byte stops the walk.
        while (end > 0) {
            const unsigned char last = s[end - 1];
            if (last < 0x80) {
                if (last != ' ' && (last < 0x09 || last > 0x0D))
                    break;
                --end;
                continue;
            }
            // A blank beyond ASCII (no-break space, ...) is blank too: decode the last character.
            qsizetype lead = end - 1;
            // Steps back over at most three continuation bytes (10xxxxxx) to the lead byte, so a
            // last character of up to four bytes is decoded whole.
            while (lead > 0 && end - lead < 4 && (s[lead] & 0xC0) == 0x80)
                --lead;
            const QString last16 = QString::fromUtf8(utf8.sliced(lead, end - lead));
            // A tail that is not valid UTF-8 sends the whole text down the general road.
            if (last16.isEmpty() || last16.contains(QChar::ReplacementCharacter))
                return false;
            if (!last16.back().isSpace())
                break;
            end = lead;
        }
        const QUtf8StringView kept = utf8.first(end);
        // Room of the UTF-8 length suffices, since the code page takes one byte per character and
        // UTF-8 at least one. keep cuts the buffer to the count encodeUtf8 returns.
        char *at = room(kept.size());
        keep(at + vetra::files::Cp1252::encodeUtf8(kept, at));
        return true;
    }

    // 'yyyy-MM-dd' or 'yyyy-MM-dd HH:mm:ss' as the file writes it (the date alone at midnight) or
    // its month, read from the text itself on a day the local clock does not change; anything
    // else goes the old road, through a local QDateTime.
    bool dateTime(QUtf8StringView t, Source source)
    {
        const auto two = [&](qsizetype at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
        const auto digits = [&](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i) {
                if (t[i] < '0' || t[i] > '9')
                    return false;
            }
            return true;
        };
        // The size is checked first, so every index below stays inside the text.
        if ((t.size() != 10 && t.size() != 19) || t[4] != '-' || t[7] != '-' || !digits(0, 4) || !digits(5, 7) || !digits(8, 10))
            return false;
        // The first two digit pairs make the century and the year within it.
        const int year = two(0) * 100 + two(2), month = two(5), day = two(8);
        // An impossible date, such as month 13, or a day on which the local clock changes, goes
        // the general road through a local QDateTime.
        if (!QDate::isValid(year, month, day) || !steadyClock(QDate(year, month, day)))
            return false;
        bool midnight = true;
        // The time may follow a blank or a 'T'. A time of 00:00:00 is written as the date alone,
        // like a text with no time.
        if (t.size() == 19) {
            if ((t[10] != ' ' && t[10] != 'T') || t[13] != ':' || t[16] != ':' || !digits(11, 13) || !digits(14, 16)
                || !digits(17, 19) || !QTime::isValid(two(11), two(14), two(17)))
                return false;
            midnight = two(11) == 0 && two(14) == 0 && two(17) == 0;
        }
        // Written through number, so "07" gives 7, with no leading zero.
        if (source == Source::Month) {
            number(month);
            return true;
        }
        char *at = room(19);
        // 'yyyy-MM-dd' is reordered into 'dd/MM/yyyy' (ten bytes). A time other than midnight adds
        // a blank and the eight characters HH:mm:ss as they are, nineteen bytes in all.
        const char shape[] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
        std::memcpy(at, shape, sizeof shape);
        if (midnight) {
            keep(at + 10);
            return true;
        }
        at[10] = ' ';
        std::memcpy(at + 11, t.data() + 11, 8);
        keep(at + 19);
        return true;
    }

    // Whether every time of the day is itself in local time: no change of clock between its
    // midnight and the next, so a local QDateTime keeps the text's date and time.
    bool steadyClock(QDate date)
    {
        // Rows in a row often share a day, so the last answer is checked first, then the per-day
        // cache. Only an unseen day builds two QDateTimes.
        const qint64 julian = date.toJulianDay();
        if (julian == m_lastDay)
            return m_lastSteady;
        auto found = m_steady.constFind(julian);
        if (found == m_steady.constEnd()) {
            const QDateTime start(date, QTime(0, 0)), next(date.addDays(1), QTime(0, 0));
            // Steady only when both midnights are valid, the first keeps the given date and 00:00
            // (no gap at midnight), and both have the same offset from UTC.
            const bool steady = start.isValid() && next.isValid() && start.date() == date && start.time() == QTime(0, 0)
                                && start.offsetFromUtc() == next.offsetFromUtc();
            found = m_steady.insert(julian, steady);
        }
        m_lastDay = julian;
        m_lastSteady = *found;
        return m_lastSteady;
    }

    vetra::db::Engine m_engine;
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends;
    QHash<qint64, bool> m_steady;
    qint64 m_lastDay = std::numeric_limits<qint64>::min();
    bool m_lastSteady = false;
};

} // namespace

qint64 SprayingSearchExport::write(vetra::db::Database &db, const SprayingSearchStatement &statement,
                                   const QString &orderField, const QString &path,
                                   const std::function<void(qint64)> &progress)
{
    const vetra::db::SqlStatement select(statement.select(orderField));
    const QVariantMap named = statement.values();
    QVariantList values;
    // Each parameter named in the text, in order of appearance, gets the value whose key equals it
    // ignoring case, so the list is positional.
    for (const QString &name : select.occurrences()) {
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                values << it.value();
                break;
            }
        }
    }
    std::vector<int> source;
    // Fills source so that source[i] is the result column read for columns[i]. A field the result
    // lacks throws a usage error naming it, before the writer is created.
    const auto resolve = [&](const QStringList &names) {
        for (const Column &c : columns) {
            const QString wanted = QString::fromLatin1(c.field);
            const auto found = std::find_if(names.cbegin(), names.cend(),
                                            [&](const QString &n) { return n.compare(wanted, Qt::CaseInsensitive) == 0; });
            if (found == names.cend())
                throw vetra::db::DbError::usage(db.alias(), QStringLiteral("A coluna %1 não foi lida.").arg(wanted), select.text());
            source.push_back(int(found - names.cbegin()));
        }
    };

    // The rows go from the database to the file a block at a time, none kept behind. A failed
    // fetch, even after some blocks, throws rather than passing for the end of the rows: the
    // writer is then dropped unclosed and the old file stays as it was.
    std::optional<vetra::files::DbfWriter> out;
    // The encoder, the row of views and the store are reused for every row and block.
    RowEncoder encoder(db.engine());
    std::vector<QByteArrayView> row;
    vetra::db::RowStore store;
    const vetra::db::RowFetcher::Columns read = vetra::db::RowFetcher::fetchBlocks(
        db, select, values, store, kBlockRows, [&](const vetra::db::RowFetcher::Columns &cols, const RowStore &block) {
            // The first block resolves the columns and creates the writer, so the names come from
            // the result actually read.
            if (!out) {
                resolve(cols.names);
                out.emplace(path, fields(), vetra::files::DbfWriter::Option::Export);
            }
            for (int r = 0; r < block.rowCount(); ++r) {
                encoder.encode(block, r, source, cols.kinds, row);
                out->appendEncodedRow(row);
                if (progress && out->rowCount() % kProgressStep == 0)
                    progress(out->rowCount());
            }
        });
    // No block came back: the names the fetch returned are resolved, and a writer with no rows is
    // still created and closed.
    if (!out) {
        resolve(read.names);
        out.emplace(path, fields(), vetra::files::DbfWriter::Option::Export);
    }
    // The final progress and the returned count both come after close, from the writer's own row
    // count.
    out->close();
    if (progress)
        progress(out->rowCount());
    return out->rowCount();
}

} // namespace vetra::spraying
