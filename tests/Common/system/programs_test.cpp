// programs_test.cpp -- the library's doors to the operating system: which
// program the shell is asked to start (Notepad's search under windir, the
// configured program paths), copies and new folders made with file calls
// (never a command line), the user's own command lines, and the beep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/system/paths.h"
#include "Common/system/programs.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/runtime_math.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/files_test.h"

namespace {

class Programs : public hvtest::FilesTest {
protected:
    // opened() lists each request the simulated shell received to open a program, and
    // commandLines() lists each line sent to the command processor.
    const std::vector<fmsim::ShellOpenRecord> &opened() { return fmsim::shell(session()).opened; }
    const std::vector<std::string> &commandLines() { return fmsim::shell(session()).commandLines; }
};

// Whatever the shell answers, success or failure, the open calls return it unchanged, and each
// request is still recorded.
TEST_F(Programs, TheShellsAnswerComesBackAsItIs)
{
    // Above 32 the shell started the program; 2 (file not found), 5
    // (access denied), 31 (no association) and 0 (out of memory) are its
    // failures.
    for (int answer : {42, 33, 32, 31, 5, 2, 0}) {
        SCOPED_TRACE(answer);
        fmsim::ShellState &sh = fmsim::shell(session());
        // Each answer starts from cleared records, so the two requests of this round can be
        // counted.
        sh.openResult = answer;
        sh.opened.clear();
        EXPECT_EQ(hv_ShellOpen("C:\\Windows\\notepad.exe", "C:\\s\\a b.txt"), answer);
        EXPECT_EQ(hv_ShellSelectInExplorer("C:\\s\\a b.txt"), answer);
        ASSERT_EQ(sh.opened.size(), 2u);
        EXPECT_EQ(sh.opened[0].verb, "open");
        EXPECT_EQ(sh.opened[0].file, "C:\\Windows\\notepad.exe");
        EXPECT_EQ(sh.opened[0].parameters, "C:\\s\\a b.txt");
        EXPECT_EQ(sh.opened[1].file, "explorer");
        EXPECT_EQ(sh.opened[1].parameters, "/select,\"C:\\s\\a b.txt\"");
    }
}

TEST_F(Programs, NotepadIsLookedForUnderWindirInTurn)
{
    // The fresh drive has Notepad in the Windows folder and in System32.
    fmsim::removeFile(session(), "C:\\Windows\\notepad.exe");
    // An empty program name means "look for Notepad". The parameters are passed on exactly as
    // given, quotes included.
    EXPECT_EQ(hv_ShellOpenInNotepad("", "\"C:\\My Settings\\HV.txt\"", "no Notepad"), 42);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].verb, "open");
    EXPECT_EQ(opened()[0].file, "C:\\Windows\\system32\\notepad.exe") << "windir put before the second candidate";
    EXPECT_EQ(opened()[0].parameters, "\"C:\\My Settings\\HV.txt\"");
    EXPECT_EQ(opened()[0].show, F_RT_SW_SHOWNORMAL);

    // A program that exists is started as given.
    fmsim::addDrive(session(), "D:");
    write("D:\\Tools\\ed.exe");
    hv_ShellOpenInNotepad("D:\\Tools\\ed.exe", "x.txt", "");
    EXPECT_EQ(opened().back().file, "D:\\Tools\\ed.exe");
}

TEST_F(Programs, WithoutANotepadTheMessageIsShownOrTheLastCandidateTried)
{
    // Both Notepad copies are removed so that the search finds nothing.
    fmsim::removeFile(session(), "C:\\Windows\\notepad.exe");
    fmsim::removeFile(session(), "C:\\Windows\\System32\\notepad.exe");
    // With a message to show, the search that finds nothing displays it as a continue-warning
    // alert, returns 0, and opens nothing.
    EXPECT_EQ(hv_ShellOpenInNotepad(nullptr, "x.txt", "Notepad was not found."), 0);
    EXPECT_TRUE(opened().empty());
    ASSERT_EQ(session().alerts.size(), 1u);
    EXPECT_EQ(session().alerts[0].text, "Notepad was not found.");
    EXPECT_EQ(session().alerts[0].type, FF_ALERT_CONTINUE_WARN);

    // With an empty message, the last candidate is tried anyway, even though it does not exist.
    hv_ShellOpenInNotepad("C:\\Nowhere\\pad.exe", "x.txt", "");
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].file, "C:\\Windows\\system64\\notepad.exe");
}

