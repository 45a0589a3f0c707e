/*
 * attributes.cpp -- attribute helpers (see attributes.h).
 */
#include "Common/documents/attributes.h"


#include <cstdlib>
#include <cstring>

#include "Common/documents/element_tags.h"
#include "Common/documents/element_tests.h"
#include "Common/documents/element_text.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/system/arithmetic.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

/* ---- An element's attributes through FrameMaker ------------------------ */

static IntT find_attr(const F_AttributesT *attrs, ConStringT name, IntT last, IntT exact)
{
    // Gives the index of the first match, or of the last one when last is non-zero, and -1 when
    // none. With exact the names go through hv_StrEquals; otherwise F_StrICmp ignores case, with a
    // NULL name read as empty. Example: names A, b, A searched for A give 2 with last 1 and 0 with
    // last 0.
    IntT found = -1;
    UIntT i;
    // A NULL val array ends the loop at once, so a list whose len is set but whose array is not
    // reads as empty.
    for (i = 0; attrs->val && i < attrs->len; ++i) {
        if (exact ? hv_StrEquals(attrs->val[i].name, name) : F_StrICmp(attrs->val[i].name, hv_StrOrEmpty(name)) == 0) {
            found = (IntT)i;
            if (!last)
                break;
        }
    }
    return found;
}

// Fetches the element's attributes, searches them for the LAST matching name and deallocates the
// list before returning; the index only has meaning against a later fetch of the same element.
static IntT attr_index_of(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT exact)
{
    F_AttributesT attrs;
    IntT at;
    // hv_CheckDocElem turns away a missing document or element, and -1 follows without any fetch.
    if (!hv_CheckDocElem(doc, elem))
        return -1;
    attrs = F_ApiGetAttributes(doc, elem);
    at = find_attr(&attrs, name, 1, exact);
    F_ApiDeallocateAttributes(&attrs);
    return at;
}

// Case-sensitive form. With repeated names the last index wins, unlike hv_AttrsIndexOf on
// in-memory lists, which returns the first.
IntT hv_AttrIndexOf(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name)
{
    return attr_index_of(doc, elem, name, 1);
}

// Same search, with case ignored.
IntT hv_AttrIndexOfNoCase(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name)
{
    return attr_index_of(doc, elem, name, 0);
}

// Returns a new copy of the first value, or of the empty string when the attribute has none; later
// values are dropped and the caller frees the copy.
static StringT first_value(const F_AttributeT *a)
{
    return hv_StrCopy(a->values.len > 0 && a->values.val ? a->values.val[0] : "");
}

// On every failure *out still receives an allocated copy of hv_ERROR_STRING and -1 comes back, so
// callers free *out on both paths. On success the return is the attribute's index.
IntT hv_AttrGetValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, StringT *out)
{
    F_AttributesT attrs;
    IntT at;
    if (!doc || !elem) {
        *out = hv_StrCopy(hv_ERROR_STRING);
        return -1;
    }
    // The index comes from one fetch and is applied to a second one; the bounds check below keeps
    // it inside the second list.
    at = hv_AttrIndexOf(doc, elem, name);
    attrs = F_ApiGetAttributes(doc, elem);
    if (at < 0 || (UIntT)at >= attrs.len) {
        F_ApiDeallocateAttributes(&attrs);
        *out = hv_StrCopy(hv_ERROR_STRING);
        return -1;
    }
    *out = first_value(&attrs.val[at]);
    F_ApiDeallocateAttributes(&attrs);
    return at;
}

// Reads by position. Success gives 1 and the first value; a NULL handle or a negative or
// past-the-end index gives 0, with *out set to an allocated empty string, so *out always needs
// freeing.
IntT hv_AttrGetValueAt(F_ObjHandleT doc, F_ObjHandleT elem, IntT index, StringT *out)
{
    F_AttributesT attrs;
    if (!doc || !elem || index < 0) {
        *out = hv_StrCopy("");
        return 0;
    }
    attrs = F_ApiGetAttributes(doc, elem);
    if ((UIntT)index >= attrs.len) {
        F_ApiDeallocateAttributes(&attrs);
        *out = hv_StrCopy("");
        return 0;
    }
    *out = first_value(&attrs.val[index]);
    F_ApiDeallocateAttributes(&attrs);
    return 1;
}

/* The element's attribute definitions (empty for untagged text). */
static F_AttributeDefsT defs_of(F_ObjHandleT doc, F_ObjHandleT elem)
{
    // Callers index the result by the same position as the element's attribute list, for example
    // defs.val[at] with at taken from the attributes.
    F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElementDef);
    F_AttributeDefsT none = {0, NULL};
    return def ? F_ApiGetAttributeDefs(doc, def) : none;
}

/* A new list of the values, or with split of their pieces between
 * blanks. Built in one allocation (a list grown an item at a time costs
 * time with the square of its length where each growth copies), and
 * never NULL-valued, as the list operations expect of an empty list. */
static F_StringsT copy_values(const F_StringsT *values, IntT split)
{
    F_StringsT out = {0, NULL};
    F_StringsT *pieces;
    // n counts the source values; a NULL array counts as none.
    UIntT n = values && values->val ? values->len : 0, total = 0, i, k, at = 0;
    // No values gives an initialized empty list rather than the zeroed struct.
    if (n == 0) {
        hv_StringsInit(&out, 0, 0);
        return out;
    }
    // Without splitting a plain copy is enough.
    if (!split)
        return hv_StringsCopy(values);
    // pieces holds one split result per value, so the total is known before the single output
    // allocation.
    pieces = (F_StringsT *)F_Calloc(n, sizeof(F_StringsT), NO_DSE);
    // Without the scratch array an empty list comes back, never a partial one.
    if (!pieces) {
        hv_StringsInit(&out, 0, 0);
        return out;
    }
    // Example: values "a b" and "c" split into 2 and 1 pieces, so total becomes 3.
    for (i = 0; i < n; ++i) {
        hv_StrSplit(values->val[i], " ", &pieces[i]);
        total += pieces[i].len;
    }
    // The result is sized for total entries; the copy loop is also bounded by out.len, so it never
    // writes past the list it actually got.
    hv_StringsInit(&out, (IntT)total, 0);
    for (i = 0; i < n; ++i) {
        /* The pieces move into the result; their arrays go. */
        for (k = 0; k < pieces[i].len && at < out.len; ++k)
            out.val[at++] = pieces[i].val[k];
        // With a full-size result every piece string now belongs to out, so only the piece array
        // itself is freed.
        if (out.len == total)
            F_Free(pieces[i].val);
        else
            hv_StringsFree(&pieces[i]);
    }
    F_Free(pieces);
    return out;
}

