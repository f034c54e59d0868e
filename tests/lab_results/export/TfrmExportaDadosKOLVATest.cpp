// The monthly sheet export through its widgets, on both engines: the inquiry list with the
// current inquiry chosen, the refusals without an inquiry or a month, the save dialog, the file
// read back, an existing file replaced and a cancelled dialog writing nothing.

#include "lab_results/LabReportUi.h"
#include "lab_results/MonthlyFixture.h"

#include "framework/Session.h"
#include "lab_results/export/TfrmExportaDadosKOLVA.h"
#include "lab_results/records/reports/LabExport.h"
#include "platform/files/DbfReader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using vetra::test::click;
using vetra::test::execSql;
using vetra::test::w;

namespace {

// Engine-parameterised fixture on the monthly data. Each test gets its own temporary directory for
// exported files, so a file left by one engine's run never reaches the other.
class ExportScreen : public vetra::test::MonthlyDbTest
{
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        MonthlyDbTest::SetUp();
        // Making "12" the session's inquiry number is what leads the screen to preselect "CANINO
        // 2025" in the first test; the refusal test clears it again.
        vetra::framework::session().vNumInca = QStringLiteral("12");
    }

    // Clicks button with the month typed; the save dialog, when it comes, gets path (or is
    // cancelled when path is empty). Gives the object name of the modal shown, if any.
    QString run(TfrmExportaDadosKOLVA &screen, const char *button, const QString &month, const QString &path)
    {
        auto *edit = w<QLineEdit>(&screen, "mkeMes");
        // The edit is cleared first because keyClicks appends, and one screen is reused across
        // several runs within a test.
        edit->clear();
        QTest::keyClicks(edit, month);
        QString shown;
        // The click opens the modal inside modalDuring, and the handler sees it before it blocks.
        // shown stays empty when no modal appears, which the refusal test relies on. A file dialog
        // given an empty path gets no choice, which is the cancel case.
        vetra::test::modalDuring([&] { click(&screen, button); }, [&](QWidget *modal) {
            shown = modal->objectName();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !path.isEmpty())
                vetra::test::chooseFile(dialog, path);
        });
        return shown;
    }

    // Reads the exported table record by record and returns codAmostra in file order, so
    // comparisons check both which samples were exported and their order.
    static QStringList samplesIn(const QString &path)
    {
        vetra::files::DbfReader reader(path);
        QStringList codes;
        while (reader.next())
            codes << reader.text(QStringLiteral("codAmostra"));
        return codes;
    }
};

TEST_P(ExportScreen, ListsTheInquiriesWithTheCurrentOneChosen)
{
    TfrmExportaDadosKOLVA screen;
    vetra::test::showDialog(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Exportação de dados KOLVA"));
    auto *list = w<QComboBox>(&screen, "dblInquerito");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("CANINO 2025"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("CANINO 2024"));
    EXPECT_EQ(list->currentText(), QStringLiteral("CANINO 2025"));
    EXPECT_EQ(w<QPushButton>(&screen, "BitBtn1")->text(), QStringLiteral("Planilha com confirmação de amostra."));
    EXPECT_EQ(w<QPushButton>(&screen, "BitBtn2")->text(), QStringLiteral("Planilha sem confirmação de amostra."));
}

TEST_P(ExportScreen, RefusesWithoutAnInquiryOrAMonthBeforeAskingForAFile)
{
    // With no session inquiry, the combo opens with nothing selected (index -1), which the first
    // check below relies on.
    vetra::framework::session().vNumInca.clear();
    TfrmExportaDadosKOLVA screen;
    vetra::test::showDialog(screen);
    EXPECT_EQ(w<QComboBox>(&screen, "dblInquerito")->currentIndex(), -1);
    const QString path = dir.filePath(QStringLiteral("recusa.dbf"));
    // An empty result means the refusal came before any save dialog, and the check below shows
    // focus was sent back to the inquiry list.
    EXPECT_TRUE(run(screen, "BitBtn1", QStringLiteral("12"), path).isEmpty());
    EXPECT_EQ(recorder->texts(), QStringList{vetra::lab_results::labExportNoInquiry});
    EXPECT_EQ(QApplication::focusWidget(), w<QComboBox>(&screen, "dblInquerito"));

    recorder->clear();
    w<QComboBox>(&screen, "dblInquerito")->setCurrentIndex(0);
    // An empty month and the out-of-range values 00 and 13 are each refused with the same message
    // before any dialog.
    for (const QString &month : {QString(), QStringLiteral("00"), QStringLiteral("13")}) {
        SCOPED_TRACE(month.toStdString());
        recorder->clear();
        EXPECT_TRUE(run(screen, "BitBtn2", month, path).isEmpty());
        EXPECT_EQ(recorder->texts(), QStringList{vetra::lab_results::labExportNoMonth});
    }
    // None of the four refused runs created the target file.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_P(ExportScreen, WritesTheChosenFileReplacingAnExistingOne)
{
    TfrmExportaDadosKOLVA screen;
    vetra::test::showDialog(screen);
    const QString path = dir.filePath(QStringLiteral("planilha.dbf"));
    {
        // Junk content at the target path checks that the export replaces an existing file instead
        // of failing on it or reading it.
        QFile junk(path);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a table");
    }
    EXPECT_EQ(run(screen, "BitBtn1", QStringLiteral("12"), path), QStringLiteral("sdgPrincipal"));
    // On the same month, the two buttons pick different samples: ten with confirmation, and only
    // A5 without.
    EXPECT_EQ(samplesIn(path), (QStringList{"K1", "A1", "A2", "A3", "A4", "A6", "A7", "A8", "A9", "B1"}));

    EXPECT_EQ(run(screen, "BitBtn2", QStringLiteral("12"), path), QStringLiteral("sdgPrincipal"));
    EXPECT_EQ(samplesIn(path), QStringList{"A5"});
    EXPECT_TRUE(recorder->texts().isEmpty());
    // Both exports ran without any message, and the screen stayed open afterwards.
    EXPECT_TRUE(screen.isVisible());
}

TEST_P(ExportScreen, AnotherInquiryAndACancelledDialog)
{
    TfrmExportaDadosKOLVA screen;
    vetra::test::showDialog(screen);
    w<QComboBox>(&screen, "dblInquerito")->setCurrentIndex(1);
    // Inquiry 13 is of 2024: its code given in December 2025 is not in its December.
    const QString path = dir.filePath(QStringLiteral("outro"));
    // The chosen name has no extension, and the file is read back as path plus .dbf.
    run(screen, "BitBtn1", QStringLiteral("12"), path);
    EXPECT_TRUE(samplesIn(path + QStringLiteral(".dbf")).isEmpty());
    // Moving the code date of 1DZ9 into December 2024 brings sample X1 into inquiry 13's December
    // export, showing that the code date decides which month a sample falls in.
    execSql(db(), QStringLiteral("update zk740045 set dtcodlab = :t where codlab = '1DZ9'"),
            {{QStringLiteral("t"), QDateTime(QDate(2024, 12, 10), QTime(8, 0))}});
    run(screen, "BitBtn1", QStringLiteral("12"), path);
    EXPECT_EQ(samplesIn(path + QStringLiteral(".dbf")), QStringList{"X1"});

    // Cancelling the save dialog writes nothing.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    // The save dialog still appears and is cancelled. The directory listing is unchanged and no
    // message is shown.
    EXPECT_EQ(run(screen, "BitBtn1", QStringLiteral("12"), {}), QStringLiteral("sdgPrincipal"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Every test above runs once for each engine from allEngines, and engineName labels each instance.
INSTANTIATE_TEST_SUITE_P(Engines, ExportScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