TEST_F(Programs, ConfiguredProgramsAndThePictureOpenWhereTheirPathsSay)
{
    hv_ShellOpenInPaint("a.png");
    hv_ShellOpenInPhotoshop("b.psd");
    hv_ShellOpenInVisio("c.vsd");
    hv_ShellOpenTestPicture();
    ASSERT_EQ(opened().size(), 4u);
    // Each program is started from its configured path, and the test picture is opened with no
    // parameters.
    EXPECT_EQ(opened()[0].file, "C:\\WINDOWS\\system32\\mspaint.exe");
    EXPECT_EQ(opened()[0].parameters, "a.png");
    EXPECT_EQ(opened()[1].file,
              "C:\\Program Files\\Adobe\\Adobe Technical Communication Suite 2\\Adobe Photoshop CS4\\Photoshop.exe");
    EXPECT_EQ(opened()[2].file, "C:\\Program Files\\Microsoft Office\\Visio11\\VISIO.EXE");
    EXPECT_EQ(opened()[3].file, "C:\\temp\\delete\\bike.jpg");
    EXPECT_EQ(opened()[3].parameters, "");

    // hv_PaintPath is a global setting. It is restored afterwards so that later tests see the
    // default path.
    ConStringT before = hv_PaintPath;
    hv_PaintPath = "E:\\Paint\\paint.exe";
    hv_ShellOpenInPaint(nullptr);
    EXPECT_EQ(opened().back().file, "E:\\Paint\\paint.exe");
    hv_PaintPath = before;
}

// Each of these calls goes through file calls only, which the empty commandLines() at the end
// confirms. MakeDir creates every missing level and returns 1 when the folder is already there.
// CopyFile replaces an existing target and, given a folder, copies under the file's own name.
// CopyFolder copies recursively, empty folders included. It returns 1 when there is no file to
// copy, and 4 for a missing source or a file that failed to copy.
TEST_F(Programs, CopiesAndFoldersAreFileOperationsNeverCommandLines)
{
    write("C:\\Src\\a b.txt", "alpha");
    write("C:\\Src\\Deep\\c.txt", "gamma");
    fmsim::makeFolders(session(), "C:\\Src\\Empty");

    EXPECT_EQ(hv_ShellMakeDir("C:\\New\\Two\\Levels"), 0);
    EXPECT_TRUE(fmsim::folderExists(session(), "C:\\New\\Two\\Levels"));
    EXPECT_EQ(hv_ShellMakeDir("C:\\New\\Two\\Levels"), 1) << "already there, as mkdir says";

    EXPECT_EQ(hv_ShellCopyFile("C:\\Src\\a b.txt", "C:\\New\\copy.txt"), 0);
    EXPECT_EQ(read("C:\\New\\copy.txt"), "alpha");
    write("C:\\New\\copy.txt", "old");
    EXPECT_EQ(hv_ShellCopyFile("C:\\Src\\a b.txt", "C:\\New\\copy.txt"), 0) << "replaces";
    EXPECT_EQ(read("C:\\New\\copy.txt"), "alpha");
    EXPECT_EQ(hv_ShellCopyFile("C:\\Src\\a b.txt", "C:\\New"), 0) << "into a folder under its own name";
    EXPECT_EQ(read("C:\\New\\a b.txt"), "alpha");
    EXPECT_EQ(hv_ShellCopyFile("C:\\Src\\missing.txt", "C:\\New\\x.txt"), 1);

    EXPECT_EQ(hv_ShellCopyFolder("C:\\Src", "C:\\Backup\\Src"), 0);
    EXPECT_EQ(read("C:\\Backup\\Src\\a b.txt"), "alpha");
    EXPECT_EQ(read("C:\\Backup\\Src\\Deep\\c.txt"), "gamma");
    EXPECT_TRUE(fmsim::folderExists(session(), "C:\\Backup\\Src\\Empty"));
    EXPECT_EQ(hv_ShellCopyFolder("C:\\Src\\Empty", "C:\\E"), 1) << "no file to copy";
    EXPECT_EQ(hv_ShellCopyFolder("C:\\Nowhere", "C:\\E"), 4);

    fmsim::armFault(session(), fmsim::Fault::FileCopy);
    EXPECT_EQ(hv_ShellCopyFolder("C:\\Src", "C:\\Again"), 4) << "a file that did not copy is reported";
    fmsim::armFault(session(), fmsim::Fault::FolderMake);
    EXPECT_EQ(hv_ShellMakeDir("C:\\Refused"), 1);

    EXPECT_TRUE(commandLines().empty());
}

