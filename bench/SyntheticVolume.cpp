/*
 * Fills benchmark databases with synthetic volume: a plain fetch table, a season of spraying
 * bulletins with their houses, a year of lab protocols with samples and exams, and a follow-up
 * year whose samples repeat earlier ones. Each fill writes inside one Transaction that is
 * committed at the end, and the last three run analyze afterwards. fillFetchTable and
 * fillSprayingVolume first compare row counts and return 0 when the data is already there; the
 * other two insert every time. Bulk rows go through raw QSqlQuery, either one prepared insert or
 * RowBatch's multi-row inserts, while lab and follow-up rows go through Query with named values
 * via Insert. Every value is derived from loop indexes by modular arithmetic, so the same volumes
 * give the same rows.
 */
#include "SyntheticVolume.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace vetra::bench {

namespace {
// Eight names, picked by index modulo eight wherever a person or dog name is needed.
const QStringList kNames = {
    QStringLiteral("ANA CONCEIÇÃO"), QStringLiteral("JOÃO BATISTA"), QStringLiteral("MARIA APARECIDA"),
    QStringLiteral("JOSÉ ANTÔNIO"), QStringLiteral("FRANCISCA DAS CHAGAS"), QStringLiteral("PEDRO HENRIQUE"),
    QStringLiteral("LUÍZA FERNANDES"), QStringLiteral("RAIMUNDO NONATO")};
}

// Inserts only ids have+1 to rows, e.g. 400 present and rows 1000 inserts 401 to 1000 and returns
// 600; numbering follows the count, so existing rows must be ids 1 to have.
qint64 fillFetchTable(vetra::db::Database &db, qint64 rows)
{
    db.execDirect(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS bench_fetch (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60), "
        "data DATE, valor NUMERIC(10,2), codigo VARCHAR(10))"));
    vetra::db::Query count(db);
    count.setSql(QStringLiteral("select count(*) as n from bench_fetch"));
    count.open();
    const qint64 have = count.field(QStringLiteral("n")).asInt64();
    if (have >= rows)
        return 0;

    // All inserts commit together at the end; a thrown failure leaves commit unreached.
    vetra::db::Transaction tx(db);
    // Raw prepared statement: a million inserts through the editing layer would only measure it.
    QSqlQuery insert(db.connection());
    insert.prepare(QStringLiteral("insert into bench_fetch (id, nome, data, valor, codigo) values (?, ?, ?, ?, ?)"));
    const QDate base(2020, 1, 1);
    for (qint64 id = have + 1; id <= rows; ++id) {
        insert.bindValue(0, id);
        // e.g. id 10: 10 mod 8 is 2, giving "MARIA APARECIDA 10".
        insert.bindValue(1, kNames.at(int(id % kNames.size())) + QLatin1Char(' ') + QString::number(id));
        // Dates cycle through 2000 days from 2020-01-01.
        insert.bindValue(2, base.addDays(int(id % 2000)));
        // e.g. id 123456: 123456 mod 100000 is 23456, giving 234.56.
        insert.bindValue(3, double(id % 100000) / 100.0);
        // e.g. id 123456 gives "6A23456" and id 7 gives "7A00007": last digit, "A", then the last
        // five digits zero-padded.
        insert.bindValue(4, QStringLiteral("%1A%2").arg(id % 10).arg(id % 100000, 5, 10, QLatin1Char('0')));
        if (!insert.exec())
            throw db.failure(insert.lastError(), insert.lastQuery());
    }
    tx.commit();
    return rows - have;
}

namespace {

// Turns a failed exec into the database's failure exception, carrying the driver error and the
// statement text.
void execOrThrow(vetra::db::Database &db, QSqlQuery &q)
{
    if (!q.exec())
        throw db.failure(q.lastError(), q.lastQuery());
}

// The table name is concatenated into the SQL; callers pass only literals.
qint64 countOf(vetra::db::Database &db, const char *table)
{
    QSqlQuery q(db.connection());
    if (!q.exec(QStringLiteral("select count(*) from ") + QLatin1String(table)) || !q.next())
        throw db.failure(q.lastError(), q.lastQuery());
    return q.value(0).toLongLong();
}

// Rows inserted many to a statement ("values (...), (...)"): a million single inserts through the
// PostgreSQL driver would take longer than the benchmarks. Values are bound as the database layer
// binds them.
class RowBatch
{
public:
    // Rows per full batch; the statement with kRows times the column count markers is prepared
    // once in the constructor.
    static constexpr int kRows = 100;

