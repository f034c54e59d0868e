/*
 * Runs the district protocol screen. A search fills the left tree with free bulletins, each one a
 * node with its samples as children. The arrow buttons move whole bulletins between that tree and
 * the protocol tree. Each move rewrites the summary against the quota month that is checked.
 * reload fills the material list and captions the quota radio items, keeping m_quota at the same
 * positions so that a checked item's id indexes its QuotaChoice. A move re-reads the bulletin from
 * the database instead of copying nodes. Generation sends the protocol tree's bulletin numbers to
 * generateProtocol, then clears the screen and reloads it.
 */
#include "lab_intake/protocols/TfrmDistritoProtocolo2.h"
#include "platform/ui/TabOrder.h"

#include "lab_intake/records/protocols/ProtocolLists.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/protocols/ProtocolParts.h"
#include "lab_intake/protocols/TfrmProtolocoAdm.h"
#include "lab_intake/records/protocols/Protocols.h"
#include "lab_intake/records/quota/Quota.h"

#include "framework/InnerWindow.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using vetra::db::Query;
using vetra::framework::session;
namespace protocolMessage = vetra::lab_intake::protocolMessage;
namespace parts = vetra::lab_intake::protocolParts;

namespace {

// The caption of every bulletin node begins with this prefix. bulletinNumber cuts it off again to
// get the number, so both places depend on this exact text.
const QString bulletinPrefix = QStringLiteral("Boletim:");
// The rule drawn in the summary above the balance after generation.
const QString underline = QString(35, QLatin1Char('_'));
// Used both in the warning box and as a summary line whenever the balance after generation would
// fall below zero.
const QString noQuotaLine = protocolMessage::noQuota;

// Indexed by month minus one in quotaItemText. A month outside 1 to 12 yields an empty name
// through QStringList::value.
const QStringList monthNames = {
    QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),
    QStringLiteral("MAIO"),     QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
    QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),   QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO"),
};

} // namespace

