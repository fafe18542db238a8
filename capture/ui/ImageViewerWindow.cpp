#include "ImageViewerWindow.h"

#include "Geometry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kStripHeight = 31;
constexpr int kCloseButtonFromRight = 26;

} // namespace

ImageViewerWindow::ImageViewerWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("ImageViewerWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("图片"));
    resize(640, 511);

    placed(new QLabel(QStringLiteral("查看图片"), this), QStringLiteral("标签1"), 8, 4, 80, 24);
    auto *close = placed(new QToolButton(this), QStringLiteral("图形按钮1"), 614, 5, 22, 22);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    m_closeButton = close;
    m_pictureBox = placed(new QLabel(this), QStringLiteral("查看图片框"), 0, kStripHeight, 640, 480);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

QRect ImageViewerWindow::availableArea() const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry() : QRect();
}

void ImageViewerWindow::showPicture(const QString &path, const QImage &picture)
{
    m_path = path;
    // A picture larger than the screen is shown reduced, proportions kept, so that
    // the whole window and its close button stay on the screen.
    const QRect area = availableArea();
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const QSize room(area.width() - frame.width(), area.height() - frame.height() - kStripHeight);
    QSize size = picture.size();
    if (!area.isEmpty() && (size.width() > room.width() || size.height() > room.height()))
        size.scale(room, Qt::KeepAspectRatio);
    m_pictureBox->setGeometry(0, kStripHeight, size.width(), size.height());
    m_pictureBox->setPixmap(
        QPixmap::fromImage(size == picture.size() ? picture : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    resize(size.width(), size.height() + kStripHeight);
    m_closeButton->move(size.width() - kCloseButtonFromRight, m_closeButton->y());
    if (!area.isEmpty() && !area.contains(QRect(pos(), size + QSize(0, kStripHeight) + frame)))
        move(area.topLeft());
}
