#include "lab_results/dog_history/TfrmLaudoPositivo.h"

#include "lab_results/records/laudo/PrintLog.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using vetra::framework::session;
namespace history = vetra::lab_results;
namespace msg = vetra::lab_results::olderHistoryMessage;

namespace {

const QString notRegistered = QStringLiteral("Amostra não Cadastrada");
const QString invalidInquiry = QStringLiteral("Número do Inquérito Canino Inválido");
const QString invalidCode = QStringLiteral("Código da Amostra Inválido");
const QString invalidType = QStringLiteral("Tipo de Ocorrência Inválida");
const QString invalidDate = QStringLiteral("Data Inválida para a Ocorrência");
const QString saved = QStringLiteral("Laudo atualizado com sucesso");
const QString sqlFailed = QStringLiteral("Erro na Execução do Comando SQL (HISTÓRICO)");
const QString deleteQuestion = QStringLiteral("O registro será excluído definitivamente!\rDeseja continuar?");
const QString deleted = QStringLiteral("Registro excluído com sucesso!");

const QString animalCaption = QStringLiteral("Animal:");
const QString protocolCaption = QStringLiteral("Protocolo:");
const QString labCodeCaption = QStringLiteral("Cód. laboratório:");
const QString ownerCaption = QStringLiteral("Proprietáio:");
const QString addressCaption = QStringLiteral("Endereço:");
const QString noteCaption = QStringLiteral("Observação:");

history::OlderHistoryUser currentUser()
{
    return {session().vNridedis2, session().vCdatisan};
}

} // namespace

