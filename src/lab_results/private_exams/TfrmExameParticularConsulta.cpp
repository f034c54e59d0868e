#include "lab_results/private_exams/TfrmExameParticularConsulta.h"

#include "lab_results/records/private_exams/PrivateExamOlder.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace records = vetra::lab_results;

namespace {

const QString codeColumn = QStringLiteral("CodigoExameParticular");

} // namespace

TfrmExameParticularConsulta::TfrmExameParticularConsulta(const QVariant &current, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_exams(new vetra::db::Query(vetra::db::mainConnection(), this))
{
    setObjectName(QStringLiteral("frmExameParticularConsulta"));
    setWindowTitle(QStringLiteral("Exame Particular  -  Consulta"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    m_exams->setObjectName(QStringLiteral("qryConsulta"));
    vetra::db::Query &q = *m_exams;

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [&](const char *name, const char *text, std::function<void()> run) {
        QAction *a = bar->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    action("actPrimeiro", "Primeiro", [&q] { q.first(); });
    action("actAnterior", "Anterior", [&q] { q.prior(); });
    action("actProximo", "Próximo", [&q] { q.next(); });
    action("actUltimo", "Último", [&q] { q.last(); });
    action("actAtualizar", "Atualizar", [this] { reopen(); });
    action("actRefresh", "&Refresh", [this] { reopen(); });
    action("actAjuda", "&Ajuda",
           [this] { vetra::ui::messages().info(QStringLiteral("Nenhum arquivo associado a este tipo de ajuda."), this); });
    action("actFechar", "&Fechar", [this] { accept(); });

    cbbParametroProcura = makeField<QComboBox>(QStringLiteral("cbbParametroProcura"));
    cbbParametroProcura->addItems({QStringLiteral("Proprietário"), QStringLiteral("Nome do Cão"),
                                   QStringLiteral("Logradouro")});
    cbbParametroProcura->setCurrentIndex(-1);
    edtParametro = makeField<QLineEdit>(QStringLiteral("edtParametro"));
    btnLocalizar = makeButton(QStringLiteral("btnLocalizar"), QStringLiteral("Localizar"));
    connect(btnLocalizar, &QPushButton::clicked, this, [this] { btnLocalizarClick(); });
    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Campo"), cbbParametroProcura), cbbParametroProcura);
    form->addRow(makeLabel(QStringLiteral("Texto"), edtParametro), edtParametro);
    form->addRow(btnLocalizar);

    dbgConsulta = new vetra::ui::DbGrid(this);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->setColumns({{QStringLiteral("CodigoExameParticular"), QStringLiteral("Código")},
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
                             {QStringLiteral("Bairro"), QStringLiteral("Bairro")}});
    dbgConsulta->bind(q);
    connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, [this] { accept(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(form);
    layout->addWidget(dbgConsulta, 1);
    resize(820, 460);

    reopen();
    if (!current.isNull())
        q.locate(codeColumn, current);
}

void TfrmExameParticularConsulta::reopen()
{
    vetra::lab_results::listOlderExams(*m_exams);
}

void TfrmExameParticularConsulta::done(int result)
{
    m_picked = m_exams->isOpen() && !m_exams->isEmpty() ? m_exams->field(codeColumn).asVariant() : QVariant();
    vetra::ui::Screen::done(result);
}

void TfrmExameParticularConsulta::btnLocalizarClick()
{
    auto &messages = vetra::ui::messages();
    const int field = cbbParametroProcura->currentIndex();
    if (field < 0) {
        messages.info(QStringLiteral("Falta selecionar o campo procurado."), this);
        cbbParametroProcura->setFocus();
        return;
    }
    if (edtParametro->text().trimmed().isEmpty()) {
        messages.info(QStringLiteral("Falta digitar o texto da procura."), this);
        cbbParametroProcura->setFocus();
        return;
    }
    const QList<qint64> codes = records::olderExamCodesContaining(
        m_exams->database(), static_cast<records::OlderExamSearchField>(field), edtParametro->text());
    if (codes.isEmpty()) {
        messages.info(QStringLiteral("Registro não encontrado!"), this);
        return;
    }
    m_exams->locate(codeColumn, codes.first());
}
