#pragma once
// The older result entry's confirmation, for the laboratory's administrators only: "OK" typed in
// Confirmação confirms the sample's result, with the responsible and the date; VELDO takes the
// reference laboratory's result of counter-proof samples. Tab never leaves Confirmação. The
// confirmation date of the last save goes on to the next undated sample.

#include "lab_results/records/results/OlderResult.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace vetra::lab_results {

class OlderConfirmationBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit OlderConfirmationBox(QWidget *parent = nullptr);

    // Whether the user confirms: the box is shown and open.
    bool confirms() const { return m_confirms; }
    void setConfirms(bool confirms);

    // Entering Confirmação proposes the user's "OK".
    void confirmationEntered();
    // Leaving it: anything but "OK" is refused and empties the confirmation.
    void confirmationLeft();
    // Leaving Responsável: the code must be an administrator's.
    void responsibleLeft();

    void show(const OlderSample &sample);
    // VELDO, for counter-proof samples only.
    void setReferenceShown(bool shown);
    void into(OlderResultSave &save) const;
    // A save starts without carrying anything; a written confirmation (its date) is carried.
    void forget() { m_lastConfirmDate.clear(); }
    void remember(const QVariant &confirmedAt);
    void carryOver();

    QLineEdit *txtconfresult;
    QLineEdit *txtcodresponsavel;
    QLineEdit *txtresponsavel;
    QLineEdit *txtdtconfirm;
    QLabel *labeldesc2;
    QLabel *lblVeldo;
    QLineEdit *edtVeldo;

private:
    void clearResponsible();

    bool m_confirms = false;
    QString m_lastConfirmDate;
};

} // namespace vetra::lab_results
