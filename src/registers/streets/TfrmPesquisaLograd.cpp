/*
 * Picks active street frontages on the DadosPadrao connection by block, by sector, or by both.
 * cmbSelecaoChange() swaps between the single text edit and the sector/block pair. locate() checks
 * the typed values, turns them into numbers and opens the frontages into the main query. receive()
 * fills the edits from a BlockStreetSearch, searches with opening set so that a database error
 * leaves through the opener, and ties the caller's callback to acceptance.
 */
#include "registers/streets/TfrmPesquisaLograd.h"

#include "framework/FormBuilder.h"
#include "registers/records/streets/StreetFrontageSearch.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These item texts are also the keys that cmbSelecaoChange() and locate() compare against, so
// renaming an item changes both checks.
const QString quadra = QStringLiteral("Quadra");
const QString setor = QStringLiteral("Setor");
const QString setorQuadra = QStringLiteral("Setor + Quadra");

} // namespace

TfrmPesquisaLograd::TfrmPesquisaLograd(QWidget *parent)
    : StreetPickDialog(QStringLiteral("DadosPadrao"), parent)
{
    setObjectName(QStringLiteral("frmPesquisaLograd"));
    setWindowTitle(QStringLiteral("Pesquisa logradouro"));

    cmbSelecao = makeField<QComboBox>(QStringLiteral("cmbSelecao"), QStringLiteral("Seleção"));
    cmbSelecao->addItems({quadra, setor, setorQuadra});
    edtTexto = makeField<QLineEdit>(QStringLiteral("edtTexto"));
    edtSetor = makeField<QLineEdit>(QStringLiteral("edtSetor"));
    edtQuadra = makeField<QLineEdit>(QStringLiteral("edtQuadra"));
    lblTexto = makeLabel(QStringLiteral("Texto:"), edtTexto, QStringLiteral("lblTexto"));
    lblSetor = makeLabel(QStringLiteral("Setor:"), edtSetor, QStringLiteral("lblSetor"));
    lblQuadra = makeLabel(QStringLiteral("Quadra:"), edtQuadra, QStringLiteral("lblQuadra"));
    QVBoxLayout *buttons = makeSearchButtons();
    // Any key in the grid picks the current row (below), as the old grid did.
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), frontageColumns({QStringLiteral("IND_LADO_LOGR"), QStringLiteral("Lado")}),
                      false);
    DBGrid1->setAccessibleName(QStringLiteral("Logradouros encontrados"));

    auto *fields = new QGridLayout;
    fields->addWidget(cmbSelecao, 0, 0, 1, 2);
    fields->addWidget(lblTexto, 1, 0);
    fields->addWidget(edtTexto, 1, 1);
    fields->addWidget(lblSetor, 2, 0);
    fields->addWidget(edtSetor, 2, 1);
    fields->addWidget(lblQuadra, 3, 0);
    fields->addWidget(edtQuadra, 3, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    mainLayout()->insertLayout(0, top);
    resize(640, 440);

    connect(cmbSelecao, &QComboBox::currentTextChanged, this, &TfrmPesquisaLograd::cmbSelecaoChange);
    // Every key, arrows included, calls bmpOKClick(). Returning true keeps the key from the grid.
    onKeyPress(DBGrid1, [this](const QKeyEvent *) {
        bmpOKClick();
        return true;
    });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // The search and the choice come before the list, where any key picks a row.
    vetra::framework::FormBuilder::tabOrder({cmbSelecao, edtTexto, edtSetor, edtQuadra, bmpLocalizar, bmpOK, DBGrid1});
    // Run once so the visible edits match the first item, Quadra: the text edit is shown and the
    // sector and block edits are hidden.
    cmbSelecaoChange();
}

TfrmPesquisaLograd::~TfrmPesquisaLograd() = default;

void TfrmPesquisaLograd::cmbSelecaoChange()
{
    // Only "Setor + Quadra" shows the pair; "Quadra" and "Setor" both use the single text edit.
    const bool both = cmbSelecao->currentText() == setorQuadra;
    lblSetor->setVisible(both);
    edtSetor->setVisible(both);
    lblQuadra->setVisible(both);
    edtQuadra->setVisible(both);
    lblTexto->setVisible(!both);
    edtTexto->setVisible(!both);
}

void TfrmPesquisaLograd::bmpLocalizarClick()
{
    locate(false);
}

void TfrmPesquisaLograd::locate(bool opening)
{
    const QString selection = cmbSelecao->currentText();
    const QString texto = edtTexto->text().trimmed();
    const QString setorText = edtSetor->text().trimmed();
    const QString quadraText = edtQuadra->text().trimmed();
    // Quadra needs the text. Setor may run with an empty text, which leaves both values null.
    if (selection == quadra && texto.isEmpty()) {
        refuse(edtTexto, QStringLiteral("Falta digitar a quadra."), Refusal::Warning);
        return;
    }
    if (selection == setorQuadra && (setorText.isEmpty() || quadraText.isEmpty())) {
        // Focus goes to the sector edit when it is empty, otherwise to the block edit. For sector
        // "12" and block "", the block edit takes it.
        refuse(setorText.isEmpty() ? edtSetor : edtQuadra, QStringLiteral("Falta digitar a setor ou quadra."),
               Refusal::Warning);
        return;
    }
    try {
        // The values go as typed, as numbers: a block is not padded here.
        vetra::db::Query &q = qryPrincipal();
        // A value that is not a number leaves the grid empty.
        q.close();
        QVariant quadraValue;
        QVariant setorValue;
        if (selection == quadra) {
            quadraValue = filterNumber(texto);
        } else if (selection == setorQuadra) {
            quadraValue = filterNumber(quadraText);
            setorValue = filterNumber(setorText);
        } else if (selection == setor && !texto.isEmpty()) {
            setorValue = filterNumber(texto);
        }
        vetra::registers::StreetFrontageSearch::openActive(q, quadraValue, setorValue);
        // The count goes into the title, for example "Registros encontrados: 3" after three rows.
        setWindowTitle(QStringLiteral("Registros encontrados: ") + QString::number(q.recordCount()));
    } catch (const vetra::db::DbError &e) {
        // During receive() the error leaves to the code opening the dialog. After a click it is
        // shown in an error box and the dialog stays open.
        if (opening)
            throw;
        vetra::ui::messages().error(
            vetra::db::saveFailureText(e, QStringLiteral("Um erro ocoreu. Verifica se todos os campos requeridos para a "
                                                         "pesquisa foram preechidos.")),
            this);
    }
}

void TfrmPesquisaLograd::receive(const vetra::registers::BlockStreetSearch &search)
{
    setTag(search.tag);
    // A non-blank sector selects "Setor + Quadra" with both edits filled. Otherwise the block
    // alone goes into the text edit under "Quadra".
    if (!search.setor.trimmed().isEmpty()) {
        cmbSelecao->setCurrentText(setorQuadra);
        vetra::ui::showText(edtSetor, search.setor.trimmed());
        vetra::ui::showText(edtQuadra, search.quadra.trimmed());
    } else {
        cmbSelecao->setCurrentText(quadra);
        vetra::ui::showText(edtTexto, search.quadra.trimmed());
    }
    // setCurrentText() emits no change when the item is already current (Quadra is the initial
    // one), so the visibility is set here directly.
    cmbSelecaoChange();
    locate(true);
    if (search.chosen) {
        // The callback runs after acceptance and only when handBack() holds a row, so a rejected
        // dialog never calls it.
        connect(this, &QDialog::accepted, this, [this, chosen = search.chosen] {
            if (handBack())
                chosen(*handBack());
        });
    }
}
