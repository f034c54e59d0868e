#pragma once
// The order Tab walks a window's controls, as on the platform the screens come from: the order
// a screen declares where its description lists the controls in tab order, otherwise reading
// order, buttons last. A Screen applies it when it first shows, and again when its controls move
// (one shown or hidden, a page behind a tab first shown); a screen never chains its controls itself.
//
// Reading order: top to bottom, then left to right, rows told apart with a tolerance of half a
// line; a group box, a frame and a stacked page count as one block placed where they stand, and
// their controls follow one another in reading order inside it (the pages of a stack in their
// index order). The window's command buttons (push buttons laid out in a row or column of their
// own, and the buttons of tool bars) come after every other control, in reading order among
// themselves; a push button laid out in one line with fields (a look-up beside its field, the
// search button of a filter line) keeps its place. A hidden control waits at the end of its block
// until it shows.
// A widget that hands its focus to a proxy is reached as the proxy, in the proxy's place.
//
// Tab never stops on a control that cannot be seen: one hidden (itself or a container of it), or
// laid out without a size. The walk goes on to the next control that can take the focus, so a
// ring never sticks on such a control; a tab widget's bar hidden while its widget shows (one
// page, the bar hidden automatically) takes no focus while it stays hidden.

#include <QList>

class QTableView;
class QWidget;

namespace vetra::ui {

// Declares that Tab walks widgets one after another in this order (a group or container stands
// for its controls), from the place reading order gives the earliest of them; controls not named
// keep reading order. A widget may be declared before it is placed in its window; null entries
// are skipped. Declaring again from the same first widget replaces the former declaration.
void declareTabOrder(const QList<QWidget *> &widgets);

// The sequences declared for controls of window, in the order they were declared.
QList<QList<QWidget *>> declaredTabOrders(QWidget *window);

// Every Tab stop of window (visible or not, enabled or not), in the order described above.
QList<QWidget *> tabOrder(QWidget *window);

// Chains window's Tab stops in tabOrder(window), and again whenever its layout is redone and
// when a page of a stack first shows. Tab leaves its memos as it leaves any field, and a table
// that walks its cells with Tab from its last cell (Shift+Tab from its first).
void applyTabOrder(QWidget *window);

// Moves the focus of window to the next (or previous) control Tab stops on, from the control that
// has the focus there (from the window's start when none has). False when there is none.
// A Screen's Tab, Shift+Tab and focus moves go through here.
bool focusNextTabStop(QWidget *window, bool next);

// Whether Tab (next) or Shift+Tab leaves table, which walks its cells with them: it is on its
// last cell (its first, backwards) or on none.
bool tableTabEnds(QTableView *table, bool next);

// Whether widget is one of the window's command buttons, those Tab reaches after the other controls.
bool isTabButton(const QWidget *widget);

} // namespace vetra::ui
