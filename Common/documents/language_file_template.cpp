/*
 * language_file_template.cpp -- making and keeping language files from the
 * shipped template (see language_file_template.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/language_file_template.h"

#include "Common/documents/open_save_close.h"
#include "Common/documents/paragraphs.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/tables.h"
#include "Common/documents/text_formats.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"

F_ObjHandleT hv_TranslationOpenTemplate(void)
{
    F_ObjHandleT doc, wasOpen;
    StringT folder, path;
    if (!hv_TranslationOn)
        return 0;
    folder = F_ApiClientDir();
    // The backslash is added only when the folder lacks one, so a folder given as "C:\Plugins" or
    // as "C:\Plugins\" both end in "\HV_TranslationFileTemplate.fm"; hv_StrOrEmpty keeps a null
    // folder from reaching the format.
    path = hv_StrPrintNew("%s%s%s", hv_StrOrEmpty(folder), hv_StrEndsWith(folder, "\\", 1) ? "" : "\\",
                         hv_LANGUAGE_TEMPLATE_FILE);
    F_ApiDeallocateString(&folder);
    // Looked up before the open so that the failure path below can tell a document the user
    // already had open from one this call opened.
    wasOpen = hv_DocFindByFile(path);
    doc = hv_DocOpenPlain(path, hv_OPEN_SHOWN);
    if (!doc) {
        F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE,
                  "The plugin was unable to locate the template for language translation files at:\n\n%s\n\nMake sure that this file exists and is not corrupt. This action will abort.",
                  path);
    } else if (!hv_TranslationHasTemplate(doc)) {
        F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE,
                  "The plugin was unable to locate the necessary components in its language template  file. The file may have been manually altered. You may need to restore the original file from your  installation package. The file should be named:\n\n%s\n\n...and stored in the installation  area. This action will abort.",
                  hv_LANGUAGE_TEMPLATE_FILE);
        /* A file the user had open stays open; one opened here goes. */
        if (doc != wasOpen)
            hv_DocClose(doc, 0);
        // Cleared even when the document stays open, so the caller sees the failure and finds the
        // reason in hv_MsgBuffer.
        doc = 0;
    }
    // The path is freed only after the first message has been printed with it.
    hv_StrFree(&path);
    return doc;
}

IntT hv_TranslationHasTemplate(F_ObjHandleT doc)
{
    if (!hv_TranslationOn || !doc)
        return 0;
    return hv_TblFind(doc, "", hv_LANGUAGE_TEMPLATE_FORMAT, 1) != 0;
}

/* Selects the sibling elements from first through last and copies them. */
static IntT copy_siblings(F_ObjHandleT doc, F_ObjHandleT first, F_ObjHandleT last)
{
    F_ElementRangeT range;
    // Both ends share the parent of first, and the end sits at the sibling after last, so the
    // range takes in last itself.
    range.beg.parentId = range.end.parentId = F_ApiGetId(doc, first, FP_ParentElement);
    range.beg.childId = first;
    range.end.childId = F_ApiGetId(doc, last, FP_NextSiblingElement);
    range.beg.offset = range.end.offset = 0;
    F_ApiSetElementRange(FV_SessionId, doc, FP_ElementSelection, &range);
    // The error state is cleared first so that only an error raised by this copy makes the result
    // 0.
    hv_ApiErrnoClear();
    return F_ApiCopy(doc, 0) == FE_Success && hv_ApiErrnoOk(0);
}

/* Pastes the clipboard right after the element. */
static IntT paste_after(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ElementRangeT at;
    at.beg.parentId = F_ApiGetId(doc, elem, FP_ParentElement);
    // An empty range at the next sibling under the same parent is the insertion point right after
    // elem.
    at.beg.childId = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    at.beg.offset = 0;
    at.end = at.beg;
    F_ApiSetElementRange(FV_SessionId, doc, FP_ElementSelection, &at);
    hv_ApiErrnoClear();
    return F_ApiPaste(doc, 0) == FE_Success && hv_ApiErrnoOk(0);
}

/* Tables are found by their titles' first 100 bytes, so a longer name
 * could never be found again: each use would add one more table. */
static IntT name_fits(ConStringT name)
{
    // Null, empty and over-long names all give 0.
    return !hv_StrIsEmpty(name) && F_StrLen(name) <= hv_TBL_TITLE_MAX_BYTES;
}

