#include "lab_results/private_exams/TfrmExParticularLocaliza.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "framework/SearchCondition.h"
#include "framework/UpperCaseValidator.h"
#include "lab_results/private_exams/TfrmExParticular.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using vetra::framework::SearchField;
using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

// In the order of the field list.
const QList<SearchField> &searchFields()
{
    static const QList<SearchField> fields{
        {QStringLiteral("Por Código"), QStringLiteral("CodExPar"), SearchKind::Number},
        {QStringLiteral("Nome do Proprietário"), QStringLiteral("NomeProprietario"), SearchKind::Text},
        {QStringLiteral("Nome do cão"), QStringLiteral("NomeCao"), SearchKind::Text},
    };
    return fields;
}

// In the order of the way list.
const QList<std::pair<QString, SearchMatch>> &matches()
{
    static const QList<std::pair<QString, SearchMatch>> ways{
        {QStringLiteral("Qualquer parte do campo"), SearchMatch::AnyPart},
        {QStringLiteral("Campo Inteiro"), SearchMatch::Whole},
        {QStringLiteral("Inicio do campo"), SearchMatch::Start},
    };
    return ways;
}

} // namespace

TfrmExParticularLocaliza::TfrmExParticularLocaliza(TfrmExParticular &exam, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_exam(exam)
{
    setObjectName(QStringLiteral("frmExParticularLocaliza"));
    setWindowTitle(QStringLiteral("Exame Particular"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *actOK = bar->addAction(QStringLiteral("&OK"));
    actOK->setObjectName(QStringLiteral("actOK"));
    connect(actOK, &QAction::triggered, this, [this] { accept(); });
    auto *actAtualizar = bar->addAction(QStringLiteral("&Atualizar"));
    actAtualizar->setObjectName(QStringLiteral("actAtualizar"));
    connect(actAtualizar, &QAction::triggered, this, [this] { actAtualizarExecute(); });
    auto *actFechar = bar->addAction(QStringLiteral("&Fechar"));
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actFechar, &QAction::triggered, this, [this] { accept(); });

    cbbCampo = makeField<QComboBox>(QStringLiteral("cbbCampo"));
    for (const SearchField &f : searchFields())
        cbbCampo->addItem(f.caption);
    cbbCampo->setCurrentIndex(-1);
    medTexte = makeField<QLineEdit>(QStringLiteral("medTexte"));
    medTexte->setValidator(new vetra::framework::UpperCaseValidator(medTexte));
    cbbCoincidir = makeField<QComboBox>(QStringLiteral("cbbCoincidir"));
    for (const auto &way : matches())
        cbbCoincidir->addItem(way.first);
    cbbCoincidir->setCurrentIndex(-1);
    bmbLocalizar = makeButton(QStringLiteral("bmbLocalizar"), QStringLiteral("&Localizar"));
    connect(bmbLocalizar, &QPushButton::clicked, this, [this] { actLocalizarExecute(); });

    auto *parameters = new QGroupBox(QStringLiteral("Parâmetros"));
    auto *form = new QFormLayout(parameters);
    form->addRow(makeLabel(QStringLiteral("Campo procurado:"), cbbCampo), cbbCampo);
    form->addRow(makeLabel(QStringLiteral("Texto:"), medTexte), medTexte);
    form->addRow(makeLabel(QStringLiteral("Coincidir:"), cbbCoincidir), cbbCoincidir);
    form->addRow(bmbLocalizar);

    dbgLocaliza = new vetra::ui::DbGrid(this);
    dbgLocaliza->setObjectName(QStringLiteral("dbgLocaliza"));
    QList<vetra::ui::DbGrid::Column> columns;
    for (const QString &field : exam.qryPrincipal().fieldNames())
        columns.append({field, field});
    dbgLocaliza->setColumns(columns);
    dbgLocaliza->bind(exam.qryPrincipal());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(parameters);
    layout->addWidget(dbgLocaliza, 1);
    resize(760, 480);
}

TfrmExParticularLocaliza::~TfrmExParticularLocaliza() = default;

void TfrmExParticularLocaliza::actLocalizarExecute()
{
    const int field = cbbCampo->currentIndex();
    const int way = cbbCoincidir->currentIndex();
    if (field < 0 || way < 0)
        return;
    vetra::framework::SearchCondition condition;
    if (!condition.add(searchFields().at(field), matches().at(way).second, medTexte->text().trimmed()))
        return;
    m_exam.search(condition);
}

void TfrmExParticularLocaliza::actAtualizarExecute()
{
    m_exam.reopenAll();
}
