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

// The walk starts from the document's first listed object and follows each next link. Every object
// whose flag is exactly 1 is collected and its flag set to 0, so a second call returns only
// objects flagged since the first. The caller owns the list.
F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc)
{
    F_IntsT out = {0, NULL};
    F_ObjHandleT obj;
    // The list is initialised before the document check, so a document of 0 still returns an empty
    // list the caller can free.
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
    // The label plus a 32-bit int fits in 64 bytes.
    F_Sprintf(text, sizeof(text), "Integer value: \n\n%d", (int)value);
    F_ApiAlert(text, FF_ALERT_NOTICE);
}

/* New string: the text with the five XML specials escaped, so that a
 * value can neither end its attribute nor open markup of its own. */
static StringT xml_escaped(ConStringT text)
{
    // "&" goes first because the later entities begin with "&": "a<b" becomes "a&lt;b", not
    // "a&amp;lt;b". Escaping "'" matters because several values sit in single-quoted attributes.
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
    // The whole packet is built here and set as the document's packet, and it carries only this
    // one field.
    StringT packet = hv_StrCopy("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xapmeta xmlns:x='adobe:ns:meta/' x:xaptk='XMP toolkit 2.8.1-28, framework 1.5'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns:iX='http://ns.adobe.com/iX/1.0/'>");
    StringT v = xml_escaped(value);
    // Field names match without regard to case. Keywords, Job Reference and Web Statement each get
    // a description of their own; the rest share one dc description.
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
        // An unrecognised field name leaves this dc description empty.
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
    // NULL arguments print as empty. The format is expected to hold exactly two %s.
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
    // Each file is opened only if it exists; a missing file, or one that fails to open, gives 0.
    F_ObjHandleT fresh = hv_FileExists(newPath) ? hv_DocOpen(newPath, 0, 0, 1, 1, 1, 1) : 0;
    F_ObjHandleT old = hv_FileExists(oldPath) ? hv_DocOpen(oldPath, 0, 0, 1, 1, 1, 1) : 0;
    F_ObjHandleT saved;
    IntT imported;
    // Without old settings there is nothing to merge, and fresh is returned even if it is 0.
    if (!old)
        return fresh;
    // When only the old file exists, it is saved under newPath. If that works, the old file is
    // deleted and the saved document returned.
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
    // The format import runs even after a failed definition import, because it is called before
    // the && test. Both imports must succeed before anything is saved.
    imported = F_ApiSimpleImportElementDefs(fresh, old, 9) == FE_Success;
    imported = F_ApiSimpleImportFormats(fresh, old, 0xC3FF) == FE_Success && imported;
    /* Saved before anything is deleted: a failure leaves the old file. */
    saved = imported ? hv_DocSave(fresh, "", hv_SAVE_BY_NAME, 0, 0, 0) : 0;
    // On failure, old is closed without saving and fresh is returned unsaved, holding whatever was
    // imported.
    if (!saved) {
        merge_notice("Your previous settings could not be merged with the new settings at:\n\n%s\n\nNothing was deleted: they are still at:\n\n%s",
                     newPath, oldPath);
        F_ApiClose(old, FF_CLOSE_MODIFIED);
        return fresh;
    }
    F_ApiAlert("The merge appears to have completed successfully. Please contact Tarnhollow if you notice anything unusual.",
               FF_ALERT_NOTICE);
    // The old document is closed before its file is deleted.
    F_ApiClose(old, FF_CLOSE_MODIFIED);
    F_RtRemove(oldPath);
    return saved;
}

void hv_DocGetCatalogNames(F_ObjHandleT doc, IntT kind, F_StringsT *out)
{
    F_ObjHandleT obj;
    IntT firstProp, nextProp, nameProp;
    // out is emptied first, so an unsupported kind returns an empty list, not the caller's old
    // names.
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
        // Only table formats and cross-reference formats are listed.
        return;
    }
    // Names come in catalog order. Each string from the getter is pushed into out and then
    // released.
    for (obj = F_ApiGetId(FV_SessionId, doc, firstProp); obj; obj = F_ApiGetId(doc, obj, nextProp)) {
        StringT name = F_ApiGetString(doc, obj, nameProp);
        hv_StringsPush(out, name);
        F_ApiDeallocateString(&name);
    }
}

