/*
 * report_generator.h -- reports written as FrameMaker documents made from
 * templates: the plain report (formatted entries with ID and hypertext
 * markers, run headers, tables) and the structured error report (one
 * typed element an entry).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * The plain report is the open document titled name + " Report" (case
 * ignored), found again on every call, so a report closed by hand is
 * simply made anew from its template by the next entry. Operations on an
 * existing report do nothing and return 0 when it is not open. Entries on
 * a report that is not initialised or cannot be made are dropped without
 * a message. None sets the library error code.
 *
 * Marker texts are formatted into a buffer of hv_REPORT_MARKER_MAX bytes;
 * a longer text (a long path) is cut there, before a whole UTF-8
 * character, never inside one.
 */
#ifndef HV_REPORT_GENERATOR_H
#define HV_REPORT_GENERATOR_H

#include "platform/fapi.h"

/* The most bytes of a marker text the reports write. */
#define hv_REPORT_MARKER_MAX 1024
/* The most columns of a report table. */
#define hv_REPORT_TABLE_MAX_COLUMNS 6

/* The plain report: its name and heading (owned here), whether
 * hv_ReportInit ran, whether the next entry starts a new run, and the
 * paragraph written last. */
typedef struct hv_ReportStateT {
    StringT name;
    StringT heading;
    IntT initialised;
    IntT newRun;
    F_ObjHandleT current;
} hv_ReportStateT;
extern hv_ReportStateT hv_ReportState;

/* Stores copies of the name and heading (releasing earlier ones) and the
 * new-run flag; the report counts as initialised from then on. */
void hv_ReportInit(ConStringT name, ConStringT heading, IntT newRun);
/* The open report document of that name (empty: the report's own name),
 * hidden and untitled ones included; 0 when none. */
F_ObjHandleT hv_ReportFind(ConStringT name);
/* New string: the plug-in's folder with one trailing separator, the name
 * (empty: the report's own) and "_Report_Template.fm". */
StringT hv_ReportTemplatePath(ConStringT name);
/* Makes the report when it is not open (an untitled copy of the
 * template, titled, its views set, a "Title" paragraph), then appends a
 * run header. The report; 0 when not initialised or the template does
 * not open (alerted with its path). */
F_ObjHandleT hv_ReportCreate(void);
/* Appends an entry of the paragraph format: the three texts joined, an
 * "ID" marker at offset 0, a "Hypertext" marker (hv_ReportAddHypertext)
 * and the style words' character formats. It becomes the current entry
 * and is returned; 0 when dropped. The first entry of a run (or of a
 * report that is not open) makes the report first. */
F_ObjHandleT hv_ReportAddEntry(F_ObjHandleT obj, ConStringT path, F_ObjHandleT elemId, ConStringT pgfFmt,
                               ConStringT styles, ConStringT text1, ConStringT text2, ConStringT text3);
/* count empty entries of "SingleLine" (hv_ReportAddLines) or "Spacer";
 * each returns the count. */
IntT hv_ReportAddLines(IntT count);
IntT hv_ReportAddSpacers(IntT count);
/* After a "Spacer" paragraph, a table of the format anchored at its start:
 * one body row, one column per width from the first up to the first
 * width that is not above 0 (at most six), each width cut to whole points.
 * The table; 0 when the first width is not above 0, the report is not
 * initialised or cannot be made, or FrameMaker refuses the table. */
F_ObjHandleT hv_ReportAddTable(ConStringT tblFmt, RealT width1, RealT width2, RealT width3, RealT width4,
                               RealT width5, RealT width6);
/* One row below the last row of the table anchored in the report's last
 * paragraph; 1 when added. */
IntT hv_ReportAddTableRow(void);
/* The text in the last row's cell of the column (from 1) of that table:
 * into the cell's last paragraph when that is empty (the format applied),
 * else into a new paragraph of the format after it; then the hypertext
 * marker, the styles and the "ID" marker. That paragraph becomes the
 * current entry and is returned; 0 without table, cell or report. */
F_ObjHandleT hv_ReportAddTableEntry(F_ObjHandleT obj, ConStringT path, F_ObjHandleT elemId, IntT column,
                                    ConStringT pgfFmt, ConStringT styles, ConStringT text);
