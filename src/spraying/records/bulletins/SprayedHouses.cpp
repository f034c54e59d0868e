/*
 * Validates, numbers and stores the sprayed houses of a bulletin in zk740052, and supplies the
 * code lists and lookups the house editor shows. Each save first passes brokenRule and then binds
 * through bindHouse, which nulls the columns the chosen situation does not use. A new house takes
 * a letter after the bulletin's highest, found by highestLetterIndex inside a locking transaction.
 * Its code joins the district's first digit, that letter and the bulletin number. Only the house
 * with the highest letter may be deleted.
 */
#include "spraying/records/bulletins/SprayedHouses.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/NextKey.h"
#include "platform/db/LockTable.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "registers/records/territory/BlockNumber.h"

namespace vetra::spraying {

namespace {

const QString houseTable = QStringLiteral("zk740052");

// Stores the trimmed text, unlike the older screen's variant.
QVariant textOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// Null stays null, and so does any value whose text is blank, such as " "; anything else, 0
// included, is returned unchanged.
QVariant numberOrNull(const QVariant &value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    return value;
}

// The bulletin's key bound to :pnumbole, :poper and :pdistrito.
void bindKey(db::Query &q, const BulletinKey &bulletin)
{
    q.bind(QStringLiteral("pnumbole"), bulletin.numbole);
    q.bind(QStringLiteral("poper"), bulletin.numIdtoOper);
    q.bind(QStringLiteral("pdistrito"), bulletin.nridedis);
}

// Begins with a space and follows a trailing "where" or "and" in every statement here; the
// parameter names are the ones bindKey binds.
const QString keyCondition =
    QStringLiteral(" numbole = :pnumbole and num_idto_oper = :poper and nridedis = :pdistrito");

// The bulletin's three key values, so addHouse's numbering and deleteLastHouse's lock are confined
// to one bulletin.
QVariantList scopeOf(const BulletinKey &bulletin)
{
    return {bulletin.numbole, bulletin.numIdtoOper, bulletin.nridedis};
}

// Turns brokenRule's message into a SprayedHouseRefused; callers run it before opening any
// transaction.
void checkRules(const SprayedHouse &house)
{
    const QString broken = brokenRule(house);
    if (!broken.isEmpty())
        throw SprayedHouseRefused(broken.toStdString());
}

// The values of the columns a save writes, by parameter name.
void bindHouse(db::Query &q, const SprayedHouse &house)
{
    // The situation decides which columns hold values. A worked house binds load, product and
    // sprayed part with a null reason; any other situation binds the reverse. Example: situation 1
    // with quacarg 2.5 stores a null quacarg and keeps its motirec.
    const bool worked = house.situation == int(HouseSituation::Worked);
    const QString block = registers::BlockNumber::padded(house.numquat.trimmed());
    q.bind(QStringLiteral("numquat"), textOrNull(block));
    q.bind(QStringLiteral("nrsetctm"), numberOrNull(house.nrsetctm));
    q.bind(QStringLiteral("nomprop"), textOrNull(house.nomprop));
    q.bind(QStringLiteral("codlogr"), numberOrNull(house.codlogr));
    q.bind(QStringLiteral("seqlogr"), numberOrNull(house.seqlogr));
    q.bind(QStringLiteral("tiplogr"), textOrNull(house.tiplogr));
    q.bind(QStringLiteral("deslogr"), textOrNull(house.deslogr));
    const QVariant number = numberOrNull(house.numende);
    // A blank house number is stored as 0, not null.
    q.bind(QStringLiteral("numende"), number.isNull() ? QVariant(0) : number);
    q.bind(QStringLiteral("numapto"), textOrNull(house.numapto));
    q.bind(QStringLiteral("SituacaoBoletim"), house.situation);
    q.bind(QStringLiteral("quacarg"), worked ? QVariant(house.quacarg.toDouble()) : QVariant());
    q.bind(QStringLiteral("proutil"), worked ? textOrNull(house.proutil) : QVariant());
    q.bind(QStringLiteral("uniborr"), worked ? numberOrNull(house.uniborr) : QVariant());
    q.bind(QStringLiteral("motirec"), worked ? QVariant() : numberOrNull(house.motirec));
    q.bind(QStringLiteral("obsborr"), textOrNull(house.obsborr));
}

// True for a value whose trimmed text parses as an int present in list: "2" is in sprayedParts,
// while "3", "x" or a null are not.
bool isCode(const QList<CodeLabel> &list, const QVariant &value)
{
    bool ok = false;
    const int code = value.toString().trimmed().toInt(&ok);
    if (!ok)
        return false;
    for (const CodeLabel &c : list) {
        if (c.code == code)
            return true;
    }
    return false;
}

} // namespace

const QList<CodeLabel> &houseSituations()
{
    static const QList<CodeLabel> list{{0, QStringLiteral("Casa trabalhada")}, {1, QStringLiteral("Não trabalhada")}};
    return list;
}

const QList<CodeLabel> &sprayedParts()
{
    static const QList<CodeLabel> list{
        {0, QStringLiteral("Interna")}, {1, QStringLiteral("Externa")}, {2, QStringLiteral("Interna e externa")}};
    return list;
}

// Same codes as sprayedParts, with shorter labels.
const QList<CodeLabel> &sprayedPartsShort()
{
    static const QList<CodeLabel> list{
        {0, QStringLiteral("Intra")}, {1, QStringLiteral("Peri")}, {2, QStringLiteral("Intra e peri")}};
    return list;
}

const QList<CodeLabel> &notSprayedReasons()
{
    static const QList<CodeLabel> list{{0, QStringLiteral("Casa Fechada")}, {1, QStringLiteral("Casa Recusada")}};
    return list;
}

// brokenRule requires the trimmed product to equal one of these texts exactly.
const QStringList &insecticideProducts()
{
    static const QStringList list{QStringLiteral("DELTAMETRINA - SC"),     QStringLiteral("LAMBDACYALOTRINA - PM"),
                                  QStringLiteral("ALFACYPERMETRINA - SC"), QStringLiteral("CYPERMETRINA - PM"),
                                  QStringLiteral("CYFLUTRINA - PM"),       QStringLiteral("BETACYFLUTRINA - SC")};
    return list;
}

// Null, unparsable or unlisted codes give an empty label; " 1 " in houseSituations gives "Não
// trabalhada".
QString labelOf(const QList<CodeLabel> &list, const QVariant &code)
{
    if (code.isNull())
        return {};
    bool ok = false;
    const int n = code.toString().trimmed().toInt(&ok);
    if (!ok)
        return {};
    for (const CodeLabel &c : list) {
        if (c.code == n)
            return c.label;
    }
    return {};
}

// First character of the district number: 35 gives "3".
QString districtDigit(int nridedis)
{
    return QString::number(nridedis).left(1);
}

// Index 0 gives 'A' and 13 gives 'N'; no range is checked.
QChar houseLetter(int index)
{
    return QChar(u'A' + index);
}

// Reads the letter at the second position of the trimmed code, which assumes a one-character
// district digit: "3C120" gives 2. Codes shorter than two characters, or with no capital letter in
// that place, give -1.
int houseLetterIndex(const QString &seqbole)
{
    const QString code = seqbole.trimmed();
    if (code.size() < 2)
        return -1;
    const QChar letter = code.at(1);
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return -1;
    return letter.unicode() - u'A';
}

// District 35, index 0 and bulletin 120 give "3A120"; houseLetterIndex reads the letter back from
// this form.
QString houseCode(const BulletinKey &bulletin, int letterIndex)
{
    return districtDigit(bulletin.nridedis) + houseLetter(letterIndex) + QString::number(bulletin.numbole);
}

BulletinFull::BulletinFull()
    : SprayedHouseRefused("Já foi atingida a quantidade máxima de imóvel por boletim.")
{
}

NotLastHouse::NotLastHouse()
    : SprayedHouseRefused("Somente é permitido excluir o ultimo registro!")
{
}

// Returns the first failure in order. For a worked house: a missing load, product or valid part,
// then any reason, then a load outside (0, maxLoad], then an unlisted product. For a not-worked
// house: a reason other than 0 or 1. Example: a worked house with load "0" passes the first checks
// and fails the range; situation 2 fails at the end.
QString brokenRule(const SprayedHouse &house)
{
    if (house.situation == int(HouseSituation::Worked)) {
        if (house.quacarg.isNull() || house.proutil.trimmed().isEmpty() || !isCode(sprayedParts(), house.uniborr))
            return QStringLiteral("Casa trabalhada sem carga, produto ou unidade borrifada.");
        if (!numberOrNull(house.motirec).isNull())
            return QStringLiteral("Casa trabalhada com motivo.");
        bool ok = false;
        const double load = house.quacarg.toDouble(&ok);
        if (!ok || load <= 0 || load > maxLoad)
            return QStringLiteral("Carga de inseticida fora da faixa.");
        if (!insecticideProducts().contains(house.proutil.trimmed()))
            return QStringLiteral("Produto desconhecido.");
        return {};
    }
    if (house.situation == int(HouseSituation::NotWorked)) {
        if (!isCode(notSprayedReasons(), house.motirec))
            return QStringLiteral("Casa não trabalhada sem motivo.");
        return {};
    }
    return QStringLiteral("Situação da unidade borrifada inválida.");
}

// Listed in the order bulletinHousesSql selects them.
const QStringList &sprayedHouseColumns()
{
    static const QStringList columns{
        QStringLiteral("seqbole"), QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis"),
        QStringLiteral("codamp"), QStringLiteral("CodampInq"), QStringLiteral("numquat"), QStringLiteral("nomprop"),
        QStringLiteral("codlogr"), QStringLiteral("seqlogr"), QStringLiteral("tiplogr"), QStringLiteral("deslogr"),
        QStringLiteral("numende"), QStringLiteral("numapto"), QStringLiteral("quacarg"), QStringLiteral("proutil"),
        QStringLiteral("uniborr"), QStringLiteral("motirec"), QStringLiteral("obsborr"), QStringLiteral("numdigi"),
        QStringLiteral("datdigi"), QStringLiteral("CodCadastravel"), QStringLiteral("SituacaoBoletim"),
        QStringLiteral("nrsetctm")};
    return columns;
}

QString bulletinHousesSql()
{
    // The statement still needs :pnumbole, :poper and :pdistrito bound, as bindKey does. Rows come
    // in seqbole order, which for houseCode codes of one bulletin is letter order.
    return QStringLiteral("select ") + sprayedHouseColumns().join(QStringLiteral(", ")) + QStringLiteral(" from zk740052 where")
           + keyCondition + QStringLiteral(" order by seqbole");
}

int houseCount(db::Database &db, const BulletinKey &bulletin)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select count(*) from zk740052 where") + keyCondition);
    bindKey(q, bulletin);
    q.open();
    // count(*) returns one row even when there are no houses, so value(0, 0) is read without an
    // emptiness check.
    return q.value(0, 0).toInt();
}

