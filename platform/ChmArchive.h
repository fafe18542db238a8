#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct chmFile;

// A compiled HTML help file (CHM), read through chmlib. Files inside it are named
// by their path with a leading "/", as in "/参考值.htm" or "/pic/登录.png".
class ChmArchive
{
public:
    ChmArchive() = default;
    // Opens the file at the path; isOpen() tells whether that worked.
    explicit ChmArchive(const QString &path);
    // Opens the help file held in memory. chmlib reads only from a file, so the
    // bytes go to a temporary file that is removed again once opened: the archive
    // keeps reading its own open copy, which nothing else can reach or replace.
    static ChmArchive fromBytes(const QByteArray &bytes);

    ~ChmArchive();
    ChmArchive(ChmArchive &&other) noexcept;
    ChmArchive &operator=(ChmArchive &&other) noexcept;
    ChmArchive(const ChmArchive &) = delete;
    ChmArchive &operator=(const ChmArchive &) = delete;

    bool isOpen() const { return m_file != nullptr; }

    // The bytes of the file at that path inside the archive; nothing when it holds
    // no such file.
    std::optional<QByteArray> read(const QString &path) const;

    // The paths of the ordinary files the archive holds (pages, pictures, style
    // sheets; not its own bookkeeping), in the archive's order.
    QStringList files() const;

private:
    chmFile *m_file = nullptr;
};
