/*
 * A district builds a protocol of the oldest kind here. The user picks a delivery date and a
 * material; "Verificar" lists the matching bulletins with their sample counts. "Incluir" moves the
 * first one at a time into the list to protocol while a running total is checked against the
 * limit, and "Gerar" sends those bulletins to generateOldestProtocol and shows the new number in
 * Edit2. The grid shows the district's unprotocolled bulletins and is reopened on first show and
 * after each generation. The printing, administration, delivery-sheet and list-report actions work
 * from the number in Edit2. clearLists resets the three lists and m_total together.
 */
#include "lab_intake/older_protocols/Tfrmprotocolo.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/older_protocols/TfrmRelProtocolo.h"
#include "lab_intake/older_protocols/TfrmRelatUL0001.h"
#include "lab_intake/protocols/ProtocolParts.h"
#include "lab_intake/records/protocols/OlderProtocolLists.h"
#include "lab_intake/records/protocols/OlderProtocol.h"
#include "lab_intake/records/protocols/Protocols.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TabOrder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using vetra::lab_intake::OlderProtocolLists;
using vetra::db::Query;
using vetra::framework::session;
namespace olderMessage = vetra::lab_intake::olderProtocolMessage;

namespace {

// The usual inactive-caption colour of the desktops the screen was drawn for.
const QColor inactiveCaption(191, 205, 219);

int sessionInt(const QString &value)
{
    // Blank or non-numeric session text gives 0.
    return value.trimmed().toInt();
}

QLabel *legendSwatch(QWidget *parent, const QColor &colour)
{
    // A 14 px square with a 7 px radius draws a filled circle.
    auto *swatch = new QLabel(parent);
    swatch->setFixedSize(14, 14);
    swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black; border-radius: 7px;").arg(colour.name()));
    return swatch;
}

} // namespace

