/*
 * Runs the hub's planning page: a form that releases part of a district allotment to a team, a
 * grid of the district's planning rows, and a memo of the typed team's figures. Moving in the grid
 * sends the current row into the form through fillFromCurrentRow, which also selects the row's
 * allotment again and rebuilds the memo. readyCountEdited splits the typed ready counts again on
 * every edit, and btnGravarClick checks the same counts before recordTeamRelease writes them.
 * m_filter and m_orderBy are shared between reloads: a column title click keeps the filter and
 * changes the order, while "&Gravar" and "&Atualizar" reload with the default filter. Return, loss
 * and filter dialogs are opened through the screen registry and handed a PlanningTeam whose
 * callbacks reload this page.
 */
#include "collars/planning/PlanningPage.h"

#include "collars/operations/OperationSupport.h"
#include "collars/planning/PageWidgets.h"
#include "collars/planning/PlanningHandOver.h"
#include "collars/records/CollarPlanning.h"
#include "collars/records/StockMove.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/FieldExit.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QApplication>
#include <QVBoxLayout>
#include <optional>

namespace vetra::collars {

namespace {

using vetra::framework::session;
using page::buddyLabel;

// Count fields accept at most six digits, so no sign or separator can be typed. The read-only ones
// only show counts worked out by the page.
QLineEdit *countEdit(QWidget *parent, const QString &objectName, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    // The validator is parented to the edit, so it is deleted with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e));
    e->setReadOnly(readOnly);
    return e;
}

// Flags a ready count the split cannot make. Turning the flag off restores the application
// palette's base colour, not a colour the field had before.
void mark(QWidget *field, bool on)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, on ? QColor(Qt::yellow) : QApplication::palette().color(QPalette::Base));
    field->setPalette(pal);
}

// A count as typed; nullopt when blank, not a whole number, negative or beyond the cap.
std::optional<int> count(const QLineEdit *edit)
{
    // Callers use value_or(0) where a blank should count as zero (the split and its check), and
    // test for nullopt where a blank must be refused (Gravar).
    const vetra::ui::WholeNumber n = vetra::ui::readWholeNumber(edit->text(), 0, vetra::collars::maxTypedCollars);
    return n.ok() ? std::optional<int>(int(n.value)) : std::nullopt;
}

// These texts are shown in lblStatus and as Gravar's refusal. splitProblem tests the medium count
// first, so when both counts are off only the medium text is shown.
const QString mediumProblem = QStringLiteral("A quantidade de coleira \"Média\" deve ser multiplo de 3,\r porque para cada "
                                             "uma coleira grande é possivel fazer 3 Média.");
const QString smallProblem = QStringLiteral("A quantidade de coleira \"Pequena\" deve ser multiplo de 2,\r porque para cada "
                                            "uma coleira grande é possivel fazer 2 Pequena.");

} // namespace

