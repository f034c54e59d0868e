/*
 * Loads the release screen's tree of protocols, bulletins and samples for a search, lists the
 * samples under a chosen node with up to two exams each, and writes the ticks as releases or
 * withdrawals. protocolCondition turns the search into one SQL fragment that three tree queries
 * share. releaseTree nests their flat results through hashes keyed by bulletin number and
 * protocol. releaseRows reads the samples and then matches their exams in a second query by
 * sampleId. saveRelease checks access and final results before its transaction, writes only rows
 * whose tick differs from what was read, and rolls everything back if any row changed since it was
 * read.
 */
#include "lab_results/records/results/Release.h"

#include "canine_survey/records/samples/LabResultColumns.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace vetra::lab_results {

namespace releaseMessage {

QString noFinalResult(const QString &codamostra)
{
    return QStringLiteral("A amostra ") + codamostra
           + QStringLiteral(" não pode ser confirmada por não ter resultado final!") + QStringLiteral("\r")
           + QStringLiteral("Desmarque está amostra e tente novamente.");
}

QString changedElsewhere(const QStringList &codes)
{
    return QStringLiteral("Outro usuário alterou a liberação destas amostras depois que a lista foi carregada: ")
           + codes.join(QStringLiteral(", "))
           + QStringLiteral(".\rNada foi gravado. A lista foi carregada de novo; confira e grave outra vez.");
}

} // namespace releaseMessage

namespace {

const QString released = QStringLiteral("OK");

// Which of the district's coded bulletins a search finds, as a condition on zk740041 (unqualified
// columns) and the value of :ptexto; none when the combination searches nothing.
struct ProtocolCondition
{
    QString sql;
    QVariant text;
};

std::optional<ProtocolCondition> protocolCondition(const ReleaseSearch &search)
{
    // Only the first two characters pick the search, so an option such as "02 - protocol" is read
    // as "02".
    const QString option = search.option.left(2);
    const QString typed = search.typed.trimmed();
    // An empty typed text is still bound, so option 01 then looks for an empty lab code.
    if (option == QLatin1String("01"))
        return ProtocolCondition{QStringLiteral("codlab = :ptexto and numproto is not null and codlab is not null"), typed};
    if (option == QLatin1String("02")) {
        bool ok = false;
        const qint64 numproto = typed.toLongLong(&ok);
        // A protocol number must be a whole number: "12a" gives none, and releaseTree then returns
        // an empty tree without querying.
        if (!ok)
            return std::nullopt;
        return ProtocolCondition{QStringLiteral("numproto = :ptexto and codlab is not null"), numproto};
    }
    if (option == QLatin1String("03"))
        return ProtocolCondition{QStringLiteral("numproto is not null and codlab is not null"), {}};
    // A blank option with nothing typed lists every coded bulletin of the district; a blank option
    // with text typed, or an unknown option, searches nothing.
    if (option.trimmed().isEmpty() && typed.isEmpty())
        return ProtocolCondition{QStringLiteral("codlab is not null"), {}};
    return std::nullopt;
}

void bindSearch(vetra::db::Query &q, const ReleaseSearch &search, const ProtocolCondition &condition)
{
    q.bind(QStringLiteral("pnuminca"), search.numinca);
    q.bind(QStringLiteral("pnumdistrito"), search.numdistrito);
    // Options 03 and blank have no :ptexto, so binding it is skipped for them.
    if (condition.sql.contains(QLatin1String(":ptexto")))
        q.bind(QStringLiteral("ptexto"), condition.text);
}

QString text(const QVariant &v)
{
    return v.toString().trimmed();
}

// The samples of the node, as a condition on zk740042 a.
QString nodeCondition(const ReleaseNode &node)
{
    switch (node.kind) {
    case ReleaseNode::Kind::Protocol:
        // Through the protocol's bulletins, whatever their district.
        return QStringLiteral("(a.numdistrito, a.numboletim) in (select numdistrito, numboletim from zk740041 "
                              "where numinca = :pnuminca and numproto = :pnumproto)");
    case ReleaseNode::Kind::Bulletin:
        return QStringLiteral("a.numboletim = :pnumboletim and a.numdistrito = :pnumdistrito");
    case ReleaseNode::Kind::Sample:
        return QStringLiteral("a.numboletim = :pnumboletim and a.numdistrito = :pnumdistrito and a.codamostra = :pcodamostra");
    }
    return {};
}

void bindNode(vetra::db::Query &q, const ReleaseNode &node)
{
    q.bind(QStringLiteral("pnuminca"), node.numinca);
    // A sample binds its code and falls through to bind its bulletin and district as well; a
    // protocol binds only its number, matching nodeCondition.
    switch (node.kind) {
    case ReleaseNode::Kind::Protocol:
        q.bind(QStringLiteral("pnumproto"), node.numproto);
        break;
    case ReleaseNode::Kind::Sample:
        q.bind(QStringLiteral("pcodamostra"), node.codamostra);
        [[fallthrough]];
    case ReleaseNode::Kind::Bulletin:
        q.bind(QStringLiteral("pnumboletim"), node.numboletim);
        q.bind(QStringLiteral("pnumdistrito"), node.numdistrito);
        break;
    }
}

// A sample's place in the list, to hang its exams on.
QString sampleId(int numdistrito, int numboletim, const QString &codamostra)
{
    // District 3, bulletin 12 and code "A1" give "3/12/A1", the key that hangs exam rows on their
    // sample row.
    return QStringLiteral("%1/%2/%3").arg(numdistrito).arg(numboletim).arg(codamostra);
}

} // namespace

