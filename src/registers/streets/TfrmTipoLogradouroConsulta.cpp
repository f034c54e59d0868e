/*
 * Builds the street-type search window on SearchScreen over the owning register's query. It holds
 * a name filter, a search button and a grid, with a tool bar on top whose actions work on that
 * same query or on the owner itself.
 */
#include "registers/streets/TfrmTipoLogradouroConsulta.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmTipoLogradouro.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

TfrmTipoLogradouroConsulta::TfrmTipoLogradouroConsulta(TfrmTipoLogradouro &owner, QWidget *parent)
    : SearchScreen(owner, parent)
{
    setObjectName(QStringLiteral("frmTipoLogradouroConsulta"));
    setWindowTitle(QStringLiteral("Consulta Tipo de Logradouro"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // An empty text lists every type, those without a name too.
    edtProcura = addFilter({.text = {QStringLiteral("edtProcura"), QStringLiteral("Procura:")},
                            .fields = {{QStringLiteral("Tipo Logradouro"), QStringLiteral("TipoLogradouro")}},
                            .emptyMeansAll = true,
                            .asTyped = true});
    bmpLocalizar = addSearchButton(QStringLiteral("bmpLocalizar"), QStringLiteral("Localizar"));
    dbgPrincipal = addGrid(QStringLiteral("dbgPrincipal"),
                           {{QStringLiteral("CodigoTipoLogradouro"), QStringLiteral("Código")},
                            {QStringLiteral("TipoPadrao"), QStringLiteral("Tipo Logradouro Padão")},
                            {QStringLiteral("TipoLogradouro"), QStringLiteral("Tipo Logradouro")}});

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each tool is a text-only QAction owned by the dialog, connected to its handler and added to
    // the bar.
    const auto addTool = [this, bar](const char *name, const QString &text, auto handler) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        bar->addAction(a);
    };
    // results() is the owner's query, captured by reference in the move handlers. The owner must
    // therefore outlive this dialog, which actConsultarExecute ensures by creating the dialog on
    // its own stack.
    vetra::db::Query &q = results();
    // Atualizar reopens the register itself, and the grid here shows the reloaded rows because
    // both share the query.
    addTool("tlbAtualizar", QStringLiteral("&Atualizar"), [&owner] { owner.reopen(); });
    addTool("tlbRegistroAnterior", QStringLiteral("&Anterior"), [&q] { q.prior(); });
    addTool("tblProximoRegistro", QStringLiteral("&Próximo"), [&q] { q.next(); });
    addTool("tlbAjuda", QStringLiteral("Aj&uda"),
            [this] { vetra::ui::messages().info(QStringLiteral("Classe de ajuda em construção."), this); });
    // Sair accepts rather than rejects; the owner does not look at the result.
    addTool("tlbSair", QStringLiteral("&Sair"), [this] { accept(); });
    // Index 0 places the tool bar above the filter and the grid.
    mainLayout()->insertWidget(0, bar);
    resize(480, 360);
}