    RowBatch(vetra::db::Database &db, const QString &table, const QStringList &columns)
        : m_db(db)
        , m_head(QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QStringLiteral(", "))))
        , m_columns(int(columns.size()))
        , m_full(db.connection())
    {
        m_full.prepare(text(kRows));
    }
    ~RowBatch() = default;

    // Each value is converted for the connection's engine as it is buffered; once exactly kRows
    // rows are held they are sent through the prepared full statement. The size check is an
    // assertion and holds only in debug builds.
    void add(const QVariantList &row)
    {
        Q_ASSERT(row.size() == m_columns);
        for (const QVariant &v : row)
            m_values << vetra::db::FieldValue::forBinding(v, m_db.engine());
        if (m_values.size() == qsizetype(kRows) * m_columns)
            send(m_full);
    }
    // Sends the rows left over after the last full batch through a statement sized to them, e.g.
    // 360 staff rows give three full batches and a tail of 60. The destructor does not flush, so
    // rows added after the last full batch are written only if this is called.
    void finish()
    {
        if (m_values.isEmpty())
            return;
        QSqlQuery tail(m_db.connection());
        tail.prepare(text(int(m_values.size() / m_columns)));
        send(tail);
    }

private:
    // e.g. three columns and two rows give "insert into t (a, b, c) values (?, ?, ?), (?, ?, ?)".
    QString text(int rows) const
    {
        QString one = QStringLiteral("(?");
        for (int c = 1; c < m_columns; ++c)
            one += QStringLiteral(", ?");
        one += QLatin1Char(')');
        QStringList all;
        for (int r = 0; r < rows; ++r)
            all << one;
        return m_head + all.join(QStringLiteral(", "));
    }
    // Binds positionally in buffered order, so marker i gets the i-th value buffered, then empties
    // the buffer for the next batch.
    void send(QSqlQuery &q)
    {
        for (int i = 0; i < m_values.size(); ++i)
            q.bindValue(i, m_values.at(i));
        execOrThrow(m_db, q);
        m_values.clear();
    }

    vetra::db::Database &m_db;
    QString m_head;
    int m_columns;
    QSqlQuery m_full;
    QVariantList m_values;
};

} // namespace

