/*
 * Reads and writes document design files, in which each line is a comment, a header or one item of
 * comma-separated fields. walkDesignLines sorts the lines and tracks the scope; the design reader
 * and the preview reader give it their own handlers, each decoding items through a FieldReader
 * that remembers the first failure. designFileLines writes the layout that decodeDesignItem reads,
 * so the two must change together. The remaining functions derive, check and build design names
 * and paths and word the message for a failed read.
 */
#include "documents/document_design_file.h"

#include "common/paths.h"
#include "common/text_fields.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Kept in upper case and eight characters long, because isHeader compares it with the first eight
// characters of a line after raising them to upper case.
const QString HeaderKeyword = QStringLiteral("[HEADER]");
const QString HeaderScope = QStringLiteral("HEADER");

// A free-text field as one field of one line: no comma and no line break can split it.
QString fieldValue(const QString& text) {
    return NoComma(OneLine(text));
}

QString number(int v) {
    return QString::number(v);
}

bool isComment(const QString& line) {
    return line.startsWith(QStringLiteral("//"));
}

bool isHeader(const QString& line) {
    // Only the beginning counts, so "[header],Landscape" is a header as well.
    return upperAscii(line.left(8)) == HeaderKeyword;
}

bool isLandscapeHeader(const QString& line) {
    return upperAscii(designField(line, 2)) == QStringLiteral("LANDSCAPE");
}

// Reads numeric fields in order until one fails; the first failure's message is kept.
class FieldReader {
public:
    // The line is held by reference and must outlive the reader. The error pointer may be null;
    // the result then shows only in ok().
    FieldReader(const QString& line, QString* error) : line_(line), error_(error) {}

    QString text(int n) const { return designField(line_, n); }
    QString upper(int n) const { return upperAscii(text(n)); }
    void integer(int n, int& value) {
        // Once a field has failed, later numbers are not converted: their members keep their
        // values and the first message is not overwritten. text() and upper() go on working after
        // a failure.
        if (ok_)
            ok_ = designInteger(text(n), value, error_);
    }
    // A whole number from -limit to limit.
    void bounded(int n, int& value, int limit) {
        // Read into a local first, so a number beyond the limit never reaches the item. Both
        // limits themselves are allowed.
        int v = 0;
        integer(n, v);
        if (!ok_)
            return;
        if (v < -limit || v > limit) {
            ok_ = false;
            if (error_)
                *error_ = QStringLiteral("'%1' is beyond %2, the most a design item may hold here")
                              .arg(text(n))
                              .arg(limit);
            return;
        }
        value = v;
    }
    // 0 left, 1 centre or 2 right: any other number would move the text by a multiple of its
    // width when drawn.
    void justification(int n, int& value) {
        int v = 0;
        integer(n, v);
        if (!ok_)
            return;
        if (v < 0 || v > 2) {
            ok_ = false;
            if (error_)
                *error_ = QStringLiteral("'%1' is no justification (0 left, 1 centre, 2 right)")
                              .arg(text(n));
            return;
        }
        value = v;
    }
    void coordinate(int n, int& value) { bounded(n, value, DesignCoordinateLimit); }
    void size(int n, int& value) { bounded(n, value, DesignSizeLimit); }
    void real(int n, double& value) {
        if (!ok_)
            return;
        const QString t = text(n);
        bool converted = false;
        const double v = t.trimmed().toDouble(&converted);
        if (!converted || !std::isfinite(v)) {
            ok_ = false;
            if (error_)
                *error_ = QStringLiteral("'%1' is not a valid floating point value").arg(t);
            return;
        }
        value = v;
    }
    bool ok() const { return ok_; }

private:
    const QString& line_;
    QString* error_;
    bool ok_ = true;
};

// A line or rectangle: both layouts give it the same fields.
template <typename Item> void readStrokeFields(FieldReader& f, Item& item) {
    f.coordinate(3, item.X);
    f.coordinate(4, item.Y);
    f.coordinate(5, item.X1);
    f.coordinate(6, item.Y1);
    item.PenStyle = f.upper(7);
    f.size(8, item.PenWidth);
    f.integer(9, item.PenColour);
}

// Walks a design file's lines as both readers do: comments aside, a header line sets the scope
// and makes the line after it an item line whatever it holds (an empty line at the end). Returns
// 0, or the number (from 1) of the line whose item could not be read, where the walk stopped.
template <typename OnComment, typename OnHeader, typename OnItem>
int walkDesignLines(const TextLineView& lines, OnComment onComment, OnHeader onHeader,
                    OnItem onItem) {
    // Empty until the first header, so items above it have no scope. After that it stays HEADER to
    // the end of the file.
    QString scope;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (isComment(line)) {
            onComment(line);
            continue;
        }
        if (isHeader(line)) {
            scope = HeaderScope;
            const bool landscape = isLandscapeHeader(line);
            onHeader(landscape);
            ++i;
            // A header on the last line still yields an item, from an empty line. Having no type,
            // it has no numbers to convert, and both decoders accept it.
            const QString next = i < lines.size() ? lines[i] : QString();
            if (!onItem(next, scope, landscape))
                return int(i) + 1;
            continue;
        }
        // The landscape flag goes only to the item directly after a header; items further down get
        // false, even below a landscape header.
        if (!onItem(line, scope, false))
            return int(i) + 1;
    }
    return 0;
}

} // namespace

