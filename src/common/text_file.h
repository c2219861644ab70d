// Text files as the program stores them: lines ending in CR LF (LF accepted on read), in
// Windows-1252 bytes when every character of the file has one, else in UTF-8, so that whatever a
// user typed reads back the same. Every file the program writes whole goes through
// writeTextFileAtomically; every text file it reads is decoded by decodeText's rule.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

// The code page alone. A character it has no byte for becomes "?"; whole (when given) tells
// whether every character had one.
QByteArray toWindows1252(const QString& text);
QByteArray toWindows1252(const QString& text, bool* whole);
QString fromWindows1252(const QByteArray& bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short).
bool isWellFormedUtf8(const char* data, qsizetype size);

enum class TextCodec { Windows1252, Utf8 };

// How a file's bytes are read: UTF-8 when they hold a byte above 0x7F and are well-formed UTF-8
// (a UTF-8 byte order mark at the start is left out of the test), else Windows-1252. Plain ASCII
// reads the same either way and counts as Windows-1252. Real Windows-1252 text is well-formed
// UTF-8 only by contrived accident (a letter such as "Ã" followed by a symbol such as
// "©"), and encodeText never writes such bytes.
TextCodec textCodecOf(const QByteArray& bytes);
// The length of a UTF-8 byte order mark at the start of bytes: 3 or 0. The mark is never text.
qsizetype byteOrderMarkLength(const QByteArray& bytes);
QString decodeText(const char* data, qsizetype size, TextCodec codec);

// A whole file's text by the rule above, without its byte order mark.
QString decodeText(const QByteArray& bytes);
// A whole file's bytes: Windows-1252 when every character has a byte there, else UTF-8 (without a
// byte order mark, unless the text starts with U+FEFF, which would otherwise be taken for one).
// UTF-8 is written too when the Windows-1252 bytes would be taken for UTF-8 on reading (a line that
// is well-formed UTF-8 with a byte above 0x7F, or one starting with the byte order mark's bytes),
// so the file reads back as written, as a whole and line by line.
QByteArray encodeText(const QString& text);
// The same for lines, each followed by CR LF.
QByteArray encodeTextLines(const QStringList& lines);

// A file's bytes built a line at a time (each followed by CR LF), in the codec encodeTextLines
// gives the same lines.
class TextFileBytes {
public:
    void reserve(qsizetype size) { bytes_.reserve(size); }
    void addLine(const QString& line);
    qsizetype size() const { return bytes_.size(); }
    qsizetype capacity() const { return bytes_.capacity(); }
    QByteArray take();

private:
    QByteArray bytes_;
    bool utf8_ = false;
};

// The lines of a text file's bytes, decoded by the file's codec: each ends at LF, one CR before it
// is dropped, and a missing final line end is fine. Any other CR stays inside its line.
QStringList textLinesOf(const QByteArray& bytes);

// Walks the lines of Lines (anything with size() and at(i)), each decoded when its turn comes.
template <typename Lines> class LineIterator {
public:
    using value_type = QString;
    using difference_type = qsizetype;
    LineIterator(const Lines* lines, qsizetype i) : lines_(lines), i_(i) {}
    QString operator*() const { return lines_->at(i_); }
    LineIterator& operator++() {
        ++i_;
        return *this;
    }
    bool operator==(const LineIterator& other) const { return i_ == other.i_; }

private:
    const Lines* lines_;
    qsizetype i_;
};

// The same lines, held as the file's bytes and where each line starts: a line is decoded only when
// it is asked for, so a large file costs little more than its size (a list of decoded lines costs
// three times it and more). Reads like a QStringList that cannot be changed.
class TextLines {
public:
    TextLines() = default;
    explicit TextLines(QByteArray bytes);
    TextLines(const TextLines&) = default;
    TextLines(TextLines&&) noexcept = default;
    TextLines& operator=(const TextLines&) = default;
    TextLines& operator=(TextLines&&) noexcept = default;
    // The bytes of a large file go back to the reader for the next such file (readRegularFile).
    ~TextLines();

    qsizetype size() const { return starts_.isEmpty() ? 0 : starts_.size() - 1; }
    bool isEmpty() const { return size() == 0; }
    // Line i (from 0), decoded anew on each call.
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    // Whether line i starts with prefix (plain ASCII), without decoding the line.
    bool startsWith(qsizetype i, QLatin1String prefix) const;
    // Line i's bytes as the file holds them (without its line end), and the codec that reads
    // them: a reader that splits a line at ASCII bytes decodes only the pieces it keeps.
    QByteArrayView bytesAt(qsizetype i) const {
        const auto [start, stop] = span(i);
        return QByteArrayView(bytes_.constData() + start, stop - start);
    }
    TextCodec codec() const { return codec_; }
    QStringList toList() const;

