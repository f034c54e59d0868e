/*
 * Works out the collar figures of the search's second status bar and turns them into its six panel
 * texts. searchCollarFigures runs three statements in turn: the collar journal grouped by
 * operation, the search's own samples of any inquiry fitted with a collar, and every sample
 * collected up to the end date by the staff member in the chosen role. The in-period journal sums
 * and the search's samples are the figures shown. The up-to-end journal sums and the third count
 * give the remaining stock. The district and collaborator conditions are added to a statement's
 * text, and bound, only when present.
 */
#include "canine_survey/records/search/CanineSearchCollars.h"

#include "canine_survey/records/search/CanineSearch.h"
#include "platform/db/Query.h"

#include <QDateTime>

#include <cstdlib>

using vetra::collars::Collars;
namespace operation = vetra::collars::operation;

namespace vetra::canine_survey {

namespace {

// The district the figures are held to: a district user's own, else the one chosen, if any.
std::optional<int> figuresDistrict(const CanineSearchFilter &filter, const SearchUser &user)
{
    // A district user is held to its own district even when the filter names another.
    if (user.isDistrictUser())
        return user.ownDistrict();
    // A blank district filter puts no district condition; otherwise the code is read as a number,
    // so "1000" becomes 1000.
    if (!filter.district.trimmed().isEmpty())
        return filter.district.trimmed().toInt();
    return std::nullopt;
}

// Sizes P, M, G of a grouped count; groups of other sizes are ignored.
Collars countsBySize(db::Query &q)
{
    // Column 0 is the size text and column 1 the count. Counts are taken as absolute values, and
    // rows whose size collarSize does not recognise add nothing.
    Collars c;
    for (int r = 0; r < q.recordCount(); ++r) {
        const auto size = vetra::collars::collarSize(q.value(r, 0));
        if (size)
            c.of(*size) += std::abs(q.value(r, 1).toInt());
    }
    return c;
}

QString sizesText(const std::optional<Collars> &c)
{
    // An operation without rows in the period reads zeros in this layout, with commas and wider
    // gaps, which differs from the layout of figures that are present.
    if (!c)
        return QStringLiteral(" P:0,  M:0,  G:0");
    return QStringLiteral(" P:%1 M:%2 G:%3").arg(c->small).arg(c->medium).arg(c->large);
}

} // namespace

SearchCollarFigures searchCollarFigures(db::Database &db, const CanineSearchFilter &filter, const SearchUser &user,
                                        const CanineSearchStatement &statement)
{
    SearchCollarFigures figures;
    const std::optional<int> district = figuresDistrict(filter, user);
    const QString code = filter.collaboratorCode.trimmed();
    // The end is the last day at 23:59, so a value later than 23:59:00 on that day falls outside
    // both the journal and the used count.
    const QDateTime end(filter.to, QTime(23, 59));

    // The journal: per operation, the sums within the dates and the sums up to the end date.
    Collars deliveredUpToEnd, lostUpToEnd, returnedUpToEnd, adjustedUpToEnd;
    {
        db::Query q(db);
        // Every row is already limited to dataOperacao <= :pFim, so one scan gives both the
        // in-period sums (guarded by :pInicio) and the up-to-end sums. periodo counts the
        // in-period rows, which tells an operation with no rows in the dates apart from one whose
        // sums are zero.
        QString sql = QStringLiteral(
            "select operacao, count(case when dataOperacao >= :pInicio then 1 end) as periodo, "
            "sum(case when dataOperacao >= :pInicio then qt_coleira_pequena_pronta else 0 end) as p, "
            "sum(case when dataOperacao >= :pInicio then qt_coleira_media_pronta else 0 end) as m, "
            "sum(case when dataOperacao >= :pInicio then qt_coleira_grande_pronta else 0 end) as g, "
            "sum(qt_coleira_pequena_pronta) as pFim, sum(qt_coleira_media_pronta) as mFim, "
            "sum(qt_coleira_grande_pronta) as gFim "
            "from Coleira_transacoes where status_registro = 'ATIVO' "
            "and operacao in (:pLibera, :pPerda, :pDevolucao, :pAjuste) and dataOperacao <= :pFim");
        if (district)
            sql += QStringLiteral(" and nridedis = :pDistrito");
        if (!code.isEmpty())
            sql += QStringLiteral(" and cdauxsan = :pColaborador");
        q.setSql(sql + QStringLiteral(" group by operacao"));
        q.bind(QStringLiteral("pInicio"), filter.from);
        q.bind(QStringLiteral("pFim"), end);
        q.bind(QStringLiteral("pLibera"), operation::releaseToTeam);
        q.bind(QStringLiteral("pPerda"), operation::loss);
        q.bind(QStringLiteral("pDevolucao"), operation::teamReturn);
        q.bind(QStringLiteral("pAjuste"), operation::adjustment);
        if (district)
            q.bind(QStringLiteral("pDistrito"), *district);
        if (!code.isEmpty())
            q.bind(QStringLiteral("pColaborador"), code.toInt());
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString op = q.value(r, 0).toString();
            const Collars period{q.value(r, 2).toInt(), q.value(r, 3).toInt(), q.value(r, 4).toInt()};
            // The up-to-end sums are made absolute so that each one subtracts or adds as a
            // quantity in the remaining formula. For example, losses stored as -5 small count as
            // 5.
            const Collars upToEnd = Collars{q.value(r, 5).toInt(), q.value(r, 6).toInt(), q.value(r, 7).toInt()}.abs();
            // An operation whose rows all fall before the start date still feeds the remaining
            // stock, but its panel shows the zero text.
            const std::optional<Collars> inPeriod
                = q.value(r, 1).toInt() > 0 ? std::optional<Collars>(period) : std::nullopt;
            if (op == operation::releaseToTeam) {
                // Deliveries are kept with their stored sign, while loss, return and adjustment
                // are made absolute.
                figures.delivered = inPeriod;
                deliveredUpToEnd = upToEnd;
            } else if (op == operation::loss) {
                figures.lost = inPeriod ? std::optional<Collars>(inPeriod->abs()) : std::nullopt;
                lostUpToEnd = upToEnd;
            } else if (op == operation::teamReturn) {
                figures.returned = inPeriod ? std::optional<Collars>(inPeriod->abs()) : std::nullopt;
                returnedUpToEnd = upToEnd;
            } else if (op == operation::adjustment) {
                figures.adjusted = inPeriod ? std::optional<Collars>(inPeriod->abs()) : std::nullopt;
                adjustedUpToEnd = upToEnd;
            }
        }
    }

