#include "lab_results/private_exams/TfrmExameParticularConsulta.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "lab_results/private_exams/TfrmExameParticular.h"
#include "lab_results/records/PrivateExamOlder.h"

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

TfrmExameParticularConsulta::TfrmExameParticularConsulta(TfrmExameParticular &exam, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_exam(exam)
{
    setObjectName(QStringLiteral("frmExameParticularConsulta"));
    setWindowTitle(QStringLiteral("Exame Particular  -  Consulta"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    vetra::db::Query &q = exam.qryPrincipal();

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
    action("actAtualizar", "Atualizar", [this] { m_exam.reopen(); });
    action("actRefresh", "&Refresh", [this] { m_exam.reopen(); });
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
}

void TfrmExameParticularConsulta::showEvent(QShowEvent *event)
{
    edtParametro->clear();
    vetra::ui::Screen::showEvent(event);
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
    vetra::db::Query &q = m_exam.qryPrincipal();
    const QList<qint64> codes = records::olderExamCodesContaining(
        q.database(), static_cast<records::OlderExamSearchField>(field), edtParametro->text());
    if (codes.isEmpty()) {
        messages.info(QStringLiteral("Registro não encontrado!"), this);
        return;
    }
    q.locate(QStringLiteral("CodigoExameParticular"), codes.first());
}
