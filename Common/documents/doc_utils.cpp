/*
 * doc_utils.cpp -- general document utilities (see doc_utils.h).
 */
#include "Common/documents/doc_utils.h"

#include "Common/documents/graphics.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/paragraphs.h"
#include "Common/documents/tables.h"
#include "Common/system/paths.h"
#include "Common/text/lists.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* The document list whose roles are FrameMaker's: first, next, flag. */
#define FP_DocFirstListed 141
#define FP_ListedNext 2050
#define FP_ListedFlag 2056

F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc)
{
    F_IntsT out = {0, NULL};
    F_ObjHandleT obj;
    hv_IntsInit(&out, 0, 0);
    if (!doc)
        return out;
    for (obj = F_ApiGetId(FV_SessionId, doc, FP_DocFirstListed); obj; obj = F_ApiGetId(doc, obj, FP_ListedNext)) {
        if (F_ApiGetInt(doc, obj, FP_ListedFlag) == 1) {
            hv_IntsPush(&out, (IntT)obj);
            F_ApiSetInt(doc, obj, FP_ListedFlag, 0);
        }
    }
    return out;
}

void hv_ShowInteger(IntT value)
{
    char text[64];
    F_Sprintf(text, sizeof(text), "Integer value: \n\n%d", (int)value);
    F_ApiAlert(text, FF_ALERT_NOTICE);
}

/* New string: the text with the five XML specials escaped, so that a
 * value can neither end its attribute nor open markup of its own. */
static StringT xml_escaped(ConStringT text)
{
    StringT out = hv_StrCopy(text);
    hv_StrReplaceAll(&out, "&", "&amp;", 1);
    hv_StrReplaceAll(&out, "<", "&lt;", 1);
    hv_StrReplaceAll(&out, ">", "&gt;", 1);
    hv_StrReplaceAll(&out, "'", "&apos;", 1);
    hv_StrReplaceAll(&out, "\"", "&quot;", 1);
    return out;
}

void hv_DocSetXmpField(F_ObjHandleT doc, ConStringT field, ConStringT value)
{
    StringT packet = hv_StrCopy("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xapmeta xmlns:x='adobe:ns:meta/' x:xaptk='XMP toolkit 2.8.1-28, framework 1.5'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns:iX='http://ns.adobe.com/iX/1.0/'>");
    StringT v = xml_escaped(value);
    if (hv_StrEqualsNoCase(field, "Keywords")) {
        hv_StrAppendMany(&packet, "<rdf:Description about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/' pdf:Keywords='",
                         v, "'></rdf:Description>", NULL, NULL);
    } else if (hv_StrEqualsNoCase(field, "Job Reference")) {
        hv_StrAppendMany(&packet,
                         "<rdf:Description about='' xmlns:xapBJ='http://ns.adobe.com/xap/1.0/bj/'><xapBJ:JobRef><rdf:Bag><rdf:li>",
                         v, "</rdf:li></rdf:Bag></xapBJ:JobRef></rdf:Description>", NULL, NULL);
    } else if (hv_StrEqualsNoCase(field, "Web Statement")) {
        hv_StrAppendMany(&packet,
                         "<rdf:Description about='' xmlns:xapRights='http://ns.adobe.com/xap/1.0/rights/' xapRights:Marked='False' xapRights:WebStatement='",
                         v, "'></rdf:Description>", NULL, NULL);
    } else {
        hv_StrAppend(&packet, "<rdf:Description about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>");
        if (hv_StrEqualsNoCase(field, "Author"))
            hv_StrAppendMany(&packet, "<dc:creator><rdf:Seq><rdf:li>", v, "</rdf:li></rdf:Seq></dc:creator>", NULL,
                             NULL);
        else if (hv_StrEqualsNoCase(field, "Title"))
            hv_StrAppendMany(&packet, "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>", v,
                             "</rdf:li></rdf:Alt></dc:title>", NULL, NULL);
        else if (hv_StrEqualsNoCase(field, "Subject"))
            hv_StrAppendMany(&packet, "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>", v,
                             "</rdf:li></rdf:Alt></dc:description>", NULL, NULL);
        else if (hv_StrEqualsNoCase(field, "Copyright"))
            hv_StrAppendMany(&packet, "<dc:rights><rdf:Alt><rdf:li xml:lang='x-default'>", v,
                             "</rdf:li></rdf:Alt></dc:rights>", NULL, NULL);
        hv_StrAppend(&packet, "</rdf:Description>");
    }
    hv_StrAppend(&packet, "</rdf:RDF></x:xapmeta><?xpacket end='w'?>");
    F_ApiSetString(FV_SessionId, doc, FP_DocXmpPacket, packet);
    hv_StrFree(&v);
    hv_StrFree(&packet);
}

