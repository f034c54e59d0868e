/*
 * Writes a Workbook to an .xlsx file through libxlsxwriter, which is loaded with dlopen on first
 * use and reached only through the function table lxw() returns. save() creates a WholeFile, opens
 * a library workbook on its write path, and writes each sheet in order through Writer: column
 * widths, row heights, merges, then cells, each turned from 1-based to 0-based positions. Formats
 * shares one lxw_format among cells of the same style. The workbook is closed before the WholeFile
 * is committed. exportAndOpen() puts the file in the export folder with an .xlsx suffix and asks
 * the system to open it, and any failure throws SheetError.
 */
#include "platform/sheet/XlsxWriter.h"

#include "platform/os/ProgramFolder.h"
#include "platform/os/System.h"
#include "platform/os/WholeFile.h"
#include "platform/sheet/SheetError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>
#include <xlsxwriter.h>

namespace vetra::sheet {

namespace {

// libxlsxwriter (and the compression and crypto libraries under it) is loaded on the first
// workbook written, not at every start of the program: most sessions write none.
#define VETRA_LXW_FUNCTIONS(X) \
    X(workbook_new) X(workbook_add_format) X(workbook_add_worksheet) X(workbook_close) X(lxw_workbook_free) \
    X(lxw_strerror) X(format_set_align) X(format_set_bg_color) X(format_set_bold) X(format_set_bottom) \
    X(format_set_font_size) X(format_set_italic) X(format_set_left) X(format_set_num_format) X(format_set_pattern) \
    X(format_set_right) X(format_set_top) X(worksheet_merge_range) X(worksheet_set_column) X(worksheet_set_row) \
    X(worksheet_write_blank) X(worksheet_write_boolean) X(worksheet_write_datetime) X(worksheet_write_formula) \
    X(worksheet_write_number) X(worksheet_write_string)

// One pointer per listed function, typed from the library header's own declaration, so every call
// through the table is checked against that signature.
struct LxwApi
{
#define VETRA_LXW_MEMBER(name) decltype(&::name) name = nullptr;
    VETRA_LXW_FUNCTIONS(VETRA_LXW_MEMBER)
#undef VETRA_LXW_MEMBER
    QString error; // why the library could not be used; empty when it can
};

// After a failed dlopen, error holds dlerror()'s text. After a missing symbol, error names the
// first one not found, and the remaining symbols are still looked up.
LxwApi loadLxw()
{
    LxwApi api;
    // RTLD_NOW resolves the library's symbols at load time, so a broken install fails here rather
    // than partway through a write. RTLD_LOCAL keeps those symbols from resolving later libraries'
    // references.
    void *library = dlopen(VETRA_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        api.error = QString::fromLocal8Bit(dlerror());
        return api;
    }
    // Kept loaded for the rest of the run.
#define VETRA_LXW_RESOLVE(name)                                                                   \
    api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                        \
    if (!api.name && api.error.isEmpty())                                                         \
        api.error = QStringLiteral(#name);
    VETRA_LXW_FUNCTIONS(VETRA_LXW_RESOLVE)
#undef VETRA_LXW_RESOLVE
    return api;
}

// The load happens once per run, and a failed load is kept. Every later call therefore throws the
// same error without trying again.
const LxwApi &lxw()
{
    static const LxwApi api = loadLxw();
    if (!api.error.isEmpty())
        throw SheetError(QStringLiteral("Não foi possível carregar a biblioteca de planilhas %1 (%2).")
                             .arg(QLatin1String(VETRA_XLSXWRITER_SONAME), api.error));
    return api;
}

// Used only when a date cell has no number format of its own. The date-time format shows minutes
// but not seconds.
constexpr auto kDefaultDateFormat = "dd/mm/yyyy";
constexpr auto kDefaultDateTimeFormat = "dd/mm/yyyy hh:mm";

// Unknown values fall through to no border, like None.
uint8_t borderOf(BorderStyle style)
{
    switch (style) {
    case BorderStyle::Thin: return LXW_BORDER_THIN;
    case BorderStyle::Medium: return LXW_BORDER_MEDIUM;
    case BorderStyle::Thick: return LXW_BORDER_THICK;
    case BorderStyle::None: break;
    }
    return LXW_BORDER_NONE;
}

// General maps to LXW_ALIGN_NONE, which leaves the alignment to the spreadsheet program.
uint8_t alignmentOf(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left: return LXW_ALIGN_LEFT;
    case HorizontalAlignment::Center: return LXW_ALIGN_CENTER;
    case HorizontalAlignment::Right: return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::Justify: return LXW_ALIGN_JUSTIFY;
    case HorizontalAlignment::General: break;
    }
    return LXW_ALIGN_NONE;
}

bool isDate(const QVariant &v)
{
    // A null date counts as no date, so writeCell sends it down the blank branch instead.
    return (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) && !v.isNull();
}

QDateTime dateTimeOf(const QVariant &v)
{
    // A QDate becomes the start of that day.
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

// One lxw_format per distinct look: libxlsxwriter keeps every format it is given.
class Formats
{
public:
    explicit Formats(lxw_workbook *wb)
        : m_wb(wb)
    {
    }

    // Returns nullptr for a plain cell, so the library uses its default format. Otherwise it
    // returns the cached format for this look. style is a copy, so filling in the default date
    // format never touches the cell.
    lxw_format *get(CellStyle style, const QVariant &value)
    {
        // A date without a format of its own gets "dd/mm/yyyy" and a date-time gets "dd/mm/yyyy
        // hh:mm"; without one, the spreadsheet would show the date's serial number.
        if (style.numberFormat.isEmpty() && isDate(value))
            style.numberFormat = QString::fromLatin1(value.typeId() == QMetaType::QDate ? kDefaultDateFormat
                                                                                         : kDefaultDateTimeFormat);
        // This check comes after the date default, so a date in an otherwise plain cell still gets
        // a format.
        if (style == CellStyle())
            return nullptr;
        // The key spells out every field, so equal looks share one format. The four border digits
        // run together: Thin, None, Thin, None gives "1010". The number format is appended after
        // the arg() chain, so a "%" in a code such as "0.00%" is never taken for a placeholder.
        const QString key = QStringLiteral("%1|%2|%3|%4|%5%6%7%8|%9|")
                                .arg(style.bold)
                                .arg(style.italic)
                                .arg(style.fontSize)
                                .arg(style.fill.isValid() ? style.fill.name() : QString())
                                .arg(int(style.borderLeft))
                                .arg(int(style.borderRight))
                                .arg(int(style.borderTop))
                                .arg(int(style.borderBottom))
                                .arg(int(style.alignment))
                            + style.numberFormat;
        if (lxw_format *f = m_made.value(key))
            return f;
        lxw_format *f = lxw().workbook_add_format(m_wb);
        // A null result means the library could not allocate the format.
        if (!f)
            throw SheetError(QStringLiteral("Memória insuficiente para montar a planilha."));
        if (style.bold)
            lxw().format_set_bold(f);
        if (style.italic)
            lxw().format_set_italic(f);
        if (style.fontSize > 0)
            lxw().format_set_font_size(f, style.fontSize);
        if (style.fill.isValid()) {
            lxw().format_set_pattern(f, LXW_PATTERN_SOLID);
            // rgb() carries the alpha byte in its top 8 bits; the mask leaves the 0xRRGGBB value
            // the library takes.
            lxw().format_set_bg_color(f, style.fill.rgb() & 0xFFFFFF);
        }
        // Every edge is set; an edge left at None maps to LXW_BORDER_NONE.
        lxw().format_set_left(f, borderOf(style.borderLeft));
        lxw().format_set_right(f, borderOf(style.borderRight));
        lxw().format_set_top(f, borderOf(style.borderTop));
        lxw().format_set_bottom(f, borderOf(style.borderBottom));
        if (style.alignment != HorizontalAlignment::General)
            lxw().format_set_align(f, alignmentOf(style.alignment));
        // The format code goes as UTF-8, so codes with non-ASCII literal text survive.
        if (!style.numberFormat.isEmpty())
            lxw().format_set_num_format(f, style.numberFormat.toUtf8().constData());
        m_made.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    QHash<QString, lxw_format *> m_made;
};

// Holds the target path only to name it in error messages; the content goes straight to the
// library.
class Writer
{
public:
    explicit Writer(const QString &path)
        : m_path(path)
    {
    }

    // Row 0 means the failure has no cell position, as for widths, heights and merge-free sheet
    // settings. Otherwise the message names the 1-based row and column.
    void check(lxw_error error, const Worksheet &sheet, int row = 0, int column = 0) const
    {
        if (error == LXW_NO_ERROR)
            return;
        QString where = QStringLiteral("folha %1").arg(sheet.name());
        if (row > 0)
            where += QStringLiteral(", linha %1, coluna %2").arg(row).arg(column);
        throw SheetError(QStringLiteral("Não foi possível gravar a planilha %1 (%2: %3).")
                             .arg(m_path, where, QString::fromUtf8(lxw().lxw_strerror(error))));
    }

    void writeSheet(lxw_workbook *wb, Formats &formats, const Worksheet &sheet) const
    {
        // Sheets are added in Workbook order, and the name was already checked by
        // Workbook::addSheet.
        lxw_worksheet *ws = lxw().workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
        if (!ws)
            throw SheetError(QStringLiteral("Não foi possível gravar a planilha %1 (folha %2).").arg(m_path, sheet.name()));

        for (auto it = sheet.columnWidths().cbegin(); it != sheet.columnWidths().cend(); ++it) {
            // Worksheet counts from 1 and libxlsxwriter from 0: column 1 (A) is passed as 0, as a
            // range of one column.
            const auto col = static_cast<lxw_col_t>(it.key() - 1);
            check(lxw().worksheet_set_column(ws, col, col, it.value(), nullptr), sheet);
        }
        for (auto it = sheet.rowHeights().cbegin(); it != sheet.rowHeights().cend(); ++it)
            check(lxw().worksheet_set_row(ws, static_cast<lxw_row_t>(it.key() - 1), it.value(), nullptr), sheet);

        // Merges first: merge_range blanks the whole block, then the top-left value goes over it.
        for (const CellRange &m : sheet.merges()) {
            const Cell *topLeft = sheet.findCell(m.firstRow, m.firstColumn);
            // The block takes the top-left cell's format, so its borders and fill cover the whole
            // block. An untouched top-left cell leaves the block unformatted.
            lxw_format *f = topLeft ? formats.get(topLeft->style(), topLeft->value()) : nullptr;
            // Positions shift to 0-based. An error names the block's top-left cell.
            check(lxw().worksheet_merge_range(ws, m.firstRow - 1, m.firstColumn - 1, m.lastRow - 1, m.lastColumn - 1, "", f),
                  sheet, m.firstRow, m.firstColumn);
        }

        for (const auto &[pos, cell] : sheet.cells())
            writeCell(ws, formats, sheet, pos.first, pos.second, cell);
    }

private:
    // Chooses the library call from the cell's content, checked in order: formula, null, date,
    // bool, text, and then number.
    void writeCell(lxw_worksheet *ws, Formats &formats, const Worksheet &sheet, int row, int column,
                   const Cell &cell) const
    {
        const auto r = static_cast<lxw_row_t>(row - 1);
        const auto c = static_cast<lxw_col_t>(column - 1);
        const QVariant v = cell.value();
        lxw_format *f = formats.get(cell.style(), v);
        lxw_error e = LXW_NO_ERROR;
        // A formula is written even if a value were set, though setFormula already clears it.
        if (cell.hasFormula()) {
            e = lxw().worksheet_write_formula(ws, r, c, cell.formula().toUtf8().constData(), f);
        } else if (v.isNull()) {
            if (f)
                e = lxw().worksheet_write_blank(ws, r, c, f);
        } else if (isDate(v)) {
            const QDateTime dt = dateTimeOf(v);
            // A date before 1900 is written as text instead, e.g. 15 March 1899 as "15/03/1899".
            // Its format is looked up as for a null value, so no date format is added to the text.
            if (dt.date().year() < 1900) {
                e = lxw().worksheet_write_string(ws, r, c, dt.date().toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(),
                                           formats.get(cell.style(), QVariant()));
            } else {
                const QTime t = dt.time();
                // Milliseconds go into the seconds as a fraction: 10:20:30.250 gives 30.25.
                lxw_datetime when = {dt.date().year(), dt.date().month(), dt.date().day(),
                                     t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                e = lxw().worksheet_write_datetime(ws, r, c, &when, f);
            }
        } else if (v.typeId() == QMetaType::Bool) {
            e = lxw().worksheet_write_boolean(ws, r, c, v.toBool(), f);
        } else if (v.typeId() == QMetaType::QString) {
            e = lxw().worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), f);
        } else {
            // Only numeric types reach this branch, since setValue refuses the others. Each is
            // sent as a double, so integers above 2^53 lose their last digits.
            e = lxw().worksheet_write_number(ws, r, c, v.toDouble(), f);
        }
        check(e, sheet, row, column);
    }

    QString m_path;
};

} // namespace

void XlsxWriter::save(const Workbook &workbook, const QString &path)
{
    // An empty workbook is refused before any file is created.
    if (workbook.sheetCount() == 0)
        throw SheetError(QStringLiteral("A planilha %1 não tem nenhuma folha.").arg(path));

    // libxlsxwriter writes by name at workbook_close: into the temporary file beside path.
    os::WholeFile whole(path);
    if (!whole.create())
        throw SheetError(QStringLiteral("Não foi possível gravar a planilha %1 (%2).").arg(path, whole.errorString()));
    // QFile::encodeName gives the path in the file system's 8-bit encoding, the form the C
    // library's open expects.
    lxw_workbook *wb = lxw().workbook_new(QFile::encodeName(whole.writePath()).constData());
    if (!wb)
        throw SheetError(QStringLiteral("Memória insuficiente para montar a planilha %1.").arg(path));
    // Until workbook_close, which writes the file and frees everything, an error must still free it.
    struct Owner
    {
        lxw_workbook *wb;
        // Frees the library workbook when a sheet write throws before workbook_close is reached.
        ~Owner()
        {
            if (wb)
                lxw().lxw_workbook_free(wb);
        }
    } owner{wb};

    // One Formats serves all sheets, so a look used on several sheets creates a single format.
    const Writer writer(path);
    Formats formats(wb);
    for (int i = 0; i < workbook.sheetCount(); ++i)
        writer.writeSheet(wb, formats, workbook.sheet(i));

    // The guard is disarmed before the close because workbook_close frees wb whatever its result,
    // and a second free must not follow.
    owner.wb = nullptr;
    const lxw_error error = lxw().workbook_close(wb);
    if (error != LXW_NO_ERROR)
        throw SheetError(QStringLiteral("Não foi possível gravar a planilha %1 (%2).")
                             .arg(path, QString::fromUtf8(lxw().lxw_strerror(error))));
    // Runs only after a successful close, so a failed write never reaches the commit.
    if (!whole.commit())
        throw SheetError(QStringLiteral("Não foi possível gravar a planilha %1 (%2).").arg(path, whole.errorString()));
}

// Saves into the program's export folder, which is made owner-only first. It reports the path and
// whether the system opened the file; a failed open is not an error.
ExportedSheet XlsxWriter::exportAndOpen(const Workbook &workbook, const QString &fileName)
{
    const QString folder = os::exportFolder();
    if (!os::makeOwnerOnlyFolder(folder))
        throw SheetError(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    QString name = fileName;
    const QString suffix = QFileInfo(name).suffix();
    // Any suffix other than xlsx, in any case, is replaced. "report.csv" becomes "report.xlsx",
    // "report" gains ".xlsx", and "dados.XLSX" is kept. A name such as "lote 1.5" loses ".5",
    // because the text after its last dot counts as a suffix.
    if (suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
        if (!suffix.isEmpty())
            name.chop(suffix.size() + 1);
        name += QLatin1String(".xlsx");
    }
    ExportedSheet result;
    result.path = QDir(folder).filePath(name);
    save(workbook, result.path);
    result.opened = os::openDocument(result.path);
    return result;
}

} // namespace vetra::sheet
