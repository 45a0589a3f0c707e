/*
 * text_formats.cpp -- named formats applied to text and paragraphs, and
 * markers, variables and variable formats (see
 * text_formats.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/text_formats.h"

#include "Common/text/library_state.h"
#include "Common/text/strings.h"

/* Every property of the named format of that type into *props (the
 * caller releases it); 0 when the document has no such format. */
static IntT format_props(F_ObjHandleT doc, IntT type, ConStringT fmtName, F_PropValsT *props)
{
    F_ObjHandleT fmt = hv_StrIsEmpty(fmtName) ? 0 : F_ApiGetNamedObject(doc, type, fmtName);
    if (!fmt)
        return 0;
    *props = F_ApiGetProps(doc, fmt);
    return 1;
}

IntT hv_TextApplyCharFmt(F_ObjHandleT doc, const F_TextRangeT *range, ConStringT fmtName)
{
    F_PropValsT props;
    F_TextRangeT over;
    if (!doc || !range || !format_props(doc, FO_CharFmt, fmtName, &props))
        return 0;
    // Passes a copy because F_ApiSetTextProps takes a non-const range while the caller's range is
    // const.
    over = *range;
    F_ApiSetTextProps(doc, &over, &props);
    F_ApiDeallocatePropVals(&props);
    return 1;
}

IntT hv_PgfApplyCharFmt(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT fmtName)
{
    F_TextRangeT range;
    if (!doc || !pgf)
        return 0;
    range.beg.objId = range.end.objId = pgf;
    range.beg.offset = 0;
    // hv_END_OF_CONTENT as the end offset stretches the range to the paragraph's last character,
    // whatever its length.
    range.end.offset = hv_END_OF_CONTENT;
    return hv_TextApplyCharFmt(doc, &range, fmtName);
}

IntT hv_PgfApplyPgfFmt(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT fmtName)
{
    F_PropValsT props;
    if (!doc || !pgf || !format_props(doc, FO_PgfFmt, fmtName, &props))
        return 0;
    F_ApiSetProps(doc, pgf, &props);
    F_ApiDeallocatePropVals(&props);
    return 1;
}

void hv_PgfResetFormatting(F_ObjHandleT doc, F_ObjHandleT pgf, IntT begOff, IntT endOff)
{
    F_TextRangeT range;
    F_PropValT tag;
    StringT own;
    if (!doc || !pgf)
        return;
    range.beg.objId = range.end.objId = pgf;
    range.beg.offset = begOff;
    // A negative end offset means the end of the content, so begOff 3 with endOff -1 covers from
    // the fourth character through the paragraph's end.
    range.end.offset = endOff < 0 ? hv_END_OF_CONTENT : endOff;
    /* The character format tag read at the beginning, emptied, over the
     * range. */
    tag = F_ApiGetTextPropVal(doc, &range.beg, FP_CharTag);
    // The value read is released and its name freed so the same structure can be reused, now
    // holding FP_CharTag with an empty string; setting that clears the character format tag over
    // the whole range.
    F_ApiDeallocateTypedVal(&tag.propVal);
    hv_StrFree(&tag.propIdent.name);
    tag.propIdent.num = FP_CharTag;
    tag.propVal.valType = FT_String;
    tag.propVal.u.sval = hv_StrCopy("");
    F_ApiSetTextPropVal(doc, &range, &tag);
    F_ApiDeallocateTypedVal(&tag.propVal);
    // A paragraph's FP_Name is its paragraph tag; applying that format again restores the
    // paragraph's properties, but only when the document still has a format of that name.
    own = F_ApiGetString(doc, pgf, FP_Name);
    if (!hv_StrIsEmpty(own) && F_ApiGetNamedObject(doc, FO_PgfFmt, own))
        hv_PgfApplyPgfFmt(doc, pgf, own);
    hv_StrFree(&own);
}

F_ObjHandleT hv_MarkerInsert(F_ObjHandleT doc, F_ObjHandleT container, F_ObjHandleT pgf, IntT offset,
                             ConStringT typeName, ConStringT text)
{
    F_TextLocT at;
    F_ObjHandleT marker, type;
    if (doc && container)
        pgf = F_ApiGetId(doc, container, FP_FirstPgf);
    if (!doc || !pgf)
        return 0;
    at.objId = pgf;
    at.offset = offset;
    marker = F_ApiNewAnchoredObject(doc, FO_Marker, &at);
    if (!marker)
        return 0;
    F_ApiSetString(doc, marker, FP_MarkerText, hv_StrOrEmpty(text));
    // A type name the document lacks, or an empty one, leaves the marker with its default type;
    // the marker is still returned.
    type = hv_StrIsEmpty(typeName) ? 0 : F_ApiGetNamedObject(doc, FO_MarkerType, typeName);
    if (type)
        F_ApiSetId(doc, marker, FP_MarkerTypeId, type);
    return marker;
}

F_ObjHandleT hv_VarFmtSetDef(F_ObjHandleT doc, ConStringT fmtName, ConStringT definition)
{
    F_ObjHandleT fmt;
    if (!doc || hv_StrIsEmpty(fmtName))
        return 0;
    fmt = F_ApiGetNamedObject(doc, FO_VarFmt, fmtName);
    // A missing format changes nothing and gives 0.
    if (fmt)
        F_ApiSetString(doc, fmt, FP_Fmt, hv_StrOrEmpty(definition));
    return fmt;
}

F_ObjHandleT hv_VarFmtEnsure(F_ObjHandleT doc, ConStringT fmtName, ConStringT definition)
{
    F_ObjHandleT fmt;
    if (!doc || hv_StrIsEmpty(fmtName))
        return 0;
    fmt = F_ApiGetNamedObject(doc, FO_VarFmt, fmtName);
    if (fmt)
        return fmt;
    fmt = F_ApiNewNamedObject(doc, FO_VarFmt, fmtName);
    // Only a newly made format gets the definition, by looking it up again by name; an existing
    // one is returned without its definition being touched.
    if (fmt)
        hv_VarFmtSetDef(doc, fmtName, definition);
    return fmt;
}

F_ObjHandleT hv_VarInsert(F_ObjHandleT doc, F_ObjHandleT container, F_ObjHandleT pgf, IntT offset,
                          ConStringT fmtName, ConStringT definition)
{
    F_TextLocT at;
    if (!doc || hv_StrIsEmpty(fmtName))
        return 0;
    // A missing format is made with the definition, even an empty one; an existing format keeps
    // its definition unless a non-empty one is given.
    if (!F_ApiGetNamedObject(doc, FO_VarFmt, fmtName))
        hv_VarFmtEnsure(doc, fmtName, definition);
    else if (!hv_StrIsEmpty(definition))
        hv_VarFmtSetDef(doc, fmtName, definition);
    // As with markers, a container's first paragraph replaces pgf, and no paragraph at all gives 0
    // before anything is anchored.
    if (container)
        pgf = F_ApiGetId(doc, container, FP_FirstPgf);
    if (!pgf)
        return 0;
    at.objId = pgf;
    at.offset = offset;
    // The variable takes the format by name at the location; FrameMaker's refusal comes back as 0.
    return F_ApiNewAnchoredFormattedObject(doc, FO_Var, fmtName, &at);
}