// Changes only a to z, so the result does not depend on the locale and accented letters stay as
// they are.
QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - (u'a' - u'A'));
    return out;
}

// Takes an optional sign followed by digits and nothing else: "-12" and "007" pass, while an empty
// text, a lone sign, "1.5" and " 3" fail. On failure value is left untouched.
bool designInteger(const QString& text, int& value, QString* error) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 v = 0;
    bool digits = false;
    bool ok = i < n;
    for (; i < n && ok; ++i) {
        const QChar ch = text[i];
        if (ch < u'0' || ch > u'9') {
            ok = false;
            break;
        }
        digits = true;
        v = v * 10 + (ch.unicode() - u'0');
        // One more than the largest int is let through so that "-2147483648" can be read; the
        // positive 2147483648 is refused by the range test below. Stopping here also keeps v far
        // from overflowing 64 bits on a long row of digits.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            ok = false;
    }
    if (ok && digits) {
        v = negative ? -v : v;
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            value = int(v);
            return true;
        }
    }
    if (error)
        *error = QStringLiteral("'%1' is not a valid integer value").arg(text);
    return false;
}

QString designField(const QString& line, int n) {
    // Commas are put at both ends so that the first and last fields are delimited like the others.
    // Fields count from 1: field 2 of "[HEADER],Landscape" is "Landscape".
    return GetText(QLatin1Char(',') + line + QLatin1Char(','), QStringLiteral(","), n);
}

// Each word brings its own trailing blank, so bold and italic give "[BOLD ITALIC ]" and no style
// at all gives "[]".
QString designFontStyle(bool bold, bool italic, bool underline) {
    QString style = QStringLiteral("[");
    if (bold)
        style += QStringLiteral("BOLD ");
    if (italic)
        style += QStringLiteral("ITALIC ");
    if (underline)
        style += QStringLiteral("UNDERLINE ");
    return style + QLatin1Char(']');
}

QStringList newDesignFileLines(const QStringList& comments) {
    QStringList lines;
    // The prefix is three characters long, which is what readDesignLines cuts off again. OneLine
    // keeps a comment from spilling onto a second line, which would be read as an item.
    for (const QString& comment : comments)
        lines << QStringLiteral("// ") + OneLine(comment);
    return lines;
}

