/*
 * Seeds a database with demonstration field data in a single locking transaction. The data covers
 * coverage areas and blocks, field staff, collar stock, the exam quota ledger and table,
 * epidemiological weeks, field exam typing, the laudo's signers and the spraying categories. Each
 * installer first checks whether its rows are already there and returns false, zero or an empty
 * list if they are, so running install again adds nothing. install locks every demo team's stock,
 * runs the installers in a fixed order, commits, and only then turns the counts into the messages
 * it returns. Lookups go through the small Query helpers at the top.
 */
#include "app/FieldDemoData.h"

#include "collars/records/StockMove.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_results/records/config/DistrictMethods.h"
#include "shell/records/StaffSignatures.h"
#include "registers/records/territory/EpiWeek.h"
#include "spraying/records/bulletins/SprayingBulletins.h"

#include "platform/db/Database.h"
#include "platform/db/LockTable.h"
#include "platform/db/NextKey.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QVariantMap>
#include <algorithm>
#include <stdexcept>

namespace vetra::app {

namespace {

// Binds each map entry under its own key. A placeholder written ":pdistrito" in the SQL is
// therefore bound from the key "pdistrito".
void bindAll(db::Query &q, const QString &sql, const QVariantMap &values)
{
    q.setSql(sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
}

// For statements that return no rows: inserts and updates.
void run(db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    db::Query q(db);
    bindAll(q, sql, values);
    q.exec();
}

// Returns column 0 of row 0. With no rows it returns a null QVariant, and callers read that as
// "absent".
QVariant first(db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    db::Query q(db);
    bindAll(q, sql, values);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

// True as soon as the query returns any row. The selects pass "select 1", so only the presence of
// a row counts.
bool exists(db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    db::Query q(db);
    bindAll(q, sql, values);
    q.open();
    return !q.isEmpty();
}

// A catalogue row the schema ships; its absence is a broken schema, not a demo choice.
int catalogueKey(db::Database &db, const QString &sql, const QString &name)
{
    // A null result means the row was not found, so the lookup throws instead of returning 0.
    const QVariant key = first(db, sql, {{QStringLiteral("pnome"), name}});
    if (key.isNull())
        throw std::runtime_error(QStringLiteral("catálogo sem \"%1\"").arg(name).toStdString());
    return key.toInt();
}

// The user recorded as the inserter of a district's rows. District 3000, for example, gives user
// 3001.
int demoUser(int district)
{
    return district + 1;
}

// The thousands digit. District 3000 gives 3, which is used as the blocks' sector and as the staff
// unit.
int districtDigit(int district)
{
    return district / 1000;
}

// One coverage area: the district's first area of the standard street database, under the same
// code and name in both databases, since bulletins record the code and the laudo reads the name
// from the standard database; and its blocks along one sector.
bool installArea(db::Database &db, int district, const QDateTime &now)
{
    // One area per district. If the district already has any area, nothing is added, and the false
    // return keeps the count in install unchanged.
    if (exists(db, QStringLiteral("select 1 from zk740030 where nridedis = :pdistrito"), {{QStringLiteral("pdistrito"), district}}))
        return false;
    const int digit = districtDigit(district);
    const int area = FieldDemoData::areaOf(district);
    // The name comes from the padrao street database. If the area is missing there, the install
    // stops with an error rather than inventing a name.
    const QVariant name = first(db, QStringLiteral("select DES_AREA_ABRN from padrao.AreaAbrang where COD_AREA_ABRN = :parea"),
                                {{QStringLiteral("parea"), area}});
    if (name.isNull())
        throw std::runtime_error(QStringLiteral("base padrão sem a área de abrangência %1").arg(area).toStdString());
    // The name is trimmed and cut to 40 characters. The old code is the area number as text.
    run(db,
        QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab, nrantaab, tmideaab) "
                       "values (:pdistrito, :parea, :pnome, :pantigo, :ptamanho)"),
        {{QStringLiteral("pdistrito"), district},
         {QStringLiteral("parea"), area},
         {QStringLiteral("pnome"), name.toString().trimmed().left(40)},
         {QStringLiteral("pantigo"), QString::number(area)},
         {QStringLiteral("ptamanho"), 1.5}});
    // Block numbers are zero-padded to five digits, so block 7 becomes "00007".
    for (int block = 1; block <= FieldDemoData::blocksPerArea; ++block) {
        // Residential, active, consolidated; the number as the block register pads it.
        run(db,
            QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm, InseridoPor, InseridoEm, "
                           "id_Zk740008_Tipo, id_zk740008_Status, id_zk740008_ciclo_vida_quadra) "
                           "values (:pdistrito, :parea, :psetor, :pquadra, :pusuario, :pem, 1, 1, 3)"),
            {{QStringLiteral("pdistrito"), district},
             {QStringLiteral("parea"), area},
             {QStringLiteral("psetor"), digit},
             {QStringLiteral("pquadra"), QStringLiteral("%1").arg(block, 5, 10, QLatin1Char('0'))},
             {QStringLiteral("pusuario"), demoUser(district)},
             {QStringLiteral("pem"), now}});
    }
    return true;
}

// Field staff as the staff register keeps them: active, not blocked, no password of their own.
bool installStaff(db::Database &db, int code, int district, const QString &name, const QDateTime &now)
{
    // Staff codes are unique. An existing code, even in another district, skips the insert.
    if (exists(db, QStringLiteral("select 1 from zk740006 where cdauxsan = :pcod"), {{QStringLiteral("pcod"), code}}))
        return false;
    // The same :pnome fills both name columns. The district digit goes into Distrito.
    run(db,
        QStringLiteral("insert into zk740006 (cdauxsan, nmauxsan, Nome, tpvinsan, nridedis, Distrito, cdatisan, "
                       "Controle, Bloqueado, InseridoPor, InseridoEm) values (:pcod, :pnome, :pnome, :pvinculo, "
                       ":pdistrito, :punidade, :pperfil, 'A', '0', :pusuario, :pem)"),
        {{QStringLiteral("pcod"), code},
         {QStringLiteral("pnome"), name},
         {QStringLiteral("pvinculo"), QStringLiteral("EFETIVO")},
         {QStringLiteral("pdistrito"), district},
         {QStringLiteral("punidade"), districtDigit(district)},
         {QStringLiteral("pperfil"), QStringLiteral("OPE")},
         {QStringLiteral("pusuario"), demoUser(district)},
         {QStringLiteral("pem"), now}});
    return true;
}

// The leader's team gets its collars as an adjustment, so the journal explains the balance.
bool installCollars(db::Database &db, int district, const QDate &today)
{
    // Skipped when the leader's team already has a balance row in that district.
    const int leader = FieldDemoData::teamLeader(district);
    if (exists(db, QStringLiteral("select 1 from coleira_saldo where nridedis = :pdistrito and cdauxsan = :plider"),
               {{QStringLiteral("pdistrito"), district}, {QStringLiteral("plider"), leader}}))
        return false;
    const int n = FieldDemoData::readyCollarsPerSize;
    // The same ready count goes to each of the three sizes.
    collars::applyStockOperation(db, collars::teamAdjustment(district, leader, {n, n, n}, today,
                                                             QStringLiteral("Estoque inicial da demonstração."),
                                                             demoUser(district)));
    return true;
}

// Gives the highest ledger id so far. insertWithNextKey receives it as the reader it uses to
// choose each new row's key.
qint64 nextQuotaRow(db::Database &db)
{
    return db::readHighestKey(db, QStringLiteral("select max(id_laboratorio_cota) from laboratorio_cota"));
}

void insertQuotaRow(db::Database &db, int unit, const QVariant &numinca, int month, int quantity, qint64 movement,
                    int line, const QString &operation, const QVariant &operationUnit, int user, const QDateTime &now)
{
    // No scope values are passed, so the key is drawn from the whole table.
    db::insertWithNextKey(db, QStringLiteral("laboratorio_cota"), {}, [&] { return nextQuotaRow(db); }, [&](qint64 key) {
        run(db,
            QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota, "
                           "inserido_por, inserido_em, transacao, linha_transacao, operacao, nridedis_operacao) values "
                           "(:pid, :punidade, :pinca, :pmes, :pqt, :pusuario, :pem, :ptransacao, :plinha, :poperacao, "
                           ":punidadeoperacao)"),
            {{QStringLiteral("pid"), key},
             {QStringLiteral("punidade"), unit},
             {QStringLiteral("pinca"), numinca},
             {QStringLiteral("pmes"), month},
             {QStringLiteral("pqt"), quantity},
             {QStringLiteral("pusuario"), user},
             {QStringLiteral("pem"), now},
             {QStringLiteral("ptransacao"), movement},
             {QStringLiteral("plinha"), line},
             {QStringLiteral("poperacao"), operation},
             {QStringLiteral("punidadeoperacao"), operationUnit}});
    });
}

