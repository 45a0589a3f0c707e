/*
 * report_generator.cpp -- the plain report and the structured error
 * report (see report_generator.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/report_generator.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/paragraphs.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/tables.h"
#include "Common/documents/text_formats.h"
#include "Common/system/date_time_env.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_state.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

// Writes two kinds of reports as FrameMaker documents built from templates: a plain report of
// formatted paragraphs and tables, and a structured error report of tagged elements. Their state
// sits in the two globals defined here. hv_ReportInit must run before any plain-report entry, and
// hv_ErrorReportSetup before the first hv_ErrorReportWrite. The plain report is looked up by its
// title on each call and remade from its template when it is missing or a new run is due. The
// error report is made lazily by its first write and kept by handle until closed or reset.
hv_ReportStateT hv_ReportState = {NULL, NULL, 0, 0, 0};
hv_ErrorReportStateT hv_ErrorReportState = {0, 0, 0, NULL, NULL};

/* Set to 1 on a new report as the templates' maker did; the platform
 * names no constant for it. */
#define REPORT_DOC_FLAG_PROP 133
#define REPORT_TITLE_SUFFIX " Report"
#define REPORT_TEMPLATE_SUFFIX "_Report_Template.fm"
#define HYPERTEXT_OFFSET 2
/* The widest column a metric holds, in whole points. */
#define REPORT_WIDTH_MAX 32767.0

/* ---- Bounded marker and message texts -------------------------------- */

/* After a bounded format that did not fit, the buffer may end in the
 * first bytes of a character: those go, so the cut falls before it. */
static void drop_partial_char(char *buf, IntT fullLength, UIntT size)
{
    UIntT len, lead;
    unsigned char c;
    UIntT need;
    // A full length below the buffer size means the text fit, so nothing was cut; a negative
    // length is a failed format and is left alone.
    if (fullLength < 0 || (UIntT)fullLength < size)
        return;
    len = F_StrLen(buf);
    lead = len;
    // Steps back over trailing continuation bytes (10xxxxxx) to find the last lead byte, so that
    // its expected length can be compared with the bytes actually present.
    while (lead > 0 && ((unsigned char)buf[lead - 1] & 0xC0) == 0x80)
        --lead;
    // Only continuation bytes in the whole buffer: there is no lead byte to judge by, so the text
    // is kept as it is.
    if (lead == 0)
        return;
    c = (unsigned char)buf[lead - 1];
    // The sequence length is read from the lead byte's high bits: 11110xxx gives 4, 1110xxxx gives
    // 3, 110xxxxx gives 2, and anything else, ASCII included, gives 1.
    need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // Example: a cut buffer "abcde" followed by E2 82 has len 7, lead stops at 6, and c is E2, so
    // need is 3. Only 7 - 5 = 2 bytes are present, so the terminator goes at index 5 and "abcde"
    // is left. A complete E2 82 AC ending gives 3, which is not below 3, so it is kept.
    if (len - (lead - 1) < need)
        buf[lead - 1] = '\0';
}

/* A marker text of one string and one number, at most
 * hv_REPORT_MARKER_MAX bytes; the formats are the report's own. */
static StringT marker_text(ConStringT format, ConStringT text, IntT number)
{
    char buf[hv_REPORT_MARKER_MAX + 1];
    // The number is cast to int to match %d in the formats, and a null text prints as empty. The
    // result is a fresh copy the caller frees.
    IntT n = F_Sprintf(buf, sizeof buf, format, hv_StrOrEmpty(text), (int)number);
    drop_partial_char(buf, n, sizeof buf);
    return hv_StrCopy(buf);
}

static StringT link_text(ConStringT path)
{
    char buf[hv_REPORT_MARKER_MAX + 1];
    // The same bounded format and character-safe cut as marker_text, for a link to the document's
    // first page.
    IntT n = F_Sprintf(buf, sizeof buf, "openlink %s:firstpage", hv_StrOrEmpty(path));
    drop_partial_char(buf, n, sizeof buf);
    return hv_StrCopy(buf);
}

/* ---- The plain report ------------------------------------------------ */

void hv_ReportInit(ConStringT name, ConStringT heading, IntT newRun)
{
    // On a second init the earlier copies are released before being replaced. On the first init
    // the fields are whatever the static initialiser set.
    if (hv_ReportState.initialised) {
        hv_StrFree(&hv_ReportState.name);
        hv_StrFree(&hv_ReportState.heading);
    }
    hv_ReportState.name = hv_StrCopy(hv_StrOrEmpty(name));
    hv_ReportState.heading = hv_StrCopy(hv_StrOrEmpty(heading));
    hv_ReportState.initialised = 1;
    hv_ReportState.newRun = newRun;
}

static ConStringT name_or_own(ConStringT name)
{
    // An empty or null name falls back to the stored report name, which may itself be empty;
    // hv_ReportFind then finds nothing.
    return !hv_StrIsEmpty(name) ? name : hv_StrOrEmpty(hv_ReportState.name);
}

