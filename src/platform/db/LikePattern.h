#pragma once

#include <QString>

namespace vetra::db {

// Typed text made safe for a LIKE pattern: "%", "_" and the escape character "\" itself each get
// a "\" in front, so they match only themselves. The statement must name that escape character,
// which both engines accept in the same words:
//
//   UPPER(col) LIKE UPPER(:p) ESCAPE '\'        (in C++: "... ESCAPE '\\'")
//
// and the caller adds its own wildcards around the result, e.g. escapeLike(t) + '%'. Without the
// ESCAPE clause SQLite has no escape character at all and the added "\" would be matched literally.
QString escapeLike(const QString &text);

} // namespace vetra::db
