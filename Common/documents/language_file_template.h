/*
 * language_file_template.h -- making and keeping language files: the
 * shipped template "HV_TranslationFileTemplate.fm", copies of its table
 * for new tables, rows for texts not yet listed, and marking rows no
 * longer used.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * The template holds one table of the format "TranslationTableTemplate"
 * titled "Translation table template": a heading row and one empty body
 * row, anchored in the paragraph before it. A language file is a copy of
 * the template with one such table per table name. Like the rest of the
 * translation layer these do nothing (0) while the layer is off. Copying a
 * table replaces the clipboard's contents.
 */
#ifndef HV_LANGUAGE_FILE_TEMPLATE_H
#define HV_LANGUAGE_FILE_TEMPLATE_H

#include "platform/fapi.h"

#define hv_LANGUAGE_TEMPLATE_FILE "HV_TranslationFileTemplate.fm"
#define hv_LANGUAGE_TEMPLATE_FORMAT "TranslationTableTemplate"
#define hv_LANGUAGE_TEMPLATE_TITLE "Translation table template"
#define hv_LANGUAGE_UNUSED_FORMAT "Red"

/* Opens the template from the module's folder (shown); 0 when it cannot be
 * opened or holds no template table (then closed again), with the reason
 * left in hv_MsgBuffer for the caller. */
F_ObjHandleT hv_TranslationOpenTemplate(void);
/* 1 when the document holds a table of the template's format. */
IntT hv_TranslationHasTemplate(F_ObjHandleT doc);
/* Copies the template table, with the paragraph anchoring it, after the
 * paragraph given (0: the main flow's last paragraph; tables anchored in
 * it stay before the copy), shows the copy's title and makes it the table
 * name. The new anchoring paragraph, or 0 -- also for an empty name or one
 * longer than the 100 bytes by which titles are found. */
F_ObjHandleT hv_TranslationCopyTemplateTable(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT name);
/* The table (given, or found by its title, or copied from the template)
 * with a new body row at the bottom for each non-empty text that no body
 * row holds in column 1 (ignoring case). A copied table loses its empty
 * template row once a row has been added. The table, or 0 (without a
 * table given, a name that cannot be copied gives 0). */
F_ObjHandleT hv_TranslationAddRows(F_ObjHandleT doc, F_ObjHandleT table, ConStringT name, const F_StringsT *texts);
/* How many body rows hold a first cell whose text is not in the list
 * (ignoring case); with mark each such cell's first paragraph takes the
 * character format "Red". */
IntT hv_TranslationMarkUnused(F_ObjHandleT doc, F_ObjHandleT table, const F_StringsT *texts, IntT mark);

#endif
