#pragma once
// The older result entry's confirmation, for the laboratory's administrators only: "OK" typed in
// Confirmação confirms the sample's result, with the responsible and the date; VELDO takes the
// reference laboratory's result of counter-proof samples. Tab never leaves Confirmação.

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
};

} // namespace vetra::lab_results
