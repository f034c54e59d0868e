#include "collars/areas/CollarAreaRegister.h"

#include "collars/records/CollarAreaVariant.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"
#include "registers/records/territory/AreaBulletins.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

namespace vetra::collars {

namespace {

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

const QString cNumInca = QStringLiteral("NumInca");
const QString cDistrito = QStringLiteral("NumDistrito");
const QString cNome = QStringLiteral("Nome");
const QString cDescricao = QStringLiteral("Descricao");
const QString cRG = QStringLiteral("RG");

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
    t.orderBy = cDistrito + QStringLiteral(", ") + v.numberColumn;
    // A change never moves an area to another inquiry, district or number.
    t.insertOnly = {cNumInca, cDistrito, v.numberColumn, QStringLiteral("InseridoPor"), QStringLiteral("InseridoEm")};
    return t;
}

} // namespace

CollarAreaRegister::CollarAreaRegister(const CollarAreaVariant &variant, QWidget *parent)
    : ActionListScreen(variant.formNumber, areaTable(variant), parent)
    , m_variant(variant)
    , m_qryDistrito(std::make_unique<vetra::db::Query>(qryPrincipal().database()))
{
    setWindowTitle(variant.designCaption);
    setNewRowOnEmptyList(true);
    useDeletarCaptions();
    m_qryDistrito->setObjectName(QStringLiteral("qryDistrito"));

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::First)->setText(QStringLiteral("&Primeiro"));
    a.action(Action::Prior)->setText(QStringLiteral("&Anterior"));
    a.action(Action::Next)->setText(QStringLiteral("&Próximo"));
    a.action(Action::Last)->setText(QStringLiteral("&Ultimo"));
    a.setFollowsState(variant.actionsFollowQuery);
    // Kept from the older tool bar, hidden and without a task.
    actImprimir = new QAction(QStringLiteral("&Imprimir"), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    actImprimir->setVisible(false);
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, actImprimir,
                       actFechar()});
    if (!variant.enterMovesFocus)
        setFocusMove(vetra::ui::FocusMove::None);

    // The central level chooses among the nine districts (not itself, the laboratory or other
    // units of the catalogue); a district user has only his own.
    vetra::collars::CollarAreaVariant::openDistrictChoices(*m_qryDistrito, isCentral(), sessionDistrict());

    dbeCodigo = makeCodeEdit(QStringLiteral("dbeCodigo"), variant.numberColumn);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), cNome, 100);
    dblDistrito = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDistrito"));
    dblDistrito->setLookup(*m_qryDistrito, QStringLiteral("codJVX"), QStringLiteral("Descricao"));
    dblDistrito->bind(qryPrincipal(), cDistrito);
    dbeRG = makeDbEdit(QStringLiteral("dbeRG"), cRG, 9, false);
    dbeRG->setKind(vetra::ui::DbEdit::Kind::Integer);
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), cDescricao);
    dbmDescricao->setTabChangesFocus(true);
    // A marked field loses its mark at the first key or when it loses the focus.
    for (QWidget *w : {static_cast<QWidget *>(dbeNome), static_cast<QWidget *>(dblDistrito), static_cast<QWidget *>(dbeRG)}) {
        onKeyPress(w, [w](const QKeyEvent *) { clearMark(w); return false; });
        onFocusOut(w, [w] { clearMark(w); });
    }
    onKeyPress(dbmDescricao, [this](const QKeyEvent *key) {
        clearMark(dbmDescricao);
        return memoOverflows(dbmDescricao, key, descricaoLimit);
    });
    onFocusOut(dbmDescricao, [this] { clearMark(dbmDescricao); });

    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *form = new QFormLayout(fields);
    form->addRow(makeLabel(QStringLiteral("Código:"), dbeCodigo), dbeCodigo);
    form->addRow(makeLabel(QStringLiteral("Nome:"), dbeNome), dbeNome);
    form->addRow(makeLabel(QStringLiteral("Distrito:"), dblDistrito), dblDistrito);
    form->addRow(makeLabel(QStringLiteral("RG:"), dbeRG), dbeRG);
    form->addRow(makeLabel(QStringLiteral("Descrição:"), dbmDescricao), dbmDescricao);
    pageControl()->addTab(fields, QStringLiteral("Principal"));
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{variant.numberColumn, QStringLiteral("Código")},
                                {cNome, QStringLiteral("Nome")},
                                {cRG, QStringLiteral("RG")},
                                {cDescricao, variant.descricaoTitle}});
    connect(pageControl(), &QTabWidget::currentChanged, this, &CollarAreaRegister::pageChanged);
    resize(620, 420);

    reopen();
}

CollarAreaRegister::~CollarAreaRegister() = default;

bool CollarAreaRegister::isCentral() const
{
    return session().vNridedis.trimmed() == QLatin1String("0");
}