F_ObjHandleT hv_ReportFind(ConStringT name)
{
    F_ObjHandleT found = 0;
    // Copied because hv_StrAppend below changes the string and the name may be the caller's or the
    // stored one.
    StringT title = hv_StrCopy(name_or_own(name));
    if (!hv_StrIsEmpty(title)) {
        // The title looked for is the same one hv_ReportCreate puts in FP_Label: name plus "
        // Report".
        hv_StrAppend(&title, REPORT_TITLE_SUFFIX);
        found = hv_DocFindByTitle(title, 0, 0, 0);
    }
    hv_StrFree(&title);
    return found;
}

StringT hv_ReportTemplatePath(ConStringT name)
{
    StringT path = F_ApiClientDir();
    // Normalised so the path ends in a separator before the name is appended, giving "<client
    // dir>/<name>_Report_Template.fm".
    hv_PathNormalize(&path, 0, 1);
    hv_StrAppendMany(&path, name_or_own(name), REPORT_TEMPLATE_SUFFIX, NULL, NULL, NULL);
    return path;
}

/* The views a new report is shown with, and its flag. */
static void set_report_views(F_ObjHandleT doc)
{
    F_ApiSetInt(FV_SessionId, doc, REPORT_DOC_FLAG_PROP, 1);
    F_ApiSetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewBorders, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewRulers, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewTextSymbols, 0);
}

/* A new paragraph after the main flow's last one; 0 when there is none
 * or FrameMaker refuses it. */
static F_ObjHandleT append_pgf(F_ObjHandleT doc, ConStringT format, ConStringT text)
{
    // The new paragraph goes after the main flow's current last paragraph, so entries always land
    // at the report's end in call order.
    F_ObjHandleT last = hv_FlowGetLastPgf(doc, "", 0);
    return last ? hv_PgfInsertNew(doc, last, format, text, hv_PGF_AFTER) : 0;
}

/* "December 16, 2026 - 08:05:57": the month's name, the day without a
 * leading zero, the year, and the time on the 24-hour clock. */
static StringT run_date(void)
{
    StringT month = hv_DateMonth(hv_PIECE_FULL_NAME), day = hv_DateDay(hv_PIECE_PLAIN);
    StringT year = hv_DateYear(0), hour = hv_DateHour(hv_PIECE_TWO_DIGITS, 1);
    StringT minute = hv_DateMinute(hv_PIECE_TWO_DIGITS), second = hv_DateSecond(hv_PIECE_TWO_DIGITS);
    StringT out = hv_StrCopy(month);
    hv_StrAppendMany(&out, " ", day, ", ", year, " - ");
    hv_StrAppendMany(&out, hour, ":", minute, ":", second);
    hv_StrFree(&month);
    hv_StrFree(&day);
    hv_StrFree(&year);
    hv_StrFree(&hour);
    hv_StrFree(&minute);
    hv_StrFree(&second);
    return out;
}

F_ObjHandleT hv_ReportCreate(void)
{
    F_ObjHandleT doc;
    StringT date;
    // Without hv_ReportInit there is no name, so neither the template path nor the title could be
    // built.
    if (!hv_ReportState.initialised)
        return 0;
    // An open report is reused. Only the run header below is appended to it; the title paragraph
    // is written just once, when the document is first made.
    doc = hv_ReportFind("");
    if (!doc) {
        StringT path = hv_ReportTemplatePath("");
        StringT title;
        /* An untitled copy, so that no save of the report reaches the
         * template. */
        doc = hv_DocOpenAsNew(path, hv_OPEN_SHOWN);
        if (!doc) {
            /* The path is the only outside text, so it is an argument,
             * never part of the format; the buffer bounds it. */
            IntT n = F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer,
                               "An error occurred while attempting to generate the plugin report, using  the following template:\n\n%s\n\nMake sure that the template exists  and that it isn't corrupt.",
                               path);
            drop_partial_char(hv_MsgBuffer, n, sizeof hv_MsgBuffer);
            F_ApiAlert(hv_MsgBuffer, FF_ALERT_CONTINUE_WARN);
            hv_StrFree(&path);
            return 0;
        }
        hv_StrFree(&path);
        // The views are set before any text is added, so the report never shows boundaries,
        // borders, rulers or text symbols.
        set_report_views(doc);
        // The visible "Title" paragraph wraps the title in underscores, e.g. name "Sync" gives
        // "_____ Sync Report _____".
        title = hv_StrCopy("_____ ");
        hv_StrAppendMany(&title, hv_ReportState.name, REPORT_TITLE_SUFFIX, " _____", NULL, NULL);
        append_pgf(doc, "Title", title);
        hv_StrFree(&title);
        // FP_Label gets the bare title without underscores; this is what hv_ReportFind later
        // matches, so the copy can be found again although it is untitled on disk.
        title = hv_StrCopy(hv_ReportState.name);
        hv_StrAppend(&title, REPORT_TITLE_SUFFIX);
        F_ApiSetString(FV_SessionId, doc, FP_Label, title);
        hv_StrFree(&title);
    }
    // Each run header is a rule line, a blank line, the heading, the date and another blank line,
    // always at the end of the report.
    date = run_date();
    append_pgf(doc, "SingleLine", "");
    append_pgf(doc, "Body", "");
    append_pgf(doc, "Heading1", hv_ReportState.heading);
    append_pgf(doc, "Body", date);
    append_pgf(doc, "Body", "");
    hv_StrFree(&date);
    return doc;
}

