/*
 * Builds the area register on ActionListScreen, scoping every listing, new key and delete check by
 * the session's inquiry number from m_area.records. Where m_everyDistrict is false, it also scopes
 * by the district. actAtualizarExecute and deleteListingAsRefreshed reset m_everyDistrict from
 * isCentral. m_refused is written by deleteRefused, so a refused delete can put the old scope
 * back. makeDistrictField must run before checkNamedArea or districtChoices, because both reach
 * the district field or its query.
 */
#include "framework/AreaRegister.h"

#include "platform/db/Query.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "framework/Session.h"

namespace vetra::framework {

namespace {

const QString numIncaColumn = QStringLiteral("NumInca");
const QString districtColumn = QStringLiteral("NumDistrito");

} // namespace

AreaRegister::AreaRegister(const Area &area, QWidget *parent)
    : ActionListScreen(area.formNumber, area.table, parent)
    , m_area(area)
{
    setNewRowOnEmptyList(true);
    if (area.shownCaption.isEmpty())
        setWindowTitle(area.caption + QStringLiteral("  - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));
    else
        setWindowTitle(area.caption);
    useDeletarCaptions();
}

AreaRegister::~AreaRegister() = default;

int AreaRegister::numInca() const
{
    return m_area.records.numInca();
}

int AreaRegister::sessionDistrict()
{
    // The district text is trimmed before conversion, so " 3 " gives 3, and text that is not a
    // number gives 0.
    return session().vNridedis.trimmed().toInt();
}

bool AreaRegister::isCentral()
{
    return session().vNridedis.trimmed() == QLatin1String("0");
}

vetra::ui::DbLookupCombo *AreaRegister::makeDistrictField()
{
    // The choices query opens on the main query's database and is owned by the screen, so it lives
    // as long as the lookup that reads it.
    m_qryDistrito = std::make_unique<vetra::db::Query>(qryPrincipal().database());
    m_qryDistrito->setObjectName(QStringLiteral("qryDistrito"));
    // A null value asks for every district at the central level, while a district user is offered
    // only his own.
    m_area.records.openDistricts(*m_qryDistrito, isCentral() ? QVariant() : QVariant(sessionDistrict()));
    m_district = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDistrito"));
    m_district->setLookup(*m_qryDistrito, QStringLiteral("codJVX"), QStringLiteral("Descricao"));
    // The combo is bound to NumDistrito of the main query, so a choice writes the column that
    // checkNamedArea, newKey and deleteRefused read.
    m_district->bind(qryPrincipal(), districtColumn);
    return m_district;
}

void AreaRegister::watchMarks(const QList<QWidget *> &fields, vetra::ui::DbMemo *memo, int memoLimit)
{
    for (QWidget *w : fields) {
        onKeyPress(w, [w](const QKeyEvent *) {
            clearMark(w);
            return false;
        });
        onFocusOut(w, [w] { clearMark(w); });
    }
    // Unlike the other fields, whose handlers always return false, the memo returns what
    // memoOverflows reports for this key against memoLimit.
    onKeyPress(memo, [this, memo, memoLimit](const QKeyEvent *key) {
        clearMark(memo);
        return memoOverflows(memo, key, memoLimit);
    });
    onFocusOut(memo, [memo] { clearMark(memo); });
}

bool AreaRegister::checkNamedArea(QWidget *name, QWidget *rg, bool ownDistrictOnly)
{
    vetra::db::Query &q = qryPrincipal();
    if (q.field(QStringLiteral("Nome")).asString().trimmed().isEmpty())
        return refuse(name, QStringLiteral("Falta digitar o nome!"), Refusal::Marked);
    if (q.field(districtColumn).isNull())
        return refuse(m_district, QStringLiteral("Selecione o distrito!"), Refusal::Marked);
    // With ownDistrictOnly set, a district user in district 3 who books a row to district 5 is
    // refused here. A central session skips this rule.
    if (ownDistrictOnly && !isCentral() && q.field(districtColumn).asInt64() != sessionDistrict())
        return refuse(m_district, QStringLiteral("Não é permitido realizar cadastro para outro distrito."),
                      Refusal::Marked);
    if (q.field(QStringLiteral("RG")).isNull())
        return refuse(rg, QStringLiteral("Informe a quantidade de animais no censo canino!"), Refusal::Marked);
    return true;
}

void AreaRegister::deleteListingAsRefreshed()
{
    // The old scope is kept so that a refused delete leaves the list scoped as it was.
    const bool before = m_everyDistrict;
    m_everyDistrict = isCentral();
    m_refused = false;
    ActionListScreen::actExcluirExecute();
    if (m_refused)
        m_everyDistrict = before;
}

void AreaRegister::firstShown()
{
    ActionListScreen::firstShown();
    if (!m_area.shownCaption.isEmpty())
        setWindowTitle(m_area.shownCaption + session().vNmauxsan);
}

void AreaRegister::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << numIncaColumn + QStringLiteral(" = :pnuminca");
    params.insert(QStringLiteral("pnuminca"), numInca());
    // The district condition is left out only when m_everyDistrict is true. Until a central
    // Atualizar sets it, a central session is filtered by sessionDistrict(), which is 0.
    if (!m_everyDistrict) {
        conditions << districtColumn + QStringLiteral(" = :pnumdistrito");
        params.insert(QStringLiteral("pnumdistrito"), sessionDistrict());
    }
}

void AreaRegister::actAlterarExecute()
{
    if (!qryPrincipal().isEmpty())
        ActionListScreen::actAlterarExecute();
}

void AreaRegister::actAtualizarExecute()
{
    // Without a district field, the scope stays as the member set it through
    // setListsEveryDistrict.
    if (m_district)
        m_everyDistrict = isCentral();
    ActionListScreen::actAtualizarExecute();
}

void AreaRegister::fillRecord(bool inserting, const QDateTime &serverTime)
{
    ActionListScreen::fillRecord(inserting, serverTime);
    // NumInca is written only on insert, after the base has filled its columns.
    if (inserting)
        qryPrincipal().field(numIncaColumn).setValue(numInca());
}

qint64 AreaRegister::newKey()
{
    // Worked example: a highest code of 7 gives 8, and no row in the inquiry and district gives 0
    // + 1 = 1.
    return m_area.records.highestCode(qryAuxiliar(), table().name, table().newKeyColumn, numInca(),
                                      qryPrincipal().field(districtColumn).asVariant())
        + 1;
}

QVariantList AreaRegister::numberingScope()
{
    return {numInca(), qryPrincipal().field(districtColumn).asVariant()};
}

int AreaRegister::keyAttempts() const
{
    return boundedKeyAttempts;
}

bool AreaRegister::deleteRefused()
{
    vetra::db::Query &q = qryPrincipal();
    // The area's key is looked up among bulletins of the register's category in the same inquiry
    // and district.
    m_refused = m_area.records.used(qryAuxiliar(), m_area.bulletinCategory, q.field(table().newKeyColumn).asVariant(),
                                    numInca(), q.field(districtColumn).asVariant());
    if (m_refused)
        info(m_area.usedMessage);
    return m_refused;
}

} // namespace vetra::framework
