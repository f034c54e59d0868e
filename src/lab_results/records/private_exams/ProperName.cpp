/*
 * Rewrites a name in proper case in a single pass over its characters.
 */
#include "lab_results/records/private_exams/ProperName.h"

namespace vetra::lab_results {

QString FormataNomeProprio(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool afterBlank = true;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            // Only the space character counts as a blank. A run collapses because a space is added
            // only when out does not already end with one, so "ANA  maria" becomes "Ana Maria".
            if (!out.endsWith(QLatin1Char(' ')))
                out += c;
            afterBlank = true;
            continue;
        }
        out += afterBlank ? c.toUpper() : c.toLower();
        afterBlank = false;
    }
    return out;
}

} // namespace vetra::lab_results
