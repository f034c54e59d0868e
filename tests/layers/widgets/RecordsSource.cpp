// A source compiled with the flags of a library built without widgets (a records library, or what
// the records build on) by layers_refuse_widgets_in_records. As it stands it compiles; each
// VETRA_FIXTURE_* reaches for something such a library may not use, and then it must not.
#include <QString>

#ifdef VETRA_FIXTURE_WIDGET
#include <QWidget>
#endif
#ifdef VETRA_FIXTURE_FRAMEWORK_SCREEN
#include "framework/SearchScreen.h"
#endif
#ifdef VETRA_FIXTURE_UI_CONTROL
#include "platform/ui/DbEdit.h"
#endif
#ifdef VETRA_FIXTURE_RECORDS_HEADER
#include "framework/Session.h"
#endif

QString vetraFixtureText()
{
    return QStringLiteral("records");
}
