/*
 * A SearchScreen that lists the rows of one register through openRegisterRows, using the operation
 * and district from the session. setCategory chooses the register, sets the grid's columns from
 * registerColumns and runs the search again. receive stores the callback and applies the category.
 * "&OK" passes the first column of the current row, or a null QVariant, to the callback and
 * closes.
 */
#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"

#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QPushButton>

using vetra::framework::session;

TfrmCadastroBorrifacao2PesqCodigo::TfrmCadastroBorrifacao2PesqCodigo(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"),
                               [this](vetra::db::Query &rows, const vetra::framework::SearchCondition &) {
                                   // m_register is read when the search runs, so setCategory must
                                   // set it before calling search.
                                   vetra::spraying::openRegisterRows(rows, m_register, session().vNumIdtoOper.toInt(),
                                                                     session().vNridedis.toInt());
                               }},
                   parent)
{
    setObjectName(QStringLiteral("frmCadastroBorrifacao2PesqCodigo"));
    setWindowTitle(QStringLiteral("Código"));
    results().setObjectName(QStringLiteral("qryCodCadastravel"));
    // Enter moves nowhere here.
    setFocusMove(vetra::ui::FocusMove::None);
    // The list only shows: the code is taken by "&OK" alone.
    dbgPrincipal = addGrid(QStringLiteral("dbgPrincipal"), {}, false);
    dbgPrincipal->setAccessibleName(QStringLiteral("Códigos"));
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    resize(640, 360);
    // The grid starts with the register for an empty category until receive supplies a real one.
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
    // Only the first two characters choose the register, so list text that begins with "AM"
    // selects the same register as "AM" alone.
    m_register = vetra::spraying::categoryRegister(category.left(2));
    QList<vetra::ui::DbGrid::Column> columns;
    for (const vetra::spraying::RegisterColumn &c : vetra::spraying::registerColumns(m_register))
        columns.append({c.field, c.title});
    dbgPrincipal->setColumns(columns);
    search();
}

void TfrmCadastroBorrifacao2PesqCodigo::BitBtn1Click()
{
    const vetra::db::Query &q = results();
    // The code is the query's first column of the current row.
    const QVariant code = q.isOpen() && !q.isEmpty() && q.row() >= 0 ? q.value(q.row(), 0) : QVariant();
    if (m_chosen)
        m_chosen(code);
    // The callback runs even when the code is null. close is used rather than accept.
    close();
}
