#pragma once
// The installed version, in one place: the splash and the about box show it, and vetra-db
// writes it into controleVer and the local version file so a fresh folder starts without
// launching the updater.

namespace vetra::shell {

inline constexpr int kInstalledVersion = 18;
inline constexpr const char *kVersionText = "18.00.00";
inline constexpr const char *kLastUpdateText = "07/07/2023";

} // namespace vetra::shell
