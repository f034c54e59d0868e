/*
 * Edits the user district's three split indices. The fields start at "0" and are then filled from
 * the district's stored texts. A read-only total is recomputed each time an index changes.
 * confirmed checks that all three are present and not negative, and that the total reads exactly
 * "1", before asking for confirmation. handOver then stores the three trimmed texts and reports
 * success.
 */
#include "collars/operations/TfrmColeiraIndices.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/SplitCalculation.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vetra::collars;
using vetra::ui::messages;

TfrmColeiraIndices::TfrmColeiraIndices(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmColeiraIndices"));
    setWindowTitle(QStringLiteral("644 - Índices"));

    auto edit = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        vetra::ui::showText(e, QStringLiteral("0"));
        return e;
    };
    mkePequena = edit("mkePequena");
    mkeMedia = edit("mkeMedia");
    mkeGrande = edit("mkeGrande");
    mkeTotal = edit("mkeTotal");
    // Only total() writes this field, and confirmed reads its text back.
    mkeTotal->setReadOnly(true);

    auto *box = new QGroupBox(QStringLiteral(" Índices "), this);
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (auto [caption, e] : {std::pair{QStringLiteral("Pequena:"), mkePequena}, std::pair{QStringLiteral("Média:"), mkeMedia},
                              std::pair{QStringLiteral("Grande:"), mkeGrande}, std::pair{QStringLiteral("Total:"), mkeTotal}}) {
        grid->addWidget(makeLabel(caption, e), row, 0);
        grid->addWidget(e, row++, 1);
    }
    auto *note = new QLabel(QStringLiteral("A soma dos índices deve dar 1(um)."), this);
    note->setAlignment(Qt::AlignCenter);
    addContent(box);
    addContent(note);
    bmpAlterar = addOkButton(QStringLiteral("bmpAlterar"), QStringLiteral("&Alterar índices"));
    bmpSair = addCancelButton(QStringLiteral("bmpSair"), QStringLiteral("&Sair"));

    // The three names of the district, read as stored.
    const int district = ops::userDistrict();
    const SplitIndexTexts stored = readSplitIndexTexts(vetra::db::mainConnection(), district);
    // An index with no stored text keeps the "0" it started with.
    if (stored.small)
        vetra::ui::showText(mkePequena, *stored.small);
    if (stored.medium)
        vetra::ui::showText(mkeMedia, *stored.medium);
    if (stored.large)
        vetra::ui::showText(mkeGrande, *stored.large);
    // Computed once by hand, because the textChanged connections below do not exist yet while the
    // stored texts are loaded.
    total();

    for (QLineEdit *e : {mkePequena, mkeMedia, mkeGrande})
        connect(e, &QLineEdit::textChanged, this, &TfrmColeiraIndices::total);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmColeiraIndices::total()
{
    const std::optional<double> p = indexValue(mkePequena->text());
    const std::optional<double> m = indexValue(mkeMedia->text());
    const std::optional<double> g = indexValue(mkeGrande->text());
    // If any index does not read as a number, the total keeps its last text rather than being
    // cleared.
    if (p && m && g)
        vetra::ui::showText(mkeTotal, indexTotal(*p, *m, *g));
}

bool TfrmColeiraIndices::confirmed()
{
    if (mkePequena->text().trimmed().isEmpty())
        return refuse(mkePequena, QStringLiteral("Falta informa o índice da coleira da coleira pequena."), Refusal::Warning);
    if (mkeMedia->text().trimmed().isEmpty())
        return refuse(mkeMedia, QStringLiteral("Falta informa o índice da coleira da coleira média."), Refusal::Warning);
    if (mkeGrande->text().trimmed().isEmpty())
        return refuse(mkeGrande, QStringLiteral("Falta informa o índice da coleira da coleira grande."), Refusal::Warning);
    // A text that is not a number stops here with the conversion error.
    const double p = vetra::ui::toDouble(mkePequena);
    const double m = vetra::ui::toDouble(mkeMedia);
    const double g = vetra::ui::toDouble(mkeGrande);
    for (const auto &[field, value] : {std::pair{mkePequena, p}, std::pair{mkeMedia, m}, std::pair{mkeGrande, g}}) {
        // Each index is checked in field order, and the first negative one gets the focus.
        if (value < 0)
            return refuse(field, QStringLiteral("Não é permitido número negativo."), Refusal::Warning);
    }
    // The total is read-only: the first of the indices it adds up is where a correction goes.
    if (mkeTotal->text() != QLatin1String("1"))
        return refuse(mkePequena, QStringLiteral("O índice da total deve ser igual a 1."), Refusal::Warning);
    // A "no" to the question returns false, so nothing is stored.
    return messages().confirm(QStringLiteral("Confirma a alteração dos indices?"), this);
}

void TfrmColeiraIndices::handOver()
{
    // The texts are stored trimmed and as typed, not the parsed numbers.
    saveSplitIndices(vetra::db::mainConnection(), ops::userDistrict(), mkePequena->text().trimmed(), mkeMedia->text().trimmed(),
                     mkeGrande->text().trimmed());
    messages().info(QStringLiteral("Operação realizada com sucesso."), this);
}