/* The report to write an entry into, made (and the run begun) when it is
 * not open or a new run is due; 0 when the entry is dropped. */
static F_ObjHandleT report_for_entry(void)
{
    F_ObjHandleT doc;
    if (!hv_ReportState.initialised)
        return 0;
    doc = hv_ReportFind("");
    // A report closed by hand is remade here. With newRun set, hv_ReportCreate runs even on an
    // open report, which only appends a fresh run header.
    if (!doc || hv_ReportState.newRun) {
        doc = hv_ReportCreate();
        // Cleared even when creation failed, so each hv_ReportInit with newRun set asks for at
        // most one run header.
        hv_ReportState.newRun = 0;
    }
    // Brought to the front so that the entry written next is visible as it is added.
    if (doc)
        F_ApiSetInt(FV_SessionId, doc, FP_IsInFront, 1);
    return doc;
}

/* The "ID" marker: the paragraph's unique id, at its start. */
static void add_id_marker(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    char id[32];
    // FP_Unique is the paragraph's own unique id, written as decimal text. entry_id reads it back
    // with F_StrAlphaToInt, so hv_ReportFindEntry can locate the paragraph by that number.
    F_Sprintf(id, sizeof id, "%d", (int)F_ApiGetInt(doc, pgf, FP_Unique));
    hv_MarkerInsert(doc, 0, pgf, 0, "ID", id);
}

F_ObjHandleT hv_ReportAddEntry(F_ObjHandleT obj, ConStringT path, F_ObjHandleT elemId, ConStringT pgfFmt,
                               ConStringT styles, ConStringT text1, ConStringT text2, ConStringT text3)
{
    F_ObjHandleT doc = report_for_entry(), pgf;
    StringT text;
    if (!doc)
        return 0;
    text = hv_StrCopy(hv_StrOrEmpty(text1));
    // Null parts of text2 and text3 are skipped by the join; the trailing NULLs fill the unused
    // argument slots.
    hv_StrAppendMany(&text, text2, text3, NULL, NULL, NULL);
    pgf = append_pgf(doc, pgfFmt, text);
    hv_StrFree(&text);
    if (!pgf)
        return 0;
    // The ID marker is written first, at offset 0; the hypertext marker follows at its fixed
    // offset and the styles last.
    add_id_marker(doc, pgf);
    hv_ReportAddHypertext(doc, pgf, obj, path, elemId);
    hv_ReportApplyStyles(doc, pgf, styles);
    // The current entry is what hv_ReportAddMarker, hv_ReportAddVariable and the 0 argument of the
    // format and id calls refer to.
    hv_ReportState.current = pgf;
    hv_DocActivate(doc);
    return pgf;
}

static IntT add_empty_entries(IntT count, ConStringT format)
{
    // Returns the count asked for, not the number of entries written, and a zero or negative count
    // writes nothing.
    for (IntT i = 0; i < count; ++i)
        hv_ReportAddEntry(0, "", 0, format, "", "", "", "");
    return count;
}

IntT hv_ReportAddLines(IntT count)
{
    return add_empty_entries(count, "SingleLine");
}

IntT hv_ReportAddSpacers(IntT count)
{
    return add_empty_entries(count, "Spacer");
}

F_ObjHandleT hv_ReportAddTable(ConStringT tblFmt, RealT width1, RealT width2, RealT width3, RealT width4,
                               RealT width5, RealT width6)
{
    const RealT widths[hv_REPORT_TABLE_MAX_COLUMNS] = {width1, width2, width3, width4, width5, width6};
    MetricT metrics[hv_REPORT_TABLE_MAX_COLUMNS];
    F_MetricsT list;
    F_ObjHandleT doc, spacer, table;
    F_TextLocT at;
    IntT columns = 1;
    // Written as !(width1 > 0) so that a NaN first width is refused as well as zero and negatives.
    if (!(width1 > 0) || !hv_ReportState.initialised)
        return 0;
    doc = report_for_entry();
    if (!doc)
        return 0;
    spacer = append_pgf(doc, "Spacer", "");
    if (!spacer)
        return 0;
    // Columns are counted only while widths stay above 0. For example, widths 100, 50, 0, 80 give
    // 2 columns, and the 80 is never used.
    while (columns < hv_REPORT_TABLE_MAX_COLUMNS && widths[columns] > 0)
        ++columns;
    at.objId = spacer;
    at.offset = 0;
    /* FrameMaker takes the format by its name; a name the report has no
     * format of gives the report's default format. */
    table = F_ApiNewTable(doc, hv_StrOrEmpty(tblFmt), columns, 1, 0, 0, &at);
    // A refused table leaves the spacer paragraph in place; only the table is missing.
    if (!table)
        return 0;
    /* Whole points; a width past what a metric holds is held at the
     * largest one rather than overflowing the conversion. */
    for (IntT i = 0; i < columns; ++i) {
        RealT w = widths[i] < REPORT_WIDTH_MAX ? widths[i] : REPORT_WIDTH_MAX;
        // The (IntT) cast truncates toward zero, so 72.9 becomes 72 points and anything above
        // 32767 becomes 32767.
        metrics[i] = F_MetricMake((RealT)(IntT)w);
    }
    // The metrics list covers exactly the columns made, so its length always matches the table's
    // column count.
    list.len = (UIntT)columns;
    list.val = metrics;
    F_ApiSetMetrics(doc, table, FP_TblColWidths, &list);
    return table;
}

