/*
 * Runs the protocol administration, which lists the protocols of one month for the session's
 * inquiry and district and deletes them one at a time. Three queries form a master-detail chain.
 * Each open or scroll of the protocol query reopens the bulletins of the current protocol, and
 * each open or scroll of the bulletin query reopens its samples. A detail query is closed whenever
 * its master has no current row. pickList hands the base screen the protocol query, and reload
 * lists the same month again.
 */
#include "lab_intake/protocols/TfrmProtolocoAdm.h"

#include "lab_intake/kits/TfrmLoteExame.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/protocols/ProtocolLists.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/quota/Quota.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TabOrder.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using vetra::db::Query;

namespace {

vetra::ui::DbGrid *makeGrid(QWidget *parent, const QString &objectName, const QString &accessibleName, Query &query,
                            const QList<vetra::ui::DbGrid::Column> &columns)
{
    // Each column pairs a field name of the bound query with its caption.
    auto *grid = new vetra::ui::DbGrid(parent);
    grid->setObjectName(objectName);
    grid->setAccessibleName(accessibleName);
    grid->setColumns(columns);
    grid->bind(query);
    return grid;
}

} // namespace

QStringList TfrmProtolocoAdm::monthItems()
{
    // The first two characters are the month number that BitBtn1Click reads back, so "03 - Março"
    // gives 3.
    return {QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
            QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
            QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
            QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
}

TfrmProtolocoAdm::TfrmProtolocoAdm(QWidget *parent)
    : PickActionScreen(parent)
    , m_db(vetra::db::mainConnection())
    , m_qproto(std::make_unique<Query>(m_db))
    , m_qboletim(std::make_unique<Query>(m_db))
    , m_qamostra(std::make_unique<Query>(m_db))
{
    setObjectName(QStringLiteral("frmProtolocoAdm"));
    setWindowTitle(QStringLiteral("Protocolo - ULQX0014"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    m_qproto->setObjectName(QStringLiteral("qproto"));
    m_qboletim->setObjectName(QStringLiteral("qboletim"));
    m_qamostra->setObjectName(QStringLiteral("qamostra"));

    cbxdistrito = makeField<QComboBox>(QStringLiteral("cbxdistrito"));
    cbxdistrito->addItems(TfrmLoteExame::districtItems());
    // The combo is display only: the district shown is always the session's, which showDistrict
    // sets.
    cbxdistrito->setEnabled(false);
    cbxmes = makeField<QComboBox>(QStringLiteral("cbxmes"));
    cbxmes->addItems(monthItems());
    // No month is chosen at start, so Ok without a choice fails on the number.
    cbxmes->setCurrentIndex(-1);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Ok"));
    btnproto = makeButton(QStringLiteral("btnproto"), QStringLiteral("&Excluir"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));

    gridproto = makeGrid(this, QStringLiteral("gridproto"), QStringLiteral("Protocolos"), *m_qproto,
                         {{QStringLiteral("numproto"), QStringLiteral("Protocolo")},
                          {QStringLiteral("dataproto"), QStringLiteral("Data do protocolo")}});
    gridboletim = makeGrid(this, QStringLiteral("gridboletim"), QStringLiteral("Boletins do protocolo"), *m_qboletim,
                           {{QStringLiteral("numboletim"), QStringLiteral("Boletim")},
                            {QStringLiteral("nrideaab"), QStringLiteral("Área Abrang")},
                            {QStringLiteral("dtcoleta"), QStringLiteral("Coleta")},
                            {QStringLiteral("dtentrega"), QStringLiteral("Entrega")},
                            {QStringLiteral("nridesep"), QStringLiteral("Sem Epi")},
                            {QStringLiteral("catboletim"), QStringLiteral("Categoria")},
                            {QStringLiteral("tipomat"), QStringLiteral("Material")},
                            {QStringLiteral("sitboletim"), QStringLiteral("Situação")},
                            {QStringLiteral("codlab"), QStringLiteral("Cod Lab")}});
    gridamostra = makeGrid(this, QStringLiteral("gridamostra"), QStringLiteral("Amostras do boletim"), *m_qamostra,
                           {{QStringLiteral("codamostra"), QStringLiteral("Amostra")},
                            {QStringLiteral("nompropri"), QStringLiteral("Proprietário")},
                            {QStringLiteral("numquart"), QStringLiteral("Quadra")},
                            {QStringLiteral("tipolograd"), QStringLiteral("Tipo")},
                            {QStringLiteral("desclograd"), QStringLiteral("Logradouro")},
                            {QStringLiteral("numendprop"), QStringLiteral("Número")},
                            {QStringLiteral("aptocomprop"), QStringLiteral("Complemento")},
                            {QStringLiteral("nomecao"), QStringLiteral("Cão")}});

    auto *top = new QGridLayout;
    top->addWidget(makeLabel(QStringLiteral("Distrito"), cbxdistrito), 0, 0);
    top->addWidget(cbxdistrito, 1, 0);
    top->addWidget(makeLabel(QStringLiteral("Mês de geração do protocolo:"), cbxmes), 0, 1);
    top->addWidget(cbxmes, 1, 1);
    top->addWidget(BitBtn1, 1, 2);
    top->setColumnStretch(3, 1);
    auto *grids = new QHBoxLayout;
    grids->addWidget(gridproto, 2);
    grids->addWidget(gridboletim, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnproto);
    buttons->addStretch();
    buttons->addWidget(btnsair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addWidget(gridamostra, 1);
    layout->addLayout(buttons);
    // Tab reaches every button before the three grids.
    vetra::ui::declareTabOrder({cbxdistrito, cbxmes, BitBtn1, btnproto, btnsair, gridproto, gridboletim, gridamostra});
    resize(900, 560);

    // Opening or scrolling the protocol query refreshes the bulletin grid, and the next pair of
    // connections then refreshes the samples from it.
    connect(m_qproto.get(), &Query::afterOpen, this, [this] { dtprotoDataChange(); });
    connect(m_qproto.get(), &Query::afterScroll, this, [this] { dtprotoDataChange(); });
    connect(m_qboletim.get(), &Query::afterOpen, this, [this] { dtboletimDataChange(); });
    connect(m_qboletim.get(), &Query::afterScroll, this, [this] { dtboletimDataChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnproto, &QPushButton::clicked, this, [this] { btnprotoClick(); });
    // The detail queries close before their master, samples first, and only then does the window
    // close.
    connect(btnsair, &QPushButton::clicked, this, [this] {
        m_qamostra->close();
        m_qboletim->close();
        m_qproto->close();
        close();
    });

    showDistrict();
}

TfrmProtolocoAdm::~TfrmProtolocoAdm() = default;

void TfrmProtolocoAdm::showDistrict()
{
    // Sets the combo index to the session's district digit divided by 1000 in integer arithmetic,
    // so 3000 selects item 3 of the district list.
    cbxdistrito->setCurrentIndex(vetra::lab_intake::sessionDistrictDigit() / 1000);
}

void TfrmProtolocoAdm::BitBtn1Click()
{
    // Resets the shown district first, because the listing always uses the session's district.
    showDistrict();
    // No month chosen stops here, in the error box.
    listProtocols(vetra::ui::toInt(cbxmes->currentText().left(2)));
}

void TfrmProtolocoAdm::listProtocols(int month)
{
    // Keeps the month so that reload lists the same month again.
    m_month = month;
    const QVariant numinca = vetra::lab_intake::sessionInquiry();
    // The district is the user's own, whatever the list shows.
    const int district = vetra::lab_intake::sessionDistrictDigit();

    // Opening the protocol query fires afterOpen, which opens the bulletins and then the samples
    // of its current protocol.
    vetra::lab_intake::ProtocolLists::openProtocolsOfMonth(*m_qproto, numinca, district, month);
}

void TfrmProtolocoAdm::dtprotoDataChange()
{
    Query &proto = *m_qproto;
    // With no open query, no rows or a null number, both details close, so no rows of an earlier
    // protocol stay on screen.
    if (!proto.isOpen() || proto.isEmpty() || proto.field(QStringLiteral("numproto")).isNull()) {
        m_qamostra->close();
        m_qboletim->close();
        return;
    }
    // The bulletins are looked up by protocol number and the session's inquiry.
    vetra::lab_intake::ProtocolLists::openBulletinsOfProtocol(*m_qboletim, proto.field(QStringLiteral("numproto")).asInt(),
                                                              vetra::lab_intake::sessionInquiry());
}

void TfrmProtolocoAdm::dtboletimDataChange()
{
    Query &bulletin = *m_qboletim;
    // Only the samples close here; the bulletin list stays as it was opened for its protocol.
    if (!bulletin.isOpen() || bulletin.isEmpty() || bulletin.field(QStringLiteral("numboletim")).isNull()) {
        m_qamostra->close();
        return;
    }
    // The samples are chosen by the bulletin row's own district field, not by the session's
    // district.
    vetra::lab_intake::ProtocolLists::openSamplesOfBulletin(*m_qamostra, bulletin.field(QStringLiteral("numdistrito")).asVariant(),
                                                            bulletin.field(QStringLiteral("numboletim")).asVariant(),
                                                            vetra::lab_intake::sessionInquiry());
}

vetra::db::Query &TfrmProtolocoAdm::pickList()
{
    // The base screen takes its current row for deletion from the protocol query.
    return *m_qproto;
}

void TfrmProtolocoAdm::reload()
{
    listProtocols(m_month);
}

void TfrmProtolocoAdm::btnprotoClick()
{
    Action remove;
    // Nothing listed: nothing is said.
    remove.question = [](Query &) { return QStringLiteral("Deseja excluir o protocolo selecionado?"); };
    remove.act = [this](Query &row) -> Outcome {
        // One transaction: samples back to "A", bulletins freed, the protocol row gone; refused while
        // a bulletin carries a laboratory code.
        try {
            // The number comes from the row the base screen passes in, together with the session's
            // inquiry and district digit.
            vetra::lab_intake::deleteProtocol(m_db, vetra::lab_intake::sessionInquiry(), row.field(QStringLiteral("numproto")).asInt(),
                                              vetra::lab_intake::sessionDistrictDigit());
        } catch (const vetra::lab_intake::IntakeRefused &refusal) {
            // A refusal reports failure with the rules' message shown as information.
            return {false, refusal.message(), Notice::Info, false};
        }
        return {true, QStringLiteral("Protocolo excluído com êxito"), Notice::Info};
    };
    runAction(remove);
}
