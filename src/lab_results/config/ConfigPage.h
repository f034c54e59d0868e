#pragma once
// What the pages of the result configuration (634) are built with: each page is a plain widget
// inside the screen's page control, not a screen, so it has its own makers, its refusals (the
// message over the screen, the focus back on the field) and the configuration's write gate.

#include "framework/FormRights.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace vetra::db {
class Database;
}

namespace vetra::lab_results::config {

class ConfigPage : public QWidget
{
    Q_OBJECT

public:
    ConfigPage(const QString &objectName, const vetra::framework::FormRights &rights, QWidget *parent = nullptr);

protected:
    const vetra::framework::FormRights &rights() const { return m_rights; }
    vetra::db::Database &db() const;

    QPushButton *makeButton(const QString &objectName, const QString &text);
    template <typename T>
    T *makeField(const QString &objectName, const QString &accessibleName = {})
    {
        auto *field = new T(this);
        field->setObjectName(objectName);
        if (!accessibleName.isEmpty())
            field->setAccessibleName(accessibleName);
        return field;
    }
    QLabel *makeLabel(const QString &text, QWidget *field, const QString &objectName = {});

    // The message over the screen, the focus on field; false.
    bool refuse(QWidget *field, const QString &message);
    void info(const QString &text);
    bool confirmCancel(const QString &text);
    // Laboratory and central users only: a district user is told so and refused.
    bool mayWrite();
    // Runs a save; a failure shows the engine's error (or the given text) and gives false.
    bool attempt(const std::function<void()> &save, const QString &failure = {});

private:
    vetra::framework::FormRights m_rights;
};

// The configuration's write gate over any widget of the screen.
bool mayConfigure(QWidget *over);

// The check lists of the pages: items side by side, wrapping, columns wide (4: the result codes,
// 2: the methods).
QListWidget *checkList(QWidget *parent, const QString &name, int columns);
void addChecked(QListWidget *list, const QString &text, bool checked = false);
void setAllChecked(QListWidget *list, bool on);
QStringList checkedTexts(const QListWidget *list);

// An item's identifier is its text before the first blank ("3 - SORO" -> 3, "1000 - D. S." -> 1000).
QVariant leadingNumber(const QString &item);

} // namespace vetra::lab_results::config
