/*
 * Copies a whole spraying table into a dBase file the user names. It asks for the path, builds the
 * export, asks for confirmation, then writes under a window-modal progress dialog. It ends with a
 * success message or a single error message. registerTableCopyScreens lets the menu start each
 * copy by name, the same way it opens a screen.
 */
#include "spraying/tablecopy/SprayingTableCopy.h"

#include "framework/ScreenRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/files/FileError.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/SaveFileDialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace vetra::spraying {

QString tableCopyName(SprayingTable table)
{
    switch (table) {
    case SprayingTable::Bulletins:
        return QStringLiteral("SprayingBulletinsCopy");
    case SprayingTable::Houses:
        return QStringLiteral("SprayingHousesCopy");
    case SprayingTable::Categories:
        return QStringLiteral("SprayingCategoriesCopy");
    }
    // Reached only for a value outside the three enumerators; the registry would then know the
    // copy by an empty name.
    return {};
}

void copySprayingTable(SprayingTable table, QWidget *parent)
{
    // The copy replaces a table of that name without asking.
    const auto choice = vetra::ui::askSaveFile(parent, {QStringLiteral("SaveDialogo"), QString(), vetra::os::exportFolder(),
                                                        {QStringLiteral("dbf (*.dbf)")}, {}, false});
    if (!choice)
        return;
    // The chosen path goes through sprayingExportPath, and the result is the one actually written.
    const QString path = sprayingExportPath(choice->path);
    const QString copyFailed = QStringLiteral("Erro ao transferir arquivo!");
    try {
        vetra::db::Database *db = &vetra::db::mainConnection();
        // The export is built before the question, so if building it throws a DbError, the error
        // is shown and nothing is asked.
        const SprayingExport copy(*db, table);
        if (!vetra::ui::messages().confirm(QStringLiteral("Esta operação pode levar alguns minutos.\rDeseja continuar?"),
                                           parent))
            return;
        const qint64 total = copy.rowCount();
        // The maximum is at least 1, because a 0..0 range would turn the dialog into a busy
        // indicator for an empty table.
        QProgressDialog progress(QStringLiteral("Transferindo registros..."), QString(), 0, int(qMax<qint64>(total, 1)),
                                 parent);
        progress.setObjectName(QStringLiteral("prgTransferencia"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setValue(0);
        // Reported counts are clipped to the counted total, so the bar never passes it. With an
        // empty table every value is 0 until the next line fills the bar.
        copy.write(path, [&](qint64 rows) { progress.setValue(int(qMin(rows, total))); });
        progress.setValue(progress.maximum());
        progress.close();
        // Lets the closed progress dialog be processed before the modal success box opens over the
        // parent.
        QCoreApplication::processEvents();
        vetra::ui::messages().info(QStringLiteral("Operação realizada com sucesso!"), parent);
    } catch (const vetra::db::DbError &e) {
        // One message for every failure, the engine's or the file's own text not shown; a server
        // that cannot be reached is told as such.
        vetra::ui::messages().error(vetra::db::saveFailureText(e, copyFailed), parent);
    } catch (const vetra::files::FileError &) {
        vetra::ui::messages().error(copyFailed, parent);
    }
}

void registerTableCopyScreens(vetra::framework::ScreenRegistry &registry)
{
    // Each entry captures its own table by value, so each name runs the copy of its own table.
    for (SprayingTable table : {SprayingTable::Bulletins, SprayingTable::Houses, SprayingTable::Categories}) {
        registry.add(tableCopyName(table), [table](QWidget *parent, const vetra::framework::ScreenRegistry::Prepare &) {
            copySprayingTable(table, parent);
        });
    }
}

} // namespace vetra::spraying
