// The field reader used for every comma-separated file of the program, and the clean-up
// functions applied to typed text before it becomes a file name, a control name or a number.
#pragma once

#include <QString>

// Field N of S. Delims holds the separator and the terminator (one character: both the same).
// Field 0 is the text before the first separator; a field the text does not reach is empty.
QString GetText(const QString& S, const QString& Delims, int N);

// S without the characters a file name may not hold: ? [ ] / \ = + < > : ; , * | ^ and ".
QString OkFileName(const QString& S);

// The digits and points of S; "0" when nothing is left of a non-empty S.
QString DecimalsOnly(const QString& S);

// The letters A-Z and a-z, digits and underscores of S.
QString ValidComponentName(const QString& S);

// S without every character equal to Ch; nothing is removed unless Ch is one character.
QString RemoveCharacter(const QString& S, const QString& Ch);

// S with every comma turned into one blank (the length stays).
QString NoComma(const QString& S);

// S as one line of a text file: a line break (CR LF, LF or a lone CR) and every other control
// character become one blank, so a pasted value can neither end its line nor start another.
QString OneLine(const QString& S);
// Appends S to Out as OneLine gives it, with every comma turned into CommaAs: a field of a
// comma-separated line is written so in place.
void AppendOneLine(QString& Out, QStringView S, char16_t CommaAs = u',');

// The first count characters of S (all of S when it is shorter), a character outside the basic
// plane (two UTF-16 units) counting as one and never cut in half.
QString LeftCharacters(const QString& S, qsizetype count);
// S without half characters: a UTF-16 surrogate without its partner (what a box's length limit
// leaves of a character outside the basic plane) is dropped.
QString WholeCharacters(const QString& S);
