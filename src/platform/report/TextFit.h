#pragma once
// Texts placed where a report says may be wider than their room (our fonts are wider than the
// ones the reports were drawn for): fitting keeps each text off its neighbours on the same line
// and inside the printable area, and checking tells whether a page model does.

#include "platform/report/PageModel.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace vetra::report {

// The least room between two texts on one line, mm: about a space, so a label never touches the
// value after it.
inline constexpr double kTextGap = 1.0;
// The smallest a text is drawn, as a share of its own size; a text still too wide is elided.
inline constexpr double kSmallestTextScale = 0.7;

// The paper inside the page layout's margins, mm: where texts may be drawn.
QRectF printableArea(const PageModel &model);

// The box a text item's lines take on the paper, mm: its drawn box once fitted, else where its
// text falls in its rectangle by its alignment. Empty for an item that draws nothing.
QRectF textBox(const PageItem &item);

// Two texts are on one line when their boxes share more than half the height of the lower one.
bool onOneLine(const QRectF &a, const QRectF &b);

// Fits every text of the model, keeping the positions the report gives wherever it can. A text
// keeps its font while it stays kTextGap off the texts beside it on its line and inside the
// printable area; otherwise it is drawn smaller, down to kSmallestTextScale of its size, and
// below that elided at the right; a text is never drawn as nothing or as its ellipsis alone.
// The side of a text the report anchors (the left of a left-aligned text, the right of a
// right-aligned one, the middle of a centred one) stays put; a text moves only when that anchor
// itself lies outside the printable area or its room.
// Of two texts that would meet, the one anchored left is the left one, however far either runs.
// The one running out of its own rectangle gives way to the one inside its own: a label wider
// than its rectangle shrinks before the value that starts where the rectangle ends. When both
// run out of their rectangles they meet halfway between the two; when neither does, the one
// whose free side faces the other gives way (a left-aligned label before its value). Giving way
// stops where a text would no longer be whole at the smallest size, as long as the other can
// stay whole too; where both cannot, the longer gives way to the shorter, though never past its
// own anchor (two long texts side by side each keep their own start). A picture on the line
// (a logo) is a neighbour that never gives way, and so is a box drawn as a frame (one to be
// written in by hand) unless the text stands in it (its anchor lies within the box's width); a
// box thinner than a millimetre is a rule, and rules and lines are no neighbours. The model keeps
// every item's full text; what is drawn is in the item's drawn font, text and box.
//
// Where the logging category "vetra.report.textfit" is enabled for debug messages (test
// programs enable it), each fitted model is checked (textCollisions()) and every collision or
// lost value reported as a warning of that category.
void fitTexts(PageModel &model);

// What TextCollision::other holds when the item meets no other item.
inline constexpr int kPastTheArea = -1;
inline constexpr int kDrawnAsNothing = -2;

// Where texts meet, leave the printable area or lose their value: other is kPastTheArea when the
// item leaves the printable area, kDrawnAsNothing when a line of its value is drawn as nothing or
// as its ellipsis alone, else the index of the text, picture or frame on the same line that the
// item comes nearer than kTextGap to (a frame the text stands in excepted).
struct TextCollision
{
    int page = 0;
    int item = 0;
    int other = kPastTheArea;
};

// Every collision of the model's drawn texts (of their texts where not fitted), checked against
// textBox(), onOneLine() and printableArea() only, and every fitted text drawn without its value.
QList<TextCollision> textCollisions(const PageModel &model);

// "page 2: "Seman. Epid.:" comes nearer than 1 mm to "SE 11/2026"" (or "to a picture", "to a
// box"), "... runs past the printable area", or "page 1: "DPP" is drawn as """.
QString describe(const PageModel &model, const TextCollision &collision);

} // namespace vetra::report
