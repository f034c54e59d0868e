#include "registers/streets/TfrmTipoLogradouroConsulta.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmTipoLogradouro.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

TfrmTipoLogradouroConsulta::TfrmTipoLogradouroConsulta(TfrmTipoLogradouro &owner, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmTipoLogradouroConsulta"));
    setWindowTitle(QStringLiteral("Consulta Tipo de Logradouro"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto addTool = [this, bar](const char *name, const QString &text, auto handler) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        bar->addAction(a);
    };
    vetra::db::Query &q = m_owner.qryPrincipal();
    addTool("tlbAtualizar", QStringLiteral("&Atualizar"), [this] { m_owner.search(QString()); });
    addTool("tlbRegistroAnterior", QStringLiteral("&Anterior"), [&q] { q.prior(); });
    addTool("tblProximoRegistro", QStringLiteral("&Próximo"), [&q] { q.next(); });
    addTool("tlbAjuda", QStringLiteral("Aj&uda"),
            [this] { vetra::ui::messages().info(QStringLiteral("Classe de ajuda em construção."), this); });
    addTool("tlbSair", QStringLiteral("&Sair"), [this] { accept(); });

    edtProcura = makeField<QLineEdit>(QStringLiteral("edtProcura"));
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("Localizar"));
    connect(bmpLocalizar, &QPushButton::clicked, this, &TfrmTipoLogradouroConsulta::bmpLocalizarClick);

    dbgPrincipal = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setColumns({{QStringLiteral("CodigoTipoLogradouro"), QStringLiteral("Código")},
                              {QStringLiteral("TipoPadrao"), QStringLiteral("Tipo Logradouro Padão")},
                              {QStringLiteral("TipoLogradouro"), QStringLiteral("Tipo Logradouro")}});
    dbgPrincipal->bind(q);
    connect(dbgPrincipal, &QAbstractItemView::doubleClicked, this, [this] { accept(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(makeLabel(QStringLiteral("Procura:"), edtProcura));
    searchRow->addWidget(edtProcura, 1);
    searchRow->addWidget(bmpLocalizar);
    layout->addLayout(searchRow);
    layout->addWidget(dbgPrincipal, 1);
    resize(480, 360);
}

void TfrmTipoLogradouroConsulta::bmpLocalizarClick()
{
    m_owner.search(edtProcura->text());
}
