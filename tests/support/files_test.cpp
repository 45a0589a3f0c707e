// files_test.cpp -- the files fixture.
#include "tests/support/files_test.h"

#include "platform/sim/os/winfs.h"

namespace hvtest {

// Both counts are checked before the base teardown runs, and each failure message names which kind
// of handle was left open.
void FilesTest::TearDown()
{
    auto &fs = session().area<fmsim::WinFs>();
    EXPECT_EQ(fs.openFiles(), 0u) << "files left open";
    EXPECT_EQ(fs.openListings(), 0u) << "folder listings left open";
    SimTest::TearDown();
}

void FilesTest::write(const std::string &winPath, const std::string &bytes)
{
    fmsim::writeFile(session(), winPath, bytes);
}

std::string FilesTest::read(const std::string &winPath)
{
    // A file that cannot be read reads as "<missing>", so a test comparing against expected bytes
    // fails visibly.
    return fmsim::readFile(session(), winPath).value_or("<missing>");
}

} // namespace hvtest