int highestLetterIndex(db::Database &db, const BulletinKey &bulletin)
{
    db::Query q(db);
    // The max is taken over each code's single letter compared as text, which is alphabetical for
    // capitals. No houses give a null max and -1.
    q.setSql(QStringLiteral("select max(substr(seqbole, 2, 1)) from zk740052 where") + keyCondition);
    bindKey(q, bulletin);
    q.open();
    const QVariant letter = q.isEmpty() ? QVariant() : q.value(0, 0);
    if (letter.isNull())
        return -1;
    // The "0" prefix puts the letter at the second position houseLetterIndex reads: "C" becomes
    // "0C" and gives 2.
    return houseLetterIndex(QStringLiteral("0") + letter.toString());
}

// The server time is read once, so whichever candidate is inserted carries the same datdigi. The
// scope is the bulletin, the first callback answers the highest used letter index, and the cap is
// maxHousesPerBulletin. code holds the letter last written and is returned after the commit.
QString addHouse(db::Database &db, const BulletinKey &bulletin, const SprayedHouse &house, int user)
{
    checkRules(house);
    db::Transaction tx(db, db::Transaction::takesLocks);
    const QDateTime now = db.serverNow();
    QString code;
    // The lock serialises the bulletin's savers: the second reads the first one's letter.
    db::insertWithNextKey(
        db, houseTable, scopeOf(bulletin), [&] { return qint64(highestLetterIndex(db, bulletin)); },
        [&](qint64 letter) {
            // A letter at or past the cap is refused before anything is written.
            if (letter >= maxHousesPerBulletin)
                throw BulletinFull();
            code = houseCode(bulletin, int(letter));
            db::Query q(db);
            q.setSql(QStringLiteral(
                "insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nrsetctm, nomprop, "
                "codlogr, seqlogr, tiplogr, deslogr, numende, numapto, SituacaoBoletim, quacarg, proutil, uniborr, "
                "motirec, obsborr, numdigi, datdigi) values (:seqbole, :pnumbole, :poper, :pdistrito, :numquat, "
                ":nrsetctm, :nomprop, :codlogr, :seqlogr, :tiplogr, :deslogr, :numende, :numapto, :SituacaoBoletim, "
                ":quacarg, :proutil, :uniborr, :motirec, :obsborr, :numdigi, :datdigi)"));
            q.bind(QStringLiteral("seqbole"), code);
            bindKey(q, bulletin);
            bindHouse(q, house);
            q.bind(QStringLiteral("numdigi"), user);
            q.bind(QStringLiteral("datdigi"), now);
            q.exec();
        },
        maxHousesPerBulletin);
    tx.commit();
    return code;
}

