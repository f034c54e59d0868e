/*
 * Free helpers for the spraying search screens: the session's district, a date edit's popup and
 * format, a filter list with a blank first item, and a minimum width worked out from a sample
 * text.
 */
#include "spraying/search_parts/SearchScreenParts.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vetra::spraying {

int searchUserDistrict()
{
    return vetra::framework::session().vNridedis.trimmed().toInt();
}

QDateEdit *searchDatePicker(QDateEdit *edit)
{
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

void fillFilterList(QComboBox *list, const QStringList &items)
{
    list->addItem(QString());
    list->addItems(items);
}

void widenForText(QLineEdit *edit, const QString &sample)
{
    // The edit's own size hint is 17 'x' wide plus its frame and margins: keep those, fit sample.
    const QFontMetrics metrics = edit->fontMetrics();
    // Example: a size hint of 200 with 'x' 8 pixels wide leaves a chrome of 64; a sample 120
    // pixels wide then gives a minimum width of 184.
    const int chrome = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    edit->setMinimumWidth(chrome + metrics.horizontalAdvance(sample));
}

} // namespace vetra::spraying
