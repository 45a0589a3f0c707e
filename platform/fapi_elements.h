/*
 * fapi_elements.h -- FrameMaker's structured documents through the API:
 * documents, flows, text frames and paragraphs, element trees and their
 * definitions, attributes, text items, text and element locations and
 * ranges, the selection, named objects, tables and the clipboard.
 *
 * Property numbers are FrameMaker's; the names say their role here. A
 * call on handle 0, a stale handle (deleted element, closed document) or
 * a handle of the wrong kind returns the none value and sets FA_errno.
 * Text offsets count UTF-8 characters within a paragraph.
 */
#ifndef FAPI_ELEMENTS_H
#define FAPI_ELEMENTS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Properties of any named object ------------------------------- */
#define FP_Name 20                 /* string: tag of a definition or format,
                                         a flow's name, a document's or a
                                         book component's path */
#define FP_Label 30                /* string: a document's title */

/* ---- The session -------------------------------------------------- */
#define FP_NextOpenDocInSession 111     /* id, on a document: the next open one */
#define FP_NextOpenBookInSession 490    /* id, on a book: the next open one */

/* ---- Documents and books ------------------------------------------ */
#define FP_IsInFront 32              /* int: 1 in front (set 1 to bring forward) */
#define FP_ScreenX 33
#define FP_ScreenY 34
#define FP_ScreenWidth 35
#define FP_ScreenHeight 36
#define FP_DocIsModified 131             /* int, read-only: 1 when changed since saved */
#define FP_TextSelection 109       /* text range: the text selection */
#define FP_IsOnScreen 110            /* int: 1 shown, 0 hidden */
#define FP_FirstGraphicInDoc 112        /* id */
#define FP_FirstPgfInDoc 113            /* id: the first paragraph in document order (next 716) */
#define FP_FirstVarFmtInDoc 116         /* id */
#define FP_FirstXRefInDoc 117           /* id: the first cross-reference (next 1072) */
#define FP_FirstTblInDoc 120          /* id */
#define FP_FirstFlowInDoc 121           /* id */
#define FP_FirstPgfFmtInDoc 122         /* id */
#define FP_FirstCharFmtInDoc 123        /* id */
#define FP_FirstCondFmtInDoc 124        /* id */
#define FP_ShowAll 155        /* int: 1 shows every condition, whatever each says */
#define FP_FirstColorInDoc 127          /* id */
#define FP_FirstSelectedGraphicInDoc 128 /* id */
#define FP_SelectedTbl 129       /* id: the table holding a cell selection */
#define FP_FirstTblFmtInDoc 125         /* id: the first table format (next 1276) */
#define FP_CurrentPage 236         /* id */
#define FP_FirstBodyPageInDoc 415       /* id */
#define FP_FirstMasterPageInDoc 417     /* id */
#define FP_FirstRefPageInDoc 419        /* id */
#define FP_MainFlowInDoc 422            /* id */
#define FP_FirstElementDefInDoc 1483    /* id */
#define FP_ElementBoundaryDisplay 1484 /* int */
#define FP_NewElemAttrEditing 1491 /* int: FrameMaker's attribute dialog for new elements */
#define FP_ElementSelection 1494   /* element range: the element selection */
#define FP_HighestLevelElement 1509   /* id, on a flow or a book: its root element */

/* ---- Books and their components ------------------------------------ */
#define FP_FirstComponentInBook 491     /* id */
#define FP_ComponentIsSelected 529      /* int */
#define FP_ComponentDisplayText 532       /* string */
#define FP_ComponentElement 1551  /* id: the component's element in the book */
#define FP_NextComponentInBook 527   /* id: next at the same level */
#define FP_FirstComponentInBookComponent 2324   /* id: first inside a folder or group */
#define FP_BookComponentParent 2325       /* id: the folder or group holding it */
#define FP_ComponentType 2329         /* int: FV_BK_... */
#define FP_NextBookComponentInDFSOrder 2333         /* id: the next component in book order */
#define FV_BK_FOLDER 2
#define FV_BK_GROUP 64
#define FV_BK_FILE 512