// The ledger as the quota control writes it: per month the laboratory books the total into its
// pool (mirrored on the central level), then hands each district its share.
bool installQuota(db::Database &db, const QVariant &numinca, const QDateTime &now)
{
    // A null inquiry means no inquiry exists for the year, so there is nothing to attach the
    // ledger to. An inquiry that already has rows is left as it is.
    if (numinca.isNull()
        || exists(db, QStringLiteral("select 1 from laboratorio_cota where numinca = :pinca"), {{QStringLiteral("pinca"), numinca}}))
        return false;
    // The table is locked before the highest transaction number is read. The numbers handed out
    // below are then read and used under the same lock.
    db::lockTable(db, QStringLiteral("laboratorio_cota"));
    qint64 movement = db::readHighestKey(db, QStringLiteral("select max(transacao) from laboratorio_cota"));
    const QList<int> districts = FieldDemoData::districts();
    // With the nine districts, this is nine times the monthly share.
    const int total = FieldDemoData::monthlyQuota * int(districts.size());
    const int laboratoryUser = FieldDemoData::laboratoryUser();
    const QString credit = QStringLiteral("CREDITO");
    const QString debit = QStringLiteral("DEBITO");
    // Each month writes one two-line movement, crediting the pool and debiting the central level.
    // It then writes one two-line movement per district, crediting the district and debiting the
    // pool by a negative amount. That is 10 movements and 20 rows a month, or 120 and 240 over the
    // year.
    for (int month = 1; month <= 12; ++month) {
        ++movement;
        insertQuotaRow(db, lab_intake::laboratoryPool, numinca, month, total, movement, 1, credit, {}, laboratoryUser, now);
        insertQuotaRow(db, lab_intake::centralLevel, numinca, month, total, movement, 2, debit, {}, laboratoryUser, now);
        for (int district : districts) {
            ++movement;
            insertQuotaRow(db, district, numinca, month, FieldDemoData::monthlyQuota, movement, 1, credit, district,
                           laboratoryUser, now);
            insertQuotaRow(db, lab_intake::laboratoryPool, numinca, month, -FieldDemoData::monthlyQuota, movement, 2,
                           debit, {}, laboratoryUser, now);
        }
    }
    return true;
}

