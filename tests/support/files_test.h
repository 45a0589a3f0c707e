// files_test.h -- the fixture for tests of files on the simulated drives:
// write and read Windows files as the user, and a check at the end that
// the code under test closed every file and listing it opened.
#pragma once

#include <string>

#include "tests/support/sim_test.h"

namespace hvtest {

class FilesTest : public SimTest {
protected:
    void TearDown() override;
    // Writes the bytes exactly, making the missing folders.
    void write(const std::string &winPath, const std::string &bytes = "x");
    // The file's bytes, or "<missing>".
    std::string read(const std::string &winPath);
};

} // namespace hvtest