// The query is built in the initializer list, so it exists before dbgPlanejamento binds to it and
// before afterScroll is connected.
PlanningPage::PlanningPage(QWidget *parent)
    : QWidget(parent)
    , m_qryPlanejamento(std::make_unique<vetra::db::Query>(vetra::db::mainConnection()))
{
    setObjectName(QStringLiteral("tbsPlanejamento"));
    m_qryPlanejamento->setObjectName(QStringLiteral("qryPlanejamento"));

    dblLote = new QComboBox(this);
    dblLote->setObjectName(QStringLiteral("dblLote"));
    edtQtColeira = countEdit(this, QStringLiteral("edtQtColeira"), false);
    // The release date starts at today, and a grid row with a release date replaces it.
    dtpDataLiberacao = new vetra::ui::DatePicker(QDate::currentDate(), this);
    dtpDataLiberacao->setObjectName(QStringLiteral("dtpDataLiberacao"));
    // The "a fracionar" fields are read-only. Only edtQtColeiraExit, readyCountEdited and
    // fillFromCurrentRow fill them.
    edtGrande = countEdit(this, QStringLiteral("edtGrande"), true);
    edtMedia = countEdit(this, QStringLiteral("edtMedia"), true);
    edtPequena = countEdit(this, QStringLiteral("edtPequena"), true);
    // The ready counts can be typed, and each edit splits them again through readyCountEdited.
    edtGrandePronta = countEdit(this, QStringLiteral("edtGrandePronta"), false);
    edtMediaPronta = countEdit(this, QStringLiteral("edtMediaPronta"), false);
    edtPequenaPronta = countEdit(this, QStringLiteral("edtPequenaPronta"), false);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnGravar = page::button(this, QStringLiteral("btnGravar"), QStringLiteral("&Gravar"));
    btnExcluir = page::button(this, QStringLiteral("btnExcluir"), QStringLiteral("&Excluir"));
    btnExcluir->hide();
    mkeCodACE = new QLineEdit(this);
    mkeCodACE->setObjectName(QStringLiteral("mkeCodACE"));
    // The team code takes up to nine digits. ops::leaderCode reads the leader from it wherever the
    // page needs one.
    mkeCodACE->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), mkeCodACE));
    mkeDescriaoACE = new QLineEdit(this);
    mkeDescriaoACE->setObjectName(QStringLiteral("mkeDescriaoACE"));
    mmoInformacoes = new QPlainTextEdit(this);
    mmoInformacoes->setObjectName(QStringLiteral("mmoInformacoes"));
    // Only rebuildTeamMemo writes the memo.
    mmoInformacoes->setReadOnly(true);
    dbgPlanejamento = new vetra::ui::DbGrid(this);
    dbgPlanejamento->setObjectName(QStringLiteral("dbgPlanejamento"));
    // The first string of each pair is the query field. titleClicked hands that field back, and it
    // becomes m_orderBy.
    dbgPlanejamento->setColumns({{QStringLiteral("cdauxsan"), QStringLiteral("Cód. equipe")},
                                 {QStringLiteral("nmauxsan"), QStringLiteral("Equipe")},
                                 {QStringLiteral("Operacao"), QStringLiteral("Operação")},
                                 {QStringLiteral("Data_Leberacao"), QStringLiteral("Dt. liberação")},
                                 {QStringLiteral("Qt_Coleira"), QStringLiteral("Quantidade")},
                                 {QStringLiteral("Qt_Coleira_Pequena_Pronta"), QStringLiteral("Pequena")},
                                 {QStringLiteral("Qt_Coleira_Media_Pronta"), QStringLiteral("Média")},
                                 {QStringLiteral("Qt_Coleira_Grande_Pronta"), QStringLiteral("Grande")}});
    // Binding makes the grid show the query's rows. Moving in them emits afterScroll, which fills
    // the form.
    dbgPlanejamento->bind(*m_qryPlanejamento);
    btnDevolucao = page::button(this, QStringLiteral("btnDevolucao"), QStringLiteral("&Devolução..."));
    btnPerdas = page::button(this, QStringLiteral("btnPerdas"), QStringLiteral("&Perdas..."));
    // Both were kept invisible on the page.
    btnDevolucao->hide();
    btnPerdas->hide();
    btnFiltrar = page::button(this, QStringLiteral("btnFiltrar"), QStringLiteral("&Filtrar..."));
    btnAtualizar = page::button(this, QStringLiteral("btnAtualizar"), QStringLiteral("&Atualizar"));
    btnPerdaDevolucao = page::button(this, QStringLiteral("btnPerdaDevolucao"), QStringLiteral("Perda/Devolução"));
    btnFracionarColeiras = page::button(this, QStringLiteral("btnFracionarColeiras"), QStringLiteral("Fracionar coleiras..."));
    btnMigrarBanco = page::button(this, QStringLiteral("btnMigrarBanco"), QStringLiteral("Migrar para banco"));
    // The button starts disabled. updateMigrarBanco enables it once a team code or a positive
    // quantity is present, and the page connects no click to it.
    btnMigrarBanco->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(buddyLabel(QStringLiteral("Lotes de coleiras:"), dblLote), dblLote);
    form->addRow(buddyLabel(QStringLiteral("Cód. equipe:"), mkeCodACE), mkeCodACE);
    form->addRow(buddyLabel(QStringLiteral("Descrição equipe:"), mkeDescriaoACE), mkeDescriaoACE);
    form->addRow(buddyLabel(QStringLiteral("Quantidade:"), edtQtColeira), edtQtColeira);
    form->addRow(buddyLabel(QStringLiteral("Data liberação:"), dtpDataLiberacao), dtpDataLiberacao);
    // Both boxes list Grande, Média, Pequena in the same order, so each "a fracionar" field sits
    // beside its ready count.
    const auto sizeGroup = [](const QString &title, QLineEdit *g, QLineEdit *m, QLineEdit *p) {
        auto *box = new QGroupBox(title);
        auto *rows = new QFormLayout(box);
        rows->addRow(buddyLabel(QStringLiteral("Grande:"), g), g);
        rows->addRow(buddyLabel(QStringLiteral("Média:"), m), m);
        rows->addRow(buddyLabel(QStringLiteral("Pequena:"), p), p);
        return box;
    };
    auto *groups = new QHBoxLayout;
    groups->addWidget(sizeGroup(QStringLiteral("Coleiras G a fracionar:"), edtGrande, edtMedia, edtPequena));
    groups->addWidget(sizeGroup(QStringLiteral("Coleiras G fracionadas:"), edtGrandePronta, edtMediaPronta, edtPequenaPronta));
    form->addRow(groups);
    form->addRow(lblStatus);
    auto *buttons = new QHBoxLayout;
    // Hidden buttons stay in the row, but a layout gives hidden widgets no space.
    for (QPushButton *b : {btnGravar, btnExcluir, btnDevolucao, btnPerdas, btnFiltrar, btnAtualizar, btnPerdaDevolucao,
                           btnFracionarColeiras, btnMigrarBanco})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *lower = new QHBoxLayout;
    auto *resumo = new QVBoxLayout;
    resumo->addWidget(buddyLabel(QStringLiteral("Resumo:"), dbgPlanejamento));
    resumo->addWidget(dbgPlanejamento, 1);
    auto *memo = new QVBoxLayout;
    memo->addWidget(buddyLabel(QStringLiteral("Informações da equipe:"), mmoInformacoes));
    memo->addWidget(mmoInformacoes, 1);
    // The grid takes two thirds of the lower width and the memo one third. The lower part alone
    // takes the extra height.
    lower->addLayout(resumo, 2);
    lower->addLayout(memo, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(lower, 1);

    // Typing in one of the team fields clears the other; leaving the code builds the memo.
    connect(mkeCodACE, &QLineEdit::textEdited, this, [this] { mkeDescriaoACE->clear(); });
    // Qt emits textEdited only for user edits, not for text set through setText, so filling both
    // fields by code does not clear either one.
    connect(mkeDescriaoACE, &QLineEdit::textEdited, this, [this] { mkeCodACE->clear(); });
    // Typed in the code, an inactive leader is refused there; met moving in the grid, only told.
    vetra::ui::onExit(mkeCodACE, this, [this] {
        // An inactive leader keeps the focus in the code field until the code is changed.
        if (!rebuildTeamMemo())
            vetra::ui::focusField(mkeCodACE);
    });
    // Leaving the quantity field suggests a split for it.
    vetra::ui::onExit(edtQtColeira, this, [this] { edtQtColeiraExit(); });
    // Each keystroke in a ready count redoes the first group, the marks and the status.
    for (QLineEdit *e : {edtGrandePronta, edtMediaPronta, edtPequenaPronta})
        connect(e, &QLineEdit::textEdited, this, &PlanningPage::readyCountEdited);
    connect(btnGravar, &QPushButton::clicked, this, &PlanningPage::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &PlanningPage::btnExcluirClick);
    connect(btnDevolucao, &QPushButton::clicked, this, &PlanningPage::btnDevolucaoClick);
    connect(btnPerdas, &QPushButton::clicked, this, &PlanningPage::btnPerdasClick);
    connect(btnFiltrar, &QPushButton::clicked, this, &PlanningPage::btnFiltrarClick);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { loadPlanning(); });
    // textChanged also fires for text set by code, so grid moves and clearInputs update the button
    // as well.
    connect(mkeCodACE, &QLineEdit::textChanged, this, &PlanningPage::updateMigrarBanco);
    connect(edtQtColeira, &QLineEdit::textChanged, this, &PlanningPage::updateMigrarBanco);
    // Every move in the grid overwrites the inputs with the current row's values, including any
    // unsaved typing.
    connect(m_qryPlanejamento.get(), &vetra::db::Query::afterScroll, this, &PlanningPage::fillFromCurrentRow);
    // The field comes from the grid's own columns.
    connect(dbgPlanejamento, &vetra::ui::DbGrid::titleClicked, this, [this](int, const QString &field) {
        // A title click keeps the current filter and changes only the order.
        m_orderBy = field;
        loadPlanning(m_filter);
    });
}

