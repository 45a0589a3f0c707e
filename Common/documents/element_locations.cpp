/*
 * element_locations.cpp -- element location modes and the selection.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_locations.h"

#include "Common/documents/element_tags.h"
#include "Common/documents/element_tests.h"
#include "Common/documents/graphics.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/tables.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"

// Builds an element location by value from its three parts.
static F_ElementLocT loc_of(F_ObjHandleT parent, F_ObjHandleT child, IntT offset)
{
    F_ElementLocT l;
    l.parentId = parent;
    l.childId = child;
    l.offset = offset;
    return l;
}

// True only when all three parts equal the given ones.
static IntT loc_is(const F_ElementLocT *l, F_ObjHandleT parent, F_ObjHandleT child, IntT offset)
{
    return l->parentId == parent && l->childId == child && l->offset == offset;
}

/* The builder with the element's untagged state read: only the children
 * and siblings a mode places itself by are read. */
static IntT build_range(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, IntT untagged, F_ElementRangeT *range)
{
    F_ObjHandleT parent, first;
    // Untagged text has no branch of its own, so beginning of branch falls back to before the
    // element and end of branch to after it.
    if (untagged && mode == hv_BEGINNING_OF_BRANCH)
        mode = hv_BEFORE_ELEMENT;
    else if (untagged && mode == hv_END_OF_BRANCH)
        mode = hv_AFTER_ELEMENT;
    switch (mode) {
    case hv_BEFORE_ELEMENT:
    case hv_AFTER_ELEMENT:
        parent = F_ApiGetId(doc, elem, FP_ParentElement);
        // A root has no place before or after it, so 0 is returned and range is left untouched.
        if (!parent)
            return 0;
        // After the element, the child is elem's next sibling, which is 0 when elem is last and so
        // marks the end of the parent.
        range->beg = loc_of(parent, mode == hv_BEFORE_ELEMENT ? elem : F_ApiGetId(doc, elem, FP_NextSiblingElement), 0);
        range->end = range->beg;
        break;
    case hv_BEGINNING_OF_BRANCH:
        range->beg = range->end = loc_of(elem, F_ApiGetId(doc, elem, FP_FirstChildElement), 0);
        break;
    case hv_END_OF_BRANCH:
        first = F_ApiGetId(doc, elem, FP_FirstChildElement);
        // A childId of 0 marks the end. The offset is hv_END_OF_CONTENT only for an element with
        // no children, so an empty element P gives (P, 0, hv_END_OF_CONTENT).
        range->beg = range->end = loc_of(elem, 0, first ? 0 : hv_END_OF_CONTENT);
        break;
    case hv_SELECT_ELEMENT:
    case hv_SELECT_CONTENTS:
        if (untagged) {
            // Untagged text is selected by converting its own text range to element locations.
            F_TextRangeT tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
            range->beg = F_ApiTextLocToElementLoc(doc, &tr.beg);
            range->end = F_ApiTextLocToElementLoc(doc, &tr.end);
        } else if (mode == hv_SELECT_ELEMENT) {
            parent = F_ApiGetId(doc, elem, FP_ParentElement);
            range->beg = loc_of(parent, elem, 0);
            range->end = loc_of(parent, F_ApiGetId(doc, elem, FP_NextSiblingElement), 0);
        } else {
            first = F_ApiGetId(doc, elem, FP_FirstChildElement);
            range->beg = loc_of(elem, first, 0);
            // The contents run from the first child to the end of the branch, and that end is
            // built the same way as for end of branch.
            range->end = loc_of(elem, 0, first ? 0 : hv_END_OF_CONTENT);
        }
        break;
    // Any other mode leaves range as the caller set it and still returns 1.
    default:
        break;
    }
    return 1;
}

IntT hv_ElemGetLocationRange(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, F_ElementRangeT *range)
{
    if (!doc || !elem || !range)
        return 0;
    return build_range(doc, elem, mode, hv_ElemIsUntagged(doc, elem), range);
}

