/*
 * Runs the queries and statements of the older sample screen on zk740042 and its look-up tables.
 * Look-ups either return plain values from a local Query or set a Query the caller owns, opening
 * it in some cases. The code look-ups share olderSampleBulletinJoin, and the method and result
 * lists share methodItems. For a save, refusal() checks what was typed, columns() turns it into an
 * ordered column list, and insert() or alter() writes it. alter() expects the as-read state of the
 * row that openSample read.
 */
#include "canine_survey/records/samples/OlderSamples.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "registers/records/streets/AddressGeocoding.h"

namespace vetra::canine_survey {

namespace {

// The samples' bulletin row, joined as every code check joins it.
const QString olderSampleBulletinJoin = QStringLiteral(
    "from zk740042 a inner join zk740041 b on (a.numinca = b.numinca and a.numBoletim = b.numBoletim "
    "and a.NumDistrito = b.NumDistrito)");

// Walks from the first row, turning each into "first column - second column": an id 3 named ELISA
// gives "3 - ELISA". Any further column, such as descricao in results, is ignored.
QStringList methodItems(vetra::db::Query &q)
{
    QStringList list;
    for (q.first(); !q.eof(); q.next())
        list << q.field(0).asString() + QStringLiteral(" - ") + q.field(1).asString();
    return list;
}

} // namespace

// Looks the bulletin up by its three key columns. When it is not found, every field is empty;
// otherwise the values come from the first row, trimmed.
OlderBulletinFacts OlderSamples::bulletinFacts(vetra::db::Database &db, const BulletinKey &bulletin)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select catboletim, sitboletim, tipomat, nrideaab from zk740041 "
                            "where numinca = :pnuminca and numdistrito = :pnumdistrito and numboletim = :pnumboletim"));
    q.bind(QStringLiteral("pnuminca"), bulletin.numinca);
    q.bind(QStringLiteral("pnumdistrito"), bulletin.numdistrito);
    q.bind(QStringLiteral("pnumboletim"), bulletin.numboletim);
    q.open();
    if (q.isEmpty())
        return {};
    const auto text = [&q](const char *column) { return q.field(QString::fromLatin1(column)).asString().trimmed(); };
    return {text("catboletim"), text("sitboletim"), text("tipomat"), text("nrideaab")};
}

// Pairs each inquiry number, read as an int, with its description in numinca order; an empty table
// gives an empty list.
QList<std::pair<int, QString>> OlderSamples::inquiries(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select numinca, descinca from zk740040 order by numinca"));
    q.open();
    QList<std::pair<int, QString>> list;
    for (q.first(); !q.eof(); q.next())
        list.append({q.field(QStringLiteral("numinca")).asInt(), q.field(QStringLiteral("descinca")).asString()});
    return list;
}

bool OlderSamples::districtTypesResults(vetra::db::Database &db, int district)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select numDistrito from Digita_result_distrito where numDistrito = :pdistrito"));
    q.bind(QStringLiteral("pdistrito"), district);
    q.open();
    return !q.isEmpty();
}

OlderSampleCode OlderSamples::codeInBulletins(vetra::db::Database &db, const QString &codamostra, int numinca)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select b.codLab, b.catBoletim ") + olderSampleBulletinJoin
             + QStringLiteral(" where a.codamostra = :pcodamostra and b.numinca = :pnuminca"));
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    OlderSampleCode found;
    // count is every joined row for the code in the inquiry, so a code found in two bulletins
    // gives 2. sentToLab and catBoletim come from the first row only, and stay false and empty
    // when nothing is found.
    found.count = q.recordCount();
    if (found.count > 0) {
        found.sentToLab = !q.field(QStringLiteral("codLab")).isNull();
        found.catBoletim = q.field(QStringLiteral("catBoletim")).asString().trimmed();
    }
    return found;
}

