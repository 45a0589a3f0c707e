// documented_constants.h -- FrameMaker 2019's documented constants and
// function codes, as the project carries them (platform/constants/), for
// the script words that take a number FrameMaker gives a name: a property
// written FP_DocIsModified, a function code written KBD_MAXIMIZE, where a
// script may also write the number.
//
// The host's alone: the plug-in speaks the names its platform headers
// declare. Standard C++ with no session behind it, like script_words.h.
#pragma once

#include <string>

namespace host {

// The value FrameMaker documents for a name of its constants, or of its
// function codes; false, value unchanged, when it documents none.
bool documentedConstant(const std::string &name, long long &value);
bool documentedFunctionCode(const std::string &name, long long &value);

// A property number as a script writes it: a whole number as toInt reads
// it, or the name of a property (FP_...) FrameMaker documents. Throws a
// ScriptError saying so otherwise.
int propertyNumber(const std::string &word);

// A function code as a script writes it: a whole number as toInt reads
// it, or the name FrameMaker documents for the code. Throws a ScriptError
// saying so otherwise.
int functionCode(const std::string &word);

} // namespace host
