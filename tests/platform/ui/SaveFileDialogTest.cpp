// The save-as question every export asks: what the dialog shows, the path and filter it hands
// back, and nothing on cancel.

#include "support/uitest.h"

#include "platform/ui/SaveFileDialog.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vetra::ui::askSaveFile;
using vetra::ui::SaveFileRequest;

namespace {

// What the dialog showed, copied out while it is up so the test can check it after askSaveFile
// returns; the booleans start opposite to what the first test expects.
struct Shown
{
    QString objectName;
    QString title;
    QString folder;
    QStringList filters;
    QString suffix;
    bool save = false;
    bool native = true;
    bool confirms = true;
};

Shown shownBy(QFileDialog *d)
{
    // The folder is made canonical so that a temporary path reached through a symbolic link still
    // compares equal to the requested folder.
    return {d->objectName(),
            d->windowTitle(),
            QFileInfo(d->directory().absolutePath()).canonicalFilePath(),
            d->nameFilters(),
            d->defaultSuffix(),
            d->acceptMode() == QFileDialog::AcceptSave,
            !d->testOption(QFileDialog::DontUseNativeDialog),
            !d->testOption(QFileDialog::DontConfirmOverwrite)};
}

TEST(SaveFileDialog, ShowsTheRequestAndHandsBackThePathAndFilter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The final false comes back as confirms being off; the request in the next test leaves it out
    // and sees it on.
    const SaveFileRequest request{QStringLiteral("SaveDialog1"), QStringLiteral("Exportar quadras"), dir.path(),
                                  {QStringLiteral("dBase (*.dbf)"), QStringLiteral("Texto (*.txt)")},
                                  QStringLiteral("dbf"), false};
    Shown shown;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *d = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(d, nullptr);
        shown = shownBy(d);
        // Choosing the second filter shows that the filter handed back is the one chosen, not the
        // first in the list.
        d->selectNameFilter(QStringLiteral("Texto (*.txt)"));
        vetra::test::chooseFile(d, dir.filePath(QStringLiteral("quadras.txt")));
    });
    const auto choice = askSaveFile(nullptr, request);

    EXPECT_EQ(shown.objectName, QStringLiteral("SaveDialog1"));
    EXPECT_EQ(shown.title, QStringLiteral("Exportar quadras"));
    EXPECT_EQ(shown.folder, QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(shown.filters, request.nameFilters);
    EXPECT_EQ(shown.suffix, QStringLiteral("dbf"));
    EXPECT_TRUE(shown.save);
    EXPECT_FALSE(shown.native);
    EXPECT_FALSE(shown.confirms);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(QFileInfo(choice->path).fileName(), QStringLiteral("quadras.txt"));
    // The returned path lies in the folder the dialog opened in, compared canonically again.
    EXPECT_EQ(QFileInfo(QFileInfo(choice->path).absolutePath()).canonicalFilePath(), shown.folder);
    EXPECT_EQ(choice->nameFilter, QStringLiteral("Texto (*.txt)"));
}

TEST(SaveFileDialog, AsksBeforeOverwritingUnlessTold)
{
    Shown shown;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *d = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(d, nullptr);
        shown = shownBy(d);
        // Rejecting the dialog is the cancel case, and askSaveFile then returns an empty optional.
        static_cast<QDialog *>(d)->reject();
    });
    // A request giving only the object name and the title leaves the suffix empty and asks before
    // overwriting.
    EXPECT_FALSE(askSaveFile(nullptr, {QStringLiteral("sdgSalvar"), QStringLiteral("Salvar")}).has_value());
    EXPECT_EQ(shown.objectName, QStringLiteral("sdgSalvar"));
    EXPECT_TRUE(shown.confirms);
    EXPECT_TRUE(shown.suffix.isEmpty());
}

} // namespace
