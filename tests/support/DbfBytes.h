#pragma once
// Raw bytes in a dBase file, for fixtures that hold what a damaged or hand-edited file holds
// and the writer would never produce ("nan" in a numeric field, a NUL inside a text).

#include <QByteArray>
#include <QString>

namespace vetra::test {

// Overwrites one field of one record (row counted from 0, deleted rows included) with bytes,
// left-aligned and padded with spaces to the field's width. The field is found by name,
// ignoring case. Fails the test when the file cannot be patched or the bytes do not fit.
void setDbfBytes(const QString &path, int row, const QString &field, const QByteArray &bytes);

} // namespace vetra::test