ReleaseNode ReleaseNode::protocol(const QVariant &numinca, const QVariant &numproto)
{
    ReleaseNode n;
    n.kind = Kind::Protocol;
    n.numinca = numinca;
    n.numproto = numproto;
    return n;
}

ReleaseNode ReleaseNode::bulletin(const QVariant &numinca, int numdistrito, int numboletim)
{
    ReleaseNode n;
    n.kind = Kind::Bulletin;
    n.numinca = numinca;
    n.numdistrito = numdistrito;
    n.numboletim = numboletim;
    return n;
}

ReleaseNode ReleaseNode::sample(const QVariant &numinca, const SampleNode &sample)
{
    ReleaseNode n;
    n.kind = Kind::Sample;
    n.numinca = numinca;
    n.numdistrito = sample.numdistrito;
    n.numboletim = sample.numboletim;
    n.codamostra = sample.codamostra;
    return n;
}

QList<ProtocolNode> releaseTree(vetra::db::Database &db, const ReleaseSearch &search)
{
    const std::optional<ProtocolCondition> condition = protocolCondition(search);
    if (!condition)
        return {};
    // Used as an "in (...)" subquery by the bulletin and sample queries, so each of them needs the
    // same search binds as the roots.
    const QString protocols = QStringLiteral("select numproto from zk740041 where numdistrito = :pnumdistrito "
                                             "and numinca = :pnuminca and ")
                              + condition->sql;

    vetra::db::Query roots(db);
    // Grouping leaves one root per protocol and lab code; a protocol whose bulletins carry two lab
    // codes gives two roots.
    roots.setSql(QStringLiteral("select numproto, codlab from zk740041 where numdistrito = :pnumdistrito "
                                "and numinca = :pnuminca and ")
                 + condition->sql + QStringLiteral(" group by numproto, codlab, numinca order by numproto, codlab"));
    bindSearch(roots, search, *condition);
    roots.open();
    if (roots.isEmpty())
        return {};

    // Every bulletin of the found protocols, whatever its district.
    vetra::db::Query bulletins(db);
    bulletins.setSql(QStringLiteral("select b.numproto, b.numboletim from zk740041 b where b.numinca = :pnuminca "
                                    "and b.codlab is not null and b.numproto in (")
                     + protocols + QStringLiteral(") order by b.numproto, b.numboletim, b.codlab, b.numinca"));
    bindSearch(bulletins, search, *condition);
    bulletins.open();

    // Their samples of the searched district.
    vetra::db::Query samples(db);
    // Samples are limited to the searched district and matched to bulletins by number alone, so
    // each SampleNode takes search.numdistrito as its district.
    samples.setSql(QStringLiteral("select a.numboletim, a.codamostra, a.nomecao from zk740042 a "
                                  "where a.numinca = :pnuminca and a.numdistrito = :pnumdistrito and a.numboletim in ("
                                  "select b.numboletim from zk740041 b where b.numinca = :pnuminca "
                                  "and b.codlab is not null and b.numproto in (")
                   + protocols + QStringLiteral(")) order by a.numinca, a.numboletim, a.codamostra, a.nomecao"));
    bindSearch(samples, search, *condition);
    samples.open();

    // Keyed by bulletin number only, so every bulletin node with that number under a protocol,
    // whatever its district, receives this district's samples for it.
    QHash<int, QList<SampleNode>> samplesOf;
    for (int r = 0; r < samples.recordCount(); ++r) {
        const int numboletim = samples.value(r, 0).toInt();
        samplesOf[numboletim] << SampleNode{search.numdistrito, numboletim, samples.value(r, 1).toString(),
                                            samples.value(r, 2).toString()};
    }
    QHash<qint64, QList<BulletinNode>> bulletinsOf;
    for (int r = 0; r < bulletins.recordCount(); ++r) {
        const int numboletim = bulletins.value(r, 1).toInt();
        // A bulletin with no samples gets an empty list from value().
        bulletinsOf[bulletins.value(r, 0).toLongLong()] << BulletinNode{numboletim, samplesOf.value(numboletim)};
    }

    QList<ProtocolNode> tree;
    tree.reserve(roots.recordCount());
    for (int r = 0; r < roots.recordCount(); ++r) {
        ProtocolNode node;
        node.numproto = roots.value(r, 0);
        node.codlab = text(roots.value(r, 1));
        // A root with a null protocol number, possible under the blank option, is given no
        // bulletins.
        if (!node.numproto.isNull())
            node.bulletins = bulletinsOf.value(node.numproto.toLongLong());
        tree << node;
    }
    return tree;
}