qint64 fillSprayingVolume(vetra::db::Database &db, qint64 houses)
{
    // Rounds up, e.g. with ten houses per bulletin, 1001 houses give 101 bulletins.
    const qint64 bulletins = (houses + sprayingHousesPerBulletin - 1) / sprayingHousesPerBulletin;
    // The fill is skipped only when both counts match exactly; any other state is wiped and
    // rebuilt.
    if (countOf(db, "zk740052") == houses && countOf(db, "zk740051") == bulletins)
        return 0;

    vetra::db::Transaction tx(db);
    {
        QSqlQuery clear(db.connection());
        // Houses are deleted before the headers they refer to. The staff codes 100 to 939 and the
        // blocks of areas 101 to 940 in districts 1000 to 9000 are exactly the rows written below.
        for (const char *sql : {"delete from zk740052", "delete from zk740051", "delete from zk740050 where NUM_IDTO_OPER = 7",
                                "delete from Borrifacao_Categoria where id_Borrifacao_Categoria in (1, 2)",
                                "delete from zk740008 where nridedis in (1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000)"
                                " and nrideaab between 101 and 940",
                                "delete from zk740006 where cdauxsan between 100 and 939"}) {
            clear.prepare(QString::fromLatin1(sql));
            execOrThrow(db, clear);
        }
    }
    QSqlQuery one(db.connection());
    one.prepare(QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER) values (?, ?, ?, ?)"));
    one.bindValue(0, sprayingOperation);
    one.bindValue(1, QStringLiteral("OPERAÇÃO 2026"));
    // Dates go through forBinding so each engine receives its own form.
    one.bindValue(2, vetra::db::FieldValue::forBinding(QDate(2026, 1, 1), db.engine()));
    one.bindValue(3, vetra::db::FieldValue::forBinding(QDate(2026, 12, 31), db.engine()));
    execOrThrow(db, one);
    one.prepare(QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome) values "
                               "(1, 'AM - AMOSTRAL'), (2, 'DE - DENÚNCIA')"));
    execOrThrow(db, one);

    RowBatch staff(db, QStringLiteral("zk740006"),
                   {QStringLiteral("cdauxsan"), QStringLiteral("nridedis"), QStringLiteral("nmauxsan"), QStringLiteral("Nome"),
                    QStringLiteral("Controle"), QStringLiteral("Bloqueado"), QStringLiteral("cdatisan")});
    for (int d = 1; d <= 9; ++d) {
        for (int n = 0; n < 40; ++n) {
            // Nine districts of 40 agents make 360 rows, e.g. d 3 and n 7 give code 307 in
            // district 3000.
            const int code = d * 100 + n;
            staff.add({code, d * 1000, kNames.at(code % kNames.size()) + QStringLiteral(" %1").arg(code),
                       QStringLiteral("AGENTE %1").arg(code), QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("OPE")});
        }
    }
    staff.finish();
    RowBatch blocks(db, QStringLiteral("zk740008"),
                    {QStringLiteral("nridedis"), QStringLiteral("nrideaab"), QStringLiteral("nrsetctm"), QStringLiteral("cdquactm"),
                     QStringLiteral("coo_x"), QStringLiteral("coo_y")});
    for (int d = 1; d <= 9; ++d) {
        for (int area = 0; area < 40; ++area) {
            for (int q = 0; q < 25; ++q)
                blocks.add({d * 1000, d * 100 + 1 + area, q % 7, QStringLiteral("%1").arg(area * 25 + q, 5, 10, QLatin1Char('0')),
                            -49.0 - q / 1000.0, -16.0 - area / 1000.0});
        }
    }
    blocks.finish();

    RowBatch header(db, QStringLiteral("zk740051"),
                    {QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis"), QStringLiteral("areabrg"),
                     QStringLiteral("datborr"), QStringLiteral("agesani"), QStringLiteral("semepid"), QStringLiteral("catbole"),
                     QStringLiteral("numsupe"), QStringLiteral("numsitu"), QStringLiteral("numdigi"), QStringLiteral("datdigi"),
                     QStringLiteral("ModificadoPor"), QStringLiteral("ModificadiEm"), QStringLiteral("id_Borrifacao_Categoria"),
                     QStringLiteral("id_intercorrencia")});
    RowBatch house(db, QStringLiteral("zk740052"),
                   {QStringLiteral("seqbole"), QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis"),
                    QStringLiteral("numquat"), QStringLiteral("nomprop"), QStringLiteral("codlogr"), QStringLiteral("seqlogr"),
                    QStringLiteral("tiplogr"), QStringLiteral("deslogr"), QStringLiteral("numende"), QStringLiteral("numapto"),
                    QStringLiteral("quacarg"), QStringLiteral("proutil"), QStringLiteral("uniborr"), QStringLiteral("obsborr"),
                    QStringLiteral("numdigi"), QStringLiteral("datdigi"), QStringLiteral("SituacaoBoletim"), QStringLiteral("nrsetctm")});
    // A null value for the nullable columns.
    const QVariant none;
    // The spraying day as the screens write it, a midnight; the typing a day later.
    const auto sprayed = [](qint64 b) { return QDateTime(sprayingFirstDay.addDays(b % 300), QTime(0, 0)); };
    const auto typed = [](qint64 b) { return QDateTime(sprayingFirstDay.addDays(b % 300 + 1), QTime(9, 30)); };
    // Every header before the first house: the houses' key refers to them.
    for (qint64 b = 1; b <= bulletins; ++b) {
        const int d = int(1 + b % 9);
        // e.g. b 10: d is 2, so district 2000. The area is null every 37th bulletin, and the agent
        // is d*100+99 every 50th, otherwise d*100 plus b mod 30, within the staff codes. Odd
        // bulletins are "DE" with category 2 and even ones "AM" with category 1, matching the
        // categories inserted above.
        header.add({b, sprayingOperation, d * 1000, b % 37 == 0 ? none : QVariant(d * 100 + 1 + int(b % 40)), sprayed(b),
                    b % 50 == 0 ? d * 100 + 99 : d * 100 + int(b % 30),
                    QStringLiteral("SE %1/2026").arg(1 + sprayed(b).date().dayOfYear() / 7),
                    b % 2 ? QStringLiteral("DE") : QStringLiteral("AM"), d * 100 + 30 + int(b % 5), 0, d * 100 + 35 + int(b % 5),
                    typed(b), d * 100 + 35, typed(b), 1 + int(b % 2), 1});
    }
    header.finish();
    qint64 written = 0;
    for (qint64 b = 1; b <= bulletins; ++b) {
        const int d = int(1 + b % 9);
        const int area = int(b % 40);
        // written runs across all bulletins and stops at houses, so the last bulletin may hold
        // fewer houses.
        for (int i = 0; i < sprayingHousesPerBulletin && written < houses; ++i, ++written) {
            // The key is district digit, house letter and bulletin, e.g. d 2, i 2, b 10 give
            // "2C10". The block code area*25 plus i mod 25 falls among the blocks written for that
            // area. SituacaoBoletim is 1 only for every seventh house.
            house.add({QStringLiteral("%1%2%3").arg(d).arg(QChar(u'A' + i)).arg(b), b, sprayingOperation, d * 1000,
                       QStringLiteral("%1").arg(area * 25 + i % 25, 5, 10, QLatin1Char('0')),
                       QStringLiteral("PROPRIETÁRIO DA CASA %1").arg(written), int(written % 20000),
                       1, QStringLiteral("R"), QStringLiteral("DAS ACÁCIAS %1").arg(written % 500), int(written % 2000),
                       i % 3 == 0 ? QVariant(QStringLiteral("AP %1").arg(i)) : none, double(written % 40) / 4.0,
                       QStringLiteral("DELTAMETRINA - SC"), int(i % 3), i % 5 == 0 ? QVariant(QStringLiteral("CÃO NO QUINTAL")) : none,
                       d * 100 + 35, typed(b), int(i % 7 == 6), int(i % 7)});
        }
    }
    house.finish();
    tx.commit();
    // analyze runs after the commit, outside the transaction.
    db.execDirect(QStringLiteral("analyze"));
    return written;
}

