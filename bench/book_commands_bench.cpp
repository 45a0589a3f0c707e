// book_commands_bench.cpp -- what the plug-in asks of FrameMaker when the
// user works a book of 10, 100, 400 or 1,000 chapter files: the
// book-wide commands chosen from the book window's menus (their dialogs
// and questions answered as the user answers them) with the chapters
// open, closed, and every other one open, the Structure View tools with
// every component selected and with one, and the events in a chapter of
// the open book whose attribute setting fills a value from the book's
// file name (an insert, a wrap, an attribute edit, the modeless editor's
// refresh and a FrameMaker function's notifications), also with forty
// other books open before it.
//
// Each prints the model and utility calls of one command or one event
// (the simulation's call counter) and, as its label, the entry points
// called most, per component for a command and per event for an event.
// Targets: a command grows at most 12x per 10x components, an event
// stays within 1.2x from 10 to 400 components, with other books open
// or not.
//
// Every run works on a book of its own, written to the drive and opened
// as the user opens it, and closes it again: no run sees another's
// documents. A command runs once (its calls do not vary from run to
// run; some take seconds at 400 components).
#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_docs.h"
#include "bench/call_report.h"
#include "platform/fapi.h"
#include "platform/fapi_client.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/windows.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/ui/functions.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/user/user_actions.h"

