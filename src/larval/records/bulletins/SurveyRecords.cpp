/*
 * Reads and writes the survey bulletin tables through bound Query statements, with one group of
 * static methods per table. Each find can capture an AsRead of its columns(), and the matching
 * update or remove runs its statement through that AsRead, so it writes only to the row as read.
 * Each of the three exam saves runs the exam statement and then settleAddress in one Transaction
 * and commits last, so a throw in either step skips the commit. The remove methods test for child
 * rows first and return false before issuing any delete. ConcludedBlocks only converts its key and
 * forwards to the concluded functions.
 */
#include "larval/records/bulletins/SurveyRecords.h"

#include "larval/records/bulletins/ConcludedBlocks.h"

#include "platform/db/AsRead.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vetra::larval {

namespace {

using vetra::db::Query;

// Every statement on these tables keys on these two parameters; the names must match the :p
// placeholders the statements add.
void bindBulletin(Query &q, int survey, int number)
{
    q.bind(QStringLiteral("pnridepes"), survey);
    q.bind(QStringLiteral("pnrideati"), number);
}

// The property key is the bulletin key plus the sequence; the exam and address statements bind it
// the same way.
void bindProperty(Query &q, int survey, int bulletin, int sequence)
{
    bindBulletin(q, survey, bulletin);
    q.bind(QStringLiteral("pnrideamo"), sequence);
}

// Used only to test existence: the row's values are never read, and closing keeps the query from
// staying open after the check.
bool hasRow(Query &q)
{
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

// Shared by insert and update, which both name all eleven parameters. The typist and typing date
// come from the caller, so each update restamps them.
void bindHeader(Query &q, const SurveyBulletin &b, int typist, const QDate &typed)
{
    bindBulletin(q, b.survey, b.number);
    q.bind(QStringLiteral("pnridedis"), b.district);
    q.bind(QStringLiteral("pnrideaab"), b.area);
    q.bind(QStringLiteral("pcdauxsan"), b.agent);
    q.bind(QStringLiteral("pnridetur"), b.crew);
    q.bind(QStringLiteral("pcdsupati"), b.supervisor);
    q.bind(QStringLiteral("pnridesep"), b.week);
    q.bind(QStringLiteral("pdtreaati"), b.workDate);
    q.bind(QStringLiteral("pcddigati"), typist);
    q.bind(QStringLiteral("pdtdigati"), typed);
}

void bindExam(Query &q, const SurveyExam &e)
{
    bindProperty(q, e.survey, e.bulletin, e.sequence);
    q.bind(QStringLiteral("pnrideexa"), e.tube);
    q.bind(QStringLiteral("pnridedep"), e.deposit);
    q.bind(QStringLiteral("pnrlarexa"), e.larvae);
    // SurveyExam has no field for this column, so every exam insert and update writes 0 to it.
    q.bind(QStringLiteral("pidlocexa"), 0);
    q.bind(QStringLiteral("pnraegexa"), e.aegypti);
    q.bind(QStringLiteral("pnralbexa"), e.albopictus);
    q.bind(QStringLiteral("pnroutexa"), e.others);
}

// The address rule after an exam statement, in the caller's transaction. The address given
// replaces the one shown only as it was read; the delete when no tube is positive any more is
// the rule's own, whatever the row holds.
std::optional<vetra::db::AsRead> settleAddress(vetra::db::Database &db, int survey, int bulletin, int sequence,
                                               const std::optional<PositiveAddress> &given,
                                               const std::optional<vetra::db::AsRead> &shown)
{
    if (given) {
        Query q(db);
        // Reads the address as it stands now, without capturing it, only to compare it with what
        // the screen had.
        const bool stored = SurveyExams::address(db, survey, bulletin, sequence).has_value();
        // An address stored since none was shown, or gone since one was: another user's.
        if (stored != shown.has_value())
            throw vetra::db::DbError::rowChanged(db.alias(), QStringLiteral("zk740005"));
        // At this point stored equals shown.has_value(), so shown holds a value whenever the
        // update path dereferences it below; the update is then applied through the address as
        // read.
        if (stored) {
            q.add(QStringLiteral("update zk740005 set nridelog = :pnridelog, nrendenp = :pnrendenp, dscomenp = :pdscomenp"));
            q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
        } else {
            q.add(QStringLiteral("insert into zk740005 (nridepes,nrideati,nrideamo,nridelog,nrendenp,dscomenp)"));
            q.add(QStringLiteral("values (:pnridepes,:pnrideati,:pnrideamo,:pnridelog,:pnrendenp,:pdscomenp)"));
        }
        bindProperty(q, survey, bulletin, sequence);
        q.bind(QStringLiteral("pnridelog"), given->street);
        q.bind(QStringLiteral("pnrendenp"), given->number);
        q.bind(QStringLiteral("pdscomenp"), given->complement);
        if (stored)
            shown->exec(q);
        else
            q.exec();
    }
    // The rule reads the tubes stored in this transaction, including the statement just run. A
    // given address is therefore kept only while some tube stays positive: saving the property's
    // only tube with aegypti, albopictus and others all 0 inserts the address, then deletes it,
    // and answers nothing.
    if (SurveyExams::anyPositive(db, survey, bulletin, sequence)) {
        vetra::db::AsRead now;
        // A positive property may still have no address when none was given; the caller then gets
        // nothing.
        if (!SurveyExams::address(db, survey, bulletin, sequence, &now))
            return std::nullopt;
        return now;
    }
    Query del(db);
    del.add(QStringLiteral("delete from zk740005 where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    bindProperty(del, survey, bulletin, sequence);
    del.exec();
    return std::nullopt;
}

} // namespace

// The AsRead is taken from the current row before the fields are copied. It includes the typist
// and typing date, which SurveyBulletin does not carry, so another user's save, which always
// restamps them, counts as a change.
std::optional<SurveyBulletin> SurveyBulletins::find(vetra::db::Database &db, int survey, int number,
                                                    vetra::db::AsRead *asRead)
{
    Query q(db);
    q.add(QStringLiteral("select nridepes, nrideati, nridedis, nrideaab, cdauxsan, nridetur, cdsupati, nridesep, dtreaati,"));
    q.add(QStringLiteral("cddigati, dtdigati"));
    q.add(QStringLiteral("from zk740002 where nridepes = :pnridepes and nrideati = :pnrideati"));
    bindBulletin(q, survey, number);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, columns());
    SurveyBulletin b;
    b.survey = survey;
    b.number = number;
    b.district = q.field(QStringLiteral("nridedis")).asInt();
    b.area = q.field(QStringLiteral("nrideaab")).asInt();
    b.agent = q.field(QStringLiteral("cdauxsan")).asInt();
    b.crew = q.field(QStringLiteral("nridetur")).asInt();
    b.supervisor = q.field(QStringLiteral("cdsupati")).asInt();
    b.week = q.field(QStringLiteral("nridesep")).asInt();
    b.workDate = q.field(QStringLiteral("dtreaati")).asDate();
    return b;
}

// The AsRead comparison covers these columns, the same ones update's set list writes; the key
// columns appear only in the where clause. Keep both lists in step.
QStringList SurveyBulletins::columns()
{
    return {QStringLiteral("nridedis"), QStringLiteral("nrideaab"), QStringLiteral("cdauxsan"), QStringLiteral("nridetur"),
            QStringLiteral("cdsupati"), QStringLiteral("nridesep"), QStringLiteral("dtreaati"), QStringLiteral("cddigati"),
            QStringLiteral("dtdigati")};
}

// Answers the raw maximum as qint64; unlike nextSequence, it adds nothing to it.
qint64 SurveyBulletins::highest(vetra::db::Database &db, int survey)
{
    return vetra::db::readHighestKey(db, QStringLiteral("select max(nrideati) from zk740002 where nridepes = :pnridepes"),
                                     {{QStringLiteral("pnridepes"), survey}});
}

// A plain exec with no AsRead, since nothing was read before an insert; the number is written as
// given, not generated here.
void SurveyBulletins::insert(vetra::db::Database &db, const SurveyBulletin &bulletin, int typist, const QDate &typed)
{
    Query q(db);
    q.add(QStringLiteral("insert into zk740002 (nridepes,nrideati,nridedis,nrideaab,"));
    q.add(QStringLiteral("cdauxsan,nridetur,cdsupati,nridesep,dtreaati,cddigati,dtdigati)"));
    q.add(QStringLiteral("values (:pnridepes,:pnrideati,:pnridedis,:pnrideaab,"));
    q.add(QStringLiteral(":pcdauxsan,:pnridetur,:pcdsupati,:pnridesep,:pdtreaati,:pcddigati,:pdtdigati)"));
    bindHeader(q, bulletin, typist, typed);
    q.exec();
}

// Only the non-key columns are set, and asRead.exec runs the statement so it writes only if the
// row still matches what find read.
void SurveyBulletins::update(vetra::db::Database &db, const SurveyBulletin &bulletin, int typist, const QDate &typed,
                             const vetra::db::AsRead &asRead)
{
    Query q(db);
    q.add(QStringLiteral("update zk740002 set nridedis = :pnridedis,"));
    q.add(QStringLiteral("nrideaab = :pnrideaab, cdauxsan = :pcdauxsan, nridetur = :pnridetur,"));
    q.add(QStringLiteral("cdsupati = :pcdsupati, nridesep = :pnridesep, dtreaati = :pdtreaati, cddigati = :pcddigati,"));
    q.add(QStringLiteral("dtdigati = :pdtdigati"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati"));
    bindHeader(q, bulletin, typist, typed);
    asRead.exec(q);
}

bool SurveyBulletins::hasProperties(vetra::db::Database &db, int survey, int number)
{
    Query q(db);
    q.add(QStringLiteral("select nrideamo from zk740003 where nridepes = :pnridepes and nrideati = :pnrideati"));
    bindBulletin(q, survey, number);
    return hasRow(q);
}

// If any property is present, it returns false before a delete is issued; otherwise the delete
// goes through the as-read row, so a row changed since find throws instead.
bool SurveyBulletins::remove(vetra::db::Database &db, int survey, int number, const vetra::db::AsRead &asRead)
{
    if (hasProperties(db, survey, number))
        return false;
    Query q(db);
    q.add(QStringLiteral("delete from zk740002 where nridepes = :pnridepes and nrideati = :pnrideati"));
    bindBulletin(q, survey, number);
    asRead.exec(q);
    return true;
}

// Text columns are trimmed on reading, so block comes back without the padding it is stored with.
std::optional<SurveyProperty> SurveyProperties::find(vetra::db::Database &db, int survey, int bulletin, int sequence,
                                                     vetra::db::AsRead *asRead)
{
    Query q(db);
    q.add(QStringLiteral("select cdquactm, tpuniamo, tpexiamo from zk740003"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    bindProperty(q, survey, bulletin, sequence);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, columns());
    SurveyProperty p;
    p.survey = survey;
    p.bulletin = bulletin;
    p.sequence = sequence;
    p.block = q.field(QStringLiteral("cdquactm")).asString().trimmed();
    p.unitType = q.field(QStringLiteral("tpuniamo")).asString().trimmed();
    p.sample = q.field(QStringLiteral("tpexiamo")).asString().trimmed();
    return p;
}

QStringList SurveyProperties::columns()
{
    return {QStringLiteral("cdquactm"), QStringLiteral("tpuniamo"), QStringLiteral("tpexiamo")};
}

// Gaps are not reused: with sequences 1, 2 and 5 stored, the next is 6, and with none it is 1. The
// qint64 maximum is narrowed to int.
int SurveyProperties::nextSequence(vetra::db::Database &db, int survey, int bulletin)
{
    return int(vetra::db::readHighestKey(
               db, QStringLiteral("select max(nrideamo) from zk740003 where nridepes = :pnridepes and nrideati = :pnrideati"),
               {{QStringLiteral("pnridepes"), survey}, {QStringLiteral("pnrideati"), bulletin}}))
        + 1;
}

void SurveyProperties::insert(vetra::db::Database &db, const SurveyProperty &p)
{
    Query q(db);
    q.add(QStringLiteral("insert into zk740003 (nridepes,nrideati,nrideamo,cdquactm,tpuniamo,tpexiamo)"));
    // The block goes in through the placeholder :pnridequa although the column is cdquactm; update
    // uses the same placeholder name.
    q.add(QStringLiteral("values (:pnridepes,:pnrideati,:pnrideamo,:pnridequa,:ptpuniamo,:ptpexiamo)"));
    bindProperty(q, p.survey, p.bulletin, p.sequence);
    q.bind(QStringLiteral("pnridequa"), p.block);
    q.bind(QStringLiteral("ptpuniamo"), p.unitType);
    q.bind(QStringLiteral("ptpexiamo"), p.sample);
    q.exec();
}

// Writes the three columns that columns() lists, through the as-read row.
void SurveyProperties::update(vetra::db::Database &db, const SurveyProperty &p, const vetra::db::AsRead &asRead)
{
    Query q(db);
    q.add(QStringLiteral("update zk740003 set cdquactm = :pnridequa, tpuniamo = :ptpuniamo, tpexiamo = :ptpexiamo"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    bindProperty(q, p.survey, p.bulletin, p.sequence);
    q.bind(QStringLiteral("pnridequa"), p.block);
    q.bind(QStringLiteral("ptpuniamo"), p.unitType);
    q.bind(QStringLiteral("ptpexiamo"), p.sample);
    asRead.exec(q);
}

// An address row counts as a child too, so a property with an address but no exam rows is kept.
// The address is read only when no exam row turns up.
bool SurveyProperties::hasExams(vetra::db::Database &db, int survey, int bulletin, int sequence)
{
    Query q(db);
    q.add(QStringLiteral("select nrideexa from zk740004"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    bindProperty(q, survey, bulletin, sequence);
    return hasRow(q) || SurveyExams::address(db, survey, bulletin, sequence).has_value();
}

bool SurveyProperties::remove(vetra::db::Database &db, int survey, int bulletin, int sequence,
                              const vetra::db::AsRead &asRead)
{
    if (hasExams(db, survey, bulletin, sequence))
        return false;
    Query q(db);
    q.add(QStringLiteral("delete from zk740003 where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    bindProperty(q, survey, bulletin, sequence);
    asRead.exec(q);
    return true;
}

// Searches every bulletin of the survey, since the bulletin number is not in the condition; block
// is compared as given.
bool SurveyProperties::blockWorked(vetra::db::Database &db, int survey, const QString &block)
{
    Query q(db);
    q.add(QStringLiteral("select nrideati from zk740003 where nridepes = :pnridepes and cdquactm = :pcdquactm"));
    q.bind(QStringLiteral("pnridepes"), survey);
    q.bind(QStringLiteral("pcdquactm"), block);
    return hasRow(q);
}

namespace {

// Casts the int kind to CampaignKind without a check here and carries the other four parts over
// unchanged.
ConcludedBlock concludedKey(const ConcludedBlockKey &key)
{
    return {static_cast<CampaignKind>(key.kind), key.campaign, key.district, key.area, key.block};
}

} // namespace

// Each of these methods converts the key and forwards it; exists only tests whether the register's
// find answers a row.
bool ConcludedBlocks::exists(vetra::db::Database &db, const ConcludedBlockKey &key)
{
    return concluded::find(db, concludedKey(key)).has_value();
}

bool ConcludedBlocks::conclude(vetra::db::Database &db, const ConcludedBlockKey &key, const QDate &date)
{
    return concluded::conclude(db, concludedKey(key), date);
}

void ConcludedBlocks::reopen(vetra::db::Database &db, const ConcludedBlockKey &key)
{
    concluded::reopen(db, concludedKey(key));
}

bool ConcludedBlocks::inRegister(vetra::db::Database &db, int area, const QString &block)
{
    return concluded::inRegister(db, area, block);
}

// idlocexa is read into the AsRead but not into SurveyExam; since update writes 0 there, the
// as-read comparison still covers it.
std::optional<SurveyExam> SurveyExams::find(vetra::db::Database &db, int survey, int bulletin, int sequence, int tube,
                                           vetra::db::AsRead *asRead)
{
    Query q(db);
    q.add(QStringLiteral("select nridedep, nrlarexa, idlocexa, nraegexa, nralbexa, nroutexa from zk740004"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    q.add(QStringLiteral("and nrideexa = :pnrideexa"));
    bindProperty(q, survey, bulletin, sequence);
    q.bind(QStringLiteral("pnrideexa"), tube);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, columns());
    SurveyExam e;
    e.survey = survey;
    e.bulletin = bulletin;
    e.sequence = sequence;
    e.tube = tube;
    e.deposit = q.field(QStringLiteral("nridedep")).asInt();
    e.larvae = q.field(QStringLiteral("nrlarexa")).asInt();
    e.aegypti = q.field(QStringLiteral("nraegexa")).asInt();
    e.albopictus = q.field(QStringLiteral("nralbexa")).asInt();
    e.others = q.field(QStringLiteral("nroutexa")).asInt();
    return e;
}

QStringList SurveyExams::columns()
{
    return {QStringLiteral("nridedep"), QStringLiteral("nrlarexa"), QStringLiteral("idlocexa"), QStringLiteral("nraegexa"),
            QStringLiteral("nralbexa"), QStringLiteral("nroutexa")};
}

QStringList SurveyExams::addressColumns()
{
    return {QStringLiteral("nridelog"), QStringLiteral("nrendenp"), QStringLiteral("dscomenp")};
}

// Serves as an existence check for settleAddress and hasExams and, with asRead, yields the capture
// that settleAddress answers after each save.
std::optional<PositiveAddress> SurveyExams::address(vetra::db::Database &db, int survey, int bulletin, int sequence,
                                                    vetra::db::AsRead *asRead)
{
    Query q(db);
    q.add(QStringLiteral("select nridelog, nrendenp, dscomenp from zk740005"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    bindProperty(q, survey, bulletin, sequence);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    if (asRead)
        *asRead = vetra::db::AsRead::fromCurrentRow(q, addressColumns());
    return PositiveAddress{q.field(QStringLiteral("nridelog")).asInt(), q.field(QStringLiteral("nrendenp")).asInt(),
                           q.field(QStringLiteral("dscomenp")).asString().trimmed()};
}

// The exam row is inserted before the address rule runs, so anyPositive already sees the new
// tube's counts.
std::optional<vetra::db::AsRead> SurveyExams::insert(vetra::db::Database &db, const SurveyExam &exam, const std::optional<PositiveAddress> &address,
                         const std::optional<vetra::db::AsRead> &addressShown)
{
    vetra::db::Transaction tx(db);
    Query q(db);
    q.add(QStringLiteral("insert into zk740004 (nridepes,nrideati,nrideamo,nrideexa,nridedep,"));
    q.add(QStringLiteral("nrlarexa,idlocexa,nraegexa,nralbexa,nroutexa)"));
    q.add(QStringLiteral("values (:pnridepes,:pnrideati,:pnrideamo,:pnrideexa,"));
    q.add(QStringLiteral(":pnridedep,:pnrlarexa,:pidlocexa,:pnraegexa,:pnralbexa,:pnroutexa)"));
    bindExam(q, exam);
    q.exec();
    auto kept = settleAddress(db, exam.survey, exam.bulletin, exam.sequence, address, addressShown);
    tx.commit();
    return kept;
}

// Two separate guards apply: examAsRead for the tube row and addressShown for the address row. A
// mismatch in either throws before the commit.
std::optional<vetra::db::AsRead> SurveyExams::update(vetra::db::Database &db, const SurveyExam &exam, const std::optional<PositiveAddress> &address,
                         const vetra::db::AsRead &examAsRead, const std::optional<vetra::db::AsRead> &addressShown)
{
    vetra::db::Transaction tx(db);
    Query q(db);
    q.add(QStringLiteral("update zk740004 set nridedep = :pnridedep, nrlarexa = :pnrlarexa, idlocexa = :pidlocexa,"));
    q.add(QStringLiteral("nraegexa = :pnraegexa, nralbexa = :pnralbexa, nroutexa = :pnroutexa"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    q.add(QStringLiteral("and nrideexa = :pnrideexa"));
    bindExam(q, exam);
    examAsRead.exec(q);
    auto kept = settleAddress(db, exam.survey, exam.bulletin, exam.sequence, address, addressShown);
    tx.commit();
    return kept;
}

// No address is given, so only the delete half of the rule can act: removing the last tube with a
// count above 0 also deletes the property's address.
std::optional<vetra::db::AsRead> SurveyExams::remove(vetra::db::Database &db, int survey, int bulletin, int sequence, int tube,
                         const vetra::db::AsRead &examAsRead)
{
    vetra::db::Transaction tx(db);
    Query q(db);
    q.add(QStringLiteral("delete from zk740004"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    q.add(QStringLiteral("and nrideexa = :pnrideexa"));
    bindProperty(q, survey, bulletin, sequence);
    q.bind(QStringLiteral("pnrideexa"), tube);
    examAsRead.exec(q);
    auto kept = settleAddress(db, survey, bulletin, sequence, std::nullopt, std::nullopt);
    tx.commit();
    return kept;
}

// The larvae count (nrlarexa) is not tested: a tube with 4 larvae and 0 in all three species
// counts is not positive.
bool SurveyExams::anyPositive(vetra::db::Database &db, int survey, int bulletin, int sequence)
{
    Query q(db);
    q.add(QStringLiteral("select nrideexa from zk740004"));
    q.add(QStringLiteral("where nridepes = :pnridepes and nrideati = :pnrideati and nrideamo = :pnrideamo"));
    q.add(QStringLiteral("and (nraegexa > 0 or nralbexa > 0 or nroutexa > 0)"));
    bindProperty(q, survey, bulletin, sequence);
    return hasRow(q);
}

// Answers an empty string both when no row matches and when the stored name is blank.
QString SurveyNames::staff(vetra::db::Database &db, int code, int district)
{
    Query q(db);
    q.add(QStringLiteral("select nmauxsan from zk740006 where cdauxsan = :pcdauxsan and nridedis = :pnridedis"));
    q.bind(QStringLiteral("pcdauxsan"), code);
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("nmauxsan")).asString().trimmed();
}

QString SurveyNames::area(vetra::db::Database &db, int area, int district)
{
    Query q(db);
    q.add(QStringLiteral("select dsideaab from zk740030 where nrideaab = :pnrideaab and nridedis = :pnridedis"));
    q.bind(QStringLiteral("pnrideaab"), area);
    q.bind(QStringLiteral("pnridedis"), district);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("dsideaab")).asString().trimmed();
}

// Unlike staff and area, the optional tells an unregistered week apart from a registered one with
// a blank label, which comes back as an empty string.
std::optional<QString> SurveyNames::weekLabel(vetra::db::Database &db, int week, int year)
{
    Query q(db);
    q.add(QStringLiteral("select dsidesep from zk740007 where nridesep = :pnridesep and nrideano = :pnrideano"));
    q.bind(QStringLiteral("pnridesep"), week);
    q.bind(QStringLiteral("pnrideano"), year);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(QStringLiteral("dsidesep")).asString().trimmed();
}

} // namespace vetra::larval