QList<ReleaseRow> releaseRows(vetra::db::Database &db, const ReleaseNode &node)
{
    // The same where clause is reused inside the exam query, so bindNode must bind both queries
    // alike.
    const QString where = QStringLiteral(" where a.numinca = :pnuminca and ") + nodeCondition(node);

    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select a.numinca, a.numdistrito, a.numboletim, a.codamostra, b.codlab, a.nomecao, "
                            "a.resultamostra, a.dtresultamostra, a.confamostra, a.dtconfamostra, a.respconfamostra, "
                            "c.nmauxsan, b.numproto, a.LabAmostraDevolvida, a.LabSemComAmostra from zk740042 a "
                            "left join zk740041 b on (b.numinca = a.numinca and b.numdistrito = a.numdistrito "
                            "and b.numboletim = a.numboletim) "
                            "left join zk740006 c on (a.respconfamostra = c.cdauxsan and c.nridedis = 0)")
             + where + QStringLiteral(" order by b.codlab, a.numboletim, a.codamostra, a.numdistrito"));
    bindNode(q, node);
    q.open();

    QList<ReleaseRow> rows;
    QHash<QString, int> rowOf;
    // For a sample node only the first row is kept: three rows give one, none give none.
    const int count = node.kind == ReleaseNode::Kind::Sample ? qMin(1, q.recordCount()) : q.recordCount();
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        ReleaseRow row;
        row.numinca = q.value(r, 0);
        row.numdistrito = q.value(r, 1).toInt();
        row.numboletim = q.value(r, 2).toInt();
        row.codamostra = q.value(r, 3).toString();
        row.codlab = text(q.value(r, 4));
        row.nomecao = q.value(r, 5).toString();
        row.resultamostra = q.value(r, 6);
        row.dtresultamostra = q.value(r, 7);
        row.mark = {q.value(r, 8), q.value(r, 9), q.value(r, 10)};
        row.responsavel = text(q.value(r, 11));
        row.numproto = q.value(r, 12);
        // Both flags are stored as text, and only "1" after trimming counts as set.
        row.returned = text(q.value(r, 13)) == QLatin1String("1");
        row.withoutMaterial = text(q.value(r, 14)) == QLatin1String("1");
        // The index is taken before the append, so it is the new row's position in rows.
        rowOf.insert(sampleId(row.numdistrito, row.numboletim, q.value(r, 3).toString()), int(rows.size()));
        rows << row;
    }
    // With no rows the exam query is skipped.
    if (rows.isEmpty())
        return rows;

    // The exams of all listed samples at once, first and second by Id_exame.
    vetra::db::Query exams(db);
    exams.setSql(QStringLiteral("select e.Numdistrito, e.Numboletim, e.Codamostra, m.nome, r.nome from exame e "
                                "left join tipo_resultado r on (r.Id_Tipo_resultado = e.Id_Tipo_resultado) "
                                "left join tipo_metodo_exame m on (m.id_tipo_metodo_exame = e.Id_tipo_metodo_exame) "
                                "where e.Numinca = :pnuminca and (e.Numinca, e.Numdistrito, e.Numboletim, e.Codamostra) in ("
                                "select a.numinca, a.numdistrito, a.numboletim, a.codamostra from zk740042 a")
                 + where + QStringLiteral(") order by e.Numdistrito, e.Numboletim, e.Codamostra, e.Id_exame"));
    bindNode(exams, node);
    exams.open();
    // Counts the exams met per row; since exams come sorted by Id_exame, the lowest fills method1
    // and result1, the next fills method2 and result2, and any later one is ignored.
    QHash<int, int> examsSeen;
    for (int r = 0; r < exams.recordCount(); ++r) {
        const auto found = rowOf.constFind(
            sampleId(exams.value(r, 0).toInt(), exams.value(r, 1).toInt(), exams.value(r, 2).toString()));
        // Exams of samples that were not kept, such as a sample node's extra rows, find no row and
        // are skipped.
        if (found == rowOf.cend())
            continue;
        ReleaseRow &row = rows[*found];
        const int seen = examsSeen[*found]++;
        if (seen == 0) {
            row.method1 = text(exams.value(r, 3));
            row.result1 = text(exams.value(r, 4));
        } else if (seen == 1) {
            row.method2 = text(exams.value(r, 3));
            row.result2 = text(exams.value(r, 4));
        }
    }
    return rows;
}

