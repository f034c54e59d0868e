#include "SyntheticVolume.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <initializer_list>
#include <utility>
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

} // namespace vetra::bench

namespace vetra::bench {

namespace {

// One statement prepared once and run with positional values.
class Insert
{
public:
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
    return kNames.at(int(i % kNames.size())).section(QLatin1Char(' '), 0, 0) + QStringLiteral(" CAO ")
           + QString::number(i % 97);
}

} // namespace

qint64 fillLabProtocols(vetra::db::Database &db, const LabProtocolVolume &v)
{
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
            const int weekIndex = month * LabProtocolVolume::weeksPerMonth + week;
            const QDateTime sent = yearStart.addDays(7 * weekIndex);
            for (int d = 1; d <= LabProtocolVolume::districts; ++d) {
                const int district = d * 1000;
                const int number = v.protocolNumber(month, week, district);
                const QString codlab = QStringLiteral("%1L%2").arg(d).arg(weekIndex + 1);
                protocol({{"i", v.numinca}, {"p", number}, {"d", district}, {"w", sent}, {"m", month + 1}});
                code({{"c", codlab}, {"i", v.numinca}, {"w", sent.addDays(2)}});
                for (int b = 0; b < v.bulletinsPerProtocol; ++b) {
                    const int numboletim = weekIndex * v.bulletinsPerProtocol + b + 1;
                    bulletin({{"i", v.numinca}, {"d", district}, {"b", numboletim}, {"p", number}, {"c", codlab},
                              {"w", sent.addDays(-1)}});
                    for (int s = 0; s < v.samplesPerBulletin; ++s, ++samples) {
                        const QString codamostra = QStringLiteral("%1%2%3").arg(d).arg(QChar(u'A' + s)).arg(numboletim);
                        const bool positive = samples % 13 == 0;
                        sample({{"a", codamostra}, {"i", v.numinca}, {"d", district}, {"b", numboletim},
                                {"o", kNames.at(int(samples % kNames.size()))}, {"n", int(samples % 900) + 1},
                                {"cao", dogName(samples)}, {"r", positive ? QStringLiteral("PO") : QStringLiteral("NE")},
                                {"w", sent.addDays(5)}, {"u", releaser}});
                        for (int method : {2, 3}) {
                            exam({{"k", ++examKey}, {"a", codamostra}, {"b", numboletim}, {"d", district}, {"i", v.numinca},
                                  {"r", positive ? 2 : 1}, {"l", month * 10 + method}, {"m", method}});
                        }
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
    return samples;
}

qint64 fillFollowUpYear(vetra::db::Database &db, const FollowUpVolume &v)
{
    // The centre and the nine health districts, each with the categories it sends most.
    const QList<int> districts{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
    const QStringList categories{QStringLiteral("AM"), QStringLiteral("CE"), QStringLiteral("DE"), QStringLiteral("MO"),
                                 QStringLiteral("AD"), QStringLiteral("RC"), QStringLiteral("RE"), QStringLiteral("CA")};
    constexpr int perBulletin = 4;
    constexpr int repeatBulletins = 50'000; // repeats go in bulletins numbered from here
    vetra::db::Transaction tx(db);
    const QDateTime yearStart(QDate(2026, 1, 5), QTime(8, 0));
    Insert bulletin(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, dtcoleta) "
                                       "values (:i, :d, :b, :c, :w)"));
    Insert sample(db, QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nompropri, "
                                     "tipolograd, desclograd, numendprop, aptocomprop, nomecao, resultamostra, "
                                     "codamostduvmon, dtdigsequencia) values (:a, :i, :d, :b, :o, 'RUA', :s, :n, '', :cao, "
                                     ":r, :dm, :k)"));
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
        const int district = districts.at((i / perBulletin) % districts.size());
        const int numboletim = i / (perBulletin * int(districts.size())) + 1;
        const int letter = i % perBulletin;
        const QDateTime day = yearStart.addSecs(qint64(i) * 365 * 24 * 3600 / total);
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
        if (i % v.repeatEvery == 0)
            repeated.append({district, code, dog, i % 900 + 1});
    }

    // The repeats: one monitoring bulletin per chain, later in the year.
    int next = 0;
    for (const First &first : repeated) {
        const int chain = next++;
        const int district = chain % 7 == 0 ? districts.at((districts.indexOf(first.district) + 1) % districts.size())
                                            : first.district;
        const int numboletim = repeatBulletins + chain;
        const QDateTime day = yearStart.addDays(200 + chain % 150);
        bulletin({{"i", v.numinca}, {"d", district}, {"b", numboletim}, {"c", QStringLiteral("MO")}, {"w", day}});
        QString previous = first.code;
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
    return repeated.size();
}

} // namespace vetra::bench
