#pragma once
// The rows of a canine-survey search written into its dBase file: each with the centre of its
// city block, the located address and its classification, and the results only where the user
// may see them.

#include "canine_survey/records/search/CanineExportFile.h"
#include "canine_survey/records/search/CanineSearch.h"
#include "platform/db/DbError.h"

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vetra::registers {
class AddressGeocoding;
}

namespace vetra::canine_survey {

// An export stopped on a row; the table is not kept. It keeps what stopped it when that was a
// database error, so that a server that could not be reached is told as every action tells it.
class ExportFailed : public std::runtime_error
{
public:
    ExportFailed(const QString &codamostra, const std::exception &cause);
    // The sample being written when it stopped; empty before the first row.
    QString codamostra() const { return m_codamostra; }
    // "Erro ao exportar dados.\rAmostra: " + the sample; the lost-server message (or the
    // cancelled wait's) when the server could not be reached.
    QString message() const;

private:
    QString m_codamostra;
    std::optional<vetra::db::DbError> m_dbCause;
};

class ExportDates;

class CanineSearchExport
{
public:
    // One row's record, its results included (the file leaves them out where they are hidden).
    static ExportRecord record(const CanineSearchRow &row, BlockCentres &blocks,
                               vetra::registers::AddressGeocoding &geocoding);
    // The same, with the dates of the rows written before.
    static ExportRecord record(const CanineSearchRow &row, BlockCentres &blocks,
                               vetra::registers::AddressGeocoding &geocoding, ExportDates &dates);

    // Writes every row, in order, into the table named after chosen, calling progress with the
    // number of rows written after each. Rows need their calculated columns. Returns the table's
    // path. Throws ExportFailed.
    static QString write(vetra::db::Database &db, const std::vector<CanineSearchRow> &rows, const SearchUser &user,
                         const QString &chosen, const std::function<void(int)> &progress = {});
};

} // namespace vetra::canine_survey
