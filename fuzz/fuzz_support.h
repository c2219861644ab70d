// What the fuzz targets share: quiet Qt messages, a scratch file per process, and a failure that
// libFuzzer records as a crash with its input.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Once per process: Qt's messages about refused input are expected and left unprinted.
void initFuzzing();

// A file of this process holding bytes; its native path.
QString scratchFile(const QByteArray& bytes, const char* name = "input");
// The scratch folder of this process (native, ending without "/").
QString scratchFolder();

// Aborts with a message (libFuzzer then keeps the input).
[[noreturn]] void fuzzFailure(const char* what, const QString& detail = QString());
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzFailure(#condition, detail);                                                       \
    } while (0)

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
