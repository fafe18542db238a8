#include "PictureFormats.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace pictureformats {

namespace {

// libjpeg reports fatal errors through a callback that must not return; it jumps
// back to the decoder instead. A warning that the data ended early or is corrupt
// is remembered: libjpeg would go on with grey or garbled rows, which is no
// picture of the patient.
struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool damaged = false;
    bool rowsComplete = false;
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}

constexpr int kDamageWarnings[] = {JWRN_JPEG_EOF,    JWRN_HIT_MARKER,      JWRN_HUFF_BAD_CODE,     JWRN_ARITH_BAD_CODE,
                                   JWRN_MUST_RESYNC, JWRN_EXTRANEOUS_DATA, JWRN_BOGUS_PROGRESSION, JWRN_NOT_SEQUENTIAL};

void noteWarning(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    const int code = errors->manager.msg_code;
    if (level >= 0 || std::find(std::begin(kDamageWarnings), std::end(kDamageWarnings), code) == std::end(kDamageWarnings))
        return;
    // Every row came from the file; a missing end marker after them is forgiven.
    if (errors->rowsComplete && code == JWRN_JPEG_EOF)
        return;
    errors->damaged = true;
}

constexpr J_COLOR_SPACE kRgb32 =
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    JCS_EXT_BGRX;
#else
    JCS_EXT_XRGB;
#endif

// CMYK as Adobe writes it (inverted, as nearly every CMYK JPEG is) to RGB.
void cmykRowToRgb32(const JSAMPLE *cmyk, QRgb *rgb, int width)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        rgb[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

// Everything between setjmp and a possible longjmp lives behind pointers, so that
// no local object is left half-changed by the jump.
bool decodeInto(const QByteArray &bytes, qint64 maxPixels, QImage *image, QByteArray *cmykRow)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOnError;
    errors.manager.emit_message = noteWarning;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (errors.damaged || qint64(info.image_width) * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kRgb32;
    jpeg_start_decompress(&info);
    if (!reuseOrAllocate(*image, QSize(int(info.output_width), int(info.output_height)), QImage::Format_RGB32)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (cmyk)
        cmykRow->resize(qsizetype(info.output_width) * 4);
    while (info.output_scanline < info.output_height && !errors.damaged) {
        const int y = int(info.output_scanline);
        JSAMPROW row = cmyk ? reinterpret_cast<JSAMPROW>(cmykRow->data()) : image->scanLine(y);
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykRowToRgb32(row, reinterpret_cast<QRgb *>(image->scanLine(y)), image->width());
    }
    if (!errors.damaged) {
        errors.rowsComplete = true;
        // Corrupt data after the last row is still found here.
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return !errors.damaged;
}

} // namespace

bool isJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF");
}

bool decodeJpeg(const QByteArray &bytes, qint64 maxPixels, QImage &into)
{
    QByteArray cmykRow;
    return decodeInto(bytes, maxPixels, &into, &cmykRow);
}

} // namespace pictureformats
