#pragma once

// Rows the schema seeds and the laboratory's tests share: the canine inquiry, the district the
// samples come from, and the exam methods.
namespace vetra::test::lab {

inline constexpr int kInca = 12;
inline constexpr int kDistrict = 3000;
// Seeded methods.
inline constexpr int dpp = 1;
inline constexpr int elisa = 2;
inline constexpr int rifi = 3;

} // namespace vetra::test::lab
