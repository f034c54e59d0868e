#pragma once

#include <QByteArray>
#include <QString>
#include <QUtf8StringView>

namespace vetra::files {

// Windows code page 1252 ("ANSI"), the encoding of our dBase tables and text copies.
// One byte per character; a character the code page lacks becomes '?'.
// The five bytes the code page leaves undefined (81 8D 8F 90 9D) map to the C1 controls
// of the same value, both ways, as Windows does.
class Cp1252
{
public:
    static QByteArray encode(QStringView text);
    // The same for UTF-8 text, written into out, which has room for text.size() bytes (a
    // character never takes more bytes here than in UTF-8); returns the bytes written. Gives
    // exactly encode(QString::fromUtf8(text)), without the QString.
    static qsizetype encodeUtf8(QUtf8StringView text, char *out);
    static QString decode(QByteArrayView bytes);
};

} // namespace vetra::files
