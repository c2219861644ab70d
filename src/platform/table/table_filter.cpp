// Parser of the table's filter expressions and the '*' pattern match they use.
#include "platform/table/table_filter.h"

namespace {

// Turns a filter text into a list of conditions in one pass from left to right, and matches texts
// against '*' patterns. The parser's helpers share one position, i_: each consumes what it
// recognises and leaves i_ at the next unread character. Names and unquoted values are runs of the
// characters accepted here, so 12.5 reads as one value. Field names are not looked up and values
// stay text; the table resolves both against its fields later. The first error ends the parse and
// empties the result.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    // Appends conditions as it reads them, so after a failure out still holds those before the
    // error; parseFilterExpression drops them. A trailing "and" fails, as condition then finds no
    // field name.
    bool parse(QVector<FilterCondition>& out, QString* error) {
        skipBlanks();
        if (atEnd())
            return true;
        for (;;) {
            FilterCondition c;
            if (!condition(c, error))
                return false;
            out.append(c);
            skipBlanks();
            if (atEnd())
                return true;
            if (!keyword(u"and")) {
                // Positions in messages count from 1, i_ from 0.
                setError(error, QStringLiteral("\"and\" expected at position %1").arg(i_ + 1));
                return false;
            }
        }
    }

private:
    bool atEnd() const { return i_ >= s_.size(); }
    void skipBlanks() {
        while (!atEnd() && s_[i_].isSpace())
            ++i_;
    }
    static void setError(QString* error, const QString& text) {
        if (error)
            *error = text;
    }

    // The word (any case) followed by a blank or a quote.
    bool keyword(QStringView word) {
        const int n = int(word.size());
        if (i_ + n > s_.size() || QStringView(s_).mid(i_, n).compare(word, Qt::CaseInsensitive))
            return false;
        // A name character here means a longer word: "android" is not "and". A bracket may follow
        // directly, as in and[Plan No]=3.
        if (i_ + n < s_.size() && isNameChar(s_[i_ + n]))
            return false;
        i_ += n;
        return true;
    }

    bool condition(FilterCondition& c, QString* error) {
        skipBlanks();
        const int start = i_;
        if (!atEnd() && s_[i_] == u'[') { // [Field Name]
            // The first "]" ends the name, so a bracketed name can hold blanks and signs but no
            // "]" itself.
            const int close = s_.indexOf(u']', i_);
            if (close < 0) {
                setError(error, QStringLiteral("missing \"]\""));
                return false;
            }
            c.fieldName = s_.mid(i_ + 1, close - i_ - 1).trimmed();
            i_ = close + 1;
        } else {
            while (!atEnd() && isNameChar(s_[i_]))
                ++i_;
            c.fieldName = s_.mid(start, i_ - start);
        }
        if (c.fieldName.isEmpty()) {
            setError(error, QStringLiteral("field name expected at position %1").arg(start + 1));
            return false;
        }
        skipBlanks();
        if (!op(c.op)) {
            setError(error, QStringLiteral("comparison expected at position %1").arg(i_ + 1));
            return false;
        }
        skipBlanks();
        if (atEnd()) {
            setError(error, QStringLiteral("value expected after %1").arg(c.fieldName));
            return false;
        }
        if (s_[i_] == u'\'') {
            c.quoted = true;
            ++i_;
            for (;;) {
                if (atEnd()) {
                    setError(error, QStringLiteral("unterminated text"));
                    return false;
                }
                if (s_[i_] == u'\'') {
                    // A doubled quote is one quote of the text: 'O''Neil' gives O'Neil. Skipping
                    // both characters keeps the second from being taken as the closing quote.
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
                        c.literal += u'\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                c.literal += s_[i_++];
            }
            // Under < or > a '*' is an ordinary character of the text.
            c.wildcard =
                (c.op == FilterOp::Equal || c.op == FilterOp::NotEqual) && c.literal.contains(u'*');
        } else {
            const int vstart = i_;
            // A sign is taken only at the start of the value, and one standing alone is refused
            // below. A bare word such as True passes; whether it suits the field is decided when
            // the table resolves the condition.
            if (s_[i_] == u'-' || s_[i_] == u'+')
                ++i_;
            while (!atEnd() && isNameChar(s_[i_]))
                ++i_;
            c.literal = s_.mid(vstart, i_ - vstart);
            if (c.literal.isEmpty() || c.literal == u"-" || c.literal == u"+") {
                setError(error, QStringLiteral("value expected at position %1").arg(vstart + 1));
                return false;
            }
        }
        return true;
    }

    bool op(FilterOp& o) {
        auto take = [&](QStringView t, FilterOp v) {
            if (QStringView(s_).mid(i_).startsWith(t)) {
                i_ += int(t.size());
                o = v;
                return true;
            }
            return false;
        };
        // The two-character operators must be tried first: with "<" ahead of "<=", the "=" would
        // be left over to be read as the value.
        return take(u"<>", FilterOp::NotEqual) || take(u"<=", FilterOp::LessEqual) ||
               take(u">=", FilterOp::GreaterEqual) || take(u"=", FilterOp::Equal) ||
               take(u"<", FilterOp::Less) || take(u">", FilterOp::Greater);
    }

    // Refers to the caller's text, which must outlive the parser.
    const QString& s_;
    int i_ = 0;
};

} // namespace

bool parseFilterExpression(const QString& expression, QVector<FilterCondition>& conditions,
                           QString* error) {
    conditions.clear();
    Parser p(expression);
    if (!p.parse(conditions, error)) {
        conditions.clear();
        return false;
    }
    return true;
}

// The whole text must match, not a part of it. With "abcbd" and "a*bd" the '*' first takes
// nothing, fails at "c", then grows to "bc", after which "bd" matches.
bool matchesWildcard(const QString& text, const QString& pattern) {
    // Greedy match with backtracking to the last '*': linear for the patterns in use.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        // Tested before equality, so a '*' of the pattern stays a wildcard even where the text
        // holds a '*' too.
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end stand for an empty run: "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