void hv_ElemGetTextLocRange(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, F_TextRangeT *out)
{
    hv_ElemGetTextLocRangeAs(doc, elem, mode, doc && elem ? hv_ElemIsUntagged(doc, elem) : 0, out);
}

void hv_ElemGetTextLocRangeAs(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode, IntT untagged, F_TextRangeT *out)
{
    F_ElementRangeT range;
    // The zero range is what gets converted when nothing is built: no doc or elem, a root in
    // before or after mode, or a mode build_range does not handle.
    range.beg.parentId = range.beg.childId = 0;
    range.beg.offset = 0;
    range.end = range.beg;
    if (doc && elem)
        build_range(doc, elem, mode, untagged, &range);
    out->beg = F_ApiElementLocToTextLoc(doc, &range.beg);
    out->end = F_ApiElementLocToTextLoc(doc, &range.end);
}

/* A mode outside 1 to 6 builds nothing, so nothing is set. */
IntT hv_ElemSetLocation(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode)
{
    F_ElementRangeT range;
    IntT ok;
    if (!doc || !elem)
        return 0;
    ok = hv_ElemGetLocationRange(doc, elem, mode, &range);
    // The built range becomes the document's element selection, which the text and clipboard calls
    // in this file then act on.
    if (ok && mode >= hv_BEFORE_ELEMENT && mode <= hv_SELECT_CONTENTS)
        F_ApiSetElementRange(0, doc, FP_ElementSelection, &range);
    return ok;
}

void hv_ElemGetRange(F_ObjHandleT doc, F_ObjHandleT elem, F_ElementRangeT *range)
{
    // Unlike hv_ElemSelect, this accepts elem 0 or a root; for a root R the range is (0, R, 0) to
    // (0, 0, 0).
    F_ObjHandleT parent;
    if (!doc || !range)
        return;
    parent = F_ApiGetId(doc, elem, FP_ParentElement);
    range->beg = loc_of(parent, elem, 0);
    range->end = parent ? loc_of(parent, F_ApiGetId(doc, elem, FP_NextSiblingElement), 0) : loc_of(0, 0, 0);
}

// Sets the whole-element range whatever the element's tag state, and returns nothing.
void hv_ElemSelect(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ElementRangeT range;
    F_ObjHandleT parent;
    if (!doc || !elem)
        return;
    parent = F_ApiGetId(doc, elem, FP_ParentElement);
    range.beg = loc_of(parent, elem, 0);
    range.end = loc_of(parent, F_ApiGetId(doc, elem, FP_NextSiblingElement), 0);
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &range);
}

/* Adds text at the end of the text selection; 1 when FrameMaker took it.
 * where receives the selection it was added at; where->end becomes the
 * range of the text added. */
static IntT add_at_selection(F_ObjHandleT doc, ConStringT text, F_TextRangeT *where, F_TextRangeT *added)
{
    IntT kept;
    F_TextLocT after;
    *where = F_ApiGetTextRange(0, doc, FP_TextSelection);
    kept = hv_ApiErrnoClear();
    // The text goes in at the selection's end, so a range selection keeps its text and the new
    // text follows it; a null text is added as an empty string.
    after = F_ApiAddText(doc, &where->end, hv_StrOrEmpty(text));
    if (added) {
        added->beg = where->end;
        added->end = after;
    }
    // Success needs hv_ApiErrnoOk to accept FA_errno after the add, and the returned location must
    // name a non-zero object.
    return hv_ApiErrnoOk(kept) && after.objId != 0;
}

/* Takes text added by add_at_selection out again where the edit that
 * needed it could not be finished: from where it began to upTo, the
 * element place right after it (a text location there could name a place
 * past a marker or variable that follows). FA_errno keeps the edit's
 * failure. */
