#pragma once

#include <QString>

// The common login password is kept as a salted Argon2 hash (libsodium's
// crypto_pwhash_str), never in a form that gives the password back.
// The empty stored text means "no password".
namespace password {

// The hash to store for a password; "" for the empty password.
QString hash(const QString &plain);

// Whether the typed text is the password whose hash is stored.
bool matches(const QString &typed, const QString &stored);

// Tests hash many passwords; they may lower the cost to libsodium's minimum.
void useMinimumCostForTests();

} // namespace password