/* ---- Flows, text frames, pages and paragraphs ---------------------- */
#define FP_NextFlowInDoc 1162         /* id */
#define FP_FirstTextFrameInFlow 1169    /* id */
#define FP_LastTextFrameInFlow 1170     /* id */
#define FP_FrameParent 774            /* id: the frame holding a graphic or frame */
#define FP_PageFramePage 880              /* id: the page of a topmost frame */
#define FP_FirstPgf 972      /* id, also on cells and table titles */
#define FP_LastPgf 973       /* id, also on cells */
#define FP_NextTextFrameInFlow 981    /* id */
#define FP_Flow 982          /* id */
#define FP_PageNum 687                /* int: 0-based position of the page */
#define FP_MasterPage 690         /* string: a body page's master page */
#define FP_PageNext 694               /* id */
#define FP_PageNumString 696          /* string: the number as printed */
#define FP_NextPgfInFlow 717                /* id */
#define FP_PrevPgfInFlow 718                /* id */
#define FP_NextPgfInDoc 716           /* id: the next paragraph in document order */
#define FP_PgfNumber 719           /* string: the autonumber text */
#define FP_InTextObj 1000               /* id: the cell holding a paragraph */
#define FP_InTextFrame 1001          /* id, also a text property */
#define FP_Element 2170            /* id: the element of a paragraph, cell,
                                         table or graphic (0 when none) */
#define FP_Element 2170
#define FP_TextLoc 879          /* text loc: a marker's or table's anchor */
#define FP_MarkerText 1025            /* string */
#define FP_MarkerTypeId 1027            /* id */
#define FP_XRefFile 1070              /* string: a cross-reference's source file */
#define FP_XRefFmt 1073               /* id: a cross-reference's format */
#define FP_XRefSrcText 1075           /* string: a cross-reference's source text */
#define FP_GraphicIsSelected 771        /* int */
#define FP_NextGraphicInDoc 786       /* id */

/* ---- Text properties (F_ApiGetTextPropVal / F_ApiSetTextPropVal) --- */
#define FP_CharTag 602            /* string: character format tag */
#define FP_Strikethrough 609          /* int */
#define FP_Color 751              /* id: a colour */

/* ---- Formats ------------------------------------------------------ */
#define FP_NextVarFmtInDoc 1051            /* id */
#define FP_Fmt 1050      /* string */
#define FP_NextCondFmtInDoc 1138           /* id */
#define FP_CondFmtIsShown 1139          /* int */
#define FP_NextColorInDoc 1455             /* id */

/* ---- Element definitions ------------------------------------------- */
#define FP_NextElementDefInDoc 1572           /* id: next definition of the document */
#define FP_ElementDefType 1579           /* int: FV_FO_... kind of elements made */

/* ---- Elements ------------------------------------------------------ */
#define FP_TextRange 1071         /* text range: the element's text */
#define FP_ElementDef 1621               /* id: 0 for untagged text */
#define FP_ParentElement 1622            /* id */
#define FP_FirstChildElement 1623        /* id */
#define FP_LastChildElement 1624         /* id */
#define FP_PrevSiblingElement 1625       /* id */
#define FP_NextSiblingElement 1626       /* id */
#define FP_ElementIsCollapsed 1627         /* int: collapsed in the Structure View */
#define FP_BookComponent 1628     /* id, on a book element */
#define FP_Object 1630            /* id: the object behind an object element */
#define FP_MatchingTextClauses 1631         /* ints: the element's flagged list items */
#define FP_AttrDisplay 1635       /* int: 1 none, 2 required and set, 3 all */
#define FV_ATTR_DISP_NONE 1
#define FV_ATTR_DISP_REQSPEC 2 /* a new or loaded element's display */
#define FV_ATTR_DISP_ALL 3
#define FP_ElementType 1636              /* int: FV_FO_... below */
#define FP_IsTextRange 2151      /* int, on an item of FP_MatchingTextClauses */
#define FP_ContextLabel 2157             /* string */
#define FP_UserString 22              /* string: kept for the plug-ins, unread by FrameMaker */
#define FP_Unique 21              /* int, read-only: the object's persistent id */

