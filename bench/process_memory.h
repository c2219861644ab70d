// The benchmark process's own memory, as the system counts it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <sys/resource.h>

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double statusMB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The peak ("VmHWM") from here on is measured anew.
inline void resetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The pages the process has been given so far (minor page faults): memory touched for the first
// time, each page costing the system a fault. Read before and after a measure, the difference is
// the fresh memory the measure took.
inline long minorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
