#include "registers/campaigns/TfrmTipoZoo.h"

#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "framework/LookupSpec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TfrmTipoZoo::TfrmTipoZoo(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("ZK740014   -   Ações de Controle"), parent)
{
    setObjectName(QStringLiteral("frmTipoZoo"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridezoo = new QLineEdit(group);
    edtNridezoo->setObjectName(QStringLiteral("edtNridezoo"));
    dleDsidezoo = vetra::framework::makeLookupEdit(
        group, {QStringLiteral("dleDsidezoo"), 0, QStringLiteral("dbo.zk740021"), QStringLiteral("dsidezoo"),
                {QStringLiteral("dsidezoo"), QStringLiteral("nridezoo")}, QStringLiteral("nridezoo"),
                QStringLiteral("dsidezoo"), QStringLiteral("edtNridezoo"), TDBLookUpEdit::foBeginWith, false,
                QStringLiteral("Descrição")});
    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridezoo, QStringLiteral("lblNridezoo")), 0, 0);
    grid->addWidget(edtNridezoo, 0, 1);
    grid->addWidget(dleDsidezoo, 1, 1);
    grid->setColumnStretch(1, 1);

    setKeyMessages({QStringLiteral("Código do Tipo de Zoonoses Inválido"),
                    QStringLiteral("Tipo de Zoonoses não Cadastrado"),
                    QStringLiteral("Tipo de Zoonoses já Cadastrada.")});
    setFields(edtNridezoo, {dleDsidezoo}, group);
}

bool TfrmTipoZoo::ValidaCampos()
{
    if (edtNridezoo->text().trimmed().isEmpty() || dleDsidezoo->text().trimmed().isEmpty()) {
        info(QStringLiteral("Tipo de Zoonose Inválida"));
        edtNridezoo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmTipoZoo::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("insert into ZK740021 (nridezoo,dsidezoo)"));
    q.add(QStringLiteral("values (:pnridezoo,:pdsidezoo)"));
    q.bind(QStringLiteral("pnridezoo"), vetra::ui::toInt(edtNridezoo->text()));
    q.bind(QStringLiteral("pdsidezoo"), dleDsidezoo->text());
    q.exec();
    GuardaChave();
    LimpaCampos();
    edtNridezoo->setFocus(Qt::OtherFocusReason);
}

void TfrmTipoZoo::AlteraRegistro()
{
    if (!ValidaCampos())
        return;
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740021 set dsidezoo = :pdsidezoo"));
    q.add(QStringLiteral("where nridezoo = :pnridezoo"));
    q.bind(QStringLiteral("pdsidezoo"), dleDsidezoo->text());
    q.bind(QStringLiteral("pnridezoo"), vetra::ui::toInt(edtNridezoo->text()));
    q.exec();
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNridezoo->setFocus(Qt::OtherFocusReason);
}

void TfrmTipoZoo::ExcluiRegistro()
{
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740021 where nridezoo = :pnridezoo"));
    q.bind(QStringLiteral("pnridezoo"), vetra::ui::toInt(edtNridezoo->text()));
    q.exec();
    LimpaCampos();
    GuardaChave();
    HabilitaCampos();
    edtNridezoo->setFocus(Qt::OtherFocusReason);
}

void TfrmTipoZoo::selectByKey(vetra::db::Query &query)
{
    query.add(QStringLiteral("select * from ZK740021 where nridezoo = :pnridezoo"));
    query.bind(QStringLiteral("pnridezoo"), vetra::ui::toInt(edtNridezoo->text()));
}

void TfrmTipoZoo::showRecord(vetra::db::Query &query)
{
    dleDsidezoo->setText(query.field(QStringLiteral("dsidezoo")).asString());
}
