#pragma once
// The header side of the spraying bulletins (zk740051): the category vocabulary and the register
// row some categories name, the numbering per district and operation, the epidemiological week of
// the spraying day, the operation's period, the delete of a whole bulletin, and which bulletins
// the bonus tables count.

#include "framework/AuditColumns.h"
#include "spraying/records/bulletins/BulletinKey.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
} // namespace vetra::db

namespace vetra::spraying {

// Who typed a bulletin and when (numdigi, datdigi), who changed it last and when; the houses carry
// the typist's pair under the same names.
const vetra::framework::AuditColumns::Names &bulletinAuditColumns();

// ---- Categories -------------------------------------------------------------------------------

// The category list of the bulletins, in its order ("AM - Amostral" ... "RH - Raio Humano").
const QStringList &categoryNames();
// The code a category name stores in catbole: the text before its first blank, whole ("CPA").
QString categoryCode(const QString &name);
// What a stored code prints as: its name in the list; any other code as stored.
QString categoryText(const QString &code);

// The register table a category's bulletins name in CodCadastravel.
enum class CategoryRegister { None, Sampling, Census, HumanRadius };
CategoryRegister categoryRegister(const QString &code);
// "MO", "IN" and "PO": every house of the bulletin names a canine-survey sample.
bool categoryNamesSamples(const QString &code);
// A register code left empty: null, blanks or "0".
bool isEmptyRegisterCode(const QVariant &value);
// The register code suits the category: given for "AM", "CE" and "RH", empty for the others.
bool registerCodeFits(const QString &code, const QVariant &codCadastravel);

// ---- Numbering --------------------------------------------------------------------------------

// Bulletins are numbered within a district and an operation; saves of other districts or
// operations need not wait for each other.
QVariantList bulletinNumberingScope(int numIdtoOper, int nridedis);
// The highest bulletin number of the district in the operation; 0 when it has none.
qint64 highestBulletinNumber(vetra::db::Database &db, int numIdtoOper, int nridedis);

// ---- Week and operation period ----------------------------------------------------------------

// The label (dsidesep) of the epidemiological week that contains day; none without such a week.
std::optional<QString> weekLabelOf(vetra::db::Database &db, const QDate &day);

struct OperationPeriod
{
    QDateTime first; // DAT_INIC_OPER, as stored
    QDateTime last;  // DAT_FIM_OPER, as stored

    bool contains(const QDate &day) const;
    // "A data da borrifação deve ficar na faixa de " first " a " last ".", both as stored.
    QString rangeMessage() const;
};
// The period of the insecticide operation; none when the operation is not registered.
std::optional<OperationPeriod> operationPeriod(vetra::db::Database &db, int numIdtoOper);

// ---- Delete -----------------------------------------------------------------------------------

// Deletes the bulletin's houses and then its header as it was read (headerAsRead: its columns,
// the stamp of the last house saved among them), in one transaction: on any failure nothing is
// deleted, and a header another user changed or deleted since throws DbError::rowChanged.
void deleteBulletin(vetra::db::Database &db, const BulletinKey &key, const vetra::db::AsRead &headerAsRead);

// ---- Bonus ------------------------------------------------------------------------------------

// The incident that means "no incident" (seeded row of intercorrencia), every new bulletin's.
constexpr int noIncident = 1;
// The bulletins the bonus tables count: those of a day without incident, i.e. incident 1 or
// none. headerAlias qualifies zk740051 in the caller's statement (empty: unqualified). The
// one place this rule is written; every bonus report calls it.
QString bonusIncidentCondition(const QString &headerAlias = {});
// The same rule for a value already read.
bool countsForBonus(const QVariant &idIntercorrencia);

} // namespace vetra::spraying
