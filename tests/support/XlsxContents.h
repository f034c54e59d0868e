#pragma once
// Reads back what an .xlsx file holds, through `unzip -p` and the XML parts, for tests.

#include <QMap>
#include <QString>
#include <QStringList>

namespace vetra::test {

struct XlsxCell
{
    QString type;    // the "t" attribute: "s" shared string, "b" boolean, "" number
    QString value;   // the <v> text (for "s" already the string itself)
    QString formula; // the <f> text
    int style = 0;   // index into cellXfs
};

// The look of one cell once the style indexes are followed.
struct XlsxStyle
{
    bool bold = false;
    bool italic = false;
    double fontSize = 0;
    QString numberFormat; // the format code, built-in ones spelled out
    QString fill;         // ARGB of a solid fill, e.g. "FFFFFF00"
    QString leftBorder;   // the border style name, e.g. "thin"
    QString bottomBorder;
    QString horizontal;   // alignment, e.g. "center"
};

class XlsxContents
{
public:
    // Loads sheet number sheetIndex (1-based) with the shared strings and styles.
    bool load(const QString &path, int sheetIndex = 1);
    QString error() const { return m_error; }

    QStringList sheetNames() const { return m_sheetNames; }
    QMap<QString, XlsxCell> cells; // by reference, e.g. "B2"
    QStringList merges;            // e.g. "A1:D1"
    QMap<int, double> columnWidths; // 1-based column -> width
    QMap<int, double> rowHeights;   // 1-based row -> points

    XlsxStyle styleOf(const QString &ref) const;

private:
    QByteArray part(const QString &path, const QString &name);

    QString m_error;
    QStringList m_sheetNames;
    QStringList m_shared;
    QMap<int, QString> m_numFmts;
    struct Font { bool bold = false; bool italic = false; double size = 0; };
    struct Border { QString left; QString bottom; };
    struct Xf { int numFmt = 0; int font = 0; int fill = 0; int border = 0; QString horizontal; };
    QList<Font> m_fonts;
    QStringList m_fills;
    QList<Border> m_borders;
    QList<Xf> m_xfs;
};

} // namespace vetra::test
