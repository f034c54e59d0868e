/*
 * Reads and writes bulletin headers in zk740051 and their sprayed houses in zk740052 the way the
 * older screens key them in. Every row is addressed by the three BulletinKey columns, bound
 * through bindKey. A new header gets its number from insertWithNextKey inside a transaction.
 * Updates and deletes run through the AsRead that readOlderHeader or readOlderHouse filled, so
 * each change is made against the row as that read saw it. Category codes map to list positions
 * and to the register table in which a header's CodCadastravel is looked up, within the district
 * and the operation's inquiry.
 */
#include "spraying/records/bulletins/OlderSprayingBulletin.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

namespace vetra::spraying {

namespace {

// Table name handed to insertWithNextKey; the SQL texts below spell zk740051 out themselves, so a
// rename must touch both.
const QString headerTable = QStringLiteral("zk740051");

// Binds the key under :pnumbole, :pnum_idto_oper and :pnridedis, the names every statement in this
// file uses; SprayedHouses.cpp binds the same key under other names, so SQL cannot be moved
// between the two files unchanged.
void bindKey(db::Query &q, const BulletinKey &key)
{
    q.bind(QStringLiteral("pnumbole"), key.numbole);
    q.bind(QStringLiteral("pnum_idto_oper"), key.numIdtoOper);
    q.bind(QStringLiteral("pnridedis"), key.nridedis);
}

// Binds every non-key column that the header insert and update write. numdist gets the key's
// district, so both district columns always hold the same value. The register code is trimmed and
// parsed: empty gives 0, " 12 " gives 12, and text QString::toInt cannot parse, such as "12a",
// also gives 0.
void bindHeader(db::Query &q, const BulletinKey &key, const OlderHeader &h, int typist, const QDate &today)
{
    q.bind(QStringLiteral("pnumdist"), key.nridedis);
    q.bind(QStringLiteral("pareabrg"), h.area);
    q.bind(QStringLiteral("pdatborr"), h.sprayingDate.startOfDay());
    q.bind(QStringLiteral("pagesani"), h.agent);
    q.bind(QStringLiteral("psemepid"), h.week);
    q.bind(QStringLiteral("pcatbole"), h.category);
    q.bind(QStringLiteral("pnumsupe"), h.supervisor);
    q.bind(QStringLiteral("pnumsitu"), h.situation);
    q.bind(QStringLiteral("pnumdigi"), typist);
    q.bind(QStringLiteral("pdatdigi"), today.startOfDay());
    const QString code = h.registerCode.trimmed();
    q.bind(QStringLiteral("pCodCadastravel"), code.isEmpty() ? 0 : code.toInt());
}

} // namespace

// Eleven entries whose positions are what olderCategoryIndex answers; index 10 is the empty entry,
// and no stored code maps to it.
const QStringList &olderCategoryNames()
{
    static const QStringList names{
        QStringLiteral("AM - Amostral"),      QStringLiteral("CE - Censitário"),
        QStringLiteral("CP - Contra Prova"),  QStringLiteral("DE - Denúncia"),
        QStringLiteral("IN - Indeterminado"), QStringLiteral("MO - Monitorar"),
        QStringLiteral("RH - Raio Humano"),   QStringLiteral("CA - Castração"),
        QStringLiteral("CPC - Cão positivo Censitário"), QStringLiteral("CPA - Cão positivo Amostral"),
        QString()};
    return names;
}

int olderCategoryIndex(const QString &stored)
{
    // "CA" is what this screen stores for "CA - Castração"; older rows may hold "PO".
    if (stored.trimmed() == QLatin1String("CA"))
        return 7;
    // Positions match olderCategoryNames, with "PO" at 7. indexOf is case-sensitive, so "am" gives
    // -1, and an empty code also gives -1 rather than the empty entry's 10.
    static const QStringList codes{QStringLiteral("AM"), QStringLiteral("CE"), QStringLiteral("CP"),
                                   QStringLiteral("DE"), QStringLiteral("IN"), QStringLiteral("MO"),
                                   QStringLiteral("RH"), QStringLiteral("PO"), QStringLiteral("CPC"),
                                   QStringLiteral("CPA")};
    return int(codes.indexOf(stored.trimmed()));
}

QStringList olderHeaderColumns()
{
    // Matches updateOlderHeader's set list column for column, followed by the two modification
    // stamp columns.
    return {QStringLiteral("numdist"), QStringLiteral("areabrg"), QStringLiteral("datborr"), QStringLiteral("agesani"),
            QStringLiteral("semepid"), QStringLiteral("catbole"), QStringLiteral("numsupe"), QStringLiteral("numsitu"),
            QStringLiteral("numdigi"), QStringLiteral("datdigi"), QStringLiteral("CodCadastravel"),
            // Not written here, but stamped by every change of a house: the bulletin's version.
            QStringLiteral("ModificadoPor"), QStringLiteral("ModificadiEm")};
}

// asRead is filled from the same current row before any field is copied. Only category is trimmed;
// week and registerCode keep their stored padding. The key, numdist, numdigi and datdigi are not
// copied into OlderHeader.
std::optional<OlderHeader> readOlderHeader(db::Database &db, const BulletinKey &key, db::AsRead *asRead)
{
    db::Query q(db);
    q.add(QStringLiteral("select * from zk740051 where"));
    q.add(QStringLiteral("numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis"));
    bindKey(q, key);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = db::AsRead::fromCurrentRow(q, olderHeaderColumns());
    OlderHeader h;
    h.area = q.field(QStringLiteral("areabrg")).asInt();
    h.sprayingDate = q.field(QStringLiteral("datborr")).asDate();
    h.agent = q.field(QStringLiteral("agesani")).asInt();
    h.week = q.field(QStringLiteral("semepid")).asString();
    h.category = q.field(QStringLiteral("catbole")).asString().trimmed();
    h.supervisor = q.field(QStringLiteral("numsupe")).asInt();
    h.situation = q.field(QStringLiteral("numsitu")).asInt();
    h.registerCode = q.field(QStringLiteral("CodCadastravel")).asString();
    return h;
}

// Only whether the result is empty matters; the selected numbole is never read.
bool hasSprayedHouses(db::Database &db, const BulletinKey &key)
{
    db::Query q(db);
    q.add(QStringLiteral("select numbole from zk740052 where"));
    q.add(QStringLiteral("numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis"));
    bindKey(q, key);
    q.open();
    return !q.isEmpty();
}

// key is taken by value because each candidate number is written into key.numbole before bindKey,
// which leaves the caller's key unchanged. The scope is the operation and district, and the first
// callback answers their current highest number. bindHeader uses only the key's district, so the
// candidate reaches the row solely through bindKey.
int insertOlderHeader(db::Database &db, BulletinKey key, const OlderHeader &header, int typist, const QDate &today)
{
    db::Transaction tx(db);
    const qint64 number = db::insertWithNextKey(
        db, headerTable, bulletinNumberingScope(key.numIdtoOper, key.nridedis),
        [&] { return highestBulletinNumber(db, key.numIdtoOper, key.nridedis); },
        [&](qint64 candidate) {
            key.numbole = int(candidate);
            db::Query q(db);
            q.setSql(QStringLiteral(
                "insert into zk740051 (numbole, num_idto_oper, nridedis, numdist, areabrg, datborr, agesani, semepid, "
                "catbole, numsupe, numsitu, numdigi, datdigi, CodCadastravel) values (:pnumbole, :pnum_idto_oper, "
                ":pnridedis, :pnumdist, :pareabrg, :pdatborr, :pagesani, :psemepid, :pcatbole, :pnumsupe, :pnumsitu, "
                ":pnumdigi, :pdatdigi, :pCodCadastravel)"));
            bindKey(q, key);
            bindHeader(q, key, header, typist, today);
            q.exec();
        });
    // Reached only once insertWithNextKey has returned; a throw from it skips the commit.
    tx.commit();
    return int(number);
}

// Matches the row by the full key and runs the update through asRead. typist and today overwrite
// numdigi and datdigi, so the stamp always names the latest saver.
void updateOlderHeader(db::Database &db, const BulletinKey &key, const OlderHeader &header, int typist,
                       const QDate &today, const db::AsRead &asRead)
{
    db::Query q(db);
    q.setSql(QStringLiteral(
        "update zk740051 set numdist=:pnumdist, areabrg=:pareabrg, datborr=:pdatborr, agesani=:pagesani, "
        "semepid=:psemepid, catbole=:pcatbole, numsupe=:pnumsupe, numsitu=:pnumsitu, numdigi=:pnumdigi, "
        "datdigi=:pdatdigi, CodCadastravel=:pCodCadastravel "
        "where numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis"));
    bindKey(q, key);
    bindHeader(q, key, header, typist, today);
    asRead.exec(q);
}

// Picks the register table and message by the trimmed category, then appends the district and
// inquiry conditions to the chosen select. Example: " CE " checks censitario.CodCen, while "CP" or
// an empty category returns nothing without any query. If the operation's numinca is null or the
// operation has no row, the subquery gives null, no register row matches, and the message is
// returned.
std::optional<QString> missingRegisterMessage(db::Database &db, const QString &category, int code, int district,
                                              int operation)
{
    const QString c = category.trimmed();
    QString select;
    QString message;
    if (c == QLatin1String("AM") || c == QLatin1String("CPA")) {
        select = QStringLiteral("select r.CodAmostral from amostral r where r.CodAmostral = :pcode");
        message = QStringLiteral("\"AMOSTRAL\" não cadastrado!");
    } else if (c == QLatin1String("CE") || c == QLatin1String("CPC")) {
        select = QStringLiteral("select r.CodCen from censitario r where r.CodCen = :pcode");
        message = QStringLiteral("\"CENSITÁRIO\" não cadastrado!");
    } else if (c == QLatin1String("RH")) {
        select = QStringLiteral("select r.CodRaio from Raio r where r.CodRaio = :pcode");
        message = QStringLiteral("Raio Humano não cadastrado!");
    } else {
        return std::nullopt;
    }
    db::Query q(db);
    q.add(select);
    q.add(QStringLiteral("and r.NumDistrito = :pdistrito"));
    q.add(QStringLiteral("and r.NumInca = (select o.numinca from zk740050 o where o.NUM_IDTO_OPER = :poper)"));
    q.bind(QStringLiteral("pcode"), code);
    q.bind(QStringLiteral("pdistrito"), district);
    q.bind(QStringLiteral("poper"), operation);
    q.open();
    if (!q.isEmpty())
        return std::nullopt;
    return message;
}

} // namespace vetra::spraying