// The monthly quota table of the inquiry, one row per month of its year with the same share per
// district as the ledger, so the quota charts have figures to draw.
bool installQuotaTable(db::Database &db, const QVariant &numinca, int year, const QDateTime &now)
{
    // The same guard as the ledger: the table is written only for an inquiry that exists and has
    // no rows yet.
    if (numinca.isNull()
        || exists(db, QStringLiteral("select 1 from zk740047 where numinca = :pinca"), {{QStringLiteral("pinca"), numinca}}))
        return false;
    const QList<int> districts = FieldDemoData::districts();
    QStringList columns, values;
    // Shared across the months. Only pmes and pcod are overwritten inside the loop.
    QVariantMap binds{{QStringLiteral("pinca"), numinca},
                      {QStringLiteral("pano"), year},
                      {QStringLiteral("ptotal"), FieldDemoData::monthlyQuota * int(districts.size())},
                      {QStringLiteral("pusuario"), FieldDemoData::laboratoryUser()},
                      {QStringLiteral("pem"), now}};
    // One column and placeholder per district: cota1000 with :pcota1000, up to cota9000.
    for (int district : districts) {
        columns << QStringLiteral("cota%1").arg(district);
        values << QStringLiteral(":pcota%1").arg(district);
        binds.insert(QStringLiteral("pcota%1").arg(district), FieldDemoData::monthlyQuota);
    }
    // cotaCCZ is written as 0. %1 and %2 receive the column and placeholder lists in the same
    // order.
    const QString sql = QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno, cotaCCZ, CotaTotal, "
                                       "InseridoPor, InseridoEm, %1) values (:pcod, :pinca, :pmes, :pano, 0, :ptotal, "
                                       ":pusuario, :pem, %2)")
                            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    for (int month = 1; month <= 12; ++month) {
        // The month is bound as text.
        binds.insert(QStringLiteral("pmes"), QString::number(month));
        // Scoped by the inquiry, so CodigoCota counts from that inquiry's own highest code.
        db::insertWithNextKey(
            db, QStringLiteral("zk740047"), {numinca},
            [&] {
                return db::readHighestKey(db, QStringLiteral("select max(CodigoCota) from zk740047 where numinca = :pinca"),
                                          {{QStringLiteral("pinca"), numinca}});
            },
            [&](qint64 key) {
                binds.insert(QStringLiteral("pcod"), key);
                run(db, sql, binds);
            });
    }
    return true;
}

