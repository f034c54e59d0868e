#pragma once
// The older spraying search's dBase file (ArquivoExportacaoBorrifacao): 50 fields, one record per
// sprayed house of the search's result, with the names and labels of its codes, its block's point
// and its address's point (SprayingGeocoding).
//
// The table's layout comes from the template "BorrifacaoOriginal.dbf" of the program's Bin
// folder; a Bin without it gets one made from fields(). Every export rebuilds the working table
// "Borrifacao.dbf" beside it, which stays there afterwards, and only once every row is in it is
// it copied to the user's file, replacing that file whole: a failed export leaves the user's
// file as it was. Both files are readable by their owner only. The search's statement is run again and its rows are read one at a time, so
// the memory stays flat whatever their number.

#include "platform/files/DbfField.h"
#include "spraying/records/search/OlderSearchResult.h"
#include "spraying/records/search/SprayingGeocoding.h"

#include <QList>
#include <QString>
#include <functional>

namespace vetra::db {
class Database;
}

namespace vetra::spraying {

class OlderSprayingExport
{
public:
    // The 50 fields, in file order.
    static QList<vetra::files::DbfField> fields();

    static QString templatePath(const QString &binFolder); // binFolder/BorrifacaoOriginal.dbf
    static QString workingPath(const QString &binFolder);  // binFolder/Borrifacao.dbf
    // Makes the template from fields() when binFolder lacks it (the folder too). Throws FileError
    // when it cannot be made.
    static void ensureTemplate(const QString &binFolder);

    // How the district list names a district: "0000 - CCZ", "1000 - D.S. NORTE" ... "9000 - D.S.
    // SUDESTE"; empty for any other code.
    static QString districtLabel(const QVariant &code);

    // After each row: the rows done and, when the row's address was looked up, what was found.
    using Progress = std::function<void(qint64 done, const GeocodedHouse *address)>;

    // Writes the rows of result (none when it holds no statement) into target, which already
    // carries its ".dbf". Names, areas and blocks are read on db; the address points too, with
    // tolerance as typed. Returns the rows written. Throws DbError or FileError; target is then
    // as it was.
    static qint64 write(vetra::db::Database &db, const OlderSearchResult &result, const QString &tolerance,
                        const QString &binFolder, const QString &target, const Progress &progress = {});
};

} // namespace vetra::spraying
