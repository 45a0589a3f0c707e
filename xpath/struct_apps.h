/*
 * struct_apps.h -- FrameMaker's structure-application definitions
 * ("structapps.fm", FrameMaker's own and the user's): finding them among
 * the open documents or opening them, and listing the applications they
 * define, read with the XPath engine.
 *
 * Layer: xpath. Calls: platform, Common, the engine.
 */
#ifndef XPATH_STRUCT_APPS_H
#define XPATH_STRUCT_APPS_H

#include "platform/fapi.h"

#define hv_STRUCTAPPS_FRAMEMAKER 1     /* <FrameMaker's home>\Structure\structapps.fm */
#define hv_STRUCTAPPS_USER 2           /* the user's FrameMaker settings folder */
#define hv_STRUCTAPPS_BOTH 3

#define hv_STRUCTAPPS_XML 1
#define hv_STRUCTAPPS_SGML 2

/* The definitions document: the open one of that path (hv_DocFind: path
 * or file name equal to the path, case ignored, so the user's copy never
 * stands in for FrameMaker's), else with open 1 the file opened (hidden
 * with the flag). 0 when there is none, or for a which other than 1 or 2. */
F_ObjHandleT hv_DocOpenStructApps(IntT which, IntT open, IntT hidden);

/* New list of the distinct application names the definitions define
 * (which 1, 2 or 3: FrameMaker's, then the user's), of XML (kind 1), SGML
 * (2) or both; sorted case ignored with sort. With a document type, the
 * applications that declare it: alone with only, else with front put
 * first. The documents read are left open, and the engine keeps the
 * limits set here (100 nodes, 1,000 bytes, 1,000 matches) until its next
 * user sets its own. */
F_StringsT hv_StructAppsGetNames(IntT which, IntT kind, ConStringT docType, IntT only, IntT front, IntT sort);

#endif
