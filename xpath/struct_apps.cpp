/*
 * struct_apps.cpp -- structure-application definitions (see
 * struct_apps.h).
 */
#include "xpath/struct_apps.h"

#include "Common/documents/element_text.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/date_time_env.h"
#include "Common/system/paths.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "xpath/engine.h"
#include "xpath/search.h"

/* The maker folder's name ends the per-user settings folder. */
#define MAKER_FOLDER_LENGTH 10

/* New string: the definitions' path, normalised; NULL when it cannot be
 * formed (no home folder, no per-user folder). */
static StringT struct_apps_path(IntT which)
{
    StringT path = NULL;
    // FrameMaker's home folder comes from the session; an empty answer is freed and gives no path,
    // so a relative "\Structure\structapps.fm" is never formed.
    if (which == hv_STRUCTAPPS_FRAMEMAKER) {
        path = F_ApiGetString(FV_SessionId, FV_SessionId, FP_FM_HomeDir);
        if (hv_StrIsEmpty(path)) {
            F_ApiDeallocateString(&path);
            return NULL;
        }
        hv_StrAppend(&path, "\\Structure\\structapps.fm");
    } else if (which == hv_STRUCTAPPS_USER) {
        // The length test keeps at least one character after the cut, so the truncated folder is
        // never empty.
        path = hv_GetSettingsFolder("", "", 0);
        /* Without a settings folder there is nothing to cut the maker's
         * folder from: no path rather than a made-up one. */
        if (hv_StrEquals(path, hv_SETTINGS_FOLDER_ERROR) || (IntT)F_StrLen(path) <= MAKER_FOLDER_LENGTH) {
            hv_StrFree(&path);
            return NULL;
        }
        // Removes the last MAKER_FOLDER_LENGTH characters, the maker folder's name that ends the
        // per-user settings folder, so the definitions are looked for in its parent.
        hv_StrTruncate(&path, 0, MAKER_FOLDER_LENGTH);
        hv_StrAppend(&path, "\\structapps.fm");
    } else {
        return NULL;
    }
    // Normalised in place; the caller owns and frees the returned string.
    hv_PathNormalize(&path, 0, 0);
    return path;
}

F_ObjHandleT hv_DocOpenStructApps(IntT which, IntT open, IntT hidden)
{
    StringT path = struct_apps_path(which);
    F_ObjHandleT doc;
    if (!path)
        return 0;
    // An already open document of that path is reused, so nothing is opened twice; with open 0 the
    // call only looks it up. The path is freed on both branches, and the document is left open.
    doc = hv_DocFind(path, 0, 0);
    if (!doc && open)
        doc = hv_DocOpenUsual(path, hidden);
    hv_StrFree(&path);
    return doc;
}

/* Adds the names one definitions document defines, and to matched those
 * that declare the document type. */
static void read_names(F_ObjHandleT doc, IntT kind, ConStringT docType, F_StringsT *names, F_StringsT *matched)
{
    // Any kind other than XML or SGML selects the names under both application element types.
    ConStringT expression = kind == hv_STRUCTAPPS_XML    ? "//XMLApplication/ApplicationName"
                            : kind == hv_STRUCTAPPS_SGML ? "//SGMLApplication/ApplicationName"
                                                         : "//*[self::XMLApplication or self::SGMLApplication]/ApplicationName";
    F_IntsT elems = {0, NULL};
    UIntT i;
    // Report flag 0: a syntax error leaves elems empty and adds nothing to the error report.
    xpath_MatchAllFromText(&elems, doc, 0, expression, NULL, 0);
    for (i = 0; i < elems.len; ++i) {
        F_ObjHandleT elem = (F_ObjHandleT)elems.val[i];
        StringT name = hv_ElemGetText(doc, elem, 1, 255, 0, 0);
        // Names already gathered, for example from FrameMaker's document when the user's is read,
        // are not added again.
        if (hv_StringsFind(names, name, 1) < 0)
            hv_StringsPush(names, name);
        if (!hv_StrIsEmpty(docType) && hv_StringsFind(matched, name, 1) < 0) {
            F_StringsT types = {0, NULL};
            // The DOCTYPE elements are siblings of ApplicationName under the same application
            // element. For example, DOCTYPEs "concept" and "topic" with docType "topic" put this
            // application's name in matched.
            xpath_EvalToStrings(&types, doc, elem, 0, "../DOCTYPE", 0);
            if (hv_StringsFind(&types, docType, 1) >= 0)
                hv_StringsPush(matched, name);
            hv_StringsFree(&types);
        }
        hv_StrFree(&name);
    }
    hv_IntsFree(&elems);
}

F_StringsT hv_StructAppsGetNames(IntT which, IntT kind, ConStringT docType, IntT only, IntT front, IntT sort)
{
    F_StringsT names = {0, NULL}, matched = {0, NULL};
    F_ObjHandleT doc = 0;
    IntT readUser = 0;
    // The limits set here stay with the engine after the call returns.
    xpath_Init(100, 1000, 1000);
    // FrameMaker's definitions come first. With BOTH and no FrameMaker document, the user's
    // document takes its place and readUser is cleared so that it is not read a second time.
    if (which == hv_STRUCTAPPS_FRAMEMAKER || which == hv_STRUCTAPPS_BOTH) {
        doc = hv_DocOpenStructApps(hv_STRUCTAPPS_FRAMEMAKER, 1, 0);
        readUser = which == hv_STRUCTAPPS_BOTH;
        if (!doc && readUser) {
            doc = hv_DocOpenStructApps(hv_STRUCTAPPS_USER, 1, 0);
            readUser = 0;
        }
    } else if (which == hv_STRUCTAPPS_USER) {
        doc = hv_DocOpenStructApps(hv_STRUCTAPPS_USER, 1, 0);
    }
    if (doc)
        read_names(doc, kind, docType, &names, &matched);
    if (readUser) {
        F_ObjHandleT user = hv_DocOpenStructApps(hv_STRUCTAPPS_USER, 1, 0);
        // The handle comparison keeps one document from being read twice.
        if (user && user != doc)
            read_names(user, kind, docType, &names, &matched);
    }
    // Sorting before the front merge gives the matched names sorted, then the rest sorted.
    if (sort) {
        hv_StringsSort(&names, 0, 0);
        hv_StringsSort(&matched, 0, 0);
    }
    // Without a document type, matched stays empty and names is returned whatever only and front
    // say.
    if (!hv_StrIsEmpty(docType)) {
        if (only) {
            hv_StringsFree(&names);
            return matched;
        }
        if (front) {
            UIntT i;
            /* The matched names first, in their order, then the rest. */
            for (i = 0; i < names.len; ++i)
                if (hv_StringsFind(&matched, names.val[i], 1) < 0)
                    hv_StringsPush(&matched, names.val[i]);
            hv_StringsFree(&names);
            return matched;
        }
    }
    hv_StringsFree(&matched);
    return names;
}
