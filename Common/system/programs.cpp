/*
 * programs.cpp -- program starts through the shell, file and folder
 * copies, new folders, the user's command lines and the beep (see
 * programs.h).
 */
#include "Common/system/programs.h"

#include "Common/system/date_time_env.h"
#include "Common/system/paths.h"
#include "Common/system/text_files.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

ConStringT hv_PaintPath = "C:\\WINDOWS\\system32\\mspaint.exe";
ConStringT hv_PhotoshopPath =
    "C:\\Program Files\\Adobe\\Adobe Technical Communication Suite 2\\Adobe Photoshop CS4\\Photoshop.exe";
ConStringT hv_VisioPath = "C:\\Program Files\\Microsoft Office\\Visio11\\VISIO.EXE";
ConStringT hv_TestPicturePath = "C:\\temp\\delete\\bike.jpg";

IntT hv_ShellOpen(ConStringT file, ConStringT parameters)
{
    return F_RtShellExecute("open", file, parameters, NULL, F_RT_SW_SHOWNORMAL);
}

IntT hv_ShellOpenInNotepad(ConStringT programPath, ConStringT parameters, ConStringT message)
{
    static const char *const candidates[] = {"%s\\NOTEPAD.EXE", "%s\\system32\\notepad.exe",
                                             "%s\\system64\\notepad.exe"};
    StringT windir = hv_GetEnv("windir");
    StringT path = hv_StrCopy(hv_StrOrEmpty(programPath));
    for (UIntT i = 0; !hv_FileExists(path) && i < sizeof candidates / sizeof candidates[0]; ++i) {
        /* A windir too long for the buffer leaves no candidate: the
         * existence test refuses an empty path. */
        IntT n = F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, candidates[i], hv_StrOrEmpty(windir));
        hv_StrFree(&path);
        path = hv_StrCopy(n >= 0 && n < hv_MSG_BUFFER_SIZE ? hv_MsgBuffer : "");
    }
    hv_StrFree(&windir);
    IntT result = 0;
    if (hv_FileExists(path) || hv_StrIsEmpty(message))
        result = hv_ShellOpen(path, parameters);
    else
        F_ApiAlert(message, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&path);
    return result;
}

IntT hv_ShellOpenInPaint(ConStringT parameters)
{
    return hv_ShellOpen(hv_PaintPath, parameters);
}

IntT hv_ShellOpenInPhotoshop(ConStringT parameters)
{
    return hv_ShellOpen(hv_PhotoshopPath, parameters);
}

IntT hv_ShellOpenInVisio(ConStringT parameters)
{
    return hv_ShellOpen(hv_VisioPath, parameters);
}

IntT hv_ShellOpenTestPicture(void)
{
    return hv_ShellOpen(hv_TestPicturePath, NULL);
}

/* The path with its last name taken off; NULL when there is no folder
 * above it to make (a drive root, a share, no separator). */
static StringT parent_folder(ConStringT path)
{
    IntT n = (IntT)F_StrLen(path);
    IntT cut = -1;
    for (IntT i = n - 1; i > 0; --i)
        if (path[i] == '\\' || path[i] == '/') {
            cut = i;
            break;
        }
    if (cut <= 0 || (cut == 2 && path[1] == ':'))
        return NULL;
    StringT parent = hv_StrCopy(path);
    hv_StrTruncate(&parent, cut, -1);
    if (hv_StrEquals(parent, "\\") || (parent[0] == '\\' && parent[1] == '\\' && !F_StrChr(parent + 2, '\\')))
        hv_StrFree(&parent);   /* "\\server" alone is not a folder to make */
    return parent;
}

/* Makes the folder and the missing ones above it; 1 when it exists after. */
static IntT make_folders(ConStringT path)
{
    if (hv_FolderExists(path))
        return 1;
    StringT parent = parent_folder(path);
    if (parent && !hv_FolderExists(parent))
        make_folders(parent);
    hv_StrFree(&parent);
    hv_FolderEnsure(path);
    return hv_FolderExists(path);
}

IntT hv_ShellMakeDir(ConStringT folder)
{
    if (hv_StrIsEmpty(folder) || hv_FolderExists(folder))
        return 1;
    return make_folders(folder) ? 0 : 1;
}

/* "folder\name" as a new string. */
static StringT child_path(ConStringT folder, ConStringT name)
{
    StringT path = hv_StrCopy(folder);
    IntT n = (IntT)F_StrLen(path);
    if (n == 0 || (path[n - 1] != '\\' && path[n - 1] != '/'))
        hv_StrAppend(&path, "\\");
    hv_StrAppend(&path, name);
    return path;
}

IntT hv_ShellCopyFile(ConStringT source, ConStringT destination)
{
    if (!hv_FileExists(source) || hv_StrIsEmpty(destination))
        return 1;
    StringT target = NULL;
    if (hv_FolderExists(destination)) {
        StringT name = hv_PathGetFileName(0, source);
        target = child_path(destination, name);
        hv_StrFree(&name);
    } else {
        target = hv_StrCopy(destination);
    }
    IntT copied = F_RtCopyFile(source, target, False) ? 1 : 0;
    hv_StrFree(&target);
    return copied ? 0 : 1;
}

/* Copies the folder's tree into target (made as needed); counts the files
 * copied and notes a failure. */
static void copy_tree(ConStringT source, ConStringT target, IntT *files, IntT *failed)
{
    if (!make_folders(target)) {
        *failed = 1;
        return;
    }
    F_StringsT entries = hv_FolderListEx(source, 1, 1, 0, NULL, NULL, 0, NULL);
    for (UIntT i = 0; i < entries.len; ++i) {
        StringT from = child_path(source, entries.val[i]);
        StringT to = child_path(target, entries.val[i]);
        if (hv_FolderExists(from)) {
            copy_tree(from, to, files, failed);
        } else if (F_RtCopyFile(from, to, False)) {
            ++*files;
        } else {
            *failed = 1;
        }
        hv_StrFree(&from);
        hv_StrFree(&to);
    }
    hv_StringsFree(&entries);
}

IntT hv_ShellCopyFolder(ConStringT sourceFolder, ConStringT destinationFolder)
{
    if (!hv_FolderExists(sourceFolder) || hv_StrIsEmpty(destinationFolder))
        return 4;
    /* A destination in the source would take in its own copies without
     * end: refused as the copy command refuses a cyclic copy. */
    if (hv_PathIsWithin(destinationFolder, sourceFolder))
        return 4;
    IntT files = 0, failed = 0;
    copy_tree(sourceFolder, destinationFolder, &files, &failed);
    if (failed)
        return 4;
    return files > 0 ? 0 : 1;
}

IntT hv_ShellRun(ConStringT commandLine)
{
    if (hv_StrIsEmpty(commandLine) || F_StrLen(commandLine) > hv_COMMAND_LINE_MAX)
        return -1;
    return F_RtSystem(commandLine);
}

IntT hv_Beep(IntT frequency, IntT duration)
{
    if (frequency < 0 || duration < 0)
        return 0;
    return F_RtBeep((UIntT)frequency, (UIntT)duration);
}