// Always returns an initialized list that the caller frees, empty for a missing handle or
// attribute. index >= 0 picks by position; otherwise the name is looked up (last exact match).
// With defaults equal to 1 an attribute without values reads its definition's default values
// instead; split breaks each value at blanks.
F_StringsT hv_AttrGetValues(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, IntT split,
                            IntT defaults)
{
    F_StringsT out = {0, NULL};
    F_AttributesT attrs;
    const F_StringsT *values;
    F_AttributeDefsT defs = {0, NULL};
    IntT at;
    // out is initialized first so each early return hands back a usable empty list.
    hv_StringsInit(&out, 0, 0);
    if (!doc || !elem)
        return out;
    at = index >= 0 ? index : hv_AttrIndexOf(doc, elem, name);
    attrs = F_ApiGetAttributes(doc, elem);
    if (at < 0 || (UIntT)at >= attrs.len) {
        F_ApiDeallocateAttributes(&attrs);
        return out;
    }
    values = &attrs.val[at].values;
    // defaults must be exactly 1; any other non-zero value leaves an empty attribute empty.
    if (defaults == 1 && values->len == 0) {
        defs = defs_of(doc, elem);
        if ((UIntT)at < defs.len)
            values = &defs.val[at].defValues;
    }
    // The placeholder list is freed before copy_values replaces it.
    hv_StringsFree(&out);
    out = copy_values(values, split);
    // values may point into defs or attrs, so both are released only after the copy has been made.
    F_ApiDeallocateAttributeDefs(&defs);
    F_ApiDeallocateAttributes(&attrs);
    return out;
}

// hv_LastError is reset, then set to hv_ERR_NO_VALUE when a handle or the attribute is missing; 0
// comes back then, so 0 alone does not tell a missing attribute from a stored zero. An attribute
// present but without values gives 0 and no error.
IntT hv_AttrGetInt(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name)
{
    F_AttributesT attrs;
    IntT at, value = 0;
    hv_LastError = 0;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_VALUE;
        return 0;
    }
    attrs = F_ApiGetAttributes(doc, elem);
    // Exact name, last match, on the list already fetched, so no second fetch is needed.
    at = find_attr(&attrs, name, 1, 1);
    if (attrs.len == 0 || at < 0)
        hv_LastError = hv_ERR_NO_VALUE;
    else if (attrs.val[at].values.len > 0)
        value = F_StrAlphaToInt(attrs.val[at].values.val[0]);
    F_ApiDeallocateAttributes(&attrs);
    return value;
}

/* A missing attribute gives the default: the error text it reads as
 * would otherwise count as true (it begins with "T"). */
IntT hv_AttrGetBool(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, IntT dflt)
{
    // The text is chosen in order: a non-empty name, else a non-negative index, else the element's
    // own text.
    StringT text = NULL;
    IntT result;
    if (!hv_StrIsEmpty(name)) {
        // A failed name lookup still allocates the error text, so it is freed before the default
        // returns.
        if (hv_AttrGetValue(doc, elem, name, &text) < 0) {
            hv_StrFree(&text);
            return dflt;
        }
    } else if (index >= 0) {
        // An index that fails is not checked here; the empty text hv_AttrGetValueAt gives goes on
        // to the parse.
        hv_AttrGetValueAt(doc, elem, index, &text);
    } else {
        text = hv_ElemGetText(doc, elem, 1, 5, 0, 0);
    }
    result = hv_StrParseBool(text, dflt);
    hv_StrFree(&text);
    return result;
}

// For each direct child that has an element definition, pushes the named attribute's value in
// child order. A child lacking the attribute contributes hv_ERROR_STRING, so there is one entry
// for each such child.
void hv_AttrGetValuesOfChildren(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_StringsT *out)
{
    F_ObjHandleT child;
    hv_StringsInit(out, 0, 0);
    if (!doc || !elem)
        return;
    for (child = F_ApiGetId(doc, elem, FP_FirstChildElement); child;
         child = F_ApiGetId(doc, child, FP_NextSiblingElement)) {
        StringT value = NULL;
        // Children without FP_ElementDef are skipped entirely and add no entry.
        if (!F_ApiGetId(doc, child, FP_ElementDef))
            continue;
        hv_AttrGetValue(doc, child, name, &value);
        hv_StringsPush(out, value);
        hv_StrFree(&value);
    }
}

// Fills *out with the element's attributes, which the caller then owns (collect_elem frees them
// with hv_AttrsFree). With defaults, attributes without values take copies of their definition's
// defaults, matched by position; with split every value is then tokenized at blanks. 0 on a
// missing argument, leaving *out untouched.
IntT hv_AttrsGet(F_AttributesT *out, F_ObjHandleT doc, F_ObjHandleT elem, IntT defaults, IntT split)
{
    UIntT i;
    if (!doc || !elem || !out)
        return 0;
    *out = F_ApiGetAttributes(doc, elem);
    if (defaults) {
        F_AttributeDefsT defs = defs_of(doc, elem);
        for (i = 0; i < out->len && i < defs.len; ++i) {
            if (out->val[i].values.len > 0)
                continue;
            // The empty list is freed before its replacement, as it may still hold an allocation.
            hv_StringsFree(&out->val[i].values);
            out->val[i].values = hv_StringsCopy(&defs.val[i].defValues);
        }
        F_ApiDeallocateAttributeDefs(&defs);
    }
    if (split)
        hv_AttrsTokenizeValues(out, " ");
    return 1;
}

/* ---- Definitions --------------------------------------------------------- */

void hv_AttrDefFree(F_AttributeDefT *def)
{
    // Frees the members hv_AttrGetDef fills, not the struct itself; a NULL pointer is ignored.
    if (!def)
        return;
    hv_StrFree(&def->name);
    hv_StringsFree(&def->choices);
    hv_StringsFree(&def->defValues);
    hv_StrFree(&def->rangeMin);
    hv_StrFree(&def->rangeMax);
}

