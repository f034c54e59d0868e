#include "registers/streets/TfrmCadastraLogradConsulta.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmCadastraLograd.h"
#include "framework/UpperCaseValidator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The options in list order and the column each one searches.
const char *const searchColumns[] = {"tipolograd", "desclograd", "bairrolograd"};

} // namespace

TfrmCadastraLogradConsulta::TfrmCadastraLogradConsulta(TfrmCadastraLograd &owner, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmCadastraLogradConsulta"));
    setWindowTitle(QStringLiteral("Consulta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cbbOpcao = makeField<QComboBox>(QStringLiteral("cbbOpcao"));
    cbbOpcao->addItems({QStringLiteral("TIPO DE LOGRADOURO"), QStringLiteral("LOGRADOURO"), QStringLiteral("BAIRRO")});
    cbbOpcao->setCurrentIndex(-1);
    edtTexto = makeField<QLineEdit>(QStringLiteral("edtTexto"));
    edtTexto->setValidator(new vetra::framework::UpperCaseValidator(edtTexto));
    bmpOK = makeButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    bmpCancelar = makeButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
    connect(bmpOK, &QPushButton::clicked, this, &TfrmCadastraLogradConsulta::bmpOKClick);
    connect(bmpCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Opções :"), cbbOpcao), cbbOpcao);
    form->addRow(makeLabel(QStringLiteral("Texto :"), edtTexto), edtTexto);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bmpOK);
    buttons->addWidget(bmpCancelar);
    layout->addLayout(buttons);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
}

void TfrmCadastraLogradConsulta::bmpOKClick()
{
    const int option = cbbOpcao->currentIndex();
    if (option < 0) {
        vetra::ui::messages().info(QStringLiteral("Falta selecionar alguma opção!"), this);
        return;
    }
    if (edtTexto->text().isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Digite o texto!"), this);
        return;
    }
    const QString column = QString::fromLatin1(searchColumns[option]);
    m_owner.reopen({QStringLiteral("UPPER(") + column + QStringLiteral(") LIKE UPPER(:ptexto)"),
                    {{QStringLiteral("ptexto"), QLatin1Char('%') + edtTexto->text() + QLatin1Char('%')}}});
    if (m_owner.qryPrincipal().isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Nenhum registro encontrado!"), this);
        m_owner.reopen();
    }
    accept();
}
