/*
 * Adjusts one team's collar counts. The dialog has three quantity fields, a justification and an
 * adjustment date. setQuantities can fill the quantities in advance, and vCdauxsanEquipe names the
 * team. The Ajustar button checks each quantity as a whole number from 0 to maxTypedCollars. It
 * then requires the district's stock row and asks for confirmation. Finally it writes a
 * teamAdjustment stock operation, resets the fields and accepts the dialog.
 */
#include "collars/operations/TfrmColeira_Ajuste.h"

#include "collars/operations/OperationSupport.h"
#include "collars/records/StockMove.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TabOrder.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace vetra::collars;
using vetra::ui::messages;

TfrmColeira_Ajuste::TfrmColeira_Ajuste(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmColeira_Ajuste"));
    setWindowTitle(QStringLiteral("Ajuste"));

    auto quantity = [this](const char *name) {
        auto *e = makeField<QLineEdit>(QString::fromLatin1(name));
        vetra::ui::showText(e, QStringLiteral("0"));
        // Click focus only, so Tab and Enter skip the quantity fields and the user reaches them
        // with the mouse.
        e->setFocusPolicy(Qt::ClickFocus);
        // Digits and dots pass the validator. A typed "1.000" therefore reaches readWholeNumber
        // and is refused there, not while typing.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
        return e;
    };
    edtPequena = quantity("edtPequena");
    edtMedia = quantity("edtMedia");
    edtGrande = quantity("edtGrande");
    memPrincipal = makeField<QPlainTextEdit>(QStringLiteral("memPrincipal"));
    dtpDataAjuste = makeField<vetra::ui::DatePicker>(QStringLiteral("dtpDataAjuste"), QStringLiteral("Data do ajuste"));
    auto *note = new QPlainTextEdit(this);
    note->setObjectName(QStringLiteral("memAviso"));
    note->setReadOnly(true);
    note->setFrameShape(QFrame::NoFrame);
    note->setFocusPolicy(Qt::NoFocus);
    vetra::ui::showText(note, QStringLiteral("* Esta operação permite zerar todas as coleiras da equipe que não se \n"
                                      "enquadra na situação de perdidas ou devolvidas."));
    note->setMaximumHeight(48);

    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Coleira P.:"), edtPequena), 0, 0);
    fields->addWidget(edtPequena, 1, 0);
    fields->addWidget(makeLabel(QStringLiteral("Coleira M.:"), edtMedia), 0, 1);
    fields->addWidget(edtMedia, 1, 1);
    fields->addWidget(makeLabel(QStringLiteral("Coleira G.:"), edtGrande), 0, 2);
    fields->addWidget(edtGrande, 1, 2);
    fields->addWidget(dtpDataAjuste, 1, 3);
    fields->addWidget(makeLabel(QStringLiteral("Justificativa:"), memPrincipal), 2, 0);
    // The justification spans all four columns under the quantity and date row.
    fields->addWidget(memPrincipal, 3, 0, 1, 4);
    addContent(fields);
    // The justification comes before the date, which stands beside the quantities.
    vetra::ui::declareTabOrder({memPrincipal, dtpDataAjuste});
    bmpAjustar = addButton(QStringLiteral("bmpAjustar"), QStringLiteral("&Ajustar"));
    bmpCancelar = addCancelButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
    // The read-only note sits below the buttons and never takes focus.
    addBelowButtons(note);

    connect(bmpAjustar, &QPushButton::clicked, this, &TfrmColeira_Ajuste::bmpAjustarClick);
    // The adjustment date starts at the server's date.
    vetra::ui::showDate(dtpDataAjuste, ops::serverToday());
}

void TfrmColeira_Ajuste::setQuantities(const QString &small, const QString &medium, const QString &large)
{
    for (const auto &[edit, text] : {std::pair{edtPequena, small}, std::pair{edtMedia, medium}, std::pair{edtGrande, large}}) {
        // A blank text leaves that field as it is, which is "0" unless set before.
        if (!text.trimmed().isEmpty())
            vetra::ui::showText(edit, text.trimmed());
    }
}

void TfrmColeira_Ajuste::bmpAjustarClick()
{
    using Problem = vetra::ui::WholeNumber::Problem;
    QLineEdit *edits[] = {edtPequena, edtMedia, edtGrande};
    int values[3] = {};
    // The first edit with each problem: the refusal leaves the focus there.
    QLineEdit *negative = nullptr;
    QLineEdit *notWhole = nullptr;
    QLineEdit *tooMany = nullptr;
    for (int i = 0; i < 3; ++i) {
        // An emptied field is written back as "0" before parsing, so blank counts as zero rather
        // than as an error.
        if (edits[i]->text().trimmed().isEmpty())
            vetra::ui::showText(edits[i], QStringLiteral("0"));
        // Only values that read cleanly are kept. A field with a problem stays 0 in values, and
        // the checks below stop before any write.
        const vetra::ui::WholeNumber n = vetra::ui::readWholeNumber(edits[i]->text(), 0, maxTypedCollars);
        if (n.problem == Problem::Negative && !negative)
            negative = edits[i];
        if (n.problem == Problem::AboveMaximum && !tooMany)
            tooMany = edits[i];
        if (n.problem == Problem::NotWhole && !notWhole)
            notWhole = edits[i];
        if (n.ok())
            values[i] = int(n.value);
    }
    // Problems are reported by kind: negative first, then not whole, then above the maximum. For
    // example, "2.5" small and "-1" medium refuse on the medium field for the negative.
    if (negative) {
        refuse(negative,
               QStringLiteral("Valores negativos não é possível para esta operação.\r"
                              "Esta operação não pode ser realizada."),
               Refusal::Warning);
        return;
    }
    // "1.000" too: the program reads no thousands separator.
    if (notWhole) {
        refuse(notWhole,
               QStringLiteral("Verifique os valores informado, algo deu errado.\r"
                              "A operação não pode ser concluída."),
               Refusal::Warning);
        return;
    }
    if (tooMany) {
        refuse(tooMany,
               QStringLiteral("A quantidade de coleiras não pode passar de %1.\r"
                              "A operação não pode ser concluída.")
                   .arg(maxTypedCollars),
               Refusal::Warning);
        return;
    }
    const int district = ops::userDistrict();
    // Without the district's stock row nothing is written, and the dialog stays open.
    if (!ops::hasDistrictRow(district)) {
        messages().warning(QStringLiteral("Distrito não encontrado, para realizar esta operação é preciso receber "
                                          "alguma quantidade de coleira do nível central.\r"
                                          "Esta operação não pode ser realizada."),
                           this);
        return;
    }
    // A "no" leaves the fields and dialog as they are.
    if (!messages().confirm(QStringLiteral("Confirma o ajuste desta equipe?"), this))
        return;
    if (memPrincipal->toPlainText().isEmpty())
        vetra::ui::showText(memPrincipal, QStringLiteral("*"));
    const Collars adjusted{values[0], values[1], values[2]};
    applyStockOperation(vetra::db::mainConnection(),
                        teamAdjustment(district, ops::leaderCode(vCdauxsanEquipe).value_or(0), adjusted,
                                       dtpDataAjuste->date(), memPrincipal->toPlainText(), ops::userCode()));
    messages().info(QStringLiteral("Operação realizada com sucesso."), this);
    // The fields are reset before the dialog is accepted.
    for (QLineEdit *e : edits)
        vetra::ui::showText(e, QStringLiteral("0"));
    memPrincipal->clear();
    accept();
}
