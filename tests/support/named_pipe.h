// A named pipe for tests of code that must not open one. Should the code open it anyway, the
// pipe's writer end is opened (and closed) after a few seconds, so the reader sees an empty file
// and the test fails on what it read instead of hanging until the test run's time-out.
#pragma once

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class NamedPipe {
public:
    explicit NamedPipe(const QString& nativePath)
        : path_(QFile::encodeName(nativePath)), made_(::mkfifo(path_.constData(), 0644) == 0),
          unblocker_([this] { unblock(); }) {}
    ~NamedPipe() {
        done_ = true;
        unblocker_.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return made_; }

private:
    void unblock() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Succeeds only while a reader waits in open(); otherwise it fails and changes nothing.
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray path_;
    bool made_;
    std::atomic<bool> done_{false};
    std::thread unblocker_;
};