// Fills *out with deep copies of the named attribute's definition, to be released with
// hv_AttrDefFree. 0 with hv_LastError set when a handle is missing or the element has no such
// attribute; *out is written only when 1 comes back.
IntT hv_AttrGetDef(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_AttributeDefT *out)
{
    F_AttributeDefsT defs;
    UIntT i;
    IntT found = 0;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    // The attribute must exist on the element before any definition is searched.
    if (hv_AttrIndexOf(doc, elem, name) < 0) {
        hv_LastError = hv_ERR_ATTR_NOT_FOUND;
        return 0;
    }
    defs = defs_of(doc, elem);
    // Names match exactly and the first matching definition wins. If none matches, 0 comes back
    // with hv_LastError left as it was.
    for (i = 0; i < defs.len && !found; ++i) {
        const F_AttributeDefT *d = &defs.val[i];
        if (!hv_StrEquals(d->name, name))
            continue;
        out->name = hv_StrCopy(d->name);
        out->required = d->required;
        out->readOnly = d->readOnly;
        out->attrType = d->attrType;
        out->choices = hv_StringsCopy(&d->choices);
        out->defValues = hv_StringsCopy(&d->defValues);
        out->rangeMin = hv_StrCopy(d->rangeMin);
        out->rangeMax = hv_StrCopy(d->rangeMax);
        found = 1;
    }
    F_ApiDeallocateAttributeDefs(&defs);
    return found;
}

// *out is always initialized first and gets copies of the definition's default values; it stays
// empty when there are none or the index lies past the definitions.
void hv_AttrGetDefaults(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, F_StringsT *out)
{
    F_AttributeDefsT defs;
    hv_StringsInit(out, 0, 0);
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return;
    }
    // A negative index means a lookup by name.
    if (index < 0) {
        index = hv_AttrIndexOf(doc, elem, name);
        if (index < 0) {
            hv_LastError = hv_ERR_ATTR_NOT_FOUND;
            return;
        }
    }
    defs = defs_of(doc, elem);
    if ((UIntT)index < defs.len && defs.val[index].defValues.len > 0) {
        hv_StringsFree(out);
        *out = hv_StringsCopy(&defs.val[index].defValues);
    }
    F_ApiDeallocateAttributeDefs(&defs);
}

// Returns the definition's attrType, or -1 for a missing handle, an index out of range or no
// definition of that name. By name the loop does not stop, so the last matching definition's type
// is kept.
IntT hv_AttrGetType(F_ObjHandleT doc, F_ObjHandleT elem, IntT index, ConStringT name)
{
    F_AttributeDefsT defs;
    IntT type = -1;
    UIntT i;
    if (!doc || !elem)
        return -1;
    defs = defs_of(doc, elem);
    if (index >= 0) {
        if ((UIntT)index < defs.len)
            type = defs.val[index].attrType;
    } else {
        for (i = 0; i < defs.len; ++i)
            if (hv_StrEquals(defs.val[i].name, name))
                type = defs.val[i].attrType;
    }
    F_ApiDeallocateAttributeDefs(&defs);
    return type;
}

// Index of the first definition of the given type, -1 if none; hv_AttrAssignUniqueId and
// has_unique_id find the unique-ID attribute this way.
IntT hv_AttrDefIndexOfType(F_ObjHandleT doc, F_ObjHandleT elem, IntT type)
{
    F_AttributeDefsT defs;
    IntT found = -1;
    UIntT i;
    if (!doc || !elem)
        return -1;
    defs = defs_of(doc, elem);
    for (i = 0; i < defs.len && found < 0; ++i)
        if (defs.val[i].attrType == type)
            found = (IntT)i;
    F_ApiDeallocateAttributeDefs(&defs);
    return found;
}

// Tells whether the element's definition declares the given name or, with index >= 0, the name of
// the attribute at that position; a position past the end searches for the empty name.
IntT hv_AttrIsDefined(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index)
{
    F_AttributeDefsT defs;
    StringT wanted;
    IntT found = 0;
    UIntT i;
    hv_LastError = 0;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    if (index < 0) {
        // wanted is a private copy, so the attribute list can be freed before the definitions are
        // searched.
        wanted = hv_StrCopy(name);
    } else {
        F_AttributesT attrs = F_ApiGetAttributes(doc, elem);
        wanted = hv_StrCopy((UIntT)index < attrs.len ? attrs.val[index].name : "");
        F_ApiDeallocateAttributes(&attrs);
    }
    defs = defs_of(doc, elem);
    for (i = 0; i < defs.len && !found; ++i)
        if (hv_StrEquals(defs.val[i].name, wanted))
            found = 1;
    F_ApiDeallocateAttributeDefs(&defs);
    hv_StrFree(&wanted);
    return found;
}

/* Attributes whose definition is read-only (1, 2 or 3) are never offered
 * for editing; the skip flag of the merge leaves them out. */
IntT hv_AttrIsReadOnly(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name)
{
    // A missing attribute or definition counts as writable and gives 0.
    F_AttributeDefT def;
    IntT readOnly;
    if (!hv_AttrGetDef(doc, elem, name, &def))
        return 0;
    // Only readOnly values 1 to 3 count; 0 and any other number read as writable.
    readOnly = def.readOnly >= 1 && def.readOnly <= 3;
    hv_AttrDefFree(&def);
    return readOnly;
}

/* Appends a deep copy of the attribute's name and values (flags 0). */
static void append_copy(F_AttributesT *target, const F_AttributeT *from)
{
    // A negative slot from hv_AttrsAppendEmpty means nothing was added, and the copy is skipped.
    IntT at = hv_AttrsAppendEmpty(target);
    if (at < 0)
        return;
    target->val[at].name = hv_StrCopy(from->name);
    target->val[at].values = hv_StringsCopy(&from->values);
}

/* A value of an attribute in the sort that finds repeats: its text and
 * its place. */
typedef struct {
    // Points into the value list, not a copy, so it is valid only while that list stays unchanged.
    ConStringT text;
    // The value's place before sorting, used to break ties between equal texts.
    UIntT at;
} merge_value_t;

// Orders by byte text, then by place, so among equal texts the earliest in the list sorts first
// and the later ones are the repeats.
static int merge_value_order(const void *a, const void *b)
{
    const merge_value_t *x = (const merge_value_t *)a, *y = (const merge_value_t *)b;
    int c = strcmp(x->text, y->text);
    if (c)
        return c;
    return x->at < y->at ? -1 : x->at > y->at ? 1 : 0;
}

