#pragma once
// The older result entry's two exam readings and the general result they give: a reading is typed
// as one key, leaving the readings applies the ELISA x RIFI table, and the legend names the keys of
// the field in use. Made on the screen's sample group, which lays the fields out.

#include "lab_results/records/results/OlderResult.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QWidget;

namespace vetra::lab_results {

class OlderExamReadings : public QObject
{
    Q_OBJECT

public:
    explicit OlderExamReadings(QWidget *on);

    void show(const OlderSample &sample);
    // A returned sample: "TR" in the three.
    void markNotPerformed();
    // The three hold a result.
    bool complete() const;
    // The first of them without one (null when complete), as the field to type it in.
    QWidget *firstIncomplete() const;
    void into(OlderResultSave &save) const;

    // Either exam "AI" makes the general result "AI".
    void txtresultelisaExit();
    // The ELISA x RIFI table; a refused pair empties the general result with its message.
    void txtresultrifiExit();

    QLineEdit *txtresultelisa;
    QLineEdit *txtresultrifi;
    QLineEdit *txtresult;
    QLabel *Labeldesc;
};

} // namespace vetra::lab_results
