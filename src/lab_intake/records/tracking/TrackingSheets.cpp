/*
 * Reads result sheets in two statements: first the bulletins that match the choice, then all their
 * samples through a correlated exists that reuses the same conditions. Samples are attached to
 * their bulletin through a hash keyed by district and bulletin number. addConditions and
 * bindConditions share parameter names and must be used together, once per statement. The material
 * caption is taken from the first bulletin read.
 */
#include "lab_intake/records/tracking/TrackingSheets.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>

namespace vetra::lab_intake {

namespace {

// The bulletins' conditions, shared by the bulletin and the sample statements.
void addConditions(vetra::db::Query &q, SheetChoice choice)
{
    // The join on inquiry and protocol means a bulletin with no matching zk740044 row is not
    // found.
    q.add(QStringLiteral("from zk740041 b"));
    q.add(QStringLiteral("join zk740044 c on (c.numinca = b.numinca and c.numproto = b.numproto)"));
    q.add(QStringLiteral("where b.numinca = :pnuminca and b.numdistrito = :pnumdistrito"));
    // pnumber is a bulletin number or a protocol number, depending on the choice.
    if (choice == SheetChoice::Bulletin)
        q.add(QStringLiteral("and b.numboletim = :pnumber"));
    else
        q.add(QStringLiteral("and b.numproto = :pnumber"));
}

void bindConditions(vetra::db::Query &q, int numinca, int numdistrito, int number)
{
    q.bind(QStringLiteral("pnuminca"), numinca);
    q.bind(QStringLiteral("pnumdistrito"), numdistrito);
    q.bind(QStringLiteral("pnumber"), number);
}

QString bulletinKey(int numdistrito, int numboletim)
{
    // District 3, bulletin 41 gives "3/41"; both parts are needed because samples are matched on
    // district and bulletin.
    return QString::number(numdistrito) + QLatin1Char('/') + QString::number(numboletim);
}

} // namespace

QString materialDescription(const QVariant &tipomat)
{
    // Null is tested before toString, so a null material gives an empty description.
    if (tipomat.isNull())
        return {};
    const QString code = tipomat.toString().trimmed();
    if (code == QLatin1String("0"))
        return QStringLiteral("Pepel Filtro");
    if (code == QLatin1String("1"))
        return QStringLiteral("Soro");
    return {};
}

ResultSheets readResultSheets(vetra::db::Database &db, SheetChoice choice, int numinca, int numdistrito, int number)
{
    ResultSheets sheets;
    vetra::db::Query q(db);
    q.add(QStringLiteral("select b.numproto, b.numinca, b.numboletim, b.numdistrito, b.nrideaab, b.dtcoleta,"));
    q.add(QStringLiteral("b.dtentrega, b.tipomat, b.sitboletim, b.catboletim"));
    addConditions(q, choice);
    q.add(QStringLiteral("order by b.numdistrito, b.numboletim"));
    bindConditions(q, numinca, numdistrito, number);
    q.open();
    QHash<QString, qsizetype> place;
    for (q.first(); !q.eof(); q.next()) {
        SheetBulletin b;
        b.numproto = q.field(QStringLiteral("numproto")).asInt();
        b.numinca = q.field(QStringLiteral("numinca")).asInt();
        b.numboletim = q.field(QStringLiteral("numboletim")).asInt();
        b.numdistrito = q.field(QStringLiteral("numdistrito")).asInt();
        b.nrideaab = q.field(QStringLiteral("nrideaab")).asVariant();
        b.dtcoleta = q.field(QStringLiteral("dtcoleta")).asDate();
        b.dtentrega = q.field(QStringLiteral("dtentrega")).asDate();
        b.tipomat = q.field(QStringLiteral("tipomat")).asVariant();
        b.sitboletim = q.field(QStringLiteral("sitboletim")).asVariant();
        b.catboletim = q.field(QStringLiteral("catboletim")).asString();
        // The index is taken before append, so it equals the bulletin's position in the list.
        place.insert(bulletinKey(b.numdistrito, b.numboletim), sheets.bulletins.size());
        sheets.bulletins.append(b);
    }
    // With no bulletins, the sample statement is skipped and txtdescmat stays empty.
    if (sheets.bulletins.isEmpty())
        return sheets;
    // A bulletin shows its own material; a protocol's pages all show the first bulletin's, serum
    // for anything but filter paper.
    const QVariant first = sheets.bulletins.first().tipomat;
    // A null or unknown material gives "" for a single bulletin but "Soro" for a protocol.
    if (choice == SheetChoice::Bulletin)
        sheets.txtdescmat = materialDescription(first);
    else
        sheets.txtdescmat = materialDescription(first) == QLatin1String("Pepel Filtro") ? QStringLiteral("Pepel Filtro")
                                                                                        : QStringLiteral("Soro");

    // Every sheet's samples in one statement.
    vetra::db::Query s(db);
    // Inside the exists, addConditions' alias b belongs to the subquery and is correlated with a
    // on district and bulletin.
    s.add(QStringLiteral("select distinct a.numdistrito, a.numboletim, a.codamostra, a.nomecao"));
    s.add(QStringLiteral("from zk740042 a where a.numinca = :pnuminca and exists (select 1"));
    addConditions(s, choice);
    s.add(QStringLiteral("and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim)"));
    s.add(QStringLiteral("order by a.numdistrito, a.numboletim, a.codamostra"));
    bindConditions(s, numinca, numdistrito, number);
    s.open();
    for (s.first(); !s.eof(); s.next()) {
        const auto at = place.constFind(bulletinKey(s.field(QStringLiteral("numdistrito")).asInt(),
                                                    s.field(QStringLiteral("numboletim")).asInt()));
        // A sample whose bulletin is not in the list is skipped.
        if (at == place.constEnd())
            continue;
        // Rows come sorted by code, so each bulletin's samples keep that order.
        sheets.bulletins[*at].samples.append(
            {s.field(QStringLiteral("codamostra")).asString().trimmed(), s.field(QStringLiteral("nomecao")).asString()});
    }
    return sheets;
}

} // namespace vetra::lab_intake