/* Takes out every value from settled on that an earlier value equals. */
static void drop_repeats(F_StringsT *values, UIntT settled)
{
    // settled is how many values the attribute had before the merge: those are never dropped, even
    // if they repeat among themselves, while any later value equal to an earlier kept one is freed
    // and removed. Kept values keep their order. Example: settled 1 and values x, y, x, y give x,
    // y.
    UIntT n = values->len, i, kept = 0;
    merge_value_t *order;
    unsigned char *drop;
    // Nothing appended, or fewer than two values: nothing can repeat.
    if (n <= settled || n < 2)
        return;
    if (n - settled <= 8) {
        /* A few values appended (one source merged): a scan costs less
         * than the sort. */
        for (i = 0; i < n; ++i) {
            UIntT j;
            IntT repeat = 0;
            // The i >= settled test keeps each settled value without a comparison; new values are
            // compared only with values already kept.
            for (j = 0; i >= settled && j < kept && !repeat; ++j)
                repeat = strcmp(hv_StrOrEmpty(values->val[j]), hv_StrOrEmpty(values->val[i])) == 0;
            if (repeat)
                F_Free(values->val[i]);
            else
                values->val[kept++] = values->val[i];
        }
        values->len = kept;
        return;
    }
    // Without the scratch arrays the repeats stay in place rather than the merge failing.
    order = (merge_value_t *)F_Alloc(n * sizeof *order, NO_DSE);
    drop = (unsigned char *)F_Alloc(n, NO_DSE);
    if (!order || !drop) {
        F_Free(order);
        F_Free(drop);
        return;
    }
    for (i = 0; i < n; ++i) {
        order[i].text = hv_StrOrEmpty(values->val[i]);
        order[i].at = i;
        drop[i] = 0;
    }
    qsort(order, n, sizeof *order, merge_value_order);
    // After the sort equal texts are adjacent with the earliest place first, so each later one in
    // a run is marked unless it lies in the settled part.
    for (i = 1; i < n; ++i)
        if (order[i].at >= settled && strcmp(order[i].text, order[i - 1].text) == 0)
            drop[order[i].at] = 1;
    // One compaction pass keeps the survivors in their original order.
    for (i = 0; i < n; ++i) {
        if (drop[i])
            F_Free(values->val[i]);
        else
            values->val[kept++] = values->val[i];
    }
    values->len = kept;
    F_Free(order);
    F_Free(drop);
}

// Records each attribute's current value count in target; hv_AttrsMergeEnd later drops repeats
// only past those counts. Begin, any number of Add calls, then End must run in that order, and End
// frees the record.
void hv_AttrsMergeBegin(hv_AttrsMergeT *m, F_AttributesT *target)
{
    m->target = target;
    hv_IntsInit(&m->settled, 0, 0);
    if (target && target->val)
        for (UIntT i = 0; i < target->len; ++i)
            hv_IntsPushDoubling(&m->settled, (IntT)target->val[i].values.len);
}

// Merges source into the target given to Begin: a name new to target (exact, first match) is
// appended as a copy, a known name gets source's values appended, and repeats go only at End.
// Returns source's attribute count, skipped ones included; 0 for a NULL source.
IntT hv_AttrsMergeAdd(hv_AttrsMergeT *m, const F_AttributesT *source, IntT skip, F_ObjHandleT docId,
                      F_ObjHandleT elemId)
{
    F_AttributesT *target = m->target;
    if (!source)
        return 0;
    IntT count = (IntT)source->len;
    if (!target || !target->val || !source->val)
        return count;
    UIntT n = source->len;
    for (UIntT i = 0; i < n; ++i) {
        const F_AttributeT *from = &source->val[i];
        // Read-only attributes are skipped only when skip and both handles are given; the check
        // reads the element's definition, not source.
        if (skip && docId && elemId && hv_AttrIsReadOnly(docId, elemId, from->name))
            continue;
        IntT at = hv_AttrsIndexOf(target, from->name, 1);
        if (at < 0) {
            UIntT before = target->len;
            append_copy(target, from);
            // A new attribute's settled count is its full value count, so its own values are never
            // deduplicated against each other; a failed append pushes nothing, keeping the counts
            // aligned with target.
            if (target->len > before)
                hv_IntsPushDoubling(&m->settled, (IntT)target->val[target->len - 1].values.len);
            continue;
        }
        /* The values go through a snapshot: source may be target itself. */
        F_StringsT values = hv_StringsCopy(&from->values);
        F_StringsT *into = &target->val[at].values;
        if (values.len > 0) {
            // An empty list's array is not handed to F_Realloc: a new block is taken instead and
            // the old array freed below.
            StringT *grown = (StringT *)F_Realloc(into->len ? into->val : NULL,
                                                  (into->len + values.len) * sizeof(StringT), NO_DSE);
            // On failure the snapshot is freed and the attribute keeps its old values.
            if (!grown) {
                hv_StringsFree(&values);
                continue;
            }
            if (!into->len)
                F_Free(into->val);
            into->val = grown;
            /* The snapshot's copies move in. */
            memcpy(into->val + into->len, values.val, values.len * sizeof(StringT));
            into->len += values.len;
            // Only the snapshot's array is freed; its strings now belong to into.
            F_Free(values.val);
        } else {
            hv_StringsFree(&values);   /* an empty list is an allocation too */
        }
    }
    return count;
}

// Drops repeats attribute by attribute with the counts from Begin and Add, then frees the counts
// and detaches target; attributes past the counts are left as they are.
void hv_AttrsMergeEnd(hv_AttrsMergeT *m)
{
    F_AttributesT *target = m->target;
    if (target && target->val)
        for (UIntT i = 0; i < target->len && i < m->settled.len; ++i)
            drop_repeats(&target->val[i].values, (UIntT)m->settled.val[i]);
    hv_IntsFree(&m->settled);
    m->target = NULL;
}

// Example: target A=[x] with source A=[x,y], B=[z] gives A=[x,y], B=[z] and returns 2, since A's
// appended x repeats the settled one.
IntT hv_AttrsMerge(F_AttributesT *target, const F_AttributesT *source, IntT skip,
                   F_ObjHandleT docId, F_ObjHandleT elemId)
{
    hv_AttrsMergeT m;
    IntT count;
    hv_AttrsMergeBegin(&m, target);
    count = hv_AttrsMergeAdd(&m, source, skip, docId, elemId);
    hv_AttrsMergeEnd(&m);
    return count;
}

/* ---- Writing ------------------------------------------------------------- */

/* Fetches the attributes for a write; 0 (with the code set) when there is
 * no document, element or attribute. */
static IntT attrs_for_write(F_ObjHandleT doc, F_ObjHandleT elem, F_AttributesT *attrs)
{
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    *attrs = F_ApiGetAttributes(doc, elem);
    // An element without attributes cannot take a write; its empty list is freed here so callers
    // need not do it.
    if (attrs->len == 0) {
        F_ApiDeallocateAttributes(attrs);
        hv_LastError = hv_ERR_NO_ATTRS;
        return 0;
    }
    return 1;
}

/* Replaces one attribute's values (a copy) and writes the whole list.
 * 1, or 0 when FrameMaker refused the write (the element keeps its
 * values). The write sets FA_errno only when it fails, so it is cleared
 * for the call; a former error number is put back after a write taken. */
