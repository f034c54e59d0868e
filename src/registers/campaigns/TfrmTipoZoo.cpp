/*
 * Maintains control actions in table zk740021, where the user types both the number and the
 * description. The mode-button base gets the number as key and the description lookup as data
 * field. The overrides validate both fields, insert, update and delete through ControlActions, and
 * read a row back by the typed number.
 */
#include "registers/campaigns/TfrmTipoZoo.h"

#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "framework/LookupDecl.h"
#include "registers/records/campaigns/CodeRegisters.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using vetra::registers::ControlActions;

TfrmTipoZoo::TfrmTipoZoo(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740014   -   Ações de Controle"), parent)
{
    setObjectName(QStringLiteral("frmTipoZoo"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridezoo = new QLineEdit(group);
    edtNridezoo->setObjectName(QStringLiteral("edtNridezoo"));
    // The lookup is tied to edtNridezoo by the object name set just above, so the two strings must
    // stay equal.
    dleDsidezoo = vetra::framework::makeLookupEdit(
        group, {QStringLiteral("dleDsidezoo"), 0, QStringLiteral("dbo.zk740021"), QStringLiteral("dsidezoo"),
                {QStringLiteral("dsidezoo"), QStringLiteral("nridezoo")}, QStringLiteral("nridezoo"),
                QStringLiteral("dsidezoo"), QStringLiteral("edtNridezoo"), TDBLookUpEdit::foBeginWith, false,
                QStringLiteral("Descrição")});
    // Only the number gets a label; the lookup sits in row 1 under it.
    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridezoo, QStringLiteral("lblNridezoo")), 0, 0);
    grid->addWidget(edtNridezoo, 0, 1);
    grid->addWidget(dleDsidezoo, 1, 1);
    grid->setColumnStretch(1, 1);

    // All three key-exit texts are set here, where the deposit screen leaves the first and third
    // empty.
    setKeyMessages({QStringLiteral("Código do Tipo de Zoonoses Inválido"),
                    QStringLiteral("Tipo de Zoonoses não Cadastrado"),
                    QStringLiteral("Tipo de Zoonoses já Cadastrada.")});
    setFields(edtNridezoo, {dleDsidezoo}, group);
}

bool TfrmTipoZoo::ValidaCampos()
{
    // Either field blank fails with one message and focus on the number, even when only the
    // description is missing.
    if (edtNridezoo->text().trimmed().isEmpty() || dleDsidezoo->text().trimmed().isEmpty()) {
        return refuse(edtNridezoo, QStringLiteral("Tipo de Zoonose Inválida"));
    }
    return true;
}

void TfrmTipoZoo::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    // The typed number is inserted as it stands; no highest-number lookup is made.
    ControlActions::insert(queZPDR().database(), vetra::ui::toInt(edtNridezoo), dleDsidezoo->text());
    GuardaChave();
    LimpaCampos();
    edtNridezoo->setFocus(Qt::OtherFocusReason);
}

void TfrmTipoZoo::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    ControlActions::update(queZPDR().database(), vetra::ui::toInt(edtNridezoo), dleDsidezoo->text(),
                   shownAsRead().only({QStringLiteral("dsidezoo")}));
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNridezoo->setFocus(Qt::OtherFocusReason);
}

void TfrmTipoZoo::ExcluiRegistro()
{
    // Deletes skip ValidaCampos and pass the description as read, limited to dsidezoo.
    ControlActions::remove(queZPDR().database(), vetra::ui::toInt(edtNridezoo), shownAsRead().only({QStringLiteral("dsidezoo")}));
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNridezoo->setFocus(Qt::OtherFocusReason);
}

void TfrmTipoZoo::selectByKey(vetra::db::Query &query)
{
    ControlActions::selectByNumber(query, vetra::ui::toInt(edtNridezoo));
}

void TfrmTipoZoo::showRecord(vetra::db::Query &query)
{
    vetra::ui::showText(dleDsidezoo, query.field(QStringLiteral("dsidezoo")).asString());
}
