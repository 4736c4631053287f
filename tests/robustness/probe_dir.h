// A fresh temporary folder per test for the storage probe, with a players folder in it; both belong to
// the user the probe runs as, and are removed again at the end, whatever their rights then.
#pragma once
#include <gtest/gtest.h>

#include <string>

class ProbeDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Removes the players folder and makes it again, empty, for the probe's user.
    void freshPlayersDir();
    // Gives a path to the probe's user.
    static void giveToProbe(const std::string& path);
    // The bytes of a file, or "<none>" when nothing is there; "<special>" when it is no regular file.
    static std::string contentOf(const std::string& path);
    // Names of the entries of the players folder that are not directories.
    std::vector<std::string> playersFolderFiles() const;

    std::string work;        // the temporary folder
    std::string playersDir;  // work + "/Eleves/VOSKG1/"
};
