/*
 * fapi_files.h -- files, folders and programs: FrameMaker's path, channel
 * and folder-listing calls and its file chooser, and the Windows runtime's
 * narrow-character file calls, file attributes, file copy and rename,
 * folder creation, the shell's execute call and the command processor.
 *
 * Every path is a Windows path in the API's text encoding (UTF-8 once the
 * plug-in has switched it): drive letters, "\" or "/" between names, names
 * matched without regard to case, "\\server\share" for network shares.
 */
#ifndef FAPI_FILES_H
#define FAPI_FILES_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- FrameMaker's utility layer: paths, channels, folders ---------- */

/* A path as the utility layer holds it. Made by F_PathNameToFilePath or
 * F_FilePathGetNext, released with F_FilePathFree. */
typedef struct FilePathT FilePathT;
/* An open file is a ChannelT (fapi_types.h: F_ChannelOpen .. F_ChannelClose). */
/* An open folder listing (F_FilePathOpenDir .. F_FilePathCloseDir). */
typedef struct DirHandleT_ *DirHandleT;

/* Ours: path conventions for F_PathNameToFilePath and F_FilePathToPathName;
 * the utility layer's own, which the documented constants do not list. */
#define FV_PathAnyPlatform 0
#define FV_PathWindows 4              /* drive letters and backslashes */

/* New path from a path name; relative names are taken against the anchor
 * (or, without one, the current folder). NULL (FA_errno set) when the
 * name cannot be a Windows path. */
FilePathT *F_PathNameToFilePath(ConStringT pathName, FilePathT *anchor, IntT platform);
/* New string: the path in Windows form ("C:\a\b"). */
StringT F_FilePathToPathName(FilePathT *path, IntT platform);
void F_FilePathFree(FilePathT *path);

/* Opens a file: "r" reads, "w" creates or truncates, "a" appends
 * (creating the file). Channels are binary: bytes pass unchanged. NULL
 * when the file cannot be opened. */
ChannelT F_ChannelOpen(FilePathT *path, ConStringT mode);
/* Reads or writes up to nitems items of size bytes; returns the number
 * of whole items moved (fewer at the end of the file or on failure). */
IntT F_ChannelRead(PtrT buffer, IntT size, IntT nitems, ChannelT channel);
IntT F_ChannelWrite(PtrT buffer, IntT size, IntT nitems, ChannelT channel);
/* True once a read has met the end of the file; a read that failed
 * leaves it false, which tells a failure from the end. */
BoolT F_ChannelEof(ChannelT channel);
/* Closes the channel (always released); 0, or -1 when what was written
 * could not be stored. */
IntT F_ChannelClose(ChannelT channel);

/* Folder listing: every entry but "." and "..", hidden ones included, in
 * a fixed order (names compared without regard to case). Each entry is a
 * new path (the folder's path, "\" and the name) the caller frees. The
 * status receives 0, or an error when the folder cannot be listed. */
DirHandleT F_FilePathOpenDir(FilePathT *path, IntT *status);
FilePathT *F_FilePathGetNext(DirHandleT dir, IntT *status);   /* NULL at the end */
void F_FilePathCloseDir(DirHandleT dir);

/* Ours: what F_FilePathProperty can tell, the utility layer's own bits,
 * which the documented constants do not list. It returns those of the
 * asked bits that hold for the path (0 for a path that does not exist). */
#define FF_FilePathExist 0x1
#define FF_FilePathReadable 0x2
#define FF_FilePathWritable 0x4
#define FF_FilePathDirectory 0x100
#define FF_FilePathFile 0x200
IntT F_FilePathProperty(FilePathT *path, IntT bits);

/* Makes the last folder of the path (its parent must exist); deletes a
 * file. Both return 0, or -1 with FA_errno set. */
IntT F_MakeDir(FilePathT *path);
IntT F_DeleteFile(FilePathT *path);

/* A document's or book's path (string property of either). */
#define FP_Name 20

/* ---- FrameMaker's file chooser -------------------------------------- */

