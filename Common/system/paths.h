/*
 * paths.h -- Windows paths as plain strings: the normal form, the parts of
 * a path, moving up, absolute and relative paths, finding a file among
 * candidate places, the existence tests, making a folder and the file and
 * folder choosers.
 *
 * Layer: Common/system. Calls: platform, Common strings, string lists,
 * translation, programs.
 *
 * Ownership: every returned string is new and the caller's; an out
 * argument's old string is released before it receives the new one (start
 * it NULL). Operations on a holder replace the holder's string.
 * Where a document is given (not 0) its path (the document's or book's
 * file name) is used instead of the path text.
 * Comparisons of paths ignore ASCII case.
 */
#ifndef HV_PATHS_H
#define HV_PATHS_H

#include "platform/fapi.h"

/* The longest result of hv_PathMakeAbsolute and hv_PathMakeRelative, and
 * the longest path the runtime-based tests accept; longer ones are
 * refused (an empty result, or 0). */
#define hv_PATH_RESULT_MAX 1023
#define hv_RUNTIME_PATH_MAX 511

/* ---- Normal form and parts ----------------------------------------- */

/* Normal form: "/" becomes "\", runs of "\" inside the path are folded
 * (five halving passes: runs of up to 32 become one), the leading run (a
 * share's "\\") is kept as it is and trailing separators go, so a path of
 * separators only becomes "". Then with slash every "\" is written "/",
 * and with trailing one separator is appended. */
void hv_PathNormalize(StringT *holder, IntT slash, IntT trailing);
/* hv_PathNormalize on every item of the list. */
void hv_PathsNormalize(F_StringsT *list, IntT slash, IntT trailing);

/* 1 when the two paths name the same file as Windows reads them: "/" as
 * "\", runs of separators and "." names ignored, ".." taking away the name
 * before it (never the drive, the share or the root), no trailing
 * separator, and ASCII letters compared without regard to case. Neither
 * path is looked up on the disk; 0 when either is empty. */
IntT hv_PathsSame(ConStringT path, ConStringT other);
/* New string: the path as hv_PathsSame reads it, ASCII letters made
 * lower case, so that two paths hv_PathsSame takes for one give the same
 * bytes ("" for an empty path, which names no file). Made in the module:
 * a key for tables of paths. */
StringT hv_PathComparableKey(ConStringT path);
/* 1 when the path names the folder itself or something inside it, both
 * read as hv_PathsSame reads them ("C:\a\..\b\c" lies inside "c:\B";
 * "C:\ab" does not lie inside "C:\a"). 0 when either is empty. */
IntT hv_PathIsWithin(ConStringT path, ConStringT folder);

/* The text after the last separator of the path, trimmed of spaces and
 * normalised first (so "C:\a\b\" gives "b"); "" for an empty path. */
StringT hv_PathGetFileName(F_ObjHandleT doc, ConStringT path);
/* The text up to and including the last "\" (or, in a path with no "\",
 * the last "/"); with dropSeparator exactly 1 without it. NULL when the
 * path has no separator; a copy of hv_ERROR_STRING for an empty path (or
 * a document whose path is empty). */
StringT hv_PathGetFolder(F_ObjHandleT doc, ConStringT path, IntT dropSeparator);
/* The text after the last "." of the whole path -- a dot in a folder
 * name counts, callers rely on it -- with the dot when withDot is set;
 * the whole text when there is no "."; "" for an empty path. */
StringT hv_PathGetExtension(F_ObjHandleT doc, ConStringT path, IntT withDot);
/* out: the text after the last "\"; "" when there is none or the path
 * ends with one. */
void hv_PathLastPart(ConStringT path, StringT *out);
/* out: the text before the last "\", result 1; "" and 0 when the path
 * has none. */
IntT hv_PathUpOne(ConStringT path, StringT *out);
/* The number of hv_PathUpOne steps from folder to ancestor (0 when they
 * are equal), one trailing "\" removed from each first; -1 when the
 * ancestor is never reached. */
IntT hv_PathLevelsUp(ConStringT folder, ConStringT ancestor);
/* Removes the root: with a ":", everything up to the last ":" and the
 * separators after it; else, when the path begins with "//" or "\", the
 * leading separators, the next name and the separators after it (a
 * share's server name). Other paths are unchanged. */
void hv_PathStripRoot(StringT *holder);
/* Replaces the last name's extension (from its last "." on) with ext,
 * putting a "." before an ext that lacks one. A dot in a folder name is
 * never taken: a last name without "." leaves the path unchanged. */
