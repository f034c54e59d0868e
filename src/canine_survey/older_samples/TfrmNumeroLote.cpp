/*
 * Shows the kit batches of m_qryLote in a one-column grid and passes the chosen batch number to
 * the caller's callback. The grid is bound to the query the dialog owns. Keys, a double click and
 * OK all go through bmpOKClick to the base dialog's ok(), and handOver then reads the row the
 * query is on.
 */
#include "canine_survey/older_samples/TfrmNumeroLote.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

TfrmNumeroLote::TfrmNumeroLote(std::function<void(const QString &)> chosen, QWidget *parent)
    : PromptDialog(parent)
    , m_chosen(std::move(chosen))
    , m_qryLote(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmNumeroLote"));
    setWindowTitle(QStringLiteral("Número lote"));

    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Número lote disponível"));
    DBGrid1->addColumn(QStringLiteral("Numero_lote"), QStringLiteral("Número lote disponível"));
    DBGrid1->bind(*m_qryLote);
    DBGrid1->horizontalHeader()->resizeSection(0, 150);
    // Every key that types a character, Enter included, chooses; Tab still leaves the grid.
    onKeyPress(DBGrid1, [this](const QKeyEvent *key) {
        // A key with no text (arrows, Home, function keys), Tab or Backtab returns false, so the
        // grid handles it as usual; returning true marks the key as consumed.
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        bmpOKClick();
        return true;
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { bmpOKClick(); });

    addContent(DBGrid1, 1);
    bmpOK = addOkButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    resize(240, 260);
}

TfrmNumeroLote::~TfrmNumeroLote()
{
    // The grid goes before the query it shows.
    delete DBGrid1;
}

void TfrmNumeroLote::handOver()
{
    // A query that is not open, or is open with no rows, hands nothing over.
    if (m_qryLote->isOpen() && !m_qryLote->isEmpty()) {
        const QString number = m_qryLote->field(QStringLiteral("Numero_lote")).asString();
        // A number that is blank or only spaces, or an empty callback, is skipped; the number
        // handed over is not trimmed.
        if (!number.trimmed().isEmpty() && m_chosen)
            m_chosen(number);
    }
}
