#include "spraying/bulletin/TfrmBorrifaCabecalho.h"

#include "framework/FormBuilder.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "spraying/bulletin/TfrmBorrifaCabecalhoPesquisa.h"
#include "spraying/records/SprayingLookups.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingCatalogues.h"
#include "spraying/records/bulletins/SprayingReport.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using vetra::db::Query;
using vetra::framework::session;
using vetra::ui::messages;
namespace sp = vetra::spraying;

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kNaoEncontrado = QStringLiteral("Registro não encontrado!");
const QString kOutros = QStringLiteral("OUTROS");

// The grid's columns, in order, with the column each sorts by (the same when none is given).
struct ItemColumn
{
    QString field;
    QString title;
    QString sortColumn;
};

const QList<ItemColumn> &itemColumns()
{
    static const QList<ItemColumn> columns{
        {QStringLiteral("seqbole"), QStringLiteral("Código:")},
        {QStringLiteral("numbole"), QStringLiteral("Boletim.")},
        {QStringLiteral("numquat"), QStringLiteral("Quadra.")},
        {QStringLiteral("nomprop"), QStringLiteral("Proprietário.")},
        {QStringLiteral("codlogr"), QStringLiteral("Cód. Lograd.")},
        {QStringLiteral("tiplogr"), QStringLiteral("Tipo.")},
        {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
        {QStringLiteral("numende"), QStringLiteral("Nº:")},
        {QStringLiteral("numapto"), QStringLiteral("Complemento")},
        {QStringLiteral("quacarg"), QStringLiteral("Qt.Carga")},
        {QStringLiteral("proutil"), QStringLiteral("Produto Utilizado")},
        {QStringLiteral("CalUniborr"), QStringLiteral("Unidade Borrifada"), QStringLiteral("uniborr")},
        {QStringLiteral("CalMotirec"), QStringLiteral("Motivo"), QStringLiteral("motirec")},
        {QStringLiteral("CalDigitador"), QStringLiteral("Digitador"), QStringLiteral("numdigi")},
        {QStringLiteral("datdigi"), QStringLiteral("Dt. Digitação")},
        {QStringLiteral("CodCadastravel"), QStringLiteral("Cód. ")},
        {QStringLiteral("CalsituacaoBoletim"), QStringLiteral("Situação Imovel"), QStringLiteral("SituacaoBoletim")},
        {QStringLiteral("codamp"), QStringLiteral("Cód. Amostra Anterior.")},
        {QStringLiteral("CodampInq"), QStringLiteral("Cód. Inquérito anterior.")},
        {QStringLiteral("obsborr"), QStringLiteral("Observação")},
    };
    return columns;
}

// The date edit's blank mask leaves only its separators.
bool blankDate(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

TfrmBorrifaCabecalho::TfrmBorrifaCabecalho(QWidget *parent)
    : BulletinHeaderScreen(QStringLiteral("frmBorrifaCabecalho"), QStringLiteral("qryCabecalho"),
                           {QStringLiteral("CodCadastravelInq"), QStringLiteral("id_Borrifacao_Categoria"),
                            QStringLiteral("id_intercorrencia"), QStringLiteral("outra_intercorrencia")},
                           parent)
    , m_qryItens(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    const vetra::framework::Session &s = session();
    m_qryItens->setObjectName(QStringLiteral("qryItens"));

    // Ctrl+P belongs to both on the old tool bar; Pesquisar, the first in the list, takes it.
    QAction *actPrint = sp::addScreenAction(this, "actPrint", QStringLiteral("Imprimir..."), {}, [this] { actPrintExecute(); });
    QAction *actPesquisar = sp::addScreenAction(this, "actPesquisar", QStringLiteral("Pesquisar"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        TfrmBorrifaCabecalhoPesquisa dialog(qryItens(), this);
        connect(&dialog, &TfrmBorrifaCabecalhoPesquisa::bulletinAsked, this, &TfrmBorrifaCabecalho::locateBulletin);
        dialog.exec();
    });
    // Informações and Ajuda keep their keys; their buttons are hidden.
    addInformationAction();
    sp::addScreenAction(this, "actAjuda", QStringLiteral("Ajuda"), QKeySequence(Qt::Key_F1),
                        [this] { messages().info(QStringLiteral("Ajuda em construção!"), this); });
    QAction *actItensboletim = sp::addScreenAction(this, "actItensboletim", QStringLiteral("Itens do boletim..."), {},
                                                   [this] { actItensboletimExecute(); });
    setHeaderToolBar({actPrint, actPesquisar}, true);

    auto *content = new QWidget;
    auto rows = vetra::framework::FormBuilder::grid(content);
    makeHeaderFields(rows);
    QFont bold = dbeCodBoletim->font();
    bold.setBold(true);
    dbeCodBoletim->setFont(bold);
    onFocusIn(dbeDataColeta, [this] { dbeDataColetaEnter(); });
    onFocusOut(dbeDataColeta, [this] { dbeDataColetaExit(); });
    QPalette grey = dbeSemEpi->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    dbeSemEpi->setPalette(grey);

    vetra::db::Database &db = qryPrincipal().database();
    const auto catalogue = [&](const char *name, const QList<sp::CatalogueRow> &list, const QString &column) {
        auto *combo = makeField<vetra::ui::DbComboBox>(QString::fromLatin1(name));
        for (const sp::CatalogueRow &row : list)
            combo->addItem(row.name, row.id);
        combo->bind(qryPrincipal(), column);
        return combo;
    };
    dblCategoria = catalogue("dblCategoria", sp::activeCategories(db), QStringLiteral("id_Borrifacao_Categoria"));
    dblIntercorrencia = catalogue("dblIntercorrencia", sp::incidents(db), QStringLiteral("id_intercorrencia"));
    connect(dblIntercorrencia, &QComboBox::currentIndexChanged, this, [this] { incidentChanged(); });
    dbeOutrasIntercorrencias = makeDbEdit(QStringLiteral("dbeOutrasIntercorrencias"),
                                          QStringLiteral("outra_intercorrencia"), 255, false);
    auto *BitBtn1 = makeButton(QStringLiteral("BitBtn1"), actItensboletim->text());
    connect(BitBtn1, &QPushButton::clicked, actItensboletim, &QAction::trigger);

    dbgPrincipal = new vetra::ui::DbGrid(this);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    for (const ItemColumn &c : itemColumns())
        dbgPrincipal->addColumn(c.field, c.title);
    dbgPrincipal->bind(*m_qryItens);
    dbgPrincipal->setContextMenuPolicy(Qt::ActionsContextMenu);
    dbgPrincipal->addAction(actItensboletim);
    // A click on a title orders the houses by its column.
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, [this](int, const QString &field) {
        for (const ItemColumn &c : itemColumns()) {
            if (hasStoredHeader() && c.field.compare(field, Qt::CaseInsensitive) == 0)
                openItems(QStringLiteral("zk740052.") + (c.sortColumn.isEmpty() ? c.field : c.sortColumn));
        }
    });

    rows.row({{QStringLiteral("Categoria:"), dblCategoria, 3}})
        .row({{QStringLiteral("Intercorrencia:"), dblIntercorrencia, 3}})
        .row({{QStringLiteral("Descrição de outras intercorrências:"), dbeOutrasIntercorrencias, 3}});
    auto *grid = static_cast<QGridLayout *>(rows.layout());
    grid->addWidget(BitBtn1, rows.currentRow(), 3, Qt::AlignRight);
    grid->addWidget(dbgPrincipal, rows.currentRow() + 1, 0, 1, 4);
    grid->setRowStretch(rows.currentRow() + 1, 1);
    grid->setColumnStretch(3, 1);
    pageControl()->addTab(content, QStringLiteral("Boletim"));
    pageControl()->setTabBarAutoHide(true);

    screenLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 4));
    setStatusPanel(1, s.vRegional);
    setStatusPanel(2, s.vTituloInquerito);
    resize(980, 640);

    connect(&qryPrincipal(), &Query::afterScroll, this, [this] { if (!isEditing()) openItems(); });
    connect(&qryPrincipal(), &Query::afterOpen, this, [this] { if (!isEditing()) openItems(); });

    reopenEmpty();
    setStatusPanel(0, QStringLiteral("Qt. registro: ") + QString::number(m_qryItens->isOpen() ? m_qryItens->recordCount() : 0));
    incidentChanged();
}