/* The table anchored in the report's last paragraph. */
static F_ObjHandleT last_table(F_ObjHandleT doc)
{
    // The row and cell calls reach a table only while its anchor paragraph is still the main
    // flow's last. Any later entry appended to the flow makes a new last paragraph.
    return hv_TblFindByAnchorPgf(doc, hv_FlowGetLastPgf(doc, "", 0));
}

IntT hv_ReportAddTableRow(void)
{
    F_ObjHandleT doc = hv_ReportFind(""), table, row;
    if (!doc)
        return 0;
    table = last_table(doc);
    row = table ? F_ApiGetId(doc, table, FP_LastRowInTbl) : 0;
    if (!row)
        return 0;
    // Cleared first so that the errno check that follows reflects only this F_ApiAddRows call.
    hv_ApiErrnoClear();
    return F_ApiAddRows(doc, row, FV_Below, 1) == FE_Success && hv_ApiErrnoOk(0) ? 1 : 0;
}

F_ObjHandleT hv_ReportAddTableEntry(F_ObjHandleT obj, ConStringT path, F_ObjHandleT elemId, IntT column,
                                    ConStringT pgfFmt, ConStringT styles, ConStringT text)
{
    F_ObjHandleT doc = hv_ReportFind(""), table, row, cell, pgf;
    StringT old;
    if (!doc)
        return 0;
    table = last_table(doc);
    row = table ? F_ApiGetId(doc, table, FP_LastRowInTbl) : 0;
    cell = row ? hv_TblGetCell(doc, table, 0, row, 0, 0, 0, column) : 0;
    pgf = cell ? F_ApiGetId(doc, cell, FP_LastPgf) : 0;
    if (!pgf)
        return 0;
    old = hv_ObjGetText(doc, pgf, -1, 0, 0);
    // A fresh cell holds one empty paragraph, so the first text fills it in place. Later texts in
    // the same cell get new paragraphs after it.
    if (hv_StrIsEmpty(old)) {
        if (!hv_StrIsEmpty(text)) {
            F_TextLocT at;
            at.objId = pgf;
            at.offset = 0;
            F_ApiAddText(doc, &at, text);
        }
        hv_PgfApplyPgfFmt(doc, pgf, pgfFmt);
    } else {
        // A failed insert gives 0 here, and the function then returns 0 without adding markers.
        pgf = hv_PgfInsertNew(doc, pgf, pgfFmt, text, hv_PGF_AFTER);
    }
    hv_StrFree(&old);
    if (!pgf)
        return 0;
    hv_ReportAddHypertext(doc, pgf, obj, path, elemId);
    hv_ReportApplyStyles(doc, pgf, styles);
    add_id_marker(doc, pgf);
    hv_ReportState.current = pgf;
    return pgf;
}

/* The entry named, else the current one. */
static F_ObjHandleT entry_or_current(F_ObjHandleT pgf)
{
    // Lets callers pass 0 to mean the entry written most recently by hv_ReportAddEntry or
    // hv_ReportAddTableEntry.
    return pgf ? pgf : hv_ReportState.current;
}

IntT hv_ReportFormatEntry(F_ObjHandleT pgf, ConStringT pgfFmt, ConStringT charFmt)
{
    F_ObjHandleT doc = hv_ReportFind("");
    if (!doc)
        return 0;
    pgf = entry_or_current(pgf);
    if (!hv_StrIsEmpty(pgfFmt))
        hv_PgfApplyPgfFmt(doc, pgf, pgfFmt);
    // A named character format decides the result; the paragraph format's success is not reported.
    return hv_StrIsEmpty(charFmt) ? 1 : hv_PgfApplyCharFmt(doc, pgf, charFmt);
}

F_ObjHandleT hv_ReportAddMarker(ConStringT typeName, ConStringT text, IntT offset)
{
    F_ObjHandleT doc = hv_ReportFind("");
    // The marker always goes into the current entry, wherever in the report that paragraph lies.
    return doc ? hv_MarkerInsert(doc, 0, hv_ReportState.current, offset, typeName, text) : 0;
}

