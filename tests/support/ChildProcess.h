#pragma once

#include <functional>

#include <csignal>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

// A forked child running one function, with a pipe on which it reports and one on
// which it waits; for tests that need a second process on the same files.
class ChildProcess
{
public:
    explicit ChildProcess(std::function<int(ChildProcess &)> body)
    {
        if (::pipe(m_up) != 0 || ::pipe(m_down) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_up[0]);
            ::close(m_down[1]);
            ::_exit(body(*this));
        }
        ::close(m_up[1]);
        ::close(m_down[0]);
    }

    ~ChildProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_up[0]);
        ::close(m_down[1]);
    }

    bool started() const { return m_pid > 0; }

    // In the child: tell the parent something happened; wait for its go.
    void report(char c = '.') { (void)!::write(m_up[1], &c, 1); }
    void awaitGo()
    {
        char c;
        (void)!::read(m_down[0], &c, 1);
    }

    // In the parent.
    bool awaitReport()
    {
        char c;
        return ::read(m_up[0], &c, 1) == 1;
    }
    void go()
    {
        const char c = 'g';
        (void)!::write(m_down[1], &c, 1);
    }
    void killHard() { ::kill(m_pid, SIGKILL); }
    // The child's exit code, or -1 when it did not exit normally.
    int wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // In the child: drop root's rights, so that file permissions apply.
    static void becomeUnprivileged()
    {
        if (::geteuid() != 0)
            return;
        if (const passwd *nobody = ::getpwnam("nobody")) {
            (void)!::setgid(nobody->pw_gid);
            (void)!::setuid(nobody->pw_uid);
        }
    }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_up[2] = {-1, -1};
    int m_down[2] = {-1, -1};
};
