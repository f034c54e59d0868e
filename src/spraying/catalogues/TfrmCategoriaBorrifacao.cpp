/*
 * Runs the spraying-category register, an action-list screen over Borrifacao_Categoria. Its fields
 * page and grid page share the one query, alongside a search that narrows the list to one category
 * and a print preview. The constructor sets the in-use rule against zk740051, the default for a
 * new row, the tool bar and the fields, then opens on an empty list. The search's choice comes
 * back through showCategory, which reopens the query filtered by key. checkRecord refuses a row
 * without a name.
 */
#include "spraying/catalogues/TfrmCategoriaBorrifacao.h"

#include "framework/FormBuilder.h"
#include "spraying/catalogues/TfrmConsultaBorrifacaoCategoria.h"
#include "spraying/catalogues/TfrmRelBarrifacaoCategoria.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using Action = vetra::ui::DatasetActions::Action;

namespace {

const QString kKey = QStringLiteral("id_Borrifacao_Categoria");

vetra::framework::ActionListScreen::Table categoriaTable()
{
    return {QStringLiteral("Borrifacao_Categoria"),
            {kKey},
            kKey,
            {kKey, QStringLiteral("nome"), QStringLiteral("descricao"), QStringLiteral("ind_ativacao")},
            {},
            kKey,
            true};
}

} // namespace

TfrmCategoriaBorrifacao::TfrmCategoriaBorrifacao(QWidget *parent)
    : ActionListScreen(formTag, categoriaTable(), parent)
{
    setObjectName(QStringLiteral("frmCategoriaBorrifacao"));
    setWindowTitle(QStringLiteral("405 - Categoria de Borrifação."));
    // Deleting a category is refused with this message while a row of zk740051 holds its
    // id_Borrifacao_Categoria.
    setInUse({{QStringLiteral("zk740051"), kKey, QStringLiteral("O registro não pode ser excluído.\rExiste animal neste grupo.")}});
    setNewRowOnEmptyList(true);
    // A new row starts as "ATIVO", the value the check box below writes when checked, so a new
    // category shows as active until it is unchecked.
    qryPrincipal().setOnNewRecord(
        [](vetra::db::Query &q) { q.field(QStringLiteral("ind_ativacao")).setValue(QStringLiteral("ATIVO")); });

    vetra::ui::DatasetActions &a = datasetActions();
    useControlShortcuts();
    actPesquisar = new QAction(QStringLiteral("Pesquisar"), this);
    actPesquisar->setObjectName(QStringLiteral("actPesquisar"));
    actPesquisar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actPesquisar, &QAction::triggered, this, [this] { actPesquisarExecute(); });
    actImprimir = new QAction(QStringLiteral("Imprimir..."), this);
    actImprimir->setObjectName(QStringLiteral("actImprimir"));
    connect(actImprimir, &QAction::triggered, this, [this] { actImprimirExecute(); });
    actFechar()->setText(QStringLiteral("Sair"));
    // The nullptr entries split the actions into groups: editing, saving, moving through rows,
    // then the screen's own actions.
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete),
                       a.action(Action::Refresh), nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr,
                       a.action(Action::First), a.action(Action::Prior), a.action(Action::Next), a.action(Action::Last),
                       nullptr, actPesquisar, actImprimir, actFechar()});

    dbeID = makeCodeEdit(QStringLiteral("dbeID"), kKey);
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("nome"), 100);
    DBCheckBox1 = makeField<vetra::ui::DbCheckBox>(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setText(QStringLiteral("Ativação."));
    // Checked stores "ATIVO" and unchecked stores "INATIVO" in ind_ativacao, the same texts that
    // the grid's "Ativação" column shows.
    DBCheckBox1->setValues(QStringLiteral("ATIVO"), QStringLiteral("INATIVO"));
    DBCheckBox1->bind(qryPrincipal(), QStringLiteral("ind_ativacao"));
    dbmDescricao = makeField<vetra::ui::DbMemo>(QStringLiteral("dbmDescricao"));
    dbmDescricao->bind(qryPrincipal(), QStringLiteral("descricao"));

    auto *fields = new QWidget;
    vetra::framework::FormBuilder::form(fields)
        .row(QStringLiteral("Código"), dbeID)
        .row(QStringLiteral("Nome:"), dbeNome)
        .row(QString(), DBCheckBox1)
        .row(QStringLiteral("Descrição:"), dbmDescricao);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("Principal"), fields);
    // The grid page lists the same query as the fields page, so the row picked in the grid is the
    // one edited on "Principal".
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("Geral"),
                               {{kKey, QStringLiteral("Código:")},
                                {QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("ind_ativacao"), QStringLiteral("Ativação")},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    resize(620, 400);

    // The screen opens with no rows; the list is filled by the refresh action or by a category
    // chosen in the search.
    reopenEmpty();
}

QWidget *TfrmCategoriaBorrifacao::firstField() const
{
    return dbeNome;
}

void TfrmCategoriaBorrifacao::showCategory(const QVariant &id)
{
    // Reopens with the id bound to :pid, so only the row with that key is listed; for example, id
    // 7 lists category 7 alone.
    reopen({kKey + QStringLiteral(" = :pid"), {{QStringLiteral("pid"), id}}});
}

bool TfrmCategoriaBorrifacao::checkRecord()
{
    // A name made only of spaces counts as empty once trimmed. The result of refuse, which names
    // dbeNome with the message, is what the check returns.
    if (qryPrincipal().field(QStringLiteral("nome")).asString().trimmed().isEmpty())
        return refuse(dbeNome, QStringLiteral("Falta preencher o nome!"));
    return true;
}

void TfrmCategoriaBorrifacao::actCancelarExecute()
{
    // Only the row being typed goes; the list stays as it was.
    qryPrincipal().cancel();
}

void TfrmCategoriaBorrifacao::actPesquisarExecute()
{
    // The search runs modally as a local object, and its hand-back is read only after exec
    // returns.
    TfrmConsultaBorrifacaoCategoria search(this);
    search.exec();
    // Nothing is shown when the search closed without a choice, or when its choice does not hold
    // the key column.
    if (const auto &chosen = search.handBack(); chosen && chosen->contains(kKey))
        showCategory(chosen->value(kKey));
}

void TfrmCategoriaBorrifacao::actImprimirExecute()
{
    // The report is built on the register's own database, previewed over this screen, and
    // destroyed once preview returns.
    TfrmRelBarrifacaoCategoria(qryPrincipal().database()).preview(this);
}