// Epidemiological weeks run Sunday to Saturday; week 1 is the first with four days in the year.
int installWeeks(db::Database &db, int year)
{
    // Any existing week, of any year, skips the whole calendar.
    if (exists(db, QStringLiteral("select 1 from zk740007")))
        return 0;
    // January 4 always lies in week 1.
    const QDate fourth(year, 1, 4);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and % 7 turns Sunday into 0. This gives the
    // Sunday on or before January 4. When January 4 is a Saturday (6), the start is six days
    // earlier, in late December.
    QDate start = fourth.addDays(-(fourth.dayOfWeek() % 7));
    int number = 0;
    // A week belongs to the year while its Wednesday does. The loop ends at the first week whose
    // Wednesday falls in the next year.
    for (; start.addDays(3).year() == year; start = start.addDays(7)) {
        ++number;
        registers::EpiWeek week;
        week.year = year;
        week.number = number;
        week.first = start;
        week.last = start.addDays(6);
        // Bulletins copy the label into their eleven-character week column.
        week.label = QStringLiteral("SE %1/%2").arg(number, 2, 10, QLatin1Char('0')).arg(year);
        // A true return means the week overlaps one already stored. The throw stops install before
        // it commits.
        if (registers::EpiWeek::insertUnlessOverlapping(db, week))
            throw std::runtime_error("semana epidemiológica sobreposta");
    }
    return number;
}

