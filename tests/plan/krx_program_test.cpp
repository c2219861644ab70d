// The PDF-to-image program end to end, on PDF files the tests write themselves, run through the
// same runner the main window uses.
#include "plan/krx_extract.h"
#include "support/krx_test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QSizeF a4(210, 297);
const QSizeF a4Landscape(297, 210);

class KrxProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFileInfo(builtKrxProgram()).isExecutable()) << qPrintable(builtKrxProgram());
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString out() const { return path("out"); }
    QString log() const { return path("KRX.LOG"); }

    // Runs the program on pdf with the options; returns the status of the log.
    QString run(const QString& pdf, const QString& options, const QString& password = QString(),
                const std::function<void(qint64)>& started = {}) {
        KrxRun r;
        r.program = builtKrxProgram();
        r.pdfFile = pdf;
        r.options = options;
        r.password = password;
        r.logFile = log();
        r.workFolder = out();
        r.timeLimitMs = 60000;
        EXPECT_EQ(runKrxProgram(r, started), KrxEnd::Finished);
        return krxStatusOfLog(log());
    }
    QStringList outFiles() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }
    QByteArray logBytes() const {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// Mean grey level of a block of an image, 0 black to 255 white.
int greyOf(const QImage& image, const QRect& block) {
    long sum = 0;
    long count = 0;
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x, ++count)
            sum += qGray(image.pixel(x, y));
    return count ? int(sum / count) : 255;
}

TEST_F(KrxProgram, AllPagesAreNamedFromOneWithoutPaddingAndReportS) {
    ASSERT_TRUE(writeTestPdf(path("Site Plan.PDF"), {a4, a4, a4Landscape}));
    EXPECT_EQ(run(path("Site Plan.PDF"), " -r:110"), "S");
    EXPECT_EQ(outFiles(), QStringList({"Site Plan1.jpg", "Site Plan2.jpg", "Site Plan3.jpg"}));
    const QImage first(QDir(out()).filePath("Site Plan1.jpg"));
    // 210 x 297 mm at 110 dpi.
    EXPECT_NEAR(first.width(), 909, 2);
    EXPECT_NEAR(first.height(), 1286, 2);
    const QImage third(QDir(out()).filePath("Site Plan3.jpg"));
    EXPECT_GT(third.width(), third.height());
    EXPECT_TRUE(logBytes().startsWith("S:"));
}

// On this system "\" can be part of a file name: such a PDF is read, not taken for a folder.
TEST_F(KrxProgram, APdfWhoseNameHoldsABackslashIsExtracted) {
    ASSERT_TRUE(writeTestPdf(path("Site\\2024.pdf"), {a4}));
    EXPECT_EQ(krxArguments(path("Site\\2024.pdf"), "", "KRX.LOG", "out").first(),
              "-i:" + path("Site\\2024.pdf"));
    EXPECT_EQ(run(path("Site\\2024.pdf"), " -r:50"), "S");
    // Pages are named after what follows the last "\" or "/", by the program and the reader alike.
    EXPECT_EQ(outFiles(), QStringList({"20241.jpg"}));
}

TEST_F(KrxProgram, OnePageIsNamedAfterThePdfWithoutItsExtension) {
    ASSERT_TRUE(writeTestPdf(path("level.2.pdf"), {a4, a4, a4}));
    EXPECT_EQ(run(path("level.2.pdf"), " -r:100 -p:2"), "S");
    EXPECT_EQ(outFiles(), QStringList({"level.2.jpg"}));
    EXPECT_NEAR(QImage(QDir(out()).filePath("level.2.jpg")).width(), 827, 2);
}

