/*
 * Maintenance of TipoHistorico rows on top of ActionListScreen. The constructor sets the table
 * description, the in-use rule against zk740043, the toolbar, bound editors on a fields page and a
 * grid page, then reopens the query. checkRecord requires a name and a last-occurrence choice
 * before a post. deleteQuestion builds the confirmation from the current row. actAlterarExecute
 * refuses editing when the list is empty.
 */
#include "lab_results/history/TfrmTipoHistorico.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "lab_results/LabResultsScreens.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using Action = vetra::ui::DatasetActions::Action;

namespace {

// One column name fills several slots of the table description, and also the in-use rule and the
// code editor.
const QString codeColumn = QStringLiteral("CodTipoHistorico");

vetra::framework::ActionListScreen::Table tipoHistoricoTable()
{
    return {QStringLiteral("TipoHistorico"),
            {codeColumn},
            codeColumn,
            {codeColumn, QStringLiteral("Nome"), QStringLiteral("Descricao"), QStringLiteral("UltimaOcorrencia")},
            {},
            codeColumn,
            true};
}

} // namespace

TfrmTipoHistorico::TfrmTipoHistorico(QWidget *parent)
    : ActionListScreen(formTag, tipoHistoricoTable(), parent)
{
    setObjectName(QStringLiteral("frmTipoHistorico"));
    setWindowTitle(QStringLiteral("404 - Tipo de Histórico "));
    // A row whose code is used in zk740043 cannot be deleted, and this message is shown.
    setInUse({{QStringLiteral("zk740043"), codeColumn,
                QStringLiteral("Este registro não pode ser excluído. Ele já foi usado como ocorrência do histórico do "
                               "animal. \rOperação cancelada.")}});
    setNewRowOnEmptyList(true);

    useDeletarCaptions();
    // Here the close action is "Sair".
    actFechar()->setText(QStringLiteral("&Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    vetra::ui::DatasetActions &a = datasetActions();
    // The writing actions are limited through the main query's own database connection.
    vetra::lab_results::limitWritesToLaboratory(a, qryPrincipal().database());
    // The toolbar holds these actions in this order; the null entries sit between the groups.
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       actFechar()});

    DBEdit1 = makeCodeEdit(QStringLiteral("DBEdit1"), codeColumn);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 60, false);
    DBMemo1 = new vetra::ui::DbMemo;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->bind(qryPrincipal(), QStringLiteral("Descricao"));
    dbcUltimaOcorrencia = new vetra::ui::DbComboBox;
    dbcUltimaOcorrencia->setObjectName(QStringLiteral("dbcUltimaOcorrencia"));
    // The only two choices, matching the wording of checkRecord's message; the combo writes the
    // chosen text into UltimaOcorrencia.
    dbcUltimaOcorrencia->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    dbcUltimaOcorrencia->bind(qryPrincipal(), QStringLiteral("UltimaOcorrencia"));

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código"), DBEdit1)
        .row(QStringLiteral("Nome"), dbeNome)
        .row(QStringLiteral("Descrição"), DBMemo1)
        .row(QStringLiteral("Ultima ocorrência"), dbcUltimaOcorrencia);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    DBGrid1 = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                          {{codeColumn, QStringLiteral("Código")},
                           {QStringLiteral("Nome"), QStringLiteral("Nome")},
                           {QStringLiteral("UltimaOcorrencia"), QStringLiteral("Ultima ocorrência")},
                           {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    resize(560, 360);

    // Opened last, once every editor and grid column is bound to qryPrincipal.
    reopen();
}

QWidget *TfrmTipoHistorico::firstField() const
{
    return dbeNome;
}

void TfrmTipoHistorico::actAlterarExecute()
{
    // On an empty list the user gets a message instead of the base edit action.
    if (qryPrincipal().isEmpty()) {
        info(QStringLiteral("Registro não encontrado."));
        return;
    }
    ActionListScreen::actAlterarExecute();
}

bool TfrmTipoHistorico::checkRecord()
{
    vetra::db::Query &q = qryPrincipal();
    // The value is trimmed, so a name of only spaces is refused like an empty one; refuse's result
    // is returned as the check's result.
    if (q.field(QStringLiteral("Nome")).asString().trimmed().isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta digitar o nome da ocorrência."));
    // An unchosen last occurrence is refused the same way, with the focus on the combo.
    if (q.field(QStringLiteral("UltimaOcorrencia")).asString().trimmed().isEmpty())
        return refuse(dbcUltimaOcorrencia,
                      QStringLiteral("Selecione SIM, para ocorrência que finaliza o registro e NÂO para os demais casos."));
    return true;
}

QString TfrmTipoHistorico::deleteQuestion() const
{
    // qryPrincipal is not const, so the const method casts to reach the current row.
    auto &q = const_cast<TfrmTipoHistorico *>(this)->qryPrincipal();
    // Code 7 named "Raiva" gives "…registro nº: 7 - Raiva. \r Deseje continuar?".
    return QStringLiteral("Você esta preste a excluir definitivamente o registro nº: ") +
           q.field(codeColumn).asString() + QStringLiteral(" - ") + q.field(QStringLiteral("Nome")).asString() +
           QStringLiteral(". ") + QStringLiteral("\r") + QStringLiteral(" Deseje continuar?");
}
