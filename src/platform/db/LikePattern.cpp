/*
 * Copies the text one character at a time, putting a backslash before each backslash, percent or
 * underscore.
 */
#include "platform/db/LikePattern.h"

namespace vetra::db {

QString escapeLike(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace vetra::db
