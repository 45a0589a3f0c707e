// client_calls_fuzz.cpp -- arbitrary messages from another plug-in,
// delivered as FrameMaker delivers a client call to the plug-in started
// as FrameMaker starts it, with one document and one book open. The input
// is a few messages in a row, split at NUL bytes (FrameMaker passes each
// up to its NUL), so that a delimiter one message sets splits the next.
// The properties, against a plain model of the calls written here:
//  - every message is answered, with a code its command word allows for
//    the fields it has: "Hello" 1; a delimiter command 0 (it then makes
//    the rest of the message, blanks included, the delimiter) or 103 with
//    nothing after the word; the split fields (at every delimiter, empty
//    fields kept, none after a trailing delimiter, none once what is left
//    is the library's error text) decide the rest: wrong field counts 103,
//    FixTableBottomRulings 0 below three fields (and never 1 for a zero
//    id), the editor switches 1, its status what the switches left,
//    LaunchAttrEditor 0, 1, 104 or 105, ProcessBook 0, 1, 104 or 113,
//    SetParm 109 for an unknown name and 103, 110 or 115 exactly where its
//    value cannot be taken, any other word 101 (command words and names
//    compared without regard to ASCII case);
//  - what SetParm and the switches set is set: a boolean by its first
//    letter, the regeneration option by its word, a condition added to
//    its list (pb_clear_list empties it), the conversion table's path,
//    the editor's state;
//  - an answer of 1 ("done") only where the call did what it names: the
//    modal editor came up for LaunchAttrEditor; FixTableBottomRulings
//    never, as the open document holds no table to repair; ProcessBook
//    never, as one of the book's components is a file that is not there
//    (no run can do its tasks on it);
//  - no message, of any length or bytes, reads outside what it was given.
// A client that is told "done" for a call that did nothing, or the other
// way round, goes on with a wrong picture of the plug-in's state.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/text/library_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/fapi.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tools/client_calls.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"
#include "tools/startup.h"

namespace {

using hvfuzz::check;

IntT g_editorAtStart = 0;

void setUp()
{
    fmsim::Driver &d = hvfuzz::driver();
    d.attach(F_ClientConnect);
    d.initialize();
    hvtest::DocBuilder b(d.session(), "C:\\Docs\\a.fm");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")})}));
    F_ApiSetId(0, 0, FP_ActiveDoc, doc);
    F_ObjHandleT book = hvtest::DocBuilder(d.session(), "C:\\Docs\\a.book").buildBook({"C:\\Docs\\a.fm", "C:\\Docs\\b.fm"});
    F_ApiSetId(0, 0, FP_ActiveBook, book);
    check(!fmsim::fileExists(d.session(), "C:\\Docs\\b.fm"));   // the component no run can do its tasks on
    g_editorAtStart = ar_GeneralSettings.Setting4;
}

bool startsNoCase(const std::string &text, const std::string &word)
{
    return text != hv_ERROR_STRING && text.size() >= word.size() && hvfuzz::sameAscii(text.substr(0, word.size()), word);
}

// The library's split of a message into fields.
std::vector<std::string> fieldsOf(const std::string &message, const std::string &delimiter)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < message.size() && message.compare(at, std::string::npos, hv_ERROR_STRING) != 0) {
        size_t hit = message.find(delimiter, at);
        if (hit == std::string::npos) {
            out.push_back(message.substr(at));
            break;
        }
        out.push_back(message.substr(at, hit - at));
        at = hit + delimiter.size();
    }
    return out;
}

// A boolean value as the calls read one: its first letter after blanks.
IntT parsedBool(const std::string &value)
{
    size_t i = value.find_first_not_of(' ');
    char c = i == std::string::npos ? 0 : hvfuzz::foldAscii(value[i]);
    return c == 't' || c == 'y' || c == '1' ? 1 : 0;
}

const char *const kBoolParms[][2] = {
    {"pb_open_closed_files", "open"},   {"pb_open_close_files", "open"},
    {"pb_close_opened_files", "close"}, {"pb_close_open_files", "close"},
    {"pb_hide_elem_boundaries", "hide"}, {"pb_hide_element_boundaries", "hide"},
    {"pb_refresh_elem_definitions", "refresh"}, {"pb_refresh_element_definitions", "refresh"},
    {"pb_save_files", "save"},          {"pb_hide_cond_indicators", "indicators"},
    {"pb_hide_condition_indicators", "indicators"}, {"pb_show_hide_conditions", "showhide"},
    {"pb_do_book_update", "update"},    {"pb_update_numbering", "numbering"},
    {"pb_update_text_insets", "insets"}, {"pb_update_xrefs", "xrefs"},
    {"pb_update_ole", "ole"},           {"pb_update_master_pages", "masters"},
    {"pb_regenerate_files", "regenerate"},
};