PlanningPage::~PlanningPage() = default;

void PlanningPage::loadBatchList()
{
    dblLote->clear();
    // Each item carries its allotment id, its batch and its unplanned count. fillFromCurrentRow
    // matches the first, Gravar passes the first two to recordTeamRelease, and Gravar checks the
    // quantity against the third.
    for (const PlanningAllotment &a : planningBatchList(vetra::db::mainConnection(), ops::userDistrict()))
        dblLote->addItem(a.itemText(), QVariantList{a.allotment, a.batch, a.unplanned});
    // The list starts with no choice, so Gravar asks for a batch until one is picked.
    dblLote->setCurrentIndex(-1);
}

void PlanningPage::loadPlanning(const PlanningFilter &filter)
{
    // The filter is stored for Excluir and title clicks. A call without an argument resets it to
    // the default filter.
    m_filter = filter;
    openPlanningRows(*m_qryPlanejamento, filter, ops::userDistrict(), m_orderBy);
}

bool PlanningPage::rebuildTeamMemo()
{
    // When no leader code can be read from the field, the memo is cleared and true is returned, so
    // the code field never holds the focus.
    const std::optional<int> leader = ops::leaderCode(mkeCodACE->text());
    if (!leader) {
        mmoInformacoes->clear();
        return true;
    }
    const int district = ops::userDistrict();
    // A leader who is not found is not refused here. The memo is still built, with an empty name.
    const std::optional<ops::StaffMember> staff = ops::staffMember(district, *leader);
    if (staff && staff->inactive()) {
        mmoInformacoes->clear();
        vetra::ui::messages().warning(QStringLiteral("Este encarregado ") + QString::number(*leader)
                                          + QStringLiteral(" está inativo. ")
                                          + QStringLiteral("Se precisar pode ativalo novamente alterando o cadastro de usuário dele."),
                                      this);
        return false;
    }
    // The description is replaced only when the staff member is found.
    if (staff)
        vetra::ui::showText(mkeDescriaoACE, staff->name);
    const TeamPlanningFigures figures =
        teamPlanningFigures(vetra::db::mainConnection(), district, *leader, session().vNumInca.trimmed().toInt());
    // The memo's team line is "code - name", for example "123 - " when no staff member with code
    // 123 is found.
    vetra::ui::showText(mmoInformacoes, teamPlanningMemo(figures, session().vTituloInquerito,
                                                  QString::number(*leader) + QStringLiteral(" - ")
                                                      + (staff ? staff->name : QString())));
    return true;
}

