#include "ImageViewerWindow.h"

#include "Geometry.h"

#include <QLabel>
#include <QPixmap>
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
}

void ImageViewerWindow::showPicture(const QString &path, const QImage &picture)
{
    m_path = path;
    const QSize size = picture.size();
    m_pictureBox->setGeometry(0, kStripHeight, size.width(), size.height());
    m_pictureBox->setPixmap(QPixmap::fromImage(picture));
    resize(size.width(), size.height() + kStripHeight);
    m_closeButton->move(size.width() - kCloseButtonFromRight, m_closeButton->y());
}