TfrmBorrifaCabecalho::~TfrmBorrifaCabecalho() = default;

bool TfrmBorrifaCabecalho::hasStoredHeader() const
{
    const Query &q = const_cast<TfrmBorrifaCabecalho *>(this)->qryPrincipal();
    return q.isOpen() && !q.isEmpty() && q.state() != Query::State::Insert;
}

void TfrmBorrifaCabecalho::openItems(const QString &orderBy)
{
    const sp::BulletinKey key = hasStoredHeader() ? currentKey(qryPrincipal()) : sp::BulletinKey{};
    sp::openBulletinItems(*m_qryItens, hasStoredHeader() ? &key : nullptr, orderBy);
}

// ---- Fields -------------------------------------------------------------------------------------

void TfrmBorrifaCabecalho::incidentChanged()
{
    const bool other = dblIntercorrencia->currentText().trimmed() == kOutros;
    dbeOutrasIntercorrencias->link().setReadOnly(!other);
    dbeOutrasIntercorrencias->setFocusPolicy(other ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = dbeOutrasIntercorrencias->palette();
    pal.setColor(QPalette::Base, other ? palette().color(QPalette::Base) : palette().color(QPalette::Midlight));
    dbeOutrasIntercorrencias->setPalette(pal);
}

void TfrmBorrifaCabecalho::dbeDataColetaEnter()
{
    if (!isEditing() || !dbeDataColeta->inputMask().isEmpty())
        return;
    // The day is typed as digits alone: 15032026 becomes 15/03/2026.
    dbeDataColeta->setInputMask(QStringLiteral("!99/99/9999;_"));
    if (blankDate(dbeDataColeta->text()))
        dbeDataColeta->setCursorPosition(0);
}

void TfrmBorrifaCabecalho::dbeDataColetaExit()
{
    Query &q = qryPrincipal();
    if (!isEditing())
        return;
    vetra::ui::MessageService &box = messages();
    const QDate day = q.field(QStringLiteral("datborr")).asDateTime().date();
    if (day.isValid()) {
        try {
            const auto period = sp::operationPeriod(q.database(), operation());
            if (!period) {
                box.info(QStringLiteral("Inquérito não encontrado!"), this);
                q.field(QStringLiteral("datborr")).setNull();
                return;
            }
            if (!period->contains(day)) {
                box.info(period->rangeMessage(), this);
                q.field(QStringLiteral("datborr")).setNull();
                return;
            }
        } catch (const std::exception &) {
            box.info(QStringLiteral("Erro na data de borrifação."), this);
            q.field(QStringLiteral("datborr")).setNull();
            return;
        }
    }
    buscaSemana();
    if (blankDate(dbeDataColeta->text()))
        q.field(QStringLiteral("semepid")).setNull();
}

void TfrmBorrifaCabecalho::buscaSemana()
{
    Query &q = qryPrincipal();
    const QDate day = q.field(QStringLiteral("datborr")).asDateTime().date();
    if (blankDate(dbeDataColeta->text()) || !day.isValid())
        return;
    const std::optional<QString> label = sp::weekLabelOf(q.database(), day);
    if (label) {
        q.field(QStringLiteral("semepid")).setValue(*label);
        return;
    }
    messages().question(QStringLiteral("Verifique a data da operação de inseticida.\rSemana não encontrada!"),
                                   QMessageBox::Ok, QMessageBox::NoButton, this);
    q.field(QStringLiteral("semepid")).setNull();
}

// ---- Actions ------------------------------------------------------------------------------------

void TfrmBorrifaCabecalho::actAtualizarExecute()
{
    qryPrincipal().cancel();
    reopen();
}

void TfrmBorrifaCabecalho::actNovoExecute()
{
    qryPrincipal().cancel();
    reopenEmpty();
    openItems();
    qryPrincipal().insert();
    qryPrincipal().field(QStringLiteral("id_intercorrencia")).setValue(sp::noIncident);
    focusFirstField();
}

void TfrmBorrifaCabecalho::actAlterarExecute()
{
    if (!hasStoredHeader() || isEditing())
        return;
    MasterDetailScreen::actAlterarExecute();
}

void TfrmBorrifaCabecalho::actCancelarExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    if (q.isEmpty())
        return;
    const QVariant number = q.field(QStringLiteral("numbole")).asVariant();
    if (number.isNull())
        return;
    reopen({QStringLiteral("numbole = :pnumbole"), {{QStringLiteral("pnumbole"), number}}});
}