// The house update runs through asRead and the header stamp follows in the same transaction, so
// the house change is committed only together with the stamp. The update also clears the house's
// CodCadastravel.
void alterHouse(db::Database &db, const BulletinKey &bulletin, const QString &seqbole, const SprayedHouse &house,
                int user, const db::AsRead &asRead)
{
    checkRules(house);
    db::Transaction tx(db, db::Transaction::takesLocks);
    const QDateTime now = db.serverNow();
    db::Query q(db);
    q.setSql(QStringLiteral(
        "update zk740052 set numquat = :numquat, nrsetctm = :nrsetctm, nomprop = :nomprop, codlogr = :codlogr, "
        "seqlogr = :seqlogr, tiplogr = :tiplogr, deslogr = :deslogr, numende = :numende, numapto = :numapto, "
        "SituacaoBoletim = :SituacaoBoletim, quacarg = :quacarg, proutil = :proutil, uniborr = :uniborr, "
        "motirec = :motirec, obsborr = :obsborr, CodCadastravel = null where seqbole = :seqbole and")
             + keyCondition);
    q.bind(QStringLiteral("seqbole"), seqbole.trimmed());
    bindKey(q, bulletin);
    bindHouse(q, house);
    asRead.exec(q);
    // The alteration is the bulletin's: its header is stamped, the house keeps its typist.
    db::Query header(db);
    header.setSql(QStringLiteral("update zk740051 set ModificadoPor = :puser, ModificadiEm = :pnow where") + keyCondition);
    header.bind(QStringLiteral("puser"), user);
    header.bind(QStringLiteral("pnow"), now);
    bindKey(header, bulletin);
    // A header update that touches anything other than exactly one row throws before the commit,
    // for example when the header row is gone.
    if (header.exec() != 1)
        throw db::DbError::usage(db.alias(), QStringLiteral("Boletim não encontrado."), header.sql());
    tx.commit();
}

