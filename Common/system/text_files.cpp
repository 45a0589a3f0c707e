/*
 * text_files.cpp -- line lists read from and written to text files, and
 * folder listings (see text_files.h for the contracts).
 */
#include "Common/system/text_files.h"

#include <string.h>

#include "Common/system/paths.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* The longest item (or appended text) formatted in hv_MsgBuffer with its
 * CR LF; longer ones are written as they are, never cut. */
#define LINE_IN_BUFFER_MAX (hv_MSG_BUFFER_SIZE - 3)
#define TEXT_IN_BUFFER_MAX (hv_MSG_BUFFER_SIZE - 1)

/* ---- Writing: one sink over FrameMaker's channels or the runtime -------- */

typedef struct LineSinkT {
    ChannelT channel;
    F_RtFileT *file;
} LineSinkT;

/* Opens the file to write ("w") or append ("a"); 1 or 0. The runtime is
 * used in binary mode so that it adds no CR of its own. */
static IntT sink_open(LineSinkT *sink, ConStringT path, IntT runtime, ConStringT mode)
{
    sink->channel = NULL;
    sink->file = NULL;
    if (runtime) {
        sink->file = F_RtFOpen(path, mode[0] == 'a' ? "ab" : "wb");
        return sink->file != NULL;
    }
    FilePathT *fp = F_PathNameToFilePath(path, NULL, FV_PathWindows);
    if (!fp)
        return 0;
    sink->channel = F_ChannelOpen(fp, mode);
    F_FilePathFree(fp);
    return sink->channel != NULL;
}

static IntT sink_write(LineSinkT *sink, ConStringT bytes, UIntT n)
{
    if (n == 0)
        return 1;
    if (sink->file)
        return F_RtFWrite(bytes, 1, n, sink->file) == n;
    /* The channel call takes the bytes it only reads without const. */
    return F_ChannelWrite((PtrT)bytes, 1, (IntT)n, sink->channel) == (IntT)n;
}

static IntT sink_close(LineSinkT *sink)
{
    return (sink->file ? F_RtFClose(sink->file) : F_ChannelClose(sink->channel)) == 0;
}

/* Writes the text, then CR LF when lineEnd; through hv_MsgBuffer when it
 * fits there with its line end. */
static IntT sink_text(LineSinkT *sink, ConStringT text, IntT lineEnd)
{
    UIntT n = F_StrLen(text);
    if (n <= (UIntT)(lineEnd ? LINE_IN_BUFFER_MAX : TEXT_IN_BUFFER_MAX)) {
        F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer, lineEnd ? "%s\r\n" : "%s", hv_StrOrEmpty(text));
        return sink_write(sink, hv_MsgBuffer, n + (lineEnd ? 2 : 0));
    }
    return sink_write(sink, text, n) && (!lineEnd || sink_write(sink, "\r\n", 2));
}

/* Writes the lines to the file: 1 done, 0 opened but not written whole,
 * -1 not opened. */
static IntT write_lines_to(ConStringT path, const F_StringsT *lines, IntT runtime)
{
    LineSinkT sink;
    if (!sink_open(&sink, path, runtime, "w"))
        return -1;
    IntT ok = 1;
    for (UIntT i = 0; ok && lines && lines->val && i < lines->len; ++i)
        ok = sink_text(&sink, lines->val[i], 1);
    ok = sink_close(&sink) && ok;
    return ok;
}

/* Replaces the file by one holding the lines without ever leaving it cut
 * short: the lines go to a temporary file beside it, which then replaces
 * it. Where the temporary file cannot be made or cannot replace the old
 * one, the file is written directly. */
static IntT replace_with_lines(ConStringT path, const F_StringsT *lines, IntT runtime)
{
    if (hv_StrIsEmpty(path))
        return 0;
    StringT temporary = hv_StrCopy(path);
    hv_StrAppend(&temporary, ".hvtmp");
    IntT result = write_lines_to(temporary, lines, runtime);
    if (result == 1 && !F_RtMoveFileEx(temporary, path, F_RT_MOVEFILE_REPLACE_EXISTING))
        result = -1;
    if (result != 1)
        F_RtRemove(temporary);
    hv_StrFree(&temporary);
    if (result == -1)
        result = write_lines_to(path, lines, runtime);
    return result == 1;
}