F_ObjHandleT hv_ReportAddVariable(ConStringT varFmt, IntT offset, ConStringT definition)
{
    F_ObjHandleT doc = hv_ReportFind("");
    return doc ? hv_VarInsert(doc, 0, hv_ReportState.current, offset, varFmt, definition) : 0;
}

F_ObjHandleT hv_ReportSetVariable(ConStringT varFmt, ConStringT definition)
{
    F_ObjHandleT doc = hv_ReportFind("");
    return doc ? hv_VarFmtSetDef(doc, varFmt, definition) : 0;
}

F_ObjHandleT hv_ReportAddHypertext(F_ObjHandleT doc, F_ObjHandleT pgf, F_ObjHandleT obj, ConStringT path,
                                   F_ObjHandleT elemId)
{
    StringT target, text;
    F_ObjHandleT marker, elemDoc;
    IntT unique = 0;
    // With neither an object nor a path there is no target to link to, so nothing is inserted.
    if (!obj && hv_StrIsEmpty(path))
        return 0;
    // An object's FP_Name is its file path. It is fetched as a new string, just as the path is
    // copied, so both branches free target the same way.
    target = obj ? F_ApiGetString(FV_SessionId, obj, FP_Name) : hv_StrCopy(path);
    if (elemId) {
        // Without an object, the element is looked up in the open document with that file path; if
        // no such document is open, the plain page link is used instead.
        elemDoc = obj ? obj : hv_DocFindByFile(target);
        unique = elemDoc ? F_ApiGetInt(elemDoc, elemId, FP_Unique) : 0;
    }
    // Example: target "/a/b.fm" and unique 345 give "openObjectId /a/b.fm:5 345"; unique 0 gives
    // "openlink /a/b.fm:firstpage".
    text = unique > 0 ? marker_text("openObjectId %s:5 %d", target, unique) : link_text(target);
    marker = hv_MarkerInsert(doc, 0, pgf, HYPERTEXT_OFFSET, "Hypertext", text);
    hv_StrFree(&text);
    hv_StrFree(&target);
    return marker;
}

IntT hv_ReportApplyStyles(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT styles)
{
    static const char *const formats[] = {"Blue", "Bold", "Italics", "Red", "Underline", "Green", "Purple"};
    IntT applied = 0;
    if (hv_StrIsEmpty(styles))
        return 0;
    // Formats are tried in the array's fixed order, not the order of the words. "Bold Red" applies
    // Bold and then Red, and one word can match several names by substring.
    for (UIntT i = 0; i < sizeof formats / sizeof formats[0]; ++i)
        if (hv_StrIndexOf(styles, formats[i], 0, 0) >= 0)
            applied += hv_PgfApplyCharFmt(doc, pgf, formats[i]);
    // Each successful hv_PgfApplyCharFmt adds its result, so a format missing from the report
    // counts for less.
    return applied;
}

F_ObjHandleT hv_ReportGetCurrent(void)
{
    return hv_ReportState.current;
}

/* The entry id of a paragraph of the document. */
static IntT entry_id(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    IntT id = 0;
    F_TextItemsT items = F_ApiGetText(doc, pgf, FTI_MarkerAnchor);
    // Stops at the first "ID" marker whose text reads as a nonzero number, and skips over other
    // marker types.
    for (UIntT i = 0; i < items.len && !id; ++i) {
        F_ObjHandleT marker = items.val[i].u.idata;
        StringT typeName = F_ApiGetString(doc, F_ApiGetId(doc, marker, FP_MarkerTypeId), FP_Name);
        if (hv_StrEqualsNoCase(typeName, "ID")) {
            StringT text = F_ApiGetString(doc, marker, FP_MarkerText);
            id = F_StrAlphaToInt(text);
            hv_StrFree(&text);
        }
        hv_StrFree(&typeName);
    }
    // The text items returned by F_ApiGetText are owned by the caller and are released on every
    // path, even when no ID marker was found.
    F_ApiDeallocateTextItems(&items);
    return id;
}

IntT hv_ReportGetEntryId(F_ObjHandleT pgf)
{
    F_ObjHandleT doc = hv_ReportFind("");
    pgf = entry_or_current(pgf);
    return doc && pgf ? entry_id(doc, pgf) : 0;
}

F_ObjHandleT hv_ReportFindEntry(IntT entryId)
{
    F_ObjHandleT doc = hv_ReportFind(""), pgf;
    if (!doc)
        return 0;
    // A linear scan over every paragraph in document order, each one reading its markers. An
    // entryId of 0 matches the first paragraph without an ID marker.
    for (pgf = F_ApiGetId(FV_SessionId, doc, FP_FirstPgfInDoc); pgf; pgf = F_ApiGetId(doc, pgf, FP_NextPgfInDoc))
        if (entry_id(doc, pgf) == entryId)
            return pgf;
    return 0;
}

