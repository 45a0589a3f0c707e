/*
 * fapi_opensave.h -- FrameMaker's open and save calls with their script
 * parameter lists, and the numbers of the parameters the plug-in sets.
 *
 * An open or save starts from a fresh default list (F_ApiGetOpenDefault-
 * Params: 54 entries, properties 1 to 54, of which 50 holds a string and
 * the rest integers; F_ApiGetSaveDefaultParams: 83 entries, properties 1
 * to 83, of which 16 and 18 hold strings and the rest integers), owned by
 * the caller and released with
 * F_ApiDeallocatePropVals. The return list that F_ApiOpen and F_ApiSave
 * hand back is the platform's: the caller releases its contents with
 * F_ApiDeallocatePropVals and never frees the list itself. Success is told
 * by the returned id (0 = failure); the list's status holds bits, each
 * telling one thing of what happened (also of an open or save that went
 * through), so it is read one bit at a time with F_ApiCheckStatus, never
 * as a single code.
 */
#ifndef FAPI_OPENSAVE_H
#define FAPI_OPENSAVE_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define FS_NumOpenParams 54
#define FS_NumSaveParams 83

/* Open parameters whose meaning the platform acts on. */
#define FS_MakeVisible 5             /* 1 shows the opened file, 0 opens it hidden */
#define FS_NewDoc 29            /* 1 opens a copy as a new untitled document */
#define FS_StructuredOpenApplication 38 /* string: the structure application an XML
                                         instance is read with when it names none */

/* Save parameters whose meaning the platform acts on. */
#define FS_FileType 1             /* FV_Save... below */
#define FS_SaveFileTypeHint 16        /* string: the filter of FV_SaveFmtFilter */
#define FS_StructuredSaveApplication 18           /* string: the structure application of XML/SGML */
/* Save or Save As (entry 4): FV_ModeSave keeps the document's own name,
 * so a save under another name writes a copy; FV_ModeSaveAs gives the
 * document the name it is saved under. Which name (entry 5):
 * FV_SaveAsUseFileName the document's own file, FV_SaveAsNameProvided the
 * name given; any other value, such as the default list's 0, goes by the
 * name. A save in a format that is not the document's own (XML of a
 * FrameMaker document, text, PDF, a filter) always writes a copy. */
#define FS_SaveMode 4
#define FV_ModeSave 0
#define FV_ModeSaveAs 1
#define FS_SaveAsModeName 5
#define FV_SaveAsUseFileName 1
#define FV_SaveAsNameProvided 2

/* Save file types (save property 1). */
#define FV_SaveFmtBinary 0
#define FV_SaveFmtInterchange 1
#define FV_SaveFmtText 6
#define FV_SaveFmtSgml 7
#define FV_SaveFmtFilter 8
#define FV_SaveFmtPdf 9
#define FV_SaveFmtXml 10

/* Entries of the return lists: the status, the reason of a failure as an
 * FE_ code (FE_Success when the call went through), and the file as
 * FrameMaker names it (its canonical path; empty when there is none). The
 * status is a list of 32-bit words (FV_NumOpenStatusFields of an open's,
 * FV_NumSaveStatusFields of a save's) whose bits are read one at a time
 * with F_ApiCheckStatus. */
#define FS_OpenedFileName 1           /* string */
#define FS_OpenNativeError 2          /* int: FE_ code */
#define FS_OpenStatus 3               /* ints: the status bits below */
#define FS_SavedFileName 1            /* string */
#define FS_SaveNativeError 2          /* int: FE_ code */
#define FS_SaveStatus 3               /* ints: the status bits below */
#define FV_NumOpenStatusFields 5
#define FV_NumSaveStatusFields 2

/* Status bits of an open (bit numbers, for F_ApiCheckStatus). Why it
 * failed: */
#define FV_UserCanceled 112           /* a pre notification's answer cancelled it */
#define FV_BadFileName 67             /* no name, or one no file can have (a device,
                                         a folder that is not there) */
#define FV_BadFileType 66             /* the file is no document FrameMaker reads */
#define FV_FileNotReadable 130        /* the file could not be read */
/* Of a save: */
#define FV_UserCanceledSave 48        /* a pre notification's answer cancelled it */
#define FV_BadSaveFileName 34         /* no name, or one no file can have */
#define FV_FileNotWritable 33         /* the file or its folder takes no writing, or
                                         the write failed */
#define FV_BadSaveScriptValue 36      /* what was asked cannot be saved so (a copy in
                                         another format over the document's own file, a
                                         document nested too deep) */
#define FV_BadSaveObjectId 40         /* not an open document or book */

/* ---- Ours: status bits FrameMaker documents no number for ------------
 * What else happened, told also when the call went through. They stand in
 * the first two words, so an open's and a save's status both hold them,
 * at numbers FrameMaker's documented status bits leave free. */
#define FV_FileNotFound 56            /* open: no such file */
#define FV_FileIsBook 57              /* a book was opened or saved */
#define FV_FileIsXml 58               /* an XML instance was read, or the save wrote XML */
#define FV_FileWasOpen 59             /* open: the file was open; that document or book is
                                         given back */

/* True when the status entry (entry 1) of a return list of F_ApiOpen,
 * F_ApiSave, F_ApiImport or F_ApiUpdateBook has the bit statusBit (a bit
 * number: FV_FileNotFound, FV_BadImportFileType ...) set. */
IntT F_ApiCheckStatus(F_PropValsT *returnList, IntT statusBit);

F_PropValsT F_ApiGetOpenDefaultParams(void);
F_PropValsT F_ApiGetSaveDefaultParams(void);
/* The index of the entry for the property number, or -1 when the list
 * has none. */
IntT F_ApiGetPropIndex(F_PropValsT *list, IntT propNum);

/* Opens a document (.fm and the other document names), a book (.book) or
 * an XML instance (.xml). A file that is already open gives that open
 * document or book. *returnList receives the platform's status list. */
F_ObjHandleT F_ApiOpen(ConStringT fileName, F_PropValsT *params, F_PropValsT **returnList);
/* Saves the document or book under the name (its own when the name is
 * empty or NULL) as the list's file type says. Saving under another name
 * keeps the object's id and gives it the new path. Returns the object's
 * id, 0 on failure. */
F_ObjHandleT F_ApiSave(F_ObjHandleT docId, ConStringT saveAsName, F_PropValsT *params,
                       F_PropValsT **returnList);


/* Prints the name of the current FA_errno to FrameMaker's console. */
void F_ApiPrintFAErrno(void);

#ifdef __cplusplus
}
#endif

#endif