std::optional<QString> missingFinalResult(const QList<ReleaseTick> &ticks)
{
    // The first ticked row without a final result refuses the whole list; unticked rows are not
    // checked.
    for (const ReleaseTick &t : ticks) {
        if (t.ticked && !t.row.hasFinalResult())
            return releaseMessage::noFinalResult(t.row.codamostra);
    }
    return std::nullopt;
}

ReleaseOutcome saveRelease(vetra::db::Database &db, const QList<ReleaseTick> &ticks, const QVariant &user)
{
    ReleaseOutcome outcome;
    // Access is checked before anything is validated or written.
    if (!vetra::lab_intake::mayUseLaboratoryScreens(db)) {
        outcome.status = ReleaseOutcome::Status::NotAllowed;
        return outcome;
    }
    if (const std::optional<QString> refusal = missingFinalResult(ticks)) {
        outcome.status = ReleaseOutcome::Status::MissingFinalResult;
        outcome.message = *refusal;
        return outcome;
    }

    vetra::db::Transaction tx(db);
    // One server time is shared by every release written in this save.
    outcome.stamp = db.serverNow();
    for (const ReleaseTick &t : ticks) {
        // A tick that matches the row's current state needs no write: ticked and already released,
        // or unticked and not released.
        if (t.ticked == t.row.released())
            continue;
        const ReleaseRow &row = t.row;
        // Written only while the row holds what the list read.
        const vetra::canine_survey::ReleaseAsRead read{row.numinca,
                                                       row.numdistrito,
                                                       row.numboletim,
                                                       row.codamostra,
                                                       row.mark.confamostra,
                                                       row.mark.dtconfamostra,
                                                       row.mark.respconfamostra,
                                                       row.resultamostra};
        const qint64 written = t.ticked
            ? vetra::canine_survey::LabResultColumns::release(db, read, released, outcome.stamp, user)
            : vetra::canine_survey::LabResultColumns::withdrawRelease(db, read);
        // A count of 1 means the row still held the values the list read; any other count marks
        // the sample as changed elsewhere.
        if (written == 1)
            ++outcome.written;
        else
            outcome.changedElsewhere << row.codamostra;
    }
    // A single conflict undoes every write of the save; written is reset to 0 so the caller
    // reports nothing saved, and the message lists the codes.
    if (!outcome.changedElsewhere.isEmpty()) {
        tx.rollback();
        outcome.status = ReleaseOutcome::Status::Conflict;
        outcome.message = releaseMessage::changedElsewhere(outcome.changedElsewhere);
        outcome.written = 0;
        return outcome;
    }
    // Commits only when every changed tick was written.
    tx.commit();
    return outcome;
}

} // namespace vetra::lab_results
