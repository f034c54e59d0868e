#pragma once

#include <QString>

namespace vetra::os {

// This workstation's name: the host name up to its first '.'.
QString computerName();

// For main(), before anything else runs (no thread yet): when the environment names no time
// zone (TZ), names the machine's own (":/etc/localtime", where that file is), the zone the C
// library reads anyway. Without it the C library looks at /etc/localtime again (a stat of the
// file) at every conversion of a local date and time, which a copy of a million rows with dates
// (the spraying exports) paid a million times: a fifth of its time. With it the zone is read once;
// a change of the machine's zone is seen at the next start.
void pinLocalTimeZone();

// Opens a local file with the desktop's program for its type (the spreadsheet program for
// an .xlsx). False when the file is missing or nothing could open it (a headless session,
// the offscreen platform of the tests); never throws.
bool openDocument(const QString &path);

// Copies a file. An existing target is replaced only when overwrite is true, and then as a
// whole (WholeFile): it is never left half-written. The copy gets the source's permissions.
// False when the copy could not be made (and the target is as it was).
bool copyFile(const QString &from, const QString &to, bool overwrite);

// Puts the file from in the place of to in one rename (both in the same folder or at least on
// the same file system): to is at every moment either the old file or the new one, never
// missing. False when it cannot be done; to is then as it was, and from stays where it was;
// error, when given, gets the system's reason.
bool replaceFile(const QString &from, const QString &to, QString *error = nullptr);

} // namespace vetra::os
