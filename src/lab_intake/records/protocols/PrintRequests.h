#pragma once
// What other screens hand the protocol printouts when they open them through the screen registry.

#include <QString>

namespace vetra::lab_intake {

// TfrmRelProtocolo2: run the print sequence for this protocol number, as typed, of the
// session's inquiry.
struct ProtocolPrintRequest
{
    QString numproto;
};

// TfrmSelRelLabProtocolo: open with the conference option chosen and this laboratory code
// filled in. Opened without it, the chooser has no option chosen.
struct ConferencePreset
{
    QString codlab;
};

} // namespace vetra::lab_intake
