#pragma once
// What other screens hand the protocol printouts when they open them through the screen registry.

#include <QString>

namespace vetra::lab_intake {

// TfrmRelProtocolo2: run the print sequence for this protocol number, as typed, of the
// session's inquiry.
struct ProtocolPrintRequest
{
    QString numproto;
    // The object name of the opener's field the number was typed in, if any: a number the
    // sequence refuses sends the focus back there.
    QString numberField = {};
};

// TfrmSelRelLabProtocolo: open with the conference option chosen and this laboratory code
// filled in. Opened without it, the chooser has no option chosen.
struct ConferencePreset
{
    QString codlab;
};

} // namespace vetra::lab_intake
