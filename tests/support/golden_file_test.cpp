// The golden-file comparison: the first differing line in the failure, placeholders, and the
// rewriting of a golden file on request.
#include "support/golden_file.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Success gets a fixed text, so a table of cases can expect it in the same way as a failure
// message.
std::string failureOf(const ::testing::AssertionResult& result) {
    return result ? std::string("<success>") : std::string(result.message());
}

// Sets QV_UPDATE_GOLDEN for its lifetime.
class UpdatingGolden {
public:
    UpdatingGolden() { qputenv("QV_UPDATE_GOLDEN", "1"); }
    // Runs at the end of the scope, also when an ASSERT returns early, so later comparisons in the
    // same process read golden files again instead of rewriting them.
    ~UpdatingGolden() { qunsetenv("QV_UPDATE_GOLDEN"); }
};

} // namespace

// Whole messages are compared, so a change to the wording or the escaping in sameText() has to be
// made here too.
TEST(SameText, NamesTheFirstDifferingLineWithBothTexts) {
    struct Case {
        const char* name;
        QByteArray expected;
        QByteArray actual;
        const char* message;
    };
    // The line counts include the empty piece after a final line feed: "a\n" has 2 lines, the
    // second shown as "", while "a" has 1, so its second line reads <end of text>.
    const Case cases[] = {
        {"same bytes", "a\r\nb\r\n", "a\r\nb\r\n", "<success>"},
        {"second line differs", "one\r\ntwo\r\nthree\r\n", "one\r\nTWO\r\nthree\r\n",
         "first difference at line 2 (of 4 expected, 4 actual)\n"
         "  expected: \"two\\r\"\n  actual:   \"TWO\\r\""},
        {"output ends early", "a\nb\n", "a\n",
         "first difference at line 2 (of 3 expected, 2 actual)\n"
         "  expected: \"b\"\n  actual:   \"\""},
        {"output runs on", "a", "a\nmore",
         "first difference at line 2 (of 1 expected, 2 actual)\n"
         "  expected: <end of text>\n  actual:   \"more\""},
        {"line ends differ", "a\r\n", "a\n",
         "first difference at line 1 (of 2 expected, 2 actual)\n"
         "  expected: \"a\\r\"\n  actual:   \"a\""},
        {"bytes beyond ASCII are escaped", "caf\xE9\tx\n", "cafe\tx\n",
         "first difference at line 1 (of 2 expected, 2 actual)\n"
         "  expected: \"caf\\xE9\\tx\"\n  actual:   \"cafe\\tx\""},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, as the cases share one EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(sameText(c.expected, c.actual)), c.message);
    }
}

// The file on disk holds the placeholder and the output the folder, so the first comparison
// succeeds only if the value is put in before comparing.
TEST(GoldenFile, ComparesAfterPlaceholdersAndNamesTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("golden.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Folder={FOLDER}\r\nSize=3\r\n");
    // Closing flushes the bytes to disk; the comparison opens the path by itself.
    file.close();

    const QList<GoldenPlaceholder> folder = {{"{FOLDER}", "\\tmp\\x\\"}};
    EXPECT_TRUE(matchesGoldenFileAt("Folder=\\tmp\\x\\\r\nSize=3\r\n", path, folder));
    const std::string failure =
        failureOf(matchesGoldenFileAt("Folder=\\tmp\\x\\\r\nSize=4\r\n", path, folder));
    EXPECT_NE(failure.find("first difference at line 2"), std::string::npos) << failure;
    EXPECT_NE(failure.find("expected: \"Size=3\\r\""), std::string::npos) << failure;
    EXPECT_NE(failure.find(path.toStdString()), std::string::npos) << failure;
    EXPECT_NE(failure.find("QV_UPDATE_GOLDEN=1"), std::string::npos) << failure;
    // A golden file that cannot be read is a failure of its own, not an empty text to compare
    // with.
    EXPECT_FALSE(matchesGoldenFileAt("x", dir.filePath("missing.txt")));
}

TEST(GoldenFile, IsRewrittenFromTheOutputOnlyWhenAskedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("golden.txt");
    const QList<GoldenPlaceholder> folder = {{"{FOLDER}", "\\tmp\\x\\"}};
    // Needs a run without QV_UPDATE_GOLDEN=1 in its environment.
    EXPECT_FALSE(updatingGoldenFiles());
    EXPECT_FALSE(matchesGoldenFileAt("Folder=\\tmp\\x\\\r\n", path, folder));
    // The failed comparison must not have created the file it missed.
    EXPECT_FALSE(QFile::exists(path));
    {
        // Rewriting is on until the end of this block; the checks after it compare again.
        UpdatingGolden update;
        EXPECT_TRUE(updatingGoldenFiles());
        EXPECT_TRUE(matchesGoldenFileAt("Folder=\\tmp\\x\\\r\n", path, folder));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The folder has been turned back into its placeholder, so the golden file does not depend on
    // where the program ran.
    EXPECT_EQ(file.readAll(), QByteArray("Folder={FOLDER}\r\n"));
    // The way back: the same output matches the file just written from it.
    EXPECT_TRUE(matchesGoldenFileAt("Folder=\\tmp\\x\\\r\n", path, folder));
}

TEST(GoldenImage, AllowsAFewDifferingPixelsAndNamesTheFirstBeyond) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("golden.png");
    QImage golden(20, 10, QImage::Format_RGB32);
    golden.fill(qRgb(255, 255, 255));
    ASSERT_TRUE(golden.save(path));

    QImage image = golden;
    EXPECT_TRUE(matchesGoldenImageAt(image, path, 0, 64));
    image.setPixel(3, 2, qRgb(200, 200, 200)); // within the channel tolerance
    // Black on white is off by 255 in each channel, which makes this the one pixel allowed below.
    image.setPixel(5, 4, qRgb(0, 0, 0));
    EXPECT_TRUE(matchesGoldenImageAt(image, path, 1, 64));
    // Red on white keeps the red channel but is off by 255 in green and blue, so it is the second
    // differing pixel. It lies further left than (5, 4) but two rows lower, so (5, 4) is still
    // named first.
    image.setPixel(1, 6, qRgb(255, 0, 0));
    const std::string failure = failureOf(matchesGoldenImageAt(image, path, 1, 64));
    EXPECT_NE(failure.find("2 pixels differ (at most 1 allowed); the first at (5, 4): expected "
                           "(255, 255, 255), actual (0, 0, 0)"),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("QV_UPDATE_GOLDEN=1"), std::string::npos) << failure;
    // Another size fails whatever number of pixels is allowed. The new image's pixels are never
    // set, which does no harm as the size check returns before reading them.
    const std::string size =
        failureOf(matchesGoldenImageAt(QImage(10, 10, QImage::Format_RGB32), path, 100, 64));
    EXPECT_NE(size.find("size 10x10, golden image 20x10"), std::string::npos) << size;
}

TEST(GoldenImage, IsRewrittenFromTheOutputOnlyWhenAskedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("golden.png");
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 255));
    // Without the request a missing picture is a failure and stays missing.
    EXPECT_FALSE(matchesGoldenImageAt(image, path, 0, 0));
    EXPECT_FALSE(QFile::exists(path));
    {
        UpdatingGolden update;
        EXPECT_TRUE(matchesGoldenImageAt(image, path, 0, 0));
    }
    // Image equality takes the format into account, so the loaded picture is first converted to
    // the format of the one drawn.
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(matchesGoldenImageAt(image, path, 0, 0));
}
