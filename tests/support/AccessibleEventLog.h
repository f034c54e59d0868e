#pragma once
// The accessibility events the program sends, as the desktop's accessibility bridge receives them,
// and the items of a list's pop-up as assistive tools read them.

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QList>
#include <utility>

namespace vetra::test {

// Keeps the events sent while it lives (one log at a time). Qt 6.4 calls an update handler only
// while accessibility is active, which on the offscreen platform nothing public can make it; it
// hands every event to the platform's bridges, though, and RecordingBridgePlugin adds one.
class AccessibleEventLog
{
public:
    AccessibleEventLog();
    ~AccessibleEventLog();
    AccessibleEventLog(const AccessibleEventLog &) = delete;
    AccessibleEventLog &operator=(const AccessibleEventLog &) = delete;

    // How many events of type went out for object since the last call; forgets every event.
    int take(const QObject *object, QAccessible::Event type);

    // The bridge's entry.
    void record(const QAccessibleEvent &event);

private:
    QList<std::pair<const QObject *, QAccessible::Event>> m_events;
};

// A screen reader listening while it lives, as on a desktop where one runs: Qt sends some events
// only then (a view's new current cell, a widget taking the focus), and the program's update
// handler sees events only then. Nothing public switches that on offscreen; the platform's own
// switch does, as Qt's own accessibility tests do.
class ListeningReader
{
public:
    ListeningReader();
    ~ListeningReader();
    ListeningReader(const ListeningReader &) = delete;
    ListeningReader &operator=(const ListeningReader &) = delete;
};

// The rows of the items of a list's pop-up (the list's first child) that report themselves
// selected, or focused, to assistive tools; a failure when the list has no pop-up of items.
QList<int> selectedListItems(QAccessibleInterface *list);
QList<int> focusedListItems(QAccessibleInterface *list);

// Linked into the test program as a static Qt plugin: Qt makes its bridge at the first
// accessibility event and passes it every event from then on.
class RecordingBridgePlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    // QAccessibleBridgeFactoryInterface_iid spelled out: moc reads no macro of Qt's headers here.
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE "AccessibleEventLog.json")

public:
    using QAccessibleBridgePlugin::QAccessibleBridgePlugin;

    QAccessibleBridge *create(const QString &key) override;
};

} // namespace vetra::test
