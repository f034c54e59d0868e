/*
 * Implements the shared base of the spraying-bulletin header screens over table zk740051. The
 * constructor ties the master-detail screen to the header table and names its queries and actions.
 * rowConditions and newKey confine both the listing and the numbering to the session's district
 * and operation. makeHeaderFields builds the bound edits and lookup combos, lays them out and
 * opens the two lookup queries they read from. The static helpers serve the save (firstBlank,
 * fillHeader), deletion, the current bulletin key and the report of listed headers, while
 * addScreenAction and nameExitAction add window-wide actions to any screen.
 */
#include "spraying/bulletin_parts/BulletinHeaderScreen.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/SprayingLookups.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingEntry.h"

#include <QAction>
#include <QComboBox>

namespace vetra::spraying {

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::DbEdit;
using vetra::ui::DbLookupCombo;

// Both lookup queries are created on the "Vetra_ZPDR" connection but stay closed here;
// makeHeaderFields prepares and opens them, so the lookups list nothing until a subclass has
// called it.
BulletinHeaderScreen::BulletinHeaderScreen(const QString &objectName, const QString &queryName, const QStringList &extra,
                                           QWidget *parent)
    : MasterDetailScreen(formTag, headerTable(extra), parent)
    , m_qryArea(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
    , m_qryAgente(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(objectName);
    // The user's name from the session follows the fixed caption and is itself followed by a
    // space.
    setWindowTitle(QStringLiteral("Operação de Inseticida - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));
    setNewRowOnEmptyList(true);
    qryPrincipal().setObjectName(queryName);
    m_qryArea->setObjectName(QStringLiteral("qryArea"));
    m_qryAgente->setObjectName(QStringLiteral("qryAgente"));
    datasetActions().useActionListNames();
    useControlShortcuts();
    nameExitAction(actFechar());
}

BulletinHeaderScreen::~BulletinHeaderScreen() = default;

// Read from the session's text value, so a value that is not numeric gives 0, and so does
// operation() below.
int BulletinHeaderScreen::district()
{
    return session().vNridedis.toInt();
}

int BulletinHeaderScreen::operation()
{
    return session().vNumIdtoOper.toInt();
}

// The key is numbole, num_idto_oper and nridedis, and numbole is also the numbered and ordering
// column; extra columns of the concrete screen come after the sixteen shared ones, and the last
// list names numdigi and datdigi, which the authorship line reads back.
vetra::framework::MasterDetailScreen::Table BulletinHeaderScreen::headerTable(const QStringList &extra)
{
    const QStringList columns{
        QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis"),
        QStringLiteral("areabrg"), QStringLiteral("datborr"),       QStringLiteral("agesani"),
        QStringLiteral("semepid"), QStringLiteral("catbole"),       QStringLiteral("numsupe"),
        QStringLiteral("numdigi"), QStringLiteral("datdigi"),       QStringLiteral("emirela"),
        QStringLiteral("CodCadastravel"), QStringLiteral("ModificadoPor"), QStringLiteral("ModificadiEm"),
        QStringLiteral("numsitu")};
    // Changes and deletes find the header by its key alone: columns nothing fills stay null.
    return {QStringLiteral("zk740051"),
            {QStringLiteral("numbole"), QStringLiteral("num_idto_oper"), QStringLiteral("nridedis")},
            QStringLiteral("numbole"),
            columns + extra,
            {},
            QStringLiteral("numbole"),
            false,
            {QStringLiteral("numdigi"), QStringLiteral("datdigi")}};
}

// Both conditions are added, so the list only holds headers whose district and operation match the
// session's, e.g. nridedis 12 and num_idto_oper 3 for a user in district 12 during operation 3.
void BulletinHeaderScreen::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << QStringLiteral("nridedis = :pdistrito") << QStringLiteral("num_idto_oper = :poper");
    params.insert(QStringLiteral("pdistrito"), district());
    params.insert(QStringLiteral("poper"), operation());
}

// One above the highest number already stored in this operation and district: with 41 as the
// highest, the new header gets 42.
qint64 BulletinHeaderScreen::newKey()
{
    return highestBulletinNumber(qryPrincipal().database(), operation(), district()) + 1;
}

// The same operation and district pair as newKey, within which the bulletin numbers are counted.
QVariantList BulletinHeaderScreen::numberingScope()
{
    return bulletinNumberingScope(operation(), district());
}

QAction *BulletinHeaderScreen::addInformationAction()
{
    return addScreenAction(this, "actInformation", QStringLiteral("Informações..."), QKeySequence(Qt::CTRL | Qt::Key_I), [this] {
        Query &header = qryPrincipal();
        if (!header.isOpen() || header.isEmpty()) {
            vetra::ui::messages().info(QStringLiteral("Não há registro."), this);
            return;
        }
        // The district and the four audit columns (typist and typing time, last changer and change
        // time) are what bulletinAuthorship builds the line from.
        const QString text = bulletinAuthorship(
            header.database(), district(), header.field(QStringLiteral("numdigi")).asVariant(),
            header.field(QStringLiteral("datdigi")).asDateTime(), header.field(QStringLiteral("ModificadoPor")).asVariant(),
            header.field(QStringLiteral("ModificadiEm")).asDateTime());
        // An empty line shows no box at all.
        if (!text.isEmpty())
            vetra::ui::messages().info(text, this);
    });
}

void BulletinHeaderScreen::makeHeaderFields(vetra::framework::FormBuilder &rows)
{
    QWidget *screen = this;
    Query &header = qryPrincipal();
    // A maxLength of 0 keeps the edit's own limit, and Kind::Auto keeps the kind the binding gives
    // it; every edit is bound to the header before its kind is set.
    const auto edit = [&](const char *name, const QString &column, int maxLength, DbEdit::Kind kind) {
        auto *e = new DbEdit(screen);
        e->setObjectName(QString::fromLatin1(name));
        e->setUpperCase(false);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->bind(header, column);
        if (kind != DbEdit::Kind::Auto)
            e->setKind(kind);
        return e;
    };
    // The combo lists the text column of list and writes its key column into the header column,
    // which it shares with the code edit beside it, so typing the code or picking the name sets
    // the same value.
    const auto lookup = [&](const char *name, Query &list, const char *key, const char *text, const QString &column) {
        auto *combo = new DbLookupCombo(screen);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setLookup(list, QString::fromLatin1(key), QString::fromLatin1(text));
        combo->bind(header, column);
        return combo;
    };
    // The number is given by the save: read-only, in the info-tip colour.
    dbeCodBoletim = edit("dbeCodBoletim", QStringLiteral("numbole"), 0, DbEdit::Kind::Integer);
    dbeCodBoletim->link().setReadOnly(true);
    QPalette tip = dbeCodBoletim->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    dbeCodBoletim->setPalette(tip);
    // No focus as well, so tabbing through the form skips the number.
    dbeCodBoletim->setFocusPolicy(Qt::NoFocus);
    dbeCodArea = edit("dbeCodArea", QStringLiteral("areabrg"), 9, DbEdit::Kind::Integer);
    dbeDescricaoArea = lookup("dbeDescricaoArea", *m_qryArea, "nrideaab", "dsideaab", QStringLiteral("areabrg"));
    dbeAgSanitario = edit("dbeAgSanitario", QStringLiteral("agesani"), 9, DbEdit::Kind::Integer);
    // Agent and supervisor pick from the same staff query, bound to two different header columns
    // (agesani and numsupe).
    dblDescAgSanitario = lookup("dblDescAgSanitario", *m_qryAgente, "cdauxsan", "nmauxsan", QStringLiteral("agesani"));
    dbeDataColeta = edit("dbeDataColeta", QStringLiteral("datborr"), 10, DbEdit::Kind::Date);
    dbeSemEpi = edit("dbeSemEpi", QStringLiteral("semepid"), 0, DbEdit::Kind::Auto);
    // Disabled: the epidemiological week is shown but cannot be typed.
    dbeSemEpi->setEnabled(false);
    dbeCodSupervisor = edit("dbeCodSupervisor", QStringLiteral("numsupe"), 9, DbEdit::Kind::Integer);
    dblDescSupervisor = lookup("dblDescSupervisor", *m_qryAgente, "cdauxsan", "nmauxsan", QStringLiteral("numsupe"));

    // Each row pairs a caption with its field, in the order number, area, agent, date and week,
    // supervisor; a subclass adds its own rows after these.
    rows.row({{QStringLiteral("Boletim"), dbeCodBoletim}})
        .row({{QStringLiteral("Área "), dbeCodArea}, {QStringLiteral("Descrição da Área:"), dbeDescricaoArea}})
        .row({{QStringLiteral("Nº Ag. Sanit.:"), dbeAgSanitario}, {QStringLiteral("Nome Ag. Sanit.:"), dblDescAgSanitario}})
        .row({{QStringLiteral("Data Borrifação:"), dbeDataColeta}, {QStringLiteral("Seman. Epid.:"), dbeSemEpi}})
        .row({{QStringLiteral("Nº Encarreg.:"), dbeCodSupervisor}, {QStringLiteral("Nome Encarreg.:"), dblDescSupervisor}});

    // The district's areas and staff: the district code that starts the unit text.
    const int unitDistrict = session().vRegional.left(4).toInt();
    prepareDistrictAreas(*m_qryArea, unitDistrict);
    prepareDistrictStaff(*m_qryAgente, unitDistrict);
    // Opened only after both are prepared for the district, so the combos never list another
    // district's areas or staff.
    m_qryArea->open();
    m_qryAgente->open();
}

// Walks the fields in the order given and returns the first whose text is blank after trimming. A
// field that is not a QComboBox is read as a DbEdit, so only those two kinds may be passed. The
// focus of the result is the given focus field, or the field itself when none was given.
std::optional<BulletinHeaderScreen::Required> BulletinHeaderScreen::firstBlank(const QList<Required> &fields)
{
    for (const Required &r : fields) {
        const auto *combo = qobject_cast<const QComboBox *>(r.field);
        const QString text = combo ? combo->currentText() : static_cast<const DbEdit *>(r.field)->text();
        if (text.trimmed().isEmpty())
            return Required{r.focus ? r.focus : r.field, r.message};
    }
    return std::nullopt;
}

void BulletinHeaderScreen::fillHeader(Query &header, bool inserting, const QDateTime &serverTime,
                                      const QVariant &situation, const QVariant &user, const QString &category)
{
    // Only a new header gets its operation, district and situation; a changed one keeps the key
    // columns it was stored with.
    if (inserting) {
        header.field(QStringLiteral("num_idto_oper")).setValue(operation());
        header.field(QStringLiteral("nridedis")).setValue(district());
        header.field(QStringLiteral("numsitu")).setValue(situation);
    }
    // The audit columns get the server time and the user, with inserting telling the stamp whether
    // the header is new.
    vetra::framework::AuditColumns::stamp(header, inserting, serverTime, bulletinAuditColumns(), user);
    // Whole codes, as every spraying screen stores them: "CPA" stays "CPA".
    header.field(QStringLiteral("catbole")).setValue(categoryCode(category));
}

// Deletes the bulletin through the header query's database. When the failure reaches showError it
// is shown over this screen and false is returned; on success the result is true.
bool BulletinHeaderScreen::deleteHeader(const BulletinKey &key)
{
    try {
        deleteBulletin(qryPrincipal().database(), key, storedAsRead());
    } catch (const std::exception &e) {
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::showError(e, this);
        return false;
    }
    return true;
}

// The three key columns of the query's current row, in BulletinKey's order: number, operation,
// district.
BulletinKey BulletinHeaderScreen::currentKey(Query &query)
{
    return {query.field(QStringLiteral("numbole")).asInt(), query.field(QStringLiteral("num_idto_oper")).asInt(),
            query.field(QStringLiteral("nridedis")).asInt()};
}

// Reads every row by its index rather than by moving the cursor. A closed query gives an empty
// list, and rows whose number is still null are skipped.
QList<BulletinKey> BulletinHeaderScreen::listedBulletins(Query &header)
{
    QList<BulletinKey> bulletins;
    if (!header.isOpen())
        return bulletins;
    // The column positions are looked up once, outside the row loop.
    const int numbole = header.fieldIndex(QStringLiteral("numbole"));
    const int oper = header.fieldIndex(QStringLiteral("num_idto_oper"));
    const int nridedis = header.fieldIndex(QStringLiteral("nridedis"));
    for (int r = 0; r < header.recordCount(); ++r) {
        const QVariant number = header.value(r, numbole);
        if (!number.isNull())
            bulletins.append({number.toInt(), header.value(r, oper).toInt(), header.value(r, nridedis).toInt()});
    }
    return bulletins;
}

// The action belongs to the screen and is added to it. Its shortcut works anywhere in the screen's
// window, and an empty key gives it no shortcut. The handler is connected with the screen as
// context, so Qt drops the connection when the screen is destroyed; with no handler the action
// only shows.
QAction *addScreenAction(QWidget *screen, const char *name, const QString &text, const QKeySequence &key,
                         std::function<void()> handler)
{
    auto *action = new QAction(text, screen);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    if (handler)
        QObject::connect(action, &QAction::triggered, screen, std::move(handler));
    screen->addAction(action);
    return action;
}

// Renames the given action in place: object name actSair, text "Sair", shortcut Ctrl+S.
void nameExitAction(QAction *fechar)
{
    fechar->setObjectName(QStringLiteral("actSair"));
    fechar->setText(QStringLiteral("Sair"));
    fechar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

} // namespace vetra::spraying