// District 1000 types its exams: whole blood takes the rapid test in the district, a batch of it
// is released there until the end of next year, and the test may answer "NR".
QStringList installFieldExams(db::Database &db, const QDate &today, const QDateTime &now)
{
    // Each catalogue lookup throws if its name is missing.
    const int district = FieldDemoData::examDistrict();
    const QString methodSql = QStringLiteral("select id_tipo_metodo_exame from tipo_metodo_exame where nome = :pnome");
    const int method = catalogueKey(db, methodSql, QStringLiteral("DPP"));
    const int material = catalogueKey(db, QStringLiteral("select id_tipo_amostra from tipo_amostra where nome = :pnome"),
                                      QStringLiteral("Sangue Total (DPP)"));
    const int notPerformed = catalogueKey(db, QStringLiteral("select Id_Tipo_resultado from tipo_resultado where nome = :pnome"),
                                          QStringLiteral("NR"));
    QStringList done;
    // Saved as the district-methods register saves them: the material's methods already linked
    // stay, the rapid test joins them.
    const bool typing = lab_results::DistrictMethods::typesResults(db, district);
    // The set holds distinct ids, so adding the method again cannot duplicate it.
    QSet<qint64> linked = lab_results::DistrictMethods::linked(db, district, material);
    // Saved when the district does not type results yet, or when the rapid test is not linked. The
    // ids are saved in ascending order, with typing switched on.
    if (!typing || !linked.contains(method)) {
        linked << method;
        QList<qint64> sorted(linked.cbegin(), linked.cend());
        std::sort(sorted.begin(), sorted.end());
        QList<QVariant> methods;
        for (qint64 m : sorted)
            methods << m;
        lab_results::DistrictMethods::save(db, district, true, material, methods);
    }
    // Reported only when typing was turned on by this call.
    if (!typing)
        done << QStringLiteral("Distrito %1 digita exames de campo").arg(district);
    const QVariantMap result{{QStringLiteral("presultado"), notPerformed}, {QStringLiteral("pmetodo"), method}};
    // The "NR" answer is linked to the method only once.
    if (!exists(db, QStringLiteral("select 1 from Tipo_resultado_Tipo_metodo_exame where Id_Tipo_resultado = :presultado "
                                   "and id_tipo_metodo_exame = :pmetodo"),
                result)) {
        run(db, QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                               "values (:presultado, :pmetodo)"),
            result);
    }
    // One batch per year, named with the year.
    const QString batchNumber = QStringLiteral("DPP-DEMO-%1").arg(today.year());
    if (!exists(db, QStringLiteral("select 1 from lote_exame where Numero_lote = :plote"), {{QStringLiteral("plote"), batchNumber}})) {
        // insertWithNextKey returns the key it used, and that key links the batch to the district.
        const qint64 batch = db::insertWithNextKey(
            db, QStringLiteral("lote_exame"), {},
            [&] { return db::readHighestKey(db, QStringLiteral("select max(Id_lote_exame) from lote_exame")); },
            [&](qint64 key) {
                run(db,
                    QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade, Nome_fabricante, "
                                   "id_tipo_metodo_exame, Inserido_em, Inserido_por, ind_inativo) values (:pid, :plote, "
                                   ":pvalidade, :pfabricante, :pmetodo, :pem, :pusuario, 'NAO')"),
                    {{QStringLiteral("pid"), key},
                     {QStringLiteral("plote"), batchNumber},
                     {QStringLiteral("pvalidade"), QDateTime(QDate(today.year() + 1, 12, 31), QTime(23, 59, 59))},
                     {QStringLiteral("pfabricante"), QStringLiteral("FABRICANTE DEMONSTRAÇÃO")},
                     {QStringLiteral("pmetodo"), method},
                     {QStringLiteral("pem"), now},
                     {QStringLiteral("pusuario"), FieldDemoData::laboratoryUser()}});
            });
        run(db, QStringLiteral("insert into lote_exame_distrito (id_lote_exame, NumDistrito) values (:plote, :pdistrito)"),
            {{QStringLiteral("plote"), batch}, {QStringLiteral("pdistrito"), district}});
        done << QStringLiteral("Lote de kit %1 liberado ao distrito %2").arg(batchNumber).arg(district);
    }
    return done;
}

