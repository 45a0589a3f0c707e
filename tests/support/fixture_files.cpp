// fixture_files.cpp -- reading fixture and resource files.
#include "tests/support/fixture_files.h"

#include <fstream>
#include <sstream>

namespace hvtest {

namespace {
std::string readAll(const std::string &path)
{
    // Opened in binary mode so the bytes come back unchanged; a file that cannot be opened streams
    // no characters, so the result is an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
} // namespace

std::string fixtureText(const std::string &name)
{
    return readAll(std::string(HV_FIXTURES_DIR) + "/" + name);
}

std::string resourceText(const std::string &name)
{
    return readAll(std::string(HV_SOURCE_DIR) + "/resources/" + name);
}

} // namespace hvtest
