#pragma once
// What the laboratory intake screens read of the session and where they write.

#include <QVariant>

namespace vetra::db {
class Database;
}

namespace vetra::lab_intake {

// The current canine inquiry (vNumInca) as a number; null when none is chosen.
QVariant sessionInquiry();
// The same, 0 when none is chosen.
int inquiryNumber();

// The user's district as the protocol screen reads it: vNridedis, 0 or 1000 .. 9000.
int sessionDistrict();

// The user's district as the protocol administration reads it: the first digit of vNridedis2,
// times 1000.
int sessionDistrictDigit();

} // namespace vetra::lab_intake