TEST_F(KrxProgram, FailuresGiveTheirCodesAndNoPages) {
    ASSERT_TRUE(writeTestPdf(path("three.pdf"), {a4, a4, a4}));
    QFile text(path("notes.pdf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a PDF document\n");
    text.close();
    struct Case {
        const char* name;
        QString pdf;
        QString options;
        const char* status;
    } cases[] = {
        {"page 9 of 3", path("three.pdf"), " -r:110 -p:9", "E8"},
        {"page 0", path("three.pdf"), " -r:110 -p:0", "E8"},
        {"missing file", path("absent.pdf"), " -r:110", "E9"},
        {"not a PDF", path("notes.pdf"), " -r:110", "E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out()).removeRecursively();
        EXPECT_EQ(run(c.pdf, c.options), c.status);
        EXPECT_EQ(outFiles(), QStringList());
    }
}

// A page too large for memory at the resolution asked for comes back from the renderer as a
// tiny picture, which must not pass for the page.
TEST_F(KrxProgram, APageTooLargeToRenderGivesE9AndNoPage) {
    ASSERT_TRUE(writeTestPdf(path("huge.pdf"), {QSizeF(5000, 5000)}));
    EXPECT_EQ(run(path("huge.pdf"), " -r:4800"), "E9");
    EXPECT_EQ(outFiles(), QStringList());
}

// A log without a status line (left empty by a full disk) is reported as no log at all.
TEST_F(KrxProgram, ALogWithoutAStatusLineCountsAsMissing) {
    for (const QByteArray& text : {QByteArray(), QByteArray("P: page.jpg\r\n")}) {
        QFile f(log());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        bool found = true;
        EXPECT_EQ(krxStatusOfLog(log(), &found), "");
        EXPECT_FALSE(found) << text.constData();
    }
    bool found = false;
    QFile f(log());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("S: 1 page(s) written\r\n");
    f.close();
    EXPECT_EQ(krxStatusOfLog(log(), &found), "S");
    EXPECT_TRUE(found);
}

TEST_F(KrxProgram, AnOutputFolderThatCannotBeMadeGivesE1) {
    ASSERT_TRUE(writeTestPdf(path("one.pdf"), {a4}));
    QFile blocker(path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    KrxRun r;
    r.program = builtKrxProgram();
    r.pdfFile = path("one.pdf");
    r.options = " -r:110";
    r.logFile = log();
    r.workFolder = path("blocker/images");
    ASSERT_EQ(runKrxProgram(r), KrxEnd::Finished);
    EXPECT_EQ(krxStatusOfLog(log()), "E1");

    // A page file that cannot be written is a work folder fault too, never a success.
    ASSERT_TRUE(QDir().mkpath(out() + "/one.jpg"));
    EXPECT_EQ(run(path("one.pdf"), " -r:110 -p:1"), "E1");
}

TEST_F(KrxProgram, RotationTurnsThePageRightOrLeft) {
    // The black mark sits at the page's top-left corner.
    ASSERT_TRUE(writeTestPdf(path("mark.pdf"), {a4}));
    struct Case {
        const char* name;
        const char* option;
        bool landscape;
        QPointF markAt; // where the mark ends up, as fractions of width and height
    } cases[] = {
        {"no turn", " -t:r0", false, {0.05, 0.03}},
        {"right quarter turn", " -t:r90", true, {0.975, 0.05}},
        {"left quarter turn", " -t:l90", true, {0.03, 0.95}},
        {"half turn", " -t:r180", false, {0.95, 0.97}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out()).removeRecursively();
        ASSERT_EQ(run(path("mark.pdf"), QString(" -r:100 -p:1") + c.option), "S") << c.option;
        const QImage page(QDir(out()).filePath("mark.jpg"));
        ASSERT_FALSE(page.isNull()) << c.option;
        EXPECT_EQ(page.width() > page.height(), c.landscape) << c.option;
        const QPoint at(int(c.markAt.x() * page.width()), int(c.markAt.y() * page.height()));
        EXPECT_LT(greyOf(page, QRect(at - QPoint(3, 3), QSize(7, 7))), 60) << c.option;
        EXPECT_GT(greyOf(page, QRect(page.width() / 2, page.height() - 60, 8, 8)), 200) << c.option;
    }
    // An angle between the quarter turns widens the picture and leaves white corners.
    QDir(out()).removeRecursively();
    ASSERT_EQ(run(path("mark.pdf"), " -r:100 -p:1 -t:r30"), "S");
    const QImage turned(QDir(out()).filePath("mark.jpg"));
    EXPECT_GT(turned.width(), 1100);
    EXPECT_GT(greyOf(turned, QRect(0, 0, 6, 6)), 240);
}

TEST_F(KrxProgram, QuotedAndSeparateValuesAreRead) {
    ASSERT_TRUE(writeTestPdf(path("two pages.pdf"), {a4, a4}));
    QProcess krx;
    krx.start(builtKrxProgram(), {"-i:\"" + path("two pages.pdf") + "\"", "-r:", "100",
                                  "-l:", "\"" + log() + "\"", "-o:", out()});
    ASSERT_TRUE(krx.waitForFinished(60000));
    EXPECT_EQ(krxStatusOfLog(log()), "S");
    EXPECT_EQ(outFiles(), QStringList({"two pages1.jpg", "two pages2.jpg"}));
}

TEST_F(KrxProgram, APasswordComesOnStandardInputOnly) {
    if (!qpdfAvailable())
        GTEST_SKIP() << "qpdf is not installed";
    ASSERT_TRUE(writeTestPdf(path("plain.pdf"), {a4, a4}));
    const QString password = "s3cret pass\"word";
    ASSERT_TRUE(encryptWithQpdf(path("plain.pdf"), path("locked.pdf"), password));

    EXPECT_EQ(run(path("locked.pdf"), " -r:100"), "E6");
    EXPECT_EQ(run(path("locked.pdf"), " -r:100 -w:", "wrong"), "E7");
    EXPECT_EQ(outFiles(), QStringList());

    QByteArray cmdline;
    EXPECT_EQ(run(path("locked.pdf"), firstExtractionOptions("100", true, false, "", "0", true),
                  password,
                  [&](qint64 pid) {
                      // The child may still be between its start and the program's own image
                      // for a moment; the program waits for its password meanwhile.
                      const QDeadlineTimer limit(10000);
                      while (!cmdline.contains("-w:") && !limit.hasExpired()) {
                          QFile proc(QString("/proc/%1/cmdline").arg(pid));
                          if (proc.open(QIODevice::ReadOnly))
                              cmdline = proc.readAll();
                          if (!cmdline.contains("-w:"))
                              QThread::msleep(10);
                      }
                  }),
              "S");
    EXPECT_EQ(outFiles(), QStringList({"locked1.jpg", "locked2.jpg"}));
    ASSERT_FALSE(cmdline.isEmpty());
    EXPECT_TRUE(cmdline.contains("-w:"));
    EXPECT_FALSE(cmdline.contains("s3cret"));
    EXPECT_FALSE(logBytes().contains("s3cret"));
}

TEST_F(KrxProgram, PasswordsBeyondAsciiOpenOldAndNewEncryption) {
    if (!qpdfAvailable())
        GTEST_SKIP() << "qpdf is not installed";
    ASSERT_TRUE(writeTestPdf(path("plain.pdf"), {a4}));
    const QString password = QString::fromUtf8("Z\u00fcrich-\u00e9t\u00e9");
    for (int bits : {256, 128}) {
        const QString locked = path(QString("locked%1.pdf").arg(bits));
        ASSERT_TRUE(encryptWithQpdf(path("plain.pdf"), locked, password, bits)) << bits;
        QDir(out()).removeRecursively();
        EXPECT_EQ(run(locked, " -r:100 -w:", password), "S") << bits;
        EXPECT_EQ(run(locked, " -r:100 -w:", "Zurich-ete"), "E7") << bits;
    }
}

} // namespace
