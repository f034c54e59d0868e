#pragma once
// What a screen hands the staff search it opens (through the screen registry): who asks (the
// Tag), the code and name typed so far, and where the chosen person's code and name go. The
// search calls chosen once, on OK, when its current row is a person.

#include <QString>
#include <functional>

namespace vetra::framework {

struct StaffPick
{
    int tag = 0;
    QString code;
    QString name;
    std::function<void(const QString &code, const QString &name)> chosen;
};

} // namespace vetra::framework
