/*
 * Shared groundwork for the pages of the result configuration screen. ConfigPage gives each page
 * its rights, the main connection, field and button makers, and the ways it tells the user things.
 * A write is guarded in a set order: the page first checks its own fields with refuse, then passes
 * the laboratory gate with mayWrite, then runs the save inside attempt, which turns a database
 * error into a message. The free functions build and read the ticked lists that show "id - text"
 * items, and recover an item's identifier from its text.
 */
#include "lab_results/config/ConfigPage.h"

#include "framework/FormBuilder.h"
#include "lab_intake/records/LaboratoryAccess.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Screen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace vetra::lab_results::config {

ConfigPage::ConfigPage(const QString &objectName, const vetra::framework::FormRights &rights, QWidget *parent)
    : QWidget(parent)
    , m_rights(rights)
{
    setObjectName(objectName);
}

vetra::db::Database &ConfigPage::db() const
{
    return vetra::db::mainConnection();
}

QPushButton *ConfigPage::makeButton(const QString &objectName, const QString &text)
{
    // The button is parented to the page, so the page owns and deletes it.
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Without autoDefault, Enter typed in a field never presses the page's button; the dialog uses
    // Enter to move between fields instead.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel *ConfigPage::makeLabel(const QString &text, QWidget *field, const QString &objectName)
{
    return vetra::framework::FormBuilder::caption(text, field, this, objectName);
}

// Always gives false, so a check can end with return refuse(...).
bool ConfigPage::refuse(QWidget *field, const QString &message)
{
    // The page comes to the front, so the focus can reach its field.
    if (auto *tabs = qobject_cast<QTabWidget *>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
        tabs->setCurrentWidget(this);
    vetra::ui::messages().info(message, window());
    vetra::ui::focusField(field);
    return false;
}

void ConfigPage::info(const QString &text)
{
    vetra::ui::messages().info(text, window());
}

bool ConfigPage::confirmCancel(const QString &text)
{
    return vetra::ui::messages().confirmCancel(text, window());
}

bool ConfigPage::mayWrite()
{
    return mayConfigure(this);
}

// Only DbError is caught; any other exception leaves the save and reaches the caller.
bool ConfigPage::attempt(const std::function<void()> &save, const QString &failure)
{
    try {
        save();
    } catch (const vetra::db::DbError &e) {
        // The save's own failure box, which tells a lost server as such.
        if (failure.isEmpty())
            vetra::ui::Application::showError(e, window());
        else
            vetra::ui::messages().error(vetra::db::saveFailureText(e, failure), window());
        return false;
    }
    return true;
}

// Asks the main connection, not a page's own, so the same gate serves the whole dialog at opening
// and at each write.
bool mayConfigure(QWidget *over)
{
    if (vetra::lab_intake::mayUseLaboratoryScreens(vetra::db::mainConnection()))
        return true;
    vetra::ui::messages().info(vetra::lab_intake::laboratoryOnlyMessage, over->window());
    return false;
}

QListWidget *checkList(QWidget *parent, const QString &name, int columns)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    // Any value other than 4 gives the wide cell: columns 2 gives 220 by 22 pixels, and the list
    // wraps as many cells across as fit.
    list->setGridSize(QSize(columns == 4 ? 90 : 220, 22));
    return list;
}

void addChecked(QListWidget *list, const QString &text, bool checked)
{
    auto *item = new QListWidgetItem(text, list);
    // Checkable and enabled but not selectable, so a click only toggles the tick.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void setAllChecked(QListWidget *list, bool on)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList checkedTexts(const QListWidget *list)
{
    QStringList texts;
    // Keeps list order: the texts come back in the order the items were added.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            texts << list->item(i)->text();
    }
    return texts;
}

QVariant leadingNumber(const QString &item)
{
    bool ok = false;
    // "3 - SORO" gives section "3", so 3. A text with no blank is read whole. An empty or
    // non-numeric first word gives an invalid QVariant.
    const qint64 n = item.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace vetra::lab_results::config