QStringList houseColumns()
{
    // Exactly the columns alterHouse sets, CodCadastravel included, in the same order.
    return {QStringLiteral("numquat"), QStringLiteral("nrsetctm"), QStringLiteral("nomprop"),  QStringLiteral("codlogr"),
            QStringLiteral("seqlogr"), QStringLiteral("tiplogr"),  QStringLiteral("deslogr"),  QStringLiteral("numende"),
            QStringLiteral("numapto"), QStringLiteral("SituacaoBoletim"), QStringLiteral("quacarg"),
            QStringLiteral("proutil"), QStringLiteral("uniborr"),  QStringLiteral("motirec"),  QStringLiteral("obsborr"),
            QStringLiteral("CodCadastravel")};
}

// The lock is taken on the same bulletin scope that addHouse numbers in, before the highest letter
// is read. Only the highest letter passes: with A, B and C stored, "3B120" gives 1 against 2 and
// throws NotLastHouse.
void deleteLastHouse(db::Database &db, const BulletinKey &bulletin, const QString &seqbole, const db::AsRead &asRead)
{
    db::Transaction tx(db);
    db::lockTable(db, houseTable, scopeOf(bulletin));
    if (houseLetterIndex(seqbole) != highestLetterIndex(db, bulletin))
        throw NotLastHouse();
    db::Query q(db);
    q.setSql(QStringLiteral("delete from zk740052 where seqbole = :seqbole and") + keyCondition);
    q.bind(QStringLiteral("seqbole"), seqbole.trimmed());
    bindKey(q, bulletin);
    asRead.exec(q);
    tx.commit();
}

// Keeps a missing header (nullopt) apart from a header whose areabrg is null (a null QVariant).
std::optional<QVariant> bulletinArea(db::Database &db, const BulletinKey &bulletin)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select areabrg from zk740051 where") + keyCondition);
    bindKey(q, bulletin);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.value(0, 0);
}

QList<QVariant> blockSectorsInArea(db::Database &db, int nridedis, const QVariant &area, const QString &block)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select nrsetctm from zk740008 where nridedis = :pdistrito and nrideaab = :parea "
                            "and cdquactm = :pquadra"));
    q.bind(QStringLiteral("pdistrito"), nridedis);
    // area is bound as a number parsed from its trimmed text; a non-numeric area becomes 0.
    q.bind(QStringLiteral("parea"), area.toString().trimmed().toLongLong());
    q.bind(QStringLiteral("pquadra"), block);
    q.open();
    QList<QVariant> sectors;
    // Each matching row's sector is returned as read, without distinct.
    for (int row = 0; row < q.recordCount(); ++row)
        sectors << q.value(row, 0);
    return sectors;
}

// Distinct sector and area pairs for the block across the whole district, ordered by area and then
// sector.
QList<BlockPlace> blockPlacesInDistrict(db::Database &db, int nridedis, const QString &block)
{
    db::Query q(db);
    q.setSql(QStringLiteral("select distinct nrsetctm, nrideaab from zk740008 where nridedis = :pdistrito "
                            "and cdquactm = :pquadra order by nrideaab, nrsetctm"));
    q.bind(QStringLiteral("pdistrito"), nridedis);
    q.bind(QStringLiteral("pquadra"), block);
    q.open();
    QList<BlockPlace> places;
    for (int row = 0; row < q.recordCount(); ++row)
        places.append({q.value(row, 0), q.value(row, 1)});
    return places;
}

} // namespace vetra::spraying