/* Chooser modes. */
#define FV_ChooseSelect 0             /* pick an existing file */
#define FV_ChooseOpen 1
#define FV_ChooseSave 2
#define FV_ChooseOpenDir 4
#define FV_ChooseOpenDir 4             /* pick a folder */

/* Shows the chooser with the title, starting in the folder, with the
 * default name filled in. 0 and a new string in *choice when the user
 * chose; non-zero and *choice NULL when cancelled. */
IntT F_ApiChooseFile(StringT *choice, ConStringT title, ConStringT folder, ConStringT defaultName,
                     IntT mode, ConStringT helpLink);
/* The extended chooser: the same with one more argument the platform
 * passes on to the dialog (its filter). */
IntT F_ApiChooseFileEx(StringT *choice, ConStringT title, ConStringT folder, ConStringT defaultName,
                       IntT mode, ConStringT helpLink, ConStringT extra);

/* ---- The Windows runtime's narrow-character file calls --------------- */

/* An open runtime file. Modes as the C runtime's: "r", "w", "a", each
 * with an optional "+", then "t" (text, the default) or "b" (binary). In
 * text mode a read turns CR LF into LF and stops at a Ctrl-Z, and a write
 * turns every LF into CR LF; binary mode passes the bytes unchanged. */
typedef struct F_RtFileT F_RtFileT;
F_RtFileT *F_RtFOpen(ConStringT path, ConStringT mode);     /* NULL on failure */
/* Reads up to size-1 bytes, stopping after an LF; NULL at the end or
 * when the read fails (F_RtFEof then reads 0). */
char *F_RtFGets(char *buffer, IntT size, F_RtFileT *file);
IntT F_RtFGetc(F_RtFileT *file);                            /* -1 at the end or on failure */
/* Returns a non-negative number, or -1 when the text was not written. */
IntT F_RtFPuts(ConStringT text, F_RtFileT *file);
/* Returns the number of whole items written. */
UIntT F_RtFWrite(const void *buffer, UIntT size, UIntT nitems, F_RtFileT *file);
IntT F_RtFEof(F_RtFileT *file);
/* 0, or -1 when what was written could not be stored (always released). */
IntT F_RtFClose(F_RtFileT *file);

/* Ours: the Windows runtime's file attributes under names of the
 * platform's (F_RT_INVALID_FILE_ATTRIBUTES when the path does not
 * exist). */
#define F_RT_INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define F_RT_FILE_ATTRIBUTE_READONLY 0x1u
#define F_RT_FILE_ATTRIBUTE_DIRECTORY 0x10u
#define F_RT_FILE_ATTRIBUTE_ARCHIVE 0x20u
UIntT F_RtGetFileAttributes(ConStringT path);

/* Copies a file (non-zero on success); with failIfExists an existing
 * target is kept and the copy fails. */
BoolT F_RtCopyFile(ConStringT from, ConStringT to, BoolT failIfExists);
/* Moves or renames a file (non-zero on success); an existing target is
 * replaced only with F_RT_MOVEFILE_REPLACE_EXISTING, never when it is
 * read-only. */
#define F_RT_MOVEFILE_REPLACE_EXISTING 0x1u /* ours: Windows's MOVEFILE_REPLACE_EXISTING */
BoolT F_RtMoveFileEx(ConStringT from, ConStringT to, UIntT flags);
/* Makes the last folder of the path (non-zero on success). */
BoolT F_RtCreateDirectory(ConStringT path);
/* Deletes a file: 0, or -1. */
IntT F_RtRemove(ConStringT path);

/* ---- The shell and the command processor ----------------------------- */

#define F_RT_SW_SHOWNORMAL 1  /* ours: the Windows shell's SW_SHOWNORMAL */
/* Asks the shell to apply the verb ("open") to the file or program with
 * the parameters. Returns a value above 32 on success. */
IntT F_RtShellExecute(ConStringT verb, ConStringT file, ConStringT parameters, ConStringT folder,
                      IntT show);
/* Hands the command line to the command processor and returns its exit
 * code once it has finished. */
IntT F_RtSystem(ConStringT commandLine);

#ifdef __cplusplus
}
#endif

#endif
