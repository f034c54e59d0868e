#include "support/AccessibleEventLog.h"

#include <QAccessibleBridge>
#include <QtGui/private/qguiapplication_p.h>
#include <QtPlugin>
#include <functional>
#include <gtest/gtest.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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

QList<int> listItemsWhere(QAccessibleInterface *list, const std::function<bool(QAccessible::State)> &test)
{
    QList<int> rows;
    QAccessibleInterface *view = list && list->childCount() > 0 ? list->child(0) : nullptr;
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    if (!table) {
        ADD_FAILURE() << "the list has no pop-up of items";
        return rows;
    }
    // Qt renews the items it handed out as rows come and go only while a bridge has made
    // accessibility active, which never happens on the offscreen platform: start afresh.
    QAccessibleTableModelChangeEvent renewed(view, QAccessibleTableModelChangeEvent::ModelReset);
    table->modelChange(&renewed);
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface *item = table->cellAt(row, 0);
        if (item && test(item->state()))
            rows.append(row);
    }
    return rows;
}

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

ListeningReader::ListeningReader()
{
    QPlatformAccessibility *platform = platformAccessibility();
    if (!platform) {
        ADD_FAILURE() << "the platform has no accessibility to switch on";
        return;
    }
    platform->setActive(true);
}

ListeningReader::~ListeningReader()
{
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(false);
}

QList<int> selectedListItems(QAccessibleInterface *list)
{
    return listItemsWhere(list, [](QAccessible::State s) { return bool(s.selected); });
}

QList<int> focusedListItems(QAccessibleInterface *list)
{
    return listItemsWhere(list, [](QAccessible::State s) { return bool(s.focused); });
}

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