TfrmLaudoPositivo::TfrmLaudoPositivo(QWidget *parent)
    : Screen(parent), m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmLaudoPositivo"));
    setWindowTitle(QStringLiteral("Destino do Animal - Histórico"));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    btnatualizar = makeButton(QStringLiteral("btnatualizar"), QStringLiteral("&Atualizar"));
    btnexcluir = makeButton(QStringLiteral("btnexcluir"), QStringLiteral("&Excluir"));
    bmpConsulta = makeButton(QStringLiteral("bmpConsulta"), QStringLiteral("&Consulta"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    auto *commands = new QHBoxLayout(GroupBox1);
    for (QPushButton *b : {btnatualizar, btnexcluir, bmpConsulta, btnsair})
        commands->addWidget(b);

    GroupBox4 = new QGroupBox(this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&OK"));
    btncancelar = makeButton(QStringLiteral("btncancelar"), QStringLiteral("&Cancelar"));
    btnfinalizar = makeButton(QStringLiteral("btnfinalizar"), QStringLiteral("&Finalizar"));
    auto *confirmation = new QHBoxLayout(GroupBox4);
    for (QPushButton *b : {btnok, btncancelar, btnfinalizar})
        confirmation->addWidget(b);

    groupbox3 = new QGroupBox(this);
    groupbox3->setObjectName(QStringLiteral("groupbox3"));
    txtcodamostra = makeField<QLineEdit>(QStringLiteral("txtcodamostra"));
    txtcodamostra->setMaxLength(9);
    txtboletim = makeField<QLineEdit>(QStringLiteral("txtboletim"));
    txtboletim->setReadOnly(true);
    txttipoocorrencia = makeField<QComboBox>(QStringLiteral("txttipoocorrencia"));
    txtdataocorrencia = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdataocorrencia"));
    DBGrid1 = makeField<QTableWidget>(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(3);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Ocorrência"), QStringLiteral("Data da Ocorrência"), QStringLiteral("Digitação")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    auto *dataLayout = new QGridLayout(groupbox3);
    dataLayout->addWidget(makeLabel(QStringLiteral("Cód. amostra:"), txtcodamostra), 0, 0);
    dataLayout->addWidget(txtcodamostra, 0, 1);
    dataLayout->addWidget(makeLabel(QStringLiteral("Boletim:"), txtboletim), 0, 2);
    dataLayout->addWidget(txtboletim, 0, 3);
    dataLayout->addWidget(makeLabel(QStringLiteral("Tipo de ocorrência:"), txttipoocorrencia), 1, 0);
    dataLayout->addWidget(txttipoocorrencia, 1, 1, 1, 3);
    dataLayout->addWidget(makeLabel(QStringLiteral("Data ocorrência:"), txtdataocorrencia), 2, 0);
    dataLayout->addWidget(txtdataocorrencia, 2, 1);
    dataLayout->addWidget(makeLabel(QStringLiteral("Histórico de ocorrências:"), DBGrid1), 3, 0, 1, 4);
    dataLayout->addWidget(DBGrid1, 4, 0, 1, 4);

    auto *dogPanel = new QGroupBox(QStringLiteral(" Dados do animal. "), groupbox3);
    dogPanel->setObjectName(QStringLiteral("grpDadosAnimal"));
    auto *dog = new QVBoxLayout(dogPanel);
    auto makeDogLabel = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, dogPanel);
        l->setObjectName(QString::fromLatin1(name));
        dog->addWidget(l);
        return l;
    };
    lblAnimal = makeDogLabel("lblAnimal", animalCaption);
    lblProtocolo = makeDogLabel("lblProtocolo", protocolCaption);
    lblCodLaboratorio = makeDogLabel("lblCodLaboratorio", labCodeCaption);
    lblProprietario = makeDogLabel("lblProprietario", ownerCaption);
    lblEndereco = makeDogLabel("lblEndereco", addressCaption);
    lblObservacao = makeDogLabel("lblObservacao", noteCaption);
    dataLayout->addWidget(dogPanel, 5, 0, 1, 4);

    // The inquiry the rows are written to; kept out of sight.
    auto *inquiry = new QGroupBox(this);
    inquiry->setObjectName(QStringLiteral("grpInquerito"));
    txtnuminca = makeField<QLineEdit>(QStringLiteral("txtnuminca"), QStringLiteral("Inquérito"));
    txtdescinca = makeField<QLineEdit>(QStringLiteral("txtdescinca"), QStringLiteral("Descrição do inquérito"));
    auto *inquiryLayout = new QHBoxLayout(inquiry);
    inquiryLayout->addWidget(txtnuminca);
    inquiryLayout->addWidget(txtdescinca);
    inquiry->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(groupbox3, 1);
    layout->addWidget(GroupBox4);
    layout->addWidget(inquiry);
    layout->addWidget(createStatusBar(QStringLiteral("stbPrincipal"), 2));
    resize(640, 620);

    connect(btnatualizar, &QPushButton::clicked, this, &TfrmLaudoPositivo::btnatualizarClick);
    connect(btnexcluir, &QPushButton::clicked, this, &TfrmLaudoPositivo::btnexcluirClick);
    connect(bmpConsulta, &QPushButton::clicked, this, &TfrmLaudoPositivo::bmpConsultaClick);
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnok, &QPushButton::clicked, this, &TfrmLaudoPositivo::btnokClick);
    connect(btncancelar, &QPushButton::clicked, this, &TfrmLaudoPositivo::btncancelarClick);
    connect(btnfinalizar, &QPushButton::clicked, this, &TfrmLaudoPositivo::btnfinalizarClick);
    connect(txtcodamostra, &QLineEdit::editingFinished, this, &TfrmLaudoPositivo::txtcodamostraExit);

    // FormShow: the inquiry, the user's unit, the server's date and the occurrence list.
    const vetra::framework::Session &s = session();
    setStatusPanel(0, QStringLiteral("Inquérito Canino Nº") + s.vNumInca + QStringLiteral(": ") + s.vDescInca);
    setStatusPanel(1, s.vRegional);
    txtnuminca->setText(s.vNumInca);
    txtdescinca->setText(s.vDescInca);
    m_today = m_db.serverNow().date();
    txttipoocorrencia->addItems(history::historyTypeItems(m_db));
    txttipoocorrencia->setCurrentIndex(-1);

    groupbox3->setEnabled(false);
    GroupBox4->setEnabled(false);
}