void OlderSamples::openSample(vetra::db::Query &q, const QString &codamostra, int numinca)
{
    q.setSql(QStringLiteral("select * from zk740042 where codamostra = :codamostra and numinca = :pnuminca"));
    q.bind(QStringLiteral("codamostra"), codamostra);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
}

bool OlderSamples::sampleExists(vetra::db::Database &db, const QString &codamostra, const QVariant &numinca)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select codAmostra from zk740042 where codAmostra = :pcodamostra and numinca = :pnuminca"));
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
    return !q.isEmpty();
}

// The inquiry is tested on the bulletin (b.numinca), which the join makes equal to the sample's
// own.
void OlderSamples::openPreviousSample(vetra::db::Query &q, const QString &codamostra, const QVariant &numinca)
{
    q.setSql(QStringLiteral("select a.numquart, a.nompropri, a.codlograd, a.seqlograd, a.tipoLograd, a.descLograd, "
                            "a.numendProp, a.aptocomprop, a.Nomecao, a.resultAmostra, a.confamostra, a.caoSexo ")
             + olderSampleBulletinJoin + QStringLiteral(" where a.codamostra = :pcodamostra and b.numinca = :pnuminca"));
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.open();
}

// limit 1 because only existence matters here, as in sectorExists and blockFound.
bool OlderSamples::sectorInArea(vetra::db::Database &db, int area, int sector)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select nrsetctm from zk740008 where nrideaab = :parea and nrsetctm = :psetor limit 1"));
    q.bind(QStringLiteral("parea"), area);
    q.bind(QStringLiteral("psetor"), sector);
    q.open();
    return !q.isEmpty();
}

bool OlderSamples::sectorExists(vetra::db::Database &db, int sector)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select nrsetctm from zk740008 where nrsetctm = :psetor limit 1"));
    q.bind(QStringLiteral("psetor"), sector);
    q.open();
    return !q.isEmpty();
}

bool OlderSamples::blockFound(vetra::db::Database &db, const QString &block, std::optional<int> area,
                              std::optional<int> sector, const QString &status)
{
    vetra::db::Query q(db);
    // q.add appends each piece to the statement, so the optional conditions narrow this where
    // clause. With a status given, a block with no status row never matches, since b.nome is null
    // under the left join.
    q.add(QStringLiteral("select a.cdquactm from zk740008 a left join zk740008_Status b "
                         "on (a.id_zk740008_Status = b.id_zk740008_Status) where a.cdquactm = :pquadra"));
    q.bind(QStringLiteral("pquadra"), block);
    // An absent area or sector leaves that column unrestricted: a block given with only a sector
    // is checked across every area.
    if (area) {
        q.add(QStringLiteral("and a.nrideaab = :parea"));
        q.bind(QStringLiteral("parea"), *area);
    }
    if (sector) {
        q.add(QStringLiteral("and a.nrsetctm = :psetor"));
        q.bind(QStringLiteral("psetor"), *sector);
    }
    if (!status.isEmpty()) {
        q.add(QStringLiteral("and b.nome = :pstatus"));
        q.bind(QStringLiteral("pstatus"), status);
    }
    // limit has to come after every optional condition.
    q.add(QStringLiteral("limit 1"));
    q.open();
    return !q.isEmpty();
}

QStringList OlderSamples::methods(vetra::db::Database &db, int material, int district)
{
    vetra::db::Query q(db);
    // distinct drops repeated id and name pairs. The list is ordered by method id.
    q.setSql(QStringLiteral(
        "select distinct b.id_tipo_metodo_exame, b.nome from tipo_metodo_exame_tipo_amostra a "
        "left join tipo_metodo_exame b on (a.id_tipo_metodo_exame = b.id_tipo_metodo_exame) "
        "where a.id_tipo_amostra = :pmaterial and a.numdistrito = :pdistrito order by b.id_tipo_metodo_exame"));
    q.bind(QStringLiteral("pmaterial"), material);
    q.bind(QStringLiteral("pdistrito"), district);
    q.open();
    return methodItems(q);
}

