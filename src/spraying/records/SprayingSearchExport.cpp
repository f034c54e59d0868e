/*
 * Writes the rows of a spraying search to a dBase file of fixed character columns, and supplies
 * the file's field list and a data dictionary text. write builds the search's select, binds its
 * named values by position, and maps each entry of the columns table to the result column it
 * reads. It then streams the rows one at a time into a DbfWriter, turning each value into text.
 * The columns table fixes the order and width of the file's fields, and both fields() and write
 * walk it, so the two agree.
 */
#include "spraying/records/SprayingSearchExport.h"

#include "canine_survey/records/CanineExportFile.h"
#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/SqlStatement.h"
#include "platform/files/DbfWriter.h"
#include "spraying/records/SprayingSearch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

using vetra::files::DbfField;

namespace vetra::spraying {

namespace {

// Progress is reported each time the written count reaches a multiple of this, and once more at
// the end. For example, 1,200 rows give calls at 500, 1,000 and 1,200.
constexpr qint64 kProgressStep = 500;

// What fills a column: a field of the search's row, read as it is or as a date-time, or the
// month of the spraying day.
enum class Source { Field, DateTime, Month };

// One field of the file. name is the dBase field name, width is its character width, and field is
// the column of the search's result that fills it.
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
    QList<DbfField> list;
    for (const Column &c : columns)
        list << DbfField::character(QString::fromLatin1(c.name), c.width);
    return list;
}

const QStringList &SprayingSearchExport::dictionary()
{
    // The list is a function-local static: it is built on the first call, and the same reference
    // is returned afterwards.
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

qint64 SprayingSearchExport::write(vetra::db::Database &db, const SprayingSearchStatement &statement,
                                   const QString &orderField, const QString &path,
                                   const std::function<void(qint64)> &progress)
{
    using vetra::db::ColumnKind;
    using vetra::db::FieldValue;
    const vetra::db::SqlStatement select(statement.select(orderField));
    const QVariantMap named = statement.values();
    QVariantList values;
    // run takes a plain positional list. For each parameter occurrence in the select, in order,
    // the named value whose key matches ignoring case is appended, so a name used twice gets its
    // value twice.
    for (const QString &name : select.occurrences()) {
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                values << it.value();
                break;
            }
        }
    }
    // Forward only: each row is handed over as it is read, none kept behind.
    QSqlQuery rows = db.run(select, values);
    const QSqlRecord record = rows.record();
    std::vector<int> source;
    // source[i] is the result position of columns[i]. The lookup is by name, and a missing column
    // throws before the writer is created.
    for (const Column &c : columns) {
        const int index = record.indexOf(QString::fromLatin1(c.field));
        if (index < 0)
            throw vetra::db::DbError::usage(db.alias(), QStringLiteral("A coluna %1 não foi lida.").arg(QLatin1String(c.field)),
                                            select.text());
        source.push_back(index);
    }

    vetra::files::DbfWriter out(path, fields(), vetra::files::DbfWriter::Option::Export);
    QVariantList row;
    row.reserve(qsizetype(std::size(columns)));
    while (rows.next()) {
        // The same list is cleared and refilled for every result row, in the order of the columns
        // table, which is the file's field order.
        row.clear();
        for (size_t i = 0; i < source.size(); ++i) {
            const QVariant v = rows.value(source[i]);
            // Every kind ends as text through CanineExportFile::text. A DateTime value is first
            // normalized to a date-time, while a Field value goes in as it was read.
            switch (columns[i].source) {
            case Source::Field:
                row << vetra::canine_survey::CanineExportFile::text(v);
                break;
            case Source::DateTime:
                row << vetra::canine_survey::CanineExportFile::text(FieldValue::normalized(v, ColumnKind::DateTime));
                break;
            case Source::Month: {
                // The month is written as a plain number with no leading zero, so a spraying day
                // in March gives "3". A null or unreadable datborr gives an empty text.
                const QDateTime day = FieldValue::normalized(v, ColumnKind::DateTime).toDateTime();
                row << (day.isValid() ? QString::number(day.date().month()) : QString());
                break;
            }
            }
        }
        out.appendRow(row);
        if (progress && out.rowCount() % kProgressStep == 0)
            progress(out.rowCount());
    }
    // next() also ends on a failed fetch: that must not pass for the end of the rows.
    if (rows.lastError().isValid())
        throw db.failure(rows, select.text());
    // Closing comes after the fetch check, so a failed read throws before close() is reached.
    out.close();
    if (progress)
        progress(out.rowCount());
    // The rows appended, which are also the rows read from the result.
    return out.rowCount();
}

} // namespace vetra::spraying
