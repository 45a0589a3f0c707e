// transcript_text.cpp -- showing text from outside the host in its
// transcript and its error messages (see transcript_text.h).
#include "host/transcript_text.h"

#include <cstdio>

namespace host {

namespace {

bool isControl(char c)
{
    // Cast first: where char is signed, bytes 0x80 and up (UTF-8) would be negative and wrongly
    // fall under 0x20.
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

void appendEscaped(std::string &out, char c)
{
    char hex[8];
    // Each byte becomes four characters, e.g. a tab (0x09) becomes \x09, so eight bytes hold them
    // with the terminator.
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    out += hex;
}

} // namespace

std::string escapeControls(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isControl(c))
            appendEscaped(out, c);
        else
            out += c;
    }
    return out;
}

std::string echoed(const std::string &text)
{
    if (text.size() <= kEchoLimit)
        return escapeControls(text);
    // Text is longer than the limit here, so text[cut] exists; if byte 200 continues a character
    // (10xxxxxx), cut moves back to that character's lead byte and the whole character is dropped.
    size_t cut = kEchoLimit;
    // Back off over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return escapeControls(text.substr(0, cut)) + "...";
}

std::string errorMessage(std::string message, const std::vector<std::string> &words)
{
    for (const auto &w : words) {
        if (w.size() <= kEchoLimit)
            continue;
        std::string shown = echoed(w);
        // The search resumes past the replacement just made, so the shortened text is never
        // searched again.
        for (size_t at = message.find(w); at != std::string::npos; at = message.find(w, at + shown.size()))
            message.replace(at, w.size(), shown);
    }
    // Escaping comes after the cuts, so the cut lengths count raw bytes, not \xNN sequences.
    return escapeControls(message);
}

std::vector<std::string> displayLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF is one break: the LF is skipped.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break becomes the last line; an empty text still yields one empty line.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

void writeBlock(std::ostream &o, const std::string &head, const std::string &text)
{
    std::string indent(head.size(), ' ');
    bool first = true;
    for (const auto &line : displayLines(text)) {
        o << (first ? head : indent) << line << "\n";
        first = false;
    }
}

void writeIndented(std::ostream &o, const std::string &text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        o << "  " << text.substr(at, end - at) << "\n";
        // A final LF ends the loop, so it writes no empty last line.
        at = end + 1;
    }
}

int VisibleControlsBuf::overflow(int c)
{
    if (c == traits_type::eof())
        return traits_type::not_eof(c);
    char ch = static_cast<char>(c);
    // One character goes through xsputn, so it is escaped the same way as runs.
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize VisibleControlsBuf::xsputn(const char *s, std::streamsize n)
{
    std::streamsize from = 0;
    for (std::streamsize i = 0; i < n; ++i) {
        // Line feeds and plain bytes are left in the pending run, which is passed on in one sputn.
        if (!isControl(s[i]) || s[i] == '\n')
            continue;
        std::string shown;
        appendEscaped(shown, s[i]);
        if (to_->sputn(s + from, i - from) != i - from ||
            to_->sputn(shown.data(), std::streamsize(shown.size())) != std::streamsize(shown.size()))
            return from;
        from = i + 1;
    }
    // The run after the last control byte.
    return to_->sputn(s + from, n - from) == n - from ? n : from;
}

} // namespace host
