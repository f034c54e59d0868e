/*
 * Builds the daily-bulletin layout on the shared control-centre base. It has two disabled record
 * actions, a help action that opens the construction notice, and a leave action. Its one tab holds
 * twelve captioned read-only fields and a fourteen-column sequence table that starts with no rows.
 * Nothing here reads or writes data.
 */
#include "lab_results/control_centre/TfrmBoletimDiarioCCZ.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmBoletimDiarioCCZ::TfrmBoletimDiarioCCZ(QWidget *parent)
    : CczLayout(QStringLiteral("Boletim CCZ - Usuário : "), parent)
{
    setObjectName(QStringLiteral("frmBoletimDiarioCCZ"));
    addRecordAction(QStringLiteral("actIncluir"), QStringLiteral("&Incluir"));
    addRecordAction(QStringLiteral("actAlterar"), QStringLiteral("&Alterar"));
    // With showForm true the help opens the notice dialog, so the text is left empty.
    addHelpAction({}, true);
    addLeaveAction(QStringLiteral("actSair"), QStringLiteral("&Sair"));

    QWidget *page = addTab(QStringLiteral("tbsBoletim"), QStringLiteral("Boletim CCZ"));
    // Twelve captions fill six grid rows of two fields each.
    addFieldGroup(page, QStringLiteral("grbInformacao"), QStringLiteral("Informação do Boletim"),
                  {QStringLiteral("Boletim"), QStringLiteral("Nº Area"), QStringLiteral("Área de Abrangência"),
                   QStringLiteral("Situação do Boletim"), QStringLiteral("Data Coleta"), QStringLiteral("Prev. Ent. KOLVA"),
                   QStringLiteral("Agente Sanitário 1"), QStringLiteral("Agente Sanitário 2"), QStringLiteral("Supervisor"),
                   QStringLiteral("Material Coleta"), QStringLiteral("Categoria"), QStringLiteral("Semana Epidemiológica")});
    auto *sequence = new QGroupBox(QStringLiteral("Sequencia do Boletim"), page);
    sequence->setObjectName(QStringLiteral("grbSequencia"));
    auto *column = new QVBoxLayout(sequence);
    const QStringList heads{QStringLiteral("Código"),         QStringLiteral("Distrito"),     QStringLiteral("Inquérito"),
                            QStringLiteral("Nº Quarteirão"),  QStringLiteral("Proprietário"), QStringLiteral("Tipo Lograd."),
                            QStringLiteral("Logradouro"),     QStringLiteral("Nº Lograd."),   QStringLiteral("Complemento"),
                            QStringLiteral("Nome Cão"),       QStringLiteral("Motivo da Recusa"),
                            QStringLiteral("Outro Motivo"),   QStringLiteral("Amostra Repetida"),
                            QStringLiteral("Emissão do Laudo")};
    // The column count is taken from heads, so every heading has a column; the table starts with
    // zero rows.
    DBGrid1 = new QTableWidget(0, int(heads.size()), sequence);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(heads);
    // No edit triggers: cells cannot be edited in place.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAccessibleName(QStringLiteral("Itens da sequência do boletim"));
    column->addWidget(DBGrid1);
    page->layout()->addWidget(sequence);
    // Called only after the tab is complete, so the status bar comes last.
    finishLayout();
    resize(900, 600);
}
