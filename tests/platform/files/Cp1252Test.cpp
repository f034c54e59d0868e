/*
 * Checks the code page 1252 converter. Encode and decode must agree on Portuguese letters,
 * typographic punctuation and the euro sign, and a character outside the code page must become one
 * '?'. All 256 bytes must decode and encode back unchanged. The UTF-8 path encodeUtf8 must give
 * exactly the bytes that encode gives after Qt's own UTF-8 decoding, malformed input included.
 */
#include "platform/files/Cp1252.h"

#include <gtest/gtest.h>

using vetra::files::Cp1252;

TEST(Cp1252, EncodesPortugueseAndTheEuroSign)
{
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        {QStringLiteral("Ação São João €"), QByteArray::fromHex("41e7e36f2053e36f204a6fe36f2080")},
        {QStringLiteral("ã"), QByteArray("\xE3")},
        {QStringLiteral("Œ“”–"), QByteArray("\x8C\x93\x94\x96")},
        {QStringLiteral("ÇÁÉÍÓÚÂÊÔÀÜçáéíóúâêôàü"),
         QByteArray::fromHex("c7c1c9cdd3dac2cad4c0dce7e1e9edf3fae2eaf4e0fc")},
    };
    // Each case is checked both ways, so the table pins encode and decode at once.
    for (const Case &c : cases) {
        EXPECT_EQ(Cp1252::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(Cp1252::decode(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(Cp1252, CharacterOutsideTheCodePageBecomesOneQuestionMark)
{
    // U+0080 is a C1 control that 1252 lacks (its byte 0x80 is the euro sign).
    EXPECT_EQ(Cp1252::encode(QStringLiteral("a\u4e2db\U0001F600c\u0080d")), QByteArray("a?b?c?d"));
    // A lone surrogate is not a character either.
    const QChar lone[] = {QChar(u'x'), QChar(char16_t(0xD800)), QChar(u'y')};
    // Built from raw QChars so the string holds the lone surrogate as a single code unit, which
    // gives exactly one '?'.
    EXPECT_EQ(Cp1252::encode(QStringView(lone, 3)), QByteArray("x?y"));
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = Cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    // 0x81 has no character in 1252, yet it decodes to U+0081 so that the round trip keeps the
    // byte.
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(Cp1252::encode(text), all);
}

TEST(Cp1252, Utf8TextEncodesAsItsQStringWould)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("plain ascii 123"),
        QStringLiteral("Ação São João € Œ“”– ÿ").toUtf8(),
        QStringLiteral("中文 😀 \u0080 \u00a0").toUtf8(),
        QByteArray("\xEF\xBB\xBF" "bom"),        // byte-order mark first
        QByteArray("a\xEF\xBB\xBF" "b"),         // and inside
        QByteArray("bad \xC3 end"),              // lead byte without its continuation
        QByteArray("cut \xE2\x82"),              // sequence cut by the end
        QByteArray("over \xC0\xAF long"),        // overlong form
        QByteArray("sur \xED\xA0\x80 rogate"),   // a surrogate written as UTF-8
        QByteArray("big \xF4\x90\x80\x80"),      // beyond U+10FFFF
        QByteArray("stray \x80\xBF bytes"),
        QByteArray("nul \0 inside", 13),
    };
    for (const QByteArray &utf8 : cases) {
        SCOPED_TRACE(utf8.toHex().toStdString());
        // The buffer is as long as the input, which is the room the call gets. Only the first n
        // bytes it reports are compared.
        QByteArray out(utf8.size(), '\xFF');
        const qsizetype n = Cp1252::encodeUtf8(QUtf8StringView(utf8.constData(), utf8.size()), out.data());
        EXPECT_EQ(out.left(n), Cp1252::encode(QString::fromUtf8(utf8)));
    }
}