/* Applies the paragraph format (when named) and the character format
 * (when named) to the whole entry (0: the current one). The character
 * format's result, 1 when none is named; 0 without a report. */
IntT hv_ReportFormatEntry(F_ObjHandleT pgf, ConStringT pgfFmt, ConStringT charFmt);
/* A marker of the type with the text at the offset of the current entry;
 * the marker or 0. */
F_ObjHandleT hv_ReportAddMarker(ConStringT typeName, ConStringT text, IntT offset);
/* A variable of the format at the offset of the current entry (the format
 * made or given the definition as hv_VarInsert does); the variable or 0. */
F_ObjHandleT hv_ReportAddVariable(ConStringT varFmt, IntT offset, ConStringT definition);
/* Sets the definition of the report's variable format; the format or 0. */
F_ObjHandleT hv_ReportSetVariable(ConStringT varFmt, ConStringT definition);
/* A "Hypertext" marker at offset 2 of the paragraph: "openObjectId
 * PATH:5 UNIQUE" for an element (of the object, else of the open document
 * of the path) whose unique id reads above 0, else "openlink
 * PATH:firstpage"; PATH is the object's path, else the path given. The
 * marker; 0 with neither object nor path, or when it is refused. */
F_ObjHandleT hv_ReportAddHypertext(F_ObjHandleT doc, F_ObjHandleT pgf, F_ObjHandleT obj, ConStringT path,
                                   F_ObjHandleT elemId);
/* For each of "Blue", "Bold", "Italics", "Red", "Underline", "Green" and
 * "Purple", in this order, that the words contain anywhere (case
 * ignored), that character format over the whole paragraph. The number
 * of formats applied. */
IntT hv_ReportApplyStyles(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT styles);
/* The paragraph written last. */
F_ObjHandleT hv_ReportGetCurrent(void);
/* The number in the text of the paragraph's (0: the current entry's)
 * first marker of type "ID" (case ignored) whose number is not 0; 0 when
 * none or without a report. */
IntT hv_ReportGetEntryId(F_ObjHandleT pgf);
/* The first paragraph of the report in document order with that entry
 * id; 0 when none. */
F_ObjHandleT hv_ReportFindEntry(IntT entryId);
/* Shows the report and makes it the active document; the report or 0. */
F_ObjHandleT hv_ReportActivate(void);
/* Closes the report even when changed; 1 when closed. */
IntT hv_ReportClose(void);

/* ---- The error report ------------------------------------------------ */

/* Report kinds with a title, and the entry kinds with messages of their
 * own. */
#define hv_ERROR_REPORT_KIND_FIRST 100
#define hv_ERROR_REPORT_KIND_LAST 107

/* The error report: its document (0 until made), kind, the disabled flag
 * a template failure sets, and its template and report paths (owned
 * here). */
typedef struct hv_ErrorReportStateT {
    F_ObjHandleT doc;
    IntT kind;
    IntT disabled;
    StringT templatePath;
    StringT reportPath;
} hv_ErrorReportStateT;
extern hv_ErrorReportStateT hv_ErrorReportState;

/* Sets the kind and copies of the two paths, before the first entry. */
void hv_ErrorReportSetup(IntT kind, ConStringT templatePath, ConStringT reportPath);
/* Makes the report: the template opened as an untitled copy, its views
 * set, saved under the report path, a "Heading1" title and the date,
 * message and line elements. Always 0; the report is left in
 * hv_ErrorReportState.doc (0 when not made). An empty report path, or one
 * naming the template's own file, is refused before anything opens: a
 * save there would overwrite the template. */
IntT hv_ErrorReportCreate(void);
/* Appends one entry element of the kind, its "id" attribute set, with a
 * "Hypertext" marker when the hypertext flag is exactly 1 and the kind's
 * message when it has text. The two unused arguments are not read. */
void hv_ErrorReportWrite(IntT kind, F_ObjHandleT doc, F_ObjHandleT elemId, IntT unused1, IntT unused2,
                         IntT hypertext, ConStringT text1, ConStringT text2, ConStringT text3);
/* Closes the report even when changed, when there is one, and forgets it. */
void hv_ErrorReportClose(void);

/* Releases both reports' strings and sets their state back to none, as
 * at load. */
void hv_ReportsReset(void);

#endif