TfrmDistritoProtocolo2::TfrmDistritoProtocolo2(QWidget *parent)
    : MasterDetailView(parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmDistritoProtocolo2"));
    setWindowTitle(QStringLiteral("031 - Protocolo"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    cbbMaterialBiologico = makeField<QComboBox>(QStringLiteral("cbbMaterialBiologico"));
    txtdata = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdata"));
    cbbCategoria = makeField<QComboBox>(QStringLiteral("cbbCategoria"));
    cbbCategoria->addItems(parts::categoryItems(parts::Categories::Current));
    // No category is chosen when the screen opens, even though the list already starts with a
    // blank item.
    cbbCategoria->setCurrentIndex(-1);
    edtCodigo = makeField<QLineEdit>(QStringLiteral("edtCodigo"));
    edtCodigo->setValidator(new vetra::framework::UpperCaseValidator(edtCodigo));
    bmpPesquisar = makeButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));

    auto *quotaBox = new QGroupBox(QStringLiteral("Uso da cota"), this);
    quotaBox->setObjectName(QStringLiteral("grpCota"));
    rdgCota = new QButtonGroup(this);
    rdgCota->setObjectName(QStringLiteral("rdgCota"));
    auto *quotaRow = new QHBoxLayout(quotaBox);
    // Creates three quota items with group ids 0 to 2. reload captions them by the same index as
    // the quota months it reads, and chosenQuota returns that id.
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(quotaBox);
        item->setObjectName(QStringLiteral("rdgCota%1").arg(i));
        rdgCota->addButton(item, i);
        quotaRow->addWidget(item);
        m_quotaItems << item;
    }

    // The move buttons stand between the two trees.
    trvAmostraDisponivel = addTree({.name = QStringLiteral("trvAmostraDisponivel"), .caption = QStringLiteral("Amostras:"),
                                    .stretch = 3, .column = 0});
    // Column 2 leaves column 1 free for the move buttons, which addViewColumn places there below.
    trvAmostraProtocolor = addTree({.name = QStringLiteral("trvAmostraProtocolor"), .caption = QStringLiteral("Protocolor:"),
                                    .stretch = 3, .column = 2});
    // The two arrow buttons show only an icon, so their accessible names carry what they do.
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QString());
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    BitBtn1->setAccessibleName(QStringLiteral("Transferir o boletim para o protocolo"));
    bmpRetirarada = makeButton(QStringLiteral("bmpRetirarada"), QString());
    bmpRetirarada->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    bmpRetirarada->setAccessibleName(QStringLiteral("Retirar o boletim do protocolo"));
    bmpLimpar = makeButton(QStringLiteral("bmpLimpar"), QStringLiteral("&Limpar"));
    memResumo = addView<QPlainTextEdit>({.name = QStringLiteral("memResumo"), .caption = QStringLiteral("Resumo:"), .stretch = 3});
    memResumo->setReadOnly(true);
    bmpGerarProtoloco = makeButton(QStringLiteral("bmpGerarProtoloco"), QStringLiteral("&Gerar protocolo..."));
    BitBtn4 = makeButton(QStringLiteral("BitBtn4"), QStringLiteral("&Excluir protocolo..."));
    bmpImprimirProtoc = makeButton(QStringLiteral("bmpImprimirProtoc"), QStringLiteral("&Imprimir protocolo..."));
    BitBtn6 = makeButton(QStringLiteral("BitBtn6"), QStringLiteral("&Sair"));

    // Builds the search row through the shared layout. The widgets were created above, in the
    // order that sets their tab order.
    QGridLayout *filters = parts::layOut({QStringLiteral("Material coleta:"), cbbMaterialBiologico, txtdata, cbbCategoria,
                                          QStringLiteral("Amostra :"), edtCodigo, bmpPesquisar},
                                         this);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BitBtn1);
    moves->addWidget(bmpRetirarada);
    moves->addWidget(bmpLimpar);
    moves->addStretch();
    // Places the button column at column 1, between the trees at columns 0 and 2.
    addViewColumn(moves, 0, 1);
    // Tab goes as the controls stand: the found bulletins, the moving buttons, the protocol, the summary.
    vetra::ui::declareTabOrder({trvAmostraDisponivel, BitBtn1, bmpRetirarada, bmpLimpar, trvAmostraProtocolor, memResumo});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(quotaBox);
    layout->addLayout(viewRow(), 1);
    layout->addLayout(vetra::framework::FormBuilder::buttonRow({bmpGerarProtoloco, BitBtn4, bmpImprimirProtoc}, {BitBtn6}));
    resize(960, 600);

    connect(bmpPesquisar, &QPushButton::clicked, this, [this] { bmpPesquisarClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bmpRetirarada, &QPushButton::clicked, this, [this] { bmpRetiraradaClick(); });
    connect(bmpLimpar, &QPushButton::clicked, this, [this] { bmpLimparClick(); });
    connect(bmpGerarProtoloco, &QPushButton::clicked, this, [this] { bmpGerarProtolocoClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Printing asks for any protocol number; it does not depend on this screen's trees.
    connect(bmpImprimirProtoc, &QPushButton::clicked, this, [this] { parts::askAndPrintProtocol(this); });
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::close);
}

TfrmDistritoProtocolo2::~TfrmDistritoProtocolo2() = default;

// The arguments go in the order month name, year, used, quota, so the used count comes before the
// balance in the caption.
QString TfrmDistritoProtocolo2::quotaItemText(int year, int month, qint64 used, qint64 quota)
{
    return QStringLiteral("%1 de %2: %3 / %4").arg(monthNames.value(month - 1)).arg(year).arg(used).arg(quota);
}

// The database reads of reload wait until the screen is first shown.
void TfrmDistritoProtocolo2::firstShown()
{
    reload();
}

void TfrmDistritoProtocolo2::reload()
{
    // The list is read again, and a material the user chose stays chosen: the search reloads before
    // it reads the filters.
    const QString chosenMaterial = cbbMaterialBiologico->currentText();
    cbbMaterialBiologico->clear();
    for (const auto &[id, name] : vetra::lab_intake::ProtocolLists::materials(m_db))
        cbbMaterialBiologico->addItem(id.toString() + QStringLiteral(" - ") + name, id);
    // findText gives -1 when the previous text is no longer in the new list, which leaves no
    // material chosen.
    cbbMaterialBiologico->setCurrentIndex(chosenMaterial.isEmpty() ? -1 : cbbMaterialBiologico->findText(chosenMaterial));

    // The months carry across the turn of the year, each charged to its own year's inquiry.
    setQuotaChoice(-1);
    m_quota.clear();
    const int district = vetra::lab_intake::sessionDistrict();
    // The quota months are derived from the server's date, not from the workstation clock.
    const QList<vetra::lab_intake::QuotaMonth> months = vetra::lab_intake::quotaMonths(m_db.serverNow().date());
    for (int i = 0; i < months.size(); ++i) {
        const auto &m = months.at(i);
        // A year with no inquiry is charged to inquiry 0 instead of null. The 0 goes into both the
        // quota reads and the stored choice.
        QVariant numinca = vetra::lab_intake::inquiryOfYear(m_db, m.year);
        if (numinca.isNull())
            numinca = 0;
        const qint64 quota = vetra::lab_intake::quotaBalance(m_db, district, numinca, m.month);
        const qint64 used = vetra::lab_intake::quotaUsed(m_db, district, numinca, m.month);
        // Item i shows month i, and m_quota receives that month's choice at position i.
        m_quotaItems.at(i)->setText(quotaItemText(m.year, m.month, used, quota));
        m_quota << QuotaChoice{numinca, m.month};
    }
}

// Inquiry and district always come from the session. With withFilters false, every screen field is
// ignored and the query asks for numboletim alone.
void TfrmDistritoProtocolo2::prepareBulletinQuery(Query &q, bool withFilters, int numboletim) const
{
    vetra::lab_intake::ProtocolLists::FreeSamples filter;
    filter.numinca = vetra::lab_intake::sessionInquiry();
    filter.district = vetra::lab_intake::sessionDistrict();
    if (withFilters) {
        // Index -1 or a blank text adds no material filter; otherwise the chosen item's id is
        // used.
        if (cbbMaterialBiologico->currentIndex() >= 0 && !cbbMaterialBiologico->currentText().trimmed().isEmpty())
            filter.material = cbbMaterialBiologico->currentData();
        // A typed text that is no date stops here, in the error box.
        if (!txtdata->isBlank())
            filter.delivery = txtdata->date();
        // Uses the two-letter code in front of the dash, so "CE - Censitário" gives "CE"; the
        // blank first item adds no filter.
        if (!cbbCategoria->currentText().trimmed().isEmpty())
            filter.category = cbbCategoria->currentText().left(2);
        const QString code = edtCodigo->text().trimmed();
        // After the district digit and the letter comes the bulletin number.
        if (!code.isEmpty())
            filter.bulletin = vetra::ui::toInt(code.mid(2));
    } else {
        filter.bulletin = numboletim;
    }
    vetra::lab_intake::ProtocolLists::prepareFreeSamples(q, filter);
}

QList<QTreeWidgetItem *> TfrmDistritoProtocolo2::bulletinNodes(const Query &q)
{
    // The number in column 1 is the key that gathers rows under one bulletin node captioned with
    // bulletinPrefix. Each sample line joins column 0 and column 2.
    return groupedNodes(q.recordCount(),
                        {.masterKey = [&q](int r) { return QVariant(q.value(r, 1).toInt()); },
                         .masterText = [&q](int r) { return bulletinPrefix + QString::number(q.value(r, 1).toInt()); },
                         .detailText = [&q](int r) {
                             return q.value(r, 0).toString() + QStringLiteral(" - ") + q.value(r, 2).toString();
                         }});
}

void TfrmDistritoProtocolo2::bmpPesquisarClick()
{
    // Empties both trees, the quota choice and the summary, so every search starts a protocol from
    // nothing.
    trvAmostraDisponivel->clear();
    trvAmostraProtocolor->clear();
    setQuotaChoice(-1);
    memResumo->clear();
    reload();

    Query q(m_db);
    prepareBulletinQuery(q, true);
    q.open();
    trvAmostraDisponivel->addTopLevelItems(bulletinNodes(q));
}

int TfrmDistritoProtocolo2::bulletinNumber(const QTreeWidgetItem *node)
{
    // Reads a bulletin node's caption after the prefix, so "Boletim:57" gives 57.
    return node->text(0).mid(bulletinPrefix.size()).toInt();
}

bool TfrmDistritoProtocolo2::moveBulletin(QTreeWidgetItem *node, QTreeWidget *to)
{
    // The node is deleted only when the re-read returns rows, and only after the new nodes are in
    // place. After a true return, the caller's pointer to node is gone.
    Query q(m_db);
    prepareBulletinQuery(q, false, bulletinNumber(node));
    q.open();
    const QList<QTreeWidgetItem *> nodes = bulletinNodes(q);
    if (nodes.isEmpty())
        return false;
    to->addTopLevelItems(nodes);
    delete node;
    return true;
}

TfrmDistritoProtocolo2::TreeCount TfrmDistritoProtocolo2::countProtocolTree() const
{
    TreeCount count;
    for (int i = 0; i < trvAmostraProtocolor->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = trvAmostraProtocolor->topLevelItem(i);
        // Only top-level nodes whose caption starts with "Boletim" count as bulletins, while the
        // children of every top-level node count as samples.
        if (node->text(0).startsWith(QStringLiteral("Boletim")))
            ++count.bulletins;
        count.samples += node->childCount();
    }
    return count;
}

int TfrmDistritoProtocolo2::chosenQuota() const
{
    // Returns -1 when no item is checked, otherwise the item's id from 0 to 2, which indexes
    // m_quota.
    return rdgCota->checkedId();
}

void TfrmDistritoProtocolo2::setQuotaChoice(int index)
{
    // An exclusive group keeps one button checked; no choice needs it lifted for a moment.
    rdgCota->setExclusive(false);
    // An index of -1 unchecks every item.
    for (int i = 0; i < m_quotaItems.size(); ++i)
        m_quotaItems.at(i)->setChecked(i == index);
    rdgCota->setExclusive(true);
}

void TfrmDistritoProtocolo2::summaryLine(const QString &line)
{
    // Each line goes through the message service's display form before it is appended.
    memResumo->appendPlainText(vetra::ui::MessageService::displayText(line));
}

void TfrmDistritoProtocolo2::BitBtn1Click()
{
    // The checks run in a fixed order: first a selected bulletin, then a quota month, then the
    // move. A refusal before the move leaves both trees untouched.
    QTreeWidgetItem *node = selectedMaster(trvAmostraDisponivel);
    if (!node) {
        refuse(trvAmostraDisponivel, QStringLiteral("Selecione o boletim para a transferência."), Refusal::Warning);
        return;
    }
    const int choice = chosenQuota();
    if (choice < 0) {
        // The first month of the group: the arrows choose among them from there.
        refuse(m_quotaItems.first(), QStringLiteral("Falta selecionar o mês em que as amostras serão descontadas."));
        return;
    }
    const QString moveFailed =
        QStringLiteral("Um erro ocorreu ao tentar transferir o boletim. Verifique se o boletim está selecionada.");
    try {
        // The number is read before the move, because moveBulletin deletes the node.
        const int number = bulletinNumber(node);
        // Taken into another workstation's protocol meanwhile: it cannot go into this one.
        if (!moveBulletin(node, trvAmostraProtocolor)) {
            refuse(trvAmostraDisponivel, moveFailed, Refusal::Warning);
            return;
        }

        // Counts the whole protocol tree, including the bulletin just moved.
        const TreeCount count = countProtocolTree();
        // Going over the limit only informs the user. The bulletin stays in the protocol, and the
        // generate button is still decided by the quota alone.
        if (count.samples > vetra::lab_intake::maxProtocolSamples) {
            vetra::ui::messages().info(
                QStringLiteral("A quantidade de amostra supera a de 60 unidades, que é o máximo permitido para um pacote.\r"
                               "É extremamente recomendado a retirado do boletim nº%1.")
                    .arg(number),
                this);
        }

        const QuotaChoice &quota = m_quota.at(choice);
        const int district = vetra::lab_intake::sessionDistrict();
        const qint64 balance = vetra::lab_intake::quotaBalance(m_db, district, quota.numinca, quota.month);
        const qint64 used = vetra::lab_intake::quotaUsed(m_db, district, quota.numinca, quota.month);
        // Gives the balance after generation. For example, a balance of 40, 12 used and 30 samples
        // in the tree give -2, which disables generation.
        const qint64 left = balance - used - count.samples;
        memResumo->clear();
        summaryLine(QStringLiteral(" Total de boletim: %1").arg(count.bulletins));
        summaryLine(QStringLiteral(" Total de amostra: %1").arg(count.samples));
        summaryLine(QStringLiteral("Cota selecionada: ") + m_quotaItems.at(choice)->text());
        summaryLine(underline);
        summaryLine(QStringLiteral("Total disponivel depois da geração: %1").arg(left));
        if (left < 0) {
            vetra::ui::messages().warning(noQuotaLine, this);
            summaryLine(noQuotaLine);
            bmpGerarProtoloco->setEnabled(false);
        } else {
            bmpGerarProtoloco->setEnabled(true);
        }
    } catch (const vetra::db::DbError &e) {
        // The move's own failure box, which tells a lost server as such.
        refuse(trvAmostraDisponivel, vetra::db::saveFailureText(e, moveFailed), Refusal::Warning);
    }
}

void TfrmDistritoProtocolo2::bmpRetiraradaClick()
{
    // Unlike moving a bulletin in, taking one out needs no quota month. Without a month, the
    // summary reports the missing month and balance and used stay at 0.
    QTreeWidgetItem *node = selectedMaster(trvAmostraProtocolor);
    if (!node) {
        refuse(trvAmostraProtocolor, QStringLiteral("Selecione o boletim para a transferência."), Refusal::Warning);
        return;
    }
    // A bulletin another workstation put into a protocol meanwhile is free no more: it just leaves.
    if (!moveBulletin(node, trvAmostraDisponivel))
        delete node;

    const TreeCount count = countProtocolTree();
    const int choice = chosenQuota();
    qint64 balance = 0;
    qint64 used = 0;
    memResumo->clear();
    if (choice < 0) {
        summaryLine(QStringLiteral("Falta selecionar o mês de desconta da cota."));
    } else {
        const QuotaChoice &quota = m_quota.at(choice);
        const int district = vetra::lab_intake::sessionDistrict();
        balance = vetra::lab_intake::quotaBalance(m_db, district, quota.numinca, quota.month);
        used = vetra::lab_intake::quotaUsed(m_db, district, quota.numinca, quota.month);
    }
    summaryLine(QStringLiteral(" Total de boletim: %1").arg(count.bulletins));
    summaryLine(QStringLiteral(" Total de amostra: %1").arg(count.samples));
    summaryLine(QStringLiteral("Cota selecionada: ") + (choice < 0 ? QString() : m_quotaItems.at(choice)->text()));
    summaryLine(QStringLiteral("Cota disponivél: %1").arg(balance));
    summaryLine(QStringLiteral("Total de amostra: %1").arg(used));
    summaryLine(underline);
    // This figure leaves out the protocol tree's samples; they count only in the check that
    // enables generation below.
    summaryLine(QStringLiteral("Total disponivel depois da geração: %1").arg(balance - used));
    // The quota is already exceeded before this protocol. This only adds a summary line; no box is
    // shown.
    if (balance - used < 0) {
        summaryLine(QStringLiteral("Não será possível gerar o protocolo com está seleção.\r"
                                   "A quantidade ultrapassa a cota disponível."));
    }
    // With no month chosen, balance and used are 0, so any sample in the tree disables generation,
    // while an empty tree enables it.
    if (balance - used - count.samples < 0) {
        summaryLine(noQuotaLine);
        bmpGerarProtoloco->setEnabled(false);
    } else {
        bmpGerarProtoloco->setEnabled(true);
    }
}

void TfrmDistritoProtocolo2::bmpLimparClick()
{
    // Resets the filters, the quota choice, both trees through clearViews and the summary; the
    // generate button's enabled state is not touched here.
    cbbMaterialBiologico->setCurrentIndex(-1);
    txtdata->clear();
    cbbCategoria->setCurrentIndex(-1);
    edtCodigo->clear();
    setQuotaChoice(-1);
    clearViews();
    memResumo->clear();
}

void TfrmDistritoProtocolo2::bmpGerarProtolocoClick()
{
    vetra::lab_intake::ProtocolRequest request;
    request.numinca = vetra::lab_intake::sessionInquiry();
    request.district = vetra::lab_intake::sessionDistrict();
    // The bulletin numbers come from every top-level caption in the protocol tree. With no month
    // chosen, quotaInquiry and month keep the request's defaults for the rules to judge.
    for (int i = 0; i < trvAmostraProtocolor->topLevelItemCount(); ++i)
        request.bulletins << bulletinNumber(trvAmostraProtocolor->topLevelItem(i));
    const int choice = chosenQuota();
    if (choice >= 0) {
        request.quotaInquiry = m_quota.at(choice).numinca;
        request.month = m_quota.at(choice).month;
    }
    request.user = session().userCode();

    // The rules count the samples, re-check the quota and take each bulletin only while it is free,
    // all in one transaction.
    qint64 numproto = 0;
    try {
        numproto = vetra::lab_intake::generateProtocol(m_db, request);
    } catch (const vetra::lab_intake::IntakeRefused &refusal) {
        // Two refusals, too many samples and no bulletins, are shown as information and any other
        // as a warning. Every refusal leaves the screen as it was.
        if (refusal.message() == protocolMessage::tooManySamples || refusal.message() == protocolMessage::noBulletins)
            vetra::ui::messages().info(refusal.message(), this);
        else
            vetra::ui::messages().warning(refusal.message(), this);
        return;
    }

    // The new number goes to the printout as text, without a number field.
    if (vetra::ui::messages().confirm(QStringLiteral("O protocolo nº%1 foi gerado, deseja imprimi-lo?").arg(numproto), this,
                                      {}, QMessageBox::Yes))
        parts::printProtocol(QString::number(numproto), this);
    // The protocol just generated exists, so its printout never leaves the screen as it was.
    bmpLimparClick();
    // The clear left no material chosen, so reload keeps none chosen. It also re-reads the quota
    // captions with the new used counts.
    reload();
}


void TfrmDistritoProtocolo2::BitBtn4Click()
{
    // The administration runs modally inside runInnerWindow, and nothing on this screen is re-read
    // when it closes.
    TfrmProtolocoAdm adm(this);
    vetra::framework::runInnerWindow(this, [&] { adm.exec(); });
}
