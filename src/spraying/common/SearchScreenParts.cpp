/*
 * Helpers shared by the spraying search screens. They look up the connection by alias, read the
 * user's district from the session, set up date pickers and filter lists, and provide FilterGrid,
 * which places label and field pairs left to right in a grid layout.
 */
#include "spraying/common/SearchScreenParts.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

namespace vetra::spraying {

vetra::db::Database &searchDb()
{
    const QString alias = QStringLiteral("Vetra_ZPDR");
    auto *db = vetra::db::Database::byAlias(alias);
    // A missing alias throws DbError, so callers never get a null connection.
    if (!db)
        throw vetra::db::DbError::usage(alias, QStringLiteral("Conexão não encontrada."));
    return *db;
}

int searchUserDistrict()
{
    // Empty or non-numeric text gives 0.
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
    // Index 0 is the empty item, so the given items start at index 1.
    list->addItem(QString());
    list->addItems(items);
}

FilterGrid::FilterGrid(QGridLayout *grid, LabelMaker label)
    : m_grid(grid)
    , m_label(std::move(label))
{
}

void FilterGrid::place(const QString &label, QWidget *field)
{
    // Each pair takes two columns. The fourth pair fills columns 6 and 7, m_col reaches 8, and the
    // next pair goes to column 0 of the next row.
    m_grid->addWidget(m_label(label, field), m_row, m_col);
    m_grid->addWidget(field, m_row, m_col + 1);
    m_col += 2;
    if (m_col >= 8) {
        m_col = 0;
        ++m_row;
    }
}

} // namespace vetra::spraying