void CollarAreaRegister::firstShown()
{
    setWindowTitle(m_variant.shownCaption + session().vNmauxsan);
}

QWidget *CollarAreaRegister::firstField() const
{
    return dbeNome;
}

void CollarAreaRegister::actAlterarExecute()
{
    pageControl()->setCurrentIndex(0);
    if (!m_qryDistrito->isOpen())
        m_qryDistrito->open();
    // A row already being typed stays as it is.
    if (isEditing() || qryPrincipal().isEmpty())
        return;
    ActionListScreen::actAlterarExecute();
}

void CollarAreaRegister::actAtualizarExecute()
{
    m_allDistricts = isCentral();
    ActionListScreen::actAtualizarExecute();
}

void CollarAreaRegister::actCancelarExecute()
{
    pageControl()->setCurrentIndex(0);
    qryPrincipal().cancel();
}

void CollarAreaRegister::actExcluirExecute()
{
    pageControl()->setCurrentIndex(0);
    vetra::db::Query &q = qryPrincipal();
    if (q.isEmpty() || q.field(m_variant.numberColumn).isNull()) {
        vetra::ui::messages().warning(QStringLiteral("Nenhum registro localizado para exclusão."), this);
        return;
    }
    // The list after the question, Yes or No, is that of Atualizar; a refusal keeps the list.
    const bool before = m_allDistricts;
    m_allDistricts = isCentral();
    if (deleteRefused()) {
        m_allDistricts = before;
        return;
    }
    ActionListScreen::actExcluirExecute();
}

bool CollarAreaRegister::checkRecord()
{
    pageControl()->setCurrentIndex(0);
    vetra::db::Query &q = qryPrincipal();
    if (q.field(cNome).asString().trimmed().isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta digitar o nome!"), Refusal::Marked);
    if (q.field(cDistrito).isNull())
        return refuse(dblDistrito, QStringLiteral("Selecione o distrito!"), Refusal::Marked);
    if (!isCentral() && q.field(cDistrito).asInt64() != sessionDistrict())
        return refuse(dblDistrito, QStringLiteral("Não é permitido realizar cadastro para outro distrito."),
                      Refusal::Marked);
    if (q.field(cRG).isNull())
        return refuse(dbeRG, QStringLiteral("Informe a quantidade de animais no censo canino!"), Refusal::Marked);
    return true;
}

void CollarAreaRegister::fillRecord(bool inserting, const QDateTime &serverTime)
{
    ActionListScreen::fillRecord(inserting, serverTime);
    if (inserting)
        qryPrincipal().field(cNumInca).setValue(numInca());
    // Who changed the row; the rest of the audit pair is stamped by the save.
    if (!inserting)
        qryPrincipal().field(QStringLiteral("MotificadoPor")).setValue(session().userCode());
}

void CollarAreaRegister::showSaveError(const std::exception &)
{
    vetra::ui::messages().info(QStringLiteral("Erro ao tentar gravar."), this);
}

int CollarAreaRegister::numInca()
{
    return vetra::registers::AreaBulletins::numInca();
}

int CollarAreaRegister::sessionDistrict()
{
    return session().vNridedis.trimmed().toInt();
}

void CollarAreaRegister::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    conditions << cNumInca + QStringLiteral(" = :pnuminca");
    params.insert(QStringLiteral("pnuminca"), numInca());
    if (!m_allDistricts) {
        conditions << cDistrito + QStringLiteral(" = :pnumdistrito");
        params.insert(QStringLiteral("pnumdistrito"), sessionDistrict());
    }
}

qint64 CollarAreaRegister::newKey()
{
    return vetra::registers::AreaBulletins::highestCode(qryAuxiliar(), m_variant.table, m_variant.numberColumn, numInca(),
                                                       qryPrincipal().field(cDistrito).asVariant())
        + 1;
}

QVariantList CollarAreaRegister::numberingScope()
{
    return {numInca(), qryPrincipal().field(cDistrito).asVariant()};
}

int CollarAreaRegister::keyAttempts() const
{
    return boundedKeyAttempts;
}

bool CollarAreaRegister::deleteRefused()
{
    vetra::db::Query &q = qryPrincipal();
    const bool used = vetra::registers::AreaBulletins::used(qryAuxiliar(), m_variant.bulletinCategory,
                                                            q.field(m_variant.numberColumn).asVariant(), numInca(),
                                                            q.field(cDistrito).asVariant());
    if (used)
        info(m_variant.usedMessage);
    return used;
}

void CollarAreaRegister::pageChanged(int index)
{
    if (!m_variant.gridPageRereadsList || pageControl()->widget(index) != dbgPrincipal->parentWidget())
        return;
    // The grid page lists the user's own district of the inquiry again.
    m_allDistricts = false;
    qryPrincipal().cancel();
    reopen();
}

} // namespace vetra::collars
