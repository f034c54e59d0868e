/*
 * Sampling-area register screen on the generic action-list screen, over the Amostral table
 * filtered by the session's inquiry and district. Rows appear on a fields page and a grid page.
 * New rows get their inquiry and district on insert and a codAmostral one past the highest within
 * both, with the attempt limit taken from AreaBulletins. A save needs a four-character year and
 * reports the code. A delete is refused while a sampling bulletin uses the area. Novo goes through
 * NewRowOnEmptyList, so the list is emptied before the insert.
 */
#include "registers/TfrmAmostral.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "registers/NewRowOnEmptyList.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "registers/AreaBulletins.h"
#include "shell/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

using vetra::shell::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// codAmostral appears in several slots; rowConditions and newKey scope it by inquiry and district.
vetra::shell::ActionListScreen::Table amostralTable()
{
    return {QStringLiteral("Amostral"),
            {QStringLiteral("numinca"), QStringLiteral("numDistrito"), QStringLiteral("codAmostral")},
            QStringLiteral("codAmostral"),
            {QStringLiteral("numinca"), QStringLiteral("numDistrito"), QStringLiteral("codAmostral"), QStringLiteral("nome"),
             QStringLiteral("obs"), QStringLiteral("ano")},
            {},
            QStringLiteral("codAmostral")};
}

using vetra::registers::AreaBulletins;

int numInca()
{
    return AreaBulletins::numInca();
}

int numDistrito()
{
    // The district is text in the session, so it is trimmed first. toInt gives 0 for a blank or
    // non-numeric value; " 12 " yields 12.
    return session().vNridedis.trimmed().toInt();
}

} // namespace

TfrmAmostral::TfrmAmostral(QWidget *parent)
    : ActionListScreen(formTag, amostralTable(), parent)
{
    setObjectName(QStringLiteral("frmAmostral"));
    // The title carries the logged user's name from the session.
    setWindowTitle(QStringLiteral("Cadastro de Amostral  - Usuário logado: ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::New)->setText(QStringLiteral("&Novo"));
    a.action(Action::Edit)->setText(QStringLiteral("&Alterar"));
    a.action(Action::Delete)->setText(QStringLiteral("&Deletar"));
    a.action(Action::Delete)->setObjectName(QStringLiteral("actDeletar"));
    a.action(Action::Refresh)->setText(QStringLiteral("&Atualizar"));
    a.action(Action::Post)->setText(QStringLiteral("&Gravar"));
    a.action(Action::Cancel)->setText(QStringLiteral("&Cancelar"));
    actFechar()->setText(QStringLiteral("&Fechar"));
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, actFechar()});

    dbeCodAmostral = makeCodeEdit(QStringLiteral("dbeCodAmostral"), QStringLiteral("codAmostral"));
    // The code is never typed; newKey supplies it on insert.
    dbeCodAmostral->setEnabled(false);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("nome"), 200);
    dbmObservacao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmObservacao"));
    dbmObservacao->bind(qryPrincipal(), QStringLiteral("obs"));
    // Tab leaves the memo instead of being typed into it.
    dbmObservacao->setTabChangesFocus(true);
    // The 4 matches the four-character rule that checkRecord enforces.
    dbeAno = makeDbEdit(QStringLiteral("dbeAno"), QStringLiteral("ano"), 4, false);

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    form->addRow(makeLabel(QStringLiteral("Código:"), dbeCodAmostral), dbeCodAmostral);
    form->addRow(makeLabel(QStringLiteral("Nome: "), dbeNome), dbeNome);
    form->addRow(makeLabel(QStringLiteral("Observação:"), dbmObservacao), dbmObservacao);
    form->addRow(makeLabel(QStringLiteral("Ano:"), dbeAno), dbeAno);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{QStringLiteral("codAmostral"), QStringLiteral("Código")},
                                {QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("obs"), QStringLiteral("Observação")}});
    resize(600, 380);

    // Loads the list as soon as the screen is built.
    reopen();
}

void TfrmAmostral::rowConditions(QStringList &conditions, QVariantMap &params) const
{
    // Only rows of the session's inquiry and district are listed; inquiry 3 and district 0 bind
    // :pnuminca=3 and :pnumdistrito=0.
    conditions << QStringLiteral("numinca = :pnuminca") << QStringLiteral("numDistrito = :pnumdistrito");
    params.insert(QStringLiteral("pnuminca"), numInca());
    params.insert(QStringLiteral("pnumdistrito"), numDistrito());
}

QWidget *TfrmAmostral::firstField() const
{
    // The year, not the name, is the field that takes focus first.
    return dbeAno;
}

void TfrmAmostral::actNovoExecute()
{
    // Novo always starts from an emptied list with the cursor on the year, whatever rows were
    // shown.
    vetra::registers::NewRowOnEmptyList::start(*this, dbeAno);
}

void TfrmAmostral::actAlterarExecute()
{
    // With no row listed, Alterar does nothing, since there is nothing to edit.
    if (!qryPrincipal().isEmpty())
        ActionListScreen::actAlterarExecute();
}

bool TfrmAmostral::checkRecord()
{
    // The stored year must be exactly four characters. "98" or an empty field is refused, and
    // focus returns to the year.
    if (qryPrincipal().field(QStringLiteral("ano")).asString().size() != 4) {
        info(QStringLiteral("Formatação errada no campo ano. Ele devera ser de 4 dígitos."));
        dbeAno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmAmostral::fillRecord(bool inserting, const QDateTime &)
{
    // Only inserts stamp the inquiry and district; edits keep the row's own values.
    if (!inserting)
        return;
    vetra::db::Query &q = qryPrincipal();
    q.field(QStringLiteral("numinca")).setValue(numInca());
    q.field(QStringLiteral("numDistrito")).setValue(numDistrito());
}

qint64 TfrmAmostral::newKey()
{
    vetra::db::Query &aux = qryAuxiliar();
    aux.close();
    aux.clear();
    // Takes the highest code within the same inquiry and district: codes 1, 2 and 5 give 6.
    aux.add(QStringLiteral("select max(codAmostral) as Maior from Amostral"));
    aux.add(QStringLiteral("where numinca = :pnuminca and numDistrito = :pnumdistrito"));
    aux.bind(QStringLiteral("pnuminca"), numInca());
    aux.bind(QStringLiteral("pnumdistrito"), numDistrito());
    aux.open();
    const qint64 highest = aux.field(QStringLiteral("Maior")).asInt64();
    aux.close();
    return highest + 1;
}

int TfrmAmostral::keyAttempts() const
{
    // Shares the numbering-attempt limit kept in AreaBulletins.
    return AreaBulletins::maxNumberingAttempts;
}

void TfrmAmostral::afterSave(bool)
{
    // The inserted flag is ignored, so the code is reported after edits as well as inserts.
    info(QStringLiteral("Operação realizada com sucesso! ") + QLatin1Char('\r') + QStringLiteral("O código do amostral é: ")
         + qryPrincipal().field(QStringLiteral("codAmostral")).asString());
}

bool TfrmAmostral::deleteRefused()
{
    // Asks whether any bulletin of the sampling category in this inquiry and district refers to
    // the code. A true result refuses the delete and tells the user why.
    const bool used = AreaBulletins::used(qryAuxiliar(), AreaBulletins::samplingCategory,
                                          qryPrincipal().field(QStringLiteral("codAmostral")).asVariant(), numInca(),
                                          numDistrito());
    if (used)
        info(QStringLiteral("Este amostral faz parte de algum boletim, razão pela qual não é possível exclui-lo!"));
    return used;
}
