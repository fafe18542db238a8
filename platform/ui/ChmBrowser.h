#pragma once

#include "ChmArchive.h"

#include <QTextBrowser>

#include <memory>

// A browser box that shows the pages of a compiled help file: pages, their pictures
// and style sheet are all read from the one archive, and links between its pages
// stay inside it.
class ChmBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ChmBrowser(QWidget *parent = nullptr);

    // The archive to read from from now on; null for none.
    void setArchive(std::shared_ptr<const ChmArchive> archive);
    bool hasArchive() const { return m_archive != nullptr; }

    // Shows the page at that path inside the archive ("/参考值.htm").
    void showPage(const QString &path);

    // The path inside the archive of the page shown; empty when none.
    QString pagePath() const;

    QVariant loadResource(int type, const QUrl &name) override;

private:
    std::shared_ptr<const ChmArchive> m_archive;
};
