#pragma once
// The sprayed houses of a bulletin (zk740052) in a read-only grid, in the columns and titles a
// screen shows them with. A click on a title asks for the houses ordered by its column.

#include "platform/ui/DbGrid.h"

#include <QList>
#include <QString>

namespace vetra::spraying {

class SprayedHouseGrid : public vetra::ui::DbGrid
{
    Q_OBJECT

public:
    // A column: its field and title, and the house column it sorts by (the field when empty).
    struct Column
    {
        QString field;
        QString title;
        QString sortColumn = {};
    };
    // Under the header of "Boletim de Campo", with the calculated texts of the lists.
    static const QList<Column> &headerColumns();
    // Under the header of the one-screen bulletin, the codes as stored.
    static const QList<Column> &entryColumns();

    SprayedHouseGrid(QWidget *parent, vetra::db::Query &houses, const QList<Column> &columns);

signals:
    // The order the clicked title asks for, as the houses' query takes it ("zk740052.uniborr").
    void orderAsked(const QString &orderBy);
};

} // namespace vetra::spraying
