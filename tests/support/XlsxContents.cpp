/*
 * Reads an .xlsx workbook for tests by piping its XML parts out of the archive with unzip and
 * parsing them with a stream reader. load gathers the sheet names, the shared strings and the
 * style tables, then the cells, merges, column widths and row heights of one sheet. Shared strings
 * are parsed before the sheet because shared-string cell values are replaced by their text as the
 * sheet is read. styleOf follows a cell's style index into the cell formats, and from there into
 * fonts, fills, borders and number formats.
 */
#include "support/XlsxContents.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace vetra::test {

namespace {

QString attr(const QXmlStreamReader &x, const char *name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

// Reads the text of every <t> inside the current element (a shared string may be split in runs).
QString sharedString(QXmlStreamReader &x)
{
    QString text;
    // Reading stops at the first closing si element, so runs inside one shared string are joined
    // in order.
    while (!(x.isEndElement() && x.name() == QLatin1String("si")) && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            text += x.readElementText();
    }
    return text;
}

} // namespace

QByteArray XlsxContents::part(const QString &path, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    // Waits without limit. A nonzero exit, as for a part the archive lacks, records the error and
    // returns an empty array.
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0) {
        m_error = QStringLiteral("unzip -p %1 %2 failed: %3").arg(path, name, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

bool XlsxContents::load(const QString &path, int sheetIndex)
{
    const QByteArray book = part(path, QStringLiteral("xl/workbook.xml"));
    const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetIndex));
    const QByteArray styles = part(path, QStringLiteral("xl/styles.xml"));
    // The workbook, sheet and styles parts are required; an error from any of them fails the load.
    if (!m_error.isEmpty())
        return false;
    // A workbook without text has no shared strings part.
    const QByteArray shared = part(path, QStringLiteral("xl/sharedStrings.xml"));
    // Only the shared strings part may be missing. Its error is dropped, and the empty array
    // yields no strings.
    m_error.clear();

    for (QXmlStreamReader x(book); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
            m_sheetNames << attr(x, "name");
    }
    for (QXmlStreamReader x(shared); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
            m_shared << sharedString(x);
    }

    QString section;
    for (QXmlStreamReader x(styles); !x.atEnd();) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        // cellStyleXfs is tracked as a section of its own so that its xf entries are not added to
        // the cell formats.
        if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("borders")
            || n == QLatin1String("cellXfs") || n == QLatin1String("cellStyleXfs")) {
            section = n.toString();
        } else if (n == QLatin1String("numFmt")) {
            // Custom formats are keyed by id; in styleOf they win over the built-in table.
            m_numFmts.insert(attr(x, "numFmtId").toInt(), attr(x, "formatCode"));
        } else if (section == QLatin1String("fonts")) {
            // The b, i and sz elements apply to the font last opened, so a font element must come
            // before them.
            if (n == QLatin1String("font"))
                m_fonts.append(Font());
            else if (n == QLatin1String("b"))
                m_fonts.last().bold = true;
            else if (n == QLatin1String("i"))
                m_fonts.last().italic = true;
            else if (n == QLatin1String("sz"))
                m_fonts.last().size = attr(x, "val").toDouble();
        } else if (section == QLatin1String("fills")) {
            if (n == QLatin1String("fill"))
                m_fills.append(QString());
            else if (n == QLatin1String("fgColor"))
                m_fills.last() = attr(x, "rgb");
        } else if (section == QLatin1String("borders")) {
            if (n == QLatin1String("border"))
                m_borders.append(Border());
            else if (n == QLatin1String("left"))
                m_borders.last().left = attr(x, "style");
            else if (n == QLatin1String("bottom"))
                m_borders.last().bottom = attr(x, "style");
        } else if (section == QLatin1String("cellXfs")) {
            if (n == QLatin1String("xf"))
                m_xfs.append({attr(x, "numFmtId").toInt(), attr(x, "fontId").toInt(), attr(x, "fillId").toInt(),
                              attr(x, "borderId").toInt(), {}});
            else if (n == QLatin1String("alignment"))
                m_xfs.last().horizontal = attr(x, "horizontal");
        }
    }

    QString ref;
    for (QXmlStreamReader x(sheet); !x.atEnd();) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        if (n == QLatin1String("c")) {
            ref = attr(x, "r");
            // A new c element replaces any earlier entry of the same reference. ref carries over
            // to the v and f elements that follow inside it.
            cells[ref] = {attr(x, "t"), {}, {}, attr(x, "s").toInt()};
        } else if (n == QLatin1String("v")) {
            XlsxCell &c = cells[ref];
            c.value = x.readElementText();
            if (c.type == QLatin1String("s"))
                c.value = m_shared.value(c.value.toInt());
        } else if (n == QLatin1String("f")) {
            cells[ref].formula = x.readElementText();
        } else if (n == QLatin1String("mergeCell")) {
            merges << attr(x, "ref");
        } else if (n == QLatin1String("col")) {
            // A col element covers a range: min 2, max 4, width 12 sets columns 2, 3 and 4 to
            // width 12.
            for (int c = attr(x, "min").toInt(); c <= attr(x, "max").toInt(); ++c)
                columnWidths.insert(c, attr(x, "width").toDouble());
        } else if (n == QLatin1String("row") && !attr(x, "ht").isEmpty()) {
            rowHeights.insert(attr(x, "r").toInt(), attr(x, "ht").toDouble());
        }
    }
    return true;
}

XlsxStyle XlsxContents::styleOf(const QString &ref) const
{
    static const QMap<int, QString> builtIn = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"},
    };
    XlsxStyle s;
    // value returns a default object for unknown keys and indexes. A missing cell therefore reads
    // style 0, and a bad index reads the default font with an empty fill and borders.
    const Xf xf = m_xfs.value(cells.value(ref).style);
    const Font font = m_fonts.value(xf.font);
    s.bold = font.bold;
    s.italic = font.italic;
    s.fontSize = font.size;
    // Custom formats come first, then the built-in table, else the id after a #: id 3 without a
    // custom format gives "#,##0", and id 14 gives "#14".
    s.numberFormat = m_numFmts.value(xf.numFmt, builtIn.value(xf.numFmt, QStringLiteral("#%1").arg(xf.numFmt)));
    s.fill = m_fills.value(xf.fill);
    s.leftBorder = m_borders.value(xf.border).left;
    s.bottomBorder = m_borders.value(xf.border).bottom;
    s.horizontal = xf.horizontal;
    return s;
}

} // namespace vetra::test
