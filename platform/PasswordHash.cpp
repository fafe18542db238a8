#include "PasswordHash.h"

#include <sodium.h>

#include <atomic>

namespace password {

namespace {

std::atomic_bool minimumCost = false;

bool initialised()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

} // namespace

std::optional<QString> hash(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    if (!initialised())
        return std::nullopt;
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long ops = minimumCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimumCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, bytes.constData(), size_t(bytes.size()), ops, mem) != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool matches(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!initialised())
        return false;
    const QByteArray bytes = typed.toUtf8();
    const QByteArray str = stored.toLatin1();
    // A stored text that is no hash at all (hand-edited file) matches nothing.
    if (str.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(str.constData(), bytes.constData(), size_t(bytes.size())) == 0;
}

void useMinimumCostForTests(bool minimum)
{
    minimumCost = minimum;
}

} // namespace password
