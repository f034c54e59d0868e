/*
 * Shows how a district's samples move through three stages as three trees: not yet received by the
 * laboratory, in the laboratory, and released. The user picks a district and a collection month
 * and presses OK. BitBtn1Click settles m_district and m_month, and fillTree reads each stage
 * through trackingTree with the shared filter, rebuilding its tree as root, protocols, bulletins
 * and samples. Sample nodes carry their district, bulletin and sample code in item roles, so the
 * context menu on any tree can look up the dog's name and open TfrmTramiteDadosAnimal. Icons are
 * drawn by drawImage and cached per screen by image.
 */
#include "lab_intake/tracking/TfrmLabMovimentacaoAmostra.h"

#include "framework/Session.h"
#include "lab_intake/IntakeSession.h"
#include "lab_intake/tracking/TfrmTramiteDadosAnimal.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using vetra::framework::session;
using vetra::lab_intake::TrackedProtocol;
using vetra::lab_intake::TrackingStage;

namespace {

// Roles on sample nodes, set in fillTree and read back in Mostraranimal1Click to look up the dog.
constexpr int districtRole = Qt::UserRole + 3;
constexpr int bulletinRole = Qt::UserRole + 4;
constexpr int sampleRole = Qt::UserRole + 5;

// The form's image list: the images the trees and the legend use, by number.
QIcon drawImage(int index)
{
    // Any index without a colour here is filled black.
    static const QHash<int, QColor> colours{{1, QColor(0x3b, 0x6e, 0xa8)}, {2, QColor(0x9a, 0x9a, 0x9a)},
                                            {10, QColor(0x2f, 0x2f, 0x2f)}, {11, QColor(0xd8, 0xd8, 0xd8)},
                                            {12, QColor(0xc6, 0x28, 0x28)}, {14, QColor(0xf2, 0xb7, 0x05)},
                                            {15, QColor(0x2e, 0x9d, 0x4a)}};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours.value(index, Qt::black));
    painter.setPen(Qt::black);
    // Indexes 1 and 10, the bulletin and root images, are drawn as squares; every other index is
    // drawn as a circle.
    if (index == 1 || index == 10)
        painter.drawRect(2, 2, 11, 11);
    else
        painter.drawEllipse(2, 2, 11, 11);
    painter.end();
    return QIcon(pixmap);
}

QTreeWidgetItem *trackingNode(const QString &text, TfrmLabMovimentacaoAmostra::NodeKind kind, int imageIndex, const QIcon &icon)
{
    // A negative imageIndex, as on protocol nodes, gives no icon. The index is still stored under
    // imageRole beside the node kind.
    return vetra::framework::MasterDetailView::node(
        text, imageIndex >= 0 ? icon : QIcon(),
        {{TfrmLabMovimentacaoAmostra::kindRole, int(kind)}, {TfrmLabMovimentacaoAmostra::imageRole, imageIndex}});
}

} // namespace

