/*
 * Narrows the owner's street list from a dialog with one upper-case text filter and an option list
 * of three fields: type, street and neighbourhood. "&OK" calls the inherited search(), which is
 * checked by mayRun() and then finished by searched(). With no rows found, searched() tells the
 * user and has the owner reopen its full list before the dialog is accepted.
 */
#include "registers/streets/TfrmCadastraLogradConsulta.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmCadastraLograd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TfrmCadastraLogradConsulta::TfrmCadastraLogradConsulta(TfrmCadastraLograd &owner, QWidget *parent)
    : SearchScreen(owner, parent)
{
    setObjectName(QStringLiteral("frmCadastraLogradConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    edtTexto = addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto :")},
                          .fields = {{QStringLiteral("TIPO DE LOGRADOURO"), QStringLiteral("tipolograd")},
                                     {QStringLiteral("LOGRADOURO"), QStringLiteral("desclograd")},
                                     {QStringLiteral("BAIRRO"), QStringLiteral("bairrolograd")}},
                          .fieldList = {QStringLiteral("cbbOpcao"), QStringLiteral("Opções :")},
                          .asTyped = true,
                          .upperCase = true});
    // The option combo belongs to the filter that addFilter() built above, so it is read back from
    // there rather than made here.
    cbbOpcao = filters().constFirst().fieldList;
    bmpOK = addButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    bmpCancelar = addButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
    connect(bmpOK, &QPushButton::clicked, this, [this] { search(); });
    connect(bmpCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCadastraLogradConsulta::mayRun()
{
    // An index of -1 means no option is chosen. The result of refuse() is returned as mayRun's
    // answer, so the dialog stays open with focus on that widget.
    if (cbbOpcao->currentIndex() < 0)
        return refuse(cbbOpcao, QStringLiteral("Falta selecionar alguma opção!"));
    // The text is not trimmed, so a text of blanks alone passes this check.
    if (edtTexto->text().isEmpty())
        return refuse(edtTexto, QStringLiteral("Digite o texto!"));
    return true;
}

void TfrmCadastraLogradConsulta::searched()
{
    // Without reopen() the owner would be left showing an empty list. It runs before accept() so
    // the full list is back by the time the dialog closes.
    if (results().isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Nenhum registro encontrado!"), this);
        owner()->reopen();
    }
    accept();
}
