/*
 * Builds the screening layout on the shared control-centre base. It has two disabled record
 * actions, a help action showing helpNotice as a message, and a close action. It has three tabs,
 * each holding one empty, untitled group.
 */
#include "lab_results/control_centre/TfrmTriagem.h"

#include <QGroupBox>
#include <QLayout>

TfrmTriagem::TfrmTriagem(QWidget *parent)
    : CczLayout(QStringLiteral("Boletim CCZ - Usuário : "), parent)
{
    setObjectName(QStringLiteral("frmTriagem"));
    addRecordAction(QStringLiteral("actIncluir"), QStringLiteral("&Incluir"));
    addRecordAction(QStringLiteral("actAlterar"), QStringLiteral("&Alterar"));
    addHelpAction(helpNotice, false);
    addLeaveAction(QStringLiteral("actFechar"), QStringLiteral("&Fechar"));
    const QList<std::pair<QString, QString>> tabs{{QStringLiteral("tbsIdentificacao"), QStringLiteral("Indendificação do cão")},
                                                  {QStringLiteral("tbsPositivos"), QStringLiteral("Cães positivos")},
                                                  {QStringLiteral("tbsDestino"), QStringLiteral("Destino do cão")}};
    // Each group is named after its tab with "_grb" appended, e.g. tbsDestino_grb.
    for (const auto &[name, title] : tabs) {
        QWidget *page = addTab(name, title);
        auto *group = new QGroupBox(page);
        group->setObjectName(name + QStringLiteral("_grb"));
        page->layout()->addWidget(group);
    }
    finishLayout();
    resize(700, 450);
}