F_ObjHandleT hv_ReportActivate(void)
{
    F_ObjHandleT doc = hv_ReportFind("");
    if (doc)
        hv_DocActivate(doc);
    return doc;
}

IntT hv_ReportClose(void)
{
    F_ObjHandleT doc = hv_ReportFind("");
    if (!doc)
        return 0;
    // FF_CLOSE_MODIFIED closes without prompting, so unsaved report changes are discarded.
    return F_ApiClose(doc, FF_CLOSE_MODIFIED) == FE_Success ? 1 : 0;
}

/* ---- The error report ------------------------------------------------ */

void hv_ErrorReportSetup(IntT kind, ConStringT templatePath, ConStringT reportPath)
{
    hv_ErrorReportState.kind = kind;
    // hv_StrAssign replaces the earlier string, so repeated setups do not pile up copies; a null
    // path is stored as empty.
    hv_StrAssign(&hv_ErrorReportState.templatePath, hv_StrOrEmpty(templatePath));
    hv_StrAssign(&hv_ErrorReportState.reportPath, hv_StrOrEmpty(reportPath));
}

static ConStringT report_title(IntT kind)
{
    static const char *const titles[] = {
        "Book Inset Update Report",
        "Document Inset Update Report",
        "Inset Update Report, Nested Insets Included",
        "Inset Update Report, Nested Insets Not Included",
        "General Inset Inventory Report",
        "Source Module Tracking Report",
        "Source Module Tracking Report, Whole Inventory",
        "Conref Mode Conversion Report",
    };
    // Kinds outside 100–107 give an empty title, and hv_ErrorReportCreate then leaves the heading
    // element without text.
    if (kind < hv_ERROR_REPORT_KIND_FIRST || kind > hv_ERROR_REPORT_KIND_LAST)
        return "";
    // Example: kind 102 gives titles[2], the third title.
    return titles[kind - hv_ERROR_REPORT_KIND_FIRST];
}

static F_ObjHandleT root_of(F_ObjHandleT doc)
{
    F_ObjHandleT flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    return flow ? F_ApiGetId(doc, flow, FP_HighestLevelElement) : 0;
}

IntT hv_ErrorReportCreate(void)
{
    F_ObjHandleT doc, saved, root, heading;
    ConStringT title;
    // Cleared first so that every early return leaves no report behind for hv_ErrorReportWrite to
    // use.
    hv_ErrorReportState.doc = 0;
    // Once a template failure has disabled the report, every later create returns at once until
    // hv_ReportsReset clears the flag.
    if (hv_ErrorReportState.disabled)
        return 0;
    /* An empty report path would save over the template's own file (or
     * nowhere); so would one naming that file. */
    if (hv_StrIsEmpty(hv_ErrorReportState.reportPath) ||
        hv_PathsSame(hv_ErrorReportState.reportPath, hv_ErrorReportState.templatePath))
        return 0;
    doc = hv_DocOpenAsNew(hv_StrOrEmpty(hv_ErrorReportState.templatePath), hv_OPEN_SHOWN);
    if (!doc) {
        F_ApiAlert("An error occurred while generating the plugin report. Make sure that the template is in your Tarnhollow subfolder and that it isn't corrupt.",
                   FF_ALERT_CONTINUE_WARN);
        // Disabling stops each later entry from trying the template again and raising the same
        // alert each time.
        hv_ErrorReportState.disabled = 1;
        return 0;
    }
    set_report_views(doc);
    // From here on the saved document's handle is the report; the untitled copy's handle is no
    // longer used.
    saved = hv_DocSaveAs(doc, hv_ErrorReportState.reportPath);
    if (!saved) {
        /* The untitled copy would stay behind unseen with each try. */
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
        return 0;
    }
    hv_ErrorReportState.doc = saved;
    root = root_of(saved);
    // The saved document stays in the state without a root element; the next hv_ErrorReportWrite
    // finds no root, alerts and disables the report.
    if (!root)
        return 0;
    heading = hv_ElemInsertNew(saved, root, "Heading1", hv_END_OF_BRANCH);
    title = report_title(hv_ErrorReportState.kind);
    // An untitled heading element is still inserted, just left empty.
    if (heading && *title)
        hv_ElemInsertText(saved, heading, title, hv_END_OF_BRANCH);
    hv_ElemInsertNew(saved, root, "LongDateAndTime", hv_END_OF_BRANCH);
    hv_ElemInsertNew(saved, root, "NormalMessage", hv_END_OF_BRANCH);
    hv_ElemInsertNew(saved, root, "SingleLine", hv_END_OF_BRANCH);
    return 0;
}

