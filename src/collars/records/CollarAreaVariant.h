#pragma once
// The census-with-collar ("CC") and collar-exchange ("TC") area registers are twins: the same
// columns, keyed by inquiry, district and a number within both, listed and checked alike. What
// sets them apart is described here once, one value per register.

#include <QString>

namespace vetra::collars {

struct CollarAreaVariant
{
    int formNumber;
    QString table;
    // The area's number within its inquiry and district.
    QString numberColumn;
    // The caption until the screen is shown, and the one it shows followed by the user's name.
    QString designCaption;
    QString shownCaption;
    // The bulletin category (zk740041.catboletim) whose bulletins name these areas in
    // RaioCensitario, and the refusal of a delete while one does.
    QString bulletinCategory;
    QString usedMessage;
    bool enterMovesFocus;
    // Entering the grid page lists the user's own district again.
    bool gridPageRereadsList;
    // The tool bar's actions take their enabled state from the main query.
    bool actionsFollowQuery;
    QString descricaoTitle;

    // Form 642, "CC - Censitario + Coleira".
    static const CollarAreaVariant &censusWithCollar();
    // Form 643, "TC - Troca de coleira".
    static const CollarAreaVariant &collarExchange();
};

} // namespace vetra::collars
