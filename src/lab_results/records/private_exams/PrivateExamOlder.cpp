/*
 * Serves the older private exam screen: it normalises typed postal codes, checks a block against a
 * district, opens caller-owned Query objects on the exam list, street searches and street types,
 * and reads exam codes and staff names. Each function that is handed a Query and opens it first
 * closes and clears it, so one query object can be reused across searches. Functions handed a
 * Database build a local Query and return plain values. Text searches turn the typed text into a
 * LIKE pattern through StreetViewSearch::containsPattern, use backslash as the escape character
 * and compare in upper case.
 */
#include "lab_results/records/private_exams/PrivateExamOlder.h"

#include "platform/db/Query.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QRegularExpression>

namespace vetra::lab_results {

std::optional<QString> olderPostalCode(const QString &typed)
{
    const QString code = typed.trimmed();
    // The pattern is five digits, an optional hyphen and three digits, anchored at both ends.
    // Blanks were trimmed first, so " 12345-678 " yields "12345678" once the two captured groups
    // are joined.
    static const QRegularExpression form(QStringLiteral("^([0-9]{5})-?([0-9]{3})$"));
    const QRegularExpressionMatch m = form.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1) + m.captured(2);
}

bool olderBlockExists(vetra::db::Database &db, const QString &paddedBlock, const QString &districtCode)
{
    vetra::db::Query q(db);
    q.add(QStringLiteral("select cdquactm from zk740008 where nridedis = :pdistrito and cdquactm = :pquadra"));
    // The district code is bound as a number ("1000" becomes 1000, "0000" becomes 0), while the
    // block is bound as text and must match in its padded form.
    q.bind(QStringLiteral("pdistrito"), districtCode.toInt());
    q.bind(QStringLiteral("pquadra"), paddedBlock);
    q.open();
    return !q.isEmpty();
}

void listOlderExams(vetra::db::Query &exams)
{
    // Closing and clearing first keeps the new SQL from being appended to whatever the query
    // already held.
    exams.close();
    exams.clear();
    exams.add(QStringLiteral("select CodigoExameParticular, Proprietario, NomeCao, DataDenuncia, DataColeta, DataResultado,"
                             " DataSacrificio, DataExameParticular, Clinica, Logradouro, TipoLogradouro, NumeroLogradouro,"
                             " ComplementoLogradouro, NumeroQuarteirao, Cep, Bairro from ExameParticular"));
    exams.add(QStringLiteral("order by CodigoExameParticular"));
    exams.open();
}

QList<qint64> olderExamCodesContaining(vetra::db::Database &db, OlderExamSearchField field, const QString &text)
{
    // The column name comes only from this switch and never from the typed text, which reaches the
    // SQL only through the bound :ptexto.
    QString column;
    switch (field) {
    case OlderExamSearchField::Proprietario:
        column = QStringLiteral("Proprietario");
        break;
    case OlderExamSearchField::NomeCao:
        column = QStringLiteral("NomeCao");
        break;
    case OlderExamSearchField::Logradouro:
        column = QStringLiteral("Logradouro");
        break;
    }
    vetra::db::Query q(db);
    q.add(QStringLiteral("select CodigoExameParticular from ExameParticular"));
    q.add(QStringLiteral("where CodigoExameParticular is not null and UPPER(") + column
          + QStringLiteral(") like UPPER(:ptexto) escape '\\'"));
    q.add(QStringLiteral("order by CodigoExameParticular"));
    q.bind(QStringLiteral("ptexto"), vetra::registers::StreetViewSearch::containsPattern(text));
    q.open();
    QList<qint64> codes;
    for (int r = 0; r < q.recordCount(); ++r)
        codes << q.value(r, 0).toLongLong();
    return codes;
}

QString staffName(vetra::db::Database &db, const QVariant &cdauxsan)
{
    // A null code returns an empty name without running a query.
    if (cdauxsan.isNull())
        return {};
    vetra::db::Query q(db);
    q.add(QStringLiteral("select COALESCE(Nome, nmauxsan) from zk740006 where cdauxsan = :pcodigo"));
    q.bind(QStringLiteral("pcodigo"), cdauxsan.toLongLong());
    q.open();
    // A code with no row gives an empty name; COALESCE falls back to nmauxsan when Nome is null.
    return q.isEmpty() ? QString() : q.value(0, 0).toString().trimmed();
}

void OlderPrivateExamStreets::containing(vetra::db::Query &streets, const QString &typed)
{
    streets.close();
    streets.clear();
    // The street list's grid has a neighbourhood column, which these rows leave empty.
    streets.add(QStringLiteral("select l.NUM_LOGR, l.TIP_LOGR, l.NOM_LOGR, c.NUM_CEP, CAST(NULL AS VARCHAR(50)) AS NOM_BAIR"));
    // The join gives one row per street and postal code, so a street with three postal codes
    // appears three times.
    streets.add(QStringLiteral("from padrao.Logradouro l join padrao.CEPLogradouro c on (c.NUM_LOGR = l.NUM_LOGR)"));
    streets.add(QStringLiteral("where UPPER(l.NOM_LOGR) like UPPER(:pnome) escape '\\'"));
    streets.add(QStringLiteral("order by l.NOM_LOGR, l.NUM_LOGR, c.NUM_CEP"));
    streets.bind(QStringLiteral("pnome"), vetra::registers::StreetViewSearch::containsPattern(typed));
    streets.open();
}

bool OlderPrivateExamStreets::hasExactName(vetra::db::Query &streets, const QString &typed)
{
    const QString wanted = typed.trimmed().toUpper();
    const int column = streets.fieldIndex(QStringLiteral("NOM_LOGR"));
    for (int r = 0; r < streets.recordCount(); ++r) {
        // The stored name is trimmed but not upper-cased, so it matches only when it is stored in
        // upper case. This scans whatever rows the query already holds, so a search such as
        // containing() must have opened it first.
        if (streets.value(r, column).toString().trimmed() == wanted)
            return true;
    }
    return false;
}

void OlderPrivateExamStreets::ofPostalCode(vetra::db::Query &streets, const QString &postalCode)
{
    streets.close();
    streets.clear();
    streets.add(QStringLiteral("select l.NOM_LOGR, l.TIP_LOGR, l.NUM_LOGR"));
    streets.add(QStringLiteral("from padrao.CEPLogradouro c join padrao.Logradouro l on (l.NUM_LOGR = c.NUM_LOGR)"));
    streets.add(QStringLiteral("where c.NUM_CEP = :pcep"));
    streets.add(QStringLiteral("order by l.NUM_LOGR"));
    // Expects the digits-only form that olderPostalCode returns; text containing a hyphen does not
    // convert, and toLongLong then yields 0.
    streets.bind(QStringLiteral("pcep"), postalCode.toLongLong());
    streets.open();
}

void olderStreetTypes(vetra::db::Query &lookup)
{
    // This only sets the SQL; the lookup's query is not opened here.
    lookup.setSql(QStringLiteral("select TipoPadrao, TipoLogradouro from TipoLogradouro order by TipoLogradouro"));
}

} // namespace vetra::lab_results
