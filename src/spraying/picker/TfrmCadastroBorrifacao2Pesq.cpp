#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"

#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/bulletins/SprayingEntry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::session;

namespace {

const QColor idleColour(227, 227, 227);

} // namespace

TfrmCadastroBorrifacao2Pesq::TfrmCadastroBorrifacao2Pesq(QWidget *parent)
    : Screen(parent)
    , m_query(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmCadastroBorrifacao2Pesq"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    m_query->setObjectName(QStringLiteral("qryAuxiliar"));

    cbbCampo = makeField<QComboBox>(QStringLiteral("cbbCampo"));
    cbbCampo->addItems({QStringLiteral("Número do Boletim."), QStringLiteral("Número da quadra."),
                        QStringLiteral("Nome do proprietário."), QStringLiteral("Logradouro.")});
    cbbCampo->setCurrentIndex(-1);
    edtTexto = makeField<QLineEdit>(QStringLiteral("edtTexto"));
    edtNumEndereco = makeField<QLineEdit>(QStringLiteral("edtNumEndereco"));
    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Imóveis encontrados"));
    const std::pair<const char *, const char *> columns[] = {
        {"numbole", "Boletim:"},      {"seqbole", "Seguência:"},    {"numquat", "Quadra:"},
        {"nomprop", "Proprietário:"}, {"tiplogr", "Tipo Lograd."},  {"deslogr", "Logradouro:"},
        {"numende", "Nº Endereço:"},  {"numapto", "Complento:"},
    };
    for (const auto &[field, title] : columns)
        DBGrid1->addColumn(QString::fromLatin1(field), QString::fromUtf8(title));
    DBGrid1->bind(*m_query);
    bmpLocalizar = makeButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    bmpCancelar = makeButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Limpar"));
    bmpSair = makeButton(QStringLiteral("bmpSair"), QStringLiteral("&OK"));

    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Campo:"), cbbCampo), 0, 0);
    fields->addWidget(cbbCampo, 0, 1);
    lblTexto = makeLabel(QStringLiteral("Texto:"), edtTexto, QStringLiteral("lblTexto"));
    fields->addWidget(lblTexto, 1, 0);
    fields->addWidget(edtTexto, 1, 1);
    fields->addWidget(makeLabel(QStringLiteral("Número: "), edtNumEndereco), 1, 2);
    fields->addWidget(edtNumEndereco, 1, 3);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {bmpLocalizar, bmpCancelar, bmpSair})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(cbbCampo, &QComboBox::currentIndexChanged, this, [this] { cbbCampoChange(); });
    connect(bmpLocalizar, &QPushButton::clicked, this, [this] { bmpLocalizarClick(); });
    connect(bmpCancelar, &QPushButton::clicked, this, [this] { bmpCancelarClick(); });
    connect(bmpSair, &QPushButton::clicked, this, [this] { bmpSairClick(); });
    // A double click in the list closes the dialog without loading anything.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { reject(); });
    onEnter(DBGrid1, [this] { reject(); });
    cbbCampoChange();
}

TfrmCadastroBorrifacao2Pesq::~TfrmCadastroBorrifacao2Pesq() = default;

void TfrmCadastroBorrifacao2Pesq::cbbCampoChange()
{
    const QString item = cbbCampo->currentText();
    if (!item.isEmpty())
        lblTexto->setText(item.left(item.size() - 1) + QStringLiteral(":"));
    const bool street = cbbCampo->currentIndex() == vetra::spraying::HouseSearch::Street;
    if (!street)
        edtNumEndereco->clear();
    edtNumEndereco->setReadOnly(!street);
    edtNumEndereco->setFocusPolicy(street ? Qt::StrongFocus : Qt::NoFocus);
    QPalette palette = edtNumEndereco->palette();
    palette.setColor(QPalette::Base, street ? this->palette().color(QPalette::Base) : idleColour);
    edtNumEndereco->setPalette(palette);
}

void TfrmCadastroBorrifacao2Pesq::bmpLocalizarClick()
{
    const vetra::spraying::HouseSearch search{cbbCampo->currentIndex(), edtTexto->text(), edtNumEndereco->text()};
    try {
        vetra::spraying::openHouseSearch(*m_query, session().vNridedis.toInt(), session().vNumIdtoOper.toInt(), search);
    } catch (const std::exception &) {
        m_query->close();
    }
    if (!m_query->isOpen() || m_query->isEmpty())
        vetra::ui::messages().info(QStringLiteral("Nenhum registro encontrado."), this);
}

void TfrmCadastroBorrifacao2Pesq::bmpCancelarClick()
{
    cbbCampo->setCurrentIndex(-1);
    edtTexto->clear();
    edtNumEndereco->clear();
    m_query->close();
}

void TfrmCadastroBorrifacao2Pesq::bmpSairClick()
{
    const vetra::db::Query &q = *m_query;
    if (q.isOpen() && !q.isEmpty() && q.row() >= 0 && m_chosen)
        m_chosen(q.value(q.row(), q.fieldIndex(QStringLiteral("numbole"))).toInt());
    accept();
}

