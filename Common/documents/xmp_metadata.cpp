/*
 * xmp_metadata.cpp -- a document's XMP metadata (see xmp_metadata.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/xmp_metadata.h"

#include "Common/text/string_edit.h"
#include "Common/text/strings.h"

/* New string: the text with the five XML specials escaped, so that a
 * value can neither end its attribute nor open markup of its own. */
static StringT xml_escaped(ConStringT text)
{
    // Ampersands are escaped first, because each later step writes an entity that begins with "&";
    // escaped afterwards, "<" would end up as "&amp;lt;".
    StringT out = hv_StrCopy(text);
    hv_StrReplaceAll(&out, "&", "&amp;", 1);
    hv_StrReplaceAll(&out, "<", "&lt;", 1);
    hv_StrReplaceAll(&out, ">", "&gt;", 1);
    // The packet quotes its attribute values with single quotes, so escaping both quote kinds
    // keeps a value such as O'Neil from closing pdf:Keywords or xapRights:WebStatement early.
    hv_StrReplaceAll(&out, "'", "&apos;", 1);
    hv_StrReplaceAll(&out, "\"", "&quot;", 1);
    return out;
}

void hv_DocSetXmpField(F_ObjHandleT doc, ConStringT field, ConStringT value)
{
    // The packet is built whole on every call and holds only this one field, so setting one field
    // writes a packet without any field set by an earlier call.
    StringT packet = hv_StrCopy("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xapmeta xmlns:x='adobe:ns:meta/' x:xaptk='XMP toolkit 2.8.1-28, framework 1.5'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns:iX='http://ns.adobe.com/iX/1.0/'>");
    StringT v = xml_escaped(value);
    // Keywords, Job Reference and Web Statement each open a description with their own namespace;
    // the remaining names share the dc description in the last branch.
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
        // The dc description is opened before the field name is tested, so a name matching none of
        // the four still gives a well-formed description with nothing inside.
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
    // The packet is handed over only after its closing markup is appended; both strings are
    // released only after this call, which reads the packet.
    F_ApiSetString(FV_SessionId, doc, FP_FileInfoPacket, packet);
    hv_StrFree(&v);
    hv_StrFree(&packet);
}
