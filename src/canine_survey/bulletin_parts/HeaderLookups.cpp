/*
 * Builds the header's look-up sources. HeaderLists owns one query per List value, named from the
 * lists table, and builds combos whose bulletin column and key and name columns come from the same
 * row of that table. open and showMaterials fill those queries through FieldBulletin. The two free
 * functions build look-up edits for the older screen: OlderBulletin supplies each search's
 * statement lines, and the district parameter is read when the search is sent.
 */
#include "canine_survey/bulletin_parts/HeaderLookups.h"

#include "canine_survey/records/bulletin/BulletinCategories.h"
#include "canine_survey/records/bulletin/FieldBulletin.h"
#include "canine_survey/records/bulletin/OlderBulletin.h"
#include "framework/LookupDecl.h"
#include "platform/db/Query.h"
#include "platform/ui/DbLookupCombo.h"

#include <optional>

namespace vetra::canine_survey {

namespace {

// One row per HeaderLists::List value: the query's object name, the bulletin column the combo
// binds to, and the list's key and shown columns.
struct ListDecl
{
    const char *queryName;
    const char *column; // of the bulletin
    const char *key;
    const char *shown;
};

// Indexed by List, so the rows must stay in the enum's order, one for each of the Leader + 1
// values.
const ListDecl lists[] = {
    {"qryAreaAbrang", "nrideaab", "nrideaab", "dsideaab"},
    {"qryMaterialColetado", "tipomat", "id_tipo_amostra", "nome"},
    {"qryACE1", "cdauxsan1", "cdauxsan", "nmauxsan"},
    {"qryACE2", "cdauxsan2", "cdauxsan", "nmauxsan"},
    {"qryACE3", "cdauxsan3", "cdauxsan", "nmauxsan"},
    {"qryEncarregado", "numsuperv", "cdauxsan", "nmauxsan"},
};

// The method a look-up edit sends for the search of its typed text.
const QString doLookUp = QStringLiteral("DoLookUp");

} // namespace

HeaderLists::HeaderLists()
{
    // Leader is the last enum value, so the loop creates all six queries.
    for (int i = 0; i <= Leader; ++i) {
        m_lists[i] = std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR"));
        m_lists[i]->setObjectName(QString::fromLatin1(lists[i].queryName));
    }
}

HeaderLists::~HeaderLists() = default;

vetra::db::Query &HeaderLists::list(List which) const
{
    return *m_lists[which];
}

vetra::ui::DbLookupCombo *HeaderLists::combo(List which, QWidget *parent, const QString &name,
                                             vetra::db::Query &row) const
{
    auto *c = new vetra::ui::DbLookupCombo(parent);
    c->setObjectName(name);
    // The combo stores the key in the bulletin's column and shows the matching name; for Agent2,
    // row's cdauxsan2 holds a cdauxsan whose nmauxsan is shown.
    c->bind(row, QString::fromLatin1(lists[which].column));
    c->setLookup(list(which), QString::fromLatin1(lists[which].key), QString::fromLatin1(lists[which].shown));
    return c;
}

void HeaderLists::open(int district, bool central)
{
    for (List staff : {Agent1, Agent2, Agent3, Leader})
        FieldBulletin::openStaff(list(staff), district);
    // The central level passes no district, so openAreas gets nothing to limit the areas by.
    FieldBulletin::openAreas(list(Area), central ? std::nullopt : std::optional<int>(district));
}

void HeaderLists::showMaterials(bool onlyNone, int district)
{
    // m_materialsOnlyNone starts at -1, which matches neither 0 nor 1, so the first call always
    // reads; a second call with the same flag keeps the rows already read.
    if (m_materialsOnlyNone == int(onlyNone))
        return;
    FieldBulletin::openMaterials(list(Material), onlyNone, BulletinCategories::noMaterialName(), district);
    m_materialsOnlyNone = int(onlyNone);
}

TDBLookUpEdit *staffLookupEdit(QWidget *parent, const QString &name, const QString &codeEdit,
                               std::function<int()> district, const QString &accessibleName)
{
    TDBLookUpEdit *lookup = vetra::framework::makeLookupEdit(
        parent, {name, 0, QStringLiteral("zk740006"), QStringLiteral("nmauxsan"),
                 {QStringLiteral("nmauxsan"), QStringLiteral("cdauxsan")}, QStringLiteral("cdauxsan"),
                 QStringLiteral("nmauxsan"), codeEdit, TDBLookUpEdit::foBeginWith, true, accessibleName});
    // method is compared with DoLookUp to tell a search of typed text from other requests;
    // district() is called here, so each search uses the district current at that moment.
    lookup->setOnSendQuery([district](TDBLookUpEdit &sender, const QString &method, QStringList &lines, QString &) {
        lines = OlderBulletin::staffLookup(method == doLookUp);
        sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
    return lookup;
}

TDBLookUpEdit *areaLookupEdit(QWidget *parent, const QString &name, const QString &codeEdit, bool central,
                              std::function<int()> district)
{
    TDBLookUpEdit *lookup = vetra::framework::makeLookupEdit(
        parent, {name, 0, QStringLiteral("zk740030"), QStringLiteral("dsideaab"),
                 {QStringLiteral("dsideaab"), QStringLiteral("nrideaab")}, QStringLiteral("nrideaab"),
                 QStringLiteral("dsideaab"), codeEdit, central ? TDBLookUpEdit::foBeginWith : TDBLookUpEdit::foBetween,
                 true, QStringLiteral("Nome da área")});
    // central is captured by value, so the edit keeps the level it was built with; only a district
    // user gets the district parameter.
    lookup->setOnSendQuery([central, district](TDBLookUpEdit &sender, const QString &method, QStringList &lines,
                                               QString &) {
        lines = OlderBulletin::areaLookup(central, method == doLookUp);
        if (!central)
            sender.setQueryParam(QStringLiteral("pnridedis"), district());
    });
    return lookup;
}

} // namespace vetra::canine_survey
