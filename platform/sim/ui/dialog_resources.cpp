// dialog_resources.cpp -- reading dialog resource files (the format is
// described in docs/dialog-resources.md).
#include "platform/sim/ui/dialog_resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace fmsim {

namespace {

// Pairs each item kind with its word in resource files; lookups in both directions scan it and
// take the first match, and words are matched case-sensitively.
const struct {
    int kind;
    const char *word;
} kKindWords[] = {
    {FK_DlgBox, "frame"},     {FK_DlgButton, "button"},   {FK_DlgCheckBox, "checkbox"},
    {FK_DlgRadioButton, "radio"}, {FK_DlgImage, "image"},   {FK_DlgScrollBox, "list"},
    {FK_DlgEditBox, "textbox"}, {FK_DlgTriBox, "tribox"},   {FK_DlgLabel, "label"},
    {FK_DlgPopUp, "popup"},
};

// Splits a line into words; a double-quoted run (with \" \\ \n) may sit
// anywhere in a word; '#' at the start of a word begins a comment.
std::vector<std::string> words(const std::string &line, bool &ok)
{
    // ok starts true and turns false only on a quoted run that never closes; the words found
    // before that point are still returned.
    std::vector<std::string> out;
    size_t i = 0, n = line.size();
    ok = true;
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // '#' begins a comment only where a word would begin, so in a#b, or inside quotes, it
        // stays part of the word.
        if (i >= n || line[i] == '#')
            break;
        std::string w;
        // A word ends only at unquoted space, tab or carriage return, so label="Save as" is the
        // single word label=Save as, with the quotes dropped.
        while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            if (line[i] != '"') {
                w += line[i++];
                continue;
            }
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash takes the next character literally, except that \n becomes a
                // newline; a backslash that is the last character of the line falls to the else
                // branch and is kept as itself.
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    w += e == 'n' ? '\n' : e;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                ok = false;
                return out;
            }
        }
        // An empty quoted run still gives a word, so title "" yields two words, the second empty.
        out.push_back(w);
    }
    return out;
}

// Accepts an optional leading minus and one to nine digits, and nothing else: no plus sign, spaces
// or lone "-". Nine digits at most keeps std::stoi within int range, since 999999999 fits.
bool toInt(const std::string &s, int &out)
{
    if (s.empty())
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 9)
        return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k])))
            return false;
    out = std::stoi(s);
    return true;
}

// Splits at the first lowercase 'x': "40x12" gives 40 and 12. A negative side fails, as does a
// missing 'x'.
bool toSize(const std::string &s, int &w, int &h)
{
    size_t x = s.find('x');
    return x != std::string::npos && toInt(s.substr(0, x), w) && toInt(s.substr(x + 1), h) && w >= 0 && h >= 0;
}

} // namespace

