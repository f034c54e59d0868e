#pragma once
// The latch the older sample screen's exits share with its parts.

namespace vetra::canine_survey {

// One exit at a time: the focus moves and boxes of an exit make other fields lose the focus,
// and their exits return at once while it runs.
class ExitLatch
{
public:
    explicit ExitLatch(bool &busy)
        : m_busy(busy)
        , m_entered(!busy)
    {
        m_busy = true;
    }
    ~ExitLatch()
    {
        if (m_entered)
            m_busy = false;
    }
    ExitLatch(const ExitLatch &) = delete;
    ExitLatch &operator=(const ExitLatch &) = delete;
    explicit operator bool() const { return m_entered; }

private:
    bool &m_busy;
    bool m_entered;
};

} // namespace vetra::canine_survey
