#pragma once
// The catalogue's sample-quality marks as a list of ticks, NDN first: NDN and the defects exclude
// each other once the user confirms it. Entering the list puts the cursor on its first mark.

#include "lab_results/records/results/ResultEntry.h"

#include <QListWidget>

namespace vetra::lab_results::entry {

class QualityMarkChecklist : public QListWidget
{
    Q_OBJECT

public:
    explicit QualityMarkChecklist(QWidget *parent = nullptr);

    // The catalogue's marks, none ticked.
    void fill(const QList<Choice> &marks);
    // The marks ticked, by id.
    void setMarks(const QList<int> &marks);
    QList<int> marks() const;

signals:
    // The user ticked or unticked a mark.
    void changedByUser();

private:
    void itemChanged(QListWidgetItem *item);

    bool m_filling = false; // ticks set by the list, not by the user
};

} // namespace vetra::lab_results::entry
