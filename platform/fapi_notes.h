/*
 * fapi_notes.h -- FrameMaker's notification numbers.
 *
 * F_ApiNotify receives one of these, the document it concerns, a string
 * and an integer whose meaning depends on the notification. A save is
 * told by the notifications of what it writes: a FrameMaker document by
 * the document save ones, MIF by the MIF ones, XML by the XML ones.
 */
#ifndef FAPI_NOTES_H
#define FAPI_NOTES_H

#define FA_Note_PreOpenDoc 1
#define FA_Note_PostOpenDoc 2
#define FA_Note_PreOpenMIF 3
#define FA_Note_PostOpenMIF 4
#define FA_Note_PreSaveDoc 5
#define FA_Note_PostSaveDoc 6
#define FA_Note_PreSaveMIF 7
#define FA_Note_PostSaveMIF 8
#define FA_Note_PreFileType 9
#define FA_Note_PostFileType 10
#define FA_Note_PreQuitDoc 11
#define FA_Note_PostQuitDoc 40
#define FA_Note_ClientCall 13
/* A book's own: FrameMaker tells of opening, saving and closing a book by
 * these, never by the document ones above. */
#define FA_Note_PreOpenBook 16     /* a book is about to be opened (no book yet) */
#define FA_Note_PostOpenBook 17    /* a book has opened */
#define FA_Note_PreSaveBook 20     /* a book is about to be saved */
#define FA_Note_PostSaveBook 21    /* a book's file has been written */
#define FA_Note_PreQuitBook 24     /* a book is about to close */
#define FA_Note_PostQuitBook 41    /* a book has closed */
#define FA_Note_PreQuitSession 26
#define FA_Note_PreFunction 42
#define FA_Note_PostFunction 43
#define FA_Note_PostMouseCommand 45
#define FA_Note_PreInsertElement 52
#define FA_Note_PostInsertElement 53
#define FA_Note_PostChangeElement 55
#define FA_Note_PreWrapElement 56
#define FA_Note_PostWrapElement 57
#define FA_Note_PostDragElement 59
#define FA_Note_PreSetAttrValue 62
#define FA_Note_PostSetAttrValue 63
#define FA_Note_PostOpenXML 96
#define FA_Note_PreSaveXML 97
#define FA_Note_PostSaveXML 98
#define FA_Note_Dialog_Create 127

#define FA_Note_Num 171   /* one past the highest notification number */

#endif
