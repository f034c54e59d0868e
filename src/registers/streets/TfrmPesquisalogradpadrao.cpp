/*
 * Shows a tool-window list of streets on Vetra_ZPDR with no search fields of its own. The rows
 * come from a query the caller passes to setStreetQuery(), or from a StreetList whose search
 * receive() runs into a query owned by the dialog. Enter in the grid turns the current row into
 * m_handBack and accepts, or rejects when there are no rows. A StreetList's callback gets the row
 * on acceptance.
 */
#include "registers/streets/TfrmPesquisalogradpadrao.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>

TfrmPesquisalogradpadrao::TfrmPesquisalogradpadrao(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"), {}}, parent) // rows: the caller's or a StreetList's
{
    setObjectName(QStringLiteral("frmPesquisalogradpadrao"));
    setWindowTitle(QStringLiteral("Logradouro - ULQX0013"));
    setWindowFlag(Qt::Tool, true);
    setFocusMove(vetra::ui::FocusMove::None);

    // Only Enter takes the row; a double click does nothing.
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), {{QStringLiteral("NUM_LOGR"), QStringLiteral("Cod")},
                                                  {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo")},
                                                  {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                                                  {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")},
                                                  {QStringLiteral("NUM_SEQU_LOGR"), QStringLiteral("Sequencial")}},
                      false);
    DBGrid1->setAccessibleName(QStringLiteral("Logradouros"));
    BitBtn1 = addButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    mainLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    resize(560, 360);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Keys other than Return and Enter return false and go on to the grid.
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
    // Held by the dialog, so the listed rows last as long as it does.
    m_listed = std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR"));
    list.search.run(*m_listed);
    showRows(*m_listed);
    if (list.chosen) {
        connect(this, &QDialog::accepted, this, [this, chosen = list.chosen] {
            if (m_handBack)
                chosen(*m_handBack);
        });
    }
}

void TfrmPesquisalogradpadrao::setStreetQuery(vetra::db::Query &query)
{
    showRows(query);
}

void TfrmPesquisalogradpadrao::DBGrid1KeyPress()
{
    vetra::db::Query &q = results();
    // A closed or empty list has nothing to hand back, so Enter closes the dialog as a cancel and
    // no callback runs.
    if (!q.isOpen() || q.isEmpty()) {
        reject();
        return;
    }
    // The row is read before close(), while the query still has a current row.
    m_handBack = vetra::registers::StreetHandBack::fromCurrentRow(q);
    q.close();
    accept();
}
