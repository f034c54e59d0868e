#pragma once
// The session a test logs in with, for the test programs over the framework. Declared without the
// session's header: a test that reads or writes session values itself includes
// framework/Session.h, and the others do not recompile when the session changes.

#include <QString>

#include <functional>

class QWidget;

namespace vetra::test {

// Back to the values of program start.
void clearSession();

// Logs a user in as the login would: code, name, district, regional text and profile.
void logIn(int cdauxsan, const QString &nmauxsan, const QString &nridedis, const QString &regional,
           const QString &cdatisan = QStringLiteral("ADM"), const QString &group = {});

// Opens the screen through the program's registry, as the menu does, and runs work on it while it
// is up; it is closed afterwards.
void openAndWork(const char *screenClass, const std::function<void(QWidget *)> &work);

} // namespace vetra::test
