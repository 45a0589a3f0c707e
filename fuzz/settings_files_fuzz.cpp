// settings_files_fuzz.cpp -- the plug-in folder's INI file and the
// additional-settings text file read as files from the simulated drive,
// with the same arbitrary bytes in both. The property: what the plug-in
// keeps in memory is what the files' line rules say, checked against a
// plain model of them:
//  - a UTF-8 byte-order mark that begins the file is skipped;
//  - lines end at every CR, every LF is dropped, a last line without CR
//    counts when it is not empty; a line longer than 2,047 bytes is left
//    out whole (never split into items that would read as settings) and
//    named once, by its number, in one message for each file;
//  - in the text file, lines beginning ";" or "----------" are comments;
//    in the INI file every line is trimmed of blanks first;
//  - a setting is the first line that begins with its key (ASCII letters
//    compared without regard to case), split at every "="; exactly two
//    pieces, the value trimmed of blanks and not empty (nor the library's
//    error text) give the value, anything else the default;
//  - the invalid-file warning comes once, exactly when the file has fewer
//    than two lines (those left out counted), and the shortcut-key read
//    gives no message;
//  - reading changes neither file.
// A file that begins with a UTF-16 byte-order mark (FF FE or FE FF), or
// with a NUL beside its first character (UTF-16 written without its
// mark), is read as UTF-16 characters, a road the model does not follow
// yet: such inputs are passed over here (the text-file tests cover that
// road).
// Settings that do not follow these rules would change the plug-in's
// behaviour behind the user's back (a comment taken for a setting, a
// value cut at a stray line feed).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "Common/system/text_files.h"
#include "Common/text/library_state.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/sim/os/winfs.h"
#include "tools/additional_settings.h"
#include "tools/settings_store.h"

namespace {

using hvfuzz::check;

const size_t kLineMax = 2047;

// The file's lines, as C strings (a NUL byte ends what the plug-in sees),
// and the numbers (from 1) of those too long to be read.
struct ModelFile {
    std::vector<std::string> lines;
    std::vector<int> tooLong;
};

ModelFile modelLines(const std::string &bytes)
{
    ModelFile f;
    std::vector<std::string> all;
    std::string cur;
    const std::string mark = "\xEF\xBB\xBF";
    for (char c : bytes.compare(0, 3, mark) == 0 ? bytes.substr(3) : bytes) {
        if (c == '\r') {
            all.push_back(cur);
            cur.clear();
        } else if (c != '\n') {
            cur += c;
        }
    }
    if (!cur.empty())
        all.push_back(cur);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].size() > kLineMax)
            f.tooLong.push_back(int(i) + 1);
        else
            f.lines.push_back(all[i].substr(0, all[i].find('\0')));
    }
    return f;
}

// The message naming the file's lines too long to read, when it has any.
std::string longLinesMessage(const std::string &path, const std::vector<int> &numbers)
{
    std::string list;
    for (int n : numbers)
        list += (list.empty() ? "" : ", ") + std::to_string(n);
    return "-- HV Arbolet Message --\n\nThe plugin ignored each line of its settings file that is too long to read "
           "(more than 2047 bytes):\n\n" + path + "\n\nLine number: " + list +
           "\n\nNothing on such a line was read: a setting on it keeps its default.";
}

bool isErrorText(const std::string &s)
{
    return s == hv_ERROR_STRING;
}

bool startsWith(const std::string &line, const std::string &prefix, bool exact)
{
    return !line.empty() && !isErrorText(line) && prefix.size() <= line.size() &&
           hvfuzz::sameAscii(line.substr(0, prefix.size()), prefix, exact);
}

// The pieces between "=": empty ones kept, none after a trailing "=", and
// no more once what is left is the error text.
std::vector<std::string> pieces(const std::string &line)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < line.size() && !isErrorText(line.substr(at))) {
        size_t eq = line.find('=', at);
        if (eq == std::string::npos) {
            out.push_back(line.substr(at));
            break;
        }
        out.push_back(line.substr(at, eq - at));
        at = eq + 1;
    }
    return out;
}