void PlanningPage::edtQtColeiraExit()
{
    // A blank, invalid or zero quantity leaves every count as it was.
    const std::optional<int> q = count(edtQtColeira);
    if (!q || *q <= 0)
        return;
    const PlanningSplit split = suggestPlanningSplit(*q);
    vetra::ui::showText(edtGrande, QString::number(split.large));
    vetra::ui::showText(edtMedia, QString::number(split.medium));
    vetra::ui::showText(edtPequena, QString::number(split.small));
    vetra::ui::showText(edtGrandePronta, QString::number(split.ready.large));
    vetra::ui::showText(edtMediaPronta, QString::number(split.ready.medium));
    vetra::ui::showText(edtPequenaPronta, QString::number(split.ready.small));
    // readyCountEdited rewrites the first group from the suggested ready counts, so what the first
    // group finally shows comes from the ready counts, together with the marks and the status.
    readyCountEdited();
}

QString PlanningPage::splitProblem() const
{
    // Blank counts read as 0 and so always pass.
    if (count(edtMediaPronta).value_or(0) % 3 != 0)
        return mediumProblem;
    if (count(edtPequenaPronta).value_or(0) % 2 != 0)
        return smallProblem;
    return {};
}

void PlanningPage::readyCountEdited()
{
    // Collars is built as small, medium, large, the order this and TeamGiveBackDialog use.
    const Collars ready{count(edtPequenaPronta).value_or(0), count(edtMediaPronta).value_or(0),
                        count(edtGrandePronta).value_or(0)};
    vetra::ui::showText(edtGrande, QString::number(ready.large));
    vetra::ui::showText(edtMedia, QString::number(ready.medium / 3 * 2));
    // Two small collars come from one large one. For example, 5 small shows 2 here, and the next
    // lines mark the field, since 5 % 2 is 1.
    vetra::ui::showText(edtPequena, QString::number(ready.small / 2));
    mark(edtMediaPronta, ready.medium % 3 != 0);
    mark(edtPequenaPronta, ready.small % 2 != 0);
    const QString problem = splitProblem();
    // With no problem, "fracionadas" is the plain sum of the ready counts. For example, 4 small, 0
    // medium and 3 large show 7.
    lblStatus->setText(!problem.isEmpty()
                           ? problem
                           : QStringLiteral("Coleiras G a fracionar:") + QString::number(largeCollarsNeeded(ready))
                               + QStringLiteral("  Coleiras G fracionadas:")
                               + QString::number(ready.small + ready.medium + ready.large));
}