namespace {

// One statement prepared once and run with positional values.
class Insert
{
public:
    // The statement is set once; each call binds by name and runs it again. A name used twice in
    // the SQL, such as :n, is bound once.
    Insert(vetra::db::Database &db, const QString &sql) : m_query(db) { m_query.setSql(sql); }
    void operator()(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        for (const auto &[name, value] : values)
            m_query.bind(QString::fromLatin1(name), value);
        m_query.exec();
    }

private:
    vetra::db::Query m_query;
};

QString dogName(qint64 i)
{
    // First word of the cycled name, "CAO" and i mod 97, e.g. i 10 gives "MARIA CAO 10".
    return kNames.at(int(i % kNames.size())).section(QLatin1Char(' '), 0, 0) + QStringLiteral(" CAO ")
           + QString::number(i % 97);
}

} // namespace

qint64 fillLabProtocols(vetra::db::Database &db, const LabProtocolVolume &v)
{
    // Staff code 9100 in district 0, inserted first and recorded on every sample as the one who
    // confirmed it; it lies outside the spraying staff codes 100 to 939.
    constexpr int releaser = 9100;
    vetra::db::Transaction tx(db);
    const QDateTime yearStart(QDate(2026, 1, 5), QTime(8, 0));
    Insert(db, QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Nome) values (:c, 0, :n, :n)"))(
        {{"c", releaser}, {"n", QStringLiteral("LIBERADOR")}});
    Insert batch(db, QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, id_tipo_metodo_exame) values (:k, :n, :m)"));
    for (int month = 0; month < v.months; ++month) {
        for (int method : {2, 3})
            batch({{"k", month * 10 + method}, {"n", QStringLiteral("L%1-%2").arg(method).arg(month + 1, 2, 10, QLatin1Char('0'))}, {"m", method}});
    }
    Insert protocol(db, QStringLiteral("insert into zk740044 (numinca, numproto, numdistrito, dataproto, mes) "
                                       "values (:i, :p, :d, :w, :m)"));
    Insert code(db, QStringLiteral("insert into zk740045 (codlab, numinca, dtcodlab) values (:c, :i, :w)"));
    Insert bulletin(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, tipomat, "
                                       "numproto, codlab, dtcoleta, dtentrega) values (:i, :d, :b, 'AM', 1, :p, :c, :w, :w)"));
    Insert sample(db, QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nompropri, "
                                     "tipolograd, desclograd, numendprop, nomecao, resultamostra, confamostra, dtconfamostra, "
                                     "respconfamostra, LabAmostraDevolvida) values (:a, :i, :d, :b, :o, 'RUA', 'DAS FLORES', "
                                     ":n, :cao, :r, :r, :w, :u, '0')"));
    Insert exam(db, QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_Tipo_resultado, "
                                   "Id_lote_exame, Id_tipo_metodo_exame, Id_tipo_amostra) values (:k, :a, :b, :d, :i, :r, :l, :m, 1)"));
    Insert quality(db, QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, Codamostra, "
                                      "Id_tipo_qualidade_amostra) values (:i, :d, :b, :a, :q)"));
    qint64 samples = 0;
    int examKey = 0;
    for (int month = 0; month < v.months; ++month) {
        for (int week = 0; week < LabProtocolVolume::weeksPerMonth; ++week) {
            // Weeks are numbered across months, and each protocol is sent seven days after the
            // previous one.
            const int weekIndex = month * LabProtocolVolume::weeksPerMonth + week;
            const QDateTime sent = yearStart.addDays(7 * weekIndex);
            for (int d = 1; d <= LabProtocolVolume::districts; ++d) {
                const int district = d * 1000;
                const int number = v.protocolNumber(month, week, district);
                // e.g. d 4 and weekIndex 5 give "4L6".
                const QString codlab = QStringLiteral("%1L%2").arg(d).arg(weekIndex + 1);
                protocol({{"i", v.numinca}, {"p", number}, {"d", district}, {"w", sent}, {"m", month + 1}});
                code({{"c", codlab}, {"i", v.numinca}, {"w", sent.addDays(2)}});
                for (int b = 0; b < v.bulletinsPerProtocol; ++b) {
                    // Numbers are unique across weeks but repeat across districts, so the district
                    // keeps bulletins apart.
                    const int numboletim = weekIndex * v.bulletinsPerProtocol + b + 1;
                    bulletin({{"i", v.numinca}, {"d", district}, {"b", numboletim}, {"p", number}, {"c", codlab},
                              {"w", sent.addDays(-1)}});
                    for (int s = 0; s < v.samplesPerBulletin; ++s, ++samples) {
                        // District digit, sample letter and bulletin, e.g. "4B13".
                        const QString codamostra = QStringLiteral("%1%2%3").arg(d).arg(QChar(u'A' + s)).arg(numboletim);
                        // Every 13th sample overall is positive: result "PO" and exam result 2.
                        const bool positive = samples % 13 == 0;
                        sample({{"a", codamostra}, {"i", v.numinca}, {"d", district}, {"b", numboletim},
                                {"o", kNames.at(int(samples % kNames.size()))}, {"n", int(samples % 900) + 1},
                                {"cao", dogName(samples)}, {"r", positive ? QStringLiteral("PO") : QStringLiteral("NE")},
                                {"w", sent.addDays(5)}, {"u", releaser}});
                        // Two exams per sample, one per method, keyed by a running counter and
                        // tied to that month's batch for the method.
                        for (int method : {2, 3}) {
                            exam({{"k", ++examKey}, {"a", codamostra}, {"b", numboletim}, {"d", district}, {"i", v.numinca},
                                  {"r", positive ? 2 : 1}, {"l", month * 10 + method}, {"m", method}});
                        }
                        // Every fifth sample gets quality flags: one when samples is even, two
                        // when odd, e.g. sample 5 gets flags 2 and 3, sample 10 gets flag 2.
                        if (samples % 5 == 0) {
                            for (int flag = 1; flag <= 1 + int(samples % 2); ++flag)
                                quality({{"i", v.numinca}, {"d", district}, {"b", numboletim}, {"a", codamostra},
                                         {"q", int((samples + flag) % 5) + 1}});
                        }
                    }
                }
            }
        }
    }
    tx.commit();
    // The statistics a working database has (PostgreSQL's autovacuum gathers them).
    db.execDirect(QStringLiteral("analyze"));
    // The count of samples written.
    return samples;
}

