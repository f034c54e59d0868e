#pragma once

#include <QFileDevice>
#include <QString>
#include <optional>

namespace vetra::os {

// A file written whole or not at all. The new contents go to a hidden temporary file beside the
// target; commit() forces it to the disk and renames it over the target in one step. Until then,
// and after a crash, the target holds its old contents; a WholeFile that fails or is dropped
// without commit() leaves the target as it was and no temporary file behind.
//
//     WholeFile whole(path);
//     if (!whole.create()) ...              // the empty temporary file
//     QFile out(whole.writePath());         // or a library that opens the file by its name
//     ... write, close ...
//     if (!whole.commit()) ...              // whole.errorString() says why
class WholeFile
{
public:
    // What exports get: they hold owners' names, addresses and results.
    static constexpr QFileDevice::Permissions ownerOnly{QFileDevice::ReadOwner | QFileDevice::WriteOwner};

    // permissions: the mode the file ends with, whatever the umask; nullopt: the mode any new
    // file gets (0666 less the umask).
    explicit WholeFile(const QString &target, std::optional<QFileDevice::Permissions> permissions = ownerOnly);
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    const QString &target() const { return m_target; }
    // Where the new contents are written until commit().
    const QString &writePath() const { return m_temporary; }

    // Creates the empty temporary file (readable by its owner only while it is written, unless
    // the file is to have the default mode). False, with errorString(), when the target's folder
    // is missing or cannot be written, or the target is there and is not a plain file.
    bool create();
    // The temporary file to the disk, with its mode, in the place of the target. False, with
    // errorString(), when that fails: the target is then as it was and the temporary file gone.
    bool commit();
    // Drops the new contents; the target stays as it was.
    void discard();

    bool committed() const { return m_committed; }
    // Why create() or commit() failed: the system's text, for a message's detail.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    QString m_target;
    QString m_temporary;
    std::optional<QFileDevice::Permissions> m_permissions;
    bool m_created = false;
    bool m_committed = false;
    QString m_error;
};

} // namespace vetra::os
