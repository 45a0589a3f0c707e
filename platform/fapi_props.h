/*
 * fapi_props.h -- property numbers the plug-in reads and writes, named by
 * their role. Each area of the model keeps its own block.
 */
#ifndef FAPI_PROPS_H
#define FAPI_PROPS_H

/* Any object. */
#define FP_Name 20                     /* string: an object's name */
#define FP_Label 30                   /* string: the session's main window label,
                                         a dialog's title, an item's label */

/* The session (docId 0, objId 0). */
#define FP_VersionMajor 43     /* int: FrameMaker's major version */
#define FP_VersionMinor 44     /* int: FrameMaker's minor version */
#define FP_FM_HomeDir 87       /* string: FrameMaker's home folder */
#define FP_ActiveDoc 51        /* id */
#define FP_ActiveBook 52       /* id */
#define FP_FirstOpenDoc 53     /* id */
#define FP_FirstOpenBook 54    /* id */
#define FP_ActiveView 2422       /* string: the name of the current view */
/* Session integers whose roles are FrameMaker's; kept as set. */
#define FP_Reformatting 91
#define FP_Displaying 92
#define FP_ApplyFormatRules 93

/* Documents. */
#define FP_FileInfoPacket 2262          /* string: the document's XMP metadata packet */

#endif
