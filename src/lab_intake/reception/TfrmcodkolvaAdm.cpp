#include "lab_intake/reception/TfrmcodkolvaAdm.h"

#include "lab_intake/kits/LaboratoryOnly.h"
#include "lab_intake/kits/TfrmLoteExame.h"
#include "lab_intake/reception/ReceptionSupport.h"
#include "lab_intake/reception/TfrmExcluiCodLab.h"
#include "lab_intake/records/LabCode.h"
#include "lab_intake/records/LabCodeDeletion.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::lab_intake::inquiryNumber;
using vetra::ui::messages;

namespace {

const QString failed = QStringLiteral("Operação FALHOU!\rEntre em contato com a KIRVANTE.");
const QString succeeded = QStringLiteral("Operação realizada com sucesso!");

} // namespace

TfrmcodkolvaAdm::TfrmcodkolvaAdm(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmcodkolvaAdm"));
    setWindowTitle(QStringLiteral("Código KOLVA - ULQX0015"));

    cbxmes = makeField<QComboBox>(QStringLiteral("cbxmes"));
    cbxmes->addItems(vetra::lab_intake::reception::monthItems());
    cbxmes->setCurrentIndex(-1);
    cbxdistrito = makeField<QComboBox>(QStringLiteral("cbxdistrito"));
    cbxdistrito->addItems(TfrmLoteExame::districtItems());
    cbxdistrito->setCurrentIndex(-1);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Ok"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Excluir"));
    BitBtn3 = makeButton(QStringLiteral("BitBtn3"), QStringLiteral("Ver todos..."));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));

    qproto = new Query(vetra::db::mainConnection(), this);
    qproto->setObjectName(QStringLiteral("qproto"));
    qboletim = new Query(vetra::db::mainConnection(), this);
    qboletim->setObjectName(QStringLiteral("qboletim"));
    qamostra = new Query(vetra::db::mainConnection(), this);
    qamostra->setObjectName(QStringLiteral("qamostra"));

    gridproto = makeField<vetra::ui::DbGrid>(QStringLiteral("gridproto"), QStringLiteral("Códigos"));
    gridproto->setColumns({{QStringLiteral("codlab"), QStringLiteral("Código")},
                           {QStringLiteral("dtcodlab"), QStringLiteral("Data Código")}});
    gridproto->bind(*qproto);
    gridboletim = makeField<vetra::ui::DbGrid>(QStringLiteral("gridboletim"), QStringLiteral("Boletins do código"));
    gridboletim->setColumns({{QStringLiteral("numboletim"), QStringLiteral("Boletim")},
                             {QStringLiteral("numdistrito"), QStringLiteral("Distrito")},
                             {QStringLiteral("numproto"), QStringLiteral("Protocolo")},
                             {QStringLiteral("nrideaab"), QStringLiteral("Área Abrang")},
                             {QStringLiteral("dtcoleta"), QStringLiteral("Data Coleta")},
                             {QStringLiteral("dtentrega"), QStringLiteral("Data Entrega")},
                             {QStringLiteral("nridesep"), QStringLiteral("Sem Epi")},
                             {QStringLiteral("catboletim"), QStringLiteral("Categoria")},
                             {QStringLiteral("tipomat"), QStringLiteral("Material")},
                             {QStringLiteral("sitboletim"), QStringLiteral("Situação")}});
    gridboletim->bind(*qboletim);
    gridamostra = makeField<vetra::ui::DbGrid>(QStringLiteral("gridamostra"), QStringLiteral("Amostras do boletim"));
    gridamostra->setColumns({{QStringLiteral("codamostra"), QStringLiteral("Amostra")},
                             {QStringLiteral("nompropri"), QStringLiteral("Proprietario")},
                             {QStringLiteral("numquart"), QStringLiteral("Quarteirão")},
                             {QStringLiteral("tipolograd"), QStringLiteral("Tipo")},
                             {QStringLiteral("desclograd"), QStringLiteral("Logradouro")},
                             {QStringLiteral("numendprop"), QStringLiteral("Número")},
                             {QStringLiteral("aptocomprop"), QStringLiteral("Complemento")},
                             {QStringLiteral("nomecao"), QStringLiteral("Cão")}});
    gridamostra->bind(*qamostra);

    auto *filters = new QGridLayout;
    filters->addWidget(makeLabel(QStringLiteral("Mês"), cbxmes), 0, 0);
    filters->addWidget(cbxmes, 1, 0);
    filters->addWidget(makeLabel(QStringLiteral("Distrito"), cbxdistrito), 0, 1);
    filters->addWidget(cbxdistrito, 1, 1);
    filters->addWidget(BitBtn1, 1, 2);
    filters->setColumnStretch(3, 1);

    auto *grids = new QHBoxLayout;
    grids->addWidget(gridproto, 1);
    grids->addWidget(gridboletim, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch(1);
    buttons->addWidget(btnsair);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(grids, 1);
    layout->addWidget(gridamostra, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(qproto, &Query::afterOpen, this, &TfrmcodkolvaAdm::dtprotoDataChange);
    connect(qproto, &Query::afterScroll, this, &TfrmcodkolvaAdm::dtprotoDataChange);
    connect(qproto, &Query::afterClose, this, &TfrmcodkolvaAdm::dtprotoDataChange);
    connect(qboletim, &Query::afterOpen, this, &TfrmcodkolvaAdm::dtboletimDataChange);
    connect(qboletim, &Query::afterScroll, this, &TfrmcodkolvaAdm::dtboletimDataChange);
    connect(qboletim, &Query::afterClose, this, &TfrmcodkolvaAdm::dtboletimDataChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmcodkolvaAdm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmcodkolvaAdm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmcodkolvaAdm::BitBtn3Click);
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    setCancelButton(btnsair);
}

void TfrmcodkolvaAdm::showEvent(QShowEvent *event)
{
    vetra::ui::Screen::showEvent(event);
    if (m_refused)
        return;
    if (!vetra::lab_intake::mayWorkOnLaboratory(this)) {
        m_refused = true;
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TfrmcodkolvaAdm::BitBtn1Click()
{
    // No month chosen: the conversion's error box.
    const QString monthCode = vetra::lab_intake::monthCode(vetra::ui::toInt(cbxmes->currentText().left(2)));
    qproto->close();
    qproto->setSql(QStringLiteral("select codlab, dtcodlab from zk740045 where substring(codlab, 2, 2) = :pmes "
                                  "and substring(codlab, 1, 1) = :pdistrito and numinca = :pnuminca order by codlab"));
    qproto->bind(QStringLiteral("pmes"), monthCode);
    qproto->bind(QStringLiteral("pdistrito"), cbxdistrito->currentText().left(1));
    qproto->bind(QStringLiteral("pnuminca"), inquiryNumber());
    qproto->open();
}

void TfrmcodkolvaAdm::dtprotoDataChange()
{
    qboletim->close();
    if (!qproto->isOpen() || qproto->isEmpty())
        return;
    qboletim->setSql(QStringLiteral("select * from zk740041 where codlab = :pcodlab and numinca = :pnuminca "
                                    "order by numdistrito, numboletim"));
    qboletim->bind(QStringLiteral("pcodlab"), qproto->field(QStringLiteral("codlab")).asString());
    qboletim->bind(QStringLiteral("pnuminca"), inquiryNumber());
    qboletim->open();
}

void TfrmcodkolvaAdm::dtboletimDataChange()
{
    qamostra->close();
    if (!qboletim->isOpen() || qboletim->isEmpty())
        return;
    qamostra->setSql(QStringLiteral("select * from zk740042 where numdistrito = :pnumdistrito and numboletim = :pnumboletim "
                                    "and numinca = :pnuminca order by codamostra"));
    qamostra->bind(QStringLiteral("pnumdistrito"), qboletim->field(QStringLiteral("numdistrito")).asInt());
    qamostra->bind(QStringLiteral("pnumboletim"), qboletim->field(QStringLiteral("numboletim")).asInt());
    qamostra->bind(QStringLiteral("pnuminca"), inquiryNumber());
    qamostra->open();
}

void TfrmcodkolvaAdm::BitBtn2Click()
{
    if (!qproto->isOpen() || qproto->isEmpty())
        return;
    const QString code = qproto->field(QStringLiteral("codlab")).asString().trimmed();
    if (vetra::lab_intake::labCodeHasReleasedResults(vetra::db::mainConnection(), inquiryNumber(), code)) {
        messages().info(vetra::lab_intake::labCodeMessage::released, this);
        return;
    }
    if (code.isEmpty())
        return;
    if (!messages().confirm(QStringLiteral("O protocolo código: ") + code
                                + QStringLiteral(" será excluído definitivamente. \r Realmente deseja exclui-lo?"),
                            this))
        return;
    try {
        vetra::lab_intake::deleteLabCode(vetra::db::mainConnection(), inquiryNumber(), code, vetra::lab_intake::CodeWithoutBulletins::Deletable);
    } catch (const vetra::lab_intake::IntakeRefused &refused) {
        // Another workstation released a result or took the code back meanwhile.
        messages().info(refused.message(), this);
        BitBtn1Click();
        return;
    } catch (const vetra::db::DbError &) {
        messages().info(failed, this);
        return;
    }
    BitBtn1Click();
    messages().info(succeeded, this);
}

void TfrmcodkolvaAdm::BitBtn3Click()
{
    TfrmExcluiCodLab all(this);
    all.exec();
}
