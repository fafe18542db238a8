#pragma once

#include "DiagnosisPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// The report picture: the one or two pictures of DiagnosisPicture composed at full
// resolution on the hidden canvas `模拟诊断画板` (what the report prints and the
// archive keeps), and what the diagnosis canvas `诊断画板` shows of them.
//
// Two pictures stand side by side, each fitted into one half (`合并图片画板`); the
// right half starts one column past the middle, so a white gap of a few pixels
// parts them and the right picture's last column falls outside.
//
// A picture that does not decode never enters the slots: the report keeps what
// it had rather than show a white half or lose a good picture to a bad file.
class ReportPicture
{
public:
    // The canvases for the default capture region of a video-box frame.
    ReportPicture();

    // Sizes of `模拟诊断画板` and `合并图片画板`, from the working canvases. A
    // composition already made keeps its size until the next one.
    void setCanvasSizes(QSize report, QSize half);
    QSize reportSize() const { return m_reportSize; }
    QSize halfSize() const { return m_halfSize; }

    const DiagnosisPicture &pictures() const { return m_pictures; }

    // `模拟诊断画板`: the composition at full resolution, white when empty.
    QImage composition() const;
    // `诊断画板`: what the canvas shows at its own size; null when nothing.
    const QImage &shown() const { return m_shown; }
    bool showsNothing() const { return m_shown.isNull(); }

    // A new picture dropped at x on the diagnosis canvas: the first
    // is shown alone; with one already there, the two most recent stand side by
    // side, the new one on the half where it was dropped. False, and nothing
    // changed, when the bytes are no picture.
    bool dropPicture(const QByteArray &bytes, int canvasX);
    // One picture becomes the whole report; the layout code
    // stays. False, and nothing changed, when the bytes are no picture.
    bool setSinglePicture(const QByteArray &bytes);
    // Both slots emptied, both canvases white.
    void clearPicture();
    // A double-click at x on the diagnosis canvas removes the picture under it; on
    // the exact middle column it only clears the canvases, keeping both slots.
    void removePictureAt(int canvasX);
    // A new examination with a fresh picture drops the earlier slot but leaves the
    // canvases as they are.
    void forgetEarlier() { m_pictures.earlier.clear(); }

private:
    void showAlone(const QImage &picture);
    void showSideBySide(const QImage &left, const QImage &right);
    void showNothing();
    bool prepareComposition();
    void releaseLargeBuffers();

    DiagnosisPicture m_pictures;
    QSize m_reportSize;
    QSize m_halfSize;
    // Buffers kept from one picture to the next: the composition (stale while
    // nothing is shown) and the two decoded pictures.
    QImage m_composition;
    QImage m_decodedLatest;
    QImage m_decodedEarlier;
    QImage m_shown;
};

// The two pictures fitted into the left and right halves of the
// report picture, painted white first; the halves are `half` wide.
void composePicture(QImage &report, QSize half, const QImage &left, const QImage &right);
