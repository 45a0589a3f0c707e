/*
 * attributes.h -- the library's attribute helpers: reading and writing an
 * element's attributes and working on attribute lists held in memory:
 * removing a value, dumping a list, collecting a document's values.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_ATTRIBUTES_H
#define HV_ATTRIBUTES_H

#include "platform/fapi.h"

/* ---- An element's attributes through FrameMaker ------------------------
 * Every operation takes the document and element (0 = none); results are
 * new copies owned by the caller; out strings and lists receive a new
 * value (a former one is not released). Writes read the whole attribute
 * list, change one entry and write the list back with one
 * F_ApiSetAttributes. Error codes (hv_LastError) as each line says; "reset"
 * means the code is set to 0 on entry. */

/* Index of the LAST attribute named exactly so, -1. 200 / 201. */
IntT hv_AttrIndexOf(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name);
IntT hv_AttrIndexOfNoCase(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name);
/* Its index and *out its first value ("" without values); -1 and a copy of
 * hv_ERROR_STRING when there is no such attribute. */
IntT hv_AttrGetValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, StringT *out);
/* 1 and the first value at the index; 0 and "" when there is none. */
IntT hv_AttrGetValueAt(F_ObjHandleT doc, F_ObjHandleT elem, IntT index, StringT *out);
/* The values at the index (by name when negative); split at single blanks
 * with the split flag; the definition's defaults for an attribute without
 * values with the defaults flag exactly 1. */
F_StringsT hv_AttrGetValues(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, IntT split,
                            IntT defaults);
/* The first value as an integer (0 without a value). Reset; 222 when there
 * is no such attribute to read. */
IntT hv_AttrGetInt(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name);
/* 1 or 0 read from the attribute named so, else the one at the index
 * (0 or more), else the first five characters of the element's text; the
 * default when there is nothing to read (a missing attribute included). */
IntT hv_AttrGetBool(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, IntT dflt);
void hv_AttrGetValuesOfChildren(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_StringsT *out);
/* 1 with *out a copy of the element's attributes (defaults filled in,
 * values split at blanks, as flagged); 0 with out untouched. */
IntT hv_AttrsGet(F_AttributesT *out, F_ObjHandleT doc, F_ObjHandleT elem, IntT defaults, IntT split);

/* Definitions. A definition copied out is released with hv_AttrDefFree. */
IntT hv_AttrGetDef(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_AttributeDefT *out);
void hv_AttrDefFree(F_AttributeDefT *def);
void hv_AttrGetDefaults(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, F_StringsT *out);
IntT hv_AttrGetType(F_ObjHandleT doc, F_ObjHandleT elem, IntT index, ConStringT name);
IntT hv_AttrDefIndexOfType(F_ObjHandleT doc, F_ObjHandleT elem, IntT type);
IntT hv_AttrIsDefined(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index);
/* 1 when the element's definition of the attribute (exact name) is
 * read-only, its read-only field 1, 2 or 3; 0 for a writable, undefined or
 * missing attribute and for doc or element 0. */
IntT hv_AttrIsReadOnly(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name);

/* Merges source into target: an attribute target lacks is appended (deep
 * copy, flags 0); otherwise each source value target's values lack is
 * appended to them. Nothing when either array is NULL. Returns source's
 * count. With skip and a document and element, attributes whose
 * definition's read-only field is 1, 2 or 3 are passed over. */
IntT hv_AttrsMerge(F_AttributesT *target, const F_AttributesT *source, IntT skip,
                   F_ObjHandleT docId, F_ObjHandleT elemId);

/* hv_AttrsMerge over many sources into one target (the editor's selection):
 * Begin, one Add per source, End. Add appends every value as it comes;
 * End takes out, in one sort per attribute, each appended value an earlier
 * one equals (bytes compared), so the target ends as the sources merged
 * one by one would leave it, in the same order, for V log V comparisons
 * in the V values merged. The target is read between Begin and End only
 * for its names. */