static void take_back_text(F_ObjHandleT doc, const F_TextLocT *from, F_ElementLocT upTo)
{
    IntT kept = hv_ApiErrnoClear();
    F_ElementRangeT range;
    F_TextLocT at = *from;
    range.beg = F_ApiTextLocToElementLoc(doc, &at);
    range.end = upTo;
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &range);
    F_ApiClear(doc, 0);
    hv_ApiErrnoRestore(kept);
}

/* Mode 6 writes the new text behind the old contents first and removes
 * the old contents only once the new text stands, so a refused insertion
 * loses nothing. The new text goes in at the end of the element's own
 * branch, after its last child: at the end of the contents' text it would
 * land inside the last child paragraph, which would then stay behind.
 * Where the old contents cannot be removed, the new text is taken out
 * again and the element reads as before (0). */
IntT hv_ElemInsertText(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT text, IntT mode)
{
    F_TextRangeT where, added;
    F_ElementRangeT old;
    F_ObjHandleT first, last, made;
    IntT untagged;
    // This fails without doc or elem, or for a root placed before or after.
    if (!hv_ElemSetLocation(doc, elem, mode))
        return 0;
    // Every mode but select contents just adds the text at the place selected here.
    if (mode != hv_SELECT_CONTENTS)
        return add_at_selection(doc, text, &where, NULL);
    untagged = hv_ElemIsUntagged(doc, elem);
    first = F_ApiGetId(doc, elem, FP_FirstChildElement);
    // old is the contents selection just made; it is kept so it can be cleared once the new text
    // stands.
    old = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    // A tagged element with no children has nothing to keep, so the text goes straight in.
    if (!untagged && !first)
        return add_at_selection(doc, text, &where, NULL);
    // A tagged element takes the text after its last child; untagged text keeps the contents
    // selection, and the text goes at its end.
    if (!untagged)
        hv_ElemSetLocation(doc, elem, hv_END_OF_BRANCH);
    // last is read before the insertion so that a child created by the new text can be told apart
    // from the old ones.
    last = F_ApiGetId(doc, elem, FP_LastChildElement);
    if (!add_at_selection(doc, text, &where, &added))
        return 0;
    /* A run of its own after the old children, or joined to a run of
     * text that ended them. */
    made = untagged ? 0 : F_ApiGetId(doc, elem, FP_LastChildElement);
    // With children A and B, new text that forms its own run T makes old end at (elem, T, 0). Text
    // that joined B's run, or any text in an untagged element, ends old where the insertion began.
    if (made && made != last)
        old.end = loc_of(elem, made, 0);
    else
        old.end = F_ApiTextLocToElementLoc(doc, &where.end);
    // An old range that begins where it ends has nothing to remove.
    if (!loc_is(&old.beg, old.end.parentId, old.end.childId, old.end.offset)) {
        F_ApiSetElementRange(0, doc, FP_ElementSelection, &old);
        if (F_ApiClear(doc, 0) != FE_Success) {
            // The added text runs from added.beg to the end of elem's branch, where it was put.
            take_back_text(doc, &added.beg, loc_of(elem, 0, 0));
            return 0;
        }
    }
    return 1;
}

// Only the start of the built range is used, so a select mode places the new element where the
// selection would begin; an unknown tag creates nothing and gives 0.
F_ObjHandleT hv_ElemInsertNew(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT mode)
{
    F_ElementRangeT range;
    F_ObjHandleT def;
    if (!doc || !elem)
        return 0;
    // Preset to (elem, 0, 0) so that a mode build_range does not handle still gives a place.
    range.beg = loc_of(elem, 0, 0);
    range.end = range.beg;
    if (!hv_ElemGetLocationRange(doc, elem, mode, &range))
        return 0;
    def = F_ApiGetNamedObject(doc, FO_ElementDef, tag);
    if (!def)
        return 0;
    /* The place is an element location: FrameMaker's call for that is
     * F_ApiNewElementInHierarchy (F_ApiNewElement takes a text location). */
    return F_ApiNewElementInHierarchy(doc, def, &range.beg);
}

