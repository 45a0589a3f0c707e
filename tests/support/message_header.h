// message_header.h -- the header the plug-in's own messages open with, as
// the user sees it in an alert. Written out here, once for every test,
// and not taken from the plug-in's definition, so that a change to the
// plug-in's text shows as a failure (tests/tools/messages_test.cpp checks
// the header itself).
#pragma once

#include <string>

namespace hvtest {

inline const std::string kMessageHeader = "-- HV Arbolet Message --\n\n";

} // namespace hvtest