void PlanningPage::clearInputs()
{
    // Clearing fires textChanged, so the "Migrar para banco" button turns off again. The date,
    // memo and marks are left as they are.
    for (QLineEdit *e : {edtQtColeira, edtGrande, edtMedia, edtPequena, edtGrandePronta, edtMediaPronta, edtPequenaPronta,
                         mkeCodACE, mkeDescriaoACE})
        e->clear();
    dblLote->setCurrentIndex(-1);
    lblStatus->clear();
}

void PlanningPage::updateMigrarBanco()
{
    // Either a typed team or a positive quantity is enough to enable the button.
    btnMigrarBanco->setEnabled(!mkeCodACE->text().trimmed().isEmpty()
                               || count(edtQtColeira).value_or(0) > 0);
}

void PlanningPage::fillFromCurrentRow()
{
    vetra::db::Query &q = *m_qryPlanejamento;
    // A closed or empty query leaves the inputs as they were.
    if (!q.isOpen() || q.isEmpty())
        return;
    const auto text = [&q](const char *field) {
        const auto f = q.field(QString::fromLatin1(field));
        // A null count shows as an empty field rather than "0".
        return f.isNull() ? QString() : QString::number(f.asInt());
    };
    vetra::ui::showText(mkeCodACE, text("cdauxsan"));
    vetra::ui::showText(mkeDescriaoACE, q.field(QStringLiteral("nmauxsan")).asString());
    vetra::ui::showText(edtQtColeira, text("Qt_Coleira"));
    vetra::ui::showText(edtGrande, text("Qt_Coleiro_Grande"));
    vetra::ui::showText(edtMedia, text("Qt_Coleira_Media"));
    vetra::ui::showText(edtPequena, text("Qt_Coleira_Pequena"));
    vetra::ui::showText(edtGrandePronta, text("Qt_Coleira_Grande_Pronta"));
    vetra::ui::showText(edtMediaPronta, text("Qt_Coleira_Media_Pronta"));
    vetra::ui::showText(edtPequenaPronta, text("Qt_Coleira_Pequena_Pronta"));
    const auto released = q.field(QStringLiteral("Data_Leberacao"));
    // A row without a release date keeps the date already shown.
    if (!released.isNull())
        vetra::ui::showDate(dtpDataLiberacao, released.asDateTime().date());
    // The row's allotment stays chosen only while it still has collars to plan.
    int item = -1;
    const qint64 allotment = q.field(QStringLiteral("Id_Coleira_Distrito")).asInt64();
    // The loop keeps the last matching item. With no match, index -1 clears the choice, so Gravar
    // asks for a batch.
    for (int i = 0; i < dblLote->count(); ++i)
        if (dblLote->itemData(i).toList().value(0).toLongLong() == allotment)
            item = i;
    dblLote->setCurrentIndex(item);
    // The memo result is ignored here, so an inactive leader met in the grid is only warned about.
    rebuildTeamMemo();
}

