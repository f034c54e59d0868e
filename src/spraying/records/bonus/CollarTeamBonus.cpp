/*
 * Builds the collar-team bonus figures from SQL statements over the canine-survey search's
 * samples, and lists the staff a user can choose from. searchStaff returns everyone who appears in
 * any role in the search's samples. collarTeamBonus takes the chosen members and runs three
 * queries: a grouped count per member, a sum of collar releases in the filter's period, and a
 * count of collared samples per size. Every sample query reuses sampleSet as the derived table x,
 * and binds the statement's parameters alongside the numbered pMembro/pDistritoMembro member
 * parameters. The label functions only format a finished CollarTeamBonus.
 */
#include "spraying/records/bonus/CollarTeamBonus.h"

#include "platform/db/Query.h"

#include <QDateTime>

#include <functional>

namespace vetra::spraying {

using vetra::canine_survey::CanineSearchStatement;
using vetra::collars::Collars;

namespace {

// The search's samples with what the figures read; the address as one text, so distinct
// addresses count alike on both engines.
QString sampleSet(const CanineSearchStatement &statement)
{
    // The address parts are joined with '|', and COALESCE turns each null part into an empty field
    // so one null doesn't null the whole text; count(distinct x.endereco) then counts houses.
    // statement.fromWhere() supplies the FROM and WHERE that define the a and b aliases read here.
    return QStringLiteral(
               "(select a.numdistrito as distrito, b.numsuperv as sup, b.cdauxsan1 as ace1, b.cdauxsan2 as ace2, "
               "b.cdauxsan3 as ace3, a.cdauxdig as dig, b.dtcoleta as dtcoleta, b.codlab as codlab, "
               "a.tamanhoColeira as coleira, "
               "COALESCE(CAST(a.codlograd AS VARCHAR(12)), '') || '|' || COALESCE(CAST(a.seqlograd AS VARCHAR(12)), '') "
               "|| '|' || COALESCE(a.tipolograd, '') || '|' || COALESCE(a.desclograd, '') || '|' "
               "|| COALESCE(CAST(a.numendprop AS VARCHAR(12)), '') || '|' || COALESCE(a.aptocomprop, '') as endereco")
           + statement.fromWhere() + QStringLiteral(") x");
}

// A sample in which the staff member code/district was supervisor, agent or typist.
QString inRole(const QString &code, const QString &district)
{
    // %1 is the staff code expression and %2 the district expression. They can be columns (the
    // join in searchStaff) or bind placeholders (the third query of collarTeamBonus). A sample
    // matches on its district plus any of five role columns, so one sample can count for up to
    // five members.
    return QStringLiteral("(x.distrito = %2 and (x.sup = %1 or x.ace1 = %1 or x.ace2 = %1 or x.ace3 = %1 or x.dig = %1))")
        .arg(code, district);
}

// One condition per member, its values under their own names.
struct MemberCondition
{
    // text is an OR of one condition per member; values maps each placeholder name, without its
    // colon, to the value bound for it.
    QString text;
    QVariantMap values;
};
// Placeholders are numbered from 1 in list order, so the first member gets :pMembro1 and
// :pDistritoMembro1. An empty list yields "1 = 0", which keeps the WHERE valid and returns no rows
// rather than every row.
MemberCondition memberCondition(const QList<TeamMember> &members,
                                const std::function<QString(const QString &, const QString &)> &one)
{
    MemberCondition c;
    QStringList parts;
    for (int i = 0; i < members.size(); ++i) {
        const QString code = QStringLiteral("pMembro%1").arg(i + 1);
        const QString district = QStringLiteral("pDistritoMembro%1").arg(i + 1);
        // one receives the placeholders with their leading colon, while values keeps the bare
        // names that bindAll passes to Query::bind.
        parts << one(QLatin1Char(':') + code, QLatin1Char(':') + district);
        c.values.insert(code, members.at(i).cdauxsan);
        c.values.insert(district, members.at(i).nridedis);
    }
    c.text = parts.isEmpty() ? QStringLiteral("1 = 0") : QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return c;
}

void bindAll(db::Query &q, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
}

// Reads columns 0 to 3 as code, district, name and BM, so every query using it must select those
// first and in this order; name and BM are trimmed.
TeamMember memberOf(const db::Query &q, int row)
{
    return {q.value(row, 0).toInt(), q.value(row, 1).toInt(), q.value(row, 2).toString().trimmed(),
            q.value(row, 3).toString().trimmed()};
}

// Zero or negative days return the caller's fallback text instead of dividing; otherwise, for
// example, 7 over 2 days gives 3.5, formatted by formatProductivity.
QString mean(int count, int days, const QString &none)
{
    if (days <= 0)
        return none;
    return vetra::canine_survey::formatProductivity(double(count) / days);
}

} // namespace

QString TeamMember::line() const
{
    // A blank BM prints as "00000-0": BM "", code 12 and name ANA give "00000-0 /12/ANA".
    return (bm.isEmpty() ? QStringLiteral("00000-0") : bm) + QStringLiteral(" /") + QString::number(cdauxsan)
           + QLatin1Char('/') + nmauxsan;
}

QString TeamMember::item() const
{
    return QString::number(cdauxsan) + QStringLiteral(" - ") + nmauxsan;
}

QList<TeamMember> searchStaff(db::Database &db, const CanineSearchStatement &statement)
{
    db::Query q(db);
    // distinct collapses a member who appears in several samples or roles to one row. The join
    // goes through inRole on the staff columns, so a member is listed only for samples of their
    // own district.
    q.add(QStringLiteral("select distinct st.cdauxsan, st.nridedis, st.nmauxsan, st.BM from ") + sampleSet(statement));
    q.add(QStringLiteral("join zk740006 st on ") + inRole(QStringLiteral("st.cdauxsan"), QStringLiteral("st.nridedis")));
    q.add(QStringLiteral("order by st.nmauxsan, st.cdauxsan, st.nridedis"));
    statement.bindTo(q);
    q.open();
    QList<TeamMember> staff;
    for (int r = 0; r < q.recordCount(); ++r)
        staff << memberOf(q, r);
    return staff;
}

// The per-member days are summed, so a date worked by two members counts once for each of them.
int CollarTeamBonus::totalDays() const
{
    int n = 0;
    for (const MemberFigures &l : lines)
        n += l.days;
    return n;
}

int CollarTeamBonus::totalCollected() const
{
    int n = 0;
    for (const MemberFigures &l : lines)
        n += l.collected;
    return n;
}

int CollarTeamBonus::totalCollared() const
{
    int n = 0;
    for (const MemberFigures &l : lines)
        n += l.collared;
    return n;
}

CollarTeamBonus collarTeamBonus(db::Database &db, const vetra::canine_survey::CanineSearchFilter &filter,
                                const CanineSearchStatement &statement, const QList<TeamMember> &members)
{
    CollarTeamBonus bonus;
    {
        // The staff table is the left side of a left join, so a chosen member without any sample
        // still gets a line. That line's day count and case sums come out as 0.
        const MemberCondition chosen = memberCondition(members, [](const QString &code, const QString &district) {
            return QStringLiteral("(st.cdauxsan = %1 and st.nridedis = %2)").arg(code, district);
        });
        db::Query q(db);
        q.add(QStringLiteral("select st.cdauxsan, st.nridedis, st.nmauxsan, st.BM, count(distinct x.dtcoleta) as dias, "
                             "count(distinct x.endereco) as imoveis, "
                             "sum(case when x.codlab is not null then 1 else 0 end) as coletados, "
                             "sum(case when x.coleira in ('P', 'G', 'M') then 1 else 0 end) as encoleirados"));
        // The search's filter sits inside sampleSet, on the right side of the join, so it limits
        // samples but never drops staff rows.
        q.add(QStringLiteral("from zk740006 st left join ") + sampleSet(statement));
        q.add(QStringLiteral("on ") + inRole(QStringLiteral("st.cdauxsan"), QStringLiteral("st.nridedis")));
        q.add(QStringLiteral("where ") + chosen.text);
        q.add(QStringLiteral("group by st.cdauxsan, st.nridedis, st.nmauxsan, st.BM"));
        q.add(QStringLiteral("order by st.nmauxsan, st.cdauxsan, st.nridedis"));
        statement.bindTo(q);
        bindAll(q, chosen.values);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            // Columns 4 to 7 follow the member's four: days, houses, collected and collared.
            bonus.lines.push_back({memberOf(q, r), q.value(r, 4).toInt(), q.value(r, 5).toInt(), q.value(r, 6).toInt(),
                                   q.value(r, 7).toInt()});
        }
    }
    {
        // Released to the chosen staff within the search's period.
        const MemberCondition chosen = memberCondition(members, [](const QString &code, const QString &district) {
            return QStringLiteral("(cdauxsan = %1 and nridedis = %2)").arg(code, district);
        });
        db::Query q(db);
        q.add(QStringLiteral("select sum(qt_coleira_pequena_pronta), sum(qt_coleira_media_pronta), "
                             "sum(qt_coleira_grande_pronta) from Coleira_transacoes"));
        // Only active release operations count, from 00:00 of filter.from to 23:59 of filter.to,
        // restricted to the chosen members' code and district.
        q.add(QStringLiteral("where status_registro = 'ATIVO' and operacao = :pLibera"));
        q.add(QStringLiteral("and dataOperacao between :pInicio and :pFim and ") + chosen.text);
        q.bind(QStringLiteral("pLibera"), vetra::collars::operation::releaseToTeam);
        q.bind(QStringLiteral("pInicio"), QDateTime(filter.from, QTime(0, 0)));
        q.bind(QStringLiteral("pFim"), QDateTime(filter.to, QTime(23, 59)));
        bindAll(q, chosen.values);
        q.open();
        // With no matching release, the aggregate row holds nulls, which toInt reads as 0.
        if (q.recordCount() > 0)
            bonus.supplied = {q.value(0, 0).toInt(), q.value(0, 1).toInt(), q.value(0, 2).toInt()};
    }
    {
        // Each sample of the search once, whichever chosen members worked it.
        const MemberCondition chosen = memberCondition(members, inRole);
        // The member conditions are OR-ed in one WHERE, so a sample worked by two chosen members
        // counts once here but once per member in the lines' collared figures.
        db::Query q(db);
        q.add(QStringLiteral("select x.coleira, count(*) from ") + sampleSet(statement));
        q.add(QStringLiteral("where x.coleira in ('P', 'G', 'M') and ") + chosen.text);
        q.add(QStringLiteral("group by x.coleira"));
        statement.bindTo(q);
        bindAll(q, chosen.values);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            // Codes that collarSize doesn't map are skipped; each mapped size also raises its used
            // flag, which usedLabels reads.
            const auto size = vetra::collars::collarSize(q.value(r, 0));
            if (!size)
                continue;
            bonus.used.of(*size) += q.value(r, 1).toInt();
            (*size == vetra::collars::CollarSize::Small    ? bonus.usedSmall
             : *size == vetra::collars::CollarSize::Medium ? bonus.usedMedium
                                                           : bonus.usedLarge) = true;
        }
    }
    return bonus;
}

