#pragma once
// The inquiry, district, year and user of the intake tests' fixtures, the refusal an intake service
// gives, and strings written readably in failure messages.

#include "lab_intake/records/IntakeRefusal.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace vetra::test::intake {

inline constexpr int kInca = 12;
inline constexpr int kDistrict = 3000;
inline constexpr int kYear = 2026;
inline constexpr int kUser = 77;

// The message of the intake refusal that work ends in; empty when it ends normally.
inline QString refusalOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const lab_intake::IntakeRefused &e) {
        return e.message();
    }
    return {};
}

} // namespace vetra::test::intake