void PlanningPage::btnGravarClick()
{
    auto &m = vetra::ui::messages();
    // A page is no screen: the message, then its field.
    const auto refuse = [&](QWidget *field, const QString &message) {
        // The message is shown first, then the offending field gets the focus.
        m.info(message, this);
        vetra::ui::focusField(field);
    };
    // The split check runs before any other. The focus goes to whichever ready count fails, the
    // medium one first.
    if (const QString problem = splitProblem(); !problem.isEmpty())
        return refuse(count(edtMediaPronta).value_or(0) % 3 != 0 ? edtMediaPronta : edtPequenaPronta, problem);
    if (dblLote->currentIndex() < 0)
        return refuse(dblLote, QStringLiteral("Selecione o lote!"));
    const std::optional<int> quantity = count(edtQtColeira);
    if (!quantity || *quantity <= 0)
        return refuse(edtQtColeira, QStringLiteral("Falta informar a quantidade de coleira que será utilizado!"));
    const std::optional<int> leader = ops::leaderCode(mkeCodACE->text());
    if (!leader)
        return refuse(mkeCodACE, QStringLiteral("Falta informar o código da equipe ou agente."));
    const int district = ops::userDistrict();
    // The leader must exist in the user's district. Only rebuildTeamMemo checks whether the leader
    // is active.
    if (!ops::staffMember(district, *leader))
        return refuse(mkeCodACE, QStringLiteral("Código da equipe ou agente não encontrado."));
    const std::optional<int> large = count(edtGrandePronta);
    if (!large)
        return refuse(edtGrandePronta, QStringLiteral("Falta informar a quantidade de coleiras grande."));
    const std::optional<int> medium = count(edtMediaPronta);
    if (!medium)
        return refuse(edtMediaPronta, QStringLiteral("Falta informar a quantidade de coleira media."));
    const std::optional<int> small = count(edtPequenaPronta);
    if (!small)
        return refuse(edtPequenaPronta, QStringLiteral("Falta informar o pequena."));
    const QVariantList item = dblLote->currentData().toList();
    const QString tooMany = QStringLiteral("A quantidade de coleira não pode ser maior que a quantidade do lote.");
    // Index 2 is the allotment's unplanned count. For example, with 50 unplanned, a quantity of 60
    // is refused.
    if (*quantity > item.value(2).toInt())
        return refuse(edtQtColeira, tooMany);

    // The split is rebuilt from the ready counts as readyCountEdited shows it. For example, 6
    // small take 3 large collars.
    PlanningSplit split;
    split.ready = {*small, *medium, *large};
    split.large = *large;
    split.medium = *medium / 3 * 2;
    split.small = *small / 2;
    // On PlanningRefused the batch list is reloaded before refusing, so the choice shows fresh
    // amounts. Since loadBatchList clears the choice, the batch must be picked again.
    try {
        recordTeamRelease(vetra::db::mainConnection(), {district, *leader, item.value(0).toLongLong(), item.value(1), *quantity, split,
                                          dtpDataLiberacao->date(), ops::userCode()});
    } catch (const PlanningRefused &) {
        // Another release of the allotment came first.
        loadBatchList();
        return refuse(edtQtColeira, tooMany);
    } catch (const vetra::db::DbError &e) {
        // Any other database error is reported, and the inputs are kept for another try.
        m.error(vetra::db::saveFailureText(e, QStringLiteral("Erro ao tentar gravar.")), this);
        return;
    }
    // The grid reloads with the default filter, and the batch list reloads too, since the
    // allotment's unplanned count changed.
    loadPlanning();
    loadBatchList();
    clearInputs();
    m.info(QStringLiteral("Operação realizada com sucesso!"), this);
}

