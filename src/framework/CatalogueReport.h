#pragma once
// The general and single-record reports of the bond, position and company registers: the
// standard page header with the server's date, then the rows of one query, either one line
// per row under column headings or one "caption: value" line per column of a single row.

#include "platform/report/PageModel.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace vetra::framework {

class CatalogueReport
{
public:
    struct Column
    {
        QString field;
        QString caption;
        // mm; 0 takes what is left of the line.
        double width = 0;
    };
    enum class Layout { Lines, Record };

    CatalogueReport(const QString &code, const QString &title);

    // sql is a fixed text of the caller; values reach it bound by name.
    vetra::report::PageModel build(const QString &sql, const QVariantMap &params, const QList<Column> &columns,
                                   Layout layout) const;

private:
    QString m_code;
    QString m_title;
};

} // namespace vetra::framework
