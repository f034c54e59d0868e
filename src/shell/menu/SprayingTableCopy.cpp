/*
 * Maps the three export entries of the insecticide-operation menu to a spraying table and copies
 * that table into a dBase file the user picks. The copy runs in a fixed order: save dialog,
 * connection looked up by alias, export built, confirmation question, then the write under a
 * window-modal progress dialog. It ends with one success message, or with the single error message
 * from the catch.
 */
#include "shell/menu/SprayingTableCopy.h"

#include "platform/db/Database.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QProgressDialog>

namespace vetra::shell {

// The match is exact and case-sensitive on the entry's object name; any other name, including an
// empty one, gives no table.
std::optional<vetra::spraying::SprayingTable> sprayingCopyOf(const QString &entry)
{
    using vetra::spraying::SprayingTable;
    if (entry == QLatin1String("ope508"))
        return SprayingTable::Bulletins;
    if (entry == QLatin1String("ope509"))
        return SprayingTable::Houses;
    if (entry == QLatin1String("ope510"))
        return SprayingTable::Categories;
    return std::nullopt;
}

void copySprayingTable(vetra::spraying::SprayingTable table, QWidget *parent)
{
    // A Qt-drawn dialog rather than the platform's own, opening in the program's export folder and
    // offering only .dbf files.
    QFileDialog dialog(parent, QString(), vetra::os::exportFolder());
    dialog.setObjectName(QStringLiteral("SaveDialogo"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("dbf (*.dbf)"));
    // The copy replaces a table of that name without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling, or accepting with no file selected, returns before any connection or file is
    // touched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The chosen name goes through sprayingExportPath, and its result is the path that gets
    // written.
    const QString path = vetra::spraying::sprayingExportPath(dialog.selectedFiles().constFirst());
    try {
        vetra::db::Database *db = vetra::db::Database::byAlias(QStringLiteral("Vetra_ZPDR"));
        if (!db)
            throw vetra::db::DbError::usage(QStringLiteral("Vetra_ZPDR"), QStringLiteral("Sem conexão."));
        // The export is built before the question is asked, so a failure while building it shows
        // the error without asking anything; answering No returns with nothing written.
        const vetra::spraying::SprayingExport copy(*db, table);
        if (!vetra::ui::messages().confirm(QStringLiteral("Esta operação pode levar alguns minutos.\rDeseja continuar?"),
                                           parent))
            return;
        const qint64 total = copy.rowCount();
        // An empty QString as the cancel text shows no cancel button. The maximum is at least 1:
        // with 0 rows the range is 0..1, and with 2500 rows it is 0..2500.
        QProgressDialog progress(QStringLiteral("Transferindo registros..."), QString(), 0, int(qMax<qint64>(total, 1)),
                                 parent);
        progress.setObjectName(QStringLiteral("prgTransferencia"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(0);
        // The reported row count is clamped to the total, so a report of 2600 against a total of
        // 2500 sets the value to 2500.
        copy.write(path, [&](qint64 rows) { progress.setValue(int(qMin(rows, total))); });
        progress.setValue(progress.maximum());
        progress.close();
        // Lets the closed progress dialog leave the screen before the success box opens.
        QCoreApplication::processEvents();
        vetra::ui::messages().info(QStringLiteral("Operação realizada com sucesso!"), parent);
    } catch (const std::exception &) {
        // One message for every failure; the engine's or the file's own text is not shown.
        vetra::ui::messages().error(QStringLiteral("Erro ao transferir arquivo!"), parent);
    }
}

} // namespace vetra::shell
