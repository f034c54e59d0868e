#include "registers/streets/TfrmPesquisalogradpadrao.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmPesquisalogradpadrao::TfrmPesquisalogradpadrao(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmPesquisalogradpadrao"));
    setWindowTitle(QStringLiteral("Logradouro - ULQX0013"));
    setWindowFlag(Qt::Tool, true);

    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Logradouros"));
    DBGrid1->setColumns({{QStringLiteral("NUM_LOGR"), QStringLiteral("Cod")},
                         {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo")},
                         {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                         {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")},
                         {QStringLiteral("NUM_SEQU_LOGR"), QStringLiteral("Sequencial")}});
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    resize(560, 360);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    onKeyPress(DBGrid1, [this](const QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        DBGrid1KeyPress();
        return true;
    });
}

TfrmPesquisalogradpadrao::~TfrmPesquisalogradpadrao() = default;

void TfrmPesquisalogradpadrao::receive(const vetra::registers::StreetList &list)
{
    m_listed = std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR"));
    list.search.run(*m_listed);
    setStreetQuery(*m_listed);
    if (list.chosen) {
        connect(this, &QDialog::accepted, this, [this, chosen = list.chosen] {
            if (m_handBack)
                chosen(*m_handBack);
        });
    }
}

void TfrmPesquisalogradpadrao::setStreetQuery(vetra::db::Query &query)
{
    m_query = &query;
    DBGrid1->bind(query);
}

void TfrmPesquisalogradpadrao::DBGrid1KeyPress()
{
    if (!m_query || !m_query->isOpen() || m_query->isEmpty()) {
        reject();
        return;
    }
    m_handBack = vetra::registers::StreetHandBack::fromCurrentRow(*m_query);
    m_query->close();
    accept();
}