void TfrmBorrifaCabecalho::actExcluirExecute()
{
    Query &q = qryPrincipal();
    q.cancel();
    if (!hasStoredHeader()) {
        info(kNaoEncontrado);
        return;
    }
    if (!messages().confirm(QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), this))
        return;
    if (!deleteHeader(currentKey(q)))
        return;
    reopenEmpty();
    openItems();
    info(kSucesso);
}

bool TfrmBorrifaCabecalho::checkRecord()
{
    Query &q = qryPrincipal();
    if (const auto missing = firstBlank({{dbeCodArea, QStringLiteral("Falta preencher o código da área de abrangência.")},
                                       {dbeDescricaoArea, QStringLiteral("Selecione a área de abrangência.")},
                                       {dbeAgSanitario, QStringLiteral("Digite o código do agente.")},
                                       {dblDescAgSanitario, QStringLiteral("Selecione o agente.")}}))
        return refuse(missing->field, missing->message);
    if (blankDate(dbeDataColeta->text()))
        return refuse(dbeDataColeta, QStringLiteral("Digite a data da coleta!"));
    // A text that is no date is told as such, not held to the period.
    QDate day;
    try {
        day = dbeDataColeta->typedValue().toDate();
    } catch (const vetra::ui::ConversionError &e) {
        return refuse(dbeDataColeta, e.message());
    }
    // A date the exit check never saw (typed and saved at once) is held to the period too.
    const auto period = sp::operationPeriod(q.database(), operation());
    if (!period)
        return refuse(dbeDataColeta, QStringLiteral("Inquérito não encontrado!"));
    if (!period->contains(day))
        return refuse(dbeDataColeta, period->rangeMessage());
    if (dbeSemEpi->text().trimmed().isEmpty())
        return refuse(nullptr, QStringLiteral("Semana epidemiológica inválida!"));
    if (const auto missing = firstBlank({{dbeCodSupervisor, QStringLiteral("Digite o código do encarregado!")},
                                       {dblDescSupervisor, QStringLiteral("Selecione o supervisor!")}}))
        return refuse(missing->field, missing->message);
    if (q.field(QStringLiteral("id_intercorrencia")).isNull() || dblIntercorrencia->currentIndex() < 0)
        return refuse(dblIntercorrencia, QStringLiteral("Falta selecionar a intercorrência."));
    if (dblIntercorrencia->currentText().trimmed() == kOutros && dbeOutrasIntercorrencias->text().trimmed().isEmpty())
        return refuse(dbeOutrasIntercorrencias, QStringLiteral("Falta descrever a intervorrência."));
    // Every header has a category: its code is derived from it on every save.
    if (q.field(QStringLiteral("id_Borrifacao_Categoria")).isNull() || dblCategoria->currentIndex() < 0)
        return refuse(dblCategoria, QStringLiteral("Falta selecionar a categoria."));
    return true;
}

