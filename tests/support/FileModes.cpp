/*
 * Scope guards that change process-wide state and restore it in their destructors: UmaskScope
 * swaps the umask, and FileSizeLimit lowers the soft file-size limit while SIGXFSZ is ignored.
 */
#include "support/FileModes.h"

#include <QFileInfo>
#include <csignal>
#include <sys/stat.h>

namespace vetra::test {

QFileDevice::Permissions modeOf(const QString &path)
{
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return QFileInfo(path).permissions() & ~user;
}

UmaskScope::UmaskScope(mode_t mask)
    : m_saved(::umask(mask))
{
}

UmaskScope::~UmaskScope()
{
    ::umask(m_saved);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    // The previous handler is kept so the destructor can put it back after the limit is restored.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    // Only the soft limit changes; the hard limit stays as it was.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
}

} // namespace vetra::test
