#pragma once

// A CUPS scheduler of the test's own, listening on a socket in a temporary folder
// and known to the program through CUPS_SERVER while the object lives. It starts
// with no printer at all; queues added to it print nowhere. Printers that are
// missing, stopped or refusing can so be had without touching the machine's own
// scheduler, which other test runs may be printing on.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PrivateScheduler
{
public:
    PrivateScheduler()
        : m_oldServer(qgetenv("CUPS_SERVER"))
    {
        const QString root = m_dir.path();
        for (const char *sub : {"spool/tmp", "cache", "state"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                             "TempDir %1/spool/tmp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                             "ErrorLog %1/error_log\nAccessLog %1/access_log\nPageLog %1/page_log\nFileDevice Yes\n")
                  .arg(root));
        write(QStringLiteral("cupsd.conf"), QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel warn\nDefaultAuthType None\n"
                                                           "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                                           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                                                .arg(socket()));
        // The scheduler's output goes to its log files; nothing is read from it.
        m_cupsd.setStandardInputFile(QProcess::nullDevice());
        m_cupsd.setStandardOutputFile(QProcess::nullDevice());
        m_cupsd.setStandardErrorFile(QProcess::nullDevice());
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                       m_dir.filePath(QStringLiteral("cups-files.conf"))});
        m_cupsd.waitForStarted();
        qputenv("CUPS_SERVER", socket().toUtf8());
        QElapsedTimer clock;
        clock.start();
        while (!lp(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running") && clock.elapsed() < 10000)
            QTest::qWait(50);
    }

    ~PrivateScheduler()
    {
        qputenv("CUPS_SERVER", m_oldServer);
        m_cupsd.terminate();
        m_cupsd.waitForFinished(5000);
    }

    PrivateScheduler(const PrivateScheduler &) = delete;
    PrivateScheduler &operator=(const PrivateScheduler &) = delete;

    bool running() const { return m_cupsd.state() == QProcess::Running; }
    // What the scheduler said when it would not start.
    QByteArray log()
    {
        QFile file(m_dir.filePath(QStringLiteral("error_log")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

    // A queue printing nowhere, made the default printer.
    void addDefaultQueue(const QString &name)
    {
        lp(QStringLiteral("lpadmin"),
           {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("file:///dev/null"), QStringLiteral("-E")});
        lp(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
    }
    void stop(const QString &name, const QString &reason) { lp(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), reason, name}); }
    void reject(const QString &name, const QString &reason) { lp(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, name}); }
    // The jobs the queue holds, as lpstat lists them.
    QByteArray jobs(const QString &name) { return lp(QStringLiteral("lpstat"), {QStringLiteral("-o"), name}); }

private:
    void write(const QString &name, const QString &text)
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }

    QByteArray lp(const QString &program, QStringList arguments)
    {
        arguments.prepend(socket());
        arguments.prepend(QStringLiteral("-h"));
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(20000);
        return process.readAllStandardOutput() + process.readAllStandardError();
    }

    QTemporaryDir m_dir;
    QByteArray m_oldServer;
    QProcess m_cupsd;
};