QString TfrmLaudoPositivo::itemOfCode(const QString &tpocorlaudo) const
{
    const QString code = tpocorlaudo.trimmed();
    if (code.isEmpty())
        return {};
    for (int i = 0; i < txttipoocorrencia->count(); ++i)
        if (txttipoocorrencia->itemText(i).left(2).trimmed() == code)
            return txttipoocorrencia->itemText(i);
    return {};
}

void TfrmLaudoPositivo::enterMode(const QString &modo, const QString &okText)
{
    m_modo = modo;
    groupbox3->setEnabled(true);
    GroupBox4->setEnabled(true);
    GroupBox1->setEnabled(false);
    btnok->setText(okText);
    btnok->setEnabled(true);
    txtcodamostra->setFocus();
}

void TfrmLaudoPositivo::btnatualizarClick()
{
    enterMode(QStringLiteral("a"), QStringLiteral("&Atualizar"));
    txtdataocorrencia->setDate(m_today);
}

void TfrmLaudoPositivo::btnexcluirClick()
{
    enterMode(QStringLiteral("e"), QStringLiteral("&Excluir"));
}

void TfrmLaudoPositivo::bmpConsultaClick()
{
    btnatualizarClick();
    txtdataocorrencia->setDate({});
    btnok->setEnabled(false);
}

void TfrmLaudoPositivo::clearFields()
{
    m_loaded = false;
    m_rows.clear();
    m_sample = {};
    for (QLineEdit *e : {txtcodamostra, txtboletim})
        e->clear();
    txttipoocorrencia->setCurrentIndex(-1);
    txtdataocorrencia->setDate({});
    lblAnimal->setText(animalCaption);
    lblProtocolo->setText(protocolCaption);
    lblCodLaboratorio->setText(labCodeCaption);
    lblProprietario->setText(ownerCaption);
    lblEndereco->setText(addressCaption);
    lblObservacao->setText(noteCaption);
    fillGrid();
}

void TfrmLaudoPositivo::btncancelarClick()
{
    clearFields();
}

void TfrmLaudoPositivo::btnfinalizarClick()
{
    clearFields();
    groupbox3->setEnabled(false);
    GroupBox4->setEnabled(false);
    GroupBox1->setEnabled(true);
    btnok->setText(QStringLiteral("&OK"));
    btnatualizar->setFocus();
}

