#pragma once

#include <QByteArray>
#include <QString>
#include <shapefil.h>

namespace vetra::files {

// The file access shapelib runs on, bound to one exact path (internal to this layer).
// shapelib left alone would swap the extension for ".dbf"/".DBF", drop write errors (DBFClose
// returns nothing, so a full disk went unnoticed) and make system calls for every record.
// Here I/O is buffered, every write, flush and close is checked, and failed() tells the owner.
class ShapelibIo
{
public:
    explicit ShapelibIo(const QString &path);

    DBFHandle create();   // dBase III, LDID 0x57 (code page 1252), no .cpg side file
    DBFHandle openRead();

    // Set before create(): the file made readable and writable by its owner only (0600), an
    // existing one included.
    void setOwnerOnly(bool ownerOnly) { m_ownerOnly = ownerOnly; }

    bool failed() const { return m_failed; }
    // The system's or shapelib's own text about the last failure, for the message's detail.
    QString lastError() const;

    void noteFailure(const QString &detail);

private:
    QByteArray m_localPath;
    SAHooks m_hooks;
    bool m_failed = false;
    QString m_error;
    bool m_ownerOnly = false;

    friend struct ShapelibHooks;
};

// "text (detail)." or "text." when there is no detail.
QString withDetail(const QString &text, const QString &detail);

} // namespace vetra::files
