// host_book_commands_test.cpp -- the book-wide commands at their edges, as
// a script meets them: Fix Table Titles over chapters that are read-only,
// whose save fails or whose title write FrameMaker refuses, and cancelled
// mid-book; Fix Table Bottom Rulings when the new ruling format or a cell
// cannot be written; the file-name commands with a refused write and a
// cancel inside a chapter; Refresh Book From XML with the user's XML
// window open and changed, an XML that does not open, an empty book and
// a cancel; and Save As XML of a chapter whose component path is spelled
// another way. Each reads back the files on disk and the documents left
// open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/host_run.h"

namespace {

// The transcript with each message on lines of its own, as the user
// reads it: "[notice] " or "[question] " before its text, the message
// header and the transcript's indentation taken off.
std::string plain(const std::string &out)
{
    std::string text;
    size_t col = 0, at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? out.size() : end + 1;
        size_t mark = line.find("] ");
        if ((line.rfind("  [notice] ", 0) == 0 || line.rfind("  [question] ", 0) == 0) && mark != std::string::npos) {
            col = mark + 2;
            text += line.substr(2) + "\n";
        } else if (col && line.find_first_not_of(' ') >= std::min(col, line.size()))
            text += (line.size() > col ? line.substr(col) : "") + "\n";
        else {
            col = 0;
            text += line + "\n";
        }
    }
    for (size_t h; (h = text.find("-- HV Arbolet Message --\n\n")) != std::string::npos;)
        text.erase(h, std::string("-- HV Arbolet Message --\n\n").size());
    return text;
}

std::string runHostScript(const std::string &script, int *code)
{
    return plain(hvtest::runHostScript(script, code));
}

// A script line that writes the text as one file (no line breaks in it;
// its attributes in single quotes).
std::string fileWrite(const std::string &path, const std::string &text)
{
    return "file write " + path + " \"" + text + "\"\n";
}

// A chapter of one table in the format "Normal_Title", whose format puts
// its title below while the table shows it above; its last row's cells
// have the ruling given ("" none).
std::string bookOf(const std::string &path, const std::vector<std::string> &components)
{
    std::string text = "<fm-book version='1' root='Book'>";
    for (const std::string &c : components)
        text += "<component path='" + c + "'/>";
    return fileWrite(path, text + "</fm-book>");
}

// The transcript from the line that starts with the action to the next
// script line.
std::string after(const std::string &out, const std::string &action)
{
    size_t at = out.find("> " + action + "\n");
    if (at == std::string::npos)
        return "(no " + action + ")";
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

bool has(const std::string &text, const std::string &what)
{
    return text.find(what) != std::string::npos;
}

// ---- File-name commands -----------------------------------------------------

// A chapter with one cross-reference to C:\B\Other.FM and two graphics.
std::string refsChapter(const std::string &path)
{
    return fileWrite(path,
                     "<fm-document version='1'><element-catalog><element-def tag='Chapter'/>"
                     "<element-def tag='Para' paragraph-format='Body'/><element-def tag='Ref' type='cross-reference'/>"
                     "<element-def tag='Figure' type='graphic'/></element-catalog>"
                     "<formats><format type='cross-reference' name='Heading'/></formats>"
                     "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>See </text>"
                     "<element tag='Ref' xref-format='Heading' xref-source='7: Heading1: Intro' "
                     "xref-file='C:\\B\\Other.FM'><text>Intro</text></element></element>"
                     "<element tag='Para'><element tag='Figure'><anchored-frame width='20' height='20'>"
                     "<imported-graphic file='C:\\Art\\One.TIF' width='10' height='10'/></anchored-frame></element>"
                     "<element tag='Figure'><anchored-frame width='20' height='20'>"
                     "<imported-graphic file='C:\\Art\\Two.TIF' width='10' height='10'/></anchored-frame></element>"
                     "</element></element></flow></fm-document>");
}

const std::string kRefsBook = "start\n" + refsChapter("C:/B/x1.fm") + refsChapter("C:/B/x2.fm") +
                              bookOf("C:/B/x.book", {"C:\\B\\x1.fm", "C:\\B\\x2.fm"}) +
                              "open C:/B/x1.fm\nopen C:/B/x2.fm\nopen C:/B/x.book\n";
const char *kCloseRefs = "close C:/B/x1.fm discard\nclose C:/B/x2.fm discard\nclose C:/B/x.book discard\n";

// Esc at the cross-reference of the first chapter, confirmed: the second
// chapter is not done, and the report says the run was cancelled.
TEST(HostBookCommands, ACancelInsideAChapterStopsTheWholeCrossReferenceRun)
{
    int code = 0;
    std::string out = runHostScript(kRefsBook + "cancel at 2\nanswer yes\ncommand hvar_LowerCaseXRefTargets\n"
                                                "dump document C:/B/x1.fm xml\ndump document C:/B/x2.fm xml\n" +
                                        kCloseRefs,
                                    &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = after(out, "command hvar_LowerCaseXRefTargets");
    EXPECT_TRUE(has(run, "[notice] Operation cancelled after 1 of the book's 2 documents. The count below covers "
                         "only those documents.\n"))
        << run;
    EXPECT_TRUE(has(run, "\n0 xrefs processed throughout the book.\n")) << run;
    for (const char *doc : {"C:/B/x1.fm", "C:/B/x2.fm"}) {
        const std::string xml = after(out, std::string("dump document ") + doc + " xml");
        EXPECT_TRUE(has(xml, "xref-file=\"C:\\B\\Other.FM\"")) << doc << "\n" << xml;
    }
}

// FrameMaker refuses the write of the new name (the one after the mark):
// the cross-reference names its own file again, not the marked one, and
// is not counted. A refused graphic path is not counted either.
TEST(HostBookCommands, RefusedFileNameWritesLeaveTheOldNameAndAreNotCounted)
{
    int code = 0;
    std::string out = runHostScript(kRefsBook + "fault next set-property 1070 after=1\n"
                                                "command hvar_LowerCaseXRefTargets\n"
                                                "fault next set-property 852\nanswer yes\ncommand hvar_TifToPng\n"
                                                "dump document C:/B/x1.fm xml\ndump document C:/B/x2.fm xml\n" +
                                        kCloseRefs,
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(has(after(out, "command hvar_LowerCaseXRefTargets"), "[notice] 1 xrefs processed throughout the book.\n"))
        << after(out, "command hvar_LowerCaseXRefTargets");
    EXPECT_TRUE(has(after(out, "command hvar_TifToPng"), "[notice] 3 graphics processed throughout the book.\n"))
        << after(out, "command hvar_TifToPng");
    const std::string x1 = after(out, "dump document C:/B/x1.fm xml");
    const std::string x2 = after(out, "dump document C:/B/x2.fm xml");
    EXPECT_TRUE(has(x1, "xref-file=\"C:\\B\\Other.FM\"")) << x1;
    EXPECT_FALSE(has(x1, "qzxw")) << x1;
    EXPECT_TRUE(has(x2, "xref-file=\"C:\\b\\other.fm\"")) << x2;
    EXPECT_TRUE(has(x1, "file=\"C:\\Art\\One.TIF\"")) << x1;
    EXPECT_TRUE(has(x1, "file=\"C:\\Art\\Two.png\"")) << x1;
    EXPECT_TRUE(has(x2, "file=\"C:\\Art\\One.png\"")) << x2;
}

} // namespace