    // Used: the search's samples, of any inquiry, fitted with a collar.
    {
        db::Query q(db);
        // The search's own conditions without the current-inquiry one, with the same bound values.
        // Samples without a collar are left out.
        q.setSql(QStringLiteral("select a.tamanhoColeira, count(*) as valor") + statement.fromWhereAnyInquiry()
                 + QStringLiteral(" and a.tamanhoColeira <> 'NENHUM' group by a.tamanhoColeira"));
        statement.bindTo(q);
        q.open();
        figures.used = countsBySize(q);
    }

    // Used up to the end date by the staff member in the chosen role, within the district.
    Collars usedUpToEnd;
    {
        db::Query q(db);
        // This count ignores the search's filters other than the end date, the role code and the
        // district. The condition on b.dtcoleta in the where clause also drops samples that have
        // no bulletin row.
        QString sql = QStringLiteral(
            "select a.tamanhoColeira, count(*) as valor from zk740042 a "
            "left join zk740041 b on (a.numinca = b.numinca and a.numdistrito = b.numdistrito and a.numboletim = b.numboletim) "
            "where a.tamanhoColeira in ('P', 'M', 'G') and b.dtcoleta <= :pFim");
        const QString column = roleColumn(filter.role);
        // With role Any or Unknown, roleColumn is empty, so here the collaborator code narrows the
        // count only when a role names a column.
        const bool byRole = !code.isEmpty() && !column.isEmpty();
        if (byRole)
            sql += QStringLiteral(" and ") + column + QStringLiteral(" = :pColaborador");
        if (district)
            sql += QStringLiteral(" and b.numdistrito = :pDistrito");
        q.setSql(sql + QStringLiteral(" group by a.tamanhoColeira"));
        q.bind(QStringLiteral("pFim"), end);
        if (byRole)
            q.bind(QStringLiteral("pColaborador"), code.toInt());
        if (district)
            q.bind(QStringLiteral("pDistrito"), *district);
        q.open();
        usedUpToEnd = countsBySize(q);
    }
    // Worked per size: delivered 10, lost 2, returned 1, used 4 and adjusted 1 leave 4. Every term
    // is counted up to the end date, not within the period.
    figures.remaining = deliveredUpToEnd - lostUpToEnd - returnedUpToEnd - usedUpToEnd + adjustedUpToEnd;
    return figures;
}

QStringList collarPanels(const SearchCollarFigures &f)
{
    // Used and remaining are always present, so they take the plain layout.
    const auto sizes = [](const Collars &c) {
        return QStringLiteral("P:%1 M:%2 G:%3").arg(c.small).arg(c.medium).arg(c.large);
    };
    return {QStringLiteral("Entregue ") + sizesText(f.delivered),
            QStringLiteral("Perda: ") + sizesText(f.lost),
            QStringLiteral("Devolvida: ") + sizesText(f.returned),
            QStringLiteral("Usadas: ") + sizes(f.used),
            QStringLiteral("Ajuste: ") + sizesText(f.adjusted),
            QStringLiteral("Reman.: ") + sizes(f.remaining)};
}

} // namespace vetra::canine_survey
