// status_words.h -- FrameMaker's failure codes in the words a user reads
// them in, for what the user's side reports (a quit that stops, a file
// that cannot be opened, saved or closed).
#pragma once

#include <string>

namespace fmsim {

// Why the call failed, in words, ending with the code's name in
// parentheses: "there is no such file (FE_NotFound)". A code without
// words of its own reads "error N".
std::string statusInWords(int status);

} // namespace fmsim
