#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

// The small window "图片" that shows one picture of the list at its own size, with
// a strip above it holding "查看图片" and a close button. One window serves every
// view; closing it destroys it.
class ImageViewerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ImageViewerWindow(QWidget *owner);

    // Shows the picture, sizing the window to it: as wide as the picture and 31
    // pixels higher, the close button 26 pixels from the right edge. A picture too
    // large for the screen's free area is reduced to fit it. Escape closes the window.
    void showPicture(const QString &path, const QImage &picture);
    QString path() const { return m_path; }

    QLabel *pictureBox() const { return m_pictureBox; }
    QAbstractButton *closeButton() const { return m_closeButton; }

private:
    QRect availableArea() const;

    QString m_path;
    QLabel *m_pictureBox;
    QAbstractButton *m_closeButton;
};
