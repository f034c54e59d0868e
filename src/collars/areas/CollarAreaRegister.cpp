/*
 * Builds the one area register behind forms 642 and 643 from a CollarAreaVariant. areaTable turns
 * the variant into the table description the base register reads and writes. The constructor hands
 * the base the form number, that table, the bulletin lookups and the variant's captions and
 * messages, then labels the navigation actions, lays out the Principal fields and the Geral grid
 * page, and reopens the listing. Each action override first returns to the Principal page.
 * Depending on the variant, entering the grid page drops any unsaved row and lists the user's own
 * district again.
 */
#include "collars/areas/CollarAreaRegister.h"

#include "collars/records/CollarAreaVariant.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "registers/records/territory/AreaBulletins.h"
#include "registers/records/territory/TerritoryLists.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

namespace vetra::collars {

namespace {

using vetra::framework::session;
using vetra::registers::AreaBulletins;
using Action = vetra::ui::DatasetActions::Action;

// These column names serve both the table description and the field bindings, so a rename here
// reaches both.
const QString cNumInca = QStringLiteral("NumInca");
const QString cDistrito = QStringLiteral("NumDistrito");
const QString cNome = QStringLiteral("Nome");
const QString cDescricao = QStringLiteral("Descricao");
const QString cRG = QStringLiteral("RG");

// The key is inquiry, district and the variant's own number column, and that number column is also
// the one named as the new key.
vetra::framework::ActionListScreen::Table areaTable(const CollarAreaVariant &v)
{
    vetra::framework::ActionListScreen::Table t;
    t.name = v.table;
    t.keyColumns = {cNumInca, cDistrito, v.numberColumn};
    t.newKeyColumn = v.numberColumn;
    t.columns = {cNumInca,
                 cDistrito,
                 v.numberColumn,
                 cNome,
                 cDescricao,
                 cRG,
                 QStringLiteral("InseridoPor"),
                 QStringLiteral("InseridoEm"),
                 QStringLiteral("MotificadoPor"),
                 QStringLiteral("ModificadoEm")};
    // Rows are listed by district, then by number, so every area of district 1 comes before any
    // area of district 2, whatever their numbers.
    t.orderBy = cDistrito + QStringLiteral(", ") + v.numberColumn;
    // A change never moves an area to another inquiry, district or number.
    t.insertOnly = {cNumInca, cDistrito, v.numberColumn, QStringLiteral("InseridoPor"), QStringLiteral("InseridoEm")};
    return t;
}

} // namespace

// m_variant is held by reference, so the variant passed in must outlive the screen; the two forms
// pass CollarAreaVariant::censusWithCollar() and CollarAreaVariant::collarExchange().
CollarAreaRegister::CollarAreaRegister(const CollarAreaVariant &variant, QWidget *parent)
    : AreaRegister({variant.formNumber, areaTable(variant),
                    {&AreaBulletins::numInca, &AreaBulletins::highestCode, &AreaBulletins::used,
                     &vetra::registers::TerritoryLists::openCensusDistricts},
                    variant.bulletinCategory, variant.usedMessage, variant.designCaption, variant.shownCaption},
                   parent)
    , m_variant(variant)
{
    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::First)->setText(QStringLiteral("&Primeiro"));
    a.action(Action::Prior)->setText(QStringLiteral("&Anterior"));
    a.action(Action::Next)->setText(QStringLiteral("&Próximo"));
    a.action(Action::Last)->setText(QStringLiteral("&Ultimo"));
    // Whether the actions follow the query's state is chosen per variant.
    a.setFollowsState(variant.actionsFollowQuery);
    // Kept from the older tool bar, hidden and without a task.
    actImprimir = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actImprimir->setVisible(false);
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, actImprimir,
                       actFechar()});
    // Focus movement is switched off only for variants without enterMovesFocus; otherwise the
    // base's setting stays as it is.
    if (!variant.enterMovesFocus)
        setFocusMove(vetra::ui::FocusMove::None);

    dbeCodigo = makeCodeEdit(QStringLiteral("dbeCodigo"), variant.numberColumn);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), cNome, 100);
    // The central level chooses among the nine districts (not itself, the laboratory or other
    // units of the catalogue); a district user has only his own.
    dblDistrito = makeDistrictField();
    dbeRG = makeDbEdit(QStringLiteral("dbeRG"), cRG, 9, false);
    // RG takes at most 9 characters and is read as an integer.
    dbeRG->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), cDescricao);
    watchMarks({dbeNome, dblDistrito, dbeRG}, dbmDescricao, descricaoLimit);

    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeCodigo)
        .row(QStringLiteral("Nome:"), dbeNome)
        .row(QStringLiteral("Distrito:"), dblDistrito)
        .row(QStringLiteral("RG:"), dbeRG)
        .row(QStringLiteral("Descrição:"), dbmDescricao);
    // Principal is tab 0, the index that every action override returns to before acting.
    pageControl()->addTab(fields, QStringLiteral("Principal"));
    // pageChanged recognises this page by comparing the tab's widget with dbgPrincipal's parent.
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{variant.numberColumn, QStringLiteral("Código")},
                                {cNome, QStringLiteral("Nome")},
                                {cRG, QStringLiteral("RG")},
                                {cDescricao, variant.descricaoTitle}});
    connect(pageControl(), &QTabWidget::currentChanged, this, &CollarAreaRegister::pageChanged);
    resize(620, 420);

    // The listing is read last, once every field is bound to qryPrincipal.
    reopen();
}