void PlanningPage::btnExcluirClick()
{
    vetra::db::Query &q = *m_qryPlanejamento;
    // With no current row there is nothing to exclude, and nothing is said.
    if (!q.isOpen() || q.isEmpty())
        return;
    auto &m = vetra::ui::messages();
    if (!m.confirm(QStringLiteral("O registro será excluído.\rConfirma a exclusão?"), this))
        return;
    try {
        // A row another workstation excluded since the list was read is refused as changed.
        excludePlanningRow(vetra::db::mainConnection(), q.field(QStringLiteral("Id_Coleira_Planejamento_Equipe")).asInt64());
    } catch (const vetra::db::DbError &e) {
        m.error(vetra::db::saveFailureText(e, QStringLiteral("Erro na tentativa de tentar excluir o registro.")), this);
        return;
    }
    // The grid keeps its filter after a delete. The batch list is read again because its unplanned
    // counts depend on the planning rows.
    loadPlanning(m_filter);
    loadBatchList();
    m.info(QStringLiteral("Operação realizada com sucesso."), this);
}

void PlanningPage::openTeamDialog(const QString &screenClass)
{
    // The return and loss dialogs need a typed team, and that team must have at least one planning
    // row in the district.
    const std::optional<int> leader = ops::leaderCode(mkeCodACE->text());
    if (!leader) {
        vetra::ui::messages().info(QStringLiteral("Selecione uma equipe para devolução das coleiras."), this);
        vetra::ui::focusField(mkeCodACE);
        return;
    }
    if (!latestPlanningRow(vetra::db::mainConnection(), ops::userDistrict(), *leader)) {
        vetra::ui::messages().info(QStringLiteral("Não foi encontrado coleiras para esta equipe."), this);
        vetra::ui::focusField(mkeCodACE);
        return;
    }
    PlanningTeam team;
    team.teamCode = QString::number(*leader);
    // After the dialog writes, the memo and then the grid are refreshed, and the grid loses any
    // filter.
    team.written = [this] {
        rebuildTeamMemo();
        loadPlanning();
    };
    // The lambda holds its own copy of team, so the callbacks outlive this function. When the
    // screen class cannot be opened, the user is warned.
    if (!vetra::framework::screens().open(screenClass, this,
                                          [team](QWidget *dialog) { vetra::framework::handOver(dialog, team); }))
        vetra::ui::messages().warning(QStringLiteral("Formulário não disponível."), this);
}

void PlanningPage::btnDevolucaoClick()
{
    openTeamDialog(QStringLiteral("TfrmColeirasDevolucao"));
}

void PlanningPage::btnPerdasClick()
{
    openTeamDialog(QStringLiteral("TfrmColeirasPerdas"));
}

void PlanningPage::btnFiltrarClick()
{
    PlanningTeam team;
    // teamCode stays empty here. loadPlanning stores the chosen filter, so later title clicks and
    // deletes keep it.
    team.filtered = [this](const PlanningFilter &filter) { loadPlanning(filter); };
    if (!vetra::framework::screens().open(QStringLiteral("TfrmFiltro"), this,
                                          [team](QWidget *dialog) { vetra::framework::handOver(dialog, team); }))
        vetra::ui::messages().warning(QStringLiteral("Formulário não disponível."), this);
}

} // namespace vetra::collars