IntT hv_FileWriteLines(ConStringT path, const F_StringsT *lines)
{
    return replace_with_lines(path, lines, 0);
}

IntT hv_FileSaveLines(ConStringT path, const F_StringsT *lines)
{
    return replace_with_lines(path, lines, 1);
}

IntT hv_FileAppendText(ConStringT path, ConStringT text, IntT lineBreak)
{
    LineSinkT sink;
    if (hv_StrIsEmpty(path) || !sink_open(&sink, path, 0, "a"))
        return 0;
    IntT ok = (!lineBreak || sink_write(&sink, "\r\n", 2)) && sink_text(&sink, text, 0);
    return sink_close(&sink) && ok;
}

/* ---- Reading ----------------------------------------------------------------- */

/* One line being read. A text file's reader hands on the first
 * hv_FILE_LINE_MAX bytes of a longer line as one item and goes on with the
 * rest as the next; a settings file's reader (whole) leaves the line out
 * and notes its number instead. */
typedef struct LineReaderT {
    hv_StringsFillT out;   /* the list being filled, one item a line */
    F_IntsT *tooLong;   /* whole only; may be NULL */
    IntT whole;
    char line[hv_FILE_LINE_MAX + 1];
    IntT n;
    IntT overLong;      /* the current line has passed the limit */
    IntT number;        /* the current line's number, from 1 */
} LineReaderT;

static void end_line(LineReaderT *r)
{
    if (!r->overLong)
        hv_StringsFillPushBytes(&r->out, r->line, r->n);
    else if (r->tooLong)
        hv_IntsPush(r->tooLong, r->number);
    r->n = 0;
    r->overLong = 0;
    ++r->number;
}

static void take_byte(LineReaderT *r, char c)
{
    if (c == '\r') {
        end_line(r);
        return;
    }
    if (c == '\n' || r->overLong)
        return;
    if (r->n == hv_FILE_LINE_MAX) {
        if (r->whole) {
            r->overLong = 1;
            return;
        }
        hv_StringsFillPushBytes(&r->out, r->line, r->n);
        r->n = 0;
    }
    r->line[r->n++] = c;
}

/* A file's bytes taken one at a time from blocks read a call each. */
#define READ_BLOCK 4096
typedef struct {
    ChannelT channel;
    IntT at, len;
    unsigned char block[READ_BLOCK];
} BlockReaderT;

/* The next byte: 1, or 0 at the end of the file (or a failed read). */
static IntT next_byte(BlockReaderT *in, unsigned char *b)
{
    if (in->at == in->len) {
        in->at = 0;
        in->len = in->len < 0 ? in->len : (IntT)F_ChannelRead(in->block, 1, READ_BLOCK, in->channel);
        if (in->len <= 0) {
            in->len = in->at = -1;   /* stays at the end */
            return 0;
        }
    }
    *b = in->block[in->at++];
    return 1;
}

/* How a settings file's bytes are read: as they are (UTF-8), or as
 * UTF-16 of either byte order, which Notepad writes when a file is saved
 * as "Unicode", each character handed on in UTF-8. */
enum { READ_UTF8, READ_UTF16LE, READ_UTF16BE };

/* The byte-order mark at a settings file's start, which some editors put
 * there: a UTF-8 one would else stand before the first line's key and
 * hide it, and a UTF-16 one says how to read the rest; UTF-16 without a
 * mark is told by a NUL in its first two bytes. The bytes read that turn
 * out to be no mark are the first line's. */
static IntT read_byte_order_mark(BlockReaderT *in, LineReaderT *r)
{
    unsigned char b[3];
    IntT n = 0;
    while (n < 2 && next_byte(in, &b[n]))
        ++n;
    if (n == 2 && b[0] == 0xFF && b[1] == 0xFE)
        return READ_UTF16LE;
    if (n == 2 && b[0] == 0xFE && b[1] == 0xFF)
        return READ_UTF16BE;
    /* No mark, but a NUL beside the first character, which no UTF-8 text
     * holds: UTF-16 written without its mark, its first character one
     * of ASCII's (as a settings file's first key is). The two bytes are
     * that character's, read again as one. */
    if (n == 2 && in->at >= 2 && (b[0] == 0) != (b[1] == 0)) {
        in->at -= 2;
        return b[1] == 0 ? READ_UTF16LE : READ_UTF16BE;
    }
    if (n == 2 && b[0] == 0xEF && b[1] == 0xBB) {
        if (next_byte(in, &b[2])) {
            if (b[2] == 0xBF)
                return READ_UTF8;
            n = 3;
        }
    }
    for (IntT i = 0; i < n; ++i)
        take_byte(r, (char)b[i]);
    return READ_UTF8;
}

