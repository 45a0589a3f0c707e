// struct_apps.h -- FrameMaker's structure applications: the definitions it
// reads from "structapps.fm" in its own Structure folder and in the user's
// FrameMaker folder, and the choice of the application an XML instance is
// read with (docs/document-format.md, "Structure applications").
//
// Everything here is returned by value; nothing is left open in the
// session.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

struct StructApp {
    std::string name;                    // its ApplicationName
    bool xml = true;                     // XMLApplication; false: SGMLApplication
    std::vector<std::string> doctypes;   // its DOCTYPEs, in order
    std::string templatePath;            // Windows path; empty when none is given
    std::string definedIn;               // the structapps.fm that defines it
};

// FrameMaker's home folder (session string property 87).
std::string homeFolder(Session &s);
// "<home>\Structure\structapps.fm".
std::string homeStructAppsPath(Session &s);
// "%APPDATA%\Adobe\FrameMaker\<version>\structapps.fm", the version being
// FrameMaker's major version, or major.minor when the minor one is not 0;
// empty when APPDATA is not set.
std::string userStructAppsPath(Session &s);

// Every application defined, read from the files now: the user's file
// first, then those of FrameMaker's file that the user's does not define
// again (the user's definition of a name replaces FrameMaker's). A file
// that is missing defines nothing; one that cannot be read says why on
// FrameMaker's console and defines nothing.
std::vector<StructApp> readStructApps(Session &s);

// The XML application an instance is read with: the one its processing
// instruction names, else the first whose DOCTYPE is the instance's
// document type, else the one the open parameters name; a name that no
// XML application has is passed over. nullptr: none.
const StructApp *chooseXmlApp(const std::vector<StructApp> &apps, const std::string &named,
                              const std::string &doctype, const std::string &openParam);

} // namespace fmsim
