#include "collars/batches/TfrmRegistroColeiraPesquisa.h"

#include "collars/operations/OperationSupport.h"
#include "platform/db/LikePattern.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vetra::collars;

namespace {

const QString byNumber = QStringLiteral("Número do lote");
const QString byMaker = QStringLiteral("Fabricante");

} // namespace

TfrmRegistroColeiraPesquisa::TfrmRegistroColeiraPesquisa(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmRegistroColeiraPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa - Registro de coleiras."));

    cbbCampo = makeField<QComboBox>(QStringLiteral("cbbCampo"));
    cbbCampo->addItems({byNumber, byMaker});
    cbbCampo->setCurrentIndex(-1);
    edtParametro = makeField<QLineEdit>(QStringLiteral("edtParametro"));
    bmpPesquisar = makeButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));
    bmpOK = makeButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));

    qryPrincipal = new vetra::db::Query(vetra::db::mainConnection(), this);
    qryPrincipal->setObjectName(QStringLiteral("qryPrincipal"));
    dbgPrincipal = makeField<vetra::ui::DbGrid>(QStringLiteral("dbgPrincipal"), QStringLiteral("Resultado encontrado"));
    dbgPrincipal->setColumns({{QStringLiteral("Numero_Lote"), QStringLiteral("Nº Lote")},
                              {QStringLiteral("Fabricante"), QStringLiteral("Fabricante")},
                              {QStringLiteral("Data_Validade"), QStringLiteral("Dt. validade")},
                              {QStringLiteral("Data_Recebimento"), QStringLiteral("Dt. recebimento")},
                              {QStringLiteral("Qt_Coleira_recebida"), QStringLiteral("Quantidade")}});
    dbgPrincipal->bind(*qryPrincipal);

    auto *top = new QGridLayout;
    top->addWidget(makeLabel(QStringLiteral("Selecione:"), cbbCampo), 0, 0);
    top->addWidget(cbbCampo, 1, 0);
    top->addWidget(makeLabel(QStringLiteral("Parametro de pesquisa:"), edtParametro), 0, 1);
    top->addWidget(edtParametro, 1, 1);
    top->addWidget(bmpPesquisar, 1, 2);
    top->addWidget(bmpOK, 1, 3);
    top->setColumnStretch(1, 1);
    auto *result = new QGroupBox(QStringLiteral("Resultado encontrado: "), this);
    (new QVBoxLayout(result))->addWidget(dbgPrincipal);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(result, 1);
    resize(600, 360);

    connect(bmpPesquisar, &QPushButton::clicked, this, &TfrmRegistroColeiraPesquisa::bmpPesquisarClick);
    connect(bmpOK, &QPushButton::clicked, this, &TfrmRegistroColeiraPesquisa::bmpOKClick);
    connect(cbbCampo, &QComboBox::currentIndexChanged, this, [this] { clearMark(cbbCampo); });
    connect(edtParametro, &QLineEdit::textEdited, this, [this] { clearMark(edtParametro); });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    // Empty until the first search.
    qryPrincipal->setSql(QStringLiteral("select * from coleira_lote where 1=2"));
    qryPrincipal->open();
}

void TfrmRegistroColeiraPesquisa::bmpPesquisarClick()
{
    const QString message = QStringLiteral("Selecione um campo de pesquisa.");
    if (cbbCampo->currentIndex() < 0) {
        refuse(cbbCampo, message, Refusal::Marked);
        return;
    }
    if (edtParametro->text().isEmpty()) {
        refuse(edtParametro, message, Refusal::Marked);
        return;
    }
    // The column comes from the list's fixed items, the text is bound.
    const QString column = cbbCampo->currentText() == byNumber ? QStringLiteral("Numero_Lote") : QStringLiteral("Fabricante");
    qryPrincipal->close();
    qryPrincipal->clear();
    qryPrincipal->add(QStringLiteral("select * from coleira_lote where Status_Registro = 'ATIVO'"));
    qryPrincipal->add(QStringLiteral(" and UPPER(") + column + QStringLiteral(") like UPPER(:pparametro) ESCAPE '\\'"));
    qryPrincipal->add(QStringLiteral("order by Id_Coleira_Lote"));
    qryPrincipal->bind(QStringLiteral("pparametro"),
                       QLatin1Char('%') + vetra::db::escapeLike(edtParametro->text()) + QLatin1Char('%'));
    qryPrincipal->open();
}

void TfrmRegistroColeiraPesquisa::bmpOKClick()
{
    // With nothing found the batch page keeps what it showed.
    if (qryPrincipal->isOpen() && !qryPrincipal->isEmpty())
        m_chosen = qryPrincipal->field(QStringLiteral("Id_Coleira_Lote")).asInt64();
    accept();
}