F_ObjHandleT hv_TranslationCopyTemplateTable(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT name)
{
    F_ObjHandleT table, tableElem, anchorElem, first, after, next, copy, newTable;
    if (!hv_TranslationOn || !doc || !name_fits(name))
        return 0;
    table = hv_TblFind(doc, hv_LANGUAGE_TEMPLATE_TITLE, "", 0);
    tableElem = table ? F_ApiGetId(doc, table, FP_Element) : 0;
    if (!tableElem)
        return 0;
    /* The anchoring paragraph goes with its table when it is the
     * paragraph element right before it. */
    anchorElem = F_ApiGetId(doc, F_ApiGetTextLoc(doc, table, FP_TextLoc).objId, FP_Element);
    // The anchoring paragraph is copied only when it is the element directly before the table;
    // otherwise the table is copied alone.
    first = anchorElem && F_ApiGetId(doc, anchorElem, FP_NextSiblingElement) == tableElem ? anchorElem : tableElem;

    if (!pgf)
        pgf = hv_FlowGetLastPgf(doc, "", 0);
    after = pgf ? F_ApiGetId(doc, pgf, FP_Element) : 0;
    if (!after)
        return 0;
    /* Tables the paragraph anchors stay with it, before the copy. */
    while ((next = F_ApiGetId(doc, after, FP_NextSiblingElement)) != 0 && F_ApiGetInt(doc, next, FP_ElementType) == FV_FO_TBL)
        after = next;

    if (!copy_siblings(doc, first, tableElem) || !paste_after(doc, after))
        return 0;
    // The pasted elements begin right after "after"; when the paragraph was copied too, the table
    // is the second of them.
    copy = F_ApiGetId(doc, after, FP_NextSiblingElement);
    if (copy && first != tableElem)
        copy = F_ApiGetId(doc, copy, FP_NextSiblingElement);
    newTable = copy ? F_ApiGetId(doc, copy, FP_Object) : 0;
    if (!newTable)
        return 0;
    // The title is shown and filled with the name, which is how hv_TblFind finds this table by
    // name later.
    F_ApiSetInt(doc, newTable, FP_TblTitlePosition, 1);
    hv_PgfReplaceText(doc, F_ApiGetId(doc, newTable, FP_FirstPgf), name, 0);
    return F_ApiGetTextLoc(doc, newTable, FP_TextLoc).objId;
}

F_ObjHandleT hv_TranslationAddRows(F_ObjHandleT doc, F_ObjHandleT table, ConStringT name, const F_StringsT *texts)
{
    F_ObjHandleT templateRow = 0;
    IntT added = 0;
    if (!hv_TranslationOn || !doc)
        return 0;
    // The name is checked only when the table must be found or copied, so a given table works with
    // any name.
    if (!table && !name_fits(name))
        return 0;
    if (!table)
        table = hv_TblFind(doc, name, "", 0);
    if (!table) {
        table = hv_TblFindByAnchorPgf(doc, hv_TranslationCopyTemplateTable(doc, 0, name));
        // Row 1 of a fresh copy is the template's empty body row, kept aside for removal.
        templateRow = table ? hv_TblGetNthRow(doc, table, 1, FV_ROW_BODY) : 0;
    }
    if (!table)
        return 0;
    for (UIntT i = 0; texts && i < texts->len; ++i) {
        F_ObjHandleT row;
        // Texts already in column 1 are skipped, including rows added earlier in this loop, so a
        // text repeated in the list gets a single row.
        if (hv_StrIsEmpty(texts->val[i]) || hv_TblFindRow(doc, table, 1, texts->val[i], 0, FV_ROW_BODY))
            continue;
        row = hv_TblAddRows(doc, table, 0, 1);
        // The first failed add stops the loop; rows added before it stay.
        if (!row)
            break;
        hv_CellSetText(doc, table, F_ApiGetId(doc, row, FP_FirstCellInRow), 0, 0, texts->val[i], 0);
        ++added;
    }
    // Deleting the template row only after an add means a copied table always keeps at least one
    // body row. For example, texts {"", "Open"} on a new copy skip "", add "Open", then drop the
    // empty row.
    if (templateRow && added)
        F_ApiDeleteRows(doc, table, templateRow, 1);
    return table;
}

IntT hv_TranslationMarkUnused(F_ObjHandleT doc, F_ObjHandleT table, const F_StringsT *texts, IntT mark)
{
    IntT count = 0;
    if (!hv_TranslationOn || !doc || !table)
        return 0;
    for (F_ObjHandleT row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
        StringT text;
        // Heading and footing rows are never counted or marked.
        if (F_ApiGetInt(doc, row, FP_RowType) != FV_ROW_BODY)
            continue;
        text = hv_CellGetText(doc, row, 1, 0, 0, 0);
        // With no list, every body row counts as unused.
        if (!texts || hv_StringsFind(texts, text, 0) < 0) {
            ++count;
            if (mark)
                hv_PgfApplyCharFmt(doc, F_ApiGetId(doc, F_ApiGetId(doc, row, FP_FirstCellInRow), FP_FirstPgf),
                                   hv_LANGUAGE_UNUSED_FORMAT);
        }
        // The cell text is freed on every pass, whether or not the row was counted.
        hv_StrFree(&text);
    }
    return count;
}
