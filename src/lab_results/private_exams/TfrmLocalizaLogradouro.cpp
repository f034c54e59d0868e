#include "lab_results/private_exams/TfrmLocalizaLogradouro.h"

#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmLocalizaLogradouro::TfrmLocalizaLogradouro(QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_streets(new vetra::db::Query(vetra::db::mainConnection(), this))
{
    setObjectName(QStringLiteral("frmLocalizaLogradouro"));
    setWindowTitle(QStringLiteral("Logradouro"));
    m_streets->setObjectName(QStringLiteral("qryProcuraLogr"));

    dbgLogradouro = new vetra::ui::DbGrid(this);
    dbgLogradouro->setObjectName(QStringLiteral("dbgLogradouro"));
    dbgLogradouro->setColumns({{QStringLiteral("NUM_LOGR"), QStringLiteral("Nº Logradouro")},
                               {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo Logradouro")},
                               {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                               {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")}});
    dbgLogradouro->bind(*m_streets);
    onEnter(dbgLogradouro, [this] { accept(); });
    connect(dbgLogradouro, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    DBNavigator1 = new vetra::ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->bind(*m_streets);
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

void TfrmLocalizaLogradouro::done(int result)
{
    // However it closes, the row under the cursor is the street chosen.
    m_handBack.reset();
    if (m_streets->isOpen() && !m_streets->isEmpty())
        m_handBack = vetra::registers::StreetHandBack::fromCurrentRow(*m_streets);
    vetra::ui::Screen::done(result);
}
