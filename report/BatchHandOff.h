#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

// Batches handed from one thread to another, in order, at most `capacity` waiting:
// the giving thread waits while the taking one is behind, so the memory held stays
// small whatever the number of batches. Either side can end the hand-off: the giver
// when it has no more (the taker still gets what waits), the taker when it gives up
// (the giver's next give() says so and nothing more is taken).
template <typename Batch>
class BatchHandOff
{
public:
    explicit BatchHandOff(size_t capacity)
        : m_capacity(capacity)
    {}

    // False once the taker gave up.
    bool give(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_abandoned || m_waiting.size() < m_capacity; });
        if (m_abandoned)
            return false;
        m_waiting.push_back(std::move(batch));
        m_changed.notify_all();
        return true;
    }

    // The next batch; none when the giver finished and nothing waits, or after
    // abandon().
    std::optional<Batch> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_abandoned || m_finished || !m_waiting.empty(); });
        if (m_abandoned || m_waiting.empty())
            return std::nullopt;
        Batch batch = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_changed.notify_all();
        return batch;
    }

    // The giver has no more.
    void finish()
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_changed.notify_all();
    }

    // The taker stops taking; what waits is dropped.
    void abandon()
    {
        const std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_waiting.clear();
        m_changed.notify_all();
    }

private:
    const size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_waiting;
    bool m_finished = false;
    bool m_abandoned = false;
};
