/*
 * Builds the consultation dialog of the older private exam screen: a navigation toolbar, one
 * filter over owner, dog's name or street, and a grid over every exam that listOlderExams loads. A
 * search never narrows the list; olderExamCodesContaining returns the matching codes and the grid
 * moves to the first. Whenever the dialog closes through done(), the code of the row it stands on
 * is kept in m_picked for the caller to read.
 */
#include "lab_results/private_exams/TfrmExameParticularConsulta.h"

#include "lab_results/records/private_exams/PrivateExamOlder.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <functional>

namespace records = vetra::lab_results;

namespace {

const QString codeColumn = QStringLiteral("CodigoExameParticular");

} // namespace

// current is the caller's exam code; once the list is loaded, the grid is placed on it when it is
// not null.
TfrmExameParticularConsulta::TfrmExameParticularConsulta(const QVariant &current, QWidget *parent)
    // The list holds every exam; a search only moves in it.
    : SearchScreen(RecordsRows{vetra::db::mainAlias(), {}}, parent)
{
    setObjectName(QStringLiteral("frmExameParticularConsulta"));
    setWindowTitle(QStringLiteral("Exame Particular  -  Consulta"));
    exams().setObjectName(QStringLiteral("qryConsulta"));
    vetra::db::Query &q = exams();

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [&](const char *name, const char *text, std::function<void()> run) {
        QAction *a = bar->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    // The navigation actions capture the query by reference and move its current row directly.
    action("actPrimeiro", "Primeiro", [&q] { q.first(); });
    action("actAnterior", "Anterior", [&q] { q.prior(); });
    action("actProximo", "Próximo", [&q] { q.next(); });
    action("actUltimo", "Último", [&q] { q.last(); });
    // Atualizar and &Refresh both reload the whole list through reopen().
    action("actAtualizar", "Atualizar", [this] { reopen(); });
    action("actRefresh", "&Refresh", [this] { reopen(); });
    action("actAjuda", "&Ajuda",
           [this] { vetra::ui::messages().info(QStringLiteral("Nenhum arquivo associado a este tipo de ajuda."), this); });
    action("actFechar", "&Fechar", [this] { accept(); });

    // The field list has no columns. searched() casts its index to records::OlderExamSearchField,
    // so these three entries must keep that enum's order.
    edtParametro = addFilter({.text = {QStringLiteral("edtParametro"), QStringLiteral("Texto")},
                              .fields = {{QStringLiteral("Proprietário"), {}},
                                         {QStringLiteral("Nome do Cão"), {}},
                                         {QStringLiteral("Logradouro"), {}}},
                              .fieldList = {QStringLiteral("cbbParametroProcura"), QStringLiteral("Campo")},
                              .asTyped = true});
    cbbParametroProcura = filters().first().fieldList;
    btnLocalizar = addSearchButton(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"));
    // A double click closes with the exam it stands on; Enter moves on.
    dbgConsulta = addGrid(QStringLiteral("dbgConsulta"), {{QStringLiteral("CodigoExameParticular"), QStringLiteral("Código")},
                                                          {QStringLiteral("Proprietario"), QStringLiteral("Proprietário")},
                                                          {QStringLiteral("NomeCao"), QStringLiteral("Nome do Cão")},
                                                          {QStringLiteral("DataDenuncia"), QStringLiteral("Data Denúncia")},
                                                          {QStringLiteral("DataColeta"), QStringLiteral("Data Coleta")},
                                                          {QStringLiteral("DataResultado"), QStringLiteral("Data Resultado")},
                                                          {QStringLiteral("DataSacrificio"), QStringLiteral("Data Sacrifício")},
                                                          {QStringLiteral("DataExameParticular"), QStringLiteral("Data da Exame")},
                                                          {QStringLiteral("Clinica"), QStringLiteral("Clínica")},
                                                          {QStringLiteral("Logradouro"), QStringLiteral("Logradouro")},
                                                          {QStringLiteral("TipoLogradouro"), QStringLiteral("Tipo")},
                                                          {QStringLiteral("NumeroLogradouro"), QStringLiteral("Número")},
                                                          {QStringLiteral("ComplementoLogradouro"), QStringLiteral("Apto/Comp")},
                                                          {QStringLiteral("NumeroQuarteirao"), QStringLiteral("Nº Quarteirão")},
                                                          {QStringLiteral("Cep"), QStringLiteral("Cep")},
                                                          {QStringLiteral("Bairro"), QStringLiteral("Bairro")}},
                          false);
    // A double click accepts, and done() then records the exam the grid stands on.
    connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    mainLayout()->insertWidget(0, bar);
    resize(820, 460);

    reopen();
    if (!current.isNull())
        q.locate(codeColumn, current);
}

// Reloads every exam through listOlderExams; the constructor and both refresh actions go through
// here.
void TfrmExameParticularConsulta::reopen()
{
    vetra::lab_results::listOlderExams(exams());
}

void TfrmExameParticularConsulta::done(int result)
{
    // The current row's code is kept whatever the result, Fechar included, so the caller moves to
    // it on any close. An unopened or empty list gives null.
    m_picked = exams().isOpen() && !exams().isEmpty() ? exams().field(codeColumn).asVariant() : QVariant();
    SearchScreen::done(result);
}

void TfrmExameParticularConsulta::btnLocalizarClick()
{
    search();
}

bool TfrmExameParticularConsulta::mayRun()
{
    // A missing field choice is refused first, then blank text; each refusal names the widget at
    // fault.
    if (cbbParametroProcura->currentIndex() < 0)
        return refuse(cbbParametroProcura, QStringLiteral("Falta selecionar o campo procurado."));
    if (edtParametro->text().trimmed().isEmpty())
        return refuse(edtParametro, QStringLiteral("Falta digitar o texto da procura."));
    return true;
}

void TfrmExameParticularConsulta::searched()
{
    // The typed text is passed untrimmed, and the codes come from the database, not from the
    // loaded list.
    const QList<qint64> codes = records::olderExamCodesContaining(
        exams().database(), static_cast<records::OlderExamSearchField>(cbbParametroProcura->currentIndex()),
        edtParametro->text());
    // With no match the grid keeps its place. Otherwise it moves to the first code returned; for
    // example, codes 12 and 40 put it on 12.
    if (codes.isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Registro não encontrado!"), this);
        return;
    }
    exams().locate(codeColumn, codes.first());
}
