// transcript_text.h -- how the host shows text it did not write itself
// (script lines, alert texts, words quoted in error messages): line
// breaks kept as breaks of the block it stands in, every other control
// byte made visible, quoted words cut to a readable length.
//
// Standard C++ only.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace host {

// Most bytes of the script's text that an error message quotes.
constexpr size_t kEchoLimit = 200;

// Control bytes (below 0x20, and 0x7F) as \xNN; every other byte as it is.
std::string escapeControls(const std::string &text);

// A piece of the script's text as an error message quotes it: at most
// kEchoLimit bytes of it (cut before a character, "..." after the cut),
// control bytes escaped.
std::string echoed(const std::string &text);

// The message of a failed line, one line on its own: every word of the
// line longer than kEchoLimit that it holds is cut as echoed() cuts it,
// and control bytes are escaped.
std::string errorMessage(std::string message, const std::vector<std::string> &words);

// The text's lines, split at CR LF, CR and LF; a line break at the very
// end makes no empty last line, an empty text is one empty line.
std::vector<std::string> displayLines(const std::string &text);

// Writes the text as a block: its first line after the head, each further
// line under the first, indented as far as the head reaches.
void writeBlock(std::ostream &o, const std::string &head, const std::string &text);

// Writes a dump's text (lines ended by LF) with every line indented by
// two blanks, as every line an action writes is.
void writeIndented(std::ostream &o, const std::string &text);

// Passes text on to another stream buffer with every control byte but the
// line feed shown as \xNN: the transcript never carries a raw one,
// whatever the script or the plug-in put into it.
class VisibleControlsBuf : public std::streambuf {
public:
    explicit VisibleControlsBuf(std::streambuf *to) : to_(to) {}

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char *s, std::streamsize n) override;
    int sync() override { return to_->pubsync(); }

private:
    std::streambuf *to_;
};

} // namespace host
