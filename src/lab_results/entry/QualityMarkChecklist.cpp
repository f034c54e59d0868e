/*
 * Shows the catalogue's quality marks as checkable items that run left to right and wrap, each
 * holding its mark id under Qt::UserRole. fill and setMarks change ticks with m_filling raised, so
 * itemChanged takes those changes as the list's own and stays silent. A tick or untick by the user
 * emits changedByUser, and a tick then runs keepNdnExclusive with row 0 as NDN, asking the user
 * which side stays.
 */
#include "lab_results/entry/QualityMarkChecklist.h"

#include "lab_results/entry/QualityMarks.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

namespace vetra::lab_results::entry {

QualityMarkChecklist::QualityMarkChecklist(QWidget *parent)
    : QListWidget(parent)
{
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setMaximumHeight(70);
    // Only focus arriving from outside the list's own popup moves the cursor to the first mark; an
    // empty list keeps no current row.
    vetra::ui::FieldHooks::of(this).onFocusIn(this, [this] {
        if (count() > 0)
            setCurrentRow(0);
    }, vetra::ui::FieldHooks::FocusChange::NotOwnPopup);
    connect(this, &QListWidget::itemChanged, this, &QualityMarkChecklist::itemChanged);
}

void QualityMarkChecklist::fill(const QList<Choice> &marks)
{
    // The items added and unticked below reach itemChanged as the list's own changes, not the
    // user's.
    m_filling = true;
    clear();
    for (const Choice &mark : marks) {
        auto *item = new QListWidgetItem(mark.text, this);
        item->setData(Qt::UserRole, mark.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
}

void QualityMarkChecklist::setMarks(const QList<int> &marks)
{
    m_filling = true;
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(marks.contains(item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

QList<int> QualityMarkChecklist::marks() const
{
    QList<int> ticked;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            ticked << item(i)->data(Qt::UserRole).toInt();
    return ticked;
}

void QualityMarkChecklist::itemChanged(QListWidgetItem *changed)
{
    if (m_filling || !changed)
        return;
    emit changedByUser();
    if (changed->checkState() != Qt::Checked)
        return;
    // Row 0 is taken as NDN, so the marks must be filled NDN first. Each tick keepNdnExclusive
    // undoes goes through setCheckState and back into itemChanged, where m_filling, raised just
    // below, stops a second round.
    const QualityMarkList list{count(), 0, [this](int i) { return item(i)->checkState() == Qt::Checked; },
                               [this](int i, bool on) { item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }};
    m_filling = true;
    keepNdnExclusive(list, row(changed), [this](bool ndnTicked) {
        return vetra::ui::messages().confirm(ndnTicked ? entryMessage::ndnExcludesOthers : entryMessage::otherExcludesNdn,
                                             window(), {}, QMessageBox::Yes);
    });
    m_filling = false;
}

} // namespace vetra::lab_results::entry