/* One UTF-16 code unit, in the file's byte order; 0 at the end of the
 * file, -1 for a last byte without its partner. */
static IntT read_unit(BlockReaderT *in, IntT order, unsigned *unit)
{
    unsigned char b[2];
    if (!next_byte(in, &b[0]))
        return 0;
    if (!next_byte(in, &b[1]))
        return -1;
    *unit = order == READ_UTF16LE ? (unsigned)(b[0] | (b[1] << 8)) : (unsigned)((b[0] << 8) | b[1]);
    return 1;
}

/* The rest of a UTF-16 file, each character handed on as UTF-8 bytes. 1
 * when it was all characters; 0 at a half surrogate pair or a file of an
 * odd number of bytes, which no editor writes: such a file is not read. */
static IntT take_utf16(BlockReaderT *in, LineReaderT *r, IntT order)
{
    unsigned unit, low;
    IntT got;
    while ((got = read_unit(in, order, &unit)) == 1) {
        unsigned long c = unit;
        char u[4];
        IntT n;
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return 0;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (read_unit(in, order, &low) != 1 || low < 0xDC00 || low > 0xDFFF)
                return 0;
            c = 0x10000UL + (((unsigned long)unit - 0xD800UL) << 10) + (low - 0xDC00UL);
        }
        if (c < 0x80) {
            u[0] = (char)c;
            n = 1;
        } else if (c < 0x800) {
            u[0] = (char)(0xC0 | (c >> 6));
            u[1] = (char)(0x80 | (c & 0x3F));
            n = 2;
        } else if (c < 0x10000UL) {
            u[0] = (char)(0xE0 | (c >> 12));
            u[1] = (char)(0x80 | ((c >> 6) & 0x3F));
            u[2] = (char)(0x80 | (c & 0x3F));
            n = 3;
        } else {
            u[0] = (char)(0xF0 | (c >> 18));
            u[1] = (char)(0x80 | ((c >> 12) & 0x3F));
            u[2] = (char)(0x80 | ((c >> 6) & 0x3F));
            u[3] = (char)(0x80 | (c & 0x3F));
            n = 4;
        }
        for (IntT i = 0; i < n; ++i)
            take_byte(r, u[i]);
    }
    return got == 0;
}

/* The reading both readers share: the file's bytes, read in blocks,
 * handed one at a time to take_byte. 1 when it was read to its end; otherwise 0 with out (and
 * tooLong) left empty, so that a read that failed leaves no half file. */
static IntT read_lines(ConStringT path, F_StringsT *out, F_IntsT *tooLong, IntT whole)
{
    hv_StringsInit(out, 0, 1);
    if (tooLong)
        hv_IntsInit(tooLong, 0, 1);
    if (!hv_FileExists(path))
        return 0;
    FilePathT *fp = F_PathNameToFilePath(path, NULL, FV_PathWindows);
    ChannelT channel = fp ? F_ChannelOpen(fp, "r") : NULL;
    F_FilePathFree(fp);
    if (!channel)
        return 0;
    LineReaderT r;
    hv_StringsFillBegin(&r.out, out);
    r.tooLong = tooLong;
    r.whole = whole;
    r.n = 0;
    r.overLong = 0;
    r.number = 1;
    BlockReaderT in;
    in.channel = channel;
    in.at = in.len = 0;
    unsigned char c;
    IntT order = whole ? read_byte_order_mark(&in, &r) : READ_UTF8;
    IntT characters = 1;
    if (order == READ_UTF8)
        while (next_byte(&in, &c))
            take_byte(&r, (char)c);
    else
        characters = take_utf16(&in, &r, order);
    /* An over-long line keeps its first bytes held, so n > 0 there too. */
    if (r.n > 0)
        end_line(&r);
    hv_StringsFillEnd(&r.out);
    IntT read = characters && F_ChannelEof(channel) ? 1 : 0;
    F_ChannelClose(channel);
    if (!read) {
        hv_StringsFree(out);
        hv_StringsInit(out, 0, 1);
        if (tooLong)
            hv_IntsInit(tooLong, 0, 1);
    }
    return read;
}

