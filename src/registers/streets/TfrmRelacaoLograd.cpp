/*
 * Builds the street pick list and decides how it closes. The grid shows either the caller's query
 * (setStreetQuery) or a query the list runs itself (receive). A title click runs the stored search
 * again in a new order, and Ok or Enter copies the current row into handBack before accepting.
 * Title clicks and Ok share the stored query pointer and search, so setStreetQuery must come
 * first; until then a title click does nothing and Ok rejects.
 */
#include "registers/streets/TfrmRelacaoLograd.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

using vetra::registers::StreetHandBack;

TfrmRelacaoLograd::TfrmRelacaoLograd(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"), {}}, parent) // rows: the caller's or a StreetNameList's
{
    setObjectName(QStringLiteral("frmRelacaoLograd"));
    setWindowTitle(QStringLiteral("Logradouro"));
    setFocusMove(vetra::ui::FocusMove::None);

    // Only Enter and "&Ok" take the row; a double click does nothing.
    dbgPrincipal = addGrid(QStringLiteral("dbgPrincipal"), {{QStringLiteral("NUM_LOGR"), QStringLiteral("Número")},
                                                            {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo")},
                                                            {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                                                            {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")},
                                                            {QStringLiteral("NUM_SEQU_LOGR"), QStringLiteral("Nº Seqüência")}},
                           false);
    dbgPrincipal->setAccessibleName(QStringLiteral("Logradouros"));
    DBNavigator1 = new vetra::ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // Index 0 puts the navigator ahead of the Ok and Cancelar buttons added next.
    buttonRow()->insertWidget(0, DBNavigator1);
    bmpOk = addButton(QStringLiteral("bmpOk"), QStringLiteral("&Ok"));
    bmpCancelar = addButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
    resize(560, 380);

    connect(bmpOk, &QPushButton::clicked, this, &TfrmRelacaoLograd::bmpOkClick);
    connect(bmpCancelar, &QPushButton::clicked, this, &TfrmRelacaoLograd::bmpCancelarClick);
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this,
            [this](int, const QString &field) { dbgPrincipalTitleClick(field); });
    // Returning true consumes Enter so the grid does not act on it as well; any other key returns
    // false and keeps its normal handling.
    onKeyPress(dbgPrincipal, [this](const QKeyEvent *e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        bmpOkClick();
        return true;
    });
    setCancelButton(bmpCancelar);
}

TfrmRelacaoLograd::~TfrmRelacaoLograd() = default;

void TfrmRelacaoLograd::receive(const vetra::registers::StreetNameList &list)
{
    // m_listed owns this query, so it lives as long as the list and the pointer setStreetQuery
    // stores from it stays valid.
    m_listed = std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR"));
    list.search.run(*m_listed);
    setStreetQuery(*m_listed, list.search);
    if (!list.caption.isEmpty())
        setWindowTitle(list.caption);
    if (list.chosen) {
        // The callback runs only on Accepted, and only when Ok actually took a row. The lambda
        // keeps its own copy, so the list passed in need not outlive this call.
        connect(this, &QDialog::accepted, this, [this, chosen = list.chosen] {
            if (m_handBack)
                chosen(*m_handBack);
        });
    }
}

void TfrmRelacaoLograd::setStreetQuery(vetra::db::Query &qryCodLograd, const vetra::registers::StreetViewSearch &search)
{
    // m_query is a QPointer: if the caller's query is destroyed first it reads as null, and title
    // clicks and Ok stop using it.
    m_query = &qryCodLograd;
    m_search = search;
    showRows(qryCodLograd);
    DBNavigator1->bind(qryCodLograd);
    // Column 4 is NUM_SEQU_LOGR, the fifth grid column; it stays in the rows but is not shown.
    dbgPrincipal->setColumnHidden(4, true);
}

void TfrmRelacaoLograd::dbgPrincipalTitleClick(const QString &field)
{
    // The hidden sequence column is not offered for sorting.
    if (m_query && field.compare(QLatin1String("NUM_SEQU_LOGR"), Qt::CaseInsensitive) != 0)
        m_search.run(*m_query, field);
}

void TfrmRelacaoLograd::bmpOkClick()
{
    // An unset, closed or empty query makes Ok close as Rejected with handBack left empty. For
    // example, Ok on a search that found no street rejects.
    if (m_query && m_query->isOpen() && !m_query->isEmpty()) {
        m_handBack = StreetHandBack::fromCurrentRow(*m_query);
        accept();
    } else {
        reject();
    }
}

void TfrmRelacaoLograd::bmpCancelarClick()
{
    reject();
}
