/*
 * Builds the sampling-area register on AreaRegister over the Amostral table, keyed by inquiry,
 * district and code. It adds a tool bar of standard actions, a fields page and a list page, then
 * opens the rows. A save checks the year, stamps the inquiry and district on a new row, and
 * reports the code it was given.
 */
#include "registers/territory/TfrmAmostral.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "registers/records/territory/AreaBulletins.h"
#include "registers/records/territory/TerritoryLists.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using vetra::registers::AreaBulletins;
using Action = vetra::ui::DatasetActions::Action;

namespace {

vetra::framework::ActionListScreen::Table amostralTable()
{
    return {QStringLiteral("Amostral"),
            {QStringLiteral("numinca"), QStringLiteral("numDistrito"), QStringLiteral("codAmostral")},
            QStringLiteral("codAmostral"),
            {QStringLiteral("numinca"), QStringLiteral("numDistrito"), QStringLiteral("codAmostral"), QStringLiteral("nome"),
             QStringLiteral("obs"), QStringLiteral("ano")},
            {},
            QStringLiteral("codAmostral")};
}

} // namespace

// Passes the sampling-bulletin category, the refusal shown when a bulletin uses the area, and the
// window caption.
TfrmAmostral::TfrmAmostral(QWidget *parent)
    : AreaRegister({formTag, amostralTable(),
                    {&AreaBulletins::numInca, &AreaBulletins::highestCode, &AreaBulletins::used,
                     &vetra::registers::TerritoryLists::openCensusDistricts},
                    AreaBulletins::samplingCategory,
                    QStringLiteral("Este amostral faz parte de algum boletim, razão pela qual não é possível exclui-lo!"),
                    QStringLiteral("Cadastro de Amostral"), {}},
                   parent)
{
    setObjectName(QStringLiteral("frmAmostral"));

    vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       a.action(Action::Post), a.action(Action::Cancel), nullptr, actFechar()});

    dbeCodAmostral = makeCodeEdit(QStringLiteral("dbeCodAmostral"), QStringLiteral("codAmostral"));
    // Disabled because the code is assigned on saving and never typed.
    dbeCodAmostral->setEnabled(false);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("nome"), 200);
    dbmObservacao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmObservacao"));
    dbmObservacao->bind(qryPrincipal(), QStringLiteral("obs"));
    dbeAno = makeDbEdit(QStringLiteral("dbeAno"), QStringLiteral("ano"), 4, false);

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código:"), dbeCodAmostral)
        .row(QStringLiteral("Nome: "), dbeNome)
        .row(QStringLiteral("Observação:"), dbmObservacao)
        .row(QStringLiteral("Ano:"), dbeAno);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{QStringLiteral("codAmostral"), QStringLiteral("Código")},
                                {QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("obs"), QStringLiteral("Observação")}});
    resize(600, 380);

    // The rows open after every bound control exists.
    reopen();
}

// The focus starts on the year, even though it is the last field on the page.
QWidget *TfrmAmostral::firstField() const
{
    return dbeAno;
}

bool TfrmAmostral::checkRecord()
{
    // Only the length is checked: "2024" passes, while "24" or an empty year is refused and the
    // focus goes to dbeAno.
    if (qryPrincipal().field(QStringLiteral("ano")).asString().size() != 4) {
        return refuse(dbeAno, QStringLiteral("Formatação errada no campo ano. Ele devera ser de 4 dígitos."));
    }
    return true;
}

// The base stamps the inquiry first. The district then comes from the session, so a session value
// of " 0 " stores 0.
void TfrmAmostral::fillRecord(bool inserting, const QDateTime &serverTime)
{
    AreaRegister::fillRecord(inserting, serverTime);
    // A sampling area belongs to the user's own district.
    if (inserting)
        qryPrincipal().field(QStringLiteral("numDistrito")).setValue(sessionDistrict());
}

void TfrmAmostral::afterSave(bool)
{
    // The '\r' splits the message into two lines ahead of the code, which the save has filled by
    // this point.
    info(QStringLiteral("Operação realizada com sucesso! ") + QLatin1Char('\r') + QStringLiteral("O código do amostral é: ")
         + qryPrincipal().field(QStringLiteral("codAmostral")).asString());
}