static IntT write_values(F_ObjHandleT doc, F_ObjHandleT elem, F_AttributesT *attrs, IntT at,
                         const F_StringsT *values)
{
    // The copy comes first, so values may even be the very list that is freed next.
    F_StringsT copy = hv_StringsCopy(values);
    IntT kept;
    hv_StringsFree(&attrs->val[at].values);
    attrs->val[at].values = copy;
    kept = hv_ApiErrnoClear();
    F_ApiSetAttributes(doc, elem, attrs);
    return hv_ApiErrnoOk(kept);
}

// Wraps the one value in a temporary list, which is freed after write_values has made its own
// copy.
static IntT write_one(F_ObjHandleT doc, F_ObjHandleT elem, F_AttributesT *attrs, IntT at, ConStringT value)
{
    F_StringsT one = {0, NULL};
    hv_StringsInit(&one, 0, 0);
    hv_StringsPush(&one, value);
    IntT written = write_values(doc, elem, attrs, at, &one);
    hv_StringsFree(&one);
    return written;
}

// Sets the first exact match of name (the readers take the last) to the single value. Returns its
// index, or -1 with hv_ERR_ATTR_NOT_FOUND for a missing attribute; a refused write also gives -1.
IntT hv_AttrSetValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value)
{
    F_AttributesT attrs;
    IntT at;
    hv_LastError = 0;
    if (!attrs_for_write(doc, elem, &attrs))
        return -1;
    at = find_attr(&attrs, name, 0, 1);
    if (at < 0)
        hv_LastError = hv_ERR_ATTR_NOT_FOUND;
    else if (!write_one(doc, elem, &attrs, at, value))
        at = -1;
    F_ApiDeallocateAttributes(&attrs);
    return at;
}

void hv_AttrSetInt(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT value)
{
    char text[24];
    // 24 bytes hold the decimal text of any int; the result reaches the caller only through
    // hv_LastError, as the index is dropped.
    F_Sprintf(text, sizeof(text), "%d", (int)value);
    hv_AttrSetValue(doc, elem, name, text);
}

void hv_AttrSetValueAt(F_ObjHandleT doc, F_ObjHandleT elem, IntT index, ConStringT value)
{
    F_AttributesT attrs;
    hv_LastError = 0;
    // The negative-index check runs only with both handles present; otherwise attrs_for_write sets
    // its own code.
    if (doc && elem && index < 0) {
        hv_LastError = hv_ERR_ATTR_INDEX_NEGATIVE;
        return;
    }
    if (!attrs_for_write(doc, elem, &attrs))
        return;
    if ((UIntT)index >= attrs.len)
        hv_LastError = hv_ERR_ATTR_INDEX_PAST_END;
    else
        write_one(doc, elem, &attrs, index, value);
    F_ApiDeallocateAttributes(&attrs);
}

// Replaces every value of the attribute at index, or of the last exact match of name when index is
// negative, after passing the values through hv_StringsJoinInto with a blank when join is set. The
// outcome of the write is not reported.
void hv_AttrSetValues(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, const F_StringsT *values,
                      IntT join)
{
    F_AttributesT attrs;
    F_StringsT copy;
    hv_LastError = 0;
    if (!attrs_for_write(doc, elem, &attrs))
        return;
    if (index < 0) {
        index = find_attr(&attrs, name, 1, 1);
        if (index < 0) {
            hv_LastError = hv_ERR_ATTR_NOT_FOUND;
            F_ApiDeallocateAttributes(&attrs);
            return;
        }
    }
    if ((UIntT)index >= attrs.len) {
        hv_LastError = hv_ERR_ATTR_INDEX_PAST_END;
        F_ApiDeallocateAttributes(&attrs);
        return;
    }
    // The caller's list is copied, so the join never alters it.
    copy = hv_StringsCopy(values);
    if (join)
        hv_StringsJoinInto(&copy, " ");
    write_values(doc, elem, &attrs, index, &copy);
    hv_StringsFree(&copy);
    F_ApiDeallocateAttributes(&attrs);
}

// 0 means *attrs is held and *at set to the last exact match, and the caller must deallocate
// *attrs; a non-zero code means *attrs was already freed or never fetched. hv_LastError is left as
// it is.
IntT hv_AttrsGetForEdit(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_AttributesT *attrs, IntT *at)
{
    if (!doc)
        return hv_ERR_NO_DOC;
    if (!elem)
        return hv_ERR_NO_ELEMENT;
    *attrs = F_ApiGetAttributes(doc, elem);
    if (attrs->len == 0) {
        F_ApiDeallocateAttributes(attrs);
        return hv_ERR_NO_ATTRS;
    }
    *at = find_attr(attrs, name, 1, 1);
    if (*at < 0) {
        F_ApiDeallocateAttributes(attrs);
        return hv_ERR_ATTR_NOT_FOUND;
    }
    return 0;
}

IntT hv_AttrAppendValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value, IntT limit)
{
    F_AttributesT attrs;
    IntT at = -1;
    IntT code = hv_AttrsGetForEdit(doc, elem, name, &attrs, &at);
    if (code)
        return code;
    // A negative limit means no limit. At the limit nothing is written yet 0 still returns;
    // example: limit 2 with values [a, b] appends nothing.
    if (limit < 0 || (IntT)attrs.val[at].values.len < limit) {
        hv_StringsPush(&attrs.val[at].values, value);
        F_ApiSetAttributes(doc, elem, &attrs);
    }
    F_ApiDeallocateAttributes(&attrs);
    return 0;
}

// Copies source's values over target's. mode 1 then empties source (a move), mode 3 gives source
// target's old values (a swap), any other mode leaves source as it was. An index wins over its
// name, and the same attribute on both sides returns 1 at once.
IntT hv_AttrCopyValues(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT sourceName, IntT sourceIndex,
                       ConStringT targetName, IntT targetIndex, IntT mode)
{
    F_AttributesT attrs;
    F_StringsT source, target;
    IntT s, t;
    hv_LastError = 0;
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    s = sourceIndex >= 0 ? sourceIndex : hv_AttrIndexOf(doc, elem, sourceName);
    t = targetIndex >= 0 ? targetIndex : hv_AttrIndexOf(doc, elem, targetName);
    attrs = F_ApiGetAttributes(doc, elem);
    if (s < 0 || t < 0 || (UIntT)s >= attrs.len || (UIntT)t >= attrs.len) {
        hv_LastError = hv_ERR_ATTR_NOT_FOUND;
        F_ApiDeallocateAttributes(&attrs);
        return 0;
    }
    if (s == t) {
        F_ApiDeallocateAttributes(&attrs);
        return 1;
    }
    source = attrs.val[s].values;
    target = attrs.val[t].values;
    // target's old list is held aside so mode 3 can move it into source; otherwise it is freed
    // below.
    attrs.val[t].values = hv_StringsCopy(&source);
    if (mode == 1) {
        hv_StringsFree(&attrs.val[s].values);
        hv_StringsInit(&attrs.val[s].values, 0, 0);
    } else if (mode == 3) {
        hv_StringsFree(&attrs.val[s].values);
        attrs.val[s].values = target;
        // Clearing the local after the move keeps the free below from releasing the list source
        // now owns.
        target.val = NULL;
        target.len = 0;
    }
    hv_StringsFree(&target);
    F_ApiSetAttributes(doc, elem, &attrs);
    F_ApiDeallocateAttributes(&attrs);
    return 1;
}

