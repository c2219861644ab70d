// A test fixture that gives each test a fresh, empty program folder as the working folder and a
// dialog script; helpers put fixture files and shipped resources into it and read files back.
// Names may be given with "\" or "/" and are relative to the program folder.
#pragma once

#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder: native, absolute, without a final "/".
    QString folder() const;
    // The native absolute path of name inside the program folder.
    QString pathOf(const QString& name) const;

    // Copies a file or folder from tests/fixtures/ (QV_FIXTURES_DIR), or from resources/program/
    // (QV_RESOURCES_DIR), to target (default: the same relative name). Fails the test and returns
    // false when the source is missing or the copy fails.
    bool copyFixture(const QString& source, const QString& target = QString());
    bool copyResource(const QString& source, const QString& target = QString());

    // Writes bytes to a file (creating its folders); fails the test when that fails.
    bool writeFile(const QString& name, const QByteArray& bytes);
    // The bytes of a file; empty (and a test failure) when it cannot be read.
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

    ScriptedDialogs& dialogs() { return *dialogs_; }

private:
    bool copyTree(const QString& from, const QString& to);

    std::unique_ptr<QTemporaryDir> dir_;
    QString previousFolder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};
