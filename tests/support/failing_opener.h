// A desktop whose opener (xdg-open) cannot open anything: for a scope, an opener that ends with
// a failure code stands first on the program search path, as on a desktop without a program for
// the file or address.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

class FailingDesktopOpener {
public:
    // bin is the folder the opener is made in (made when missing).
    explicit FailingDesktopOpener(const QString& bin) : path_(qgetenv("PATH")) {
        QDir().mkpath(bin);
        QFile opener(bin + QStringLiteral("/xdg-open"));
        made_ = opener.open(QIODevice::WriteOnly) && opener.write("#!/bin/sh\nexit 3\n") > 0;
        opener.close();
        made_ =
            made_ && QFile::setPermissions(opener.fileName(),
                                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (bin + QStringLiteral(":")).toLocal8Bit() + path_);
    }
    ~FailingDesktopOpener() { qputenv("PATH", path_); }
    FailingDesktopOpener(const FailingDesktopOpener&) = delete;
    FailingDesktopOpener& operator=(const FailingDesktopOpener&) = delete;

    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
};
