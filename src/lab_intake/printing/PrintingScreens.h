#pragma once
// The protocol and conference printouts in the screen registry.

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The print chooser, and the protocol printout, which prints the protocol number handed to it
// as a ProtocolPrintRequest.
void registerPrintingScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
