/*
 * Reads the four sections of larval work for a chosen address and period, and builds the heading
 * texts the report prints for them. Each section is one selectRows statement whose rows are copied
 * position by position into the matching list of AddressActivity. The positives are found by
 * street code and house number. The other three sections are found by the padded block code and
 * the district. All four share the same period bounds.
 */
#include "spraying/records/search/AddressActivity.h"

#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/reports/LarvalReportDocument.h"
#include "platform/ui/Formats.h"

#include <QTime>
#include <QVariantMap>

namespace vetra::spraying {

namespace {

// A column that arrives as a date-time gives its date part; any other value is converted with
// toDate.
QDate dateOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

} // namespace

// Padding is done by the larval helper, so the block compares the same way in both modules.
QString AddressActivityChoice::paddedBlock() const
{
    return vetra::larval::paddedBlock(block);
}

QString AddressActivityChoice::addressLine() const
{
    // The house number is printed as an integer, and the type and name are trimmed.
    return streetType.trimmed() + QStringLiteral(": ") + streetName.trimmed() + QStringLiteral(" Nº ")
           + QString::number(houseNumber) + QStringLiteral(" (Quadra: ") + paddedBlock() + QStringLiteral(").");
}

QString AddressActivityChoice::periodLine() const
{
    return QStringLiteral("Período de ") + vetra::ui::formatDate(from) + QStringLiteral(" a ")
           + vetra::ui::formatDate(to) + QStringLiteral(". ");
}

QString placeSituation(const QVariant &cdpenloc)
{
    const QString code = cdpenloc.toString().trimmed();
    // Codes are matched exactly after trimming, so case counts. Any other code, an empty one or a
    // null all give "TRATADO".
    if (code == QLatin1String("Fec"))
        return QStringLiteral("CASA FECHADO");
    if (code == QLatin1String("Rec"))
        return QStringLiteral("RECUSA");
    return QStringLiteral("TRATADO");
}

AddressActivity AddressActivity::read(vetra::db::Database &db, const AddressActivityChoice &choice)
{
    using vetra::larval::selectRows;
    // The first day as a date: a day stored without a time compares equal to its midnight.
    const QVariantMap period{{QStringLiteral("pini"), choice.from},
                             {QStringLiteral("pfim"), QDateTime(choice.to, QTime(23, 59))}};
    // Two bind maps built on the same period: the address map serves the positives and the block
    // map serves the other three statements.
    QVariantMap address = period;
    address.insert(QStringLiteral("plogradouro"), choice.streetCode);
    address.insert(QStringLiteral("pnumero"), choice.houseNumber);
    QVariantMap block = period;
    block.insert(QStringLiteral("pquadra"), choice.paddedBlock());
    // The district is bound next to the block because the same block code exists in several
    // districts.
    block.insert(QStringLiteral("pdistrito"), choice.district);

    AddressActivity a;
    // One row per survey, bulletin and date, with the aegypti, albopictus and other counts summed
    // over the address's exam rows. The fields are read by position in the select's order.
    for (const QVariantList &r : selectRows(
             db,
             QStringLiteral(
                 "select p.nridepes, s.dsidepes, p.nrideati, p.dtreaati, sum(e.nraegexa), sum(e.nralbexa), "
                 "sum(e.nroutexa) from zk740005 d "
                 "join zk740002 p on (p.nridepes = d.nridepes and p.nrideati = d.nrideati) "
                 "join zk740003 i on (i.nridepes = d.nridepes and i.nrideati = d.nrideati and i.nrideamo = d.nrideamo) "
                 "join zk740004 e on (e.nridepes = d.nridepes and e.nrideati = d.nrideati and e.nrideamo = d.nrideamo) "
                 "left outer join zk740001 s on (s.nridepes = p.nridepes) "
                 "where d.nridelog = :plogradouro and d.nrendenp = :pnumero and p.dtreaati between :pini and :pfim "
                 "group by p.nridepes, s.dsidepes, p.nrideati, p.dtreaati "
                 "order by p.dtreaati, p.nridepes, p.nrideati"),
             address)) {
        a.positives << Positive{r.at(0).toInt(), r.at(1).toString().trimmed(), r.at(2).toInt(), dateOf(r.at(3)),
                                r.at(4).toLongLong(), r.at(5).toLongLong(), r.at(6).toLongLong()};
    }
    // count(*) counts the joined property rows of the block per bulletin, which fills properties.
    for (const QVariantList &r : selectRows(
             db,
             QStringLiteral("select p.nridepes, s.dsidepes, p.nrideati, p.dtreaati, count(*) from zk740002 p "
                            "join zk740003 i on (i.nridepes = p.nridepes and i.nrideati = p.nrideati) "
                            "left outer join zk740001 s on (s.nridepes = p.nridepes) "
                            "where i.cdquactm = :pquadra and p.nridedis = :pdistrito "
                            "and p.dtreaati between :pini and :pfim "
                            "group by p.nridepes, s.dsidepes, p.nrideati, p.dtreaati "
                            "order by p.dtreaati, p.nridepes, p.nrideati"),
             block)) {
        a.surveys << BlockSurvey{r.at(0).toInt(), r.at(1).toString().trimmed(), r.at(2).toInt(), dateOf(r.at(3)),
                                 r.at(4).toLongLong()};
    }
    // count(*) counts the block's treated-place rows per treatment bulletin.
    for (const QVariantList &r : selectRows(
             db,
             QStringLiteral("select t.nridetra, r.dsidetra, t.nrideatt, t.dtreaatt, count(*) from zk740011 t "
                            "join zk740012 l on (l.nridetra = t.nridetra and l.nrideatt = t.nrideatt) "
                            "left outer join zk740010 r on (r.nridetra = t.nridetra) "
                            "where l.cdquactm = :pquadra and t.nridedis = :pdistrito "
                            "and t.dtreaatt between :pini and :pfim "
                            "group by t.nridetra, r.dsidetra, t.nrideatt, t.dtreaatt "
                            "order by t.dtreaatt, t.nridetra, t.nrideatt"),
             block)) {
        a.treatments << BlockTreatment{r.at(0).toInt(), r.at(1).toString().trimmed(), r.at(2).toInt(), dateOf(r.at(3)),
                                       r.at(4).toLongLong()};
    }
    // Not grouped: one row per place, ordered by place within each bulletin.
    for (const QVariantList &r : selectRows(
             db,
             QStringLiteral("select t.nridetra, t.nrideatt, t.dtreaatt, l.nrideloc, l.tpuniloc, l.cdpenloc "
                            "from zk740011 t "
                            "join zk740012 l on (l.nridetra = t.nridetra and l.nrideatt = t.nrideatt) "
                            "where l.cdquactm = :pquadra and t.nridedis = :pdistrito "
                            "and t.dtreaatt between :pini and :pfim "
                            "order by t.dtreaatt, t.nridetra, t.nrideatt, l.nrideloc"),
             block)) {
        // The raw pendency code is mapped through placeSituation before it is stored, so the list
        // holds the printed word.
        a.places << TreatedPlace{r.at(0).toInt(), r.at(1).toInt(), dateOf(r.at(2)), r.at(3).toInt(),
                                 r.at(4).toString().trimmed(), placeSituation(r.at(5))};
    }
    return a;
}

} // namespace vetra::spraying