TfrmLabMovimentacaoAmostra::TfrmLabMovimentacaoAmostra(QWidget *parent)
    : MasterDetailView(parent)
{
    setObjectName(QStringLiteral("frmLabMovimentacaoAmostra"));
    setWindowTitle(QStringLiteral("037 - Tramite de Amostra"));
    setProperty("Tag", formNumber);

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(districtItems());
    // No district shows until FormShow chooses the user's own.
    cbbDistrito->setCurrentIndex(-1);
    // activated fires only on a choice the user makes, so the selection made in code in FormShow
    // calls cbbDistritoClick itself.
    connect(cbbDistrito, &QComboBox::activated, this, &TfrmLabMovimentacaoAmostra::cbbDistritoClick);
    cbbMesColeta = makeField<QComboBox>(QStringLiteral("cbbMesColeta"));
    // Entries 01 to 12 are months and 13 stands for every month; BitBtn1Click reads only the first
    // two characters.
    cbbMesColeta->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                            QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
                            QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                            QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro"),
                            QStringLiteral("13 - Tudo        ")});
    // While nothing is chosen, BitBtn1Click leaves the month filter as it was.
    cbbMesColeta->setCurrentIndex(-1);

    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmLabMovimentacaoAmostra::BitBtn1Click);
    actFechar = new QAction(QStringLiteral("&Fechar"), this);
    actFechar->setObjectName(QStringLiteral("actFechar"));
    connect(actFechar, &QAction::triggered, this, &QDialog::reject);
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), actFechar->text());
    // The close button and the action share one path to reject.
    connect(BitBtn2, &QPushButton::clicked, actFechar, &QAction::trigger);

    // Two trees bear the same caption: each is named for the stage it shows.
    const auto stageTree = [this](const QString &name, const QString &caption, const QString &accessibleName) {
        QTreeWidget *made = addTree({.name = name, .caption = caption, .accessibleName = accessibleName});
        // The custom policy makes each tree emit customContextMenuRequested, which popupOn
        // handles.
        made->setContextMenuPolicy(Qt::CustomContextMenu);
        return made;
    };
    tvwDistrito = stageTree(QStringLiteral("tvwDistrito"), QStringLiteral("Distrito Sanitário"),
                            QStringLiteral("Distrito Sanitário: protocolos não recebidos pelo laboratório"));
    tvwLaboratorio = stageTree(QStringLiteral("tvwLaboratorio"), QStringLiteral("Laboratório"), QStringLiteral("Laboratório"));
    tvwDistrito2 = stageTree(QStringLiteral("tvwDistrito2"), QStringLiteral("Distrito Sanitário"),
                             QStringLiteral("Distrito Sanitário: resultados liberados"));
    // Until a tree is clicked or right-clicked, the menu acts on the laboratory tree.
    m_popupTree = tvwLaboratorio;
    connect(tvwLaboratorio, &QTreeWidget::itemClicked, this, &TfrmLabMovimentacaoAmostra::tvwLaboratorioClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Mostraranimal1 = PopupMenu1->addAction(QStringLiteral("Mostrar animal: "));
    Mostraranimal1->setObjectName(QStringLiteral("Mostraranimal1"));
    connect(Mostraranimal1, &QAction::triggered, this, &TfrmLabMovimentacaoAmostra::Mostraranimal1Click);
    for (QTreeWidget *tree : {tvwDistrito, tvwLaboratorio, tvwDistrito2})
        connect(tree, &QWidget::customContextMenuRequested, this, [this, tree](const QPoint &pos) { popupOn(tree, pos); });

    pgbPrincipal = new QProgressBar(this);
    pgbPrincipal->setObjectName(QStringLiteral("pgbPrincipal"));
    pgbPrincipal->setAccessibleName(QStringLiteral("Progresso"));
    // A range of 0 to 0 shows Qt's busy indicator until fillTree gives the released stage a real
    // range.
    pgbPrincipal->setRange(0, 0);
    pgbPrincipal->setValue(0);
    pgbPrincipal->setTextVisible(false);

    // The legend: the trees' images; its buttons do nothing.
    auto *legend = new QHBoxLayout;
    const auto legendButton = [&](QAction *&action, const char *name, const QString &caption, int imageIndex) {
        action = new QAction(image(imageIndex), caption, this);
        action->setObjectName(QString::fromLatin1(name));
        auto *button = new QToolButton(this);
        // The button name derives from the action's: actAmostra gives btnAmostra, dropping the
        // three-letter prefix.
        button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(name).mid(3));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        legend->addWidget(button);
    };
    // These image numbers are the ones drawImage draws and fillTree gives samples, so the legend
    // matches the tree icons.
    legendButton(actAmostra, "actAmostra", QStringLiteral("Amostra"), 2);
    legendButton(actNE, "actNE", QStringLiteral("Não Reagente"), 11);
    legendButton(actIN_MO, "actIN_MO", QStringLiteral("IN / MO"), 14);
    legendButton(actPO, "actPO", QStringLiteral("Positivo"), 12);
    legendButton(actOutros, "actOutros", QStringLiteral("Outros"), 15);
    legend->addStretch(1);

    auto *filters = new QHBoxLayout;
    filters->addWidget(makeLabel(QStringLiteral("&Distrito:"), cbbDistrito));
    filters->addWidget(cbbDistrito, 1);
    filters->addWidget(makeLabel(QStringLiteral("&Mês da coleta:"), cbbMesColeta));
    filters->addWidget(cbbMesColeta);
    filters->addWidget(BitBtn1);
    filters->addStretch(1);
    filters->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(viewRow(), 1);
    layout->addWidget(pgbPrincipal);
    layout->addLayout(legend);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    resize(1000, 600);
}

QStringList TfrmLabMovimentacaoAmostra::districtItems()
{
    // The CCZ entry takes index 0, ahead of the district items.
    QStringList items{QStringLiteral("0000 - CCZ")};
    for (const QString &item : vetra::registers::HealthDistricts::items())
        items << item.left(4) + QStringLiteral(" - D.S. ") + item.section(QStringLiteral(" - D. S. "), 1);
    return items;
}