IntT hv_FileReadLines(ConStringT path, F_StringsT *out)
{
    return read_lines(path, out, NULL, 0);
}

IntT hv_FileReadSettingsLines(ConStringT path, F_StringsT *out, F_IntsT *tooLong)
{
    return read_lines(path, out, tooLong, 1);
}

IntT hv_FileLoadLines(ConStringT path, F_StringsT *out)
{
    hv_StringsInit(out, 0, 1);
    F_RtFileT *file = hv_StrIsEmpty(path) ? NULL : F_RtFOpen(path, "r");
    if (!file)
        return 0;
    char piece[hv_FILE_LINE_MAX + 1];
    hv_StringsFillT fill;
    hv_StringsFillBegin(&fill, out);
    while (F_RtFGets(piece, (IntT)sizeof piece, file))
        hv_StringsFillPushBytes(&fill, piece, (IntT)strcspn(piece, "\r\n"));
    hv_StringsFillEnd(&fill);
    IntT whole = F_RtFEof(file) ? 1 : 0;
    F_RtFClose(file);
    if (!whole) {
        hv_StringsFree(out);
        hv_StringsInit(out, 0, 1);
    }
    return whole;
}

/* ---- Folder listings ---------------------------------------------------------- */

/* Opens the folder for listing; NULL when it cannot be. */
static DirHandleT open_listing(ConStringT folder)
{
    FilePathT *fp = hv_StrIsEmpty(folder) ? NULL : F_PathNameToFilePath(folder, NULL, FV_PathWindows);
    if (!fp)
        return NULL;
    IntT status = 0;
    DirHandleT dir = F_FilePathOpenDir(fp, &status);
    F_FilePathFree(fp);
    return dir;
}

/* A new string: the entry's path with each doubled backslash folded to
 * one -- but a share's leading "\\" kept. */
static StringT entry_path(FilePathT *entry)
{
    StringT p = F_FilePathToPathName(entry, FV_PathWindows);
    if (!p)
        return hv_StrCopy("");
    char *w = p + ((p[0] == '\\' && p[1] == '\\') ? 2 : 0);
    for (const char *r = w; *r;) {
        *w++ = *r;
        r += (r[0] == '\\' && r[1] == '\\') ? 2 : 1;
    }
    *w = '\0';
    return p;
}

/* Adds the entry as its full path or as its file name. */
static void add_entry(F_StringsT *list, ConStringT path, IntT fullPath)
{
    if (fullPath) {
        hv_StringsPush(list, path);
        return;
    }
    StringT name = hv_PathGetFileName(0, path);
    hv_StringsPush(list, name);
    hv_StrFree(&name);
}

/* 1 when the path ends with one of the extensions ("." put before those
 * that lack one). */
static IntT ends_with_extension(ConStringT path, const F_StringsT *extensions, IntT exact)
{
    UIntT plen = F_StrLen(path);
    for (UIntT i = 0; extensions->val && i < extensions->len; ++i) {
        StringT ext = hv_StrCopy(extensions->val[i]);
        if (ext[0] != '.')
            hv_StrPrepend(&ext, ".");
        UIntT elen = F_StrLen(ext);
        IntT match = elen <= plen && hv_StrEqualsFlag(path + plen - elen, ext, exact);
        hv_StrFree(&ext);
        if (match)
            return 1;
    }
    return 0;
}

F_StringsT hv_FolderList(ConStringT folder, IntT fullPath, const F_StringsT *include,
                         const F_StringsT *exclude, IntT exact)
{
    F_StringsT list = {0, NULL};
    hv_StringsInit(&list, 0, 0);
    StringT f = hv_StrCopy(folder);
    hv_PathNormalize(&f, 0, 0);
    DirHandleT dir = open_listing(f);
    hv_StrFree(&f);
    if (!dir)
        return list;
    while (FilePathT *entry = F_FilePathGetNext(dir, NULL)) {
        StringT p = entry_path(entry);
        F_FilePathFree(entry);
        IntT keep = include ? ends_with_extension(p, include, exact)
                            : !(exclude && ends_with_extension(p, exclude, exact));
        if (keep)
            add_entry(&list, p, fullPath);
        hv_StrFree(&p);
    }
    F_FilePathCloseDir(dir);
    return list;
}