CollarAreaRegister::~CollarAreaRegister() = default;

// The name field, not the code, takes input first.
QWidget *CollarAreaRegister::firstField() const
{
    return dbeNome;
}

// The district choices are opened first, if they are closed, so the district combo has its list
// before any edit begins.
void CollarAreaRegister::actAlterarExecute()
{
    pageControl()->setCurrentIndex(0);
    if (!districtChoices().isOpen())
        districtChoices().open();
    // A row already being typed stays as it is.
    if (isEditing())
        return;
    AreaRegister::actAlterarExecute();
}

// Only the query's pending row is dropped; the base's cancel is not called.
void CollarAreaRegister::actCancelarExecute()
{
    pageControl()->setCurrentIndex(0);
    qryPrincipal().cancel();
}

// Exclusion is refused when the listing is empty or the current row has no number. Otherwise
// deleteListingAsRefreshed does the rest.
void CollarAreaRegister::actExcluirExecute()
{
    pageControl()->setCurrentIndex(0);
    vetra::db::Query &q = qryPrincipal();
    if (q.isEmpty() || q.field(m_variant.numberColumn).isNull()) {
        vetra::ui::messages().warning(QStringLiteral("Nenhum registro localizado para exclusão."), this);
        return;
    }
    deleteListingAsRefreshed();
}

// The name and RG checks run on the Principal page, so a refused field can be seen.
bool CollarAreaRegister::checkRecord()
{
    pageControl()->setCurrentIndex(0);
    return checkNamedArea(dbeNome, dbeRG, true);
}

// On insert, the base's filling is all there is. On a change, only MotificadoPor gets the
// session's user code on top of it.
void CollarAreaRegister::fillRecord(bool inserting, const QDateTime &serverTime)
{
    AreaRegister::fillRecord(inserting, serverTime);
    // Who changed the row; the rest of the audit pair is stamped by the save.
    if (!inserting)
        qryPrincipal().field(QStringLiteral("MotificadoPor")).setValue(session().userCode());
}

// Save failures appear as information, with "Erro ao tentar gravar." as the text that
// saveFailureText is given for the failure.
void CollarAreaRegister::showSaveError(const std::exception &error)
{
    vetra::ui::messages().info(vetra::db::saveFailureText(error, QStringLiteral("Erro ao tentar gravar.")), this);
}

// Nothing happens unless the variant rereads on the grid page and the new tab is that page. Any
// row being typed is dropped before the reread.
void CollarAreaRegister::pageChanged(int index)
{
    if (!m_variant.gridPageRereadsList || pageControl()->widget(index) != dbgPrincipal->parentWidget())
        return;
    // The grid page lists the user's own district of the inquiry again.
    setListsEveryDistrict(false);
    qryPrincipal().cancel();
    reopen();
}

} // namespace vetra::collars
