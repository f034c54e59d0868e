#include "spraying/bulletin/TfrmBorrifaCabecalhoPesquisa.h"

#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBorrifaCabecalhoPesquisa::TfrmBorrifaCabecalhoPesquisa(vetra::db::Query &houses, QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmBorrifaCabecalhoPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cbbSelecao = makeField<QComboBox>(QStringLiteral("cbbSelecao"));
    cbbSelecao->addItem(QStringLiteral("Boletim"));
    cbbSelecao->setCurrentIndex(-1);
    mkeTexto = makeField<QLineEdit>(QStringLiteral("mkeTexto"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Localizar"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(BitBtn1);

    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{QStringLiteral("numbole"), QStringLiteral("Boletim")},
                         {QStringLiteral("seqbole"), QStringLiteral("Amostra")},
                         {QStringLiteral("tiplogr"), QStringLiteral("Tipo")},
                         {QStringLiteral("deslogr"), QStringLiteral("Logradouro")},
                         {QStringLiteral("numende"), QStringLiteral("Nº")},
                         {QStringLiteral("numapto"), QStringLiteral("Complemento")}});
    DBGrid1->bind(houses);

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Seleção:"), cbbSelecao), 0, 0);
    fields->addWidget(cbbSelecao, 1, 0);
    fields->addWidget(makeLabel(QStringLiteral("Texto:"), mkeTexto), 0, 1);
    fields->addWidget(mkeTexto, 1, 1);
    fields->addWidget(BitBtn2, 1, 2);
    fields->addWidget(BitBtn1, 1, 3);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    resize(620, 360);
}

void TfrmBorrifaCabecalhoPesquisa::BitBtn2Click()
{
    if (cbbSelecao->currentIndex() < 0) {
        vetra::ui::messages().info(QStringLiteral("Selecione o campo a ser pesquisado!"), this);
        return;
    }
    if (mkeTexto->text().trimmed().isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Digite o texto a ser localizado."), this);
        return;
    }
    emit bulletinAsked(mkeTexto->text());
}
