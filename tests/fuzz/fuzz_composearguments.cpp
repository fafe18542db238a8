// Any arguments for lanxi-compose, one a line: refused with a reason, or composed.
#include "ComposeRequest.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startQtForFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList arguments = QString::fromUtf8(fuzzBytes(data, size)).split(u'\n');
    QString error;
    const std::optional<composerequest::Request> request = composerequest::parse(arguments, error);
    if (!request) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    composerequest::compose(*request);
    return 0;
}
