/*
 * Patches one field of one record in a dBase file. It reads the whole file and walks the field
 * descriptors to find the field's offset inside a record. It then rewrites the whole file with the
 * padded bytes in place. Any problem found before writing is reported with ADD_FAILURE and leaves
 * the file untouched.
 */
#include "support/DbfBytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vetra::test {

namespace {

// Little-endian 16-bit value: bytes 0x41, 0x01 give 0x0141, which is 321.
int le16(const QByteArray &b, int at)
{
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

} // namespace

void setDbfBytes(const QString &path, int row, const QString &field, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return;
    }
    QByteArray file = f.readAll();
    f.close();
    if (file.size() < 32) {
        ADD_FAILURE() << path.toStdString() << " is no dBase file";
        return;
    }
    // The header length sits at byte 8 and the record length at byte 10.
    const int header = le16(file, 8);
    const int length = le16(file, 10);
    // Field descriptors of 32 bytes follow the header's first 32, up to the 0x0D mark; each
    // record starts with its deletion flag.
    int offset = 1;
    // The walk stops at the 0x0D terminator, or when a whole descriptor would run past the header.
    for (int at = 32; at + 32 <= header && file[at] != '\r'; at += 32) {
        const QByteArray name = file.mid(at, 11).split('\0').constFirst();
        const int width = static_cast<unsigned char>(file[at + 16]);
        if (QString::fromLatin1(name).compare(field, Qt::CaseInsensitive) == 0) {
            if (bytes.size() > width) {
                ADD_FAILURE() << bytes.size() << " bytes do not fit the field " << field.toStdString() << " of width " << width;
                return;
            }
            // With a header of 97, records of 21 bytes, row 2 and offset 1, the field starts at 97
            // + 42 + 1 = 140.
            const qsizetype start = qsizetype(header) + qsizetype(row) * length + offset;
            if (start + width > file.size()) {
                ADD_FAILURE() << path.toStdString() << " has no row " << row;
                return;
            }
            QByteArray value = bytes;
            value.append(QByteArray(width - bytes.size(), ' '));
            file.replace(start, width, value);
            if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
                ADD_FAILURE() << "cannot write " << path.toStdString();
            return;
        }
        offset += width;
    }
    ADD_FAILURE() << path.toStdString() << " has no field " << field.toStdString();
}

} // namespace vetra::test