/* An entry kind's element tag, and whether it takes text. */
static ConStringT entry_tag(IntT kind, IntT *hasText)
{
    static const struct {
        IntT kind;
        const char *tag;
        IntT text;
    } kinds[] = {
        {1, "SingleLine", 0},
        {2, "Heading1", 1},
        {3, "Heading1Hyperlink", 1},
        {4, "Heading2Hyperlink", 1},
        {5, "Heading2", 1},
        {6, "NormalMessage", 1},
        {7, "NormalMessageIndent", 1},
        {8, "HyperlinkMessage", 1},
        {9, "ShortDate", 0},
        {10, "LongDate", 0},
        {11, "BoldRedMessage", 1},
        {12, "NormalMessageIndent", 1},
        {13, "HyperlinkMessageBulletIndent", 1},
        {14, "BoldMessage", 1},
        {15, "Spacer", 0},
        {203, "HyperlinkMessage", 1},
        {204, "HyperlinkMessage", 1},
        {205, "HyperlinkMessage", 1},
        {206, "HyperlinkMessage", 1},
        {207, "HyperlinkMessage", 1},
    };
    // A linear search over the table. 7 and 12 share a tag, and 203–207 all use
    // "HyperlinkMessage".
    for (UIntT i = 0; i < sizeof kinds / sizeof kinds[0]; ++i)
        if (kinds[i].kind == kind) {
            *hasText = kinds[i].text;
            return kinds[i].tag;
        }
    *hasText = 0;
    // Unknown kinds become a "SingleLine" element without text, so hv_ErrorReportWrite still
    // writes an element for them.
    return "SingleLine";
}

/* The kind's message: a new string. Messages naming a path or tag are
 * formatted within the shared buffer and cut before a whole character. */
static StringT entry_message(IntT kind, ConStringT docPath, F_ObjHandleT doc, F_ObjHandleT elemId,
                             ConStringT text1, ConStringT text2, ConStringT text3)
{
    /* The messages of a document's path and an element id. */
    static const char *const pathMessages[] = {
        "An inset reference element in %s has no name. Without a name, the plugin cannot locate the source.  Element ID: %d",
        "An inset reference element in %s has no file specified, Without a source file specification, the plugin cannot locate the source. Element ID: %d",
        "The source for an inset reference element in %s could not be located. Check the preceding error messages - it may be due to an inability to open the source file, or an inability to locate the source element in the source file. Make sure the source element and file exist and are properly specified. Element ID: %d",
    };
    IntT n = -1;
    StringT out;
    switch (kind) {
    // Kinds 203–205 pick pathMessages[0] to [2]. The number printed is the element handle cast to
    // int, not its unique id.
    case 203:
    case 204:
    case 205:
        /* The formats are these fixed texts; the path is an argument. */
        n = F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer, pathMessages[kind - 203], hv_StrOrEmpty(docPath), (int)elemId);
        break;
    case 206:
        n = F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer,
                      "Tilewright was unable to adjust a relative path during a Save As action. When you do a Save As, Tilewright attempts to adjust the relative paths of all inset, references to the new reference document location. Because you are using \"conref\" mode, this element will no longer work. Check to be sure that you haven't saved the document to a different drive letter than the original. Element ID: %d",
                      (int)elemId);
        break;
    case 207: {
        // The source tag comes from the element's definition. Without a document or element the
        // tag prints as empty.
        F_ObjHandleT def = doc && elemId ? F_ApiGetId(doc, elemId, FP_ElementDef) : 0;
        StringT tag = def ? F_ApiGetString(doc, def, FP_Name) : hv_StrCopy("");
        n = F_Sprintf(hv_MsgBuffer, sizeof hv_MsgBuffer,
                      "An update failed because one or both elements is a table row but the cell count (that is, the number of columns) is different. To use table rows as inset elements, they must have the same cell count. This error can also occur if the source or reference is a table row but the corresponding element is not. Source element tag: %s. Element ID: %d",
                      hv_StrOrEmpty(tag), (int)elemId);
        hv_StrFree(&tag);
        break;
    }
    default: break;
    }
    // n stays -1 for every kind without its own message, so only the formatted kinds are cut and
    // copied from the shared buffer.
    if (n >= 0) {
        drop_partial_char(hv_MsgBuffer, n, sizeof hv_MsgBuffer);
        return hv_StrCopy(hv_MsgBuffer);
    }
    // These kinds join all three texts. Kinds 12–14 below use only the first two, because
    // hv_ErrorReportWrite takes text3 as the link path or link prefix.
    if ((kind >= 2 && kind <= 8) || kind == 11) {
        out = hv_StrCopy(hv_StrOrEmpty(text1));
        hv_StrAppendMany(&out, text2, text3, NULL, NULL, NULL);
        return out;
    }
    if (kind >= 12 && kind <= 14) {
        out = hv_StrCopy(hv_StrOrEmpty(text1));
        hv_StrAppend(&out, text2);
        return out;
    }
    return hv_StrCopy(" ");
}

/* Inserts the text at the end of the element, where the insertion point
 * is put first. */