QString TfrmLabMovimentacaoAmostra::rootLabel(int numdistrito)
{
    // 0 gives the CCZ label. A whole thousand maps to the list entry at numdistrito / 1000, so
    // 3000 gives items.at(3). Any other value, such as 3500 or one past the list, shows as the
    // bare number, e.g. "3500 : ".
    if (numdistrito == 0)
        return QStringLiteral("0000 - CCZ :");
    const QStringList items = districtItems();
    const int index = numdistrito / 1000;
    if (numdistrito % 1000 == 0 && index >= 1 && index < items.size())
        return items.at(index) + QStringLiteral(" : ");
    return QString::number(numdistrito) + QStringLiteral(" : ");
}

QIcon TfrmLabMovimentacaoAmostra::image(int index)
{
    // Drawn once per screen; the nodes share them.
    auto at = m_images.find(index);
    if (at == m_images.end())
        at = m_images.insert(index, drawImage(index));
    return *at;
}

void TfrmLabMovimentacaoAmostra::firstShown()
{
    FormShow();
}

bool TfrmLabMovimentacaoAmostra::districtUser() const
{
    // Any session region whose first four characters are not 0000 counts as a district user.
    return session().vRegional.left(4) != QLatin1String("0000");
}

void TfrmLabMovimentacaoAmostra::FormShow()
{
    setWindowTitle(QStringLiteral("037 - Tramite de amostra."));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
    // Each showing starts with no month filter.
    m_month.reset();
    // The list shows the user's own district; a district user cannot leave it.
    const int own = session().vRegional.left(1).toInt() * 1000;
    cbbDistrito->setCurrentIndex(own / 1000);
    cbbDistrito->setEnabled(!districtUser());
    // This sets m_district for the selection just made; the trees stay empty until OK is pressed.
    cbbDistritoClick();
}

void TfrmLabMovimentacaoAmostra::cbbDistritoClick()
{
    // A district user's trees are read for its own district, whatever the list shows.
    const QString source = districtUser() ? session().vRegional : cbbDistrito->currentText();
    // Only the first character is read, times 1000, so "2000 - D.S. ..." gives 2000.
    m_district = source.left(1).toInt() * 1000;
}

vetra::lab_intake::TrackingFilter TfrmLabMovimentacaoAmostra::filter() const
{
    // All three stages share this filter, so every tree uses the same inquiry, district and month.
    return {vetra::lab_intake::inquiryNumber(), m_district, m_month};
}

void TfrmLabMovimentacaoAmostra::BitBtn1Click()
{
    // The district is re-read first, in case the list changed since it was last activated.
    cbbDistritoClick();
    const QString month = cbbMesColeta->currentText().left(2);
    // 13 clears the month, and an empty text (no month chosen) keeps the previous m_month. Any
    // other month is combined with the inquiry's reference year, read from the database on each
    // press.
    if (month == QLatin1String("13")) {
        m_month.reset();
    } else if (!month.isEmpty()) {
        const QString year =
            vetra::lab_intake::inquiryReferenceYear(vetra::db::mainConnection(), vetra::lab_intake::inquiryNumber());
        m_month = vetra::lab_intake::collectionMonth(year, month.toInt());
    }
    // Each stage is read afresh from the database in this order; the progress bar moves only
    // during the last one.
    actDistritoExecute();
    actLaboratorioExecute();
    actDistrito2Execute();
}

QTreeWidgetItem *TfrmLabMovimentacaoAmostra::addRoot(QTreeWidget *tree)
{
    // Clearing drops every node of the previous fill, so a tree never mixes the results of two
    // queries.
    tree->clear();
    // The root is labelled by rootLabel for the filter's district and drawn with square image 10.
    QTreeWidgetItem *root = trackingNode(rootLabel(m_district), NodeKind::District, 10, image(10));
    tree->addTopLevelItem(root);
    return root;
}

