/*
 * Maps each export menu code to its table, output file, district rule and campaign kind. It then
 * builds an export object that reads the table's columns from the engine's catalogue and turns
 * each into a dBase field. selectLines composes the selection from those columns, filtering by
 * campaign for production tables and by district where allowed. Bulletin children reach the
 * district through a join with their header. write binds the campaign and district, runs the
 * selection and hands the rows and fields to the dBase stream.
 */
#include "larval/records/LarvalExport.h"

#include "framework/DbfStream.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/TextReportWriter.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

using vetra::files::DbfField;

namespace vetra::larval {

namespace {

// The bulletin tables below a header: the header, its key column and the child's alias.
struct ChildOf
{
    // The header table, and the alias its columns are qualified with when a district forces the
    // join. alias is the child table's own alias.
    const char *header;
    const char *headerAlias;
    const char *alias;
    // Both key columns exist in the header and the child, so the join matches them pairwise and
    // the campaign filter falls on the header's copy.
    const char *campaignColumn;
    const char *bulletinColumn;
};

} // namespace

std::optional<LarvalExportTable> larvalExportTable(int code, int module)
{
    // Builds an entry for the code being looked up. Labels carry accented text and are read as
    // UTF-8, while file and table names are plain Latin-1.
    const auto t = [code](const char *label, const char *file, const char *table, bool byDistrict, int campaign) {
        return LarvalExportTable{code, QString::fromUtf8(label), QString::fromLatin1(file), QString::fromLatin1(table),
                                 byDistrict, campaign};
    };
    switch (code) {
    case 1: return t("Tabela ZK740001 -  Pesquisa Larvária", "PQTABPES.DBF", "zk740001", false, 0);
    case 2: return t("Tabela ZK740002 -  Boletim Diário de Pesquisa Larvária", "PQBOLCAB.DBF", "zk740002", true, 1);
    case 3: return t("Tabela ZK740003 -  Ativ. de Campo de Pesquisa Larvária", "PQBOLSEQ.DBF", "zk740003", true, 1);
    case 4: return t("Tabela ZK740004 -  Resultado de Exame de Pesq. Larvária", "PQRESEXA.DBF", "zk740004", true, 1);
    case 5: return t("Tabela ZK740005 -  Endereço de Imóveis Positivos", "PQENDPOS.DBF", "zk740005", true, 1);
    case 6: return t("Tabela ZK740006 -  Agente Sanitário", "TBAGESAN.DBF", "zk740006", true, 0);
    case 7: return t("Tabela ZK740007 -  Semana Epidemológica", "TBSEMEPI.DBF", "zk740007", false, 0);
    case 8: return t("Tabela ZK740008 -  Quarteirões da Área de Abrangência", "TBQUAABR.DBF", "zk740008", true, 0);
    // Code 9 is one table shared by both modules. Module 1 writes the survey file with campaign
    // kind 1, and every other module writes the treatment file with kind 2, which selectLines
    // turns into the tpidemod filter.
    case 9:
        return module == 1 ? t("Tabela ZK740009 -  Quarteirão Concluído", "PQQUACON.DBF", "zk740009", true, 1)
                           : t("Tabela ZK740009 -  Quarteirão Concluído", "TRQUACON.DBF", "zk740009", true, 2);
    case 10: return t("Tabela ZK740010 -  Tratamento Antivetorial", "TRTABTRA.DBF", "zk740010", false, 0);
    case 11: return t("Tabela ZK740011 -  Boletim Diário de Tratamento", "TRBOLCAB.DBF", "zk740011", true, 2);
    case 12: return t("Tabela ZK740012 -  Atividade de Campo de Tratamento", "TRBOLSEQ.DBF", "zk740012", true, 2);
    case 13: return t("Tabela ZK740013 -  Endereços de Pendências", "TRENDPEN.DBF", "zk740013", true, 2);
    case 20: return t("Tabela ZK740020 -  Tipo de Depósito de Larvas", "TBTIPDEP.DBF", "zk740020", false, 0);
    case 30: return t("Tabela ZK740030 -  Área de Abrangência por Distrito", "TBAREABR.DBF", "zk740030", true, 0);
    default: return std::nullopt;
    }
}

LarvalExportColumn LarvalExport::columnFor(const QString &column, const QString &declaredType)
{
    LarvalExportColumn c{column, {}, false};
    // forColumn chooses the field from the declared type and may set dateTime through the pointer.
    c.field = DbfField::forColumn(column, declaredType, &c.dateTime);
    return c;
}

QList<QPair<QString, QString>> LarvalExport::tableColumns(vetra::db::Database &db, const QString &table)
{
    vetra::db::Query q(db);
    if (db.engine() == vetra::db::Engine::Postgres) {
        q.add(QStringLiteral("select a.attname, format_type(a.atttypid, a.atttypmod)"));
        q.add(QStringLiteral("from pg_attribute a"));
        q.add(QStringLiteral("where a.attrelid = to_regclass(:ptable) and a.attnum > 0 and not a.attisdropped"));
        q.add(QStringLiteral("order by a.attnum"));
    } else {
        q.add(QStringLiteral("select name, type from pragma_table_info(:ptable) order by cid"));
    }
    q.bind(QStringLiteral("ptable"), table);
    q.open();
    QList<QPair<QString, QString>> columns;
    for (int r = 0; r < q.recordCount(); ++r)
        columns << qMakePair(q.value(r, 0).toString(), q.value(r, 1).toString());
    return columns;
}

LarvalExport::LarvalExport(vetra::db::Database &db, const LarvalExportTable &table)
    : m_db(db)
    , m_table(table)
{
    // The staff copy keeps five columns only.
    static const QStringList staffColumns{QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan"),
                                          QStringLiteral("tpvinsan"), QStringLiteral("nridedis"),
                                          QStringLiteral("cdatisan")};
    QHash<QString, LarvalExportColumn> byName;
    // The staff table (code 6) collects columns by lower-cased name so they can be picked in
    // staffColumns order below. Every other table keeps the catalogue order.
    for (const auto &[column, type] : tableColumns(db, table.table)) {
        const LarvalExportColumn c = columnFor(column, type);
        if (table.code == 6)
            byName.insert(c.column.toLower(), c);
        else
            m_columns << c;
    }
    // A staff column absent from the table is skipped, so the file may hold fewer than five
    // fields.
    if (table.code == 6) {
        for (const QString &name : staffColumns) {
            if (byName.contains(name))
                m_columns << byName.value(name);
        }
    }
    // No columns means the catalogue knew no such table (or, for code 6, none of the five staff
    // columns), so there is nothing to select.
    if (m_columns.isEmpty())
        throw vetra::db::DbError::usage(db.alias(), QStringLiteral("A tabela %1 não existe.").arg(table.table));
}

QStringList LarvalExport::selectLines(std::optional<int> district) const
{
    // A table without district narrowing ignores any district given, so code 1, for example,
    // selects every row whatever district is passed.
    if (!m_table.byDistrict)
        district.reset();
    QStringList columnList;
    for (const LarvalExportColumn &c : m_columns)
        columnList << c.column;
    const QString t = m_table.table;

    // The children of a bulletin are narrowed by their header's district.
    static const QHash<int, ChildOf> children{
        {3, {"zk740002", "T2", "T3", "nridepes", "nrideati"}},
        {4, {"zk740002", "T2", "T4", "nridepes", "nrideati"}},
        {5, {"zk740002", "T2", "T5", "nridepes", "nrideati"}},
        {12, {"zk740011", "T11", "T12", "nridetra", "nrideatt"}},
        {13, {"zk740011", "T11", "T13", "nridetra", "nrideatt"}},
    };
    // Example for code 3 with district 2000: "select T3.c1,T3.c2 from zk740002 T2, zk740003 T3
    // where T2.nridepes = :pcampanha", then "and T2.nridedis = :pdistrito", then "and T2.nridepes
    // = T3.nridepes and T2.nrideati = T3.nrideati". Without a district, the child is read alone by
    // its own campaign column.
    if (children.contains(m_table.code)) {
        const ChildOf c = children.value(m_table.code);
        const QString h = QString::fromLatin1(c.headerAlias);
        const QString a = QString::fromLatin1(c.alias);
        const QString campaign = QString::fromLatin1(c.campaignColumn);
        const QString bulletin = QString::fromLatin1(c.bulletinColumn);
        if (!district)
            return {QStringLiteral("select %1 from %2 where %3 = :pcampanha").arg(columnList.join(QLatin1Char(',')), t, campaign)};
        QStringList qualified;
        for (const QString &col : columnList)
            qualified << a + QLatin1Char('.') + col;
        return {QStringLiteral("select %1 from %2 %3, %4 %5 where %3.%6 = :pcampanha")
                    .arg(qualified.join(QLatin1Char(',')), QString::fromLatin1(c.header), h, t, a, campaign),
                QStringLiteral("and %1.nridedis = :pdistrito").arg(h),
                QStringLiteral("and %1.%3 = %2.%3 and %1.%4 = %2.%4").arg(h, a, campaign, bulletin)};
    }

    QStringList lines{QStringLiteral("select %1 from %2").arg(columnList.join(QLatin1Char(',')), t)};
    switch (m_table.code) {
    case 2: lines << QStringLiteral("where nridepes = :pcampanha"); break;
    case 11: lines << QStringLiteral("where nridetra = :pcampanha"); break;
    case 9:
        lines << (m_table.campaign == 1 ? QStringLiteral("where tpidemod = 1 and nrideser = :pcampanha")
                                        : QStringLiteral("where tpidemod = 2 and nrideser = :pcampanha"));
        break;
    default: break;
    }
    // The district clause joins with "and" after a campaign filter; otherwise it opens the where.
    // Code 6 with district 3000 gives "select ... from zk740006" then "where nridedis =
    // :pdistrito".
    if (district) {
        const bool filtered = lines.size() > 1;
        lines << (filtered ? QStringLiteral("and nridedis = :pdistrito") : QStringLiteral("where nridedis = :pdistrito"));
    }
    return lines;
}

qint64 LarvalExport::write(const QString &path, const QString &campaign, std::optional<int> district,
                           const std::function<void(qint64)> &progress) const
{
    const vetra::db::SqlStatement select(selectLines(district).join(QLatin1Char('\n')));
    QVariantMap binds;
    // Only tables with a campaign kind need the number. " 12 " becomes 12, while empty or
    // non-numeric text is refused before any query runs.
    if (m_table.campaign != 0) {
        bool ok = false;
        const int number = campaign.trimmed().toInt(&ok);
        // The old text ran "... = " with nothing after it: the engine refused it.
        if (!ok)
            throw vetra::db::DbError::usage(m_db.alias(), QStringLiteral("Campanha não informada."), select.text());
        binds.insert(QStringLiteral("pcampanha"), number);
    }
    if (district)
        binds.insert(QStringLiteral("pdistrito"), *district);
    // One value per placeholder occurrence, in the order the statement lists them. A name with no
    // bind gets an invalid QVariant.
    QVariantList values;
    for (const QString &name : select.occurrences())
        values << binds.value(name);

    // Forward only: the engines hand the rows over as they are read, none kept behind.
    QSqlQuery rows = m_db.run(select, values);
    // Each stream column names its result position, which matches m_columns because the select
    // list was built from them in that same order.
    QList<vetra::framework::DbfStreamColumn> stream;
    for (const LarvalExportColumn &c : m_columns)
        stream.append({int(stream.size()), c.field, c.dateTime});
    return vetra::framework::streamToDbf(m_db, rows, select.text(), stream, path, progress);
}

void LarvalExport::writeErrorFile(const QString &path, const QString &message)
{
    vetra::files::TextReportWriter out(path);
    out.writeLine({message});
    out.close();
}

} // namespace vetra::larval