namespace {

using Act = fmsim::DialogAction;

const std::string kUserSettings = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\"
                                  "HV_Arbolet\\HV_Arbolet_Settings.fm";

// The attribute setting of the runs: a new Para or Note gets the book's
// file name as its Status, which the editor also offers beside "Draft".
const char *const kStatusSetting =
    "<element tag=\"Attribute\">"
    "<attribute name=\"Name\"><value>Status (Para,Note)</value></attribute>"
    "<attribute name=\"SettingsAreActive\"><value>1</value></attribute>"
    "<attribute name=\"AutoPopulateValues\"><value>&lt;$book_filename_only&gt;</value></attribute>"
    "<attribute name=\"Choices\"><value>Draft</value><value>&lt;$book_filename_only&gt;</value></attribute>"
    "</element>";

void replaceOnce(std::string &text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("the shipped settings hold no " + from);
    text.replace(at, from.size(), to);
}

// Starts the plug-in once for the program, as FrameMaker starts it: the
// user's settings document holds the Status setting, and the additional
// settings give Expand Elements the shortcut Ctrl+E and Expand Tree To
// Current Ctrl+T (in a book window the user reaches them by their
// shortcuts only).
void startPlugin()
{
    static bool started = false;
    if (started)
        return;
    fmsim::Session &s = hvbench::session();
    const std::string plugin = s.options().pluginFolder + "\\";
    std::string doc = fmsim::readFile(s, plugin + "HV_Arbolet_Settings.fm").value();
    replaceOnce(doc, "<element tag=\"GeneralAttributeSettings\"/>",
                std::string("<element tag=\"GeneralAttributeSettings\">") + kStatusSetting + "</element>");
    fmsim::makeFolders(s, kUserSettings.substr(0, kUserSettings.rfind('\\')));
    fmsim::writeFile(s, kUserSettings, doc);
    std::string text = fmsim::readFile(s, plugin + "HV_Arbolet_Settings.txt").value();
    size_t at = text.find("CMD_SHORTCUT_EXPAND_ELEMENTS=");
    if (at == std::string::npos)
        throw std::runtime_error("the shipped additional settings hold no Expand Elements shortcut");
    text.replace(at, text.find_first_of("\r\n", at) - at, "CMD_SHORTCUT_EXPAND_ELEMENTS=^e");
    at = text.find("CMD_SHORTCUT_EXPAND_TO_CURRENT_ELEM=");
    if (at == std::string::npos)
        throw std::runtime_error("the shipped additional settings hold no Expand Tree To Current shortcut");
    text.replace(at, text.find_first_of("\r\n", at) - at, "CMD_SHORTCUT_EXPAND_TO_CURRENT_ELEM=^t");
    fmsim::writeFile(s, plugin + "HV_Arbolet_Settings.txt", text);
    hvbench::driver().attach(F_ClientConnect);
    hvbench::driver().initialize();
    started = true;
}

// One run's book: its file, the chapters the user opened (in book order,
// none when they stay closed) and the folder that holds them.
struct Run {
    std::string folder;
    F_ObjHandleT book = 0;
    size_t components = 0;
    std::vector<F_ObjHandleT> docs;
};

F_ObjHandleT openAsUser(const std::string &path)
{
    int status = 0;
    F_ObjHandleT h = fmsim::openFile(hvbench::session(), path, true, false, status);
    if (!h)
        throw std::runtime_error("cannot open " + path);
    return h;
}

// Which chapters the user opened before the book.
enum Chapters { kClosed = 0, kOpen = 1, kEveryOther = 2 };

// The XML file beside a chapter, which Refresh Book From XML reads.
void writeChapterXml(const std::string &chapter, int number)
{
    std::string xml = "<Chapter>";
    for (int s = 0; s < 3; ++s) {
        xml += "<Section>";
        for (int p = 0; p < 3; ++p)
            xml += "<Para Status=\"Draft\">Chapter " + std::to_string(number) + " text from XML.</Para>";
        xml += "</Section>";
    }
    fmsim::writeFile(hvbench::session(), chapter.substr(0, chapter.size() - 3) + ".xml", xml + "</Chapter>\n");
}

// Writes a book of `components` chapters (and their XML files) into a
// folder of its own, opens the chapters asked for and then the book, and
// selects every component or the middle one only in the book window.
Run openRun(int components, int chapters, bool selectAll)
{
    static int runs = 0;
    startPlugin();
    Run r;
    r.components = size_t(components);
    r.folder = "C:\\BookRuns\\r" + std::to_string(++runs) + "\\";
    hvbench::BookFiles files = hvbench::writeBookFiles(r.folder, components);
    for (size_t i = 0; i < files.chapters.size(); ++i) {
        writeChapterXml(files.chapters[i], int(i));
        if (chapters == kOpen || (chapters == kEveryOther && i % 2 == 0))
            r.docs.push_back(openAsUser(files.chapters[i]));
    }
    r.book = openAsUser(files.book);
    fmsim::Session &s = hvbench::session();
    fmsim::Document &book = *fmsim::findDocument(r.book);
    std::vector<fmsim::Handle> selected = book.components;
    if (!selectAll)
        selected = {book.components[book.components.size() / 2]};
    fmsim::selectComponents(s, book, selected);
    s.alerts.clear();
    return r;
}

// Closes every document and book of the run's folder, changes unsaved;
// the queues of the scripted user are emptied.
void closeRun(const Run &r)
{
    fmsim::Session &s = hvbench::session();
    std::vector<F_ObjHandleT> open;
    fmsim::DocState &docs = s.area<fmsim::DocState>();
    for (const std::vector<fmsim::Handle> *list : {&docs.docs, &docs.books})
        for (fmsim::Handle h : *list)
            if (docs.doc(h)->path.compare(0, r.folder.size(), r.folder) == 0)
                open.push_back(h);
    for (F_ObjHandleT h : open)
        F_ApiClose(h, FF_CLOSE_MODIFIED);
    fmsim::dialogs(s).clearQueue();
    s.alertAnswers.clear();
}

void clickBookWindow(const Run &r)
{
    fmsim::focusWindow(hvbench::session(), *fmsim::findDocument(r.book));
}

// The calls since the last reset, per run, and as the label the entry
// points called most, per `per` (components or events).
void report(benchmark::State &state, long runs, size_t per)
{
    fmsim::CallTotals t = fmsim::callTotals();
    state.counters["model"] = double(t.model) / double(runs);
    state.counters["utility"] = double(t.utility) / double(runs);
    state.SetLabel(hvbench::mostCalled(fmsim::callCounts(), per * size_t(runs)));
}

// What went wrong for the scripted user: a command that could not be
// chosen, an answer not given, an action the dialog did not take.
bool userFailed(benchmark::State &state, bool chosen)
{
    fmsim::Session &s = hvbench::session();
    std::string why = !chosen ? "the command could not be chosen"
                      : !s.scriptErrors.empty() ? s.scriptErrors.front()
                      : fmsim::dialogs(s).pending() ? "an action the dialog did not take"
                                                    : "";
    s.scriptErrors.clear();
    if (why.empty())
        return false;
    state.SkipWithError(why.c_str());
    return true;
}

// A book-wide command as the user gives it in the book window; true when
// it could be chosen.
struct Command {
    const char *name;
    bool tool;       // a Structure View tool: over the selected components only
    std::function<bool(const Run &)> give;
};

bool choose(const std::string &tag)
{
    return fmsim::chooseCommand(hvbench::session(), tag);
}

const std::vector<Command> &commands()
{
    static const std::vector<Command> table = {
        // Process Book hiding element boundaries and condition indicators,
        // opening closed chapters and closing them again.
        {"ProcessBook", false,
         [](const Run &r) {
             fmsim::Dialogs &d = fmsim::dialogs(hvbench::session());
             if (r.docs.size() < r.components)
                 d.queue({Act::check(6), Act::check(7)});
             d.queue({Act::check(11), Act::check(16), Act::click(46)});
             hvbench::driver().answerAlerts({fmsim::kAnswerYes, fmsim::kAnswerYes, fmsim::kAnswerYes});
             return choose("hvar_Process_Book");
         }},
        // Save As XML of the selected components.
        {"SaveAsXml", false, [](const Run &) { return choose("hvar_SaveAsXML"); }},
        // Delete Master Pages By Name, "Extra" typed at its prompt.
        {"DeleteMasterPages", false,
         [](const Run &) {
             fmsim::dialogs(hvbench::session()).answerPrompt("Extra");
             return choose("hvar_DeleteMasterPageBookwide");
         }},
        // Delete Unused Master Pages, the book-wide clean-up, confirmed.
        {"DeleteUnusedMasterPages", false,
         [](const Run &) {
             hvbench::driver().answerAlerts({fmsim::kAnswerYes, fmsim::kAnswerYes});
             return choose("hvar_DeleteUnusedMasterPages");
         }},
        // Refresh Book From XML, confirmed: every chapter from its XML file.
        {"RefreshBookFromXml", false,
         [](const Run &) {
             hvbench::driver().answerAlerts({fmsim::kAnswerYes});
             return choose("hvar_SaveXMLBooxAsFM");
         }},
        // Fix Table Titles over the book, confirmed (closed chapters opened,
        // saved and closed again).
        {"FixTableTitles", false,
         [](const Run &) {
             hvbench::driver().answerAlerts({fmsim::kAnswerYes});
             return choose("hvar_FixTableHeadings");
         }},
        {"FixFirstCommandPages", false, [](const Run &) { return choose("hvar_FixFirstCmdPage"); }},
        {"FixTableBottomRulings", false, [](const Run &) { return choose("hvar_FixTblBottoms"); }},
        // Process Command Manual: the title page set up, the refresh stage
        // and the update stage (its two book-processing runs) asked for.
        {"ProcessCommandManual", false,
         [](const Run &) {
             hvbench::driver().answerAlerts({fmsim::kAnswerYes, fmsim::kAnswerYes, fmsim::kAnswerYes});
             return choose("hvar_ProcessCmdManual");
         }},
        // The Structure View tools over the selected components.
        {"ExpandElements", true, [](const Run &) { return fmsim::pressShortcut(hvbench::session(), "Ctrl+E"); }},
        {"CollapseWholeTree", true, [](const Run &) { return choose("hvar_CollapseWholeTree"); }},
        {"ExposeTwoSublevels", true, [](const Run &) { return choose("hvar_SetBranchAtTwoLevels"); }},
        {"ExpandAttrs", true, [](const Run &) { return choose("hvar_ExpandAttrs"); }},
        {"ExpandTreeToCurrent", true, [](const Run &) { return fmsim::pressShortcut(hvbench::session(), "Ctrl+T"); }},
    };
    return table;
}

// One command over a book: args are the components, chapters open (1),
// closed (0) or every other one open (2), every component selected (1)
// or the middle one (0).
void BM_BookCommand(benchmark::State &state, const Command &command)
{
    const int components = int(state.range(0));
    Run r = openRun(components, int(state.range(1)), state.range(2) != 0);
    clickBookWindow(r);
    hvbench::session().scriptErrors.clear();
    fmsim::resetCallCounts();
    bool chosen = false;
    for (auto _ : state)
        chosen = command.give(r);
    report(state, 1, size_t(components));
    userFailed(state, chosen);
    closeRun(r);
}

// The tools work on the selected components (every one, or one); the
// other commands on the whole book, every component selected.
void registerCommands()
{
    for (const Command &c : commands()) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(
            (std::string("BM_BookCommand/") + c.name).c_str(),
            [&c](benchmark::State &state) { BM_BookCommand(state, c); });
        b->ArgNames({"components", "open", "all"})->Iterations(1)->Unit(benchmark::kMillisecond);
        for (int open : {kOpen, kClosed, kEveryOther})
            for (int all : c.tool ? std::vector<int>{1, 0} : std::vector<int>{1})
                for (int components : {10, 100, 400, 1000})
                    b->Args({components, open, all});
    }
}