// A hand-drawn-looking signature, made here so the demo ships no picture.
QByteArray demoSignature()
{
    // A 240 by 80 white canvas with a dark blue stroke.
    QImage image(240, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(20, 30, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath stroke;
        stroke.moveTo(15, 55);
        stroke.cubicTo(35, 5, 55, 75, 75, 35);
        stroke.cubicTo(90, 10, 105, 60, 125, 40);
        stroke.cubicTo(145, 20, 160, 65, 185, 30);
        stroke.cubicTo(200, 15, 215, 45, 228, 38);
        p.drawPath(stroke);
        p.drawLine(QPointF(30, 66), QPointF(210, 62));
    }
    // Encoded as PNG into memory, never to disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the laboratory report prints of its people: the laboratory user who releases results
// signs with a name, council, title and signature picture, and a central staff row is the
// laboratory's technical lead.
QStringList installLaudoStaff(db::Database &db, const QDateTime &now)
{
    QStringList done;
    const int releaser = FieldDemoData::laboratoryUser();
    const QVariantMap key{{QStringLiteral("pcod"), releaser}};
    // Runs only while the council code is null, so a second install does not overwrite it. A
    // missing council name throws.
    if (exists(db, QStringLiteral("select 1 from zk740006 where cdauxsan = :pcod and CodigoConselho is null"), key)) {
        run(db,
            QStringLiteral("update zk740006 set Nome = :pnome, Id_conselho = :pconselho, CodigoConselho = :pcodigo, "
                           "Escolaridade = :pescolaridade where cdauxsan = :pcod"),
            {{QStringLiteral("pcod"), releaser},
             {QStringLiteral("pnome"), QStringLiteral("HELENA MARQUES (DEMO)")},
             {QStringLiteral("pconselho"), catalogueKey(db, QStringLiteral("select Id_conselho from conselho where Nome = :pnome"),
                                                        QStringLiteral("CONSELHO REGIONAL DE MEDICINA VETERINÁRIA"))},
             {QStringLiteral("pcodigo"), QStringLiteral("CRMV 0001-DEMO")},
             {QStringLiteral("pescolaridade"), QStringLiteral("MÉDICA VETERINÁRIA")}});
        done << QStringLiteral("Usuário do laboratório %1 com nome, conselho e formação para o laudo").arg(releaser);
    }
    // With no staff row for the releaser, the unit is null and no signature is stored.
    const QVariant unit = first(db, QStringLiteral("select nridedis from zk740006 where cdauxsan = :pcod"), key);
    if (!unit.isNull()
        && !exists(db, QStringLiteral("select 1 from assinatura where cdauxsan = :pcod and nridedis = :pdistrito"),
                   {{QStringLiteral("pcod"), releaser}, {QStringLiteral("pdistrito"), unit}})) {
        shell::StaffSignatures::replace(db, unit.toInt(), releaser, demoSignature(), std::nullopt);
        done << QStringLiteral("Assinatura digital do usuário do laboratório %1").arg(releaser);
    }
    // Looks for any unit-0 staff row with a council code marked as technical lead. If none exists,
    // it adds one.
    if (!exists(db, QStringLiteral("select 1 from zk740006 where nridedis = 0 and CodigoConselho is not null and "
                                   "ResponsavelTecnico = :psim"),
                {{QStringLiteral("psim"), QStringLiteral("SIM")}})) {
        const int lead = FieldDemoData::technicalLead();
        // installStaff skips the insert when the code already exists. The update below then runs
        // either way.
        installStaff(db, lead, 0, QStringLiteral("RESPONSÁVEL TÉCNICO DEMO"), now);
        run(db,
            QStringLiteral("update zk740006 set Id_conselho = :pconselho, CodigoConselho = :pcodigo, ResponsavelTecnico = :psim, "
                           "Escolaridade = :pescolaridade where cdauxsan = :pcod"),
            {{QStringLiteral("pcod"), lead},
             {QStringLiteral("pconselho"), catalogueKey(db, QStringLiteral("select Id_conselho from conselho where Nome = :pnome"),
                                                        QStringLiteral("CONSELHO REGIONAL DE BIOMEDICINA"))},
             {QStringLiteral("pcodigo"), QStringLiteral("CRBM 0002-DEMO")},
             {QStringLiteral("psim"), QStringLiteral("SIM")},
             {QStringLiteral("pescolaridade"), QStringLiteral("BIOMÉDICO")}});
        done << QStringLiteral("Responsável técnico do laboratório: %1").arg(lead);
    }
    return done;
}

// The spraying bulletins' categories, every one active, when the register has none.
int installSprayingCategories(db::Database &db, const QDateTime &now)
{
    // Categories are added only into an empty register.
    if (exists(db, QStringLiteral("select 1 from Borrifacao_Categoria")))
        return 0;
    int added = 0;
    // Each name gets its own next key.
    for (const QString &name : spraying::categoryNames()) {
        db::insertWithNextKey(
            db, QStringLiteral("Borrifacao_Categoria"), {},
            [&] { return db::readHighestKey(db, QStringLiteral("select max(id_Borrifacao_Categoria) from Borrifacao_Categoria")); },
            [&](qint64 key) {
                run(db,
                    QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome, ind_ativacao, "
                                   "inseridoEm) values (:pcod, :pnome, 'ATIVO', :pem)"),
                    {{QStringLiteral("pcod"), key}, {QStringLiteral("pnome"), name}, {QStringLiteral("pem"), now}});
            });
        ++added;
    }
    return added;
}

} // namespace

