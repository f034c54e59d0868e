/*
 * Shows a numbered larval report that can be generated again, built from a generator closure that
 * makes the document. regenerate makes the document, writes the optional text copy, lays out the
 * pages, and only then keeps the document. beforePaint uses m_fresh so that the generation made by
 * the constructor serves the first painting and every later painting generates again. The file
 * also builds a choice from the session, runs a report modally, and defines the constructors of
 * the forms that open directly.
 */
#include "larval/reports/LarvalReportPreview.h"

#include "framework/Session.h"
#include "larval/reports/LarvalReportLayout.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/files/FileError.h"
#include "platform/files/TextReportWriter.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace vetra::larval {

// The base starts with an empty model. regenerate runs in the body, so a database or file error
// leaves the constructor.
LarvalReportPreview::LarvalReportPreview(Generator generate, const QString &textFile, QWidget *parent)
    : vetra::report::ReportPreview(vetra::report::PageModel(), parent)
    , m_generate(std::move(generate))
    , m_textPath(textFile.isEmpty() ? QString() : larvalTextCopyPath(textFile))
{
    // The preview's border icons are the system menu alone.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    regenerate();
}

namespace {

// Throws logic_error when the number has no entry or the entry has no build function. The direct
// forms below call it, so such a number fails when the form is built.
const LarvalReportEntry &reportEntryOf(int number)
{
    const LarvalReportEntry *entry = larvalReportEntry(number);
    if (!entry || !entry->build)
        throw std::logic_error("Relatório " + std::to_string(number) + " sem definição.");
    return *entry;
}

} // namespace

// The closure keeps a pointer to the main connection and copies of build and choice, so each
// generation reruns the same report with the same choice.
LarvalReportPreview::LarvalReportPreview(const LarvalReportEntry &entry, const LarvalReportChoice &choice,
                                         QWidget *parent)
    : LarvalReportPreview([db = &vetra::db::mainConnection(), build = entry.build, choice] { return build(*db, choice); },
                          entry.textFile, parent)
{
    setObjectName(entry.form);
}

void LarvalReportPreview::regenerate()
{
    // The document is built first. If writing the text copy or the layout throws, the model and
    // m_document keep the previous generation.
    LarvalReportDocument doc = m_generate();
    // A document can turn off its own text copy even when the entry names a file.
    if (!m_textPath.isEmpty() && doc.textCopy) {
        // The program folder is made with its export folder; a folder lost since is made again.
        vetra::os::makeOwnerOnlyFolder(QFileInfo(m_textPath).absolutePath());
        vetra::files::TextReportWriter writer(m_textPath);
        for (const QStringList &line : doc.text)
            writer.writeLine(line);
        writer.close();
    }
    // Each generation stamps its own print time.
    setModel(layoutLarvalReport(doc, QDateTime::currentDateTime()));
    m_document = std::move(doc);
    ++m_generations;
    m_fresh = true;
}

void LarvalReportPreview::beforePaint()
{
    // Each painting is a generation of its own. A failure is told here, not let through: the
    // preview is painting, and goes on with the pages it had.
    try {
        // For example, the constructor leaves m_fresh true, so the first painting only clears it.
        // The second painting regenerates, which sets m_fresh, and the next line clears it again.
        // Only DbError and FileError are caught here; other exceptions pass on.
        if (!m_fresh)
            regenerate();
        m_fresh = false;
    } catch (const vetra::db::DbError &e) {
        vetra::ui::Application::showError(e, this);
    } catch (const vetra::files::FileError &e) {
        vetra::ui::Application::showError(e, this);
    }
}

QString larvalTextCopyPath(const QString &fileName)
{
    return QDir(vetra::os::exportFolder()).filePath(fileName);
}

// entry.treatment() decides whether the treatment or the survey fields of the session fill the
// campaign.
LarvalReportChoice sessionReportChoice(const LarvalReportEntry &entry)
{
    const vetra::framework::Session &s = vetra::framework::session();
    LarvalReportChoice c;
    c.number = entry.number;
    if (entry.treatment()) {
        c.campaign = s.vNridetra.toInt();
        c.campaignLabel = s.vDsidetra;
        c.campaignStart = s.vDtinitra;
        c.campaignEnd = s.vDtfintra;
    } else {
        c.campaign = s.vNridepes.toInt();
        c.campaignLabel = s.vDsidepes;
        c.campaignStart = s.vDtinipes;
        c.campaignEnd = s.vDtfimpes;
    }
    c.userDistrict = s.vNridedis2;
    c.userDistrictDigit = s.vIndDistrito;
    return c;
}

// The preview lives on the stack, so it is freed as soon as the modal exec returns.
void runLarvalReport(const LarvalReportEntry &entry, const LarvalReportChoice &choice, QWidget *parent)
{
    LarvalReportPreview preview(entry, choice, parent);
    preview.exec();
}

} // namespace vetra::larval

// The listings the menu opens at once run with the session's choice.
#define LARVAL_DIRECT_REPORT(Form, number)                                                                  \
    Form::Form(QWidget *parent)                                                                             \
        : vetra::larval::LarvalReportPreview(                                                               \
              vetra::larval::reportEntryOf(number),                                                         \
              vetra::larval::sessionReportChoice(vetra::larval::reportEntryOf(number)), parent)             \
    {                                                                                                       \
    }

// Each line defines a form's constructor that looks up its catalogue entry twice, once for the
// report and once for the session choice.
LARVAL_DIRECT_REPORT(TFrmRela300, 300)
LARVAL_DIRECT_REPORT(TFrmRela304, 304)
LARVAL_DIRECT_REPORT(TfrmRela320, 320)
LARVAL_DIRECT_REPORT(TFrmRela321, 321)
LARVAL_DIRECT_REPORT(TFrmRela322, 322)
LARVAL_DIRECT_REPORT(TFrmRela323, 323)

#undef LARVAL_DIRECT_REPORT
