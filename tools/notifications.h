/*
 * notifications.h -- the plug-in's answers to FrameMaker's notifications:
 * the saved new-element setting around insertions and wraps, and the
 * custom editor's launch rule.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_NOTIFICATIONS_H
#define AR_NOTIFICATIONS_H

#include "platform/fapi.h"

/* Launch rules (Setting5). */
#define ar_LAUNCH_ALWAYS 1     /* after every insertion or wrap */
#define ar_LAUNCH_LISTED 2     /* only for the tags Setting6 lists */
#define ar_LAUNCH_UNLISTED 3   /* only for the tags it does not list */
#define ar_LAUNCH_REQUIRED 4   /* when a required attribute waits and FrameMaker's own prompt was not off */
#define ar_LAUNCH_NEVER 5      /* never on an insertion; its commands still open it */

/* FrameMaker's function codes the plug-in answers. */
#define ar_FCODE_ATTR_EDITING 3917    /* edit the selected element's attributes */
#define ar_FCODE_SELECT_ALL 807
#define ar_FCODE_SCREEN_REFRESH 920

/* The companion plug-in told of the custom editor's work. */
#define ar_COMPANION_CLIENT "Pathwell"
#define ar_MSG_INSERTED "ARMessage_InsertedElement"
#define ar_MSG_WRAPPED "ARMessage_WrappedElement"
#define ar_MSG_CHANGED "ARMessage_ChangedAttribute"

/* The document's new-element attribute-editing setting (property 1491)
 * as it was before the insertion or wrap in progress. */
extern IntT ar_SavedNewElemEditing;

/* Before an insertion or wrap: keeps the document's property 1491 unless
 * a value is still kept for that document (an insertion that was
 * cancelled after its pre notification sends no post notification, and
 * the value kept then is FrameMaker's own), then clears the property
 * when the custom editor is on and its rule is not "never". */
void ar_SaveNewElemEditing(F_ObjHandleT doc);
/* After the insertion or wrap: ar_SavedNewElemEditing := the kept value,
 * written back to the document, which then keeps none. Without a kept
 * value the property is left as it is and ar_SavedNewElemEditing
 * receives it. */
void ar_RestoreNewElemEditing(F_ObjHandleT doc);

/* 1 when the launch rule opens the custom editor for the new element of
 * that tag: rule 1 always; 2 when the tag is in Setting6 and 3 when it is
 * not (exact); 4 when its definition has a required attribute and
 * savedEditing (FrameMaker's own setting before the insertion) is not 0;
 * 5 and any other rule never. */
IntT ar_LaunchRuleSays(F_ObjHandleT doc, F_ObjHandleT element, ConStringT tag, IntT savedEditing);

#endif