// A folder copied into itself, or into a folder inside it, would copy its
// own copies without end: refused as a cyclic copy, and nothing is made.
// However the destination is spelt, it is the folder it names that counts.
TEST_F(Programs, AFolderIsNeverCopiedIntoItself)
{
    write("C:\\Src\\a.txt", "alpha");
    write("C:\\Src\\Deep\\c.txt", "gamma");
    const std::vector<std::string> top = {"a.txt", "Deep"}, deep = {"c.txt"};
    // Each spelling names C:\Src itself or a folder inside it. Trailing separators, ".", "..",
    // doubled backslashes, case and forward slashes do not hide this.
    const char *inside[] = {
        "C:\\Src\\Copy",          "c:\\SRC\\copy\\",     "C:/Src/Deep/Copy", "C:\\Src\\.\\Copy",
        "C:\\Other\\..\\Src\\Copy", "C:\\Src\\\\Copy",     "C:\\Src",        "c:\\src\\",
    };
    for (const char *to : inside) {
        SCOPED_TRACE(to);
        EXPECT_EQ(hv_ShellCopyFolder("C:\\Src", to), 4);
        // The unchanged listings show that a refused copy made nothing inside the source.
        EXPECT_EQ(fmsim::listFolder(session(), "C:\\Src"), top);
        EXPECT_EQ(fmsim::listFolder(session(), "C:\\Src\\Deep"), deep);
    }
    // Beside the source, in its parent, or under a name that only begins
    // with the source's: an ordinary copy.
    EXPECT_EQ(hv_ShellCopyFolder("C:\\Src", "C:\\Src2"), 0);
    EXPECT_EQ(read("C:\\Src2\\Deep\\c.txt"), "gamma");
    EXPECT_EQ(hv_ShellCopyFolder("C:\\Src\\Deep", "C:\\Src\\Deep2"), 0);
    EXPECT_EQ(read("C:\\Src\\Deep2\\c.txt"), "gamma");
    // Copying a subfolder into its own parent is not cyclic, and the copy proceeds.
    EXPECT_EQ(hv_ShellCopyFolder("C:\\Src\\Deep", "C:\\Src"), 0);
    EXPECT_EQ(read("C:\\Src\\c.txt"), "gamma");
    EXPECT_TRUE(commandLines().empty());
}

TEST_F(Programs, TheUsersCommandLineGoesToTheCommandProcessorWithinItsLimit)
{
    // The command processor's answer, 3 here, is what hv_ShellRun returns.
    fmsim::shell(session()).commandResult = 3;
    EXPECT_EQ(hv_ShellRun("C:\\Tools\\after save.bat \"C:\\Out\\a.xml\""), 3);
    std::string longest(hv_COMMAND_LINE_MAX, 'x');
    // A line of exactly hv_COMMAND_LINE_MAX characters is accepted. One more character, or an
    // empty line, gives -1, and the line is never sent.
    EXPECT_EQ(hv_ShellRun(longest.c_str()), 3);
    EXPECT_EQ(hv_ShellRun((longest + "x").c_str()), -1) << "an over-long line is refused, not cut";
    EXPECT_EQ(hv_ShellRun(""), -1);
    // Only the two accepted lines reached the command processor, the longest one at its full
    // length.
    ASSERT_EQ(commandLines().size(), 2u);
    EXPECT_EQ(commandLines()[0], "C:\\Tools\\after save.bat \"C:\\Out\\a.xml\"");
    EXPECT_EQ(commandLines()[1].size(), size_t(hv_COMMAND_LINE_MAX));
}

TEST_F(Programs, TheBeepSoundsThroughTheSystem)
{
    // A beep returns nonzero when it sounds. The 10 Hz call reaches the system and comes back 0,
    // while the negative frequency is stopped before it.
    EXPECT_NE(hv_Beep(880, 150), 0);
    EXPECT_EQ(hv_Beep(10, 150), 0);
    EXPECT_EQ(hv_Beep(-5, 150), 0);
    const auto &beeps = session().area<fmsim::SoundState>().beeps;
    ASSERT_EQ(beeps.size(), 2u) << "a negative frequency never reaches the system";
    EXPECT_EQ(beeps[0].frequency, 880u);
    EXPECT_EQ(beeps[0].duration, 150u);
}

} // namespace