// The value of the key, or "" when the default stands.
std::string modelValue(const std::vector<std::string> &lines, const std::string &key)
{
    for (const auto &l : lines) {
        if (!startsWith(l, key, false))
            continue;
        std::vector<std::string> p = pieces(l);
        if (p.size() != 2)
            return "";
        std::string v = hvfuzz::trimmedSpaces(p[1]);
        return isErrorText(v) ? "" : v;
    }
    return "";
}

std::string modelString(const std::vector<std::string> &lines, const std::string &key, const std::string &dflt)
{
    std::string v = modelValue(lines, key);
    return v.empty() ? dflt : v;
}

IntT modelBool(const std::vector<std::string> &lines, const std::string &key, IntT dflt)
{
    std::string v = modelValue(lines, key);
    char c = v.empty() ? 0 : hvfuzz::foldAscii(v[0]);
    return c == 't' || c == 'y' || c == '1' ? 1 : c == 'f' || c == 'n' || c == '0' ? 0 : dflt;
}

std::string modelShortcut(const std::vector<std::string> &lines, const std::string &key)
{
    std::string v, raw = modelValue(lines, key);
    for (char c : raw)
        if (c != ' ')
            v += c;
    if (!v.empty() && v.compare(0, 2, "\\!") != 0 && v[0] != '^' && v[0] != '+' && v[0] != '~')
        v = "\\!" + v;
    return v;
}