QString memberDailyMean(int count, int days)
{
    // Member lines print a plain "0" when there are no days.
    return mean(count, days, QStringLiteral("0"));
}

QString teamDailyMean(int count, int days)
{
    // The team figure prints "0.00" when there are no days.
    return mean(count, days, QStringLiteral("0.00"));
}

QStringList suppliedLabels(const CollarTeamBonus &b)
{
    return {QStringLiteral("P:%1").arg(b.supplied.small), QStringLiteral("M:%1").arg(b.supplied.medium),
            QStringLiteral("G:%1").arg(b.supplied.large)};
}

QStringList usedLabels(const CollarTeamBonus &b)
{
    // A size never seen prints with a blank before zero ("P: 0"), while a counted size has none
    // ("P:2").
    const auto label = [](const char *size, bool seen, int n) {
        return QString::fromLatin1(size) + (seen ? QString::number(n) : QStringLiteral(" 0"));
    };
    return {label("P:", b.usedSmall, b.used.small), label("M:", b.usedMedium, b.used.medium),
            label("G:", b.usedLarge, b.used.large)};
}

QStringList remainingLabels(const CollarTeamBonus &b)
{
    // remaining() subtracts used from supplied for each size.
    const Collars left = b.remaining();
    return {QStringLiteral("P: %1").arg(left.small), QStringLiteral("M: %1").arg(left.medium),
            QStringLiteral("G: %1").arg(left.large)};
}

} // namespace vetra::spraying