void OlderSamples::prepareBatches(vetra::db::Query &q, int method, int district)
{
    // The where conditions on b and c drop the rows the left joins leave unmatched, so only
    // batches tied to both the method and the district are listed. The caller opens q.
    q.setSql(QStringLiteral("select a.Numero_lote from lote_exame a "
                            "left join tipo_metodo_exame b on (a.id_tipo_metodo_exame = b.id_tipo_metodo_exame) "
                            "left join lote_exame_distrito c on (a.Id_lote_exame = c.Id_lote_exame) "
                            "where b.id_tipo_metodo_exame = :pmetodo and c.NumDistrito = :pdistrito "
                            "order by a.Numero_lote"));
    q.bind(QStringLiteral("pmetodo"), method);
    q.bind(QStringLiteral("pdistrito"), district);
}

QStringList OlderSamples::results(vetra::db::Database &db, int method)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select a.id_Tipo_Resultado, b.nome, b.descricao from Tipo_resultado_tipo_metodo_exame a "
                            "left join Tipo_Resultado b on (a.id_Tipo_Resultado = b.id_Tipo_Resultado) "
                            "where a.id_tipo_metodo_exame = :pmetodo order by a.id_Tipo_Resultado"));
    q.bind(QStringLiteral("pmetodo"), method);
    q.open();
    return methodItems(q);
}

bool OlderSamples::batchRegistered(vetra::db::Database &db, const QString &batch, int district,
                                   const QString &methodName)
{
    vetra::db::Query q(db);
    // As in prepareBatches, the conditions on b and c keep only batches tied to the district and
    // to a method of exactly that name.
    q.setSql(QStringLiteral("select a.Numero_lote from lote_exame a "
                            "left join lote_exame_distrito b on (a.Id_lote_exame = b.Id_lote_exame) "
                            "left join tipo_metodo_exame c on (a.id_tipo_metodo_exame = c.id_tipo_metodo_exame) "
                            "where a.Numero_lote = :plote and b.NumDistrito = :pdistrito and c.nome = :pmetodo"));
    q.bind(QStringLiteral("plote"), batch);
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("pmetodo"), methodName);
    q.open();
    return !q.isEmpty();
}