// Once hv_CheckDocElem accepts doc and elem, the new element becomes elem's next sibling.
F_ObjHandleT hv_ElemInsertNewAfter(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag)
{
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    return hv_ElemInsertNew(doc, elem, tag, hv_AFTER_ELEMENT);
}

IntT hv_ElemRetag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag)
{
    F_ObjHandleT def;
    IntT kept;
    if (!doc || !elem)
        return 0;
    def = F_ApiGetNamedObject(doc, FO_ElementDef, tag);
    if (!def)
        return 0;
    // The result judges only FA_errno from setting the definition; an unknown tag gives 0 without
    // touching FA_errno.
    kept = hv_ApiErrnoClear();
    F_ApiSetId(doc, elem, FP_ElementDef, def);
    return hv_ApiErrnoOk(kept);
}

// Collapses the selection to the place before the child 'before' in parent (0 means the end) and
// pastes the clipboard there. Callers judge FA_errno, not the result.
static IntT paste_at(F_ObjHandleT doc, F_ObjHandleT parent, F_ObjHandleT before)
{
    F_ElementRangeT at;
    at.beg = loc_of(parent, before, 0);
    at.end = at.beg;
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &at);
    return F_ApiPaste(doc, 0);
}

/* The neighbour is copied and pasted on the other side first, and only
 * then is the one left behind cut: a paste FrameMaker refuses changes
 * nothing, and a cut it refuses takes the pasted copy out again, so that
 * nothing is lost between the two. */
IntT hv_ElemMoveUpDown(F_ObjHandleT doc, F_ObjHandleT elem, IntT direction)
{
    // Direction 1 moves elem up past its previous sibling, and any other value moves it down past
    // its next one. With children A, B, C, moving C up pastes a copy B' at the end (A, B, C, B')
    // and cuts B, leaving A, C, B'. Returns 0 when moved, otherwise an error code.
    F_ObjHandleT parent, neighbour, x, copy;
    IntT type, failed;
    hv_ApiErrnoClear();
    if (!doc)
        return hv_ERR_NO_DOC;
    if (!elem)
        return hv_ERR_NO_ELEMENT;
    parent = F_ApiGetId(doc, elem, FP_ParentElement);
    if (!parent)
        return hv_ERR_NO_VALUE;
    neighbour = F_ApiGetId(doc, elem, direction == 1 ? FP_PrevSiblingElement : FP_NextSiblingElement);
    if (!neighbour)
        return hv_ERR_NO_VALUE;
    type = F_ApiGetInt(doc, elem, FP_ElementType);
    // Table titles, headings, bodies, footings and cells are refused; rows and other elements can
    // move.
    if (type == FV_FO_TBL_TITLE || type == FV_FO_TBL_HEADING || type == FV_FO_TBL_BODY ||
        type == FV_FO_TBL_FOOTING || type == FV_FO_TBL_CELL)
        return hv_ERR_NO_VALUE;
    hv_ElemSelect(doc, neighbour);
    F_ApiCopy(doc, 0);
    if (!hv_ApiErrnoOk(0))
        return hv_ERR_NO_VALUE;
    // x is the sibling the copy goes before: elem's next sibling when moving up (0 at the end of
    // the parent), or elem itself when moving down.
    x = direction == 1 ? F_ApiGetId(doc, elem, FP_NextSiblingElement) : elem;
    paste_at(doc, parent, x);
    if (!hv_ApiErrnoOk(0))
        return hv_ERR_NO_VALUE;
    // The copy stands right before x, or last in the parent when x is 0.
    copy = x ? F_ApiGetId(doc, x, FP_PrevSiblingElement) : F_ApiGetId(doc, parent, FP_LastChildElement);
    hv_ElemSelect(doc, neighbour);
    F_ApiCut(doc, 2);
    if (hv_ApiErrnoOk(0))
        return 0;
    // The cut's failure is kept so that FA_errno still reports it after the copy is deleted.
    failed = hv_ApiErrnoClear();
    F_ApiDelete(doc, copy);
    // If the copy cannot be removed either, the neighbour stands twice, and the error says the
    // move was not undone.
    if (!hv_ApiErrnoOk(0))
        return hv_ERR_MOVE_NOT_UNDONE;
    hv_ApiErrnoRestore(failed);
    return hv_ERR_NO_VALUE;
}

