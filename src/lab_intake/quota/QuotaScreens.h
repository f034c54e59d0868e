#pragma once

namespace vetra::framework {
class ScreenRegistry;
}

namespace vetra::lab_intake {

// The quota ledger screen and its report-month dialog: laboratory and central users only.
void registerQuotaScreens(vetra::framework::ScreenRegistry &registry);

} // namespace vetra::lab_intake
