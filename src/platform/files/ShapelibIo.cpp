#include "platform/files/ShapelibIo.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetra::files {

namespace {

// shapelib's FOpen gets no user data: the io being opened is named for the length of the call.
thread_local ShapelibIo *t_opening = nullptr;
// shapelib's Error hook gets no file either; its last text is kept per thread.
thread_local QString t_shapelibMessage;

QString systemError(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// shapelib seeks before every record it reads or writes. Through stdio each seek costs a
// system call and drops the buffer, so a table of a million rows took millions of calls;
// here a seek only moves the position, writes gather in one block and reads come from one.
class BufferedFile
{
public:
    static constexpr qsizetype kBlock = 1 << 16;

    BufferedFile(int fd, ShapelibIo *io)
        : m_fd(fd)
        , m_io(io)
    {
    }

    size_t read(char *dest, size_t bytes)
    {
        if (!flushWrites())
            return 0;
        size_t done = 0;
        while (done < bytes) {
            const off_t at = m_pos + off_t(done);
            if (at < m_readStart || at >= m_readStart + off_t(m_read.size())) {
                m_read.resize(kBlock);
                const ssize_t n = pread(m_fd, m_read.data(), kBlock, at);
                if (n < 0) {
                    m_io->noteFailure(systemError());
                    m_read.clear();
                    break;
                }
                m_read.resize(n);
                m_readStart = at;
                if (n == 0)
                    break;
            }
            const size_t offset = size_t(at - m_readStart);
            const size_t take = std::min(bytes - done, size_t(m_read.size()) - offset);
            std::memcpy(dest + done, m_read.constData() + offset, take);
            done += take;
        }
        m_pos += off_t(done);
        return done;
    }

    size_t write(const char *src, size_t bytes)
    {
        m_read.clear();
        const off_t end = m_writeStart + off_t(m_write.size());
        // Contiguous with (or inside) the pending block: shapelib rewrites the end-of-file
        // mark it has just written with the next record.
        if (m_write.isEmpty() || m_pos < m_writeStart || m_pos > end) {
            if (!flushWrites())
                return 0;
            m_writeStart = m_pos;
        }
        const qsizetype offset = qsizetype(m_pos - m_writeStart);
        if (offset + qsizetype(bytes) > m_write.size())
            m_write.resize(offset + qsizetype(bytes));
        std::memcpy(m_write.data() + offset, src, bytes);
        m_pos += off_t(bytes);
        if (m_write.size() >= kBlock && !flushWrites())
            return 0;
        return bytes;
    }

    bool seek(off_t offset, int whence)
    {
        off_t base = 0;
        if (whence == SEEK_CUR) {
            base = m_pos;
        } else if (whence == SEEK_END) {
            struct stat st;
            if (!flushWrites() || fstat(m_fd, &st) != 0)
                return false;
            base = st.st_size;
        }
        if (base + offset < 0)
            return false;
        m_pos = base + offset;
        return true;
    }

    off_t tell() const { return m_pos; }

    bool flushWrites()
    {
        const char *p = m_write.constData();
        qsizetype left = m_write.size();
        off_t at = m_writeStart;
        while (left > 0) {
            const ssize_t n = pwrite(m_fd, p, size_t(left), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_io->noteFailure(systemError(n < 0 ? errno : ENOSPC));
                m_write.clear();
                return false;
            }
            p += n;
            left -= n;
            at += n;
        }
        m_write.clear();
        return true;
    }

    bool close()
    {
        const bool flushed = flushWrites();
        if (::close(m_fd) != 0) {
            m_io->noteFailure(systemError());
            return false;
        }
        return flushed;
    }

private:
    int m_fd;
    ShapelibIo *m_io;
    off_t m_pos = 0;
    QByteArray m_write;
    off_t m_writeStart = 0;
    QByteArray m_read;
    off_t m_readStart = 0;
};

BufferedFile *buffered(SAFile f)
{
    return reinterpret_cast<BufferedFile *>(f);
}

int openFlags(const QByteArray &access)
{
    if (access.startsWith('r'))
        return access.contains('+') ? O_RDWR : O_RDONLY;
    if (access.startsWith('w'))
        return (access.contains('+') ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    return -1;
}

} // namespace

struct ShapelibHooks
{
    static SAFile open(const char *name, const char *access)
    {
        ShapelibIo *io = t_opening;
        // Only the table itself; shapelib also asks for a .cpg side file, which we never use.
        if (!io || !QByteArray(name).toLower().endsWith(".dbf"))
            return nullptr;
        const int flags = openFlags(QByteArray(access));
        if (flags < 0)
            return nullptr;
        const bool creating = (flags & O_CREAT) != 0;
        const int fd = ::open(io->m_localPath.constData(), flags | O_CLOEXEC, io->m_ownerOnly ? 0600 : 0666);
        if (fd < 0) {
            io->m_error = systemError();
            return nullptr;
        }
        // An existing file keeps its mode through O_TRUNC: it is set here.
        if (creating && io->m_ownerOnly && ::fchmod(fd, 0600) != 0) {
            io->m_error = systemError();
            ::close(fd);
            return nullptr;
        }
        return reinterpret_cast<SAFile>(new BufferedFile(fd, io));
    }

    static SAOffset read(void *p, SAOffset size, SAOffset count, SAFile f)
    {
        if (size == 0 || count == 0)
            return 0;
        return buffered(f)->read(static_cast<char *>(p), size * count) / size;
    }

    static SAOffset write(void *p, SAOffset size, SAOffset count, SAFile f)
    {
        // A table without fields writes its empty field list from a null pointer.
        if (size == 0 || count == 0)
            return 0;
        return buffered(f)->write(static_cast<const char *>(p), size * count) / size;
    }

    static SAOffset seek(SAFile f, SAOffset offset, int whence)
    {
        // shapelib passes negative offsets as wrapped unsigned values.
        return buffered(f)->seek(static_cast<off_t>(offset), whence) ? 0 : SAOffset(-1);
    }

    static SAOffset tell(SAFile f)
    {
        return static_cast<SAOffset>(buffered(f)->tell());
    }

    static int flush(SAFile f)
    {
        return buffered(f)->flushWrites() ? 0 : -1;
    }

    static int close(SAFile f)
    {
        BufferedFile *file = buffered(f);
        const bool ok = file->close();
        delete file;
        return ok ? 0 : -1;
    }

    static int remove(const char *)
    {
        // Asked only for the .cpg side file: we touch no file but the one named.
        return 0;
    }

    static void error(const char *message)
    {
        t_shapelibMessage = QString::fromUtf8(message);
    }

    static double atof(const char *text)
    {
        // The C library's atof follows LC_NUMERIC, which QCoreApplication sets from the locale.
        return QByteArray(text).trimmed().toDouble();
    }
};

ShapelibIo::ShapelibIo(const QString &path)
    : m_localPath(QFile::encodeName(path))
{
    m_hooks.FOpen = &ShapelibHooks::open;
    m_hooks.FRead = &ShapelibHooks::read;
    m_hooks.FWrite = &ShapelibHooks::write;
    m_hooks.FSeek = &ShapelibHooks::seek;
    m_hooks.FTell = &ShapelibHooks::tell;
    m_hooks.FFlush = &ShapelibHooks::flush;
    m_hooks.FClose = &ShapelibHooks::close;
    m_hooks.Remove = &ShapelibHooks::remove;
    m_hooks.Error = &ShapelibHooks::error;
    m_hooks.Atof = &ShapelibHooks::atof;
}

DBFHandle ShapelibIo::create()
{
    t_opening = this;
    t_shapelibMessage.clear();
    // The name only has to end in ".dbf" for shapelib; open() maps it to our exact path.
    DBFHandle h = DBFCreateLL("table.dbf", "LDID/87", &m_hooks);
    t_opening = nullptr;
    return h;
}

DBFHandle ShapelibIo::openRead()
{
    t_opening = this;
    t_shapelibMessage.clear();
    DBFHandle h = DBFOpenLL("table.dbf", "rb", &m_hooks);
    t_opening = nullptr;
    return h;
}

QString ShapelibIo::lastError() const
{
    return m_error.isEmpty() ? t_shapelibMessage : m_error;
}

void ShapelibIo::noteFailure(const QString &detail)
{
    if (!m_failed)
        m_error = detail;
    m_failed = true;
}

QString withDetail(const QString &text, const QString &detail)
{
    return detail.isEmpty() ? text + QLatin1Char('.') : QStringLiteral("%1 (%2).").arg(text, detail);
}

} // namespace vetra::files