IntT hv_ElemCopyToClipboard(F_ObjHandleT doc, F_ObjHandleT elem)
{
    hv_ElemSetLocation(doc, elem, hv_SELECT_ELEMENT);
    return F_ApiCopy(doc, 0);
}

void hv_ElemClearContents(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return;
    }
    if (!elem) {
        hv_LastError = hv_ERR_NO_ELEMENT;
        return;
    }
    hv_ElemSetLocation(doc, elem, hv_SELECT_CONTENTS);
    F_ApiClear(doc, 2);
}

/* The new text goes in before the element first; the element is deleted
 * only once its text stands, so a refused insertion keeps the element
 * (and reports 201). */
void hv_ElemConvertToText(F_ObjHandleT doc, F_ObjHandleT elem)
{
    IntT type;
    F_ObjHandleT obj;
    StringT text = NULL;
    F_TextRangeT where, added;
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return;
    }
    // Only system variables, cross-references and markers convert. A marker gives its marker text,
    // and the others give the text of their range, joined.
    type = elem ? F_ApiGetInt(doc, elem, FP_ElementType) : 0;
    if (!elem || (type != FV_FO_SYS_VAR && type != FV_FO_XREF && type != FV_FO_MARKER)) {
        hv_LastError = hv_ERR_NO_ELEMENT;
        return;
    }
    obj = F_ApiGetId(doc, elem, FP_Object);
    if (type == FV_FO_MARKER) {
        text = F_ApiGetString(doc, obj, FP_MarkerText);
    } else {
        F_TextRangeT tr = F_ApiGetTextRange(doc, obj, FP_TextRange);
        if (tr.beg.objId) {
            F_TextItemsT items = F_ApiGetTextForRange(doc, &tr, FTI_String);
            text = hv_TextItemsJoin(&items, 0, 0);
            F_ApiDeallocateTextItems(&items);
        }
    }
    // An objId of 0 marks that no text was added, so nothing is taken back later.
    added.beg.objId = 0;
    // Empty text skips the insertion, and the element is only deleted.
    if (!hv_StrIsEmpty(text)) {
        if (!hv_ElemSetLocation(doc, elem, hv_BEFORE_ELEMENT) || !add_at_selection(doc, text, &where, &added)) {
            hv_LastError = hv_ERR_NO_ELEMENT;
            hv_StrFree(&text);
            return;
        }
    }
    hv_ElemSelect(doc, elem);
    // On a failed deletion the clearing runs up to (parent, elem, 0), the place just before elem,
    // so the element itself is never in the cleared range.
    if (!hv_ApiDelete(doc, elem)) {
        /* The element stays: the text put before it goes again, so it
         * never stands twice. */
        if (added.beg.objId)
            take_back_text(doc, &added.beg, loc_of(F_ApiGetId(doc, elem, FP_ParentElement), elem, 0));
        hv_LastError = hv_ERR_NO_ELEMENT;
    }
    hv_StrFree(&text);
}

// With a document and graphic set, the selected graphic and its enclosing frames are climbed, up
// to 1001 levels, for the first one with an element. Failing that, the element selection answers:
// the beg child when the beg and end children differ, so (P, A, 0) to (P, B, 0) gives A; with mode
// 1 and one parent, the parent; otherwise 0.
F_ObjHandleT hv_ElemGetSelected(F_ObjHandleT docOrBook, IntT mode, IntT graphic)
{
    F_ElementRangeT sel;
    hv_LastError = 0;
    if (!docOrBook) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    if (hv_KIND_OF(docOrBook) == hv_KIND_DOC && graphic) {
        F_ObjHandleT obj = F_ApiGetId(0, docOrBook, FP_FirstSelectedGraphicInDoc);
        IntT n;
        for (n = 0; obj && n < 1001; ++n) {
            F_ObjHandleT e = F_ApiGetId(docOrBook, obj, FP_Element);
            if (e)
                return e;
            obj = F_ApiGetId(docOrBook, obj, FP_FrameParent);
        }
    }
    sel = F_ApiGetElementRange(0, docOrBook, FP_ElementSelection);
    if (sel.beg.childId != sel.end.childId)
        return sel.beg.childId;
    if (mode == 1 && sel.beg.parentId == sel.end.parentId)
        return sel.beg.parentId;
    return 0;
}

