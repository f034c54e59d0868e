#include "registers/territory/TfrmCensitario.h"

#include "registers/records/territory/TerritoryLists.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/AreaBulletins.h"
#include "registers/territory/TfrmRelCensitario.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

vetra::framework::ActionListScreen::Table censitarioTable()
{
    return {QStringLiteral("Censitario"),
            {QStringLiteral("NumInca"), QStringLiteral("NumDistrito"), QStringLiteral("CodCen")},
            QStringLiteral("CodCen"),
            {QStringLiteral("NumInca"), QStringLiteral("NumDistrito"), QStringLiteral("CodCen"), QStringLiteral("Nome"),
             QStringLiteral("Descricao"), QStringLiteral("RG")},
            {},
            QStringLiteral("NumDistrito, CodCen")};
}

} // namespace

TfrmCensitario::TfrmCensitario(QWidget *parent)
    : AreaRegister(formTag, censitarioTable(), QStringLiteral("Censitário"),
                   {vetra::registers::AreaBulletins::censusCategory,
                    QStringLiteral("Este censitário faz parte de algum boletim, razão pela qual não é possível exclui-lo!")},
                   parent)
    , m_qryDistrito(std::make_unique<vetra::db::Query>(qryPrincipal().database()))
{
    setObjectName(QStringLiteral("frmCensitario"));

    vetra::ui::DatasetActions &a = datasetActions();
    Action1 = new QAction(QStringLiteral("&Imprimir"), this);
    Action1->setObjectName(QStringLiteral("Action1"));
    connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, a.action(Action::First),
                       a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last), nullptr, Action1, nullptr,
                       actFechar()});

    // The central level chooses among the nine districts; a district user has only his own.
    vetra::registers::TerritoryLists::openCensusDistricts(*m_qryDistrito,
                                                          isCentral() ? QVariant() : QVariant(sessionDistrict()));

    dbeCodCen = makeCodeEdit(QStringLiteral("dbeCodCen"), QStringLiteral("CodCen"));
    dbeCodCen->setEnabled(false);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 50);
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), QStringLiteral("Descricao"));
    dbmDescricao->setTabChangesFocus(true);
    dblDistrito = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblDistrito"));
    dblDistrito->setLookup(*m_qryDistrito, QStringLiteral("codJVX"), QStringLiteral("Descricao"));
    dblDistrito->bind(qryPrincipal(), QStringLiteral("NumDistrito"));
    dbeRg = makeDbEdit(QStringLiteral("dbeRg"), QStringLiteral("RG"), 9, false);
    dbeRg->setKind(vetra::ui::DbEdit::Kind::Integer);

    // A marked field loses its mark at the first key or when it loses the focus.
    for (QWidget *w : {static_cast<QWidget *>(dbeNome), static_cast<QWidget *>(dblDistrito), static_cast<QWidget *>(dbeRg)}) {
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
    form->addRow(makeLabel(QStringLiteral("Código:"), dbeCodCen), dbeCodCen);
    form->addRow(makeLabel(QStringLiteral("Nome:"), dbeNome), dbeNome);
    form->addRow(makeLabel(QStringLiteral("Descrição:"), dbmDescricao), dbmDescricao);
    form->addRow(makeLabel(QStringLiteral("Distrito:"), dblDistrito), dblDistrito);
    form->addRow(makeLabel(QStringLiteral("Censo canino:"), dbeRg), dbeRg);
    pageControl()->addTab(fields, QStringLiteral("Principal"));
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{QStringLiteral("CodCen"), QStringLiteral("Código")},
                                {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                {QStringLiteral("NumDistrito"), QStringLiteral("Distrito")},
                                {QStringLiteral("RG"), QStringLiteral("RG")},
                                {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    resize(620, 400);

    reopen();
}

TfrmCensitario::~TfrmCensitario() = default;

bool TfrmCensitario::isCentral() const
{
    return session().vNridedis.trimmed() == QLatin1String("0");
}

QWidget *TfrmCensitario::firstField() const
{
    return dbeNome;
}

void TfrmCensitario::actNovoExecute()
{
    dblDistrito->setEnabled(true);
    AreaRegister::actNovoExecute();
}

void TfrmCensitario::actAlterarExecute()
{
    if (qryPrincipal().isEmpty())
        return;
    AreaRegister::actAlterarExecute();
    // The district is part of the key: a central-level user cannot move an area.
    if (isCentral())
        dblDistrito->setEnabled(false);
}

void TfrmCensitario::actAtualizarExecute()
{
    m_allDistricts = isCentral();
    if (isCentral())
        dblDistrito->setEnabled(true);
    AreaRegister::actAtualizarExecute();
}

void TfrmCensitario::actCancelarExecute()
{
    qryPrincipal().cancel();
    if (isCentral())
        dblDistrito->setEnabled(true);
}

// The census register names no engine detail.
void TfrmCensitario::showSaveError(const std::exception &)
{
    vetra::ui::messages().error(QStringLiteral("Erro ao tentar gravar."), this);
}

void TfrmCensitario::actExcluirExecute()
{
    vetra::db::Query &q = qryPrincipal();
    if (q.isEmpty() || q.field(QStringLiteral("CodCen")).isNull()) {
        vetra::ui::messages().error(QStringLiteral("Erro ao tentar localizar o registro."), this);
        return;
    }
    // After the question, Yes or No, the list is that of Atualizar; a refusal keeps the list.
    const bool before = m_allDistricts;
    m_allDistricts = isCentral();
    m_refused = false;
    AreaRegister::actExcluirExecute();
    if (m_refused)
        m_allDistricts = before;
}

bool TfrmCensitario::listsEveryDistrict() const
{
    return m_allDistricts;
}

bool TfrmCensitario::deleteRefused()
{
    m_refused = AreaRegister::deleteRefused();
    return m_refused;
}

bool TfrmCensitario::checkRecord()
{
    vetra::db::Query &q = qryPrincipal();
    if (q.field(QStringLiteral("Nome")).asString().trimmed().isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta digitar o nome!"), Refusal::Marked);
    if (q.field(QStringLiteral("NumDistrito")).isNull())
        return refuse(dblDistrito, QStringLiteral("Selecione o distrito!"), Refusal::Marked);
    if (q.field(QStringLiteral("RG")).isNull())
        return refuse(dbeRg, QStringLiteral("Informe a quantidade de animais no censo canino!"), Refusal::Marked);
    return true;
}

void TfrmCensitario::afterSave(bool inserted)
{
    if (!inserted && isCentral())
        dblDistrito->setEnabled(true);
    AreaRegister::afterSave(inserted);
}

void TfrmCensitario::Action1Execute()
{
    TfrmRelCensitario(numInca()).preview(this);
}
