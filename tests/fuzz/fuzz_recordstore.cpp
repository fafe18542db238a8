// Any file as a record database: refused, or opened and read in every record
// without a fault.
#include "FuzzInput.h"
#include "RecordStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir *folder;

// Reading a huge table would only slow the fuzzer down.
constexpr int kMaxRecordsRead = 200;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startQtForFuzzing(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("超声库.edb"));
    for (const char *companion : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(companion));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(fuzzBytes(data, size));
    }
    RecordStore store;
    if (store.open(path) != RecordStore::OpenResult::Opened)
        return 0;
    const int count = std::min(store.recordCount(), kMaxRecordsRead);
    for (int position = 0; position < count; ++position) {
        store.read(position);
        store.look(position);
        store.value(position, field::time);
        if (store.subtreeEnd(position) < position || store.parentOf(position) >= position)
            std::abort();
    }
    store.nextSerial();
    store.count(store.childrenOf(-1));
    store.findNext(0, {QStringLiteral("%1 = ?").arg(field::sex), {1}});
    store.close();
    return 0;
}
