/*
 * Starts a new row on an action-list screen. It drops pending edits, reopens the list with no
 * rows, inserts, shows the first page and focuses the given field.
 */
#include "registers/NewRowOnEmptyList.h"

#include "platform/db/Query.h"
#include "framework/ActionListScreen.h"

#include <QTabWidget>

namespace vetra::registers {

void NewRowOnEmptyList::start(vetra::framework::ActionListScreen &screen, QWidget *focus)
{
    screen.qryPrincipal().cancel();
    screen.reopenEmpty();
    screen.qryPrincipal().insert();
    screen.pageControl()->setCurrentIndex(0);
    // The focus field is optional; with null the focus stays where it is.
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

} // namespace vetra::registers
