#include "registers/campaigns/TfrmDeposito.h"

#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "platform/ui/TDBLookUpEdit.h"
#include "framework/LookupSpec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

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
    if (dleDsidedep->text().trimmed().isEmpty()) {
        info(QStringLiteral("Descrição do Depósito Inválida"));
        dleDsidedep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmDeposito::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const QString typedKey = edtNridedep->text();
    const auto number = insertNumbered(
        QStringLiteral("ZK740020"),
        [this] {
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("select * from ZK740020 order by nridedep"));
            q.open();
            q.last();
            const qint64 highest = q.isEmpty() ? 0 : q.field(QStringLiteral("nridedep")).asInt64();
            q.close();
            return highest;
        },
        [this](qint64 n) {
            edtNridedep->setText(QString::number(n));
            vetra::db::Query &q = queZPDR();
            q.clear();
            q.add(QStringLiteral("insert into ZK740020 (nridedep,dsidedep)"));
            q.add(QStringLiteral("values (:pnridedep,:pdsidedep)"));
            q.bind(QStringLiteral("pnridedep"), n);
            q.bind(QStringLiteral("pdsidedep"), dleDsidedep->text());
            q.exec();
        });
    if (!number) {
        edtNridedep->setText(typedKey);
        return;
    }
    info(QStringLiteral("Nº do Depósito: ") + edtNridedep->text());
    GuardaChave();
    LimpaCampos();
    dleDsidedep->setFocus(Qt::OtherFocusReason);
}

void TfrmDeposito::AlteraRegistro()
{
    if (edtNridedep->text().isEmpty()) {
        info(QStringLiteral("Número do Depósito Inválido"));
        edtNridedep->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ValidaCampos())
        return;
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("update ZK740020 set dsidedep = :pdsidedep"));
    q.add(QStringLiteral(" where nridedep =:pnridedep"));
    q.bind(QStringLiteral("pdsidedep"), dleDsidedep->text());
    q.bind(QStringLiteral("pnridedep"), vetra::ui::toInt(edtNridedep->text()));
    q.exec();
    LimpaCampos();
    RestauraChave();
    HabilitaCampos();
    edtNridedep->setFocus(Qt::OtherFocusReason);
}

void TfrmDeposito::ExcluiRegistro()
{
    vetra::db::Query &q = queZPDR();
    q.clear();
    q.add(QStringLiteral("delete from ZK740020 where nridedep = :pnridedep"));
    q.bind(QStringLiteral("pnridedep"), vetra::ui::toInt(edtNridedep->text()));
    q.exec();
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
    query.add(QStringLiteral("select * from ZK740020"));
    query.add(QStringLiteral("where Nridedep = :pNridedep"));
    query.bind(QStringLiteral("pNridedep"), vetra::ui::toInt(edtNridedep->text()));
}

void TfrmDeposito::showRecord(vetra::db::Query &query)
{
    dleDsidedep->setText(query.field(QStringLiteral("dsidedep")).asString());
}

// The description stays as it was when the number has no row.
void TfrmDeposito::recordMissing()
{
}