/* Element types (FP_ElementType, FP_ElementDefType). */
#define FV_FO_CONTAINER 1
#define FV_FO_SYS_VAR 2
#define FV_FO_XREF 3
#define FV_FO_MARKER 4
#define FV_FO_FOOTNOTE 5
#define FV_FO_GRAPHIC 6
#define FV_FO_EQN 7
#define FV_FO_TBL 8
#define FV_FO_TBL_TITLE 9
#define FV_FO_TBL_HEADING 10
#define FV_FO_TBL_BODY 11
#define FV_FO_TBL_FOOTING 12
#define FV_FO_TBL_ROW 13
#define FV_FO_TBL_CELL 14

/* ---- Tables --------------------------------------------------------- */
#define FP_TblTitlePosition 1289      /* int, on tables and table formats: 0 none, 1 above, 2 below */
#define FV_TBL_NO_TITLE 0
#define FV_TBL_TITLE_ABOVE 1
#define FV_TBL_TITLE_BELOW 2
#define FP_TblTag 1275          /* string */
#define FP_NextTblInDoc 1337          /* id */
#define FP_FirstRowInTbl 1338           /* id */
#define FP_LastRowInTbl 1339            /* id */
#define FP_TopRowSelection 1341     /* int, from 0 (-1: no cell selection) */
#define FP_BottomRowSelection 1342
#define FP_LeftColNum 1343
#define FP_RightColNum 1344
#define FP_NextRowInTbl 1245               /* id */
#define FP_RowTbl 1246              /* id */
#define FP_FirstCellInRow 1247          /* id */
#define FP_RowType 1253               /* int: 0 heading, 1 body, 2 footing */
#define FP_RowIsShown 1254              /* int, read-only: 0 when its conditions hide it */
#define FP_TblColWidths 1345       /* metrics: one width per column */
#define FP_NextTblFmtInDoc 1276            /* id, on a table format: the next one */
#define FP_TblHeaderElement 2173     /* id, on a table element: its heading part */
#define FP_TblBodyElement 2174        /* id, on a table element: its body part */
#define FP_CellColNum 1205            /* int, read-only: the cell's column, from 0 */
#define FP_CellOverrideBottomRuling 1211      /* id: a ruling format overriding the bottom ruling */
#define FP_CellUseOverrideBRuling 1193   /* int: 1 when that override applies */
#define FP_CellRow 1198               /* id */
#define FP_NextCellInRow 1202         /* id */
#define FV_ROW_HEADING 0
#define FV_ROW_BODY 1
#define FV_ROW_FOOTING 2

/* ---- Ruling formats (named object type 40) ------------------------- */
#define FP_Pen 742              /* int: FrameMaker's pen pattern, 0 solid */
#define FP_RulingPenWidth 1432           /* metric: the width of one line */
#define FP_RulingSep 1434           /* id: a colour */
#define FP_RulingLines 1435           /* int: 1 single, 2 double */

/* Row positions of F_ApiAddRows: beside the row (in its part), or at the
 * end of the table's heading or footing, made when the table has none. */
#define FV_Heading 1238
#define FV_Footing 1239
#define FV_Above 1240
#define FV_Below 1241

/* ---- Object types of a document's named objects (F_ApiGetNamedObject) */
#define FO_MasterPage 6               /* a master page by its name (string property 20) */
#define FO_VarFmt 29
#define FO_Pgf 31                     /* F_ApiNewSeriesObject: a paragraph */
#define FO_PgfFmt 32
#define FO_CharFmt 33
#define FO_CondFmt 34
#define FO_Color 35
#define FO_TblFmt 37
#define FO_RulingFmt 40
#define FO_ElementDef 41
#define FO_MarkerType 66
#define FO_FmtChangeList 58

