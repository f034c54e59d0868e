/*
 * Splits the district's large collars into ready small, medium and large collars, working either
 * forward from a quantity or backward from the ready counts. Typing in "Quantidade:" runs
 * calculaPorQuantidade, which plans with planSplit and the district's split indices and fills both
 * groups. Typing a ready count runs calculaPorProntas, which works back through planFromReady,
 * highlights counts that are not valid multiples, fills the quantity and to-split fields and
 * reports a shortage of large collars. "Fracionar" runs checks, asks, then applies a split stock
 * operation. Other buttons open the indices dialog and the undo-split dialog as modal dialogs.
 */
#include "collars/operations/TfrmFracionarColeirasGrande.h"

#include "collars/operations/OperationSupport.h"
#include "collars/operations/TfrmColeiraIndices.h"
#include "collars/operations/TfrmExcluirFracionamento.h"
#include "collars/records/SplitCalculation.h"
#include "collars/records/StockMove.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace vetra::collars;
using vetra::ui::messages;

namespace {

// Used both for the shortage found while calculating and for a StockRefused thrown when the split
// is applied.
const QString notEnoughLarge = QStringLiteral("Não tem coleiras grande suficiente.");

// A number typed in a ready edit; an empty edit counts 0, a text that is not a number too.
int typed(const QLineEdit *edit)
{
    // The range is 0 to maxTypedCollars. checks runs beyondCap before relying on this value, so an
    // over-cap count is refused instead of being counted.
    const vetra::ui::WholeNumber n = vetra::ui::readWholeNumber(edit->text(), 0, maxTypedCollars);
    return n.ok() ? int(n.value) : 0;
}

// A typed count past the cap: the split is refused rather than made of a wrapped number.
bool beyondCap(const QLineEdit *edit)
{
    return vetra::ui::readWholeNumber(edit->text(), 0, maxTypedCollars).problem
        == vetra::ui::WholeNumber::Problem::AboveMaximum;
}

// The cap is written into the text once, when the message is built.
const QString tooManyCollars
    = QStringLiteral("A quantidade de coleiras não pode passar de %1.").arg(maxTypedCollars);

void markYellow(QLineEdit *edit, bool yellow)
{
    // Only the Base colour changes, and false restores the default palette's Base, so a highlight
    // stays until it is cleared by an explicit false call.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, yellow ? QColor(Qt::yellow) : QPalette().color(QPalette::Base));
    edit->setPalette(pal);
}

} // namespace

