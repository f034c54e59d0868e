#include "canine_survey/older_samples/TfrmNumeroLote.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNumeroLote::TfrmNumeroLote(std::function<void(const QString &)> chosen, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_chosen(std::move(chosen))
    , m_qryLote(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmNumeroLote"));
    setWindowTitle(QStringLiteral("Número lote"));

    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Número lote disponível"));
    DBGrid1->addColumn(QStringLiteral("Numero_lote"), QStringLiteral("Número lote disponível"));
    DBGrid1->bind(*m_qryLote);
    DBGrid1->horizontalHeader()->resizeSection(0, 150);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { bmpOKClick(); });

    bmpOK = makeButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    connect(bmpOK, &QPushButton::clicked, this, &TfrmNumeroLote::bmpOKClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(bmpOK, 0, Qt::AlignRight);
    resize(240, 260);
}

TfrmNumeroLote::~TfrmNumeroLote()
{
    // The grid goes before the query it shows.
    delete DBGrid1;
}

void TfrmNumeroLote::bmpOKClick()
{
    if (m_qryLote->isOpen() && !m_qryLote->isEmpty()) {
        const QString number = m_qryLote->field(QStringLiteral("Numero_lote")).asString();
        if (!number.trimmed().isEmpty() && m_chosen)
            m_chosen(number);
    }
    accept();
}

bool TfrmNumeroLote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Every key that types a character, Enter included; Tab still leaves the grid.
        if (!key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            bmpOKClick();
            return true;
        }
    }
    return vetra::ui::Screen::eventFilter(watched, event);
}