    using const_iterator = LineIterator<TextLines>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // Where line i's bytes start and end (without its LF and one CR before it). In line: a
    // reader asks for every line's bytes.
    std::pair<qsizetype, qsizetype> span(qsizetype i) const {
        const char* const data = bytes_.constData();
        const qsizetype start = starts_.at(i);
        qsizetype stop = starts_.at(i + 1);
        if (stop > start && data[stop - 1] == '\n')
            --stop;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        return {start, stop};
    }

    QByteArray bytes_;
    TextCodec codec_ = TextCodec::Windows1252;
    // Where each line starts, then the end of the last one.
    QList<qsizetype> starts_;
};

// The lines a reader walks: a file's as read (TextLines), or a list (lines the program made and
// reads back, a test's), so that one reader serves both and no file is turned into a list of
// decoded lines, three times its size, to be read. Shares the list, but only points at the
// TextLines, which must outlive the view (a reader's argument does). Reads like a QStringList
// that cannot be changed.
class TextLineView {
public:
    TextLineView() = default;
    TextLineView(const TextLines& lines) : file_(&lines) {}
    TextLineView(QStringList lines) : list_(std::move(lines)) {}
    TextLineView(std::initializer_list<QString> lines) : list_(lines) {}

    qsizetype size() const { return file_ ? file_->size() : list_.size(); }
    bool isEmpty() const { return size() == 0; }
    QString at(qsizetype i) const { return file_ ? file_->at(i) : list_.at(i); }
    QString operator[](qsizetype i) const { return at(i); }

    using const_iterator = LineIterator<TextLineView>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    const TextLines* file_ = nullptr;
    QStringList list_;
};

// The bounds the readers hold their files to, by what the files hold. A file past its reader's
// bound is refused unread: a stray or hostile file of gigabytes would otherwise take the memory
// of the machine, or minutes, before anything could be said about it.
inline constexpr qint64 MegaByte = 1024 * 1024;
// Settings, lists, page designs, export profiles, the line library, notes, tips and logs: a few
// thousand lines at the most.
inline constexpr qint64 ListFileLimit = 4 * MegaByte;
// Supplier price lists: a wholesaler's whole range, some hundred thousand lines.
inline constexpr qint64 SupplierFileLimit = 64 * MegaByte;
// Project files and the component suite: hundreds of thousands of records.
inline constexpr qint64 ProjectFileLimit = 256 * MegaByte;

// The message of a file refused for its size: the file by its native absolute path and the bound.
QString fileTooLargeMessage(const QString& path, qint64 limit);

// Reads the lines of a text file (path in stored "\" or native form). Returns false when the file
// cannot be opened or is larger than limit bytes; a missing final line end is fine. A file refused
// for its size puts fileTooLargeMessage in tooLarge (when given); other failures leave it empty.
bool readTextLines(const QString& path, TextLines& lines, qint64 limit,
                   QString* tooLarge = nullptr);
// The same as a list of decoded lines, three times the file's size: for callers that keep the
// lines as they are. A reader walks the TextLines instead.
bool readTextLines(const QString& path, QStringList& lines, qint64 limit,
                   QString* tooLarge = nullptr);
// A regular file's whole bytes; false when the file is missing, unreadable or no regular file (a
// named pipe would wait for a writer for good, a device such as /dev/zero never ends), or larger
// than limit bytes (tooLarge as above).
bool readRegularFile(const QString& path, QByteArray& bytes, qint64 limit,
                     QString* tooLarge = nullptr);

// Writes lines (each followed by CR LF) to a temporary file beside the target, checks every write
// and the final flush, then renames it over the target. On failure the previous file is left as it
// was, the temporary file is removed, and error (if given) receives the reason.
bool writeTextFileAtomically(const QString& path, const QStringList& lines,
                             QString* error = nullptr);
// The same, and once the new file is whole on the disk the existing file becomes backupPath (by a
// link or a copy) before the new one replaces it: a kill at any moment leaves the file whole under
// its name, and the backup is the old or the previous backup. A failure changes neither file.
bool writeTextFileWithBackup(const QString& path, const QStringList& lines,
                             const QString& backupPath, QString* error = nullptr);
// The same for a text that already holds its lines, each with its CR LF: encoded once, written
// in one piece.
bool writeTextAtomically(const QString& path, const QString& text, QString* error = nullptr);
// The same for a text already encoded (encodeText).
bool writeBytesAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A test seam: when set, the atomic writer treats its output as failing once this many bytes have
// been written (as on a full disk). Negative switches it off.
void setWriteFailureAfterBytesForTesting(qint64 bytes);
// A test seam: when set, the atomic writer cannot create its temporary file, as in a folder
// without write permission (which a test run with root's rights cannot make).
void setFolderRefusesNewFilesForTesting(bool refuses);

// Appends lines, each with CR LF, to a file (creating it). The file is written again whole through
// the atomic writer, in the codec its whole text then needs, so a line that needs UTF-8 turns
// the whole file into UTF-8 rather than leaving two codecs in one file, and a failed write leaves
// the file as it was. Returns false on any failed read or write, and for a file past limit bytes.
bool appendTextLines(const QString& path, const QStringList& lines, qint64 limit);
