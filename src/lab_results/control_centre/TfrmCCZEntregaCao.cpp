/*
 * Builds the dog-delivery layout on the shared control-centre base. It has four disabled record
 * actions, a help action that shows helpNotice as a message, and a close action. One tab holds two
 * groups of read-only fields; a second tab is left empty. Nothing reads or writes a record.
 */
#include "lab_results/control_centre/TfrmCCZEntregaCao.h"

#include <QGroupBox>
#include <QLayout>

TfrmCCZEntregaCao::TfrmCCZEntregaCao(QWidget *parent)
    : CczLayout(QStringLiteral("Entrega de cão no CCZ  - Usuário : "), parent)
{
    setObjectName(QStringLiteral("frmCCZEntregaCao"));
    addRecordAction(QStringLiteral("actIncluir"), QStringLiteral("&Incluir"));
    addRecordAction(QStringLiteral("actAlterar"), QStringLiteral("&Alterar"));
    addRecordAction(QStringLiteral("actGravar"), QStringLiteral("&Gravar"));
    addRecordAction(QStringLiteral("actCancelar"), QStringLiteral("&Cancelar"));
    // showForm is false, so help shows the "Em construção" text as an information message instead
    // of the notice dialog.
    addHelpAction(helpNotice, false);
    addLeaveAction(QStringLiteral("actFechar"), QStringLiteral("&Fechar"));

    QWidget *delivery = addTab(QStringLiteral("tbsEntregaPositivo"), QStringLiteral("Entrega de cão positivo"));
    // The group has no title. Its 21 captions fill eleven rows, and the last row holds only one
    // pair (i = 20 gives row 10, columns 0–1).
    addFieldGroup(delivery, QStringLiteral("grbEntrega"), QString(),
                  {QStringLiteral("Código"), QStringLiteral("Nome Solicitande"), QStringLiteral("Indentidade - RG"),
                   QStringLiteral("CEP"), QStringLiteral("Tipo Logradouro"), QStringLiteral("Logradouro"),
                   QStringLiteral("Numero"), QStringLiteral("Complemento"), QStringLiteral("Bairro"),
                   QStringLiteral("Celular"), QStringLiteral("Telefône"), QStringLiteral("NomeCao"), QStringLiteral("Sexo"),
                   QStringLiteral("Raca"), QStringLiteral("Cor"), QStringLiteral("Clinica"), QStringLiteral("Laboratorio"),
                   QStringLiteral("DataResultado"), QStringLiteral("DataSacrificio"), QStringLiteral("Cód Agente"),
                   QStringLiteral("Agente")});
    // Five captions give three rows, the third with a single field.
    addFieldGroup(delivery, QStringLiteral("grbAtendimento"), QStringLiteral("Atendimento ao telefônico"),
                  {QStringLiteral("Cód Agente"), QStringLiteral("Data"), QStringLiteral("Hora"),
                   QStringLiteral("Nome (Municipio)"), QStringLiteral("Agente")});
    // The observation tab is added with no content; its page is not kept.
    addTab(QStringLiteral("tbsEntregaObservacao"), QStringLiteral("Entrega de cão para observação"));
    finishLayout();
    resize(800, 600);
}
