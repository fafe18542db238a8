#pragma once

struct sqlite3;

// Containment tests that SQL statements of the record store can call.
//
//   lanxi_contains(key, text1, text2, ...)
//
// is 1 when one of the texts holds the key, comparing Latin letters without
// regard to case (the keyword of a search), else 0. A null text is empty, a
// number is its decimal text as CAST(… AS TEXT) gives it; an empty key is held by
// every text. Only ASCII letters fold: every other
// character must match exactly, as a doctor's Chinese keyword does.
namespace textmatch {

bool registerFunctions(sqlite3 *db);

// The rule itself, on UTF-8 bytes.
bool containsFolded(const char *text, int textBytes, const char *key, int keyBytes);
// The same where no letter folds: the bytes exactly.
bool containsExactly(const char *text, int textBytes, const char *key, int keyBytes);

} // namespace textmatch
