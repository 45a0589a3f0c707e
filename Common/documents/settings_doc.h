/*
 * settings_doc.h -- typed access to a settings document: a setting is the
 * named attribute of the first element of a tag, in the pre-order walk of
 * the document's main flow, that has an attribute of that name; and the
 * settings document of an earlier installation taken over by a new one.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Every reading or writing of a setting searches the document again
 * (nothing is cached) and runs the shared element walk; a caller in the
 * middle of its own walk must not read or write a setting between two of
 * its steps. Writes change the open document only; saving it is the
 * caller's.
 */
#ifndef HV_SETTINGS_DOC_H
#define HV_SETTINGS_DOC_H

#include "platform/fapi.h"

/* hv_SettingKind: how a setting is stored. */
#define hv_SETTING_BOOL 1             /* "True" / "False"; reads 1 only for exactly "True" */
#define hv_SETTING_INT 2              /* decimal text */
#define hv_SETTING_STRING 3           /* the text; empty reads as hv_ERROR_STRING */
#define hv_SETTING_THREE_WAY 4        /* "Never" / "Once" / "Always" */
#define hv_SETTING_LIST 5             /* the whole value list, through hv_SettingsList */

/* Codes of the three-way kind, the same in both directions (and those of
 * the settings-lines parser). */
#define hv_THREE_WAY_ALWAYS 1
#define hv_THREE_WAY_ONCE 2
#define hv_THREE_WAY_NEVER 3

/* Reads a setting: kinds 1, 2 and 4 return it; kind 3 stores a new string
 * in *out (hv_ERROR_STRING for a missing setting or an empty value; the
 * caller releases it; the old value of *out is not released); kind 5
 * replaces hv_SettingsList with the values (the caller copies it out and
 * releases hv_SettingsList). A missing setting returns 0 and leaves the
 * outputs of kinds 1, 2, 4 and 5 alone; so does any other kind. */
IntT hv_SettingsRead(F_ObjHandleT docId, ConStringT tag, ConStringT attrName, StringT *out, IntT kind);
/* 1 when the document has the setting (an element of the tag with an
 * attribute of that name), so that a caller about to write it can tell a
 * write that would be lost. */
IntT hv_SettingsHas(F_ObjHandleT docId, ConStringT tag, ConStringT attrName);
/* Writes a setting from the integer (kinds 1, 2, 4), the string (3) or
 * hv_SettingsList (5); a missing setting is not created. */
void hv_SettingsWrite(F_ObjHandleT docId, ConStringT tag, ConStringT attrName, IntT intValue,
                      ConStringT stringValue, IntT kind);

/* ---- The settings of an earlier installation ---- */
/* The settings document to use after an installation: the new one; the
 * old one saved under the new path when only it exists; with both, the
 * old one's element definitions and formats merged into the new one,
 * which is saved, after which the old file is deleted. A failed save or
 * import is reported and deletes nothing; 0 when neither opens or the
 * saved document is lost. */
F_ObjHandleT hv_MergePreviousSettingsDoc(ConStringT newPath, ConStringT oldPath, ConStringT product,
                                         ConStringT version);

#endif
