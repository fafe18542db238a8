#include "LoginThrottle.h"

#include <algorithm>

qint64 LoginThrottle::waitAfter(int failures)
{
    if (failures < kFreeTries)
        return 0;
    // 1 s doubling from the fifth failure; the shift is bounded before it can overflow.
    const int doublings = std::min(failures - kFreeTries, 15);
    return std::min<qint64>(qint64(1000) << doublings, kLongestWaitMs);
}

void LoginThrottle::failed(qint64 now)
{
    ++m_failures;
    m_nextTry = now + waitAfter(m_failures);
}

void LoginThrottle::succeeded()
{
    m_failures = 0;
    m_nextTry = 0;
}

qint64 LoginThrottle::remaining(qint64 now) const
{
    return std::max<qint64>(m_nextTry - now, 0);
}