/* F_ApiClose of a document or book: its flag and its refusal. */
#ifndef FF_CLOSE_MODIFIED
#define FF_CLOSE_MODIFIED 0x1         /* close even when changed */
#endif
#define FE_DocModified (-8)          /* changed and not to be closed so */

/* ---- Calls ---------------------------------------------------------- */

F_TextRangeT F_ApiGetTextRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetTextRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_TextRangeT *value);
F_TextLocT F_ApiGetTextLoc(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
F_ElementRangeT F_ApiGetElementRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetElementRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_ElementRangeT *value);

/* Every attribute the definition declares, in its order (unset ones with
 * no values), then the undefined attributes the element carries. */
F_AttributesT F_ApiGetAttributes(F_ObjHandleT docId, F_ObjHandleT elemId);
/* Sets the listed attributes; an empty value list unsets one. Values are
 * taken as given, also for a read-only attribute (read-only keeps the
 * user's dialogs from it, not a client) and values the definition does
 * not allow (several for a single-valued type, a non-number for a number
 * type, an unlisted choice): the element is then invalid, as FrameMaker's
 * Structure View shows it. */
void F_ApiSetAttributes(F_ObjHandleT docId, F_ObjHandleT elemId, F_AttributesT *attrs);
/* Drops an attribute of that name that the definition does not declare:
 * from the element objId (scope FV_UndefAttrOfElement), from every element
 * of the definition objId (FV_UndefAttrOfDefinition), or from every
 * element of the document (FV_UndefAttrOfDocument, objId not read).
 * Returns FE_Success or an FE_ code: a declared name FE_BadParameter, an
 * element that does not carry it FE_NotFound; with the wider scopes no
 * element carrying it is no failure. */
/* Ours: the scopes are the simulation's own numbering; FrameMaker
 * documents no constants for them. */
#define FV_UndefAttrOfElement 0
#define FV_UndefAttrOfDefinition 1
#define FV_UndefAttrOfDocument 2
IntT F_ApiDeleteUndefinedAttribute(F_ObjHandleT docId, ConStringT name, IntT scope, F_ObjHandleT objId);
F_AttributeDefsT F_ApiGetAttributeDefs(F_ObjHandleT docId, F_ObjHandleT elemDefId);
void F_ApiSetAttributeDefs(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_AttributeDefsT *defs);

/* Elements: a new one of the definition (which decides its type), at a
 * text location: in the element tree where that place in the text
 * stands, splitting a run of text there. The new element or 0. */
F_ObjHandleT F_ApiNewElement(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_TextLocT *textLoc);
/* The same at an element location (parent, child, offset): the library's
 * element-location operations name places that way, so they insert with
 * this call, not with F_ApiNewElement, whose place is a text location. */
F_ObjHandleT F_ApiNewElementInHierarchy(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_ElementLocT *elemLoc);
/* Wraps the element selection in a new element, which it then selects;
 * nothing is returned: a refusal sets FA_errno. */
void F_ApiWrapElement(F_ObjHandleT docId, F_ObjHandleT elemDefId);
/* Replaces the element by its contents. */
void F_ApiUnWrapElement(F_ObjHandleT docId, F_ObjHandleT elemId);
/* Deletes an object: an element with its subtree, a definition, a
 * format, a paragraph, a graphic, a page, a book component. Nothing is
 * returned: a refusal sets FA_errno, so a caller clears it before the
 * call and reads it after (Common/text/api_errno.h). */
void F_ApiDelete(F_ObjHandleT docId, F_ObjHandleT objId);
/* A new object of a series after `prevId`: a paragraph (FO_Pgf) after a
   paragraph, or first in a flow when `prevId` is the flow. */
F_ObjHandleT F_ApiNewSeriesObject(F_ObjHandleT docId, IntT objType, F_ObjHandleT prevId);