// An event in the middle chapter of an open book, the Status setting
// filling values from the book's file name.
struct Event {
    const char *name;
    // Gives the element it made (0 when it makes none).
    std::function<fmsim::Handle(fmsim::Document &, F_ObjHandleT para)> act;
};

const std::vector<Event> &events()
{
    static const std::vector<Event> table = {
        {"Insert",
         [](fmsim::Document &d, F_ObjHandleT para) {
             fmsim::selectAsUser(d, para, fmsim::UserSelection::After);
             return fmsim::insertAsUser(hvbench::session(), d, "Para").element;
         }},
        {"Wrap",
         [](fmsim::Document &d, F_ObjHandleT para) {
             fmsim::selectAsUser(d, para, fmsim::UserSelection::Element);
             return fmsim::wrapAsUser(hvbench::session(), d, "Note").element;
         }},
        {"AttributeEdit",
         [](fmsim::Document &d, F_ObjHandleT para) {
             fmsim::selectAsUser(d, para, fmsim::UserSelection::Element);
             return fmsim::setAttributeAsUser(hvbench::session(), d, "Status", {"Draft"}).element;
         }},
        {"EditorRefresh",
         [](fmsim::Document &d, F_ObjHandleT para) {
             fmsim::selectAsUser(d, para, fmsim::UserSelection::Element);
             fmsim::mouseCommandAsUser(hvbench::session());
             return fmsim::Handle(0);
         }},
        {"FunctionNotification",
         [](fmsim::Document &d, F_ObjHandleT para) {
             fmsim::selectAsUser(d, para, fmsim::UserSelection::Element);
             fmsim::runFunctionAsUser(hvbench::session(), fmsim::kFcodeScreenRefresh);
             return fmsim::Handle(0);
         }},
    };
    return table;
}