// Nine districts: 1000, 2000 and so on up to 9000.
QList<int> FieldDemoData::districts()
{
    QList<int> all;
    for (int d = 1; d <= 9; ++d)
        all << d * 1000;
    return all;
}

QStringList FieldDemoData::install(db::Database &db)
{
    db::Transaction tx(db, db::Transaction::takesLocks);
    // Timestamps and today's date come from the server clock, not the local one.
    const QDateTime now = db.serverNow();
    const QDate today = now.date();
    int areas = 0, staff = 0, teams = 0;
    // Every demo team's stock is locked at once, before the first of them moves (StockMove.h).
    std::vector<collars::StockHolder> demoTeams;
    for (int district : districts())
        demoTeams.push_back(collars::StockHolder::ofTeam(district, teamLeader(district)));
    collars::lockStockHolders(db, demoTeams);
    // Each installer returns whether it added something, and that adds 1 or 0 to its count.
    for (int district : districts()) {
        areas += installArea(db, district, now) ? 1 : 0;
        staff += installStaff(db, firstAgent(district), district, QStringLiteral("AGENTE DEMO %1 A").arg(district), now) ? 1 : 0;
        staff += installStaff(db, secondAgent(district), district, QStringLiteral("AGENTE DEMO %1 B").arg(district), now) ? 1 : 0;
        staff += installStaff(db, teamLeader(district), district, QStringLiteral("ENCARREGADO DEMO %1").arg(district), now) ? 1 : 0;
        teams += installCollars(db, district, today) ? 1 : 0;
    }
    // The inquiry may be null, and both quota installers then skip.
    const QVariant numinca = lab_intake::inquiryOfYear(db, today.year());
    const bool quota = installQuota(db, numinca, now);
    const bool quotaTable = installQuotaTable(db, numinca, today.year(), now);
    const int weeks = installWeeks(db, today.year());
    const QStringList exams = installFieldExams(db, today, now);
    const QStringList laudo = installLaudoStaff(db, now);
    const int categories = installSprayingCategories(db, now);
    // The messages are built only after the commit succeeds.
    tx.commit();

    QStringList done;
    // A message appears only for parts that added rows. On an already seeded database, the list
    // can come back empty.
    if (areas > 0)
        done << QStringLiteral("Áreas de abrangência de demonstração: %1, com %2 quadras cada").arg(areas).arg(blocksPerArea);
    if (staff > 0)
        done << QStringLiteral("Agentes e encarregados de demonstração: %1 (encarregado: código do distrito + 4)").arg(staff);
    if (teams > 0)
        done << QStringLiteral("Coleiras prontas das equipes de demonstração: %1 de cada tamanho em %2 equipes")
                    .arg(readyCollarsPerSize)
                    .arg(teams);
    if (quota)
        done << QStringLiteral("Cota de exames de demonstração: %1 por mês e distrito no inquérito %2")
                    .arg(monthlyQuota)
                    .arg(numinca.toString());
    if (quotaTable)
        done << QStringLiteral("Tabela de cotas mensais de demonstração: %1 por mês e distrito em %2")
                    .arg(monthlyQuota)
                    .arg(today.year());
    if (weeks > 0)
        done << QStringLiteral("Semanas epidemiológicas de %1: %2").arg(today.year()).arg(weeks);
    done << exams;
    done << laudo;
    if (categories > 0)
        done << QStringLiteral("Categorias de borrifação: %1").arg(categories);
    return done;
}

} // namespace vetra::app
