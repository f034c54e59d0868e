/*
 * Builds the search dialog of the private exam screen: a toolbar, one filter over code, owner's
 * name or dog's name, and a grid over the exam screen's own list. Each search that passes mayRun
 * first switches that screen to every exam of the inquiry, so matches are not limited to the
 * pending ones.
 */
#include "lab_results/private_exams/TfrmExParticularLocaliza.h"

#include "lab_results/private_exams/TfrmExParticular.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

using vetra::framework::SearchKind;

// The exam screen is held by reference, so it must outlive this dialog; every search and refresh
// acts on its list.
TfrmExParticularLocaliza::TfrmExParticularLocaliza(TfrmExParticular &exam, QWidget *parent)
    : SearchScreen(exam, parent)
    , m_exam(exam)
{
    setObjectName(QStringLiteral("frmExParticularLocaliza"));
    setWindowTitle(QStringLiteral("Exame Particular"));

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *actOK = bar->addAction(QStringLiteral("&OK"));
    actOK->setObjectName(QStringLiteral("actOK"));
    connect(actOK, &QAction::triggered, this, [this] { choose(); });
    auto *actAtualizar = bar->addAction(QStringLiteral("&Atualizar"));
    actAtualizar->setObjectName(QStringLiteral("actAtualizar"));
    connect(actAtualizar, &QAction::triggered, this, [this] { actAtualizarExecute(); });
    auto *actFechar = bar->addAction(QStringLiteral("&Fechar"));
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actFechar, &QAction::triggered, this, [this] { accept(); });

    setParametersTitle(QStringLiteral("Parâmetros"));
    addFilter({.text = {QStringLiteral("medTexte"), QStringLiteral("Texto:")},
               .fields = {{QStringLiteral("Por Código"), QStringLiteral("CodExPar"), SearchKind::Number},
                          {QStringLiteral("Nome do Proprietário"), QStringLiteral("NomeProprietario"), SearchKind::Text},
                          {QStringLiteral("Nome do cão"), QStringLiteral("NomeCao"), SearchKind::Text}},
               .fieldList = {QStringLiteral("cbbCampo"), QStringLiteral("Campo procurado:")},
               .match = std::nullopt,
               .matchList = {QStringLiteral("cbbCoincidir"), QStringLiteral("Coincidir:")},
               .upperCase = true});
    bmbLocalizar = addSearchButton(QStringLiteral("bmbLocalizar"), QStringLiteral("&Localizar"));
    // Every column of the register's list.
    QList<vetra::ui::DbGrid::Column> columns;
    // The columns are read from the exam screen's query when the dialog is built, and each is
    // titled with its own field name.
    for (const QString &field : exam.qryPrincipal().fieldNames())
        columns.append({field, field});
    addGrid(QStringLiteral("dbgLocaliza"), columns);
    // Index 0 puts the toolbar above everything SearchScreen laid out.
    mainLayout()->insertWidget(0, bar);
    resize(760, 480);
}

TfrmExParticularLocaliza::~TfrmExParticularLocaliza() = default;

// Only a search that mayRun accepts switches the list, so a refused one leaves a pending-only list
// as it was.
void TfrmExParticularLocaliza::search()
{
    // What a search finds is looked for among every exam of the inquiry, not only the pending ones.
    if (mayRun())
        m_exam.listAll();
    SearchScreen::search();
}

void TfrmExParticularLocaliza::actAtualizarExecute()
{
    m_exam.reopenAll();
}