/* ---- the settings of an earlier installation ------------------------- */

static void merge_notice(ConStringT format, ConStringT a, ConStringT b)
{
    StringT text = F_StrPrintNew(format, a ? a : "", b ? b : "");
    F_ApiAlert(text, FF_ALERT_NOTICE);
    hv_StrFree(&text);
}

static void welcome(ConStringT kind, ConStringT product, ConStringT version)
{
    StringT text = F_StrPrintNew("Tarnhollow\n\nWelcome to %s of %s %s.\n\nPlease contact Tarnhollow with any questions about the software.",
                                 kind, product ? product : "", version ? version : "");
    F_ApiAlert(text, FF_ALERT_NOTICE);
    hv_StrFree(&text);
}

F_ObjHandleT hv_MergePreviousSettingsDoc(ConStringT newPath, ConStringT oldPath, ConStringT product,
                                         ConStringT version)
{
    F_ObjHandleT fresh = hv_FileExists(newPath) ? hv_DocOpen(newPath, 0, 0, 1, 1, 1, 1) : 0;
    F_ObjHandleT old = hv_FileExists(oldPath) ? hv_DocOpen(oldPath, 0, 0, 1, 1, 1, 1) : 0;
    F_ObjHandleT saved;
    IntT imported;
    if (!old)
        return fresh;
    if (!fresh) {
        saved = hv_DocSavePreset1(old, newPath);
        if (!saved) {
            /* The old file stays where it was, and its settings in use. */
            merge_notice("Your previous settings could not be saved as:\n\n%s\n\nThey were kept at:\n\n%s",
                         newPath, oldPath);
            return old;
        }
        welcome("a new installation", product, version);
        F_RtRemove(oldPath);
        return saved;
    }
    welcome("a new or upgrade installation", product, version);
    merge_notice("%s has detected that you have or have had the software installed before. %s will now attempt to merge your previous settings with the new version.",
                 product, product);
    imported = F_ApiSimpleImportElementDefs(fresh, old, 9) == FE_Success;
    imported = F_ApiSimpleImportFormats(fresh, old, 0xC3FF) == FE_Success && imported;
    /* Saved before anything is deleted: a failure leaves the old file. */
    saved = imported ? hv_DocSave(fresh, "", hv_SAVE_BY_NAME, 0, 0, 0) : 0;
    if (!saved) {
        merge_notice("Your previous settings could not be merged with the new settings at:\n\n%s\n\nNothing was deleted: they are still at:\n\n%s",
                     newPath, oldPath);
        F_ApiClose(old, FF_CLOSE_MODIFIED);
        return fresh;
    }
    F_ApiAlert("The merge appears to have completed successfully. Please contact Tarnhollow if you notice anything unusual.",
               FF_ALERT_NOTICE);
    F_ApiClose(old, FF_CLOSE_MODIFIED);
    F_RtRemove(oldPath);
    return saved;
}

void hv_DocGetCatalogNames(F_ObjHandleT doc, IntT kind, F_StringsT *out)
{
    F_ObjHandleT obj;
    IntT firstProp, nextProp, nameProp;
    hv_StringsFree(out);
    hv_StringsInit(out, 0, 0);
    if (kind == FO_TblFmt) {
        firstProp = FP_DocFirstTblFmt;
        nextProp = FP_TblFmtNext;
        nameProp = FP_TblFormatTag;
    } else if (kind == FO_XRefFmt) {
        firstProp = FP_DocFirstXRefFmt;
        nextProp = FP_XRefFmtNext;
        nameProp = FP_ObjName;
    } else {
        return;
    }
    for (obj = F_ApiGetId(FV_SessionId, doc, firstProp); obj; obj = F_ApiGetId(doc, obj, nextProp)) {
        StringT name = F_ApiGetString(doc, obj, nameProp);
        hv_StringsPush(out, name);
        F_ApiDeallocateString(&name);
    }
}

/* ---- tables and the table selection ------------------------------------ */

/* A cell's text as the finder compares it: its first paragraph, at most
 * 100 bytes of whole characters; "" without one. */
