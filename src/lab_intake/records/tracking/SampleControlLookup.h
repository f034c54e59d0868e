#pragma once
// What the older result screen hands the sample look-up ("Amostras") when it opens it through
// the screen registry: the district and bulletin numbers shown in its edits.

namespace vetra::lab_intake {

struct SampleLookupRequest
{
    int district = 0;
    int bulletin = 0;
};

} // namespace vetra::lab_intake