TfrmFracionarColeirasGrande::TfrmFracionarColeirasGrande(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmFracionarColeirasGrande"));
    setWindowTitle(QStringLiteral("Fracionar coleiras grande."));

    // Every edit starts at "0"; the to-split group is read-only, so only the quantity and the
    // ready counts can be typed.
    auto edit = [this](const char *name, bool readOnly) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        vetra::ui::showText(e, QStringLiteral("0"));
        e->setReadOnly(readOnly);
        return e;
    };
    edtQtColeira = edit("edtQtColeira", false);
    QFont bold = edtQtColeira->font();
    bold.setBold(true);
    edtQtColeira->setFont(bold);
    // The quantity allows digits with one optional comma, so a value such as 12,5 can be typed;
    // the ready edits below accept digits only.
    edtQtColeira->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), edtQtColeira));
    edtQtColeiraGrande = edit("edtQtColeiraGrande", true);
    edtQtColeiraMedia = edit("edtQtColeiraMedia", true);
    edtQtColeiraPequena = edit("edtQtColeiraPequena", true);
    edtQtColeiraGrandePronta = edit("edtQtColeiraGrandePronta", false);
    edtQtColeiraMediaPronta = edit("edtQtColeiraMediaPronta", false);
    edtQtColeiraPequenaPronta = edit("edtQtColeiraPequenaPronta", false);
    for (QLineEdit *e : {edtQtColeiraGrandePronta, edtQtColeiraMediaPronta, edtQtColeiraPequenaPronta}) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        // Worked back from the ready collars as they are typed.
        onKeyReleased(e, [this](const QKeyEvent *) { calculaPorProntas(); });
    }
    // The forward calculation runs on every key release in the quantity, so both groups follow as
    // the number is typed.
    onKeyReleased(edtQtColeira, [this](const QKeyEvent *) { calculaPorQuantidade(); });
    bmpFracionar = makeButton(QStringLiteral("bmpFracionar"), QStringLiteral("&Fracionar"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Alter índices..."));
    bmpExcluir = makeButton(QStringLiteral("bmpExcluir"), QStringLiteral("&Excluir..."));
    bmpFechar = makeButton(QStringLiteral("bmpFechar"), QStringLiteral("&Sair"));

    // Rows are laid out G, M, P in both groups, with each label tied to its edit.
    auto group = [this](const QString &title, QLineEdit *g, QLineEdit *m, QLineEdit *p) {
        auto *box = new QGroupBox(title, this);
        auto *l = new QGridLayout(box);
        int row = 0;
        for (auto [caption, e] : {std::pair{QStringLiteral("Qt. Coleira G:"), g}, std::pair{QStringLiteral("Qt. Coleira M:"), m},
                                  std::pair{QStringLiteral("Qt. Coleira P:"), p}}) {
            l->addWidget(makeLabel(caption, e), row, 0);
            l->addWidget(e, row++, 1);
        }
        return box;
    };
    auto *top = new QHBoxLayout;
    top->addWidget(makeLabel(QStringLiteral("Quantidade:"), edtQtColeira));
    top->addWidget(edtQtColeira);
    auto *groups = new QHBoxLayout;
    groups->addWidget(group(QStringLiteral("Coleiras G a fracionar:"), edtQtColeiraGrande, edtQtColeiraMedia,
                            edtQtColeiraPequena));
    groups->addWidget(group(QStringLiteral("Coleiras G fracionadas:"), edtQtColeiraGrandePronta,
                            edtQtColeiraMediaPronta, edtQtColeiraPequenaPronta));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {bmpFracionar, BitBtn1, bmpExcluir, bmpFechar})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 1));

    // On leaving the quantity, the to-split counts are checked against it.
    vetra::ui::onExit(edtQtColeira, this, [this] { quantityLeft(); });
    for (QLineEdit *e : {edtQtColeiraGrandePronta, edtQtColeiraMediaPronta, edtQtColeiraPequenaPronta}) {
        // A ready edit left empty is refilled with "0" so it never shows blank.
        vetra::ui::onExit(e, this, [e] {
            if (e->text().trimmed().isEmpty())
                vetra::ui::showText(e, QStringLiteral("0"));
        });
    }
    connect(bmpFracionar, &QPushButton::clicked, this, &TfrmFracionarColeirasGrande::bmpFracionarClick);
    // readSplitIndices is called on each forward calculation, so indices changed in this dialog
    // apply to the next one.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        TfrmColeiraIndices indices(this);
        indices.exec();
    });
    connect(bmpExcluir, &QPushButton::clicked, this, [this] {
        TfrmExcluirFracionamento undo(this);
        undo.exec();
    });
    connect(bmpFechar, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(bmpFechar);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    resize(351, 267);
}

void TfrmFracionarColeirasGrande::receive(const BankTotals &value)
{
    // A negative large total is shown as 0; for example, -3 becomes "0", and then the forward
    // calculation runs on it.
    vetra::ui::showText(edtQtColeira, QString::number(qMax(0, value.totals.large)));
    calculaPorQuantidade();
}

void TfrmFracionarColeirasGrande::calculaPorQuantidade()
{
    // When the quantity is not a number, is above the cap or gives no plan, every field keeps its
    // previous value.
    const std::optional<double> quantity = indexValue(edtQtColeira->text());
    if (!quantity || *quantity > maxTypedCollars)
        return;
    const std::optional<SplitPlan> plan = planSplit(*quantity, readSplitIndices(vetra::db::mainConnection(), ops::userDistrict()));
    if (!plan)
        return;
    vetra::ui::showText(edtQtColeiraPequena, QString::number(plan->cut.small));
    vetra::ui::showText(edtQtColeiraMedia, QString::number(plan->cut.medium));
    vetra::ui::showText(edtQtColeiraGrande, QString::number(plan->cut.large));
    vetra::ui::showText(edtQtColeiraPequenaPronta, QString::number(plan->ready.small));
    vetra::ui::showText(edtQtColeiraMediaPronta, QString::number(plan->ready.medium));
    vetra::ui::showText(edtQtColeiraGrandePronta, QString::number(plan->ready.large));
}

QString TfrmFracionarColeirasGrande::calculaPorProntas()
{
    const Collars ready{typed(edtQtColeiraPequenaPronta), typed(edtQtColeiraMediaPronta), typed(edtQtColeiraGrandePronta)};
    const ReverseSplit result = planFromReady(ready);
    markYellow(edtQtColeiraPequenaPronta, result.smallNotMultiple);
    markYellow(edtQtColeiraMediaPronta, result.mediumNotMultiple);
    markYellow(edtQtColeiraGrandePronta, false);
    // The status panel is cleared only when neither small nor medium is highlighted.
    if (!result.smallNotMultiple && !result.mediumNotMultiple)
        setStatusPanel(0, {});
    // Without a plan the fields are left as they are and no shortage is reported.
    if (!result.plan)
        return {};
    QString message;
    // The fields are still filled when a shortage is found. For example, 10 large collars in the
    // district against a plan taking 12 return notEnoughLarge with 12 shown in "Quantidade:".
    if (ops::districtCounts(ops::userDistrict()).large < result.plan->taken())
        message = notEnoughLarge;
    vetra::ui::showText(edtQtColeira, QString::number(result.plan->taken()));
    vetra::ui::showText(edtQtColeiraGrande, QString::number(result.plan->cut.large));
    vetra::ui::showText(edtQtColeiraMedia, QString::number(result.plan->cut.medium));
    vetra::ui::showText(edtQtColeiraPequena, QString::number(result.plan->cut.small));
    return message;
}

