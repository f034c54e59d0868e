#pragma once
// What the canine-survey search found, in its two status bars: the rows, days, weeks and
// productivity in the screen's own bar, and the collar figures of the chosen team in a second bar
// of six panels (stbColeira) under it.

#include <QObject>
#include <QList>

class QLabel;
class QStatusBar;

namespace vetra::ui {
class Screen;
}

namespace vetra::canine_survey {

class CanineSearchSession;

class CanineSearchFigures : public QObject
{
    Q_OBJECT

public:
    // The screen's own bar has (at least) four panels.
    explicit CanineSearchFigures(vetra::ui::Screen *screen);

    QStatusBar *collarBar() const { return m_collarBar; }

    // Both bars empty, while a search is still being read.
    void clear();
    // The figures of search, whose rows are all in; a failure is shown and the rest still filled.
    void fill(const CanineSearchSession &search);

private:
    void clearCollars();

    vetra::ui::Screen *m_screen;
    QStatusBar *m_collarBar;
    QList<QLabel *> m_collarPanels;
};

} // namespace vetra::canine_survey
