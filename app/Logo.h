#pragma once

#include "shared/SettingValues.h"

#include <QImage>

struct AppPaths;

namespace logo {

// The picture the report prints as the hospital's logo: the built-in red cross,
// the user's picture, or none.
QImage load(LogoMode mode, const AppPaths &paths);
QImage builtIn();

// What a file offered as the user's logo turned out to be; only its header is read.
enum class FileCheck {
    Picture,
    Unreadable,  // the file cannot be opened
    NotAPicture, // empty, or no picture format known here
    TooLarge,    // more pixels than kMostPixels
};
FileCheck check(const QString &path);

// Larger pictures are refused before they are decoded: decoding one takes four
// bytes a pixel (a 20,000 x 20,000 picture would take 1.6 GB).
inline constexpr qint64 kMostPixels = 40'000'000;

// The user's picture as the report prints it: square, the picture centred on
// white without distortion, no larger than the report can use. Null when the
// file fails its check or cannot be decoded.
QImage custom(const QString &path);

} // namespace logo
