#pragma once

#include <QString>

#include <optional>

// The common login password is kept as a salted Argon2 hash (libsodium's
// crypto_pwhash_str), never in a form that gives the password back.
// The empty stored text means "no password".
namespace password {

// The hash to store for a password; "" for the empty password. Nothing when the
// hash could not be made (libsodium could not get its memory): then there is
// nothing that may be stored.
std::optional<QString> hash(const QString &plain);

// Whether the typed text is the password whose hash is stored.
bool matches(const QString &typed, const QString &stored);

// Tests hash many passwords; they may lower the cost to libsodium's minimum (and
// raise it again to the real cost).
void useMinimumCostForTests(bool minimum = true);

} // namespace password