void hv_PathReplaceExtension(StringT *holder, ConStringT ext);

/* ---- Relative and absolute paths ------------------------------------ */

/* 1 when the path names its place whatever the current folder and drive:
 * a drive letter, ":" and a separator ("C:\Users"), or two separators
 * and a server name ("\\server\share"). A path relative to the current
 * folder ("AppData"), to the current drive's root ("\Users") or to a
 * drive's current folder ("C:Users") gives 0, as does an unexpanded
 * variable ("%USERPROFILE%\AppData"). */
IntT hv_PathIsFull(ConStringT path);

/* out: the relative path taken against the base: the document's folder,
 * else the base path (its folder with baseIsFile exactly 1). Each leading
 * "..\" moves the base up one level; up to five "\" are dropped between
 * them. An absolute relative path is given back unchanged; an empty base
 * gives "", as does a result longer than hv_PATH_RESULT_MAX. */
void hv_PathMakeAbsolute(ConStringT relative, F_ObjHandleT doc, ConStringT base, StringT *out,
                         IntT baseIsFile);
/* 1 and out the target relative to the base (the document's path, else
 * the base path): "" when equal, "\name..." below the base, "..\..." up
 * through the nearest common ancestor. With fileMode exactly 1 both are
 * taken as files: their folders are compared and the target's file name
 * is appended (alone when the folders are equal). 0 and "" without a
 * common ancestor or for a result longer than hv_PATH_RESULT_MAX. */
IntT hv_PathMakeRelative(ConStringT base, F_ObjHandleT doc, ConStringT target, StringT *out, IntT fileMode);
/* out: path without its first (length of folder) bytes; nothing is
 * written when either is empty. Whether path begins with folder is not
 * tested. */
void hv_PathRelativeTail(ConStringT folder, ConStringT path, StringT *out);
/* 1 and out the path from the folder to the target through their nearest
 * common ancestor ("..\" per level up, then the target below the
 * ancestor); 0 and "" when they have none. */
IntT hv_PathRelativeUp(ConStringT fromFolder, ConStringT toPath, StringT *out);
/* Makes path absolute against the first document's or base's folder,
 * then relative to the second (file mode); when that fails out receives
 * the absolute path. Returns the second step's result. */
IntT hv_PathRebase(ConStringT path, StringT *out, F_ObjHandleT doc, ConStringT base, F_ObjHandleT doc2,
                   ConStringT base2);
/* 1 when the held path names an existing file (with folder set: folder),
 * directly or once made absolute against the base file's folder; then the
 * holder receives the path that exists (with slash, "/" separators). */
IntT hv_PathResolve(StringT *holder, ConStringT baseFile, IntT folder, IntT slash);
/* The first existing file of: the normalised path, the folder joined with
 * it, the path made absolute against the base file's folder; else "". */
StringT hv_PathFindFile(ConStringT path, ConStringT baseFile, ConStringT folder);

/* ---- Existence tests, folders and choosers -------------------------- */

/* 1 when the runtime can open the file for reading. */
IntT hv_FileExists(ConStringT path);
/* 1 when the path has attributes that do not mark a folder. */
IntT hv_IsRegularFile(ConStringT path);
/* 1 when the runtime can open the existing file for reading and writing. */
IntT hv_FileIsWritable(ConStringT path);
/* 1 when the folder can be opened for listing. */
IntT hv_FolderExists(ConStringT path);
/* 1 when the folder exists or was made; only its last folder is made. */
IntT hv_FolderEnsure(ConStringT path);
/* Opens Windows Explorer with the file selected in its folder. The path
 * is passed in quotes, so a comma in it cannot end the argument; a path
 * holding a quote (never a Windows name) is refused. Returns the shell's
 * result (above 32 on success), or 0 when refused. */
IntT hv_ShellSelectInExplorer(ConStringT path);
/* Shows the extended file chooser in the mode, titled by the title
 * translated through the label table (when one is named), starting in
 * the start path's folder (when it is a file), the start path (when it is
 * a folder) or nowhere. 1 and out the choice (with trailing, ending in
 * "\"), or 0 and out "". */
IntT hv_ChooseFile(IntT mode, ConStringT title, ConStringT startPath, ConStringT defaultName, StringT *out,
                   IntT trailing, ConStringT labelTable);
/* Shows the folder chooser starting in the document's folder or the
 * path. The choice (with "\" appended when trailing is exactly 1 and it
 * lacks one), or "" when nothing was chosen. */
StringT hv_ChooseFolder(ConStringT path, F_ObjHandleT doc, ConStringT title, IntT trailing);

#endif
