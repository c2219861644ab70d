// Comparison of produced bytes with expected ones, line by line, so that a failure shows the first
// line that differs (its number, the expected and the actual text) instead of two whole files.
// A golden file lives under tests/fixtures/; with QV_UPDATE_GOLDEN=1 in the environment the
// comparison rewrites it from the produced bytes instead, for a change of format made on purpose.
#pragma once

#include <QByteArray>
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

// True when the environment asks for golden files to be rewritten.
bool updatingGoldenFiles();