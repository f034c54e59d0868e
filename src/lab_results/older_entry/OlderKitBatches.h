#pragma once
// The older result entry's result date, ELISA and RIFI kit batches and RIFI dilution. A batch left
// is looked up and, when found, shown for a while as the window's caption; the date and batches of
// the last save go on to the next undated sample. Made on the screen's sample group, which lays
// the fields out.

#include "lab_results/records/results/OlderResult.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

namespace vetra::lab_results {

class OlderKitBatches : public QObject
{
    Q_OBJECT

public:
    static constexpr int captionTimerMs = 6000;

    explicit OlderKitBatches(QWidget *on);

    void show(const OlderSample &sample);
    // From the first serum sample on, for as long as the screen stays open.
    void showDilution();
    // Leaving a batch field; label is "Lote ELISA" or "Lote RIFI".
    void batchExit(QLineEdit *field, const QString &label);
    // The batch's caption has been shown long enough.
    void Timer1Timer();
    void into(OlderResultSave &save) const;

    // A save starts without carrying anything; a written one carries its date and batches.
    void forget();
    void remember();
    // An undated sample loaded for a change: the server's date and the carried batches.
    void startUndated();
    // The date left blank by the walk to the next sample: the carried date and batches.
    bool dateBlank() const;
    void carryOver();

    QLineEdit *txtdtresult;
    QLineEdit *edtLotElisa;
    QLineEdit *edtLotRIFI;
    QLabel *lblDiluiRIFI;
    QLineEdit *edtDiluiRIFI;
    QLabel *lblOBS;
    QTimer *Timer1;

signals:
    void captionShown(const QString &caption);
    void captionExpired();

private:
    QString m_lastDate;
    QString m_lastLotElisa;
    QString m_lastLotRifi;
};

} // namespace vetra::lab_results
