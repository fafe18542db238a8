/*
 * Reads and writes the per-organ tick flags and finding-code entries; an organ number out of range
 * makes the getters return false or an empty string and the setters do nothing.
 */
#include "OrganSelection.h"

bool OrganSelection::isTicked(int organ) const
{
    return validOrgan(organ) && m_ticked[size_t(organ)];
}

void OrganSelection::setTicked(int organ, bool ticked)
{
    if (validOrgan(organ))
        m_ticked[size_t(organ)] = ticked;
}

QString OrganSelection::entry(int organ) const
{
    return validEntry(organ) ? m_entries[size_t(organ)] : QString();
}

void OrganSelection::setEntry(int organ, const QString &codes)
{
    if (validEntry(organ))
        m_entries[size_t(organ)] = codes;
}

void OrganSelection::clear()
{
    m_ticked.fill(false);
    m_entries.fill(QString());
}
