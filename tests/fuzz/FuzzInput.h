#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// Qt wants its application object before its plugins and converters are used;
// the fuzzers make one at start and keep it.
inline void startQtForFuzzing(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
}

// The fuzzer's bytes without a copy; valid while the call lasts.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}