namespace vetra::spraying {

namespace {

// Blank text becomes null, but non-blank text is bound untrimmed, so surrounding spaces reach the
// database.
QVariant textOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// Texts pass through textOrNull, and QVariant members are bound as they come, so a null stays
// null. The key and the typist stamp are bound by the callers.
void bindHouse(db::Query &q, const OlderHouse &h)
{
    q.bind(QStringLiteral("pcodamp"), textOrNull(h.codamp));
    q.bind(QStringLiteral("pnumquat"), textOrNull(h.numquat));
    q.bind(QStringLiteral("pnomprop"), textOrNull(h.nomprop));
    q.bind(QStringLiteral("pcodlogr"), h.codlogr);
    q.bind(QStringLiteral("pseqlogr"), h.seqlogr);
    q.bind(QStringLiteral("ptiplogr"), textOrNull(h.tiplogr));
    q.bind(QStringLiteral("pdeslogr"), textOrNull(h.deslogr));
    q.bind(QStringLiteral("pnumende"), h.numende);
    q.bind(QStringLiteral("pnumapto"), textOrNull(h.numapto));
    q.bind(QStringLiteral("pquacarg"), h.quacarg);
    q.bind(QStringLiteral("pproutil"), textOrNull(h.proutil));
    q.bind(QStringLiteral("puniborr"), h.uniborr);
    q.bind(QStringLiteral("pmotirec"), h.motirec);
    q.bind(QStringLiteral("pobsborr"), textOrNull(h.obsborr));
}

// Key of a single house: the bulletin key plus seqbole, which callers bind as :pseqbole with the
// house code.
const QString houseKey = QStringLiteral(
    "seqbole=:pseqbole and numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis");

} // namespace

// situation stays a QVariant, so a null numsitu remains distinct from 0. Category and register
// code are trimmed.
std::optional<OlderBulletinHeadline> readOlderHeadline(db::Database &db, const BulletinKey &key)
{
    db::Query q(db);
    q.add(QStringLiteral("select catbole, numsitu, CodCadastravel from zk740051 where"));
    q.add(QStringLiteral("numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis"));
    bindKey(q, key);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return OlderBulletinHeadline{q.field(QStringLiteral("catbole")).asString().trimmed(),
                                 q.field(QStringLiteral("numsitu")).asVariant(),
                                 q.field(QStringLiteral("CodCadastravel")).asString().trimmed()};
}

// count(*) always returns one row, so no emptiness check is needed; a bulletin with no houses
// gives 0.
int countHouses(db::Database &db, const BulletinKey &key)
{
    db::Query q(db);
    q.add(QStringLiteral("select count(*) as n from zk740052 where"));
    q.add(QStringLiteral("numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis"));
    bindKey(q, key);
    q.open();
    return q.field(QStringLiteral("n")).asInt();
}

// Reads the whole row only to test for it; no AsRead is captured.
bool houseExists(db::Database &db, const BulletinKey &key, const QString &code)
{
    return readOlderHouse(db, key, code).has_value();
}

QStringList olderHouseColumns()
{
    // Matches updateOlderHouse's set list column for column, including the numdigi and datdigi
    // stamp it rewrites.
    return {QStringLiteral("codamp"),  QStringLiteral("numquat"), QStringLiteral("nomprop"), QStringLiteral("codlogr"),
            QStringLiteral("seqlogr"), QStringLiteral("tiplogr"), QStringLiteral("deslogr"), QStringLiteral("numende"),
            QStringLiteral("numapto"), QStringLiteral("quacarg"), QStringLiteral("proutil"), QStringLiteral("uniborr"),
            QStringLiteral("motirec"), QStringLiteral("obsborr"), QStringLiteral("numdigi"), QStringLiteral("datdigi")};
}

// Text columns are trimmed; value columns keep their type and their nulls. The braced list follows
// OlderHouse's member order, so any reordering of the struct must be mirrored here.
std::optional<OlderHouse> readOlderHouse(db::Database &db, const BulletinKey &key, const QString &code,
                                         db::AsRead *asRead)
{
    db::Query q(db);
    q.add(QStringLiteral("select * from zk740052 where"));
    q.add(houseKey);
    bindKey(q, key);
    q.bind(QStringLiteral("pseqbole"), code);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = db::AsRead::fromCurrentRow(q, olderHouseColumns());
    const auto text = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    const auto value = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asVariant(); };
    return OlderHouse{text("codamp"),  text("numquat"), text("nomprop"), value("codlogr"), value("seqlogr"),
                      text("tiplogr"), text("deslogr"), value("numende"), text("numapto"), value("quacarg"),
                      text("proutil"), value("uniborr"), value("motirec"), text("obsborr")};
}

