/*
 * Maintains deposit types in table zk740020 through a number edit and a description lookup, which
 * setFields hands to the mode-button base. The overrides place focus for each mode, require a
 * non-blank description and write through Depots. Inserts get their number from insertNumbered,
 * while updates and deletes use the number shown. selectByKey and showRecord read one row back by
 * that number.
 */
#include "registers/campaigns/TfrmDeposito.h"

#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "framework/LookupDecl.h"
#include "platform/db/Database.h"
#include "registers/records/campaigns/CodeRegisters.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using vetra::registers::Depots;

// Builds the number edit and the description lookup in one group box. The lookup is handed
// edtNridedep, the object name set on the number edit, so the two strings must stay equal.
TfrmDeposito::TfrmDeposito(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740015   -   Tipo de Depósito"), parent)
{
    setObjectName(QStringLiteral("frmDeposito"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridedep = new QLineEdit(group);
    edtNridedep->setObjectName(QStringLiteral("edtNridedep"));
    edtNridedep->setAccessibleName(QStringLiteral("Número do Depósito"));
    dleDsidedep = vetra::framework::makeLookupEdit(
        group, {QStringLiteral("dleDsidedep"), 30, QStringLiteral("dbo.zk740020"), QStringLiteral("dsidedep"),
                {QStringLiteral("dsidedep"), QStringLiteral("nridedep")}, QStringLiteral("nridedep"),
                QStringLiteral("dsidedep"), QStringLiteral("edtNridedep"), TDBLookUpEdit::foBeginWith, false,
                QStringLiteral("Descrição do Depósito")});
    grid->addWidget(edtNridedep, 0, 0);
    grid->addWidget(dleDsidedep, 0, 1);
    grid->setColumnStretch(1, 1);

    // The number is never typed on insert, so the insert-mode texts of the key exit never show.
    setKeyMessages({QString(), QStringLiteral("Depósito não Cadastrado"), QString()});
    setFields(edtNridedep, {dleDsidedep}, group);
}

void TfrmDeposito::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    // Insert mode is the "i" value of vModo. There the number is disabled because insertNumbered
    // assigns it, and focus starts on the description; every other mode starts on the number.
    if (vModo() == QLatin1String("i")) {
        edtNridedep->setEnabled(false);
        dleDsidedep->setFocus(Qt::OtherFocusReason);
    } else {
        edtNridedep->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmDeposito::HabilitaBotoes()
{
    ModeButtonScreen::HabilitaBotoes();
    bitIncluir->setFocus(Qt::OtherFocusReason);
}

bool TfrmDeposito::ValidaCampos()
{
    if (dleDsidedep->text().trimmed().isEmpty())
        return refuse(dleDsidedep, QStringLiteral("Descrição do Depósito Inválida"));
    return true;
}

void TfrmDeposito::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // Kept so the field can be put back if insertNumbered reports no number, because the insert
    // step overwrites the edit with each number it is given.
    const QString typedKey = edtNridedep->text();
    vetra::db::Database &db = queZPDR().database();
    const auto number = insertNumbered(
        QStringLiteral("ZK740020"), [&db] { return Depots::highest(db); },
        [&db, this](qint64 n) {
            // With n = 8 the edit shows "8" before the row is written, and that text is what the
            // success message reads back.
            vetra::ui::showText(edtNridedep, QString::number(n));
            Depots::insert(db, n, dleDsidedep->text());
        });
    if (!number) {
        vetra::ui::showText(edtNridedep, typedKey);
        return;
    }
    // The announced number is whatever the insert step last wrote into the edit.
    info(QStringLiteral("Nº do Depósito: ") + edtNridedep->text());
    GuardaChave();
    LimpaCampos();
    dleDsidedep->setFocus(Qt::OtherFocusReason);
}

void TfrmDeposito::AlteraRegistro()
{
    // An empty number is refused here before the description is checked, since ValidaCampos looks
    // only at the description.
    if (edtNridedep->text().isEmpty()) {
        refuse(edtNridedep, QStringLiteral("Número do Depósito Inválido"));
        return;
    }
    if (!ValidaCampos())
        return;
    Depots::update(queZPDR().database(), vetra::ui::toInt(edtNridedep), dleDsidedep->text(),
                   shownAsRead().only({QStringLiteral("dsidedep")}));
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNridedep->setFocus(Qt::OtherFocusReason);
}

void TfrmDeposito::ExcluiRegistro()
{
    Depots::remove(queZPDR().database(), vetra::ui::toInt(edtNridedep), shownAsRead().only({QStringLiteral("dsidedep")}));
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNridedep->setFocus(Qt::OtherFocusReason);
}

void TfrmDeposito::ConsultaRegistro()
{
    LimpaCampos();
    HabilitaCampos();
}

void TfrmDeposito::selectByKey(vetra::db::Query &query)
{
    Depots::selectByNumber(query, vetra::ui::toInt(edtNridedep));
}

void TfrmDeposito::showRecord(vetra::db::Query &query)
{
    vetra::ui::showText(dleDsidedep, query.field(QStringLiteral("dsidedep")).asString());
}

// The description stays as it was when the number has no row.
void TfrmDeposito::recordMissing()
{
}