void TfrmFracionarColeirasGrande::quantityLeft()
{
    const std::optional<double> quantity = indexValue(edtQtColeira->text());
    if (!quantity)
        return;
    // The three to-split counts are summed and compared with the quantity. For example, a quantity
    // of 10 against 4+3+2=9 shows the notice, and the values are left as they are.
    const int cut = typed(edtQtColeiraGrande) + typed(edtQtColeiraMedia) + typed(edtQtColeiraPequena);
    if (cut != *quantity) {
        messages().info(QStringLiteral("O valor total não pôde ser calculado automaticamente ou houve uma "
                                       "inconsistência nos valores."),
                        this);
    }
}

// Checks run in this order: the cap, the multiples, non-zero values, the shortage, and last the
// plan. The plan out-parameter is filled only when every check passes.
bool TfrmFracionarColeirasGrande::checks(std::optional<SplitPlan> &plan)
{
    for (QLineEdit *e : {edtQtColeiraPequenaPronta, edtQtColeiraMediaPronta, edtQtColeiraGrandePronta}) {
        if (beyondCap(e))
            return refuse(e, tooManyCollars);
    }
    const Collars ready{typed(edtQtColeiraPequenaPronta), typed(edtQtColeiraMediaPronta), typed(edtQtColeiraGrandePronta)};
    // Small ready counts must be even and medium ones multiples of 3, and zero passes. For
    // example, 5 small is refused, 6 medium passes and 4 medium is refused.
    if (ready.small > 0 && ready.small % 2 != 0)
        return refuse(edtQtColeiraPequenaPronta, QStringLiteral("A quantidade de coleiras pequena fracionada deve ser multiplo de 2."));
    if (ready.medium > 0 && ready.medium % 3 != 0)
        return refuse(edtQtColeiraMediaPronta, QStringLiteral("A quantidade de coleiras média fracionada deve ser multiplo de 3."));
    const double quantity = indexValue(edtQtColeira->text()).value_or(0);
    // The quantity must be positive and at least one ready count must be above zero.
    if (quantity <= 0 || (ready.small <= 0 && ready.medium <= 0 && ready.large <= 0)) {
        // "Quantidade:" when it is what is missing, otherwise the first of the ready numbers.
        return refuse(quantity <= 0 ? edtQtColeira : edtQtColeiraGrandePronta,
                      QStringLiteral("Os valores para o fracionamento estão zerados ou negativos.\r"
                                     "Informe algum valor válido para continuar."),
                      Refusal::Warning);
    }
    // The large collars the split takes stand in "Quantidade:".
    const QString shortage = calculaPorProntas();
    if (!shortage.isEmpty())
        return refuse(edtQtColeira, shortage, Refusal::Warning);
    // The plan is worked out again from the same ready counts. If there is none, false is returned
    // without a refusal message.
    plan = planFromReady(ready).plan;
    return plan.has_value();
}

void TfrmFracionarColeirasGrande::bmpFracionarClick()
{
    std::optional<SplitPlan> plan;
    // The act dereferences the plan that checks filled, through the reference it shares with the
    // checks lambda.
    runFormAction({[&] { return checks(plan); }, [] { return QStringLiteral("Deseja concluir o fracionamento?"); },
                   [&] {
                       try {
                           // The split is built from the plan's to-split and ready counts with the
                           // current user's code and applied on the main connection.
                           applyStockOperation(vetra::db::mainConnection(),
                                               split(ops::userDistrict(), plan->cut, plan->ready, ops::userCode()));
                       } catch (const StockRefused &) {
                           // After the user is told of the refusal, focus goes back to
                           // "Quantidade:" so the quantity can be lowered.
                           Outcome outcome{false, notEnoughLarge, Notice::Warning, false};
                           outcome.afterTelling = [this] { vetra::ui::focusField(edtQtColeira); };
                           return outcome;
                       }
                       return Outcome{true, QStringLiteral("Operação realizada com sucesso."), Notice::Warning, false};
                   }});
}
