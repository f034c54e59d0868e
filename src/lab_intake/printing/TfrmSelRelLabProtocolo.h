#pragma once
// "044 - Imprimir.": chooses between the protocol printout (by protocol number) and the
// conference report (by protocol number or laboratory code) and runs it; stays open after either.

#include "framework/HandOver.h"
#include "framework/ReportSelection.h"
#include "lab_intake/records/protocols/PrintRequests.h"

class QLineEdit;
class QRadioButton;

class TfrmSelRelLabProtocolo : public vetra::framework::ReportSelection,
                               public vetra::framework::Receives<vetra::lab_intake::ConferencePreset>
{
    Q_OBJECT

public:
    static constexpr int formNumber = 44;
    static inline const QString missingCode = QStringLiteral("Falta informar o código do laboratório.");

    explicit TfrmSelRelLabProtocolo(QWidget *parent = nullptr);

    // The conference option chosen as by a click, then the code filled in.
    void receive(const vetra::lab_intake::ConferencePreset &preset) override;

    void rdbProtocoloClick();
    void rdbConferenciaClick();

protected:
    void run(const vetra::framework::ReportFilter &filter) override;

private:
    void conferenceSequence(const QString &protocol, const QString &code);

    QRadioButton *rdbProtocolo;
    QRadioButton *rdbConferencia;
    QLineEdit *mkeProtocolo;
    QLineEdit *mkeCodLab;
};