static StringT cell_first_text(F_ObjHandleT doc, F_ObjHandleT cell)
{
    F_ObjHandleT pgf = F_ApiGetId(doc, cell, FP_TextFrameFirstPgf);
    return pgf ? hv_ObjGetText(doc, pgf, 100, 0, 0) : hv_StrCopy("");
}

F_ObjHandleT hv_DocFindTableByCellText(F_ObjHandleT doc, ConStringT text, IntT column, ConStringT tag, IntT exact,
                                       F_ObjHandleT *outRow)
{
    F_ObjHandleT table, row, cell;
    if (outRow)
        *outRow = 0;
    if (!doc)
        return 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_DocFirstTable); table;
         table = F_ApiGetId(doc, table, FP_TblNextInDoc)) {
        if (!hv_StrIsEmpty(tag)) {
            StringT format = F_ApiGetString(doc, table, FP_TblFormatTag);
            IntT same = hv_StrEqualsFlag(format, tag, exact);
            F_ApiDeallocateString(&format);
            if (!same)
                continue;
        }
        for (row = F_ApiGetId(doc, table, FP_TblFirstRow); row; row = F_ApiGetId(doc, row, FP_RowNext)) {
            IntT n = 1, found = 0;
            for (cell = F_ApiGetId(doc, row, FP_RowFirstCell); cell && !found;
                 cell = F_ApiGetId(doc, cell, FP_CellNextInRow), ++n) {
                StringT t;
                if (column > 0 && n != column)
                    continue;
                t = cell_first_text(doc, cell);
                found = hv_StrEqualsFlag(t, text, exact);
                hv_StrFree(&t);
            }
            if (found) {
                if (outRow)
                    *outRow = row;
                return table;
            }
        }
    }
    return 0;
}

/* The first table anchored in the range, in text order; 0 when none. */
static F_ObjHandleT first_table_in(F_ObjHandleT doc, const F_TextRangeT *range)
{
    F_TextItemsT items = F_ApiGetTextForRange(doc, range, FTI_TblAnchor);
    F_ObjHandleT table = items.len > 0 ? (F_ObjHandleT)items.val[0].u.idata : 0;
    F_ApiDeallocateTextItems(&items);
    return table;
}

F_ObjHandleT hv_DocGetTableAtSelection(F_ObjHandleT doc, IntT selection, ConStringT selector)
{
    F_ObjHandleT table = 0, row = 0, cell = 0;
    if (!doc || !selector)
        return 0;
    if (selection) {
        F_TextRangeT range = F_ApiGetTextRange(FV_SessionId, doc, FP_DocTextSelection);
        F_ObjHandleT holder;
        if (!range.beg.objId) {
            F_ObjHandleT frame = 0, graphic = 0;
            hv_FrameGetSelected(doc, &frame, &graphic);
            if (frame) {
                range.beg = F_ApiGetTextLoc(doc, frame, FP_AFrameTextLoc);
                range.end = range.beg;
            }
        }
        holder = range.beg.objId ? F_ApiGetId(doc, range.beg.objId, FP_PgfCell) : 0;
        if (holder && (holder >> 24) == 39) {
            cell = holder;
            row = F_ApiGetId(doc, cell, FP_CellRow);
            table = F_ApiGetId(doc, row, FP_RowTable);
        } else if (range.beg.objId) {
            table = first_table_in(doc, &range);
        }
    } else {
        table = F_ApiGetId(FV_SessionId, doc, FP_DocSelectedTable);
        if (table) {
            IntT top = F_ApiGetInt(doc, table, FP_TblTopSelectedRow);
            IntT left = F_ApiGetInt(doc, table, FP_TblLeftSelectedCol);
            row = top >= 0 ? hv_TblGetNthRow(doc, table, top + 1, hv_ROW_ANY) : 0;
            cell = row && left >= 0 ? hv_TblGetCell(doc, table, 0, row, 0, 0, 0, left + 1) : 0;
        }
    }
    if (hv_StrEquals(selector, "$"))
        return table;
    if (hv_StrEquals(selector, "&"))
        return row;
    if (hv_StrEquals(selector, "'"))
        return cell;
    return 0;
}