typedef struct {
    F_AttributesT *target;
    F_IntsT settled;   /* per attribute of target: its first values, kept as they are */
} hv_AttrsMergeT;
void hv_AttrsMergeBegin(hv_AttrsMergeT *m, F_AttributesT *target);
IntT hv_AttrsMergeAdd(hv_AttrsMergeT *m, const F_AttributesT *source, IntT skip, F_ObjHandleT docId,
                      F_ObjHandleT elemId);
void hv_AttrsMergeEnd(hv_AttrsMergeT *m);

/* Writing. */
/* The first attribute named exactly so gets the single value: its index,
 * or -1 when there is no such attribute (212, 213, 200, 201) or FrameMaker
 * refused the write (the code stays 0 and the value as it was). */
IntT hv_AttrSetValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value);
void hv_AttrSetInt(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT value);
void hv_AttrSetValueAt(F_ObjHandleT doc, F_ObjHandleT elem, IntT index, ConStringT value);
void hv_AttrSetValues(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, IntT index, const F_StringsT *values,
                      IntT join);
/* The element's attributes and the index of the LAST one named exactly
 * so, for an edit that reports by its result: 0 (then *attrs is the
 * caller's to release), 200, 201, 213 no attributes or 212 no such one
 * (nothing left to release). hv_LastError is not touched. */
IntT hv_AttrsGetForEdit(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_AttributesT *attrs, IntT *at);
/* Returns 0, 200, 201, 212 or 213; hv_LastError is not touched. */
IntT hv_AttrAppendValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value, IntT limit);
/* Mode 1 moves, 3 swaps, others copy. One attribute as both source and
 * target changes nothing in any mode. */
IntT hv_AttrCopyValues(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT sourceName, IntT sourceIndex,
                       ConStringT targetName, IntT targetIndex, IntT mode);
/* Gives the element's unique-identifier attribute eight fresh capitals not
 * among the identifiers given (NULL: those of its flow); an identifier
 * already there stays unless forced. 1 when one was given. */
IntT hv_AttrAssignUniqueId(F_ObjHandleT doc, F_ObjHandleT elem, const F_StringsT *existing, IntT force);

/* Searching and collecting. "*" matches any tag, attribute or value. */
#define hv_UNIQUE_ID_NAME "<UNIQUE_ID>"
F_ObjHandleT hv_ElemFindByAttrValue(F_ObjHandleT doc, F_ObjHandleT start, ConStringT tag, ConStringT name,
                                    ConStringT value, ConStringT flowName);
F_ObjHandleT hv_ElemFindByUniqueId(F_ObjHandleT doc, ConStringT flowName, F_ObjHandleT start, ConStringT id);
F_StringsT hv_AttrCollectValues(F_ObjHandleT doc, ConStringT flowName, F_ObjHandleT flow, ConStringT name,
                                F_IntsT *elems, IntT defaults);
IntT hv_SettingsGetValueList(F_ObjHandleT settingsDoc, ConStringT tag, ConStringT name, F_StringsT *out);
/* Removes every value equal to the value; returns 0, 200, 201, 212, 213. */
IntT hv_AttrRemoveValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value);
/* Every attribute name met in the document (or the open documents of the
 * book) with every value met, in order of first appearance. */
F_AttributesT hv_DocCollectAttrValues(F_ObjHandleT docOrBook, IntT allFlows, IntT defaults, IntT split,
                                      IntT skipIds);

/* ---- Attribute lists in memory (no FrameMaker call) -------------------- */
IntT hv_AttrsAddValue(F_AttributesT *list, IntT index, ConStringT name, ConStringT value, IntT allowDuplicates);
/* Sorts by name ignoring case, attributes whose names compare equal
 * (also the same name twice) staying separate and in their order; then,
 * with sortValues, each attribute's values ignoring case. */
void hv_AttrsSort(F_AttributesT *list, IntT sortNames, IntT sortValues);
void hv_AttrsRemoveEmptyValues(F_AttributesT *list);
void hv_AttrsReorder(F_AttributesT *list, const F_StringsT *order);
IntT hv_AttrsTokenizeValues(F_AttributesT *list, ConStringT delimiters);
/* Shows the list as a notice (and on the console with the flag); the
 * text is built on the heap and never used as a format. */
void hv_AttrsDump(const F_AttributesT *attrs, IntT console);

#endif