void TfrmLabMovimentacaoAmostra::fillTree(QTreeWidget *tree, TrackingStage stage)
{
    QTreeWidgetItem *root = addRoot(tree);
    const QList<TrackedProtocol> protocols =
        vetra::lab_intake::trackingTree(vetra::db::mainConnection(), stage, filter());
    const bool released = stage == TrackingStage::Released;
    // Only the released stage drives the progress bar, whose range becomes the protocol count;
    // e.g. 40 protocols step the value from 1 to 40.
    if (released) {
        pgbPrincipal->setRange(0, int(protocols.size()));
        pgbPrincipal->setValue(0);
    }
    for (qsizetype p = 0; p < protocols.size(); ++p) {
        const TrackedProtocol &protocol = protocols.at(p);
        // Protocol nodes get -1, so they carry no icon.
        QTreeWidgetItem *protocolNode = trackingNode(QStringLiteral("Prot.: ") + QString::number(protocol.numproto), NodeKind::Protocol, -1, {});
        QList<QTreeWidgetItem *> bulletins;
        for (const auto &bulletin : protocol.bulletins) {
            QTreeWidgetItem *bulletinNode =
                trackingNode(QStringLiteral("Bolet.: ") + QString::number(bulletin.numboletim), NodeKind::Bulletin, 1, image(1));
            QList<QTreeWidgetItem *> samples;
            for (const auto &sample : bulletin.samples) {
                // Released samples take the image for their result; samples in the other stages
                // take the plain sample image 2.
                const int imageIndex = released ? vetra::lab_intake::resultImage(sample.resultamostra) : 2;
                QTreeWidgetItem *sampleNode = trackingNode(vetra::lab_intake::trackedSampleText(sample, released), NodeKind::Sample,
                                                   imageIndex, image(imageIndex));
                // The sample's own keys are stored here, so Mostraranimal1Click need not parse the
                // node text.
                sampleNode->setData(0, districtRole, sample.numdistrito);
                sampleNode->setData(0, bulletinRole, sample.numboletim);
                sampleNode->setData(0, sampleRole, sample.codamostra);
                samples << sampleNode;
            }
            // Children are gathered first and added in one call per parent.
            bulletinNode->addChildren(samples);
            bulletins << bulletinNode;
        }
        protocolNode->addChildren(bulletins);
        root->addChild(protocolNode);
        if (released) {
            pgbPrincipal->setValue(int(p + 1));
            // repaint draws the bar at once, since the loop does not return to the event loop.
            pgbPrincipal->repaint();
        }
    }
    // The value goes back to 0 after the last protocol.
    if (released)
        pgbPrincipal->setValue(0);
    // Only the root is expanded; protocol nodes stay collapsed until opened.
    tree->expandItem(root);
}

void TfrmLabMovimentacaoAmostra::actDistritoExecute()
{
    fillTree(tvwDistrito, TrackingStage::NotReceived);
}

void TfrmLabMovimentacaoAmostra::actLaboratorioExecute()
{
    fillTree(tvwLaboratorio, TrackingStage::InLaboratory);
}

void TfrmLabMovimentacaoAmostra::actDistrito2Execute()
{
    fillTree(tvwDistrito2, TrackingStage::Released);
}

void TfrmLabMovimentacaoAmostra::tvwLaboratorioClick()
{
    // A left click makes the laboratory tree the menu's target; the other trees become the target
    // only through a right click.
    m_popupTree = tvwLaboratorio;
}

void TfrmLabMovimentacaoAmostra::popupOn(QTreeWidget *tree, const QPoint &pos)
{
    m_popupTree = tree;
    // Selecting the item under the cursor makes it the current item that Mostraranimal1Click
    // reads. A click on empty space leaves the previous current item.
    if (QTreeWidgetItem *item = tree->itemAt(pos))
        tree->setCurrentItem(item);
    // pos arrives in viewport coordinates, hence the mapping through the viewport.
    PopupMenu1->popup(tree->viewport()->mapToGlobal(pos));
}

void TfrmLabMovimentacaoAmostra::Mostraranimal1Click()
{
    QTreeWidgetItem *item = m_popupTree ? m_popupTree->currentItem() : nullptr;
    // Only a leaf of kind Sample qualifies; the root, protocols and bulletins get the same
    // refusal.
    if (!item || item->childCount() > 0 || NodeKind(item->data(0, kindRole).toInt()) != NodeKind::Sample) {
        refuse(m_popupTree, QStringLiteral("Selecione um animal."));
        return;
    }
    const QString code = item->data(0, sampleRole).toString();
    // The lookup uses the keys stored on the node together with the current inquiry.
    const std::optional<QString> dog = vetra::lab_intake::trackedDogName(
        vetra::db::mainConnection(), vetra::lab_intake::inquiryNumber(), item->data(0, districtRole).toInt(),
        item->data(0, bulletinRole).toInt(), code);
    // A lookup that finds no name is treated like a wrong selection.
    if (!dog) {
        refuse(m_popupTree, QStringLiteral("Selecione um animal."));
        return;
    }
    auto *window = new TfrmTramiteDadosAnimal(this);
    // The window is modeless and deletes itself on close, and each use of the menu opens a new
    // one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->addAnimal(*dog, code);
    window->show();
}