// seqbole is compared as text. For codes built like houseCode in one bulletin, such as "3B120" and
// "3C120", only the letter differs, so the comparison follows letter order.
bool laterHouseExists(db::Database &db, const BulletinKey &key, const QString &code)
{
    db::Query q(db);
    q.add(QStringLiteral("select seqbole from zk740052 where"));
    q.add(QStringLiteral("numbole=:pnumbole and num_idto_oper=:pnum_idto_oper and nridedis=:pnridedis"));
    q.add(QStringLiteral("and seqbole > :pseqbole"));
    bindKey(q, key);
    q.bind(QStringLiteral("pseqbole"), code);
    q.open();
    return !q.isEmpty();
}

// datdigi comes from the server clock rather than the caller, and SituacaoBoletim is the situation
// passed in. Nothing is checked beforehand; a code already taken fails in the database.
void insertOlderHouse(db::Database &db, const BulletinKey &key, const QString &code, const QVariant &situation,
                      const OlderHouse &house, int typist)
{
    db::Query q(db);
    q.setSql(QStringLiteral(
        "insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, codamp, numquat, nomprop, codlogr, seqlogr, "
        "tiplogr, deslogr, numende, numapto, quacarg, proutil, uniborr, motirec, obsborr, SituacaoBoletim, numdigi, "
        "datdigi) values (:pseqbole, :pnumbole, :pnum_idto_oper, :pnridedis, :pcodamp, :pnumquat, :pnomprop, "
        ":pcodlogr, :pseqlogr, :ptiplogr, :pdeslogr, :pnumende, :pnumapto, :pquacarg, :pproutil, :puniborr, "
        ":pmotirec, :pobsborr, :psituacao, :pnumdigi, :pdatdigi)"));
    bindKey(q, key);
    q.bind(QStringLiteral("pseqbole"), code);
    bindHouse(q, house);
    q.bind(QStringLiteral("psituacao"), situation);
    q.bind(QStringLiteral("pnumdigi"), typist);
    q.bind(QStringLiteral("pdatdigi"), db.serverNow());
    q.exec();
}