/* 1 when the entry's extension, without or with its dot, is in the include
 * list, or else is not in the exclude list (ignoring case). */
static IntT extension_passes(ConStringT path, const F_StringsT *include, const F_StringsT *exclude)
{
    if (!include && !exclude)
        return 1;
    StringT bare = hv_PathGetExtension(0, path, 0), dotted = hv_PathGetExtension(0, path, 1);
    const F_StringsT *list = include ? include : exclude;
    IntT listed = hv_StringsFind(list, bare, 0) >= 0 || hv_StringsFind(list, dotted, 0) >= 0;
    hv_StrFree(&bare);
    hv_StrFree(&dotted);
    return include ? listed : !listed;
}

/* 1 when the system reports the path as a folder. Told by its attributes,
 * not by listing it (the way hv_FolderExists tells), so that a folder that
 * is there but cannot be listed is not taken for a missing one. */
static IntT folder_by_attributes(ConStringT path)
{
    if (hv_StrIsEmpty(path) || F_StrLen(path) > hv_RUNTIME_PATH_MAX)
        return 0;
    UIntT attrs = F_RtGetFileAttributes(path);
    return attrs != F_RT_INVALID_FILE_ATTRIBUTES && (attrs & F_RT_FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/* The listing with kinds shared by hv_FolderListEx (out given) and
 * hv_FolderCountEntries (out NULL, no maximum); returns the count kept. */
static IntT folder_walk(ConStringT folder, IntT listFiles, IntT listFolders, IntT fullPath,
                        const F_StringsT *include, const F_StringsT *exclude, IntT maximum, IntT *truncated,
                        F_StringsT *out)
{
    hv_LastError = 0;
    if (truncated)
        *truncated = 0;
    StringT f = hv_StrCopy(folder);
    hv_PathNormalize(&f, 0, 0);
    DirHandleT dir = open_listing(f);
    if (!dir && folder_by_attributes(f))
        hv_LastError = hv_ERR_FOLDER_NOT_LISTED;
    hv_StrFree(&f);
    if (!dir)
        return 0;
    IntT count = 0;
    while (FilePathT *entry = F_FilePathGetNext(dir, NULL)) {
        IntT kind = F_FilePathProperty(entry, FF_FilePathDirectory | FF_FilePathFile);
        StringT p = entry_path(entry);
        F_FilePathFree(entry);
        IntT candidate = (kind & FF_FilePathDirectory) ? listFolders : (!(kind & FF_FilePathFile) || listFiles);
        if (candidate && extension_passes(p, include, exclude)) {
            ++count;
            if (out)
                add_entry(out, p, fullPath);
        }
        hv_StrFree(&p);
        if (maximum > 0 && count >= maximum) {
            if (truncated)
                *truncated = 1;
            break;
        }
    }
    F_FilePathCloseDir(dir);
    return count;
}

F_StringsT hv_FolderListEx(ConStringT folder, IntT listFiles, IntT listFolders, IntT fullPath,
                           const F_StringsT *include, const F_StringsT *exclude, IntT maximum,
                           IntT *truncated)
{
    F_StringsT list = {0, NULL};
    hv_StringsInit(&list, 0, 0);
    folder_walk(folder, listFiles, listFolders, fullPath, include, exclude, maximum, truncated, &list);
    return list;
}

IntT hv_FolderCountEntries(ConStringT folder, IntT listFiles, IntT listFolders, const F_StringsT *include,
                           const F_StringsT *exclude)
{
    return folder_walk(folder, listFiles, listFolders, 0, include, exclude, 0, NULL, NULL);
}

IntT hv_FolderGetEntry(ConStringT folder, IntT n, StringT *out, IntT fullPath)
{
    hv_StrFree(out);
    *out = hv_StrCopy("");
    DirHandleT dir = open_listing(folder);
    if (!dir)
        return 0;
    IntT at = 0;
    while (n >= 1 && at < n) {
        FilePathT *entry = F_FilePathGetNext(dir, NULL);
        if (!entry)
            break;
        if (++at == n) {
            StringT p = entry_path(entry);
            hv_StrFree(out);
            *out = fullPath ? hv_StrCopy(p) : hv_PathGetFileName(0, p);
            hv_StrFree(&p);
        }
        F_FilePathFree(entry);
    }
    F_FilePathCloseDir(dir);
    return 1;
}
