// Any bytes as a picture file: a whole picture within the size limit, or nothing.
#include "FuzzInput.h"
#include "PictureDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startQtForFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QImage picture = PictureDecoder::decode(bytes);
    if (!picture.isNull() && qint64(picture.width()) * picture.height() > PictureDecoder::kMaxPixels)
        std::abort();
    // Again into the memory of the first picture, as a picture list does all day.
    QImage reused = picture;
    reused.detach();
    if (PictureDecoder::decode(bytes, reused) != !picture.isNull())
        std::abort();
    return 0;
}