// Rewrites the house's data columns and typist stamp on the row matched by houseKey, through
// asRead.
void updateOlderHouse(db::Database &db, const BulletinKey &key, const QString &code, const OlderHouse &house,
                      int typist, const db::AsRead &asRead)
{
    db::Query q(db);
    q.setSql(QStringLiteral(
        "update zk740052 set codamp=:pcodamp, numquat=:pnumquat, nomprop=:pnomprop, codlogr=:pcodlogr, "
        "seqlogr=:pseqlogr, tiplogr=:ptiplogr, deslogr=:pdeslogr, numende=:pnumende, numapto=:pnumapto, "
        "quacarg=:pquacarg, proutil=:pproutil, uniborr=:puniborr, motirec=:pmotirec, obsborr=:pobsborr, "
        "numdigi=:pnumdigi, datdigi=:pdatdigi where ") + houseKey);
    bindKey(q, key);
    q.bind(QStringLiteral("pseqbole"), code);
    bindHouse(q, house);
    q.bind(QStringLiteral("pnumdigi"), typist);
    q.bind(QStringLiteral("pdatdigi"), db.serverNow());
    asRead.exec(q);
}

// Deletes whichever house code names; unlike deleteLastHouse, nothing here checks letter order.
void deleteOlderHouse(db::Database &db, const BulletinKey &key, const QString &code, const db::AsRead &asRead)
{
    db::Query q(db);
    q.setSql(QStringLiteral("delete from zk740052 where ") + houseKey);
    bindKey(q, key);
    q.bind(QStringLiteral("pseqbole"), code);
    asRead.exec(q);
}

// Only whether the result is empty matters; block is compared exactly as given.
bool districtHasBlock(db::Database &db, int district, const QString &block)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select cdquactm from zk740008 where nridedis = :pnridedis and cdquactm = :pcdquactm"));
    q.bind(QStringLiteral("pnridedis"), district);
    q.bind(QStringLiteral("pcdquactm"), block);
    q.open();
    return !q.isEmpty();
}

} // namespace vetra::spraying
