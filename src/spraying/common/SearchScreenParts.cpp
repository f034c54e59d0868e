#include "spraying/common/SearchScreenParts.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QComboBox>
#include <QDateEdit>

namespace vetra::spraying {

vetra::db::Database &searchDb()
{
    const QString alias = QStringLiteral("Vetra_ZPDR");
    auto *db = vetra::db::Database::byAlias(alias);
    if (!db)
        throw vetra::db::DbError::usage(alias, QStringLiteral("Conexão não encontrada."));
    return *db;
}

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

} // namespace vetra::spraying
