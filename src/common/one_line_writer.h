// Writing a value as one line of a comma-separated record straight into a buffer, for writers
// that build a whole file in place.
#pragma once

#include <QStringView>

// S as OneLine gives it (text_fields.h), each comma turned into CommaAs, written from out on,
// which has room for S.size() units; gives the end of what was written.
char16_t* WriteOneLine(char16_t* out, QStringView S, char16_t CommaAs = u',');