// Gives the element's unique-ID attribute, found by type, a random letter string absent from
// existing or, when existing is NULL, from the unique IDs collected in the element's flow. A set
// ID is kept unless force. 1 once an ID is handed to hv_AttrSetValueAt, else 0.
IntT hv_AttrAssignUniqueId(F_ObjHandleT doc, F_ObjHandleT elem, const F_StringsT *existing, IntT force)
{
    F_StringsT used = {0, NULL};
    StringT current = NULL, id = NULL;
    IntT pos, draws;
    if (!doc || !elem)
        return 0;
    pos = hv_AttrDefIndexOfType(doc, elem, FV_AT_UNIQUE_ID);
    if (pos < 0)
        return 0;
    hv_AttrGetValueAt(doc, elem, pos, &current);
    if (!hv_StrIsEmpty(current) && !force) {
        hv_StrFree(&current);
        return 0;
    }
    hv_StrFree(&current);
    if (existing)
        used = hv_StringsCopy(existing);
    else
        used = hv_AttrCollectValues(doc, NULL, hv_ObjGetFlow(doc, elem), hv_UNIQUE_ID_NAME, NULL, 0);
    // If all 50001 draws are already in use, each has been freed and nothing is written.
    for (draws = 0; draws < 50001; ++draws) {
        id = hv_RandomLetters();
        if (hv_StringsFind(&used, id, 1) < 0)
            break;
        hv_StrFree(&id);
    }
    hv_StringsFree(&used);
    if (!id)
        return 0;
    hv_AttrSetValueAt(doc, elem, pos, id);
    hv_StrFree(&id);
    return 1;
}

/* ---- Searching and collecting -------------------------------------------- */

F_ObjHandleT hv_ElemFindByAttrValue(F_ObjHandleT doc, F_ObjHandleT start, ConStringT tag, ConStringT name,
                                    ConStringT value, ConStringT flowName)
{
    // Walks from start, or the named flow's root ("Main" by default), returning the first element
    // whose tag, attribute and first value match; "*" as tag, name or value matches anything, so a
    // "*" name or value needs only the tag and, for a real name, the attribute. 0 when none.
    F_ObjHandleT cur, end;
    IntT anyName = hv_StrEquals(name, "*"), anyTag = hv_StrEquals(tag, "*"), anyValue = hv_StrEquals(value, "*");
    /* The walk state is set and left so, as this search for settings
     * elements has always left it: not saved and restored. */
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    if (!doc)
        return 0;
    cur = start ? start : hv_DocGetRootElem(doc, (flowName && *flowName) ? flowName : "Main", 0);
    if (!cur)
        return 0;
    // The search ends on reaching start's next sibling or, when there is none, its parent; a 0
    // from the walk also ends it.
    end = F_ApiGetId(doc, cur, FP_NextSiblingElement);
    if (!end)
        end = F_ApiGetId(doc, cur, FP_ParentElement);
    for (; cur && cur != end; cur = hv_ElemWalkNext(doc, cur)) {
        /* The tag first: the attributes of an element of another tag are
         * never asked for (a settings read passes over the whole
         * document once for each setting). */
        IntT at = -1, qualifies = anyTag;
        if (!qualifies) {
            StringT t = hv_ElemGetTag(doc, cur, 0);
            qualifies = hv_StrEquals(t, tag);
            hv_StrFree(&t);
        }
        if (qualifies && !anyName) {
            // The index of the last matching attribute is kept for the value read below.
            at = hv_AttrIndexOf(doc, cur, name);
            qualifies = at >= 0;
        }
        if (!qualifies)
            continue;
        // With either wildcard there is no value to compare.
        if (anyName || anyValue)
            return cur;
        {
            StringT v = NULL;
            IntT same;
            // Only the first value is compared, through hv_StrEquals.
            hv_AttrGetValueAt(doc, cur, at, &v);
            same = hv_StrEquals(v, value);
            hv_StrFree(&v);
            if (same)
                return cur;
        }
    }
    return 0;
}

static IntT has_unique_id(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT id)
{
    // Compares the first value of the element's unique-ID attribute, found by type, with id; an
    // element without one never matches.
    IntT pos = hv_AttrDefIndexOfType(doc, elem, FV_AT_UNIQUE_ID);
    StringT v = NULL;
    IntT same;
    if (pos < 0)
        return 0;
    hv_AttrGetValueAt(doc, elem, pos, &v);
    same = hv_StrEquals(v, id);
    hv_StrFree(&v);
    return same;
}

/* The walk state comes back whole, on flag too. */
F_ObjHandleT hv_ElemFindByUniqueId(F_ObjHandleT doc, ConStringT flowName, F_ObjHandleT start, ConStringT id)
{
    F_ObjHandleT cur, found = 0;
    IntT on;
    if (!doc)
        return 0;
    on = hv_ElemWalkBegin();
    if (!start)
        start = hv_DocGetRootElem(doc, flowName, 0);
    // With neither start nor root the walk state is restored before 0 returns.
    if (!start) {
        hv_ElemWalkEnd(on);
        return 0;
    }
    // start itself is tested first, then its descendants.
    if (has_unique_id(doc, start, id))
        found = start;
    /* A start without children is examined alone. */
    for (cur = F_ApiGetId(doc, start, FP_FirstChildElement) ? hv_ElemWalkNext(doc, start) : 0; !found && cur && cur != start; cur = hv_ElemWalkNext(doc, cur))
        if (hv_ElemWalkState.stepCode != hv_WALK_UP && has_unique_id(doc, cur, id))
            found = cur;
    hv_ElemWalkEnd(on);
    return found;
}

