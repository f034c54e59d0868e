#include "platform/files/Cp1252.h"

#include <cstring>

// Our own table rather than QStringEncoder("windows-1252"): Qt's ICU converter replaces an
// unmappable character with 0x1A (SUB), which dBase tools show as garbage; we want '?'.

namespace vetra::files {

namespace {

// Unicode of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char encodeOne(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return char(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == cp)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray Cp1252::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the BMP is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(c.isSurrogate() ? '?' : encodeOne(c.unicode()));
    }
    return out;
}

qsizetype Cp1252::encodeUtf8(QUtf8StringView text, char *out)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype n = text.size();
    const auto continuation = [&](qsizetype at) { return at < n && (s[at] & 0xC0) == 0x80; };
    qsizetype written = 0;
    qsizetype i = 0;
    // A leading byte-order mark, or anything that is not well-formed UTF-8, takes the QString
    // road, which decides what becomes of it.
    const bool byteOrderMark = n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF;
    while (i < n && !byteOrderMark) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out[written++] = char(b);
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
            out[written++] = encodeOne(char32_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F)));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2)
                   && (b != 0xE0 || s[i + 1] >= 0xA0) && (b != 0xED || s[i + 1] < 0xA0)) {
            out[written++] = encodeOne(char32_t(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F)));
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)
                   && (b != 0xF0 || s[i + 1] >= 0x90) && (b != 0xF4 || s[i + 1] < 0x90)) {
            out[written++] = '?'; // outside the BMP: one character, one '?'
            i += 4;
        } else {
            break;
        }
    }
    if (i == n && !byteOrderMark)
        return written;
    const QByteArray whole = encode(QString::fromUtf8(text));
    std::memcpy(out, whole.constData(), size_t(whole.size()));
    return whole.size();
}

QString Cp1252::decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace vetra::files
