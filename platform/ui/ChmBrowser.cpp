#include "ChmBrowser.h"

#include <QTextDocument>
#include <QUrl>

#include <utility>

namespace {

// Pages are addressed as "chm:" and their path inside the archive, so that the
// links of a page resolve against it like the links of any web page.
const QString kScheme = QStringLiteral("chm");

} // namespace

ChmBrowser::ChmBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    // Pages are laid out to the box's width; a line that Chinese line breaking lets
    // run a pixel over would otherwise bring a scroll bar for nothing.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ChmBrowser::setArchive(std::shared_ptr<const ChmArchive> archive)
{
    m_archive = std::move(archive);
}

void ChmBrowser::showPage(const QString &path)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(path);
    setSource(url, QTextDocument::HtmlResource);
}

QString ChmBrowser::pagePath() const
{
    return source().scheme() == kScheme ? source().path(QUrl::FullyDecoded) : QString();
}

QVariant ChmBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = source().resolved(name);
    if (url.scheme() != kScheme || !m_archive)
        return {};
    const std::optional<QByteArray> bytes = m_archive->read(url.path(QUrl::FullyDecoded));
    if (!bytes)
        return {};
    // Pictures go to the document as bytes, which it decodes itself; pages and the
    // style sheet are UTF-8 text.
    if (type == QTextDocument::ImageResource)
        return *bytes;
    return QString::fromUtf8(*bytes);
}