SampleColumns OlderSamples::columns(vetra::db::Database &db, const OlderSampleTyped &t, int typist,
                                    const QDateTime &serverTime, bool insert)
{
    SampleColumns v;
    const auto add = [&v](const QString &column, const QVariant &value) { v.append({column, value}); };
    const auto orNull = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    // An insert leaves out an empty district, while an alteration always writes it, as NULL when
    // empty. Only the first four characters are converted: an item starting "0042" gives 42.
    if (!insert || !t.cczDistrito.isEmpty())
        add(QStringLiteral("CCZDistrito"), t.cczDistrito.isEmpty() ? QVariant() : QVariant(vetra::ui::toInt(t.cczDistrito.left(4))));
    // Empty text, not NULL, when no category is shown.
    if (!insert || !t.cczCategoria.isEmpty())
        add(QStringLiteral("CCZCategoria"), t.cczCategoria.isEmpty() ? QStringLiteral("") : t.cczCategoria);
    add(QStringLiteral("cdauxdig"), typist);
    // Only the day of the server time is kept: an afternoon time becomes midnight of that day.
    add(QStringLiteral("dtdigsequencia"), QDateTime(serverTime.date(), QTime(0, 0)));

    // Fields passed through here are written only when not empty, so an alteration keeps the
    // stored value of a number or street field that was emptied.
    const auto whenTyped = [&add](const QString &column, const QString &text, bool number) {
        if (!text.isEmpty())
            add(column, number ? QVariant(vetra::ui::toInt(text)) : QVariant(text));
    };
    // Converted to a number and back to text: "007" is stored as "7".
    if (!t.quadra.isEmpty()) // kept as a number: no leading zeros
        add(QStringLiteral("numquart"), QString::number(vetra::ui::toInt(t.quadra)));
    whenTyped(insert ? QStringLiteral("num_setr") : QStringLiteral("nrsetctm"), t.setor, true);
    // Owner, flat and dog name are always written, so an alteration clears any of them that was
    // emptied.
    add(QStringLiteral("nompropri"), orNull(t.proprietario));
    whenTyped(QStringLiteral("codlograd"), t.codLograd, true);
    whenTyped(QStringLiteral("seqlograd"), t.seqLograd, true);
    whenTyped(QStringLiteral("tipolograd"), t.tipoLograd, false);
    whenTyped(QStringLiteral("desclograd"), t.descLograd, false);
    whenTyped(QStringLiteral("numendprop"), t.numero, true);
    add(QStringLiteral("aptocomprop"), orNull(t.apto));
    add(QStringLiteral("nomecao"), orNull(t.nomeCao));
    // A motivo below 1, such as the default -1, writes NULL. outmotivrec keeps outEspec only for
    // motivo 6 and is NULL otherwise, so changing the reason clears it.
    add(QStringLiteral("motivorecusa"), t.motivo >= 1 ? QVariant(t.motivo) : QVariant());
    add(QStringLiteral("outmotivrec"), t.motivo == 6 ? orNull(t.outEspec) : QVariant());
    const bool withPrevious = !t.previous.isEmpty();
    // Both previous-sample columns depend on the code alone: with no code, the inquiry is written
    // as NULL whatever previousInquiry holds.
    add(QStringLiteral("codamostduvmon"), withPrevious ? QVariant(t.previous) : QVariant());
    add(QStringLiteral("NumincaDuvMon"), withPrevious ? t.previousInquiry : QVariant());
    add(QStringLiteral("CaoSexo"), t.sexo);

    // Geocoding needs both street code and number; an alteration without them leaves the stored
    // coordinates untouched.
    if (!t.codLograd.isEmpty() && !t.numero.isEmpty()) {
        vetra::registers::AddressGeocoding geocoding(db);
        const vetra::registers::GeocodedAddress found = geocoding.locate(vetra::ui::toInt(t.codLograd), vetra::ui::toInt(t.numero));
        // A coordinate the geocoder does not give is written as NULL; Cood_OBS is set to empty
        // text on an insert only.
        add(QStringLiteral("Cood_X"), found.x ? QVariant(*found.x) : QVariant());
        add(QStringLiteral("Cood_Y"), found.y ? QVariant(*found.y) : QVariant());
        if (insert)
            add(QStringLiteral("Cood_OBS"), QStringLiteral(""));
    }
    return v;
}