// Only a to z change, so bytes of other characters, UTF-8 included, pass through untouched;
// catalogue keys and name comparisons use this to ignore ASCII case.
std::string upperAscii(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// The parser takes the 0 returned for an unmatched word as an unknown kind.
int itemKindFromWord(const std::string &word)
{
    for (const auto &k : kKindWords)
        if (word == k.word)
            return k.kind;
    return 0;
}

// Gives "?" for a kind the table lacks; error messages and the writer use this text.
const char *itemKindWord(int kind)
{
    for (const auto &k : kKindWords)
        if (kind == k.kind)
            return k.word;
    return "?";
}

DialogTemplate parseDialogResource(const std::string &text, const std::string &origin)
{
    DialogTemplate t;
    t.origin = origin;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // lineNo is captured by reference, so each error names the line being read when it is thrown,
    // as origin:line: message.
    auto error = [&](const std::string &what) {
        return ResourceError(origin + ":" + std::to_string(lineNo) + ": " + what);
    };
    // Control ids seen so far; a repeated id is an error.
    std::set<int> ids;
    // Group numbers that already have a radio button with state 1. Radio buttons without a group
    // all share group 0 here, so two of them both on is also an error.
    std::set<int> radiosOn;   // groups with a button on
    while (std::getline(in, line)) {
        ++lineNo;
        bool ok = true;
        std::vector<std::string> w = words(line, ok);
        if (!ok)
            throw error("unterminated quoted text");
        // Blank lines and lines holding only a comment are skipped and count only toward line
        // numbers.
        if (w.empty())
            continue;
        const std::string &key = w[0];
        // Any other line, a title included, before the dialog line is an error.
        if (key != "dialog" && t.name.empty())
            throw error("the file must start with 'dialog NAME'");
        if (key == "dialog") {
            if (w.size() != 2 || !t.name.empty())
                throw error("expected one 'dialog NAME' line");
            t.name = w[1];
        } else if (key == "title") {
            if (w.size() != 2)
                throw error("expected title \"TEXT\"");
            t.title = w[1];
        } else if (key == "size" || key == "position") {
            int a = 0, b = 0;
            if (w.size() != 3 || !toInt(w[1], a) || !toInt(w[2], b))
                throw error("expected " + key + " N N");
            if (key == "size") {
                t.width = a;
                t.height = b;
            } else {
                t.x = a;
                t.y = b;
            }
        } else if (key == "item") {
            ItemTemplate item;
            // The id must be at least 100 because the item number is controlId - 100, so id 100 is
            // item 0.
            if (w.size() < 3 || !toInt(w[1], item.controlId) || item.controlId < 100)
                throw error("expected item ID KIND ... with an id of 100 or more");
            if (!ids.insert(item.controlId).second)
                throw error("control id " + w[1] + " appears twice");
            item.kind = itemKindFromWord(w[2]);
            if (!item.kind)
                throw error("unknown item kind '" + w[2] + "'");
            bool stateGiven = false;
            // Each remaining word is either a flag or key=value. A repeated key overwrites, except
            // entry, which appends, so entries keep their order in the line.
            for (size_t i = 3; i < w.size(); ++i) {
                const std::string &a = w[i];
                size_t eq = a.find('=');
                // The split is at the first '=', so a value may itself contain '='; with no '=', k
                // is the whole word.
                std::string k = a.substr(0, eq), v = eq == std::string::npos ? "" : a.substr(eq + 1);
                if (eq == std::string::npos) {
                    if (a == "default")
                        item.isDefault = true;
                    else if (a == "insensitive")
                        item.sensitive = false;
                    else if (a == "hidden")
                        item.visible = false;
                    else
                        throw error("unknown item flag '" + a + "'");
                } else if (k == "label") {
                    item.label = v;
                } else if (k == "text") {
                    item.text = v;
                } else if (k == "entry") {
                    item.entries.push_back(v);
                } else if (k == "image") {
                    item.image = v;
                } else if (k == "size") {
                    if (!toSize(v, item.width, item.height))
                        throw error("expected size=WxH");
                } else if (k == "state" || k == "group" || k == "link") {
                    int n = 0;
                    if (!toInt(v, n))
                        throw error(k + " must be a number");
                    if (k == "state") {
                        item.state = n;
                        stateGiven = true;
                    } else if (k == "group") {
                        item.group = n;
                    } else {
                        item.link = n;
                    }
                } else {
                    throw error("unknown item key '" + k + "'");
                }
            }
            // A list or pop-up with no state= starts with nothing selected (-1); every other kind
            // keeps 0.
            bool isList = item.kind == FK_DlgScrollBox || item.kind == FK_DlgPopUp;
            if (!stateGiven && isList)
                item.state = -1;
            if (!item.entries.empty() && !isList)
                throw error("only lists and pop-ups have entries");
            if (!item.text.empty() && item.kind != FK_DlgEditBox)
                throw error("only text boxes have text");
            if (item.group && item.kind != FK_DlgRadioButton)
                throw error("only radio buttons have a group");
            if (item.link && item.kind != FK_DlgPopUp && item.kind != FK_DlgEditBox)
                throw error("only a pop-up and a text box can be linked");
            // The opened dialog starts in the state written here, and the
            // plug-in indexes its entries by it: it must be one the item
            // can hold.
            if (isList && (item.state < -1 || item.state >= int(item.entries.size())))
                throw error("the state of a " + std::string(itemKindWord(item.kind)) +
                            " is -1 or the index of one of its " + std::to_string(item.entries.size()) +
                            " entries");
            if ((item.kind == FK_DlgCheckBox || item.kind == FK_DlgRadioButton) && item.state != 0 &&
                item.state != 1)
                throw error("the state of a " + std::string(itemKindWord(item.kind)) + " is 0 or 1");
            if (item.kind == FK_DlgTriBox && (item.state < 0 || item.state > 2))
                throw error("the state of a tribox is 0, 1 or 2");
            // Only a button that is on is recorded, so any number of buttons in a group may be
            // off.
            if (item.kind == FK_DlgRadioButton && item.state == 1 && !radiosOn.insert(item.group).second)
                throw error("radio group " + std::to_string(item.group) + " has a second button on");
            t.items.push_back(std::move(item));
        } else {
            throw error("unknown line '" + key + "'");
        }
    }
    // Reached only when the text has no words at all, as with an empty file, so this error carries
    // no line number.
    if (t.name.empty())
        throw ResourceError(origin + ": no 'dialog NAME' line");
    // Links pair a pop-up with a text box, both ways.
    for (const auto &item : t.items) {
        if (!item.link)
            continue;
        // An item linked to its own id finds itself and fails the kind check.
        auto other = std::find_if(t.items.begin(), t.items.end(),
                                  [&](const ItemTemplate &o) { return o.controlId == item.link; });
        int want = item.kind == FK_DlgPopUp ? FK_DlgEditBox : FK_DlgPopUp;
        if (other == t.items.end() || other->kind != want || other->link != item.controlId)
            throw ResourceError(origin + ": control " + std::to_string(item.controlId) +
                                " must be linked to a " + itemKindWord(want) + " linked back to it");
    }
    return t;
}

std::string quotedText(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// Title, size and position are always written, and every item always gets label, state, size and
// image, even when empty or zero. Text, group, link and the flags appear only when set.
std::string writeDialogResource(const DialogTemplate &t)
{
    std::string out = "dialog " + quotedText(t.name) + "\ntitle " + quotedText(t.title) + "\nsize " +
                      std::to_string(t.width) + " " + std::to_string(t.height) + "\nposition " +
                      std::to_string(t.x) + " " + std::to_string(t.y) + "\n";
    for (const auto &i : t.items) {
        out += "item " + std::to_string(i.controlId) + " " + itemKindWord(i.kind) + " label=" + quotedText(i.label);
        if (!i.text.empty())
            out += " text=" + quotedText(i.text);
        for (const auto &e : i.entries)
            out += " entry=" + quotedText(e);
        out += " state=" + std::to_string(i.state) + " size=" + std::to_string(i.width) + "x" +
               std::to_string(i.height);
        if (i.group)
            out += " group=" + std::to_string(i.group);
        if (i.link)
            out += " link=" + std::to_string(i.link);
        out += " image=" + quotedText(i.image);
        if (i.isDefault)
            out += " default";
        if (!i.sensitive)
            out += " insensitive";
        if (!i.visible)
            out += " hidden";
        out += "\n";
    }
    return out;
}

// The error_code overloads make an absent or unreadable folder add nothing instead of throwing.
// Files are read in sorted path order, and a later file whose dialog name matches an earlier one
// in capitals replaces it in byName_.
void ResourceCatalogue::addFolder(const std::string &folder, const std::string &shownAs)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return;
    std::vector<fs::path> files;
    // The extension is compared in capitals, so .dlg, .DLG and .Dlg all count.
    for (const auto &entry : fs::directory_iterator(folder, ec))
        if (upperAscii(entry.path().extension().string()) == ".DLG")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto &p : files) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        try {
            // With shownAs given, errors and the template's origin name the file as
            // shownAs\filename rather than by its host path.
            addText(text.str(), shownAs.empty() ? p.string() : shownAs + "\\" + p.filename().string());
        } catch (const ResourceError &e) {
            // A file that fails to parse has no dialog name yet, so its error is filed under the
            // file stem in capitals, and find reports it when asked for that name.
            brokenByName_[upperAscii(p.stem().string())] = e.what();
            errors_.push_back(e.what());
        }
    }
}

// Unlike addFolder, this lets ResourceError reach the caller. A dialog whose name matches an
// existing one in capitals replaces it.
void ResourceCatalogue::addText(const std::string &text, const std::string &origin)
{
    DialogTemplate t = parseDialogResource(text, origin);
    std::string key = upperAscii(t.name);
    byName_[key] = std::move(t);
}

// A parsed template wins over a broken file of the same name; *error is written only when a broken
// entry exists, and is otherwise left as it was.
const DialogTemplate *ResourceCatalogue::find(const std::string &name, std::string *error) const
{
    std::string key = upperAscii(name);
    auto it = byName_.find(key);
    if (it != byName_.end())
        return &it->second;
    auto broken = brokenByName_.find(key);
    if (error && broken != brokenByName_.end())
        *error = broken->second;
    return nullptr;
}

// Names come back as written in their files, ordered by their capitalised keys.
std::vector<std::string> ResourceCatalogue::names() const
{
    std::vector<std::string> out;
    for (const auto &entry : byName_)
        out.push_back(entry.second.name);
    return out;
}

} // namespace fmsim
