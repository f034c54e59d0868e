#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"

#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "spraying/records/bulletins/RegisterPicker.h"

#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::session;

TfrmCadastroBorrifacao2PesqCodigo::TfrmCadastroBorrifacao2PesqCodigo(QWidget *parent)
    : Screen(parent)
    , m_query(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmCadastroBorrifacao2PesqCodigo"));
    setWindowTitle(QStringLiteral("Código"));
    m_query->setObjectName(QStringLiteral("qryCodCadastravel"));
    dbgPrincipal = new vetra::ui::DbGrid(this);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setAccessibleName(QStringLiteral("Códigos"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dbgPrincipal, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    resize(640, 360);
    setCategory({});
}

TfrmCadastroBorrifacao2PesqCodigo::~TfrmCadastroBorrifacao2PesqCodigo() = default;

void TfrmCadastroBorrifacao2PesqCodigo::receive(const vetra::spraying::RegisterCodePick &pick)
{
    m_chosen = pick.chosen;
    setCategory(pick.category);
}

void TfrmCadastroBorrifacao2PesqCodigo::setCategory(const QString &category)
{
    const vetra::spraying::CategoryRegister which = vetra::spraying::categoryRegister(category.left(2));
    QList<vetra::ui::DbGrid::Column> columns;
    for (const vetra::spraying::RegisterColumn &c : vetra::spraying::registerColumns(which))
        columns.append({c.field, c.title});
    dbgPrincipal->setColumns(columns);
    vetra::spraying::openRegisterRows(*m_query, which, session().vNumIdtoOper.toInt(), session().vNridedis.toInt());
    dbgPrincipal->bind(*m_query);
}

void TfrmCadastroBorrifacao2PesqCodigo::BitBtn1Click()
{
    const vetra::db::Query &q = *m_query;
    const QVariant code = q.isOpen() && !q.isEmpty() && q.row() >= 0 ? q.value(q.row(), 0) : QVariant();
    if (m_chosen)
        m_chosen(code);
    close();
}
