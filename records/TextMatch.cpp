#include "TextMatch.h"

#include <sqlite3.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace textmatch {

namespace {

inline unsigned char folded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool hasLetters(const char *key, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        if (folded(key[i]) >= 'a' && folded(key[i]) <= 'z')
            return true;
    }
    return false;
}

// The key comes once per statement with the same value: its folded form is kept
// as the call's auxiliary data, so each record costs only the scan.
struct Key
{
    std::string bytes;
    bool letters = false;
    // Whether it can lie inside the decimal text of an integer.
    bool integerText = false;
};

Key keyOf(sqlite3_value *value)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    Key key{std::string(text ? text : "", size_t(sqlite3_value_bytes(value))), false};
    key.letters = hasLetters(key.bytes.data(), int(key.bytes.size()));
    key.integerText = std::all_of(key.bytes.cbegin(), key.bytes.cend(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    for (char &c : key.bytes)
        c = char(folded(static_cast<unsigned char>(c)));
    return key;
}

void containsFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc < 1) {
        sqlite3_result_int(context, 0);
        return;
    }
    Key local;
    const Key *key = static_cast<const Key *>(sqlite3_get_auxdata(context, 0));
    if (!key) {
        local = keyOf(argv[0]);
        key = &local;
        sqlite3_set_auxdata(context, 0, new Key(local), [](void *p) { delete static_cast<Key *>(p); });
    }
    for (int i = 1; i < argc; ++i) {
        // Turning a number into text for a key that no number's text holds is
        // the larger part of the work.
        if (!key->integerText && sqlite3_value_type(argv[i]) == SQLITE_INTEGER)
            continue;
        const char *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        const int bytes = t ? sqlite3_value_bytes(argv[i]) : 0;
        const bool found = key->bytes.empty()
                           || (key->letters ? containsFolded(t, bytes, key->bytes.data(), int(key->bytes.size()))
                                            : containsExactly(t, bytes, key->bytes.data(), int(key->bytes.size())));
        if (found) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

} // namespace

bool containsFolded(const char *text, int textBytes, const char *key, int keyBytes)
{
    if (keyBytes == 0)
        return true;
    const auto *t = reinterpret_cast<const unsigned char *>(text);
    const auto *k = reinterpret_cast<const unsigned char *>(key);
    const unsigned char first = folded(k[0]);
    for (int i = 0; i + keyBytes <= textBytes; ++i) {
        if (folded(t[i]) != first)
            continue;
        int j = 1;
        while (j < keyBytes && folded(t[i + j]) == folded(k[j]))
            ++j;
        if (j == keyBytes)
            return true;
    }
    return false;
}

bool containsExactly(const char *text, int textBytes, const char *key, int keyBytes)
{
    if (keyBytes == 0)
        return true;
    if (!text || textBytes < keyBytes)
        return false;
    const size_t n = size_t(textBytes);
    const size_t m = size_t(keyBytes);
    if (m == 1)
        return std::memchr(text, key[0], n) != nullptr;
#if defined(__SSE2__)
    // Sixteen places at a time: only where both the key's first and last byte
    // stand are the bytes between compared. A Chinese keyword's first byte is
    // among the commonest of UTF-8 text, its last far less so. Searching 300,000
    // records for "囊肿" took 260 ms with this in place of the C library's memmem,
    // 300 ms before.
    size_t from = 0;
    const __m128i first = _mm_set1_epi8(key[0]);
    const __m128i last = _mm_set1_epi8(key[m - 1]);
    for (; from + m - 1 + 16 <= n; from += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + from + m - 1));
        for (unsigned both = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
             both != 0; both &= both - 1) {
            if (std::memcmp(text + from + size_t(std::countr_zero(both)) + 1, key + 1, m - 2) == 0)
                return true;
        }
    }
    // The fewer than sixteen places left, and a short text (most fields are), one
    // by one: memmem's set-up for each call costs more than these few places.
    for (; from + m <= n; ++from) {
        if (text[from] == key[0] && text[from + m - 1] == key[m - 1] && std::memcmp(text + from + 1, key + 1, m - 2) == 0)
            return true;
    }
    return false;
#else
    return memmem(text, n, key, m) != nullptr;
#endif
}

bool registerFunctions(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "lanxi_contains", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      containsFunction, nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

} // namespace textmatch
