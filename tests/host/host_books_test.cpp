// host_books_test.cpp -- the host's book and client actions: selecting
// components in a book window, the book dump, client fakes with scripted
// answers and what the plug-in sent them, and the Esc schedule.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char *kBook =
    "file write C:/B/ch1.fm \"<fm-document version='1'>\" "
    "\"<element-catalog><element-def tag='Chapter' type='container'/>\" "
    "\"<element-def tag='Para' type='container' paragraph-format='Body'/></element-catalog>\" "
    "\"<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>One</text></element></element></flow>\" "
    "\"</fm-document>\"\n"
    "file write C:/B/toc.fm \"<fm-document version='1'><flow name='A' main='yes'/></fm-document>\"\n"
    "file write C:/B/b.book \"<fm-book version='1'>\" "
    "\"<component path='C:\\B\\toc.fm' generated='toc' generate='no'/>\" "
    "\"<component path='C:\\B\\ch1.fm' exclude='&lt;none&gt;'/>\" \"</fm-book>\"\n";

TEST(HostBooks, BookSelectionAndDumpShowTheComponents)
{
    int code = 0;
    // Only ch1.fm is opened, so toc.fm must show as closed. The second dump names the book as
    // C:/B/B.BOOK, so the book is found whatever the slashes or letter case.
    std::string out = runHostScript(std::string("start\n") + kBook +
                                        "open C:/B/ch1.fm\nopen C:/B/b.book\nbook select ch1.fm\n"
                                        "dump book\nbook select in=C:\\B\\b.book\ndump book C:/B/B.BOOK\n"
                                        "dump book-updates\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // The first dump shows generate 0 for toc.fm, from generate='no', and generate 1 for ch1.fm,
    // which sets no generate.
    EXPECT_NE(out.find("> book select ch1.fm\n> dump book\n  book C:\\B\\b.book\n"
                       "    C:\\B\\toc.fm: document, selected 0, exclude \"\", generate 0, generated toc, closed\n"
                       "    C:\\B\\ch1.fm: document, selected 1, exclude \"<none>\", generate 1, generated none, open\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("> dump book C:/B/B.BOOK\n  book C:\\B\\b.book\n"
                       "    C:\\B\\toc.fm: document, selected 0"),
              std::string::npos)
        << out;
    // Only the second dump can hold ch1.fm with selected 0, so "book select in=PATH" with no
    // component name leaves ch1.fm unselected.
    EXPECT_NE(out.find("ch1.fm: document, selected 0, exclude \"<none>\""), std::string::npos) << out;
    // Neither selecting nor dumping has updated the book.
    EXPECT_NE(out.find("  0 book update(s)\n"), std::string::npos) << out;
}

TEST(HostBooks, ClientFakesAnswerAsScriptedAndShowWhatTheyReceived)
{
    int code = 0;
    // Setting4 is saved on and then takes effect at the restart. Pathwell is given two scripted
    // answers, and each of the two insertions makes one call.
    std::string out = runHostScript(std::string("start\n") + kBook +
                                        // The custom editor on: the plug-in tells its companion of
                                        // each insertion.
                                        "open \"C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\"
                                        "Tarnhollow\\HV_Arbolet\\HV_Arbolet_Settings.fm\"\n"
                                        "select element HV_Settings/SettingsGroupC\nset-attribute Setting4 True\n"
                                        "save active\nclose active\nrestart\n"
                                        "client add Pathwell answer=7 answer=8\nopen C:/B/ch1.fm\n"
                                        "select after Chapter/Para\ninsert Para\ninsert Para\n"
                                        "cancel at 2\ncancel next\ndump clients\nanswer no\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // The calls are numbered in the order made, and each takes the next scripted answer in turn:
    // 7, then 8.
    EXPECT_NE(out.find("  2 client call(s)\n  1. \"Pathwell\" \"ARMessage_InsertedElement\": answered 7\n"
                       "  2. \"Pathwell\" \"ARMessage_InsertedElement\": answered 8\n"),
              std::string::npos)
        << out;
}

TEST(HostBooks, BadWordsStopTheScript)
{
    // Pairs one bad script line with part of the message it must stop with.
    struct Case {
        const char *script;
        const char *message;
    } cases[] = {
        {"book select ch9.fm\n", "the book has no component ch9.fm"},
        {"book select in=C:/B/none.book ch1.fm\n", "no open book C:/B/none.book"},
        {"dump book C:/B/ch1.fm\n", "no open book C:/B/ch1.fm"},
        {"client add\n", "client add takes the client's name"},
        {"client add fsl answer=x\n", "the answer"},
        {"client add fsl 3\n", "expected answer=N, not '3'"},
        {"client add \"Structure Generator\"\n", "the structure generator is FrameMaker's own"},
        {"cancel at 0\n", "the poll counts from 1"},
        {"cancel next 2\n", "cancel next takes no words"},
    };
    // Each case runs in a fresh host with the chapter and the book open, so one case's error
    // cannot reach the next.
    for (const Case &c : cases) {
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + kBook + "open C:/B/ch1.fm\nopen C:/B/b.book\n" +
                                            c.script,
                                        &code);
        // Exit code 2 is how the host reports a script stopped by a bad line.
        EXPECT_EQ(code, 2) << c.script << out;
        // Only a substring is matched, so a case may give just part of the message, such as "the
        // answer".
        EXPECT_NE(out.find(c.message), std::string::npos) << c.script << out;
    }
}

} // namespace
