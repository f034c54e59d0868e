#include "registers/territory/TfrmCadastroQuadra_Localizar.h"

#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/BlockList.h"
#include "registers/records/BlockNumber.h"
#include "registers/territory/TfrmCadastroQuadra.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vetra::db::Query;
using vetra::registers::BlockList;

namespace {
const QString numberChoice = QStringLiteral("Nº quadra");
const QString sectorChoice = QStringLiteral("Setor CTM");
} // namespace

TfrmCadastroQuadra_Localizar::TfrmCadastroQuadra_Localizar(TfrmCadastroQuadra &owner, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_owner(owner)
    , m_qryLocaliza(std::make_unique<Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmCadastroQuadra_Localizar"));
    setWindowTitle(QStringLiteral("Localizar quadra."));
    m_qryLocaliza->setObjectName(QStringLiteral("qryLocaliza"));

    cbbSelecao = makeField<QComboBox>(QStringLiteral("cbbSelecao"));
    cbbSelecao->addItems({numberChoice, sectorChoice});
    ediTexto = makeField<QLineEdit>(QStringLiteral("ediTexto"));
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Localizar"));
    bmpOK = makeButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    dbgLocaliza = new vetra::ui::DbGrid(this);
    dbgLocaliza->setObjectName(QStringLiteral("DBGrid1"));
    dbgLocaliza->setColumns({{QStringLiteral("nridedis"), QStringLiteral("Distrito")},
                             {QStringLiteral("nrideaab"), QStringLiteral("Área")},
                             {QStringLiteral("nrsetctm"), QStringLiteral("Setor CTM")},
                             {QStringLiteral("cdquactm"), QStringLiteral("Quadra")},
                             {QStringLiteral("cdzonctm"), QStringLiteral("Zona CTM")},
                             {QStringLiteral("nrsetcen"), QStringLiteral("Setor Censitário")},
                             {QStringLiteral("coo_x"), QStringLiteral("Coordenada X")},
                             {QStringLiteral("coo_y"), QStringLiteral("Coordenada Y")},
                             {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                             {QStringLiteral("status"), QStringLiteral("Status")},
                             {QStringLiteral("ciclo"), QStringLiteral("Ciclo")}});
    dbgLocaliza->bind(*m_qryLocaliza);

    auto *layout = new QGridLayout(this);
    layout->addWidget(makeLabel(QStringLiteral("Selecione:"), cbbSelecao), 0, 0);
    layout->addWidget(cbbSelecao, 0, 1);
    layout->addWidget(makeLabel(QStringLiteral("Texto:"), ediTexto), 0, 2);
    layout->addWidget(ediTexto, 0, 3);
    layout->addWidget(BitBtn1, 0, 4);
    layout->addWidget(bmpOK, 0, 5);
    layout->addWidget(dbgLocaliza, 1, 0, 1, 6);
    layout->setColumnStretch(3, 1);
    resize(760, 420);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCadastroQuadra_Localizar::BitBtn1Click);
    connect(bmpOK, &QPushButton::clicked, this, &TfrmCadastroQuadra_Localizar::bmpOKClick);
    connect(dbgLocaliza, &QAbstractItemView::doubleClicked, this, &TfrmCadastroQuadra_Localizar::bmpOKClick);
}

TfrmCadastroQuadra_Localizar::~TfrmCadastroQuadra_Localizar() = default;

void TfrmCadastroQuadra_Localizar::BitBtn1Click()
{
    const bool byNumber = cbbSelecao->currentText() == numberChoice;
    if (byNumber && !ediTexto->text().isEmpty())
        ediTexto->setText(vetra::registers::BlockNumber::padded(ediTexto->text()));
    const QString text = ediTexto->text().trimmed();

    Query &q = *m_qryLocaliza;
    q.close();
    q.clear();
    for (const QString &line : BlockList::selectLines())
        q.add(line);
    QVariantMap params;
    if (byNumber) {
        q.add(QStringLiteral("and a.cdquactm = :ptexto"));
        params.insert(QStringLiteral("ptexto"), text);
    } else {
        bool ok = false;
        const int sector = text.toInt(&ok);
        if (ok) {
            q.add(QStringLiteral("and a.nrsetctm = :ptexto"));
            params.insert(QStringLiteral("ptexto"), sector);
        } else {
            q.add(QStringLiteral("and 1 = 2")); // no sector is written that way
        }
    }
    q.add(QStringLiteral("order by a.nridedis, a.nrideaab, a.cdquactm"));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
}

void TfrmCadastroQuadra_Localizar::bmpOKClick()
{
    Query &q = *m_qryLocaliza;
    if (q.isOpen() && !q.isEmpty()) {
        m_owner.showBlock(q.field(QStringLiteral("nridedis")).asInt(), q.field(QStringLiteral("nrideaab")).asInt(),
                          q.field(QStringLiteral("cdquactm")).asString());
    }
    accept();
}
