/*
 * Holds the SQL of the spraying screens' lists. The open functions set the text, bind the values
 * and open the query. The prepare ones only append text and bind, leaving the open to the caller.
 * The ones returning strings leave the conditions to the caller. The add-based ones append to
 * whatever text q already holds, so they expect a query with no text yet; openBulletinItems clears
 * q itself, and the setSql ones replace its text.
 */
#include "spraying/records/SprayingLookups.h"

#include "platform/db/Query.h"

#include <QList>
#include <utility>

namespace vetra::spraying {

namespace {

// A CASE over a coded column giving its label, "---" for anything else. The labels are fixed
// texts, never typed ones.
QString labelCase(const QString &column, const QList<std::pair<int, QString>> &labels)
{
    // For labelCase("x", {{0, "A"}}) this builds "case when x = 0 then 'A' else '---' end". The
    // column and the code go in as written; only the label is quoted, with its single quotes
    // doubled, so d'x becomes 'd''x'.
    QString sql = QStringLiteral("case");
    for (const auto &[code, label] : labels) {
        sql += QStringLiteral(" when %1 = %2 then '%3'").arg(column).arg(code).arg(QString(label).replace(
                                                                                      QLatin1Char('\''), QStringLiteral("''")));
    }
    return sql + QStringLiteral(" else '---' end");
}

} // namespace

QString bulletinItemsSql()
{
    // The label columns sit after zk740052.*, so the house's own columns keep their names and
    // positions. The typist's name comes from a correlated subquery on both numdigi and the
    // district, and is null when no staff row matches. The text ends with "from zk740052" so a
    // where clause can follow directly.
    return QStringLiteral("select zk740052.*, ")
           + labelCase(QStringLiteral("zk740052.uniborr"), {{0, QStringLiteral("0 - Interna")},
                                                            {1, QStringLiteral("1 - Externa")},
                                                            {2, QStringLiteral("2 - Interna e externa")}})
           + QStringLiteral(" as CalUniborr, ")
           + labelCase(QStringLiteral("zk740052.motirec"),
                       {{0, QStringLiteral("0 - Casa Fechada")}, {1, QStringLiteral("1 - Casa Recusada")}})
           + QStringLiteral(" as CalMotirec, ")
           + labelCase(QStringLiteral("zk740052.SituacaoBoletim"),
                       {{0, QStringLiteral("0 - Casa trabalhada")}, {1, QStringLiteral("1 - Não trabalhada")}})
           + QStringLiteral(" as CalsituacaoBoletim, ")
           + QStringLiteral("(select d.Nome from zk740006 d where d.cdauxsan = zk740052.numdigi "
                            "and d.nridedis = zk740052.nridedis) as CalDigitador from zk740052");
}

void openBulletinItems(db::Query &q, const BulletinKey *bulletin, const QString &orderBy)
{
    // Closing and clearing first lets the same query be reopened for another bulletin without its
    // old text or rows.
    q.close();
    q.clear();
    q.add(bulletinItemsSql());
    if (!bulletin) {
        // With no bulletin the query still opens, on a condition that is never true, so it has
        // every column and no rows.
        q.add(QStringLiteral(" where 1=2 "));
        q.open();
        return;
    }
    q.add(QStringLiteral(" where zk740052.numbole = :pnumbole and zk740052.nridedis = :pdistrito "
                         "and zk740052.num_idto_oper = :poper"));
    // seqbole follows the chosen order, so houses that are equal on orderBy still come out in a
    // fixed sequence.
    q.add(QStringLiteral("order by ") + orderBy + QStringLiteral(", zk740052.seqbole"));
    q.bind(QStringLiteral("pnumbole"), bulletin->numbole);
    q.bind(QStringLiteral("pdistrito"), bulletin->nridedis);
    q.bind(QStringLiteral("poper"), bulletin->numIdtoOper);
    q.open();
}

void prepareDistrictAreas(db::Query &q, int district)
{
    // The district is bound as :pdistrito. The caller may add more text before it opens q.
    q.add(QStringLiteral(" select nridedis, nrideaab, dsideaab from zk740030 "));
    q.add(QStringLiteral(" where nridedis = :pdistrito order by nrideaab"));
    q.bind(QStringLiteral("pdistrito"), district);
}

void prepareDistrictStaff(db::Query &q, int district)
{
    q.add(QStringLiteral(" select cdauxsan, upper(nmauxsan) as nmauxsan from zk740006 "));
    q.add(QStringLiteral(" where nridedis = :pdistrito order by nmauxsan "));
    q.bind(QStringLiteral("pdistrito"), district);
}

void prepareInquiries(db::Query &q)
{
    q.add(QStringLiteral(" select numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca, "
                         "AnoReferencia from zk740040 order by numinca"));
}

void openInquiryNames(db::Query &q)
{
    // setSql replaces the text, so q may still hold an earlier statement.
    q.setSql(QStringLiteral("SELECT numinca, descinca FROM zk740040 order by numinca"));
    q.open();
}

void openInquirySample(db::Query &q, const QVariant &code, const QVariant &inquiry)
{
    q.setSql(QStringLiteral(
        "select a.codamostra, a.numinca, a.numboletim, a.numquart, a.nompropri, a.codlograd, a.seqlograd, "
        "a.tipolograd, a.desclograd, a.numendprop, a.aptocomprop, a.nomecao, a.resultamostra "
        "from zk740042 a where a.codamostra = :pcodamostra and a.numinca = :pnuminca"));
    q.bind(QStringLiteral("pcodamostra"), code);
    q.bind(QStringLiteral("pnuminca"), inquiry);
    q.open();
}

void openCategoriesByKey(db::Query &q)
{
    q.add(QStringLiteral("select id_Borrifacao_Categoria,nome"));
    q.add(QStringLiteral("from borrifacao_categoria"));
    q.add(QStringLiteral("order by id_Borrifacao_Categoria"));
    q.open();
}

void openCategoryListing(db::Query &q)
{
    q.add(QStringLiteral(" select id_Borrifacao_Categoria, nome, descricao, ind_ativacao "));
    q.add(QStringLiteral(" from borrifacao_categoria "));
    q.add(QStringLiteral(" order by id_Borrifacao_Categoria "));
    q.open();
}

QString categorySearchSql()
{
    // "where 1=1" lets the screen append each condition with "and", without checking whether it is
    // the first.
    return QStringLiteral("select id_Borrifacao_Categoria, nome, ind_ativacao from Borrifacao_Categoria where 1=1");
}

QString operationsSql()
{
    return QStringLiteral("select num_idto_oper, des_oper from zk740050 order by num_idto_oper");
}

QStringList staffByCodeLookup()
{
    // The select and its condition come as two lines. The code bound as :StrParam is matched
    // against cdauxsan within the district bound as :pdistrito.
    return {QStringLiteral("select nmauxsan,cdauxsan,nridedis,tpvinsan,Cdatisan from zk740006"),
            QStringLiteral("where nridedis = :pdistrito and cdauxsan = :StrParam")};
}

} // namespace vetra::spraying
