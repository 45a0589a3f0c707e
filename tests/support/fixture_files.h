// fixture_files.h -- the bytes of the test fixtures and of the plug-in's
// resources, for tests that put them on the simulated drive.
#pragma once

#include <string>

namespace hvtest {

// The bytes of tests/fixtures/<name>; an empty string when it is missing.
std::string fixtureText(const std::string &name);
// The bytes of resources/<name>.
std::string resourceText(const std::string &name);

} // namespace hvtest
