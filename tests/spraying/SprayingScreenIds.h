#pragma once
// The district, operation and user the spraying bulletin screen tests work under.

namespace vetra::test::spraying_screens {

inline constexpr int kDistrict = 3000;
inline constexpr int kOper = 1;
inline constexpr int kUser = 3001;

} // namespace vetra::test::spraying_screens
