/*
 * Sends ready collars from the user's district to another district. The grid shows the district's
 * stock row, and three quantity fields plus a destination combo feed bmpEnviarClick. The click
 * checks the destination and checks the quantities against the shown counts, then runs an Action
 * whose act applies a donation stock operation. A StockRefused from the save names the short size,
 * and that size's field gets the focus after runAction. A completed send closes the dialog with
 * accept.
 */
#include "collars/receipt/TfrmDoarParaOutroDistrito.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/StockLists.h"
#include "collars/records/StockMove.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::messages;

namespace {

// One message per size, used both by the on-screen check and to word a refusal from the save.
const QString shortSmall = QStringLiteral("A quantidade de coleiras pequena não pode ultrapassar a quantidade disponível.");
const QString shortMedium = QStringLiteral("A quantidade de coleiras média não pode ultrapassar a quantidade disponível.");
const QString shortLarge = QStringLiteral("A quantidade de coleiras grande não pode ultrapassar a quantidade disponível.");

// A quantity as typed; an empty, negative or oversized one stops the sending with the
// conversion error, before anything is written.
int quantity(const QLineEdit *edit)
{
    return vetra::ui::toInt(edit, 0, maxTypedCollars);
}

} // namespace

TfrmDoarParaOutroDistrito::TfrmDoarParaOutroDistrito(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmDoarParaOutroDistrito"));
    setWindowTitle(QStringLiteral("Doar coleira para outro distrito."));

    qryDistrito = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryDistrito->setObjectName(QStringLiteral("qryDistrito"));
    dbgDistrito = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgDistrito"), QStringLiteral("Lista de coleiras disponíveis"));
    dbgDistrito->setColumns({{QStringLiteral("qt_coleira_pequena_pronta"), QStringLiteral("Qt. pequena")},
                             {QStringLiteral("qt_coleira_media_pronta"), QStringLiteral("Qt. média")},
                             {QStringLiteral("qt_coleira_grande_pronta"), QStringLiteral("Qt. grande")}});
    dbgDistrito->bind(*qryDistrito);

    auto edit = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        // Each field starts at 0 and gets its own textEdited check.
        vetra::ui::showText(e, QStringLiteral("0"));
        // A quantity that becomes negative, is not a whole number or passes the cap goes back to
        // 0; an emptied one stays empty.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
            // Uses the same bounds as quantity(), so any non-empty text kept here also converts at
            // the click. For example, a negative number or a number above maxTypedCollars resets
            // the field to 0. An empty field is left as is and fails at the click.
            if (!text.isEmpty() && !vetra::ui::readWholeNumber(text, 0, maxTypedCollars).ok())
                vetra::ui::showText(e, QStringLiteral("0"));
        });
        return e;
    };
    mkePequena = edit("mkePequena");
    mkeMedia = edit("mkeMedia");
    mkeGrande = edit("mkeGrande");
    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(vetra::registers::HealthDistricts::items());
    // No district is preselected; index -1 is the case bmpEnviarClick refuses as missing.
    cbbDistrito->setCurrentIndex(-1);
    bmpEnviar = makeButton(QStringLiteral("bmpEnviar"), QStringLiteral("&Enviar"));
    bmpFechar = makeButton(QStringLiteral("bmpFechar"), QStringLiteral("&Fechar"));

    auto *available = new QGroupBox(QStringLiteral("Coleiras disponíveis"), this);
    (new QVBoxLayout(available))->addWidget(dbgDistrito);
    auto *fields = new QGridLayout;
    // Each size gets its label in row 0 and its field in row 1 of the next column. The loop leaves
    // column at 3, so the district goes in column 3, the column that stretches.
    int column = 0;
    for (auto [caption, e] : {std::pair{QStringLiteral("Pequena:"), mkePequena}, std::pair{QStringLiteral("Média:"), mkeMedia},
                              std::pair{QStringLiteral("Grande:"), mkeGrande}}) {
        fields->addWidget(makeLabel(caption, e), 0, column);
        fields->addWidget(e, 1, column++);
    }
    fields->addWidget(makeLabel(QStringLiteral("Selecione o distrito:"), cbbDistrito), 0, column);
    fields->addWidget(cbbDistrito, 1, column);
    fields->setColumnStretch(column, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bmpEnviar);
    buttons->addWidget(bmpFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(available, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 1));
    resize(520, 300);

    connect(bmpEnviar, &QPushButton::clicked, this, &TfrmDoarParaOutroDistrito::bmpEnviarClick);
    connect(bmpFechar, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(bmpFechar);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // The district's row is open from construction, so the shown counts exist before any click.
    listar();
}