void TfrmBorrifaCabecalho::fillRecord(bool inserting, const QDateTime &serverTime)
{
    m_saveInserting = inserting;
    fillHeader(qryPrincipal(), inserting, serverTime, 0, session().userCode(), dblCategoria->currentText());
}

void TfrmBorrifaCabecalho::showSaveError(const std::exception &error)
{
    messages().error(m_saveInserting ? QStringLiteral("Erro ao gravar!\rOperação cancelada!")
                                                : QStringLiteral("Erro ao gravar a alteração!\rOperação cancelada!"),
                                this);
    vetra::ui::Application::showError(error, this);
}

void TfrmBorrifaCabecalho::afterSave(bool)
{
    if (m_exibeMensagem)
        info(kSucesso);
}

bool TfrmBorrifaCabecalho::mayDropPending()
{
    const bool inserting = qryPrincipal().state() == Query::State::Insert;
    const QString question = inserting
                                 ? QStringLiteral("A inclusão do registro não foi concluída.\rDeseja concluir a inclusão do registro?")
                                 : QStringLiteral("A alteração do registro não foi concluída.\rDeseja concluir a alteração?");
    if (messages().confirm(question, this, {}, QMessageBox::Yes)) {
        actGravarExecute();
        return false;
    }
    actCancelarExecute();
    info(inserting ? QStringLiteral("A inclusão do novo registro que estava em andamento, foi cancelada!")
                   : QStringLiteral("A alteração que estava em andamento foi cancelada!"));
    return true;
}

void TfrmBorrifaCabecalho::actItensboletimExecute()
{
    if (isEditing()) {
        // The header is saved first, without its message; the editor opens only on a saved one.
        m_exibeMensagem = false;
        const bool saved = checkRecord() && save();
        m_exibeMensagem = true;
        if (!saved)
            return;
    }
    if (!hasStoredHeader()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    const sp::BulletinKey key = currentKey(qryPrincipal());
    const bool opened = vetra::framework::screens().open(
        QStringLiteral("TfrmBorrifaItens"), this, [&](QWidget *editor) { vetra::framework::handOver(editor, key); });
    if (!opened) {
        messages().notImplemented(this);
        return;
    }
    openItems();
}

void TfrmBorrifaCabecalho::actPrintExecute()
{
    if (!hasStoredHeader()) {
        info(QStringLiteral("Não há registro!"));
        return;
    }
    const sp::BulletinPrintRequest request{listedBulletins(qryPrincipal())};
    vetra::framework::screens().open(QStringLiteral("TfrmBoletimBorrifacao"), this,
                                     [&](QWidget *report) { vetra::framework::handOver(report, request); });
}

bool TfrmBorrifaCabecalho::locateBulletin(const QString &typed)
{
    qryPrincipal().cancel();
    int number = 0;
    try {
        number = vetra::ui::toInt(typed);
    } catch (const vetra::ui::ConversionError &) {
        reopenEmpty();
        openItems();
        info(kNaoEncontrado);
        return false;
    }
    reopen({QStringLiteral("numbole = :pnumbole"), {{QStringLiteral("pnumbole"), number}}});
    if (qryPrincipal().isEmpty()) {
        openItems();
        info(kNaoEncontrado);
        return false;
    }
    return true;
}