/* Element catalog: the definitions offered at the selection. */
#define FV_STRICTLY_VALID 1           /* flags: valid at the selection */
#define FV_LOOSELY_VALID 2
#define FV_ALTERNATIVE 4
#define FV_INCLUSION 8
typedef struct F_ElementCatalogEntryT {
    F_ObjHandleT objId;
    IntT flags;
} F_ElementCatalogEntryT;
typedef struct F_ElementCatalogEntriesT {
    UIntT len;
    F_ElementCatalogEntryT *val;
} F_ElementCatalogEntriesT;
F_ElementCatalogEntriesT F_ApiGetElementCatalog(F_ObjHandleT docId);
void F_ApiDeallocateElementCatalogEntries(F_ElementCatalogEntriesT *list);

/* Text. */
F_TextItemsT F_ApiGetText(F_ObjHandleT docId, F_ObjHandleT objId, IntT flags);
F_TextItemsT F_ApiGetTextForRange(F_ObjHandleT docId, F_TextRangeT *range, IntT flags);
/* Inserts text; returns the location just after it ({0, 0} on failure). */
F_TextLocT F_ApiAddText(F_ObjHandleT docId, F_TextLocT *loc, ConStringT text);
F_TextLocT F_ApiElementLocToTextLoc(F_ObjHandleT docId, F_ElementLocT *loc);
F_ElementLocT F_ApiTextLocToElementLoc(F_ObjHandleT docId, F_TextLocT *loc);
F_PropValT F_ApiGetTextPropVal(F_ObjHandleT docId, F_TextLocT *loc, IntT propNum);
void F_ApiSetTextPropVal(F_ObjHandleT docId, F_TextRangeT *range, F_PropValT *value);
F_PropValsT F_ApiGetTextProps(F_ObjHandleT docId, F_TextLocT *loc);
void F_ApiSetTextProps(F_ObjHandleT docId, F_TextRangeT *range, F_PropValsT *values);
void F_ApiScrollToText(F_ObjHandleT docId, F_TextRangeT *range);

/* A new table of the table format named `format` anchored at the text
 * location, with that many columns and rows of each kind; a name the
 * document has no format of (the empty name too) gives its default
 * format. Its title follows the format's title position. In a structured
 * flow the table element goes after the paragraph holding the location.
 * Returns the table, 0 on failure. */
F_ObjHandleT F_ApiNewTable(F_ObjHandleT docId, ConStringT format, IntT numCols, IntT numBodyRows,
                           IntT numHeadingRows, IntT numFootingRows, F_TextLocT *textLoc);

/* Table rows. */
IntT F_ApiAddRows(F_ObjHandleT docId, F_ObjHandleT refRowId, IntT position, IntT numRows);
IntT F_ApiDeleteRows(F_ObjHandleT docId, F_ObjHandleT tableId, F_ObjHandleT refRowId, IntT numRows);

/* The clipboard, over the document's selection. Each returns FE_Success
 * or an FE_ code (and sets FA_errno on failure). A paste raises no
 * insert notification. */
#define FF_CUT_TBL_CELLS 2
#define FF_INTERACTIVE 1
#define FF_DONT_DELETE_HIDDEN_TEXT 0x4
IntT F_ApiCut(F_ObjHandleT docId, IntT flags);
IntT F_ApiCopy(F_ObjHandleT docId, IntT flags);
IntT F_ApiPaste(F_ObjHandleT docId, IntT flags);
IntT F_ApiClear(F_ObjHandleT docId, IntT flags);

/* FrameMaker's clipboard stack, to keep the user's clipboard round work
 * that cuts and pastes. A push keeps a copy of the clipboard's contents on
 * the stack (the clipboard keeps them too); a pop puts the latest kept
 * contents back on the clipboard and drops them from the stack. Each
 * returns FE_Success or an FE_ code: a pop with nothing pushed fails with
 * FE_NotFound and leaves the clipboard as it is. */
IntT F_ApiPushClipboard(void);
IntT F_ApiPopClipboard(void);

#ifdef __cplusplus
}
#endif

#endif
