#include "lab_results/private_exams/TfrmLocalizaLogradouro.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLocalizaLogradouro::TfrmLocalizaLogradouro(vetra::db::Query &qryProcuraLogr, QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmLocalizaLogradouro"));
    setWindowTitle(QStringLiteral("Logradouro"));

    dbgLogradouro = new vetra::ui::DbGrid(this);
    dbgLogradouro->setObjectName(QStringLiteral("dbgLogradouro"));
    dbgLogradouro->setColumns({{QStringLiteral("NUM_LOGR"), QStringLiteral("Nº Logradouro")},
                               {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo Logradouro")},
                               {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                               {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")}});
    dbgLogradouro->bind(qryProcuraLogr);
    onEnter(dbgLogradouro, [this] { accept(); });
    connect(dbgLogradouro, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    DBNavigator1 = new vetra::ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->bind(qryProcuraLogr);
    bmbFechar = makeButton(QStringLiteral("bmbFechar"), QStringLiteral("&Fechar"));
    connect(bmbFechar, &QPushButton::clicked, this, [this] { accept(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgLogradouro, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    bottom->addWidget(bmbFechar);
    layout->addLayout(bottom);
    resize(620, 380);
    dbgLogradouro->setFocus();
}

TfrmLocalizaLogradouro::~TfrmLocalizaLogradouro() = default;