F_IntsT hv_ElemsGetSelected(F_ObjHandleT doc, IntT mode, IntT graphic)
{
    F_IntsT out = {0, NULL};
    F_ElementRangeT sel;
    F_ObjHandleT table, e;
    hv_IntsInit(&out, 0, 0);
    sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    // An all-zero element selection with a selected table means cells are selected, and each
    // cell's element is listed.
    if (!sel.beg.parentId && !sel.end.parentId && !sel.beg.childId && !sel.end.childId &&
        (table = F_ApiGetId(0, doc, FP_SelectedTbl)) != 0) {
        F_IntsT cells = hv_TblGetSelectedCells(doc, table);
        UIntT i;
        for (i = 0; i < cells.len; ++i)
            hv_IntsPush(&out, (IntT)F_ApiGetId(doc, (F_ObjHandleT)cells.val[i], FP_Element));
        hv_IntsFree(&cells);
        return out;
    }
    // With no parent at either end, the single-element answer is used, and only when one was
    // found.
    if (!sel.beg.parentId && !sel.end.parentId) {
        e = hv_ElemGetSelected(doc, mode, graphic);
        if (e)
            hv_IntsPush(&out, (IntT)e);
        return out;
    }
    // A selection at one place names its parent.
    if (sel.beg.parentId == sel.end.parentId && sel.beg.childId == sel.end.childId) {
        hv_IntsPush(&out, (IntT)sel.beg.parentId);
        return out;
    }
    // Lists the siblings from the beg child up to, but not including, the end child: (P, A, 0) to
    // (P, C, 0) lists A and B.
    for (e = sel.beg.childId; e && e != sel.end.childId; e = F_ApiGetId(doc, e, FP_NextSiblingElement))
        hv_IntsPush(&out, (IntT)e);
    return out;
}

// Answers only when the selection spans exactly one whole element: both offsets 0, both ends in
// its parent, and the end at its next sibling. A negative elemType accepts any type, and untagged
// text passes only with untaggedAllowed.
F_ObjHandleT hv_ElemGetSelectedSingle(F_ObjHandleT doc, IntT elemType, IntT untaggedAllowed)
{
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    F_ObjHandleT cand = sel.beg.childId, parent;
    if (!cand || sel.beg.offset != 0 || sel.end.offset != 0)
        return 0;
    parent = F_ApiGetId(doc, cand, FP_ParentElement);
    if (sel.beg.parentId != parent || sel.end.parentId != parent ||
        sel.end.childId != F_ApiGetId(doc, cand, FP_NextSiblingElement))
        return 0;
    if (!untaggedAllowed && hv_ElemIsUntagged(doc, cand))
        return 0;
    if (elemType >= 0 && F_ApiGetInt(doc, cand, FP_ElementType) != elemType)
        return 0;
    return cand;
}

// The first open document that is in front wins. *doc is set to it, or to 0 when none is in front,
// and its selection is read with mode 0 and graphics on.
F_ObjHandleT hv_FrontDocGetSelectedElem(F_ObjHandleT *doc)
{
    F_ObjHandleT d;
    for (d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession)) {
        if (F_ApiGetInt(0, d, FP_IsInFront)) {
            if (doc)
                *doc = d;
            return hv_ElemGetSelected(d, 0, 1);
        }
    }
    if (doc)
        *doc = 0;
    return 0;
}