std::optional<OlderSampleRefusal> OlderSamples::refusal(const OlderSampleTyped &t, const OlderSampleCheck &sample)
{
    using F = OlderSampleField;
    const QString &code = sample.code;
    const QString bulletin = sample.bulletin.trimmed();
    // A code of two characters or fewer is refused first, which keeps code.mid(2) and code.left(1)
    // below meaningful.
    if (code.size() <= 2)
        return OlderSampleRefusal{F::Codigo, QStringLiteral("Amostra inválida.")};
    // The converted value is discarded; the call is there for its ConversionError when the first
    // character is not a digit.
    vetra::ui::toInt(code.left(1));
    const bool central = sample.central;
    const bool worked = sample.situation == QLatin1String("0");
    const bool noPrevious = t.previous.isEmpty();
    // Every condition is evaluated when the table is built, but only the first that holds is
    // reported. A sample missing both the sex and the shown inquiry therefore reports the sex.
    const struct
    {
        bool failed;
        F field;
        const char *message;
    } checks[] = {
        {!bulletin.isEmpty() && code.mid(2) != bulletin, F::Codigo, "Amostra inválida."},
        {t.sexo.isEmpty(), F::Sexo, "Falta informar o sexo do animal."},
        {!sample.inquiryShown, F::Cancelar, "Seleção Obrigatório do Inquérito Canino"},
        {sample.bulletin.isEmpty(), F::None, "Número do boletim inválido."},
        {code == code.left(1) + QStringLiteral("O") + bulletin, F::Codigo, "Limite para o Código da Amostra Ultrapassado"},
        {t.quadra.isEmpty() && !central, F::Quadra, "Número do Quarteirão Obrigatório"},
        {worked && t.proprietario.trimmed().isEmpty(), F::Proprietario, "Proprietário Obrigatório - Casa Trabalhada"},
        {!central && t.codLograd.isEmpty(), F::Logradouro, "Código do Logradouro Obritatório"},
        {!central && t.tipoLograd.isEmpty(), F::Logradouro, "Tipo do Logradouro Inválido"},
        {!central && t.descLograd.isEmpty(), F::Logradouro, "Logradouro Inválido"},
        {!central && t.numero.isEmpty(), F::Numero, "Número da Residência Inválido"},
        {worked && t.nomeCao.trimmed().isEmpty(), F::NomeCao, "Cão Obrigatório - Casa Trabalhada"},
        {sample.situation == QLatin1String("1") && t.motivo <= 0, F::Motivo, "Situação Obrigatório - Casa não Trabalhada"},
        {t.motivo == 6 && t.outEspec.trimmed().isEmpty(), F::Motivo,
         "Situação é igual a \"Outros\", Campo \"Especificar\" Obrigatório"},
        {sample.category == QLatin1String("MO") && noPrevious, F::Anterior,
         "Histórico Monitorar, Código da Amostra Monitorar/Inconclusivo Obrigatório"},
        {sample.category == QLatin1String("IN") && noPrevious, F::Anterior,
         "Histórico Inconclusivo, Código da Amostra Monitorar/Inconclusivo Obrigatório"},
    };
    // For bulletin "123", code "1A123" passes the first check since mid(2) is "123", while "1O123"
    // is refused by the fifth.
    for (const auto &c : checks) {
        if (c.failed)
            return OlderSampleRefusal{c.field, QString::fromUtf8(c.message)};
    }
    return std::nullopt;
}

// Each column gets the marker :p plus its name, so nompropri binds as :pnompropri. Columns and
// markers keep the order of values.
void OlderSamples::insert(vetra::db::Database &db, const SampleColumns &values)
{
    QStringList columns;
    QStringList markers;
    for (const auto &[column, value] : values) {
        columns << column;
        markers << QStringLiteral(":p") + column;
    }
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("insert into zk740042 (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (")
             + markers.join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (const auto &[column, value] : values)
        q.bind(QStringLiteral("p") + column, value);
    q.exec();
}

void OlderSamples::alter(vetra::db::Database &db, const SampleColumns &values, const QString &codamostra,
                         int numdistrito, int numinca, const vetra::db::AsRead &asRead)
{
    // Builds "column = :pcolumn" for each pair in order, and records the names so that only the
    // written columns are compared with the read.
    QStringList assignments;
    QStringList written;
    for (const auto &[column, value] : values) {
        assignments << column + QStringLiteral(" = :p") + column;
        written << column;
    }
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("update zk740042 set ") + assignments.join(QStringLiteral(", "))
             + QStringLiteral(" where codamostra = :pcodamostra and numdistrito = :pnumdistrito "
                              "and numinca = :pnuminca"));
    for (const auto &[column, value] : values)
        q.bind(QStringLiteral("p") + column, value);
    // columns() never emits codamostra, numdistrito or numinca, so its markers cannot collide with
    // these key markers.
    q.bind(QStringLiteral("pcodamostra"), codamostra);
    q.bind(QStringLiteral("pnumdistrito"), numdistrito);
    q.bind(QStringLiteral("pnuminca"), numinca);
    // AsRead executes the statement here, restricted to the written columns.
    asRead.only(written).exec(q);
}

} // namespace vetra::canine_survey
