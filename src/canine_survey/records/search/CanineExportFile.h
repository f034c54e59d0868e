#pragma once
// The dBase file of a canine-survey search (ArquivoPesquisaCanina): 54 character fields, one
// record per sample, written as the rows are visited so the memory stays flat whatever their
// number. The result fields are written only where the user may see the result.

#include "platform/files/DbfField.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <memory>
#include <optional>

namespace vetra::db {
class Database;
}
namespace vetra::files {
class DbfWriter;
}

namespace vetra::canine_survey {

// The fields, in file order.
enum class ExportColumn {
    numinca, numdist, numproto, numboletim, codamostra, numquart, nompropri, codlograd, descLograd,
    numendprop, Comp_end, nomecao, nrideaab, dtcoleta, dtentrega, codlab, catboletim, RaioCen, AmostDev,
    numsuperv, cdauxsan1, nmauxsan1, cdauxsan2, nmauxsan2, cdauxsan3, nmauxsan3, resultFim, dtOcor,
    confAmost, dtconf, x_end, y_end, obs_end, x_quadra, y_quadra, t_amost1, t_metodo1, t_result1, lote1,
    val_lote1, t_amost2, t_metodo2, t_result2, lote2, val_lote2, hist1, dt_hist1, hist2, dt_hist2, hist3,
    dt_hist3, RN_Veldo, R_Veldo, TColeira,
};
constexpr int exportColumnCount = 54;

// One record: the values as the search row holds them (numbers, dates, texts); the file writes
// their text.
class ExportRecord
{
public:
    QVariant &operator[](ExportColumn column) { return m_values[std::size_t(column)]; }
    const QVariant &operator[](ExportColumn column) const { return m_values[std::size_t(column)]; }

private:
    std::array<QVariant, exportColumnCount> m_values;
};

class CanineExportFile
{
public:
    // The name the table gets: ".dbf" is appended only when the chosen name lacks it (any case).
    static QString tablePath(const QString &chosen);
    static QList<vetra::files::DbfField> fields();
    // Whether a column is one of the results written only where the user may see them.
    static bool isResultColumn(ExportColumn column);
    // The text a value is written as: whole numbers in digits, dates "dd/MM/yyyy" (with the time
    // when it is not midnight), other numbers with a decimal comma, texts without trailing blanks.
    static QString text(const QVariant &value);

    // Creates the table at tablePath(chosen); an existing table of that name is replaced once the
    // file is closed. Throws FileError.
    explicit CanineExportFile(const QString &chosen);
    ~CanineExportFile();
    CanineExportFile(const CanineExportFile &) = delete;
    CanineExportFile &operator=(const CanineExportFile &) = delete;

    QString path() const;
    // Result columns are left empty when resultsVisible is false. Throws FileError.
    void append(const ExportRecord &record, bool resultsVisible);
    // Without close() the file is not kept (a failed export leaves no half table behind).
    void close();

private:
    std::unique_ptr<vetra::files::DbfWriter> m_writer;
};

// The centres of city blocks (zk740008.coo_x, coo_y) by coverage area and block code, read
// one coverage area at a time, the first time a block of that area is asked for.
class BlockCentres
{
public:
    explicit BlockCentres(vetra::db::Database &db);

    // The block code as it is looked up: without blanks, "0" in front up to five characters.
    static QString blockCode(const QString &stored);
    // None when the block or the area is empty or the block has no centre.
    std::optional<QPointF> centre(const QVariant &block, const QVariant &area);

private:
    vetra::db::Database &m_db;
    std::map<qint64, std::map<QString, QPointF>> m_areas;
};

} // namespace vetra::canine_survey
