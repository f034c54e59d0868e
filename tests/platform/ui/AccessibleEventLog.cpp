#include "AccessibleEventLog.h"

#include <QAccessibleBridge>
#include <QtPlugin>

namespace vetra::test {

namespace {

AccessibleEventLog *openLog = nullptr;

class RecordingBridge : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        if (openLog && event)
            openLog->record(*event);
    }
};

} // namespace

AccessibleEventLog::AccessibleEventLog()
{
    Q_ASSERT(!openLog);
    openLog = this;
}

AccessibleEventLog::~AccessibleEventLog()
{
    openLog = nullptr;
}

int AccessibleEventLog::take(const QObject *object, QAccessible::Event type)
{
    int n = 0;
    for (const auto &[sender, sent] : std::as_const(m_events))
        n += sender == object && sent == type ? 1 : 0;
    m_events.clear();
    return n;
}

void AccessibleEventLog::record(const QAccessibleEvent &event)
{
    m_events.append({event.object(), event.type()});
}

QAccessibleBridge *RecordingBridgePlugin::create(const QString &)
{
    // Qt owns the bridge but deletes it only when it cleans accessibility up, which it may
    // skip at exit; kept reachable here, it is no leak of ours to the leak checker.
    static QAccessibleBridge *made = nullptr;
    made = new RecordingBridge;
    return made;
}

} // namespace vetra::test

// Registers the plugin before main(), in time for Qt's first look for bridges.
Q_IMPORT_PLUGIN(RecordingBridgePlugin)
