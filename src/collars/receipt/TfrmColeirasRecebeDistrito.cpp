/*
 * Lets the user's district receive what waits for it. The origin combo chooses between
 * central-level allotments and donations from other districts; each has its own query and grid,
 * and only the matching grid is visible. pickList and reload follow the combo, so the picked row
 * is taken from the list on screen. The confirm button builds an Action whose act calls
 * receiveAllotment or receiveDonation with the row's key, the user's district and the user's code.
 * A StockRefused from either call becomes an error notice.
 */
#include "collars/receipt/TfrmColeirasRecebeDistrito.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/CollarReceipt.h"
#include "collars/records/StockMove.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::messages;

namespace {

// The combo's item and the test in fromCentralLevel both use this constant, so they stay in step.
const QString centralLevel = QStringLiteral("Recebimento do nível central");
const QString fromDistrict = QStringLiteral("Doação de distrito");
const QString notFound = QStringLiteral("Registro não encontrado.");
const QString success = QStringLiteral("Operação realizada com sucesso.");

} // namespace

TfrmColeirasRecebeDistrito::TfrmColeirasRecebeDistrito(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmColeirasRecebeDistrito"));
    setWindowTitle(QStringLiteral("Recebimento de coleiras."));

    cbbOrigem = makeField<QComboBox>(QStringLiteral("cbbOrigem"));
    cbbOrigem->addItems({centralLevel, fromDistrict});

    qryLotesColeiras = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryLotesColeiras->setObjectName(QStringLiteral("qryLotesColeiras"));
    qryDoacaoDistrito = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryDoacaoDistrito->setObjectName(QStringLiteral("qryDoacaoDistrito"));

    dbgNivelCentral = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgNivelCentral"), QStringLiteral("Lotes do nível central"));
    dbgNivelCentral->setColumns({{QStringLiteral("Quantidade_Coleira"), QStringLiteral("Quantidade")},
                                 {QStringLiteral("Numero_Lote"), QStringLiteral("Lote")},
                                 {QStringLiteral("Fabricante"), QStringLiteral("Fabricante")},
                                 {QStringLiteral("Data_Validade"), QStringLiteral("Validade")},
                                 {QStringLiteral("lista"), QStringLiteral("Detalhes")}});
    dbgNivelCentral->bind(*qryLotesColeiras);
    dbgDistrito = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgDistrito"), QStringLiteral("Doações de distritos"));
    dbgDistrito->setColumns({{QStringLiteral("dataOperacao"), QStringLiteral("Data do envio")},
                             {QStringLiteral("qt_coleira_pequena_pronta"), QStringLiteral("Pequena")},
                             {QStringLiteral("qt_coleira_media_pronta"), QStringLiteral("Média")},
                             {QStringLiteral("qt_coleira_grande_pronta"), QStringLiteral("Grande")},
                             {QStringLiteral("Distrito"), QStringLiteral("Distrito doador")}});
    dbgDistrito->bind(*qryDoacaoDistrito);

    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Confirmar recebimento"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Fechar"));

    auto *top = new QHBoxLayout;
    top->addWidget(makeLabel(QStringLiteral("Origem das coleiras:"), cbbOrigem));
    top->addWidget(cbbOrigem, 1);
    auto *group = new QGroupBox(QStringLiteral("Selecione o registro para recebimento"), this);
    auto *grids = new QVBoxLayout(group);
    grids->addWidget(dbgNivelCentral);
    grids->addWidget(dbgDistrito);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 1));
    resize(640, 360);

    connect(cbbOrigem, &QComboBox::currentIndexChanged, this, &TfrmColeirasRecebeDistrito::cbbOrigemChange);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmColeirasRecebeDistrito::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    cbbOrigem->setCurrentIndex(0);
    // addItems already made index 0 current before the connect, so setCurrentIndex(0) emits no
    // change. This call is what opens the central-level list.
    cbbOrigemChange();
}

bool TfrmColeirasRecebeDistrito::fromCentralLevel() const
{
    return cbbOrigem->currentText() == centralLevel;
}

void TfrmColeirasRecebeDistrito::cbbOrigemChange()
{
    const bool central = fromCentralLevel();
    dbgNivelCentral->setVisible(central);
    dbgDistrito->setVisible(!central);
    // The donation query is closed on every switch, and the allotment query is closed when
    // donations are shown, so only the visible grid's query holds rows.
    qryDoacaoDistrito->close();
    if (central) {
        listWaitingAllotments(*qryLotesColeiras, ops::userDistrict());
    } else {
        qryLotesColeiras->close();
        listWaitingDonations(*qryDoacaoDistrito, ops::userDistrict());
    }
}

// Follows the combo, the same test that chose the visible grid in cbbOrigemChange.
vetra::db::Query &TfrmColeirasRecebeDistrito::pickList()
{
    return fromCentralLevel() ? *qryLotesColeiras : *qryDoacaoDistrito;
}

// Reopens the visible list; unlike cbbOrigemChange it neither closes the other query nor changes
// which grid is visible.
void TfrmColeirasRecebeDistrito::reload()
{
    if (fromCentralLevel())
        listWaitingAllotments(*qryLotesColeiras, ops::userDistrict());
    else
        listWaitingDonations(*qryDoacaoDistrito, ops::userDistrict());
}

void TfrmColeirasRecebeDistrito::BitBtn2Click()
{
    Action receive;
    receive.notFound = notFound;
    // A missing row is reported as an error for both origins.
    receive.notFoundAs = Notice::Error;
    if (fromCentralLevel()) {
        // For allotments, a row counts as picked only when it carries a batch key; the donation
        // branch sets no picks test.
        receive.picks = [](vetra::db::Query &row) { return !row.field(QStringLiteral("Id_Coleira_Lote")).isNull(); };
        // Only the allotment branch sets a question, so a donation is received without one.
        receive.question = [](vetra::db::Query &) {
            return QStringLiteral("Esta operação é irreversível.\rDeseja continuar assim mesmo?");
        };
        receive.act = [](vetra::db::Query &row) -> Outcome {
            try {
                // Receives by the allotment key Id_Coleira_Distrito, not by the batch key tested
                // in picks.
                receiveAllotment(vetra::db::mainConnection(), row.field(QStringLiteral("Id_Coleira_Distrito")).asInt64(),
                                 ops::userDistrict(), ops::userCode());
            } catch (const StockRefused &refused) {
                // Received meanwhile at another workstation, or no longer there.
                return {false, refused.message(), Notice::Error};
            }
            // On success an allotment ends with an OkQuestion notice and a donation with a
            // Warning. A refusal returns false with the store's message.
            return {true, success, Notice::OkQuestion};
        };
    } else {
        receive.act = [](vetra::db::Query &row) -> Outcome {
            try {
                // A donation is received by its transaction key.
                receiveDonation(vetra::db::mainConnection(), row.field(QStringLiteral("id_coleira_transacoes")).asInt64(),
                                ops::userDistrict(), ops::userCode());
            } catch (const StockRefused &refused) {
                return {false, refused.message(), Notice::Error};
            }
            return {true, success, Notice::Warning};
        };
    }
    runAction(receive);
}