QStringList designFileLines(const DocumentDesign& design) {
    QStringList lines = newDesignFileLines(design.comments);
    // The header is written even for a design without items. Only one is written, after the
    // comments, so items read from above a header come back in scope HEADER.
    lines << (design.landscape ? HeaderKeyword + QStringLiteral(",Landscape") : HeaderKeyword);
    for (const DesignItem& item : design.items) {
        QString name = fieldValue(item.ItemName);
        // An item line must not read back as a comment or a header line.
        if (isComment(name) || isHeader(name))
            name.prepend(QLatin1Char(' '));
        QStringList fields;
        // The order of fields in each branch is the one decodeDesignItem reads by number. Types
        // are compared exactly, and an item of another type, such as an empty one, writes no line.
        if (item.ItemType == QLatin1String("IMAGE"))
            fields = {name,
                      item.ItemType,
                      fieldValue(item.FileSource),
                      number(item.X),
                      number(item.Y),
                      number(item.X1),
                      number(item.Y1),
                      number(item.PreserveAspect)};
        else if (item.ItemType == QLatin1String("TEXT"))
            fields = {name,
                      item.ItemType,
                      number(item.X),
                      number(item.Y),
                      fieldValue(item.FontName),
                      number(item.FontSize),
                      fieldValue(item.FontStyle),
                      number(item.Justification),
                      number(item.FontColour),
                      fieldValue(item.FieldText)};
        else if (item.ItemType == QLatin1String("LINES"))
            fields = {name,
                      item.ItemType,
                      number(item.X),
                      number(item.Y),
                      number(item.X1),
                      number(item.Y1),
                      fieldValue(item.PenStyle),
                      number(item.PenWidth),
                      number(item.PenColour)};
        else
            continue;
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

// Starts from a fresh item, so members the type does not use keep their defaults. An unknown type
// is no error: the item then carries only its name, type and scope.
bool decodeDesignItem(const QString& line, const QString& scope, DesignItem& item, QString* error) {
    item = DesignItem();
    FieldReader f(line, error);
    item.ItemName = f.upper(1);
    item.ItemType = f.upper(2);
    item.Scope = scope;
    if (item.ItemType == QLatin1String("IMAGE")) {
        item.FileSource = f.upper(3);
        f.coordinate(4, item.X);
        f.coordinate(5, item.Y);
        f.coordinate(6, item.X1);
        f.coordinate(7, item.Y1);
        f.integer(8, item.PreserveAspect);
    } else if (item.ItemType == QLatin1String("TEXT")) {
        f.coordinate(3, item.X);
        f.coordinate(4, item.Y);
        // The font name and the text in field 10 keep their case; the other text fields are raised
        // to upper case.
        item.FontName = f.text(5);
        f.size(6, item.FontSize);
        item.FontStyle = f.upper(7);
        f.justification(8, item.Justification);
        f.integer(9, item.FontColour);
        item.FieldText = f.text(10);
    } else if (item.ItemType == QLatin1String("LINES")) {
        readStrokeFields(f, item);
    }
    return f.ok();
}

DesignReadResult readDesignLines(const TextLineView& lines) {
    DesignReadResult r;
    r.errorLine = walkDesignLines(
        lines, [&](const QString& line) { r.design.comments << line.mid(3); },
        [&](bool landscape) { r.design.landscape = r.design.landscape || landscape; },
        [&](const QString& line, const QString& scope, bool) {
            DesignItem item;
            const bool ok = decodeDesignItem(line, scope, item, &r.error);
            // The row is appended before its numbers are converted: a failed line leaves the
            // fields read before the bad one.
            r.design.items << item;
            return ok;
        });
    // The walk returns 0 when it reaches the end. Otherwise the comments and items gathered so far
    // stay in the result, the failed item last.
    r.ok = r.errorLine == 0;
    return r;
}

// Reads the preview's own layout, which differs from the editor's: an IMAGE has its scale in field
// 8 and ignores fields 6 and 7, and a TEXT has its colour in field 8 and no justification.
bool decodePreviewItem(const QString& line, const QString& scope, PreviewItem& item,
                       QString* error) {
    item = PreviewItem();
    FieldReader f(line, error);
    item.ItemName = f.upper(1);
    item.ItemType = f.upper(2);
    item.Scope = scope;
    const QString& type = item.ItemType;
    if (type == QLatin1String("IMAGE")) {
        item.BitMapSource = f.upper(3);
        f.coordinate(4, item.X);
        f.coordinate(5, item.Y);
        f.real(8, item.Scalefactor);
    } else if (type == QLatin1String("TEXT") || type == QLatin1String("MEMO")) {
        f.coordinate(3, item.X);
        f.coordinate(4, item.Y);
        item.FontName = f.text(5);
        f.size(6, item.FontSize);
        item.FontStyle = f.upper(7);
        f.integer(8, item.FontColour);
        // A MEMO has its text one field earlier than a TEXT, and uses field 10 for the gap above
        // it.
        if (type == QLatin1String("TEXT")) {
            item.FieldText = f.text(10);
        } else {
            item.FieldText = f.text(9);
            f.coordinate(10, item.GapAbove);
        }
    } else if (type == QLatin1String("RECTANGLE") || type == QLatin1String("LINE")) {
        readStrokeFields(f, item);
    }
    return f.ok();
}

PreviewReadResult readPreviewLines(const TextLineView& lines) {
    PreviewReadResult r;
    r.errorLine = walkDesignLines(
        lines, [](const QString&) {}, [](bool) {},
        [&](const QString& line, const QString& scope, bool landscape) {
            PreviewItem item;
            const bool ok = decodePreviewItem(
                line, landscape ? scope + QStringLiteral(" - LANDSCAPE") : scope, item, &r.error);
            r.items << item;
            return ok;
        });
    r.ok = r.errorLine == 0;
    return r;
}

QString designNameOfFile(const QString& fileName) {
    // Either kind of slash ends the folder part. With no slash, lastIndexOf gives -1 and the name
    // starts at 0.
    const QString name =
        fileName.mid(fileName.lastIndexOf(QRegularExpression(QStringLiteral("[\\\\/]"))) + 1);
    // Cuts at the first dot, so "Quote.old.txt" gives "Quote". Without a dot indexOf gives -1, and
    // left(-1) returns the whole name.
    return name.left(name.indexOf(QLatin1Char('.')));
}

// Returns the first problem found, or an empty string when the name can be used.
QString designNameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("The design needs a name.");
    if (name.size() > DesignNameMaxLength)
        return QStringLiteral("A design name has at most %1 characters.").arg(DesignNameMaxLength);
    // designNameOfFile cuts at the first dot, so a name holding one would not come back whole from
    // its file.
    if (name.contains(QLatin1Char('.')))
        return QStringLiteral("A design name cannot hold a dot.");
    if (OkFileName(name) != name || name != name.trimmed())
        return QStringLiteral("A design name cannot hold any of ? [ ] / \\ = + < > : ; , * | ^ \" "
                              "nor begin or end with a blank.");
    for (const QChar ch : name)
        if (ch.unicode() < 32)
            return QStringLiteral("A design name cannot hold control characters.");
    return QString();
}

QString designFilePath(const QString& folder, const QString& name) {
    // Nothing is put between the two parts, so folder has to end with its separator.
    return folder + name + DesignFileExtension;
}

// The line number counts from 1, as errorLine does.
QString designReadFailure(const QString& file, int line, const QString& error) {
    return QStringLiteral("Document Design file : \n\n") + nativePath(file) +
           QStringLiteral("\n\nLine ") + QString::number(line) + QStringLiteral(" : ") + error +
           QStringLiteral("\n\nThe items from this line on were not read.");
}