// Compares the current selection with each mode's shape in the order below; the first match wins,
// and 0 means none matched. With parent P and children A, B, the selection (P, A, 0) to (P, B, 0)
// reads as hv_SELECT_ELEMENT for A.
IntT hv_ElemGetSelectionLocation(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ElementRangeT sel;
    F_ObjHandleT p, n, f;
    if (!doc || !elem)
        return 0;
    sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    p = F_ApiGetId(doc, elem, FP_ParentElement);
    n = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    f = F_ApiGetId(doc, elem, FP_FirstChildElement);
    if (loc_is(&sel.beg, p, elem, 0) && loc_is(&sel.end, p, n, 0))
        return hv_SELECT_ELEMENT;
    if (!n && sel.beg.parentId == elem && sel.beg.childId == 0 && sel.end.parentId == elem && sel.end.childId == 0)
        return hv_SELECT_CONTENTS;
    if (sel.beg.parentId == elem && sel.end.parentId == elem && sel.beg.childId == f && sel.end.childId == 0)
        return hv_SELECT_CONTENTS;
    if (loc_is(&sel.beg, elem, f, 0) && loc_is(&sel.end, elem, f, 0))
        return hv_BEGINNING_OF_BRANCH;
    if (loc_is(&sel.beg, p, elem, 0) && loc_is(&sel.end, p, elem, 0))
        return hv_BEFORE_ELEMENT;
    if (loc_is(&sel.beg, p, n, 0) && loc_is(&sel.end, p, n, 0))
        return hv_AFTER_ELEMENT;
    return 0;
}

IntT hv_DocGetSelectionKind(F_ObjHandleT doc)
{
    // The tests run in this order: no selection, one place, one whole element, a range touching
    // untagged text at either end, then any other element range.
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    F_ObjHandleT b = sel.beg.childId, e = sel.end.childId;
    if (!sel.beg.parentId && !sel.end.parentId && !b && !e)
        return hv_SEL_NONE;
    // At one place, equal offsets make an insertion point and different offsets make text within
    // it.
    if (sel.beg.parentId == sel.end.parentId && b == e)
        return sel.beg.offset == sel.end.offset ? hv_SEL_INSERTION_POINT : hv_SEL_TEXT;
    if (sel.beg.parentId == sel.end.parentId && b && e == F_ApiGetId(doc, b, FP_NextSiblingElement) &&
        sel.beg.offset == 0 && sel.end.offset == 0)
        return hv_SEL_ONE_ELEMENT;
    if ((b && hv_ElemIsUntagged(doc, b)) || (e && hv_ElemIsUntagged(doc, e)))
        return hv_SEL_AT_TEXT;
    return hv_SEL_ELEMENTS;
}

F_ElementRangeT *hv_ElemRangeCopy(F_ElementRangeT *dest, const F_ElementRangeT *src)
{
    dest->beg = src->beg;
    dest->end = src->end;
    return dest;
}

F_ElementRangeT *hv_ElemRangeAssign(F_ElementRangeT *dest, const F_ElementRangeT *src)
{
    return hv_ElemRangeCopy(dest, src);
}

IntT hv_ElemRangeEquals(const F_ElementRangeT *range, const F_ElementRangeT *other)
{
    return range->beg.parentId == other->beg.parentId && range->beg.childId == other->beg.childId &&
           range->beg.offset == other->beg.offset && range->end.parentId == other->end.parentId &&
           range->end.childId == other->end.childId && range->end.offset == other->end.offset;
}

IntT hv_ElemRangeIsSame(const F_ElementRangeT *range, const F_ElementRangeT *other)
{
    return hv_ElemRangeEquals(range, other);
}

F_ElementRangeT *hv_ElemRangeClear(F_ElementRangeT *range)
{
    // Clears to the zero range, the state hv_DocGetSelectionKind reads as no selection.
    range->beg = loc_of(0, 0, 0);
    range->end = range->beg;
    return range;
}

