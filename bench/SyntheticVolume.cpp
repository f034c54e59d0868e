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

namespace vetra::bench {

namespace {
const QStringList kNames = {
    QStringLiteral("ANA CONCEIÇÃO"), QStringLiteral("JOÃO BATISTA"), QStringLiteral("MARIA APARECIDA"),
    QStringLiteral("JOSÉ ANTÔNIO"), QStringLiteral("FRANCISCA DAS CHAGAS"), QStringLiteral("PEDRO HENRIQUE"),
    QStringLiteral("LUÍZA FERNANDES"), QStringLiteral("RAIMUNDO NONATO")};
}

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

    vetra::db::Transaction tx(db);
    // Raw prepared statement: a million inserts through the editing layer would only measure it.
    QSqlQuery insert(db.connection());
    insert.prepare(QStringLiteral("insert into bench_fetch (id, nome, data, valor, codigo) values (?, ?, ?, ?, ?)"));
    const QDate base(2020, 1, 1);
    for (qint64 id = have + 1; id <= rows; ++id) {
        insert.bindValue(0, id);
        insert.bindValue(1, kNames.at(int(id % kNames.size())) + QLatin1Char(' ') + QString::number(id));
        insert.bindValue(2, base.addDays(int(id % 2000)));
        insert.bindValue(3, double(id % 100000) / 100.0);
        insert.bindValue(4, QStringLiteral("%1A%2").arg(id % 10).arg(id % 100000, 5, 10, QLatin1Char('0')));
        if (!insert.exec())
            throw db.failure(insert.lastError(), insert.lastQuery());
    }
    tx.commit();
    return rows - have;
}

namespace {

void execOrThrow(vetra::db::Database &db, QSqlQuery &q)
{
    if (!q.exec())
        throw db.failure(q.lastError(), q.lastQuery());
}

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

    void add(const QVariantList &row)
    {
        Q_ASSERT(row.size() == m_columns);
        for (const QVariant &v : row)
            m_values << vetra::db::FieldValue::forBinding(v, m_db.engine());
        if (m_values.size() == qsizetype(kRows) * m_columns)
            send(m_full);
    }
    void finish()
    {
        if (m_values.isEmpty())
            return;
        QSqlQuery tail(m_db.connection());
        tail.prepare(text(int(m_values.size() / m_columns)));
        send(tail);
    }

private:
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
    const qint64 bulletins = (houses + sprayingHousesPerBulletin - 1) / sprayingHousesPerBulletin;
    if (countOf(db, "zk740052") == houses && countOf(db, "zk740051") == bulletins)
        return 0;

    vetra::db::Transaction tx(db);
    {
        QSqlQuery clear(db.connection());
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
    const QVariant none;
    // The spraying day as the screens write it, a midnight; the typing a day later.
    const auto sprayed = [](qint64 b) { return QDateTime(sprayingFirstDay.addDays(b % 300), QTime(0, 0)); };
    const auto typed = [](qint64 b) { return QDateTime(sprayingFirstDay.addDays(b % 300 + 1), QTime(9, 30)); };
    // Every header before the first house: the houses' key refers to them.
    for (qint64 b = 1; b <= bulletins; ++b) {
        const int d = int(1 + b % 9);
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
        for (int i = 0; i < sprayingHousesPerBulletin && written < houses; ++i, ++written) {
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
    db.execDirect(QStringLiteral("analyze"));
    return written;
}

} // namespace vetra::bench