const char *const kShortcutKeys[] = {
    "CMD_SHORTCUT_EXPAND_ELEMENTS",        "CMD_SHORTCUT_COLLAPSE_ELEMENTS",
    "CMD_SHORTCUT_REFRESH_EDD",            "CMD_SHORTCUT_TOGGLE_ELEM_BOUNDARIES",
    "CMD_SHORTCUT_EXPAND_WHOLE_TREE",      "CMD_SHORTCUT_COLLAPSE_WHOLE_TREE",
    "CMD_SHORTCUT_SET_BRANCH_ONE_LEVEL",   "CMD_SHORTCUT_SET_BRANCH_TWO_LEVELS",
    "CMD_SHORTCUT_SET_BRANCH_THREE_LEVELS", "CMD_SHORTCUT_EXPAND_TO_CURRENT_ELEM",
    "CMD_SHORTCUT_EXPAND_ALL_ATTRS",       "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS",
    "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL", "CMD_SHORTCUT_COLLAPSE_ALL_ATTRS",
    "CMD_SHORTCUT_COPY_ATTRS",             "CMD_SHORTCUT_COPY_MARKUP",
    "CMD_SHORTCUT_PASTE_MARKUP",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Room for a line past the line limit; the reader takes a byte a call.
    if (size > 4096)
        return 0;
    if (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF) ||
                      ((data[0] == 0) != (data[1] == 0))))
        return 0;
    fmsim::Session &s = hvfuzz::driver().session();
    std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string folder = s.options().pluginFolder;
    const std::string iniPath = folder + "\\HV_Arbolet.ini", textPath = folder + "\\HV_Arbolet_Settings.txt";
    fmsim::writeFile(s, iniPath, bytes);
    fmsim::writeFile(s, textPath, bytes);
    s.alerts.clear();
    s.screen.clear();
    const ModelFile file = modelLines(bytes);
    const std::vector<std::string> &lines = file.lines;
    const size_t fileLines = lines.size() + file.tooLong.size();

    // The INI file: where the settings live.
    ar_InitSettingsFiles();
    check(s.alerts.size() == (file.tooLong.empty() ? 0u : 1u));
    if (!file.tooLong.empty())
        check(s.alerts[0].text == longLinesMessage(iniPath, file.tooLong));
    s.alerts.clear();
    s.screen.clear();
    std::vector<std::string> trimmedLines;
    for (const auto &l : lines)
        trimmedLines.push_back(hvfuzz::trimmedSpaces(l));
    std::string location = modelValue(trimmedLines, "SETTINGS_LOCATION");
    check(ar_SettingsFiles.settingsLocation ==
          (startsWith(location, "IN", false) ? ar_SETTINGS_IN_PLUGIN_FOLDER : ar_SETTINGS_PER_USER));
    check(textPath == ar_SettingsFiles.settingsTextPath);

    // The additional settings.
    ar_InitAdditionalSettings();
    check(ar_ReadAdditionalSettings(0) == 1);
    size_t named = file.tooLong.empty() ? 0u : 1u;
    check(s.alerts.size() == named + (fileLines < 2 ? 1u : 0u));
    if (named)
        check(s.alerts[0].text == longLinesMessage(textPath, file.tooLong));
    if (s.alerts.size() > named)
        check(s.alerts[named].text.find(textPath) != std::string::npos &&
              s.alerts[named].text.find("...appears to be invalid") != std::string::npos);
    std::vector<std::string> settings;
    for (const auto &l : lines)
        if (!startsWith(l, ";", true) && !startsWith(l, "----------", true))
            settings.push_back(l);
    const ar_AdditionalSettingsT &a = ar_AdditionalSettings;
    check(modelString(settings, "NOTEPAD_EXE_PATH", ar_DEFAULT_NOTEPAD_PATH) == a.NOTEPAD_EXE_PATH);
    std::string selectAll = modelString(settings, "CTRL_A_SPECIAL_BEHAVIOR", "None");
    check(selectAll == a.CTRL_A_SPECIAL_BEHAVIOR);
    check(a.selectAllMode == (startsWith(selectAll, "SELECT_E", false)   ? ar_SELECT_ALL_ELEMENT
                              : startsWith(selectAll, "SELECT_F", false) ? ar_SELECT_ALL_FLOW
                                                                         : ar_SELECT_ALL_USUAL));
    check(modelBool(settings, "CTRL_A_DO_INITIAL_WARNING", 1) == a.CTRL_A_DO_INITIAL_WARNING);
    check(modelBool(settings, "AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN", 0) == a.AUTO_COLLAPSE_ATTRS_ON_DOC_OPEN);
    check(modelBool(settings, "AUTO_COLLAPSE_ATTRS_-_ON_DOC_SAVE", 0) == a.AUTO_COLLAPSE_ATTRS_ON_DOC_SAVE);
    check(modelBool(settings, "AUTO_COLLAPSE_ATTRS_-_ON_XML_OPEN", 0) == a.AUTO_COLLAPSE_ATTRS_ON_XML_OPEN);
    check(modelBool(settings, "AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE", 0) == a.AUTO_COLLAPSE_ATTRS_ON_XML_SAVE);
    check(modelBool(settings, "AUTO_COLLAPSE_ATTRS_-_ON_SCREEN_REFRESH", 0) ==
          a.AUTO_COLLAPSE_ATTRS_ON_SCREEN_REFRESH);
    check(modelString(settings, "AFTER_XML_SAVE_COMMAND", "") == a.AFTER_XML_SAVE_COMMAND);

    // The lines the shortcut keys are read from: the same lines, no
    // warning, every key's shortcut as the rules make it.
    F_StringsT read = {0, nullptr};
    s.alerts.clear();
    s.screen.clear();
    ar_ReadAdditionalSettingsLines(&read, 0);
    check(s.alerts.empty() && hvfuzz::sameStrings(read, lines));
    for (const char *key : kShortcutKeys) {
        StringT sc = hv_SettingsGetShortcut(&read, key, "=", "");
        check(modelShortcut(lines, key) == sc);
        hv_StrFree(&sc);
    }
    hv_StringsFree(&read);

    check(fmsim::readFile(s, iniPath) == bytes && fmsim::readFile(s, textPath) == bytes);
    s.alerts.clear();
    s.screen.clear();
    return 0;
}
