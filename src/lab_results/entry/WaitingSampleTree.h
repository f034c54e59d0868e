#pragma once
// The received samples of the inquiry still waiting for their result, as a district / laboratory
// code / bulletin / sample tree in the order of the queue.

#include "lab_results/records/results/ResultEntry.h"

#include <QTreeWidget>

namespace vetra::lab_results::entry {

class WaitingSampleTree : public QTreeWidget
{
    Q_OBJECT

public:
    // Kinds of node, kept in the node's data.
    enum Kind { DistrictNode = 1, CodeNode, BulletinNode, SampleNode };

    explicit WaitingSampleTree(QWidget *parent = nullptr);

    void fill(const QList<WaitingSample> &samples);
    static Kind kindOf(const QTreeWidgetItem *node);
    // The sample code of a sample node.
    static QString codeOf(const QTreeWidgetItem *node);
    QTreeWidgetItem *sampleNode(const QString &codamostra) const;
    // The node after node in the tree's full order (children first), or none.
    static QTreeWidgetItem *following(QTreeWidgetItem *node);
};

} // namespace vetra::lab_results::entry
