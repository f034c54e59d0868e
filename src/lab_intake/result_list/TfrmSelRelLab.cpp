/*
 * A report form that takes a protocol number and writes that protocol's samples of the session's
 * inquiry into a workbook. run creates a one-sheet workbook and passes the main connection, the
 * session inquiry, the typed protocol and the current time to fillWorkbook. fillWorkbook writes
 * headings and the issue time, then one row per row of SampleLookups::protocolResults. The
 * workbook is then exported, opened, and its path is kept. fillWorkbook is static and takes all of
 * its inputs, so it runs without a form.
 */
#include "lab_intake/result_list/TfrmSelRelLab.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/tracking/SampleLookups.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/Formats.h"

namespace {

// The template's part that is ours to give: headings over the columns and the date's caption.
void writeTemplate(vetra::sheet::Worksheet &sheet)
{
    // Nine headings, one for each of the nine columns fillWorkbook writes per row.
    const QStringList headings{QStringLiteral("Cód. Lab"),   QStringLiteral("Amostra"),     QStringLiteral("Resultado"),
                               QStringLiteral("Liberação"),  QStringLiteral("Digitação"),   QStringLiteral("Confirmação"),
                               QStringLiteral("Responsável"), QStringLiteral("RIFI"),       QStringLiteral("ELISA")};
    for (int c = 0; c < headings.size(); ++c) {
        sheet.cell(1, c + 1).setValue(headings.at(c)).setBold();
        // Columns 4 and 5 (Liberação, Digitação) get width 18; the others get 12.
        sheet.setColumnWidth(c + 1, c == 3 || c == 4 ? 18 : 12);
    }
    sheet.cell(2, 6).setValue(QStringLiteral("Emissão:")).setBold();
    // The date format is set here; fillWorkbook writes the time into this cell.
    sheet.cell(2, 7).setNumberFormat(QStringLiteral("dd/mm/yyyy hh:mm"));
}

QString displayText(const QVariant &value)
{
    // Null values become empty text, datetimes go through the shared date format, and everything
    // else is trimmed text.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return vetra::ui::formatDateTime(value.toDateTime());
    return value.toString().trimmed();
}

} // namespace

TfrmSelRelLab::TfrmSelRelLab(QWidget *parent)
    : ReportSelection(QStringLiteral("Seleção de Relatório"), parent, Fields::Grid)
{
    setObjectName(QStringLiteral("frmSelRelLab"));
    // Free texts: a protocol that is not a number is refused when the workbook is filled.
    addText({QStringLiteral("edtProtocolo"), QStringLiteral("Protocolo:")});
    addText({QStringLiteral("edtBoletim"), QStringLiteral("Boletim:")});
    // Shown empty, as the old form's unbound list was.
    addCodeList({QStringLiteral("dbcDistrito"), QStringLiteral("Distrito")});
    addRunButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    addCloseButton(QStringLiteral("bmpFechar"), QStringLiteral("&Fechar"));
}

TfrmSelRelLab::~TfrmSelRelLab() = default;

void TfrmSelRelLab::fillWorkbook(vetra::db::Database &db, const QVariant &numinca, const QString &protocol,
                                 const QDateTime &now, vetra::sheet::Workbook &workbook)
{
    // run has already added a sheet, so the first branch is used; a workbook without sheets gets
    // "Plan1".
    vetra::sheet::Worksheet &sheet = workbook.sheetCount() > 0 ? workbook.sheet(0) : workbook.addSheet(QStringLiteral("Plan1"));
    writeTemplate(sheet);
    sheet.cell(2, 7).setValue(now);
    // A blank protocol yields headings and the issue time only, with no query.
    if (protocol.trimmed().isEmpty())
        return;
    // Text that is not a whole number throws here, after the template has been written.
    const int numproto = vetra::ui::toInt(protocol.trimmed());

    const QList<QVariantList> rows = vetra::lab_intake::SampleLookups::protocolResults(db, numinca, numproto);
    for (int r = 0; r < rows.size(); ++r) {
        // Each row must hold at least nine values; the row at index r goes to sheet row 3 + r, so
        // the second sample lands in row 4.
        for (int c = 0; c < 9; ++c)
            sheet.cell(3 + r, 1 + c).setValue(displayText(rows.at(r).at(c)));
    }
}

void TfrmSelRelLab::run(const vetra::framework::ReportFilter &filter)
{
    vetra::sheet::Workbook workbook;
    workbook.addSheet(QStringLiteral("Plan1"));
    fillWorkbook(vetra::db::mainConnection(), vetra::lab_intake::sessionInquiry(), filter.text(QStringLiteral("edtProtocolo")),
                 QDateTime::currentDateTime(), workbook);
    // Opened for the user to keep, print or discard, as the template was.
    m_lastWorkbook = vetra::sheet::XlsxWriter::exportAndOpen(workbook, workbookName).path;
}
