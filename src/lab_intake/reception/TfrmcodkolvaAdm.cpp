#include "lab_intake/reception/TfrmcodkolvaAdm.h"
#include "framework/InnerWindow.h"

#include "lab_intake/kits/LaboratoryOnly.h"
#include "lab_intake/kits/TfrmLoteExame.h"
#include "lab_intake/reception/ReceptionSupport.h"
#include "lab_intake/reception/TfrmExcluiCodLab.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_intake/records/reception/LabCodeDeletion.h"
#include "lab_intake/records/reception/LabCodeLists.h"
#include "lab_intake/records/protocols/ProtocolLists.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TabOrder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::lab_intake::inquiryNumber;
using vetra::lab_intake::LabCodeLists;
using vetra::ui::messages;

namespace {

// These are the failure and success texts for the delete action's outcomes.
const QString failed = QStringLiteral("Operação FALHOU!\rEntre em contato com a KIRVANTE.");
const QString succeeded = QStringLiteral("Operação realizada com sucesso!");

} // namespace

TfrmcodkolvaAdm::TfrmcodkolvaAdm(QWidget *parent)
    : PickActionScreen(parent)
{
    setObjectName(QStringLiteral("frmcodkolvaAdm"));
    setWindowTitle(QStringLiteral("Código KOLVA - ULQX0015"));

    cbxmes = makeField<QComboBox>(QStringLiteral("cbxmes"));
    cbxmes->addItems(vetra::lab_intake::reception::monthItems());
    // Both lists start with nothing chosen. With no district chosen, currentText is empty, so the
    // district filter passed to the query is an empty string.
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
    // Tab reaches every button before the three grids.
    vetra::ui::declareTabOrder({cbxmes, cbxdistrito, BitBtn1, BitBtn2, BitBtn3, btnsair, gridproto, gridboletim, gridamostra});
    resize(900, 560);

    // afterClose is connected as well, so closing qproto closes qboletim, and that in turn closes
    // qamostra.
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

void TfrmcodkolvaAdm::firstShown()
{
    // The rejection is deferred the same way as on the full code list. Nothing is loaded on show;
    // the grids stay empty until Ok.
    if (!vetra::lab_intake::mayWorkOnLaboratory(this))
        QTimer::singleShot(0, this, &QDialog::reject);
}

void TfrmcodkolvaAdm::BitBtn1Click()
{
    // No month chosen: the conversion's error box, the focus then on the month list.
    int month = 0;
    try {
        // The month number comes from the item's first two characters; for example, "01 - Janeiro"
        // gives "01", which is 1.
        month = vetra::ui::toInt(cbxmes->currentText().left(2));
    } catch (const vetra::ui::ConversionError &e) {
        // The caught error is rethrown with cbxmes attached, which is what sends the focus to the
        // month list.
        throw vetra::ui::ConversionError(e.message(), cbxmes);
    }
    const QString monthCode = vetra::lab_intake::monthCode(month);
    // Closing first fires afterClose, which empties the bulletin and sample lists before the
    // reopen fires afterOpen.
    qproto->close();
    // Only the first character of the chosen district item is passed as the district filter.
    LabCodeLists::openCodesOfMonth(*qproto, monthCode, cbxdistrito->currentText().left(1), inquiryNumber());
}

void TfrmcodkolvaAdm::dtprotoDataChange()
{
    // The bulletin list is closed on every change, so an empty or closed code list leaves no stale
    // bulletins. That close also clears the samples through dtboletimDataChange.
    qboletim->close();
    if (!qproto->isOpen() || qproto->isEmpty())
        return;
    LabCodeLists::openBulletinsOfCode(*qboletim, qproto->field(QStringLiteral("codlab")).asString(), inquiryNumber());
}

void TfrmcodkolvaAdm::dtboletimDataChange()
{
    qamostra->close();
    if (!qboletim->isOpen() || qboletim->isEmpty())
        return;
    // The samples are looked up by the current bulletin's district and bulletin number.
    vetra::lab_intake::ProtocolLists::openSamplesOfBulletin(*qamostra, qboletim->field(QStringLiteral("numdistrito")).asInt(),
                                                            qboletim->field(QStringLiteral("numboletim")).asInt(), inquiryNumber());
}

vetra::db::Query &TfrmcodkolvaAdm::pickList()
{
    // The action flow works on the code list's current row.
    return *qproto;
}

void TfrmcodkolvaAdm::reload()
{
    // A reload repeats Ok with the month and district still chosen, so the list reopens under the
    // same filters.
    BitBtn1Click();
}

void TfrmcodkolvaAdm::BitBtn2Click()
{
    auto codeOf = [](Query &row) { return row.field(QStringLiteral("codlab")).asString().trimmed(); };
    Action remove;
    // Nothing listed, or a row without a code: nothing is said.
    remove.notFoundAs = Notice::Info;
    // Any row with a non-blank code counts, even one without bulletins. The full code list would
    // not pick such a row.
    remove.picks = [codeOf](Query &row) { return !codeOf(row).isEmpty(); };
    // A released result keeps its code; the list stays as it is.
    remove.refusal = [codeOf](Query &row) {
        return vetra::lab_intake::labCodeHasReleasedResults(vetra::db::mainConnection(), inquiryNumber(), codeOf(row))
                   ? vetra::lab_intake::labCodeMessage::released
                   : QString();
    };
    remove.relistOnRefusal = false;
    // The question text is the same one the full code list asks.
    remove.question = [codeOf](Query &row) {
        return QStringLiteral("O protocolo código: ") + codeOf(row)
               + QStringLiteral(" será excluído definitivamente. \r Realmente deseja exclui-lo?");
    };
    remove.act = [codeOf](Query &row) -> Outcome {
        try {
            // Deletable lets a code that no longer has any bulletins be deleted as well.
            vetra::lab_intake::deleteLabCode(vetra::db::mainConnection(), inquiryNumber(), codeOf(row),
                                             vetra::lab_intake::CodeWithoutBulletins::Deletable);
        } catch (const vetra::lab_intake::IntakeRefused &refused) {
            // Another workstation released a result or took the code back meanwhile.
            return {false, refused.message(), Notice::Info};
        } catch (const vetra::db::DbError &e) {
            return {false, vetra::db::saveFailureText(e, failed), Notice::Info, false};
        }
        return {true, succeeded, Notice::Info};
    };
    runAction(remove);
}

void TfrmcodkolvaAdm::BitBtn3Click()
{
    // The full code list runs modally inside runInnerWindow and opens its own list in
    // creation-date order when it is shown.
    TfrmExcluiCodLab all(this);
    vetra::framework::runInnerWindow(this, [&] { all.exec(); });
}
