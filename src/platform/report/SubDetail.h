#pragma once
// Child rows printed under each detail row (master/detail), with their own header and footer.

#include "platform/report/Band.h"

#include <memory>

namespace vetra::report {

class SubDetail
{
public:
    // Gives the child rows of one master row, e.g. a query run with the master's keys.
    using SourceFn = std::function<std::shared_ptr<const DataSource>(const DataSource &master, int row)>;

    explicit SubDetail(SourceFn source);

    std::shared_ptr<const DataSource> rowsFor(const DataSource &master, int row) const;

    Band &header() { return m_header; }
    const Band &header() const { return m_header; }
    Band &detail() { return m_detail; }
    const Band &detail() const { return m_detail; }
    Band &footer() { return m_footer; }
    const Band &footer() const { return m_footer; }

    // Without child rows nothing prints, unless this is on: then the header, one
    // detail band with empty values and the footer print.
    SubDetail &setPrintIfEmpty(bool on = true);
    bool printsIfEmpty() const { return m_printIfEmpty; }

private:
    SourceFn m_source;
    Band m_header;
    Band m_detail;
    Band m_footer;
    bool m_printIfEmpty = false;
};

} // namespace vetra::report
