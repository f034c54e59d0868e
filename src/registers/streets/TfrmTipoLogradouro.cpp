/*
 * Sets up the street-type register on ActionListScreen over TipoLogradouro, keyed and numbered by
 * CodigoTipoLogradouro. The constructor relabels the standard dataset actions, adds Consultar and
 * Ajuda, lays out three bound edits and opens the rows. The base screen drives editing and saving.
 * This class supplies the first field to focus, the audit time written before a save, and a delete
 * of its own.
 */
#include "registers/streets/TfrmTipoLogradouro.h"

#include "framework/FormBuilder.h"
#include "registers/records/streets/StreetTypes.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmTipoLogradouroConsulta.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

vetra::framework::ActionListScreen::Table tipoLogradouroTable()
{
    return {QStringLiteral("TipoLogradouro"),
            {QStringLiteral("CodigoTipoLogradouro")},
            QStringLiteral("CodigoTipoLogradouro"),
            {QStringLiteral("CodigoTipoLogradouro"), QStringLiteral("TipoLogradouro"), QStringLiteral("TipoPadrao")},
            {},
            QStringLiteral("CodigoTipoLogradouro"),
            true};
}

} // namespace

TfrmTipoLogradouro::TfrmTipoLogradouro(QWidget *parent)
    : ActionListScreen(formTag, tipoLogradouroTable(), parent)
{
    setObjectName(QStringLiteral("frmTipoLogradouro"));
    // The caption ends with the logged-in user's name, taken from the session.
    setWindowTitle(QStringLiteral("Tipo Logradouro - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));
    // A title hint alone under CustomizeWindowHint leaves the frame without close, minimise and
    // maximise buttons, so Sair is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setNewRowOnEmptyList(true);

    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::Prior)->setText(QStringLiteral("&Prior"));
    a.action(Action::Next)->setText(QStringLiteral("&Proximo"));
    a.action(Action::New)->setText(QStringLiteral("&Novo"));
    a.action(Action::Edit)->setText(QStringLiteral("&Auterar"));
    a.action(Action::Delete)->setText(QStringLiteral("&Deletar"));
    a.action(Action::Delete)->setObjectName(QStringLiteral("actDeletar"));
    a.action(Action::Post)->setText(QStringLiteral("&Gravar"));
    a.action(Action::Cancel)->setText(QStringLiteral("&Cancelar"));
    a.action(Action::Refresh)->setText(QStringLiteral("&Atualizar"));
    actConsultar = new QAction(QStringLiteral("&Consultar"), this);
    actConsultar->setObjectName(QStringLiteral("actConsultar"));
    connect(actConsultar, &QAction::triggered, this, [this] { actConsultarExecute(); });
    actAjuda = new QAction(QStringLiteral("Ajuda"), this);
    actAjuda->setObjectName(QStringLiteral("actAjuda"));
    connect(actAjuda, &QAction::triggered, this,
            [this] { info(QStringLiteral("Classe de ajuda em construção.")); });
    actFechar()->setText(QStringLiteral("&Sair"));
    actFechar()->setObjectName(QStringLiteral("actSair"));
    setToolBarActions({a.action(Action::Prior), a.action(Action::Next), nullptr, a.action(Action::New),
                       a.action(Action::Edit), a.action(Action::Delete), nullptr, a.action(Action::Post),
                       a.action(Action::Cancel), nullptr, a.action(Action::Refresh), actConsultar, actAjuda, nullptr,
                       actFechar()});

    DBEdit1 = makeDbEdit(QStringLiteral("DBEdit1"), QStringLiteral("TipoLogradouro"), 15, false);
    DBEdit2 = makeCodeEdit(QStringLiteral("DBEdit2"), QStringLiteral("CodigoTipoLogradouro"));
    dbeTipoPadrao = makeDbEdit(QStringLiteral("dbeTipoPadrao"), QStringLiteral("TipoPadrao"), 5);

    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *form = new QFormLayout(fields);
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Tipo "), DBEdit1)
        .row(QStringLiteral("Codigo"), DBEdit2)
        .row(QStringLiteral("Descrição "), dbeTipoPadrao);
    pageControl()->addTab(fields, QStringLiteral("Principal"));
    pageControl()->setTabBarAutoHide(true);
    resize(520, 220);

    // The rows open last, after every bound edit exists.
    reopen();
}

QWidget *TfrmTipoLogradouro::firstField() const
{
    return DBEdit1;
}

// The code is read from the current row before cancel discards any pending change. The type is
// then removed through qryAuxiliar's database and the list reopened. There is no confirmation, and
// an empty list removes nothing.
void TfrmTipoLogradouro::actExcluirExecute()
{
    vetra::db::Query &q = qryPrincipal();
    if (q.isEmpty())
        return;
    const QVariant code = q.value(q.row(), q.fieldIndex(QStringLiteral("CodigoTipoLogradouro")));
    q.cancel();
    vetra::registers::StreetTypes::remove(qryAuxiliar().database(), code, storedAsRead());
    reopen();
}

// An insert stamps insertedAt and any other save stamps modifiedAt, on qryPrincipal's current row;
// the serverTime argument goes unused.
void TfrmTipoLogradouro::fillRecord(bool inserting, const QDateTime &)
{
    // This register stamps the workstation's clock, not the server's.
    qryPrincipal()
        .field(inserting ? vetra::framework::AuditColumns::insertedAt : vetra::framework::AuditColumns::modifiedAt)
        .setValue(QDateTime::currentDateTime());
}

void TfrmTipoLogradouro::actConsultarExecute()
{
    // The search window runs on this register's own query, so moving its row there moves this
    // register's current row. exec blocks until the window closes.
    TfrmTipoLogradouroConsulta consulta(*this, this);
    consulta.exec();
}