void TfrmDoarParaOutroDistrito::listar()
{
    StockLists::openDistrictRow(*qryDistrito, ops::userDistrict());
}

vetra::db::Query &TfrmDoarParaOutroDistrito::pickList()
{
    return *qryDistrito;
}

void TfrmDoarParaOutroDistrito::reload()
{
    listar();
}

int TfrmDoarParaOutroDistrito::shown(const QString &field) const
{
    // Without the district's row every count reads as 0, so any positive quantity is refused as
    // too many.
    return qryDistrito->isEmpty() ? 0 : qryDistrito->field(field).asInt();
}

void TfrmDoarParaOutroDistrito::bmpEnviarClick()
{
    // The checks run in this order: a district chosen, a district not the user's own, each size
    // against its shown count, then a nonzero total. The first failure focuses its field and
    // stops.
    if (cbbDistrito->currentIndex() < 0) {
        refuse(cbbDistrito, QStringLiteral("Falta selecionar o distrito."), Refusal::Warning);
        return;
    }
    // The code is looked up by the combo's text, which comes from the same HealthDistricts list.
    const int destination = vetra::registers::HealthDistricts::code(cbbDistrito->currentText());
    if (destination == ops::userDistrict()) {
        refuse(cbbDistrito, QStringLiteral("O distrito de origem não pode ser o mesmo de destino."), Refusal::Warning);
        return;
    }
    // The braces set small, medium and large in that order. A quantity that does not convert stops
    // the click here.
    const Collars collars{quantity(mkePequena), quantity(mkeMedia), quantity(mkeGrande)};
    // Against the counts shown (none without the district's row); the save checks them again
    // where they are stored.
    QString tooMany;
    QLineEdit *field = mkePequena;
    // For example, with 5 small shown and 7 typed, the click is refused on mkePequena. Medium is
    // tested only if small passes, so only the first excess is reported.
    if (collars.small > shown(QStringLiteral("qt_coleira_pequena_pronta"))) {
        tooMany = shortSmall;
    } else if (collars.medium > shown(QStringLiteral("qt_coleira_media_pronta"))) {
        tooMany = shortMedium;
        field = mkeMedia;
    } else if (collars.large > shown(QStringLiteral("qt_coleira_grande_pronta"))) {
        tooMany = shortLarge;
        field = mkeGrande;
    } else if (collars.isZero()) {
        tooMany = QStringLiteral("Falta informar a quantidade de coleira a ser transferida.");
    }
    if (!tooMany.isEmpty()) {
        refuse(field, tooMany, Refusal::Warning);
        return;
    }
    // act writes these locals through references, and they are read right after runAction returns.
    bool sent = false;
    // The size another workstation took meanwhile: its quantity is what to correct.
    QLineEdit *shortField = nullptr;
    Action donate;
    // Not reached: a quantity to send needs the row that shows it.
    donate.notFound = shortSmall;
    donate.question = [](vetra::db::Query &) { return QStringLiteral("Deseja concluir a doação?"); };
    // destination and collars are copied into the lambda, so the values checked above are the ones
    // sent.
    donate.act = [this, destination, collars, &sent, &shortField](vetra::db::Query &) -> Outcome {
        try {
            applyStockOperation(vetra::db::mainConnection(), donation(ops::userDistrict(), destination, collars, ops::userCode()));
        } catch (const StockRefused &refused) {
            // Another workstation took collars since they were shown.
            shortField = refused.size() == CollarSize::Medium  ? mkeMedia
                         : refused.size() == CollarSize::Large ? mkeGrande
                                                               : mkePequena;
            // messageForSize picks among the same three texts the on-screen check uses, by the
            // refused size.
            return {false, ops::messageForSize(refused, shortSmall, shortMedium, shortLarge), Notice::Warning};
        }
        sent = true;
        return {true, QStringLiteral("Operação realizada com sucesso."), Notice::OkQuestion};
    };
    runAction(donate);
    // shortField is set only by a refusal, so a completed send moves no focus.
    if (shortField)
        vetra::ui::focusField(shortField);
    // sent is set only after applyStockOperation returned without a refusal.
    if (sent)
        accept();
}
