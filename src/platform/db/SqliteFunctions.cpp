#include "platform/db/SqliteFunctions.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace vetra::db {

namespace {

QString argText(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Upper-cases UTF-8 text of ASCII and Latin-1 letters (what names and addresses hold) straight
// on its bytes, exactly as QString::toUpper() would; false, with nothing written, for any other
// character, which then takes the QString road. out has room for size bytes.
bool upperLatin1(const unsigned char *s, int size, char *out)
{
    for (int i = 0; i < size; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[i] = char(b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b);
            continue;
        }
        if (i + 1 >= size || (s[i + 1] & 0xC0) != 0x80)
            return false;
        const unsigned char next = s[i + 1];
        if (b == 0xC2 && next != 0xB5) {
            // U+0080..U+00BF have no upper case, except the micro sign.
        } else if (b == 0xC3 && next != 0x9F && next != 0xBF) {
            // à..þ (but ÷) are À..Þ; ß and ÿ do not stay in Latin-1.
            out[i] = char(b);
            out[i + 1] = char(next >= 0xA0 && next != 0xB7 ? next - 0x20 : next);
            ++i;
            continue;
        } else {
            return false;
        }
        out[i] = char(b);
        out[i + 1] = char(next);
        ++i;
    }
    return true;
}

void fnUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Called for every row of a search (the staff names), so the common case skips the QString.
    const auto *text = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    QVarLengthArray<char, 256> out(size);
    if (text && upperLatin1(text, size, out.data()))
        return sqlite3_result_text(ctx, out.constData(), size, SQLITE_TRANSIENT);
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

// SQLite calls like(pattern, text[, escape]) for "text LIKE pattern [ESCAPE escape]".
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QList<uint> e = argText(argv[2]).toCaseFolded().toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.first();
    }
    sqlite3_result_int(ctx, sqlLikeMatch(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

} // namespace

bool sqlLikeMatch(const QString &pattern, const QString &text, char32_t escape)
{
    // Case folding keeps accents: 'Ã' folds to 'ã', never to 'a'.
    const QList<uint> p = pattern.toCaseFolded().toUcs4();
    const QList<uint> s = text.toCaseFolded().toUcs4();
    const qsizetype np = p.size();
    const qsizetype ns = s.size();
    constexpr qsizetype none = -1;
    qsizetype pi = 0, si = 0, starP = none, starS = 0;
    while (si < ns) {
        if (pi < np) {
            const uint c = p[pi];
            if (escape && c == escape) {
                if (pi + 1 < np && p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (c == '%') {
                starP = ++pi;
                starS = si;
                continue;
            } else if (c == '_' || c == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        // Mismatch: let the last '%' swallow one more character, if there was one.
        if (starP == none)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < np && p[pi] == '%')
        ++pi;
    return pi == np;
}

QString installSqliteFunctions(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return QStringLiteral("a conexão não é SQLite");
    sqlite3 *h = *static_cast<sqlite3 *const *>(v.constData());
    if (!h)
        return QStringLiteral("a conexão SQLite não está aberta");
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function_v2(h, "getdate", 0, SQLITE_UTF8, nullptr, fnGetDate, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "upper", 1, pure, nullptr, fnUpper, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "lower", 1, pure, nullptr, fnLower, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "like", 2, pure, nullptr, fnLike, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(h, "like", 3, pure, nullptr, fnLike, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(h));
    return {};
}

} // namespace vetra::db