// Activates the document and brings obj into view. A flow is shown through its first text frame. A
// paragraph is shown by going to its page, scrolling to it and selecting its text. An element is
// selected, a paragraph is found for it, and the view goes to that paragraph's page and scrolls to
// it. Other kinds scroll to the current text selection.
void hv_DocShowObject(F_ObjHandleT doc, F_ObjHandleT obj)
{
    IntT kind = hv_KIND_OF(obj);
    F_ObjHandleT pgf = 0, e, frame, parent, page, current;
    F_TextRangeT tsel;
    IntT descended = 1;
    if (!doc || !obj)
        return;
    hv_DocActivate(doc);
    if (kind == hv_KIND_FLOW) {
        hv_GraphicShow(doc, F_ApiGetId(doc, obj, FP_FirstTextFrameInFlow), 0);
        return;
    }
    // For kinds other than flows, the current text selection is where to scroll unless a paragraph
    // is found.
    tsel = F_ApiGetTextRange(0, doc, FP_TextSelection);
    if (kind == FO_Pgf) {
        pgf = obj;
    } else if (kind == hv_KIND_ELEMENT) {
        IntT type;
        hv_ElemSetLocation(doc, obj, hv_SELECT_ELEMENT);
        // Re-read after selecting the element, so tsel.beg.objId names the text object where the
        // element begins.
        tsel = F_ApiGetTextRange(0, doc, FP_TextSelection);
        e = obj;
        type = F_ApiGetInt(doc, e, FP_ElementType);
        // Table headings, bodies and footings descend to their first row, and rows descend to
        // their first cell, whose first paragraph is shown. An empty part leaves descended at 0.
        if (type == FV_FO_TBL_HEADING || type == FV_FO_TBL_BODY || type == FV_FO_TBL_FOOTING) {
            e = F_ApiGetId(doc, e, FP_FirstChildElement);
            type = e ? F_ApiGetInt(doc, e, FP_ElementType) : 0;
        }
        if (e && type == FV_FO_TBL_ROW) {
            e = F_ApiGetId(doc, e, FP_FirstChildElement);
            type = e ? F_ApiGetInt(doc, e, FP_ElementType) : 0;
        }
        if (!e)
            descended = 0;
        else if (type == FV_FO_TBL_CELL)
            pgf = F_ApiGetId(doc, F_ApiGetId(doc, e, FP_Object), FP_FirstPgf);
        else
            pgf = tsel.beg.objId;
    }
    if (pgf) {
        F_TextRangeT at;
        frame = F_ApiGetId(doc, pgf, FP_InTextFrame);
        // Climbs to the outermost frame, whose page is where the paragraph lies.
        while (frame && (parent = F_ApiGetId(doc, frame, FP_FrameParent)) != 0)
            frame = parent;
        page = frame ? F_ApiGetId(doc, frame, FP_PageFramePage) : 0;
        current = F_ApiGetId(0, doc, FP_CurrentPage);
        // The current page is changed only when its kind differs from that of the paragraph's
        // page.
        if (page && hv_KIND_OF(page) != hv_KIND_OF(current))
            F_ApiSetId(0, doc, FP_CurrentPage, page);
        at.beg.objId = at.end.objId = pgf;
        at.beg.offset = at.end.offset = 0;
        F_ApiScrollToText(doc, &at);
    } else {
        F_ApiScrollToText(doc, &tsel);
    }
    // The element is selected again once the view has moved; for an empty table part this is
    // skipped, and the selection made earlier stays.
    if (kind == hv_KIND_ELEMENT && descended) {
        hv_ElemSetLocation(doc, obj, hv_SELECT_ELEMENT);
    } else if (kind == FO_Pgf) {
        F_TextRangeT all;
        all.beg.objId = all.end.objId = obj;
        all.beg.offset = 0;
        // A paragraph gets all its text selected, from offset 0 to hv_END_OF_CONTENT.
        all.end.offset = hv_END_OF_CONTENT;
        F_ApiSetTextRange(0, doc, FP_TextSelection, &all);
    }
}
