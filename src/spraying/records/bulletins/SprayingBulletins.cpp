/*
 * Implements the header side of the spraying bulletins. Category codes are read off the names in
 * one fixed list and mapped to the register a bulletin must name. Numbering reads the highest
 * number stored for a district and operation, and the operation's period and the week label come
 * from their own tables. Deleting a bulletin runs the houses' delete and the header's as-read
 * delete in one transaction, so the header's check decides whether the houses go too. The bonus
 * rule exists twice, as an SQL fragment and as a check of a value already read, and both treat
 * null and noIncident alike.
 */
#include "spraying/records/bulletins/SprayingBulletins.h"

#include "registers/records/territory/EpiWeek.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/AsRead.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Formats.h"

namespace vetra::spraying {

const vetra::framework::AuditColumns::Names &bulletinAuditColumns()
{
    // Built once, on the first call, and handed out by reference, so every caller shares the same
    // four names.
    static const vetra::framework::AuditColumns::Names names{QStringLiteral("numdigi"), QStringLiteral("datdigi"),
                                                             QStringLiteral("ModificadoPor"),
                                                             QStringLiteral("ModificadiEm")};
    return names;
}

namespace {

// A date-time column printed as a date field prints it: the date alone at midnight.
QString asStored(const QDateTime &value)
{
    // A value stored at 00:00 prints through formatDate, one stored at 17:30 through
    // formatDateTime; an invalid value also goes to formatDateTime.
    if (value.isValid() && value.time() == QTime(0, 0))
        return vetra::ui::formatDate(value.date());
    return vetra::ui::formatDateTime(value);
}

// The parameter names are the ones both delete statements of deleteBulletin use, so a statement
// naming other parameters cannot use it.
void bindKey(db::Query &q, const BulletinKey &key)
{
    q.bind(QStringLiteral("pnumbole"), key.numbole);
    q.bind(QStringLiteral("poper"), key.numIdtoOper);
    q.bind(QStringLiteral("pdistrito"), key.nridedis);
}

} // namespace

const QStringList &categoryNames()
{
    static const QStringList names{
        QStringLiteral("AM - Amostral"),
        QStringLiteral("CA - Castração"),
        QStringLiteral("CE - Censitário"),
        QStringLiteral("CP - Contra Prova"),
        QStringLiteral("CPA - Cão positivo Amostral"),
        QStringLiteral("CPC - Cão positivo Censitário"),
        QStringLiteral("DE - Denúncia"),
        QStringLiteral("IN - Indeterminado"),
        QStringLiteral("MO - Monitorar"),
        QStringLiteral("RH - Raio Humano"),
    };
    return names;
}

// Takes the trimmed text up to its first blank: "CPA - Cão positivo Amostral" gives "CPA". A name
// with no blank comes back whole, and an empty name comes back empty.
QString categoryCode(const QString &name)
{
    const QString trimmed = name.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

// The codes are compared trimmed, so " AM " finds "AM - Amostral". An unknown code is returned
// untrimmed, as given.
QString categoryText(const QString &code)
{
    const QString wanted = code.trimmed();
    for (const QString &name : categoryNames()) {
        if (categoryCode(name) == wanted)
            return name;
    }
    return code;
}

// Only "AM", "CE" and "RH" map to a register; "CPA", "CPC" and every other code give None.
CategoryRegister categoryRegister(const QString &code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("AM"))
        return CategoryRegister::Sampling;
    if (c == QLatin1String("CE"))
        return CategoryRegister::Census;
    if (c == QLatin1String("RH"))
        return CategoryRegister::HumanRadius;
    return CategoryRegister::None;
}

bool categoryNamesSamples(const QString &code)
{
    const QString c = code.trimmed();
    return c == QLatin1String("MO") || c == QLatin1String("IN") || c == QLatin1String("PO");
}

// After trimming, only the exact text "0" counts as empty besides blanks: " 0 " gives true and
// "00" gives false.
bool isEmptyRegisterCode(const QVariant &value)
{
    if (value.isNull())
        return true;
    const QString text = value.toString().trimmed();
    return text.isEmpty() || text == QLatin1String("0");
}

// The code fits when need and presence agree. "AM" with "123" fits and "AM" with "0" does not;
// "MO" with null fits and "MO" with "7" does not.
bool registerCodeFits(const QString &code, const QVariant &codCadastravel)
{
    const bool needed = categoryRegister(code) != CategoryRegister::None;
    return needed != isEmptyRegisterCode(codCadastravel);
}

// Operation first, then district: the same pair highestBulletinNumber filters on.
QVariantList bulletinNumberingScope(int numIdtoOper, int nridedis)
{
    return {numIdtoOper, nridedis};
}

qint64 highestBulletinNumber(db::Database &db, int numIdtoOper, int nridedis)
{
    return db::readHighestKey(db,
                              QStringLiteral("select max(numbole) as valor from zk740051 "
                                             "where nridedis = :pdistrito and num_idto_oper = :poper"),
                              {{QStringLiteral("pdistrito"), nridedis}, {QStringLiteral("poper"), numIdtoOper}});
}

// The label is trimmed, so padding in the stored column does not reach the caller. A day with no
// week gives nullopt, not an empty label.
std::optional<QString> weekLabelOf(db::Database &db, const QDate &day)
{
    const std::optional<registers::EpiWeek> week = registers::EpiWeek::ofDate(db, day);
    if (!week)
        return std::nullopt;
    return week->label.trimmed();
}

bool OperationPeriod::contains(const QDate &day) const
{
    // Both ends belong to the period, whatever time of day they were stored with.
    return day.isValid() && first.isValid() && last.isValid() && day >= first.date() && day <= last.date();
}

// Both ends go through asStored, so an end stored at midnight prints as a date alone.
QString OperationPeriod::rangeMessage() const
{
    return QStringLiteral("A data da borrifação deve ficar na faixa de ") + asStored(first) + QStringLiteral(" a ")
           + asStored(last) + QStringLiteral(".");
}

std::optional<OperationPeriod> operationPeriod(db::Database &db, int numIdtoOper)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select DAT_INIC_OPER, DAT_FIM_OPER from zk740050 where NUM_IDTO_OPER = :poper"));
    q.bind(QStringLiteral("poper"), numIdtoOper);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return OperationPeriod{q.field(QStringLiteral("DAT_INIC_OPER")).asDateTime(),
                           q.field(QStringLiteral("DAT_FIM_OPER")).asDateTime()};
}