// The Status a new element was given: the book's file name.
bool filledFromBook(fmsim::Document &d, fmsim::Handle made)
{
    for (const auto &a : d.attributesOf(made))
        if (a.name == "Status")
            return a.values == std::vector<std::string>{"manual.book"};
    return false;
}

// Books of one closed chapter each, opened before the run's book, so that
// the book of a document has them before it in session order.
std::vector<Run> openOtherBooks(int books)
{
    std::vector<Run> others;
    for (int i = 0; i < books; ++i)
        others.push_back(openRun(1, kClosed, true));
    return others;
}

// One event over and over (args: the components, 1 for the first event
// after the book opened, counted alone, and the other books open).
void BM_BookEvent(benchmark::State &state, const Event &event)
{
    std::vector<Run> others = openOtherBooks(int(state.range(2)));
    Run r = openRun(int(state.range(0)), kOpen, true);
    F_ObjHandleT doc = r.docs[r.docs.size() / 2];
    fmsim::Document &d = *fmsim::findDocument(doc);
    fmsim::focusWindow(hvbench::session(), d);
    F_ObjHandleT para = fmsim::elementAtPath(d, "Chapter/Section[2]/Para[2]");
    const bool editor = std::string(event.name) == "EditorRefresh" || std::string(event.name) == "FunctionNotification";
    if (editor) {
        fmsim::selectAsUser(d, para, fmsim::UserSelection::Element);
        choose("hvar_LaunchAttrEditor_2");
        fmsim::dialogs(hvbench::session()).act(Act::select(3, "Status"));
    }
    // The first event after the book opened finds the chapter's book by
    // walking the open books; the others reuse what it found.
    const bool first = state.range(1) != 0;
    if (!first)
        event.act(d, para);
    hvbench::session().scriptErrors.clear();
    fmsim::resetCallCounts();
    long runs = 0;
    fmsim::Handle made = 0;
    for (auto _ : state) {
        made = event.act(d, para);
        ++runs;
    }
    report(state, runs, 1);
    if (!userFailed(state, true) && (event.name == std::string("Insert") || event.name == std::string("Wrap")) &&
        !filledFromBook(d, made))
        state.SkipWithError("the new element's Status is not the book's file name");
    if (editor)
        fmsim::dialogs(hvbench::session()).act(Act::closeBox());
    closeRun(r);
    for (const Run &o : others)
        closeRun(o);
}

void registerEvents()
{
    for (const Event &e : events()) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(
            (std::string("BM_BookEvent/") + e.name).c_str(),
            [&e](benchmark::State &state) { BM_BookEvent(state, e); });
        b->ArgNames({"components", "first", "books"})->Iterations(20)->Unit(benchmark::kMicrosecond);
        for (int books : {0, 40})
            for (int components : {10, 100, 400})
                b->Args({components, 0, books});
    }
    benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(
        "BM_BookEvent/FirstInsert", [](benchmark::State &state) { BM_BookEvent(state, events().front()); });
    b->ArgNames({"components", "first", "books"})->Iterations(1)->Unit(benchmark::kMicrosecond);
    for (int books : {0, 40})
        for (int components : {10, 100, 400})
            b->Args({components, 1, books});
}

const bool registered = (registerCommands(), registerEvents(), true);

} // namespace
