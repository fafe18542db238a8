#pragma once

#include "TestFolder.h"

#include <QByteArray>

// Points HOME (and with it the desktop, where grabs and launchers go) at a folder
// of the test's own for as long as the object lives.
class TestHome
{
public:
    TestHome()
        : m_oldHome(qgetenv("HOME"))
        , m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", m_folder.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_folder.file(".config").toUtf8());
    }
    ~TestHome()
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return m_folder.path(); }
    QString file(const QString &name) const { return m_folder.file(name); }

private:
    TestFolder m_folder;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};
