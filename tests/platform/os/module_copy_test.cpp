// module_copy_test.cpp -- the copy of the plug-in module that a session
// loads: a private folder no one could have planted, kept while the
// session lives (so traces through the module have symbols), and nothing
// left behind when the session ends.
#include <gtest/gtest.h>

#include <link.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/sim/user/driver.h"

namespace fs = std::filesystem;

namespace {

// Every shared object the process has loaded, by the path it was loaded
// from: what a sanitizer's symbolizer reads.
std::set<std::string> loadedObjects()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string> *>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// Runs the test with TMPDIR on a fresh folder of its own, so that what a
// session leaves there can be seen.
class ModuleLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *old = std::getenv("TMPDIR");
        if (old)
            savedTmp_ = old;
        std::string tmpl = (fs::temp_directory_path() / "hv-module-copy-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        tmp_ = tmpl;
        ::setenv("TMPDIR", tmp_.c_str(), 1);
    }
    void TearDown() override
    {
        if (savedTmp_)
            ::setenv("TMPDIR", savedTmp_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }

    // Starts a session with the built module; returns the file the module
    // was loaded from.
    std::string load(fmsim::Driver &driver)
    {
        auto before = loadedObjects();
        driver.loadModule(fmsim::Driver::builtModulePath());
        driver.initialize();
        std::string loaded;
        for (const auto &name : loadedObjects())
            if (!before.count(name))
                loaded = name;
        return loaded;
    }

    fs::path tmp_;

private:
    std::optional<std::string> savedTmp_;
};

TEST_F(ModuleLoading, TheCopyStaysWhileTheSessionLivesAndGoesWithIt)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto driver = std::make_unique<fmsim::Driver>();
        std::string loaded = load(*driver);
        ASSERT_FALSE(loaded.empty());
        EXPECT_TRUE(fs::is_regular_file(loaded)) << loaded;   // a symbolizer can read it
        fs::path folder = fs::path(loaded).parent_path();
        EXPECT_EQ(folder.parent_path(), tmp_);
        EXPECT_NE(folder.filename().string(), "fmsim-modules-" + std::to_string(::getpid()));
        struct stat st;
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);   // this user's alone
        driver.reset();
        EXPECT_TRUE(fs::is_empty(tmp_)) << "left behind: " << fs::directory_iterator(tmp_)->path();
    }
}

TEST_F(ModuleLoading, AFolderPlantedUnderTheOldNameIsNeverUsed)
{
    fs::path planted = tmp_ / "planted";
    fs::create_directory(planted);
    fs::path link = tmp_ / ("fmsim-modules-" + std::to_string(::getpid()));
    fs::create_directory_symlink(planted, link);

    auto driver = std::make_unique<fmsim::Driver>();
    std::string loaded = load(*driver);
    ASSERT_FALSE(loaded.empty());
    EXPECT_NE(fs::canonical(fs::path(loaded).parent_path()), fs::canonical(planted)) << loaded;
    EXPECT_NE(fs::path(loaded).parent_path(), link);
    EXPECT_TRUE(fs::is_empty(planted));
    driver.reset();
    EXPECT_TRUE(fs::is_symlink(link));   // what was there is left as it was
    EXPECT_TRUE(fs::is_empty(planted));
}

} // namespace