qint64 fillFollowUpYear(vetra::db::Database &db, const FollowUpVolume &v)
{
    // The centre and the nine health districts, each with the categories it sends most.
    const QList<int> districts{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
    const QStringList categories{QStringLiteral("AM"), QStringLiteral("CE"), QStringLiteral("DE"), QStringLiteral("MO"),
                                 QStringLiteral("AD"), QStringLiteral("RC"), QStringLiteral("RE"), QStringLiteral("CA")};
    constexpr int perBulletin = 4;
    // Ordinary bulletins are numbered samples/40+1 at most, so they stay below 50000 while samples
    // is under 1,999,960.
    constexpr int repeatBulletins = 50'000; // repeats go in bulletins numbered from here
    vetra::db::Transaction tx(db);
    const QDateTime yearStart(QDate(2026, 1, 5), QTime(8, 0));
    Insert bulletin(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, dtcoleta) "
                                       "values (:i, :d, :b, :c, :w)"));
    Insert sample(db, QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nompropri, "
                                     "tipolograd, desclograd, numendprop, aptocomprop, nomecao, resultamostra, "
                                     "codamostduvmon, dtdigsequencia) values (:a, :i, :d, :b, :o, 'RUA', :s, :n, '', :cao, "
                                     ":r, :dm, :k)"));
    // e.g. district 3000, letter 1, bulletin 12 give "3B12".
    const auto codeOf = [](int district, int letter, int numboletim) {
        return QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + letter)).arg(numboletim);
    };

    // The ordinary samples, bulletin after bulletin, spread over the year.
    struct First
    {
        int district;
        QString code;
        QString dog;
        int number;
    };
    QList<First> repeated;
    const int total = v.samples;
    for (int i = 0; i < total; ++i) {
        // Groups of four samples cycle through the ten districts, and a bulletin number covers
        // forty samples, e.g. i 45 gives district 1000, bulletin 2, letter 1.
        const int district = districts.at((i / perBulletin) % districts.size());
        const int numboletim = i / (perBulletin * int(districts.size())) + 1;
        const int letter = i % perBulletin;
        // Collection times are spread evenly over 365 days from the year start.
        const QDateTime day = yearStart.addSecs(qint64(i) * 365 * 24 * 3600 / total);
        // The bulletin is inserted with the first sample of its group of four.
        if (letter == 0) {
            bulletin({{"i", v.numinca}, {"d", district}, {"b", numboletim},
                      {"c", categories.at((numboletim + district / 1000) % categories.size())}, {"w", day}});
        }
        const QString code = codeOf(district, letter, numboletim);
        const QString dog = dogName(i);
        // Blank and null both mark a sample that repeats no other.
        sample({{"a", code}, {"i", v.numinca}, {"d", district}, {"b", numboletim}, {"o", kNames.at(i % kNames.size())},
                {"s", QStringLiteral("DAS FLORES")}, {"n", i % 900 + 1}, {"cao", dog},
                {"r", i % 3 == 0 ? QStringLiteral("PO") : QStringLiteral("IN")},
                {"dm", i % 2 ? QVariant(QStringLiteral("")) : QVariant()}, {"k", day}});
        // Sample 0 and every repeatEvery-th after it start a chain; repeatEvery must be positive.
        if (i % v.repeatEvery == 0)
            repeated.append({district, code, dog, i % 900 + 1});
    }

    // The repeats: one monitoring bulletin per chain, later in the year.
    int next = 0;
    for (const First &first : repeated) {
        const int chain = next++;
        // Chains 0, 7, 14 and so on move to the next district in the list, wrapping from 9000 to
        // the centre at 0.
        const int district = chain % 7 == 0 ? districts.at((districts.indexOf(first.district) + 1) % districts.size())
                                            : first.district;
        // Repeat bulletins are numbered from 50000 plus the chain index.
        const int numboletim = repeatBulletins + chain;
        const QDateTime day = yearStart.addDays(200 + chain % 150);
        bulletin({{"i", v.numinca}, {"d", district}, {"b", numboletim}, {"c", QStringLiteral("MO")}, {"w", day}});
        QString previous = first.code;
        // Each chain has one to three repeats, by chain mod 3.
        const int repeats = 1 + chain % 3;
        for (int r = 0; r < repeats; ++r) {
            const QString code = codeOf(district, r, numboletim);
            // Some dogs move or get another name along the chain.
            sample({{"a", code}, {"i", v.numinca}, {"d", district}, {"b", numboletim}, {"o", kNames.at(chain % kNames.size())},
                    {"s", r == 1 && chain % 4 == 0 ? QStringLiteral("DAS PALMAS") : QStringLiteral("DAS FLORES")},
                    {"n", first.number}, {"cao", r == 2 ? first.dog + QStringLiteral(" II") : first.dog},
                    {"r", QStringLiteral("MO")}, {"dm", chain % 5 == 0 ? first.code : previous},
                    {"k", day.addDays(30 * r)}});
            previous = code;
        }
    }
    tx.commit();
    db.execDirect(QStringLiteral("analyze"));
    // The number of chains, not of samples written.
    return repeated.size();
}

} // namespace vetra::bench