Tfrmprotocolo::Tfrmprotocolo(QWidget *parent)
    : MasterDetailView(parent)
    , m_db(vetra::db::mainConnection())
{
    setObjectName(QStringLiteral("frmprotocolo"));
    setWindowTitle(QStringLiteral("Protocolo"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // Owned by the form and bound to the grid; FormShow reopens it.
    qproto = new Query(m_db, this);

    txtdata = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdata"));
    txtdata->setMaximumWidth(120);
    radiofiltro = makeField<QRadioButton>(QStringLiteral("radiofiltro"));
    radiofiltro->setText(QStringLiteral("Papel Filtro"));
    radiofiltro->setChecked(true);
    radiosoro = makeField<QRadioButton>(QStringLiteral("radiosoro"));
    radiosoro->setText(QStringLiteral("Soro"));
    btnvefificar = makeButton(QStringLiteral("btnvefificar"), QStringLiteral("Verificar"));
    btnincluir = makeButton(QStringLiteral("btnincluir"), QStringLiteral("Incluir"));
    btngerar = makeButton(QStringLiteral("btngerar"), QStringLiteral("Gerar"));
    Edit1 = makeField<QLineEdit>(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = makeField<QLineEdit>(QStringLiteral("Edit2"));
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("&Imprimir"));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Adm Proto"));
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("OK"));
    Button1->hide();
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("Sair"));
    actRelProtocolo = new QAction(this);
    actRelProtocolo->setObjectName(QStringLiteral("actRelProtocolo"));

    ListBox2 = addList({.name = QStringLiteral("ListBox2"), .caption = QStringLiteral("Boletim")});
    ListBox3 = addList({.name = QStringLiteral("ListBox3"), .caption = QStringLiteral("Qte Coletadas")});
    ListBox1 = addList({.name = QStringLiteral("ListBox1"), .caption = QStringLiteral("A Protocolar")});
    for (QListWidget *box : {ListBox2, ListBox3, ListBox1}) {
        // The lists only show: the buttons move the bulletins.
        box->setSelectionMode(QAbstractItemView::SingleSelection);
        // Clicks never change the current row, so the highlighted row is always the one the code
        // set: row 0, the next pair Incluir takes.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto *lists = new QGroupBox(this);
    lists->setObjectName(QStringLiteral("GroupBox1"));
    QGridLayout *listsLayout = viewRow();
    listsLayout->addWidget(makeLabel(QStringLiteral("Quantidade de Amostras por Protocolo:"), Edit1), 2, 0, 1, 2);
    listsLayout->addWidget(Edit1, 2, 2);
    lists->setLayout(listsLayout);

    DBGrid1 = makeField<vetra::ui::DbGrid>(QStringLiteral("DBGrid1"), QStringLiteral("Lista de boletins não protocolados"));
    DBGrid1->bind(*qproto);
    DBGrid1->setColumns({{QStringLiteral("numboletim"), QStringLiteral("Boletim")},
                         {QStringLiteral("dtcoleta"), QStringLiteral("Coleta")},
                         {QStringLiteral("dtentrega"), QStringLiteral("Entrega")},
                         {QStringLiteral("tipomat"), QStringLiteral("Tipo")}});
    // Each row is coloured by its own tipomat; null or unknown types get an invalid QColor.
    DBGrid1->setBackgroundHook([](int row, int, const Query &q) {
        return materialColour(q.value(row, q.fieldIndex(QStringLiteral("tipomat"))));
    });
    // The grid only shows the list; nothing on it is edited or chosen.
    DBGrid1->setEnabled(false);

    auto *top = new QGridLayout;
    top->addWidget(makeLabel(QStringLiteral("Digite a data de preivisão de entrega"), txtdata), 0, 0);
    top->addWidget(txtdata, 0, 1);
    top->addWidget(radiofiltro, 1, 0);
    top->addWidget(radiosoro, 1, 1);
    top->addWidget(btnvefificar, 0, 2);
    top->addWidget(btnincluir, 1, 2);
    top->addWidget(btngerar, 2, 2);
    auto *protocol = new QHBoxLayout;
    protocol->addWidget(makeLabel(QStringLiteral("Protocolo"), Edit2));
    protocol->addWidget(Edit2);
    protocol->addWidget(Button3);
    protocol->addWidget(Button2);
    protocol->addWidget(Button1);
    protocol->addStretch(1);
    protocol->addWidget(btnsair);

    auto *gridBox = new QGroupBox(QStringLiteral("Boletins não protocolados"), this);
    auto *gridLayout = new QVBoxLayout(gridBox);
    gridLayout->addWidget(DBGrid1);
    auto *legend = new QHBoxLayout;
    legend->addWidget(legendSwatch(gridBox, materialColour(0)));
    legend->addWidget(new QLabel(QStringLiteral("Papel Filtro"), gridBox));
    legend->addWidget(legendSwatch(gridBox, materialColour(1)));
    legend->addWidget(new QLabel(QStringLiteral("Soro"), gridBox));
    legend->addStretch(1);
    gridLayout->addLayout(legend);

    auto *middle = new QHBoxLayout;
    middle->addWidget(lists, 1);
    middle->addWidget(gridBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(protocol);
    // The material is chosen before the bulletins are listed; the grid, which only shows, comes last.
    vetra::ui::declareTabOrder({txtdata, radiofiltro, radiosoro, btnvefificar, btnincluir, btngerar});
    vetra::ui::declareTabOrder({Edit2, Button3, Button2, btnsair, DBGrid1});
    resize(900, 520);

    connect(radiofiltro, &QRadioButton::clicked, this, [this] { materialClick(); });
    connect(radiosoro, &QRadioButton::clicked, this, [this] { materialClick(); });
    connect(btnvefificar, &QPushButton::clicked, this, [this] { btnvefificarClick(); });
    connect(btnincluir, &QPushButton::clicked, this, [this] { btnincluirClick(); });
    connect(btngerar, &QPushButton::clicked, this, [this] { btngerarClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { actImprimirExecute(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::close);
    connect(actRelProtocolo, &QAction::triggered, this, [this] { actRelProtocoloExecute(); });
    // Runs once at construction so the lists get the filter-paper colour of the radio that starts
    // checked.
    materialClick();
}

Tfrmprotocolo::~Tfrmprotocolo() = default;

QColor Tfrmprotocolo::materialColour(const QVariant &tipomat)
{
    // Checked first because a null QVariant's toInt is 0 and would otherwise be painted as filter
    // paper.
    if (tipomat.isNull())
        return {};
    switch (tipomat.toInt()) {
    case 0:
        // Filter paper uses the application palette's tooltip base, soro the fixed
        // inactive-caption colour, and any other value an invalid colour.
        return QApplication::palette().color(QPalette::ToolTipBase);
    case 1:
        return inactiveCaption;
    default:
        return {};
    }
}

void Tfrmprotocolo::firstShown()
{
    FormShow();
}

void Tfrmprotocolo::FormShow()
{
    // District from vNridedis2 and inquiry from vNumInca2, both read through sessionInt.
    OlderProtocolLists::openUnprotocolled(*qproto, sessionInt(session().vNridedis2), sessionInt(session().vNumInca2));
}

int Tfrmprotocolo::material() const
{
    // 1 for soro and 0 for filter paper, the same codes materialColour and the grid's tipomat use.
    return radiosoro->isChecked() ? 1 : 0;
}

void Tfrmprotocolo::clearLists()
{
    clearViews();
    Edit1->clear();
    // The limit check in btnincluirClick starts again from zero together with the emptied lists.
    m_total = 0;
}

void Tfrmprotocolo::materialClick()
{
    // Bulletins verified or included for the other material are dropped. Only the two source lists
    // are recoloured; ListBox1 keeps its palette.
    clearLists();
    const QColor colour = materialColour(material());
    for (QListWidget *box : {ListBox2, ListBox3}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, colour);
        box->setPalette(p);
    }
}

void Tfrmprotocolo::btnvefificarClick()
{
    // The date is checked before anything is cleared, so a refusal leaves the current lists as
    // they were.
    if (txtdata->isBlank()) {
        refuse(txtdata, QStringLiteral("Digite a data de preivisão de entrega!"));
        return;
    }
    const QDate delivery = txtdata->date();
    // Clearing also empties ListBox1 and the total, so each verification restarts the selection.
    clearLists();
    // Pairs of bulletin number and sample count for the session district and inquiry, the date and
    // the chosen material.
    const QList<std::pair<QVariant, QVariant>> rows = OlderProtocolLists::samplesPerBulletin(
        m_db, sessionInt(session().vNridedis2), vetra::lab_intake::sessionInquiry(), delivery, material());
    if (rows.isEmpty()) {
        vetra::ui::messages().info(QStringLiteral("Não Existe Boletim para Protocolar"), this);
        return;
    }
    for (const auto &[bulletin, samples] : rows) {
        ListBox2->addItem(bulletin.toString());
        ListBox3->addItem(samples.toString());
    }
    // Both lists highlight row 0, the pair Incluir takes next.
    ListBox2->setCurrentRow(0);
    ListBox3->setCurrentRow(0);
}

void Tfrmprotocolo::btnincluirClick()
{
    if (ListBox2->count() == 0)
        return;
    // The first count always belongs to the first bulletin, because the two lists are filled, and
    // later emptied, row for row together.
    const qint64 count = ListBox3->item(0)->text().toLongLong();
    // On refusal nothing moves and the total stays as it was.
    if (!vetra::lab_intake::fitsOldestProtocol(m_total, count)) {
        vetra::ui::messages().info(olderMessage::oldestLimit, this);
        return;
    }
    m_total += count;
    ListBox1->addItem(ListBox2->item(0)->text());
    vetra::ui::showText(Edit1, QString::number(m_total));
    // takeItem only detaches the item, so it is deleted here; both lists lose row 0 to stay
    // aligned.
    delete ListBox2->takeItem(0);
    delete ListBox3->takeItem(0);
    ListBox2->setCurrentRow(0);
    ListBox3->setCurrentRow(0);
}

void Tfrmprotocolo::btngerarClick()
{
    if (ListBox1->count() == 0)
        return;
    vetra::lab_intake::OldestProtocolRequest request;
    request.numinca = vetra::lab_intake::sessionInquiry();
    request.district = sessionInt(session().vNridedis2);
    for (int i = 0; i < ListBox1->count(); ++i)
        request.bulletins << ListBox1->item(i)->text().toInt();
    request.user = session().userCode();
    request.date = QDate::currentDate();
    qint64 numproto = 0;
    try {
        numproto = vetra::lab_intake::generateOldestProtocol(m_db, request);
    } catch (const vetra::lab_intake::IntakeRefused &refusal) {
        vetra::ui::messages().info(refusal.message(), this);
        return;
    }
    vetra::ui::messages().info(olderMessage::generated.arg(numproto), this);
    vetra::ui::showText(Edit2, QString::number(numproto));
    // Reopening the grid drops the bulletins just protocolled; clearing afterwards empties the
    // selection and the total.
    FormShow();
    clearLists();
}

void Tfrmprotocolo::actImprimirExecute()
{
    // The printout runs the one print sequence for the number typed.
    vetra::lab_intake::protocolParts::printProtocol(Edit2->text(), this, Edit2);
}

void Tfrmprotocolo::Button2Click()
{
    vetra::lab_intake::protocolParts::openAdministration(this);
}

// Writes the delivery buffer for the protocol in Edit2 to the export folder and reads it back as
// the sheet's envelope rows, so the sheet shows what the file holds. It returns the file path, or
// an empty string when writing is refused, in which case no sheet is shown.
QString Tfrmprotocolo::Button1Click()
{
    const QString path = QDir(vetra::os::exportFolder()).filePath(vetra::lab_intake::deliveryBufferName);
    // The folder is made before writing; the path is only composed above.
    vetra::os::makeOwnerOnlyFolder(vetra::os::exportFolder());
    const QVariant numinca = vetra::lab_intake::sessionInquiry();
    const int numproto = vetra::ui::toInt(Edit2);
    const int district = sessionInt(session().vNridedis2);
    const auto bulletins = vetra::lab_intake::protocolBulletins(m_db, numinca, numproto, district);
    try {
        vetra::lab_intake::writeDeliveryBuffer(path, bulletins);
    } catch (const vetra::lab_intake::IntakeRefused &refusal) {
        vetra::ui::messages().error(refusal.message(), this);
        return {};
    }

    TfrmRelatUL0001::Sheet sheet;
    sheet.numproto = numproto;
    sheet.district = district;
    sheet.envelopes = vetra::lab_intake::readDeliveryBuffer(path);
    // The sample total comes from the bulletins' codes, not from the buffer rows read back.
    for (const auto &b : bulletins)
        sheet.samples += b.codes.size();
    // When no dates are found, both stay null and the sheet prints them blank.
    if (const auto dates = OlderProtocolLists::sheetDates(m_db, numinca, numproto, district)) {
        sheet.protocolDate = dates->first;
        sheet.delivery = dates->second;
    }
    // Shown modally; the path is returned only after the preview closes.
    TfrmRelatUL0001 preview(sheet, this);
    preview.exec();
    return path;
}

void Tfrmprotocolo::actRelProtocoloExecute()
{
    if (Edit2->text().trimmed().isEmpty()) {
        refuse(Edit2, QStringLiteral("Digite o número do protocolo ou do boletim!"));
        return;
    }
    const int numproto = vetra::ui::toInt(Edit2);
    // District comes from sessionDistrict and inquiry from vNumInca3, not the vNridedis2 and
    // sessionInquiry values used by the other actions.
    const int district = vetra::lab_intake::sessionDistrict();
    const auto bulletins =
        vetra::lab_intake::protocolBulletins(m_db, sessionInt(session().vNumInca3), numproto, district);
    // A protocol with no bulletins is refused in the field, so no empty report is ever previewed.
    if (bulletins.isEmpty()) {
        refuse(Edit2, QStringLiteral("Não foi encontrado nenhum registro!"));
        return;
    }
    TfrmRelProtocolo preview(numproto, district, bulletins, this);
    preview.exec();
}
