#pragma once
// A break in the detail rows: a header before and a footer after each run of rows with the same key.

#include "platform/report/Band.h"

namespace vetra::report {

// Rows must arrive sorted by the group's key; a key seen again later starts a new group. A
// header never ends a page: when the group's first detail row does not fit under it, the header
// goes to the next page with that row.
class Group
{
public:
    explicit Group(const QString &field);
    explicit Group(ValueFn key);

    QVariant key(const DataSource &source, int row) const;

    Band &header() { return m_header; }
    const Band &header() const { return m_header; }
    Band &footer() { return m_footer; }
    const Band &footer() const { return m_footer; }

    // Each group after the first starts on a new page.
    Group &setForceNewPage(bool on = true);
    bool forcesNewPage() const { return m_forceNewPage; }

    // The footer never starts a page alone: when it would not fit under the
    // group's last detail row, that row moves to the next page with it.
    Group &setKeepFooter(bool on = true);
    bool keepsFooter() const { return m_keepFooter; }

private:
    QString m_field;
    ValueFn m_key;
    Band m_header;
    Band m_footer;
    bool m_forceNewPage = false;
    bool m_keepFooter = false;
};

} // namespace vetra::report
