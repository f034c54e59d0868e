#pragma once
// The progress of an export beside the grid it writes: a caption and a gauge shown only while
// the rows are written, the grid not repainting meanwhile, the screen's other events waiting.

#include <QObject>

class QLabel;
class QProgressBar;
class QWidget;

namespace vetra::canine_survey {

class ExportProgress : public QObject
{
    Q_OBJECT

public:
    // Made hidden, as children of screen; grid is the view that stays still while writing.
    ExportProgress(QWidget *screen, QWidget *grid);

    QLabel *label() const { return m_label; }
    QProgressBar *gauge() const { return m_gauge; }

    void begin(int rows);
    void written(int rows);
    void end();

private:
    QWidget *m_grid;
    QProgressBar *m_gauge;
    QLabel *m_label;
};

} // namespace vetra::canine_survey