static void add_at_end(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT text, IntT marker)
{
    F_TextRangeT sel;
    // Nothing is added when the insertion point cannot be put at the element's end, so text never
    // lands at an unrelated selection.
    if (!hv_ElemSetLocation(doc, elem, hv_END_OF_BRANCH))
        return;
    // After hv_ElemSetLocation the selection's end is the element's end, and it serves as the
    // insertion location.
    sel = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
    // A marker is inserted even with empty text, whereas empty plain text is skipped.
    if (marker)
        hv_MarkerInsert(doc, 0, sel.end.objId, sel.end.offset, "Hypertext", text);
    else if (!hv_StrIsEmpty(text))
        F_ApiAddText(doc, &sel.end, text);
}

void hv_ErrorReportWrite(IntT kind, F_ObjHandleT doc, F_ObjHandleT elemId, IntT unused1, IntT unused2,
                         IntT hypertext, ConStringT text1, ConStringT text2, ConStringT text3)
{
    F_ObjHandleT report, root, entry;
    IntT hasText;
    ConStringT tag;
    StringT docPath;
    (void)unused1;
    (void)unused2;
    // The first write makes the report. When making it fails, the state's document stays 0 and the
    // entry is dropped below.
    if (!hv_ErrorReportState.doc)
        hv_ErrorReportCreate();
    report = hv_ErrorReportState.doc;
    if (!report)
        return;
    // Brought to the front on every write so that entries appear as they are added.
    F_ApiSetInt(FV_SessionId, report, FP_IsInFront, 1);
    root = root_of(report);
    if (!root) {
        F_ApiAlert("There is an error in the plugin report template. It has either been changed manually, or it is corrupt. The plugin report cannot be generated. Please replace the template file with a non-corrupt original.",
                   FF_ALERT_CONTINUE_WARN);
        // Forgetting the document and disabling stop this alert from repeating for every later
        // entry; the document itself is not closed.
        hv_ErrorReportState.doc = 0;
        hv_ErrorReportState.disabled = 1;
        return;
    }
    tag = entry_tag(kind, &hasText);
    // Puts the insertion point at the root's end before the new element is inserted at the end of
    // the branch.
    hv_ElemSetLocation(report, root, hv_END_OF_BRANCH);
    entry = hv_ElemInsertNew(report, root, tag, hv_END_OF_BRANCH);
    if (!entry) {
        F_ApiAlert("A critical error occurred while printing to the plugin error report. The template may have been altered or it may be corrupt. Seek technical support",
                   FF_ALERT_CONTINUE_WARN);
        return;
    }
    // The "id" attribute holds the entry element's own unique id in the report.
    hv_AttrSetInt(report, entry, "id", F_ApiGetInt(report, entry, FP_Unique));
    // A document's FP_Name is its path, used as the link target and in the 203–205 messages.
    docPath = doc ? F_ApiGetString(FV_SessionId, doc, FP_Name) : hv_StrCopy("");
    if (hypertext == 1) {
        // For kinds 12 and 14, text3 supplies the link path; every other kind links to the given
        // document's path.
        ConStringT path = kind == 12 || kind == 14 ? hv_StrOrEmpty(text3) : docPath;
        StringT link;
        if (elemId)
            link = marker_text("openObjectId %s:5 %d", path, doc ? F_ApiGetInt(doc, elemId, FP_Unique) : 0);
        else if (kind == 13 || kind == 14)
            link = marker_text("%s%d", text3, F_ApiGetInt(report, entry, FP_Unique));
        else
            link = link_text(path);
        // The link marker is written before the message, so it sits ahead of the message text in
        // the element.
        add_at_end(report, entry, link, 1);
        hv_StrFree(&link);
    }
    // Kinds 1, 9, 10, 15 and unknown kinds stop here with an empty element and, if the hypertext
    // flag was 1, its marker.
    if (hasText) {
        StringT message = entry_message(kind, docPath, doc, elemId, text1, text2, text3);
        add_at_end(report, entry, message, 0);
        hv_StrFree(&message);
    }
    hv_StrFree(&docPath);
}

void hv_ErrorReportClose(void)
{
    if (hv_ErrorReportState.doc)
        F_ApiClose(hv_ErrorReportState.doc, FF_CLOSE_MODIFIED);
    // Forgotten even when the close fails, so the next write makes a fresh report.
    hv_ErrorReportState.doc = 0;
}

void hv_ReportsReset(void)
{
    // Only state is cleared here; neither report document is closed, and both stay open if they
    // were.
    hv_StrFree(&hv_ReportState.name);
    hv_StrFree(&hv_ReportState.heading);
    hv_ReportState.initialised = 0;
    hv_ReportState.newRun = 0;
    hv_ReportState.current = 0;
    hv_StrFree(&hv_ErrorReportState.templatePath);
    hv_StrFree(&hv_ErrorReportState.reportPath);
    // Clearing disabled re-enables error-report creation after a template failure.
    hv_ErrorReportState.doc = 0;
    hv_ErrorReportState.kind = 0;
    hv_ErrorReportState.disabled = 0;
}