F_ObjHandleT hv_DocGetSelectedTables(F_ObjHandleT doc, F_IntsT *out, IntT insertionPoint)
{
    F_TextRangeT range;
    F_TextItemsT items;
    F_ObjHandleT first = 0;
    UIntT i;
    if (out) {
        hv_IntsFree(out);
        hv_IntsInit(out, 0, 0);
    }
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    if (!doc)
        return 0;
    range = F_ApiGetTextRange(FV_SessionId, doc, FP_DocTextSelection);
    items.len = 0;
    items.val = NULL;
    if (range.beg.objId)
        items = F_ApiGetTextForRange(doc, &range, FTI_TblAnchor);
    for (i = 0; i < items.len; ++i) {
        F_ObjHandleT t = (F_ObjHandleT)items.val[i].u.idata;
        if (!first)
            first = t;
        if (out)
            hv_IntsPush(out, (IntT)t);
    }
    F_ApiDeallocateTextItems(&items);
    if (!first && insertionPoint) {
        first = hv_DocGetTableAtSelection(doc, 1, "$");
        if (first && out)
            hv_IntsPush(out, (IntT)first);
    }
    return first;
}

/* Appends the table's cells of the rows from top to bottom (indexes from
 * 0) whose column lies between left and right. */
static void push_cells(F_ObjHandleT doc, F_ObjHandleT table, IntT top, IntT bottom, IntT left, IntT right,
                       F_IntsT *out)
{
    F_ObjHandleT row, cell;
    IntT r = 0;
    for (row = F_ApiGetId(doc, table, FP_TblFirstRow); row; row = F_ApiGetId(doc, row, FP_RowNext), ++r) {
        if (r < top || r > bottom)
            continue;
        for (cell = F_ApiGetId(doc, row, FP_RowFirstCell); cell; cell = F_ApiGetId(doc, cell, FP_CellNextInRow)) {
            IntT c = F_ApiGetInt(doc, cell, FP_CellColumn);
            if (c >= left && c <= right)
                hv_IntsPush(out, (IntT)cell);
        }
    }
}

F_IntsT hv_DocGetSelectedCells(F_ObjHandleT doc, IntT wholeTables, IntT selection, IntT *tableCount)
{
    F_IntsT cells = {0, NULL}, tables = {0, NULL};
    F_ObjHandleT table;
    UIntT i;
    hv_IntsInit(&cells, 0, 0);
    if (tableCount)
        *tableCount = 0;
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    if (!doc)
        return cells;
    if (wholeTables && hv_DocGetSelectedTables(doc, &tables, 0)) {
        if (tableCount)
            *tableCount = (IntT)tables.len;
        for (i = 0; i < tables.len; ++i)
            push_cells(doc, (F_ObjHandleT)tables.val[i], 0, 0x7fffffff, 0, 0x7fffffff, &cells);
        hv_IntsFree(&tables);
        return cells;
    }
    hv_IntsFree(&tables);
    table = hv_DocGetTableAtSelection(doc, selection, "$");
    if (!table)
        return cells;
    if (tableCount)
        *tableCount = 1;
    if (!hv_DocGetTableAtSelection(doc, 0, "'")) {
        /* No cells selected: the cell at the insertion point alone. */
        F_ObjHandleT cell = hv_DocGetTableAtSelection(doc, 1, "'");
        if (cell)
            hv_IntsPush(&cells, (IntT)cell);
        return cells;
    }
    push_cells(doc, table, F_ApiGetInt(doc, table, FP_TblTopSelectedRow),
               F_ApiGetInt(doc, table, FP_TblBottomSelectedRow), F_ApiGetInt(doc, table, FP_TblLeftSelectedCol),
               F_ApiGetInt(doc, table, FP_TblRightSelectedCol), &cells);
    return cells;
}

F_IntsT hv_DocGetSelectedColumns(F_ObjHandleT doc, IntT wholeTables, IntT selection, IntT *tableCount)
{
    F_IntsT cells = hv_DocGetSelectedCells(doc, wholeTables, selection, tableCount);
    F_IntsT columns = {0, NULL};
    UIntT i;
    hv_IntsInit(&columns, 0, 0);
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    for (i = 0; i < cells.len; ++i) {
        IntT c = F_ApiGetInt(doc, (F_ObjHandleT)cells.val[i], FP_CellColumn) + 1;
        /* The first column again starts the next row. */
        if (i > 0 && c == columns.val[0])
            break;
        hv_IntsPush(&columns, c);
    }
    hv_IntsFree(&cells);
    return columns;
}