IntT *boolField(const std::string &which)
{
    ar_ProcessBookParmsT &p = ar_ProcessBookParms;
    const std::pair<const char *, IntT *> fields[] = {
        {"open", &p.pb_open_closed_files},       {"close", &p.pb_close_opened_files},
        {"hide", &p.pb_hide_elem_boundaries},    {"refresh", &p.pb_refresh_elem_definitions},
        {"save", &p.pb_save_files},              {"indicators", &p.pb_hide_cond_indicators},
        {"showhide", &p.pb_show_hide_conditions}, {"update", &p.pb_do_book_update},
        {"numbering", &p.pb_update_numbering},   {"insets", &p.pb_update_text_insets},
        {"xrefs", &p.pb_update_xrefs},           {"ole", &p.pb_update_ole},
        {"masters", &p.pb_update_master_pages},  {"regenerate", &p.pb_regenerate_files},
    };
    for (const auto &f : fields)
        if (which == f.first)
            return f.second;
    return nullptr;
}

const std::pair<const char *, IntT> kRegeneration[] = {
    {"skip_currently_structured", 2},
    {"regenerate_all_restructure_none", 1},
    {"regenerate_all_restructure_structured", 3},
    {"regenerate_all_restructure_all", 4},
};

bool isEmptyValue(const std::string &v)
{
    return v.empty() || v == hv_ERROR_STRING;
}

// The model's state: the delimiter and the editor's switch.
struct Model {
    std::string delimiter = ar_DEFAULT_CALL_DELIMITER;
    IntT editor = 0;
    std::vector<std::string> showConditions, hideConditions;
};

// Modal dialogs shown so far: the modal attribute editor is one.
size_t modalShown()
{
    size_t n = 0;
    for (const auto &r : fmsim::dialogs(hvfuzz::driver().session()).log)
        n += r.what == fmsim::DialogEventRecord::ShownModal;
    return n;
}

// The answer to SetParm as its name and value allow; checks what it set.
void checkSetParm(Model &m, const std::vector<std::string> &f, int answer)
{
    const std::string &name = f[1];
    if (hvfuzz::sameAscii(name, "pb_restore_defaults")) {
        check(answer == ar_CallOk && ar_ProcessBookParms.pb_regeneration_option == 2 &&
              ar_ProcessBookParms.pb_save_files == 0);
        return;
    }
    if (f.size() < 3) {
        check(answer == ar_CallBadFieldCount);
        return;
    }
    const std::string &value = f[2];
    for (const auto &b : kBoolParms)
        if (hvfuzz::sameAscii(name, b[0])) {
            check(answer == ar_CallOk && *boolField(b[1]) == parsedBool(value));
            return;
        }
    for (const char *cond : {"pb_add_show_condition", "pb_add_show_cond", "pb_add_hide_condition", "pb_add_hide_cond"})
        if (hvfuzz::sameAscii(name, cond)) {
            check(answer == ar_CallOk);
            const bool show = hvfuzz::sameAscii(name.substr(0, 11), "pb_add_show");
            std::vector<std::string> &list = show ? m.showConditions : m.hideConditions;
            if (hvfuzz::sameAscii(value, "pb_clear_list"))
                list.clear();
            else
                list.push_back(value);
            check(hvfuzz::sameStrings(show ? pb_show_conditions : pb_hide_conditions, list));
            return;
        }
    if (hvfuzz::sameAscii(name, "pb_pre_framescript") || hvfuzz::sameAscii(name, "pb_post_framescript")) {
        check(answer == (isEmptyValue(value) ? ar_CallBadValue : ar_CallOk));
        if (answer == ar_CallOk)
            check(value == (hvfuzz::sameAscii(name, "pb_pre_framescript") ? pb_pre_framescript : pb_post_framescript));
        return;
    }
    if (hvfuzz::sameAscii(name, "pb_regeneration_option") || hvfuzz::sameAscii(name, "pb_regenerate_option")) {
        IntT want = 0;
        for (const auto &r : kRegeneration)
            if (hvfuzz::sameAscii(value, r.first))
                want = r.second;
        check(answer == (want ? ar_CallOk : ar_CallBadValue));
        if (want)
            check(ar_ProcessBookParms.pb_regeneration_option == want);
        return;
    }
    if (hvfuzz::sameAscii(name, "modal_attr_editor_enabled")) {
        m.editor = parsedBool(value);
        check(answer == ar_CallOk);
        return;
    }
    if (hvfuzz::sameAscii(name, "pb_conversion_table_path") || hvfuzz::sameAscii(name, "pb_conversion_table_location")) {
        check(answer == ar_CallOk || answer == ar_CallFileNotFound);
        // The path is kept either way; "done" only when the file is there.
        const std::string kept = ar_ProcessBookParms.pb_conversion_table_path
                                     ? ar_ProcessBookParms.pb_conversion_table_path
                                     : "";
        check((answer == ar_CallOk) == (!kept.empty() && fmsim::fileExists(hvfuzz::driver().session(), kept)));
        return;
    }
    check(answer == ar_CallUnknownParm);
}

