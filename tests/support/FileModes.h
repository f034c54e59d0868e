#pragma once
// For the tests of files written whole and for their owner only: the mode a file has, the umask
// for a scope, and a disk that fills up midway.

#include <QFileDevice>
#include <QString>
#include <sys/resource.h>
#include <sys/types.h>

namespace vetra::test {

inline constexpr QFileDevice::Permissions ownerOnlyFile{QFileDevice::ReadOwner | QFileDevice::WriteOwner};
inline constexpr QFileDevice::Permissions ownerOnlyFolder{QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner};

// The permission bits of a file or folder as the system keeps them: Qt's "user" bits, a copy of
// the owner's (or others') for the user running the test, are left out.
QFileDevice::Permissions modeOf(const QString &path);

// The umask for a scope; 0 by default, so that the modes a writer asks for are the modes made.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask = 0);
    ~UmaskScope();
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_saved;
};

// While it lives, no file this process writes can grow past bytes: the write that would fails
// with EFBIG, as on a disk that fills up midway (the signal that would end the process is
// ignored meanwhile). It holds for root too, and involves no timing.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace vetra::test