F_StringsT hv_AttrCollectValues(F_ObjHandleT doc, ConStringT flowName, F_ObjHandleT flow, ConStringT name,
                                F_IntsT *elems, IntT defaults)
{
    F_StringsT out = {0, NULL};
    F_ObjHandleT root, cur;
    // hv_UNIQUE_ID_NAME, case ignored, selects the attribute by its unique-ID type rather than its
    // name.
    IntT uniqueId = F_StrICmp(hv_StrOrEmpty(name), hv_UNIQUE_ID_NAME) == 0;
    hv_StringsInit(&out, 0, 0);
    if (!doc)
        return out;
    // A given flow starts at its highest-level element; otherwise the named flow's root is used.
    root = flow ? F_ApiGetId(doc, flow, FP_HighestLevelElement) : hv_DocGetRootElem(doc, flowName, 0);
    if (!root)
        return out;
    hv_ElemWalkBegin();
    for (cur = root; cur; cur = hv_ElemWalkNext(doc, cur)) {
        IntT at;
        F_StringsT values;
        UIntT i;
        // Steps with code hv_WALK_UP are passed over and add nothing.
        if (hv_ElemWalkState.stepCode == hv_WALK_UP)
            continue;
        at = uniqueId ? hv_AttrDefIndexOfType(doc, cur, FV_AT_UNIQUE_ID) : hv_AttrIndexOf(doc, cur, name);
        if (at < 0)
            continue;
        values = hv_AttrGetValues(doc, cur, NULL, at, 0, defaults);
        // With elems, each value's element handle is pushed beside it, so both lists keep the same
        // length.
        for (i = 0; i < values.len; ++i) {
            hv_StringsPush(&out, values.val[i]);
            if (elems)
                hv_IntsPush(elems, (IntT)cur);
        }
        hv_StringsFree(&values);
    }
    /* The step code comes back; the walk is left on. */
    hv_ElemWalkEnd(1);
    return out;
}

// Finds the first element in the settings document's Main flow with the tag and the named
// attribute, whatever its value, and puts a copy of that attribute's values in *out for the caller
// to free; 0 leaves *out untouched.
IntT hv_SettingsGetValueList(F_ObjHandleT settingsDoc, ConStringT tag, ConStringT name, F_StringsT *out)
{
    F_ObjHandleT e = hv_ElemFindByAttrValue(settingsDoc, 0, tag, name, "*", "Main");
    if (!e)
        return 0;
    *out = hv_AttrGetValues(settingsDoc, e, name, -1, 0, 0);
    return 1;
}

/* ---- Attribute lists in memory ------------------------------------------- */

IntT hv_AttrsAddValue(F_AttributesT *list, IntT index, ConStringT name, ConStringT value, IntT allowDuplicates)
{
    // Adds value to the attribute at index, or to the first exact match of name when index is
    // negative. 1 when added; 0 for a bad list or index, or for a value already present when
    // duplicates are not allowed.
    F_StringsT *values;
    if (!list || !list->val)
        return 0;
    if (index < 0)
        index = hv_AttrsIndexOf(list, name, 1);
    if (index < 0 || (UIntT)index >= list->len)
        return 0;
    values = &list->val[index].values;
    if (!allowDuplicates && hv_StringsFind(values, value, 1) >= 0)
        return 0;
    hv_StringsPush(values, value);
    return 1;
}

void hv_AttrsSort(F_AttributesT *list, IntT sortNames, IntT sortValues)
{
    // Selection sort by name with case ignored, quadratic in the count; a tie keeps the earlier
    // first, since only a strictly smaller name replaces best. A failed scratch allocation returns
    // with nothing sorted, the values included.
    UIntT i;
    if (!list || !list->val)
        return;
    if (sortNames && list->len > 1) {
        F_AttributesT sorted = {0, NULL};
        char *taken = (char *)F_Calloc(list->len, 1, 0);
        UIntT n;
        if (!taken)
            return;
        hv_AttrsInit(&sorted, 0, 0);
        /* Each attribute is copied as it is, never merged: two that share
         * a name stay two, in their order. */
        for (n = 0; n < list->len; ++n) {
            IntT best = -1;
            for (i = 0; i < list->len; ++i)
                if (!taken[i] && (best < 0 || F_StrICmp(list->val[i].name, list->val[best].name) < 0))
                    best = (IntT)i;
            taken[best] = 1;
            // Copies are made so the old list can be freed whole with hv_AttrsFree.
            append_copy(&sorted, &list->val[best]);
        }
        F_Free(taken);
        hv_AttrsFree(list);
        *list = sorted;
    }
    if (sortValues)
        for (i = 0; i < list->len; ++i)
            hv_StringsSort(&list->val[i].values, 0, 0);
}

void hv_AttrsRemoveEmptyValues(F_AttributesT *list)
{
    UIntT i;
    // A list of 100001 attributes or more is left alone, and so is any attribute holding 100000
    // values or more.
    if (!list || !list->val || list->len >= 100001)
        return;
    for (i = 0; i < list->len; ++i)
        if (list->val[i].values.len < 100000)
            hv_StringsRemoveBlank(&list->val[i].values, 1);
}

void hv_AttrsReorder(F_AttributesT *list, const F_StringsT *order)
{
    // Rebuilds the list with the attributes named in order first, each name claiming the first
    // untaken attribute so named, then the rest in their old order; names that match nothing are
    // ignored. Example: A, B, C with order C, A gives C, A, B.
    F_AttributesT result = {0, NULL};
    char *taken;
    UIntT i, k;
    if (!list || !list->val || !order)
        return;
    // At least one byte is asked for, so an empty list still gets a marker array.
    taken = (char *)F_Calloc(list->len ? list->len : 1, 1, 0);
    if (!taken)
        return;
    hv_AttrsInit(&result, 0, 0);
    for (k = 0; order->val && k < order->len; ++k)
        for (i = 0; i < list->len; ++i)
            if (!taken[i] && hv_StrEquals(list->val[i].name, order->val[k])) {
                append_copy(&result, &list->val[i]);
                taken[i] = 1;
                break;
            }
    for (i = 0; i < list->len; ++i)
        if (!taken[i])
            append_copy(&result, &list->val[i]);
    F_Free(taken);
    hv_AttrsFree(list);
    *list = result;
}

IntT hv_AttrsTokenizeValues(F_AttributesT *list, ConStringT delimiters)
{
    UIntT i, v;
    // Each attribute's values are replaced by the tokens of all of them, split at any of
    // delimiters; 1 always comes back.
    if (!list || !list->val)
        return 1;
    for (i = 0; i < list->len; ++i) {
        F_StringsT tokens = {0, NULL};
        F_StringsT *values = &list->val[i].values;
        hv_StringsInit(&tokens, 0, 0);
        for (v = 0; values->val && v < values->len; ++v) {
            F_StringsT part = {0, NULL};
            // A copy is tokenized, leaving the stored value as it was until the whole list is
            // freed below.
            StringT copy = hv_StrCopy(values->val[v]);
            UIntT t;
            hv_StrTokenize(copy, delimiters, &part);
            for (t = 0; t < part.len; ++t)
                hv_StringsPush(&tokens, part.val[t]);
            hv_StringsFree(&part);
            hv_StrFree(&copy);
        }
        hv_StringsFree(values);
        *values = tokens;
    }
    return 1;
}

