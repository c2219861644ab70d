// Comparison of produced bytes with expected ones, line by line, so that a failure shows the first
// line that differs (its number, the expected and the actual text) instead of two whole files;
// and of produced images with golden pictures, naming the first differing pixel. A golden file
// lives under tests/fixtures/; with QV_UPDATE_GOLDEN=1 in the environment the comparison rewrites
// it from the output instead, for a change of format made on purpose.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <utility>

// Success when expected and actual are the same bytes; otherwise the first differing line.
::testing::AssertionResult sameText(const QByteArray& expected, const QByteArray& actual);

// A golden file's placeholder and the value that stands for it in this run (the program folder,
// say): the golden file holds the placeholder, the produced bytes hold the value.
using GoldenPlaceholder = std::pair<QByteArray, QByteArray>;

// Compares actual with the golden file at name (relative to tests/fixtures/, "/" separated),
// after each placeholder in the golden bytes is replaced by its value. Under QV_UPDATE_GOLDEN=1
// the golden file is written from actual (values turned back into their placeholders) and the
// comparison succeeds.
::testing::AssertionResult matchesGoldenFile(const QByteArray& actual, const QString& name,
                                             const QList<GoldenPlaceholder>& placeholders = {});

// The same for a golden file given by its absolute path.
::testing::AssertionResult matchesGoldenFileAt(const QByteArray& actual, const QString& path,
                                               const QList<GoldenPlaceholder>& placeholders = {});

// Compares an image with a golden picture under tests/fixtures/: the same size, and at most
// allowedPixels pixels whose red, green or blue differs by more than channelTolerance. A failure
// names the first such pixel. Under QV_UPDATE_GOLDEN=1 the picture is written from actual (look
// at it before committing it) and the comparison succeeds.
::testing::AssertionResult matchesGoldenImage(const QImage& actual, const QString& name,
                                              int allowedPixels, int channelTolerance);
::testing::AssertionResult matchesGoldenImageAt(const QImage& actual, const QString& path,
                                                int allowedPixels, int channelTolerance);

// True when the environment asks for golden files to be rewritten.
bool updatingGoldenFiles();
