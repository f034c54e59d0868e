/*
 * Decides which bulletin categories a user may pick and checks the area code typed for one. items
 * chooses a fixed code list by inquiry type and user level and turns each code into its
 * CanineCodes display text, and load reads the inquiry type first. rules and codeValid follow the
 * chosen category. refusal chains the checks in the order a save applies them and returns the
 * first message.
 */
#include "canine_survey/records/bulletin/BulletinCategories.h"

#include "canine_survey/records/bulletin/CanineCodes.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"

#include <memory>

namespace vetra::canine_survey {

namespace {

bool isCentral(const QString &userDistrict)
{
    // Only the exact text "0" after trimming is central here; "00" is not.
    return userDistrict.trimmed() == QLatin1String("0");
}

QStringList shownItems(std::initializer_list<const char *> codes, bool central)
{
    QStringList items;
    for (const char *code : codes) {
        const BulletinCategory *c = CanineCodes::category(QString::fromLatin1(code));
        // Central users see each category's shownCentral text and others its shown text; codeOf
        // reads the code back from the first two characters.
        items << (central ? c->shownCentral : c->shown);
    }
    return items;
}

} // namespace

QStringList BulletinCategories::items(const QString &tipoinca, const QString &userDistrict)
{
    // A CL inquiry offers only TC, whatever the user's level.
    if (tipoinca.trimmed() == QLatin1String("CL"))
        return shownItems({"TC"}, false);
    if (isCentral(userDistrict))
        return shownItems({"AD", "CA", "CC", "OC", "RC"}, true);
    return shownItems({"AM", "CE", "CP", "CC", "CA", "DE", "IN", "MO", "RH"}, false);
}

std::optional<QStringList> BulletinCategories::load(vetra::db::Database &db, int numinca, const QString &userDistrict)
{
    try {
        vetra::db::Query q(db);
        q.add(QStringLiteral("select tipoinca from zk740040 where numinca = :pnuminca"));
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.open();
        if (q.isEmpty())
            return std::nullopt;
        // When no inquiry row is found the result is nullopt, which callers pair with loadFailed.
        return items(q.field(QStringLiteral("tipoinca")).asString(), userDistrict);
    } catch (const vetra::db::DbError &e) {
        // A server out of reach is no unreadable inquiry: it goes on to the error box.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        return std::nullopt;
    }
}

QString BulletinCategories::loadFailed()
{
    return QStringLiteral("Erro ao carregar tipo de inquérito, entre em contato com o administrador.");
}

QString BulletinCategories::codeOf(const QString &item)
{
    // An item starting with "TC" gives "TC"; an item shorter than two characters is returned
    // whole.
    return item.left(2);
}

int BulletinCategories::indexOf(const QStringList &items, const QString &code)
{
    for (int i = 0; i < items.size(); ++i) {
        // An empty code never matches, not even an item whose text is empty.
        if (!code.isEmpty() && codeOf(items.at(i)) == code)
            return i;
    }
    return -1;
}

CategoryFieldRules BulletinCategories::rules(const QString &category)
{
    // TC is compared untrimmed, so " TC" gets the rules of the other categories.
    const bool exchange = category == QLatin1String("TC");
    const BulletinCategory *c = CanineCodes::category(category);
    CategoryFieldRules r;
    // CanineCodes keeps the trimmed code; an untrimmed one is no category of the list.
    r.showsCode = c && c->code == category && !c->areaTable.isEmpty();
    r.deliveryDateTyped = !exchange;
    r.dateLabel = exchange ? QStringLiteral("Data:") : QStringLiteral("Data coleta:");
    r.onlyNoMaterial = exchange;
    return r;
}

bool BulletinCategories::codeValid(vetra::db::Database &db, const QString &category, const QString &code,
                                   const QString &userDistrict, int numinca)
{
    const BulletinCategory *c = CanineCodes::category(category);
    if (!c || c->code != category || c->areaTable.isEmpty())
        return false;
    // A code such as "12a", or an empty one, fails toLongLong and is refused before any query; a
    // district that is not a number is refused the same way.
    bool number = false;
    const qint64 value = code.trimmed().toLongLong(&number);
    bool districtNumber = false;
    const int district = userDistrict.trimmed().toInt(&districtNumber);
    if (!number || !districtNumber)
        return false;

    // A register not created yet fails the statement; inside a transaction PostgreSQL would
    // abort the caller's transaction with it.
    std::unique_ptr<vetra::db::Savepoint> savepoint;
    // A savepoint is taken only inside a transaction; outside one, a failing statement has nothing
    // to abort.
    if (db.inTransaction())
        savepoint = std::make_unique<vetra::db::Savepoint>(db);
    try {
        vetra::db::Query q(db);
        // Table and column come from the fixed list of categories.
        q.add(QStringLiteral("select count(*) as cont from ") + c->areaTable);
        q.add(QStringLiteral("where numDistrito = :pdistrito and numInca = :pnuminca and ") + c->areaColumn
              + QStringLiteral(" = :pcodigo"));
        q.bind(QStringLiteral("pdistrito"), district);
        q.bind(QStringLiteral("pnuminca"), numinca);
        q.bind(QStringLiteral("pcodigo"), value);
        q.open();
        // count(*) returns one row even when nothing matches, so the field is read without an
        // emptiness check.
        const bool found = q.field(QStringLiteral("cont")).asInt() > 0;
        q.close();
        if (savepoint)
            savepoint->release();
        return found;
    } catch (const vetra::db::DbError &e) {
        // A register the engine cannot read holds no code; a server out of reach says so itself.
        if (e.isConnectionLost() || e.isWaitCancelled())
            throw;
        return false;
    }
}

QString BulletinCategories::refusal(vetra::db::Database &db, const QString &category, const QString &tipoinca,
                                    const QString &userDistrict, int numinca, const QString &code)
{
    // The order yields one message at a time: first a category missing from the user's list, then,
    // for register categories only, a missing code before a wrong one.
    if (indexOf(items(tipoinca, userDistrict), category) < 0)
        return categoryMissing();
    if (!rules(category).showsCode)
        return {};
    if (code.trimmed().isEmpty())
        return codeMissing();
    if (!codeValid(db, category, code, userDistrict, numinca))
        return codeWrong();
    return {};
}

QString BulletinCategories::categoryMissing()
{
    return QStringLiteral("Falta selecionar a categoria do boletim.");
}

QString BulletinCategories::codeMissing()
{
    return QStringLiteral("Falta informar o código da categoria do boletim.");
}

QString BulletinCategories::codeWrong()
{
    return QStringLiteral("Código da categoria do boletim incorreto.");
}

} // namespace vetra::canine_survey