IntT hv_AttrRemoveValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value)
{
    F_AttributesT attrs;
    IntT at = -1;
    // Errors come back as hv_AttrsGetForEdit's codes; otherwise the list is written back even when
    // nothing was removed.
    IntT code = hv_AttrsGetForEdit(doc, elem, name, &attrs, &at);
    if (code)
        return code;
    hv_StringsRemove(&attrs.val[at].values, value, 0, 1);
    F_ApiSetAttributes(doc, elem, &attrs);
    F_ApiDeallocateAttributes(&attrs);
    return 0;
}

void hv_AttrsDump(const F_AttributesT *attrs, IntT console)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    // 48 bytes hold each label together with any int in decimal.
    char num[48];
    StringT text;
    UIntT i, v;
    // Each attribute shows its name, allow and valflags fields and its values between -> and <-. A
    // NULL or empty list still gives an alert holding only a newline.
    for (i = 0; attrs && attrs->val && i < attrs->len; ++i) {
        const F_AttributeT *a = &attrs->val[i];
        hv_TextBuilderAdd(&b, "---------------------\nATTRIBUTE:  ");
        hv_TextBuilderAdd(&b, hv_StrOrEmpty(a->name));
        F_Sprintf(num, sizeof(num), "\n  - allow: %d", (int)a->allow);
        hv_TextBuilderAdd(&b, num);
        F_Sprintf(num, sizeof(num), "\n  - valflags: %d", (int)a->valflags);
        hv_TextBuilderAdd(&b, num);
        hv_TextBuilderAdd(&b, "\n\nVALUES:\n");
        for (v = 0; a->values.val && v < a->values.len; ++v) {
            hv_TextBuilderAdd(&b, "  ->");
            hv_TextBuilderAdd(&b, hv_StrOrEmpty(a->values.val[v]));
            hv_TextBuilderAdd(&b, "<-\n");
        }
        hv_TextBuilderAdd(&b, "---------------------\n\n");
    }
    hv_TextBuilderAdd(&b, "\n");
    text = hv_TextBuilderTake(&b);
    if (!text)
        return;
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
    // With console the same text is also printed.
    if (console)
        F_Printf(NULL, "%s", text);
    hv_StrFree(&text);
}

/* Adds one element's attributes to the collection. */
static void collect_elem(F_AttributesT *result, F_ObjHandleT doc, F_ObjHandleT elem, IntT defaults, IntT split,
                         IntT skipIds)
{
    F_AttributesT attrs = {0, NULL};
    UIntT i, v;
    // A new name is added with its values unless skipIds drops it for a unique-ID, IDREF or IDREFS
    // type; a known name gets each value not yet in its list.
    if (!hv_AttrsGet(&attrs, doc, elem, defaults, split))
        return;
    for (i = 0; i < attrs.len; ++i) {
        const F_AttributeT *a = &attrs.val[i];
        IntT at = hv_AttrsIndexOf(result, a->name, 1);
        if (at < 0) {
            IntT type;
            F_AttributesT one;
            if (skipIds) {
                type = hv_AttrGetType(doc, elem, (IntT)i, a->name);
                if (type == FV_AT_UNIQUE_ID || type == FV_AT_UNIQUE_IDREF || type == FV_AT_UNIQUE_IDREFS)
                    continue;
            }
            // A one-entry view of a, not a copy; hv_AttrsMerge copies it into result.
            one.len = 1;
            one.val = (F_AttributeT *)a;
            hv_AttrsMerge(result, &one, 0, 0, 0);
            continue;
        }
        for (v = 0; v < a->values.len; ++v)
            if (hv_StringsFind(&result->val[at].values, a->values.val[v], 1) < 0)
                hv_StringsPush(&result->val[at].values, a->values.val[v]);
    }
    // Every value has been copied into result, so the fetched list is freed whole.
    hv_AttrsFree(&attrs);
}

static void collect_doc(F_AttributesT *result, F_ObjHandleT doc, IntT allFlows, IntT defaults, IntT split,
                        IntT skipIds)
{
    // The main flow only, or each flow when allFlows is set, walked from its highest-level
    // element.
    F_ObjHandleT flow = allFlows ? F_ApiGetId(0, doc, FP_FirstFlowInDoc) : F_ApiGetId(0, doc, FP_MainFlowInDoc);
    for (; flow; flow = allFlows ? F_ApiGetId(doc, flow, FP_NextFlowInDoc) : 0) {
        F_ObjHandleT cur;
        // The walk state is reset for each flow; hv_DocCollectAttrValues saves and restores it
        // around the whole collection.
        hv_ElemWalkState.stepCode = hv_WALK_DOWN;
        hv_ElemWalkState.on = 1;
        for (cur = F_ApiGetId(doc, flow, FP_HighestLevelElement); cur; cur = hv_ElemWalkNext(doc, cur))
            if (hv_ElemWalkState.stepCode != hv_WALK_UP)
                collect_elem(result, doc, cur, defaults, split, skipIds);
    }
}

F_AttributesT hv_DocCollectAttrValues(F_ObjHandleT docOrBook, IntT allFlows, IntT defaults, IntT split,
                                      IntT skipIds)
{
    F_AttributesT result = {0, NULL};
    F_ObjHandleT doc;
    // Names and distinct values are gathered across one document or, when docOrBook is not a
    // document, across each document the book yields; the caller owns the result, and the walk
    // state pushed here is popped before returning.
    hv_ElemWalkPushState();
    hv_AttrsInit(&result, 0, 0);
    if (hv_KIND_OF(docOrBook) == hv_KIND_DOC) {
        collect_doc(&result, docOrBook, allFlows, defaults, split, skipIds);
    } else if (docOrBook) {
        hv_OpenDocsTableBegin();
        for (doc = hv_BookGetFirstDoc(docOrBook, 0, 1); doc; doc = hv_BookGetNextDoc(docOrBook, doc, 0, 0, 1))
            collect_doc(&result, doc, allFlows, defaults, split, skipIds);
        hv_OpenDocsTableEnd();
    }
    hv_ElemWalkPopState();
    return result;
}
