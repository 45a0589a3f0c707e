/*
 * element_defs.cpp -- element definitions and the names of a document's
 * objects (see element_defs.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_defs.h"

#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

// A non-empty tag is looked up by name and replaces the def argument; an empty tag uses def as
// given. The catalogue is scanned until the first entry with that definition. Flags 0 accepts any
// entry flags, and any other value must match exactly. The catalogue is released on every path
// that fetched it.
IntT hv_ElemDefInCatalog(F_ObjHandleT doc, ConStringT tag, F_ObjHandleT def, IntT flags)
{
    F_ElementCatalogEntriesT cat;
    IntT found = 0;
    UIntT i;
    if (!doc)
        return 0;
    if (!hv_StrIsEmpty(tag))
        def = F_ApiGetNamedObject(doc, FO_ElementDef, tag);
    if (!def)
        return 0;
    cat = F_ApiGetElementCatalog(doc);
    for (i = 0; cat.val && i < cat.len && !found; ++i)
        if ((F_ObjHandleT)cat.val[i].objId == def && (flags == 0 || cat.val[i].flags == flags))
            found = 1;
    F_ApiDeallocateElementCatalogEntries(&cat);
    return found;
}

// Only a missing doc sets hv_LastError; an unknown tag or a definition of another type simply
// gives 0.
IntT hv_ElemDefIsOfType(F_ObjHandleT doc, ConStringT tag, IntT defType)
{
    F_ObjHandleT def;
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    def = F_ApiGetNamedObject(doc, FO_ElementDef, tag);
    return def && F_ApiGetInt(doc, def, FP_ElementDefType) == defType;
}

F_StringsT hv_DocListObjectNames(F_ObjHandleT doc, IntT firstProp, IntT nextProp, IntT typeProp, IntT type)
{
    F_StringsT names = {0, NULL};
    F_ObjHandleT obj;
    hv_StringsInit(&names, 0, 0);
    if (!doc)
        return names;
    for (obj = F_ApiGetId(0, doc, firstProp); obj; obj = F_ApiGetId(doc, obj, nextProp)) {
        StringT name;
        // A typeProp of 0 turns this filter off, so every object on the chain is named.
        if (typeProp && F_ApiGetInt(doc, obj, typeProp) != type)
            continue;
        name = F_ApiGetString(doc, obj, FP_Name);
        hv_StringsPush(&names, name);
        F_ApiDeallocateString(&name);
    }
    return names;
}

void hv_DocGetElemDefNamesOfType(F_ObjHandleT doc, IntT defType, F_StringsT *names)
{
    if (!names)
        return;
    hv_StringsFree(names);
    *names = hv_DocListObjectNames(doc, FP_FirstElementDefInDoc, FP_NextElementDefInDoc, FP_ElementDefType, defType);
}

F_StringsT hv_DocGetConditionNames(F_ObjHandleT doc)
{
    return hv_DocListObjectNames(doc, FP_FirstCondFmtInDoc, FP_NextCondFmtInDoc, 0, 0);
}

/* The stop element is tested after every plain step, so an untagged
 * element standing in that place cannot carry the walk past the subtree. */
void hv_ElemReapplyDefs(F_ObjHandleT doc, F_ObjHandleT elem, IntT subtree)
{
    F_ObjHandleT stop, cur;
    if (!doc || !elem)
        return;
    hv_ElemWalkBegin();
    // The walk stops at the next sibling, or at the parent when elem is the last child; either
    // lies outside elem's subtree.
    stop = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    if (!stop)
        stop = F_ApiGetId(doc, elem, FP_ParentElement);
    for (cur = elem; cur && cur != stop; cur = hv_ElemWalkNext(doc, cur)) {
        // Elements reached by a step up are skipped, so the definition is set only where the walk
        // arrived by some other step.
        if (hv_ElemWalkState.stepCode != hv_WALK_UP) {
            F_ObjHandleT def = F_ApiGetId(doc, cur, FP_ElementDef);
            if (def)
                F_ApiSetId(doc, cur, FP_ElementDef, def);
        }
        // Without the subtree flag, the loop ends after elem itself.
        if (!subtree)
            break;
    }
    hv_ElemWalkEnd(1);
}

F_StringsT hv_DocGetElemDefNames(F_ObjHandleT doc, IntT sort, IntT exact)
{
    F_StringsT names = hv_DocListObjectNames(doc, FP_FirstElementDefInDoc, FP_NextElementDefInDoc, 0, 0);
    // With sort 0 the list keeps the document's order; exact is passed to hv_StringsSort as its
    // second argument.
    if (sort)
        hv_StringsSort(&names, exact, 0);
    return names;
}
