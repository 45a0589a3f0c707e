/*
 * text_files.h -- the plug-in's own text files read into line lists and
 * written from them, and folder listings.
 *
 * Layer: Common/system. Calls: platform, Common strings, string lists, paths.
 *
 * Text files are UTF-8 without a byte-order mark (the settings files'
 * reader skips one that an editor put there, and reads a file that
 * begins with a UTF-16 mark as UTF-16); the writers end every
 * line with exactly CR LF, the reader ends a line at every CR and drops
 * every LF. Out lists are released first (start them {0, NULL}) and
 * hold new items the caller releases with hv_StringsFree; listings are
 * new lists. The writers use hv_MsgBuffer: nothing else may use it while
 * a line is written.
 */
#ifndef HV_TEXT_FILES_H
#define HV_TEXT_FILES_H

#include "platform/fapi.h"

/* The longest line the readers hold; longer lines go on in the next item
 * (hv_FileReadLines) or are left out whole (hv_FileReadSettingsLines). */
#define hv_FILE_LINE_MAX 2047

/* 1 and out the file's lines (a last line without a line end included; a
 * file ending in CR adds no empty line); 0 and out empty when the file
 * does not exist, cannot be opened or cannot be read to its end. Reads through FrameMaker's
 * channels, a byte at a time: meant for small settings files. */
IntT hv_FileReadLines(ConStringT path, F_StringsT *out);
/* The reader of the settings files (the INI file, the additional-settings
 * text file): as hv_FileReadLines, but a UTF-8 byte-order mark at the
 * file's start is skipped (bytes that only begin one are kept), a file
 * that begins with a UTF-16 mark of either byte order (Notepad's
 * "Unicode") is read as UTF-16 and its lines given in UTF-8, as is one
 * without a mark whose first two bytes hold one NUL (UTF-16 of either
 * byte order that begins with an ASCII character) -- one with
 * half a surrogate pair or an odd number of bytes is not read (0) -- and
 * a line longer than
 * hv_FILE_LINE_MAX bytes is left out whole -- no part of it becomes an
 * item that could read as a setting of its own -- and its number (from 1,
 * lines counted at every CR) is added to *tooLong when given. tooLong is
 * released first and holds the numbers in file order; it is left empty
 * whenever out is. */
IntT hv_FileReadSettingsLines(ConStringT path, F_StringsT *out, F_IntsT *tooLong);
/* Writes every item followed by CR LF, replacing the file. 1, or 0 when
 * the file could not be written whole -- then the old file is left as it
 * was: the lines go to a temporary file beside it that replaces it (where
 * no temporary file can be made, the file is written directly). */
IntT hv_FileWriteLines(ConStringT path, const F_StringsT *lines);
/* Appends the text (with lineBreak, after a CR LF) to the file, made when
 * missing. 1, or 0 when it cannot be opened or the text not stored. */
IntT hv_FileAppendText(ConStringT path, ConStringT text, IntT lineBreak);
/* 1 and out the file's lines read through the runtime in text mode, up to
 * 2,047 bytes at a time, each piece cut at its first CR, LF or NUL (so
 * what follows a lone CR in a line is lost); 0 and out empty when it
 * cannot be opened or read to its end. */
IntT hv_FileLoadLines(ConStringT path, F_StringsT *out);
/* hv_FileWriteLines through the runtime (in binary mode, so each line
 * ends in exactly one CR LF). */
IntT hv_FileSaveLines(ConStringT path, const F_StringsT *lines);

/* The folder's entries (files and folders alike, hidden ones included,
 * in the platform's order) as full paths or file names. With an include
 * list only entries whose path ends with one of its extensions ("." put
 * before those without) are kept -- an empty list keeps none; else with
 * an exclude list those are dropped. Compared byte for byte or, with
 * exact 0, ignoring case. A missing folder gives an empty list. */
F_StringsT hv_FolderList(ConStringT folder, IntT fullPath, const F_StringsT *include,
                         const F_StringsT *exclude, IntT exact);
/* The entries of the kinds asked for, filtered by their extension (see
 * hv_PathGetExtension, tried without and with its dot, ignoring case) in
 * the include list or else not in the exclude list. With maximum above 0
 * the listing stops once it holds that many, and *truncated (when given)
 * becomes 1 -- also when no further entry existed. hv_LastError is 0, or
 * hv_ERR_FOLDER_NOT_LISTED when the folder exists but cannot be listed. */
F_StringsT hv_FolderListEx(ConStringT folder, IntT listFiles, IntT listFolders, IntT fullPath,
                           const F_StringsT *include, const F_StringsT *exclude, IntT maximum,
                           IntT *truncated);
/* How many entries hv_FolderListEx would list without a maximum. */
IntT hv_FolderCountEntries(ConStringT folder, IntT listFiles, IntT listFolders, const F_StringsT *include,
                           const F_StringsT *exclude);
/* out: the n-th entry (from 1) as a full path or a file name; "" when
 * there are fewer than n or n is below 1. 1 when the folder could be
 * listed, else 0 and out "". */
IntT hv_FolderGetEntry(ConStringT folder, IntT n, StringT *out, IntT fullPath);

#endif