void TfrmLaudoPositivo::fillGrid()
{
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const history::OlderHistoryRow &r = m_rows.at(i);
        // Each row shows its own type, not the one chosen in the list.
        DBGrid1->setItem(i, 0, new QTableWidgetItem(itemOfCode(r.tpocorlaudo)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(history::printedDateTime(r.date)));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(history::printedDateTime(r.enteredAt)));
    }
    if (!m_rows.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TfrmLaudoPositivo::txtcodamostraExit()
{
    const QString code = txtcodamostra->text().trimmed();
    if (code.isEmpty())
        return;
    const int numinca = session().vNumInca.trimmed().toInt();
    const std::optional<history::PositiveSample> found = history::readPositiveSample(m_db, code, numinca);
    if (!found) {
        vetra::ui::messages().info(notRegistered, this);
        clearFields();
        txtcodamostra->setFocus();
        return;
    }
    const history::PositiveSample &s = *found;
    m_sample = s.sample;
    m_loaded = true;

    QString animal = QStringLiteral("Animal: ") + s.nomecao;
    if (s.caoSexo == QStringLiteral("F"))
        animal += QStringLiteral(" (Fêmea)");
    else if (s.caoSexo == QStringLiteral("M"))
        animal += QStringLiteral(" (Macho)");
    lblAnimal->setText(animal);
    lblCodLaboratorio->setText(QStringLiteral("Cód. laboratório: ") + s.codlab);
    lblObservacao->setText(QStringLiteral("Observação: ") + s.outmotivrec);
    lblProprietario->setText(QStringLiteral("Proprietáio :") + s.nompropri);
    lblProtocolo->setText(QStringLiteral("Protocolo: ") + s.numproto);
    QString address = QStringLiteral("Endereço: ") + s.tipolograd + QLatin1Char(' ') + s.desclograd
                      + QStringLiteral(", ") + s.numendprop;
    if (!s.aptocomprop.trimmed().isEmpty())
        address += QStringLiteral(", ") + s.aptocomprop;
    lblEndereco->setText(address);

    txtcodamostra->setText(m_sample.codamostra);
    txtboletim->setText(QString::number(m_sample.numboletim));
    const QString sampleType = itemOfCode(s.tpocorlaudo);
    txttipoocorrencia->setCurrentIndex(sampleType.isEmpty() ? -1 : txttipoocorrencia->findText(sampleType));

    m_rows = history::olderHistoryRows(m_db, m_sample.codamostra, numinca);
    fillGrid();
    if (m_modo == QStringLiteral("a") && btnok->isEnabled()) {
        txttipoocorrencia->setCurrentIndex(-1);
        txtdataocorrencia->setDate(m_today);
    }
}

bool TfrmLaudoPositivo::checkFields()
{
    if (txtnuminca->text().trimmed().isEmpty())
        return refuse(txtnuminca, invalidInquiry);
    if (txtcodamostra->text().trimmed().isEmpty() || !m_loaded)
        return refuse(txtcodamostra, invalidCode);
    if (txttipoocorrencia->currentIndex() < 0)
        return refuse(txttipoocorrencia, invalidType);
    // A date that is not one is as unusable as none.
    try {
        if (txtdataocorrencia->date().isNull())
            return refuse(txtdataocorrencia, invalidDate);
    } catch (const vetra::ui::ConversionError &) {
        return refuse(txtdataocorrencia, invalidDate);
    }
    return true;
}

void TfrmLaudoPositivo::btnokClick()
{
    if (m_modo == QStringLiteral("a"))
        insertRow();
    else if (m_modo == QStringLiteral("e"))
        deleteRow();
}

void TfrmLaudoPositivo::insertRow()
{
    const QString code = txtcodamostra->text().trimmed();
    const QVariant lastCode = m_loaded && !m_rows.isEmpty() ? QVariant(m_rows.last().tpocorlaudo) : QVariant();
    const QString refusal = history::olderAddRefusal(lastCode, code, currentUser());
    if (!refusal.isEmpty()) {
        vetra::ui::messages().info(refusal, this);
        return;
    }
    if (!checkFields())
        return;

    const vetra::framework::Session &s = session();
    history::OlderOccurrence row;
    row.sample = m_sample;
    row.sample.codamostra = code;
    row.sample.numinca = txtnuminca->text().trimmed().toInt();
    const QString userDistrict = s.vNridedis2.trimmed();
    row.sample.numdistrito =
        (userDistrict != QStringLiteral("0000") ? userDistrict : history::codeDistrict(code)).toInt();
    row.sample.numboletim = txtboletim->text().trimmed().toInt();
    row.tpocorlaudo = txttipoocorrencia->currentText().left(2).trimmed();
    row.date = txtdataocorrencia->date();
    row.enteredOn = m_today;
    row.cddiglaudo = s.vCdauxsan2;
    row.numdistritoDig = userDistrict.toInt();
    try {
        history::addOlderOccurrence(m_db, row);
    } catch (const vetra::db::DbError &) {
        vetra::ui::messages().error(sqlFailed, this);
        return;
    }
    vetra::ui::messages().info(saved, this);
    txtcodamostraExit();
}

void TfrmLaudoPositivo::deleteRow()
{
    const QString code = txtcodamostra->text().trimmed();
    const QString refusal = history::olderDeleteRefusal(code, currentUser());
    if (!refusal.isEmpty()) {
        vetra::ui::messages().info(refusal, this);
        return;
    }
    if (m_rows.isEmpty())
        return;
    const int row = DBGrid1->currentRow() < 0 ? 0 : DBGrid1->currentRow();
    if (!vetra::ui::messages().confirm(deleteQuestion, this))
        return;
    history::deleteOccurrence(m_db, m_rows.at(row).key, history::DeleteMatch::FullKey);
    vetra::ui::messages().info(deleted, this);
    txtcodamostraExit();
}