void checkAnswer(Model &m, const std::string &message, int answer, size_t modalBefore)
{
    if (hvfuzz::sameAscii(message, "Hello")) {
        check(answer == ar_CallOk);
        return;
    }
    for (const std::string word : {"ChangeCallDelimiter", "SetCallDelimiter"})
        if (startsNoCase(message, word)) {
            if (message.size() == word.size()) {
                check(answer == ar_CallBadFieldCount);
            } else {
                check(answer == ar_CallNothingDone);
                m.delimiter = message.substr(word.size());
            }
            check(m.delimiter == ar_CallDelimiter);
            return;
        }
    std::vector<std::string> f = fieldsOf(message, m.delimiter);
    const std::string word = f.empty() ? std::string() : f[0];
    const size_t n = f.size();
    auto is = [&](const char *w) { return !f.empty() && hvfuzz::sameAscii(word, w); };
    if (is("RefreshModelessAttrEditor")) {
        check(answer == ar_CallOk);
    } else if (is("FixTableBottomRulings")) {
        if (n < 3)
            check(answer == ar_CallNothingDone);
        else if (F_StrAlphaToInt(f[1].c_str()) == 0 || F_StrAlphaToInt(f[2].c_str()) == 0)
            check(answer == ar_CallNothingDone || answer == ar_CallNoDocument);
        else
            check(answer == ar_CallNothingDone || answer == ar_CallNoDocument);
    } else if (is("DisableAttrEditor") || is("EnableAttrEditor")) {
        m.editor = is("EnableAttrEditor") ? 1 : 0;
        check(answer == ar_CallOk);
    } else if (is("GetAttrEditorStatus")) {
        check(answer == m.editor);
    } else if (is("LaunchAttrEditor") || is("LaunchModalAttrEditor")) {
        if (n > 4)
            check(answer == ar_CallBadFieldCount);
        else
            check(answer == ar_CallOk || answer == ar_CallNothingDone || answer == ar_CallNoDocument ||
                  answer == ar_CallNoElement);
        check((answer == ar_CallOk) <= (modalShown() > modalBefore));
    } else if (is("ProcessBook")) {
        if (n > 2)
            check(answer == ar_CallBadFieldCount);
        else
            check(answer == ar_CallNothingDone || answer == ar_CallNoDocument || answer == ar_CallClosedComponents);
    } else if (is("SetParm")) {
        if (n < 2 || n > 3)
            check(answer == ar_CallBadFieldCount);
        else
            checkSetParm(m, f, answer);
    } else {
        check(answer == ar_CallUnknownCommand);
    }
    check(ar_GeneralSettings.Setting4 == m.editor);
    check(m.delimiter == ar_CallDelimiter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (setUp(), true);
    (void)ready;
    // Each input starts from the state start-up left.
    ar_InitClientCalls();
    ar_InitProcessBookParms();
    ar_GeneralSettings.Setting4 = g_editorAtStart;
    Model m;
    m.editor = g_editorAtStart;

    std::string input(reinterpret_cast<const char *>(data), size);
    size_t at = 0;
    for (int i = 0; i < 4 && at <= input.size(); ++i) {
        size_t end = input.find('\0', at);
        if (end == std::string::npos)
            end = input.size();
        std::string message = input.substr(at, end - at);
        at = end + 1;
        const size_t modalBefore = modalShown();
        std::optional<int> answer = fmsim::clientCallToPlugin(hvfuzz::driver().session(), message);
        check(answer.has_value());
        checkAnswer(m, message, *answer, modalBefore);
    }
    return 0;
}
