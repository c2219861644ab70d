/*
 * Cuts fields out of delimited lines and filters or shortens text. The functions leave their
 * source text alone and return a new string, except the two that write one-line text into the
 * caller's memory: OneLine hands over to AppendOneLine, that to WriteOneLine, and that to
 * writeOneLine, which does the conversion.
 */
#include "common/text_fields.h"
#include "common/one_line_writer.h"

QString GetText(const QString& S, const QString& Delims, int N) {
    if (S.isEmpty() || Delims.isEmpty() || N < 0)
        return QString();
    const QChar separator = Delims.front();
    const QChar terminator = Delims.back();
    QString result;
    int field = 0;
    for (const QChar ch : S) {
        // The terminator counts only inside field N and is tested before the separator, since both
        // may be the same character: for "a,b,c" with "," and N = 1 the first comma raises field
        // to 1 and the second ends the loop, leaving "b".
        if (ch == terminator && field == N)
            break;
        if (ch == separator)
            ++field;
        else if (field == N)
            result += ch;
    }
    return result;
}

QString OkFileName(const QString& S) {
    static const QString forbidden = QStringLiteral("?[]/\\=+<>:;,*|^\"");
    QString result;
    result.reserve(S.size());
    for (const QChar ch : S)
        if (!forbidden.contains(ch))
            result += ch;
    return result;
}

QString DecimalsOnly(const QString& S) {
    if (S.isEmpty())
        return QString();
    QString result;
    for (const QChar ch : S)
        if ((ch >= u'0' && ch <= u'9') || ch == u'.')
            result += ch;
    // Text with no digit or point, such as "abc", gives "0"; an empty S has already returned
    // empty.
    return result.isEmpty() ? QStringLiteral("0") : result;
}

QString ValidComponentName(const QString& S) {
    QString result;
    for (const QChar ch : S)
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') ||
            (ch >= u'a' && ch <= u'z') || ch == u'_')
            result += ch;
    return result;
}

QString RemoveCharacter(const QString& S, const QString& Ch) {
    if (Ch.size() != 1)
        return S;
    QString result = S;
    result.remove(Ch.front());
    return result;
}

QString NoComma(const QString& S) {
    QString result = S;
    result.replace(u',', u' ');
    return result;
}

QString OneLine(const QString& S) {
    QString result;
    AppendOneLine(result, S);
    return result;
}

void AppendOneLine(QString& Out, QStringView S, char16_t CommaAs) {
    // Written in place into room made for the whole of S, then cut to what was written.
    const qsizetype start = Out.size();
    // Resizing may move the text, so the write pointer is taken only afterwards, and S must not
    // view Out's own characters.
    Out.resize(start + S.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(Out.data()) + start;
    Out.truncate(start + (WriteOneLine(begin, S, CommaAs) - begin));
}

char16_t* WriteOneLine(char16_t* out, QStringView S, char16_t CommaAs) {
    char16_t written = 0;
    return writeOneLine(out, S, CommaAs, written);
}

QString LeftCharacters(const QString& S, qsizetype count) {
    if (count <= 0)
        return QString();
    // Quick when S has no more UTF-16 units than count: nothing is cut.
    if (S.size() <= count)
        return S;
    qsizetype units = 0;
    // Each turn steps over one character: with count 2, a letter and then a surrogate pair take 1
    // + 2 units, so left(3) keeps the pair whole.
    for (qsizetype n = 0; n < count && units < S.size(); ++n)
        units += (S.at(units).isHighSurrogate() && units + 1 < S.size() &&
                  S.at(units + 1).isLowSurrogate())
                     ? 2
                     : 1;
    return units >= S.size() ? S : S.left(units);
}

QString WholeCharacters(const QString& S) {
    QString out;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c.isHighSurrogate() && i + 1 < S.size() && S.at(i + 1).isLowSurrogate()) {
            out += c;
            // The low half is consumed here with its partner; met alone on the next turn it would
            // be dropped.
            out += S.at(++i);
        } else if (!c.isSurrogate()) {
            out += c;
        }
    }
    return out;
}