// The houses are deleted first with a plain exec. The header's delete goes through headerAsRead,
// so a throw there skips tx.commit() and the houses' delete is never committed.
void deleteBulletin(db::Database &db, const BulletinKey &key, const db::AsRead &headerAsRead)
{
    db::Transaction tx(db);
    db::Query items(db);
    items.setSql(QStringLiteral("delete from zk740052 "
                                "where numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito"));
    bindKey(items, key);
    items.exec();
    db::Query header(db);
    header.setSql(QStringLiteral("delete from zk740051 "
                                 "where numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito"));
    bindKey(header, key);
    // The items go with it only when the header is as it was read: a refusal rolls them back.
    headerAsRead.exec(header);
    tx.commit();
}

// With the alias "b" this gives "(b.id_intercorrencia = 1 or b.id_intercorrencia is null)".
// Without an alias the column stands alone. The null branch keeps bulletins with no incident
// counted.
QString bonusIncidentCondition(const QString &headerAlias)
{
    const QString column = headerAlias.isEmpty() ? QStringLiteral("id_intercorrencia")
                                                 : headerAlias + QStringLiteral(".id_intercorrencia");
    return QStringLiteral("(%1 = %2 or %1 is null)").arg(column).arg(noIncident);
}

bool countsForBonus(const QVariant &idIntercorrencia)
{
    // toInt on a value that is not a number gives 0, which differs from noIncident, so such a
    // value does not count.
    return idIntercorrencia.isNull() || idIntercorrencia.toInt() == noIncident;
}

} // namespace vetra::spraying
