// How writing the settings file ended: the settings window's save and the file's writer report it.
#pragma once

namespace settings {

enum class WriteResult {
    Written,
    Refused,    // a box holds a value that cannot be written; reported, the file is untouched
    NotWritten, // the file could not be written; reported, the file on disk is the old one
};

} // namespace settings
