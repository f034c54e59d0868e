/*
 * Runs poppler's pdftotext and pdfinfo on a PDF and turns their output into page texts, a
 * key/value map and positioned words. Every helper goes through run(), so a tool that fails
 * records a non-fatal test failure and yields empty text, which each caller turns into an empty
 * result.
 */
#include "support/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vetra::test {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished(-1) waits with no time limit; a program that cannot start also lands here,
    // because the wait then returns false.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList pdfPageTexts(const QString &path)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // An empty output splits into one empty piece, which is dropped here as well, so a failed run
    // gives no pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // the text ends with a form feed
    return pages;
}

QMap<QString, QString> pdfInfo(const QString &path)
{
    QMap<QString, QString> info;
    const QStringList lines = run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // colon > 0 skips lines with no key, such as the empty last line. Only the first colon
        // splits, so a value that holds colons stays whole.
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

QList<PdfWord> pdfWords(const QString &path, int page)
{
    QStringList args{QStringLiteral("-bbox")};
    if (page >= 0)
        args << QStringLiteral("-f") << QString::number(page + 1) << QStringLiteral("-l") << QString::number(page + 1);
    const QString html = run(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    // The "<page " branch of the pattern captures nothing and only moves at forward. Starting one
    // below the page asked for (or at -1 for every page) makes the first page tag land on that
    // page (or on 0).
    int at = page >= 0 ? page - 1 : -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.hasCaptured(1)) { // a new page
            ++at;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // The words come as HTML text.
        QString text = m.captured(5);
        // "&amp;" is replaced last, so an escaped "&amp;lt;" reads back as "&lt;" and not "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({at, text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

QRectF pdfWordBox(const QString &path, int page, const QString &word)
{
    for (const PdfWord &w : pdfWords(path, page)) {
        if (w.text == word)
            return w.box;
    }
    return {};
}

} // namespace vetra::test
