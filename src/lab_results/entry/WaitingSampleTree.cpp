/*
 * Builds and walks the tree of samples waiting for a result. fill turns a flat list into district,
 * laboratory code, bulletin and sample nodes, opening a new node only when that level's key
 * differs from the previous sample's, so the grouping relies on the list's order. Each node keeps
 * its kind, and a sample node also its sample code, in item data roles that kindOf and codeOf read
 * back. sampleNode finds a sample by code, and following steps through the whole tree depth first.
 */
#include "lab_results/entry/WaitingSampleTree.h"

#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace vetra::lab_results::entry {

namespace {

// Data roles on column 0: the node's Kind, and the sample code on sample nodes only.
constexpr int kindRole = Qt::UserRole;
constexpr int codeRole = Qt::UserRole + 1;

QTreeWidgetItem *makeNode(QTreeWidgetItem *parent, const QString &text, WaitingSampleTree::Kind kind)
{
    // Without a parent the item is top-level but not yet in the widget; fill adds the districts at
    // the end.
    auto *item = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(QStringList{text});
    item->setData(0, kindRole, kind);
    return item;
}

} // namespace

WaitingSampleTree::WaitingSampleTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
}

void WaitingSampleTree::fill(const QList<WaitingSample> &samples)
{
    const QIcon bulletinIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon sampleIcon = style()->standardIcon(QStyle::SP_FileIcon);
    clear();
    QList<QTreeWidgetItem *> districts;
    QTreeWidgetItem *district = nullptr;
    QTreeWidgetItem *code = nullptr;
    QTreeWidgetItem *bulletin = nullptr;
    int lastDistrict = -1;
    QString lastCode;
    int lastBulletin = -1;
    for (const auto &s : samples) {
        // Runs, not sorting: districts 1, 2, 1 in that order give three district nodes. Resetting
        // code forces a new code node under each new district, even when the laboratory code
        // repeats.
        if (!district || s.numdistrito != lastDistrict) {
            district = makeNode(nullptr, QStringLiteral("Distrito: ") + s.districtDescription.mid(13), DistrictNode);
            districts << district;
            lastDistrict = s.numdistrito;
            code = nullptr;
        }
        if (!code || s.codlab != lastCode) {
            code = makeNode(district, QStringLiteral("Cód. laboratório: ") + s.codlab, CodeNode);
            lastCode = s.codlab;
            bulletin = nullptr;
        }
        // A bulletin number seen under a new code still opens a new node, because bulletin was
        // reset to null.
        if (!bulletin || s.numboletim != lastBulletin) {
            bulletin = makeNode(code, QStringLiteral("Boletim:") + QString::number(s.numboletim), BulletinNode);
            bulletin->setIcon(0, bulletinIcon);
            lastBulletin = s.numboletim;
        }
        auto *sample = makeNode(bulletin, s.codamostra + QStringLiteral(" - ") + s.nomecao, SampleNode);
        sample->setData(0, codeRole, s.codamostra);
        sample->setIcon(0, sampleIcon);
    }
    // The districts are added in one call, after their whole subtrees are built.
    addTopLevelItems(districts);
}

WaitingSampleTree::Kind WaitingSampleTree::kindOf(const QTreeWidgetItem *node)
{
    return Kind(node->data(0, kindRole).toInt());
}

QString WaitingSampleTree::codeOf(const QTreeWidgetItem *node)
{
    return node->data(0, codeRole).toString();
}

QTreeWidgetItem *WaitingSampleTree::sampleNode(const QString &codamostra) const
{
    // Both sides are trimmed, so a stored "A12 " matches "A12". The first match in depth-first
    // order wins.
    const QString code = codamostra.trimmed();
    for (QTreeWidgetItemIterator it(const_cast<WaitingSampleTree *>(this)); *it; ++it)
        if (kindOf(*it) == SampleNode && codeOf(*it).trimmed() == code)
            return *it;
    return nullptr;
}

QTreeWidgetItem *WaitingSampleTree::following(QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    if (node->childCount() > 0)
        return node->child(0);
    // With no next sibling, it climbs and tries the parent's next sibling; past the last top-level
    // node it returns null.
    while (node) {
        QTreeWidgetItem *parent = node->parent();
        // Top-level nodes have no parent, so their position comes from the tree widget.
        const int index = parent ? parent->indexOfChild(node) : node->treeWidget()->indexOfTopLevelItem(node);
        const int siblings = parent ? parent->childCount() : node->treeWidget()->topLevelItemCount();
        if (index + 1 < siblings)
            return parent ? parent->child(index + 1) : node->treeWidget()->topLevelItem(index + 1);
        node = parent;
    }
    return nullptr;
}

} // namespace vetra::lab_results::entry
