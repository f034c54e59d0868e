#pragma once
// The layout the two bulletin reports share: landscape A4, one bulletin per page, the bulletin's
// fields in four columns over fixed column titles, then one line per sample of the bulletin (more
// where a value is longer than its column).

#include "canine_survey/records/bulletin/BulletinKey.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::canine_survey {

struct BulletinReportLayout
{
    // A caption printed before the bulletin's value (a field name, or the sample count when empty).
    struct Caption
    {
        const char *text;
        const char *field;
    };
    // A sample column: its title, width in mm and the fields printed in it, joined by a blank.
    struct Column
    {
        const char *title;
        double width;
        QList<const char *> fields;
    };

    QString title;               // the second header line
    QList<Caption> captions;     // in columns, top to bottom
    QList<Column> columns;
    // Prepares the sample query of one bulletin.
    std::function<void(vetra::db::Query &, const BulletinKey &)> samples;

    // The pages over the open bulletin query (one row per bulletin with numinca, numdistrito
    // and numboletim); each bulletin's samples are read from db as it is laid out.
    vetra::report::PageModel layout(vetra::db::Database &db, const vetra::db::Query &bulletins,
                                    const QDateTime &printedAt) const;
};

} // namespace vetra::canine_survey
