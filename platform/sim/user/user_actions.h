// user_actions.h -- what a user does in the simulated FrameMaker that
// raises notifications: inserting, wrapping, changing and dragging
// elements, setting attribute values, running one of FrameMaker's
// functions, a mouse command, FrameMaker opening one of its
// own dialogs, another plug-in calling this one, quitting, and what
// FrameMaker did in answer (its own attribute dialogs, the functions that
// ran).
//
// Each action delivers the notifications FrameMaker sends, synchronously
// and in FrameMaker's order, through Session::notify: a pre notification
// answered with FR_CancelOperation (-10001) cancels the action and no
// post notification follows. Problems of the scripted user (an undefined
// tag, nowhere to insert) are script errors; the action then does nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/model/documents.h"
#include "platform/sim/core/session.h"
#include "platform/sim/ui/functions.h"

namespace fmsim {

struct UserEdit {
    bool cancelled = false;      // the plug-in answered the pre notification with -10001
    Handle element = 0;          // the new element or wrapper (0 when none was made)
};

// Inserts a new element of the tag at the start of the document's
// selection, as the user does from the element catalog; the insertion
// point then stands inside it. No element goes into a table row or part
// (a script error: rows come with the table's own commands). Notifications: pre-insert (tag), then
// post-insert (tag, the element's id).
UserEdit insertAsUser(Session &s, Document &doc, const std::string &tag);
// Wraps the selection in a new element of the tag; the wrapper is then
// selected. Notifications: pre-wrap (tag), then post-wrap (tag, id).
// Cells or rows of a table are wrapped in nothing (a script error, before
// any notification).
UserEdit wrapAsUser(Session &s, Document &doc, const std::string &tag);

// The element FrameMaker's Change Element and attribute dialogs work on:
// the selected element, else the one holding the insertion point (0 when
// there is neither).
Handle selectedElement(Document &doc);

// Changes the selected element to the tag with FrameMaker's Change
// Element command; its contents and attributes stay. Notification:
// post-change-element (tag, the element's id).
UserEdit changeElementAsUser(Session &s, Document &doc, const std::string &tag);

// Drags an element in the Structure View to a new place: before `before`
// in `parent` (at its end for 0), its whole subtree with it; the element
// is then selected. Notification: post-drag-element (its tag, its id).
// An element cannot go into itself, below itself or into a run of text,
// the highest-level element stays where it is, and a table keeps its
// rows and cells: nothing goes into a row, a table part takes only rows
// of its column count, and no cell leaves its row nor a table its last
// body row (script errors).
UserEdit dragElementAsUser(Session &s, Document &doc, Handle elem, Handle parent, Handle before);

// Sets an attribute of the selected element to the values in FrameMaker's
// attribute dialog, which is FrameMaker's attribute editing function
// (kFcodeAttrEditing, 3917). Notifications: pre-function (the
// document, "", 3917), which may cancel it: FrameMaker's dialog then
// never comes up, nothing is set and nothing else follows. Else
// FrameMaker shows its dialog for the element (UserActionState::
// ownAttrDialogs), then pre-set-attribute-value (the attribute's name,
// the element's id), which may cancel the value, then post-set-attribute-
// value (the same), then post-function (as the pre one), also after a
// cancelled or refused value. Only an attribute of the element's
// definition that is not read-only can be set, and a Choice attribute
// takes only its choices (script errors otherwise, before any
// notification). A write FrameMaker refuses (a fault) makes no element
// and raises no post-set-attribute-value notification.
UserEdit setAttributeAsUser(Session &s, Document &doc, const std::string &name,
                            const std::vector<std::string> &values);

// Runs one of FrameMaker's functions by code on the active document, as
// a menu choice or shortcut does. Notifications: pre-function, then, when
// not cancelled, post-function (each with the code). True when it ran.
bool runFunctionAsUser(Session &s, int fcode);

// The user selects graphics with the mouse: a click on the first, a
// shift-click on each further one, in that order (document 128 is the
// first, 785 steps on). The graphic selection they had, and the text and
// element selection, end; no graphics deselect all. False (nothing
// changes) when one is not a graphic of the document. A click raises no
// notification of its own; mouseCommandAsUser is the notification.
bool selectGraphicsAsUser(Document &doc, const std::vector<Handle> &graphics);

// A mouse command in the active document (a click that moves the
// selection): the post-mouse-command notification.
void mouseCommandAsUser(Session &s);

// FrameMaker creates one of its dialogs (by resource name): the
// dialog-created notification. The plug-in's own resource opens raise none.
void frameMakerDialogCreated(Session &s, const std::string &resourceName);

// Another plug-in calls this one (F_ApiCallClient with this client's
// name): the client-call notification with the message. Gives what the
// plug-in answered through F_ApiReturnValue; nothing when it answered
// nothing or is not registered for client calls.
std::optional<int> clientCallToPlugin(Session &s, const std::string &message);

// The user quits FrameMaker. FrameMaker raises the pre-quit-session
// notification, then closes every open document and book in session
// order, asking first about each changed one with a question answered
// from the alert queue: 0 saves it (under its own name, as XML when it
// came from an .xml file), 1 discards its changes, 2 cancels the quit.
// Each close raises pre-quit-document and post-quit-document (document,
// path, 0). The quit stops, and the session goes on with what is still
// open, when the plug-in answers a pre notification with -10001, the
// question is answered 2 (also when no answer is queued: a script error,
// so that no change is lost unseen), or a save or close fails.
struct QuitOutcome {
    bool ended = false;
    std::string stoppedBy;       // why the session goes on (empty when it ended)
};
QuitOutcome quitAsUser(Session &s);

// The question FrameMaker asks about a changed document at the quit.
std::string saveChangesQuestion(const Document &doc);
constexpr int kQuitSave = 0;
constexpr int kQuitDiscard = 1;
constexpr int kQuitCancel = 2;

} // namespace fmsim
