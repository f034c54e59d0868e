#include "shell/catalogues/TfrmEmpresaSelRelatorio.h"

#include "platform/ui/MessageService.h"
#include "shell/catalogues/TfrmEmpresaRelGeral.h"
#include "shell/catalogues/TfrmEmpresaRelIndividual.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmEmpresaSelRelatorio::TfrmEmpresaSelRelatorio(const QVariant &codEmpresa, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_codEmpresa(codEmpresa)
{
    setObjectName(QStringLiteral("frmEmpresaSelRelatorio"));
    setWindowTitle(QStringLiteral("Seleção de Relatório"));

    auto *options = new QGroupBox(QStringLiteral("Opções"), this);
    options->setObjectName(QStringLiteral("rgpOpcoes"));
    rbtGeral = new QRadioButton(QStringLiteral("Relatório Geral"), options);
    rbtGeral->setObjectName(QStringLiteral("rbtGeral"));
    rbtAtual = new QRadioButton(QStringLiteral("Relatório do Registro Atual"), options);
    rbtAtual->setObjectName(QStringLiteral("rbtAtual"));
    auto *list = new QVBoxLayout(options);
    list->addWidget(rbtGeral);
    list->addWidget(rbtAtual);

    bitOk = makeButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
    bitCancelar = makeButton(QStringLiteral("bitCancelar"), QStringLiteral("&Cancelar"));
    setCancelButton(bitCancelar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitOk);
    buttons->addWidget(bitCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addLayout(buttons);

    connect(bitOk, &QPushButton::clicked, this, &TfrmEmpresaSelRelatorio::bitOkClick);
    connect(bitCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEmpresaSelRelatorio::bitOkClick()
{
    if (rbtGeral->isChecked()) {
        TfrmEmpresaRelGeral().preview(this);
    } else if (rbtAtual->isChecked()) {
        if (m_codEmpresa.isNull())
            vetra::ui::messages().info(QStringLiteral("Não há registro!"), this);
        else
            TfrmEmpresaRelIndividual(m_codEmpresa).preview(this);
    } else {
        vetra::ui::messages().error(QStringLiteral("Selecione alguma opção!"), this);
    }
}
