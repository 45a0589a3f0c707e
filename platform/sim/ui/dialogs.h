// dialogs.h -- the simulated FrameMaker's dialogs: dialogs opened from the
// module's resources with their items, the scripted user who works modal
// dialogs from a queue and modeless ones on request, and the one-line
// prompts.
//
// Tests and the host reach it with fmsim::dialogs(session):
//   dialogs(s).queue({DialogAction::type(2, "Draft"), DialogAction::click(4)});
//   driver.command(...);                // runs a modal dialog, which takes both
//   dialogs(s).act(DialogAction::click(12));   // the modeless dialog that is up
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/ui/dialog_resources.h"
#include "platform/sim/core/session.h"

namespace fmsim {

class Dialog;

// One thing the user does to a dialog.
struct DialogAction {
    enum Kind { Click, DoubleClick, Check, Radio, Select, Type, CloseBox };
    Kind kind = Click;
    int item = -1;
    std::string text;      // Type: the text; Select / DoubleClick: the entry
    int index = -1;        // Select / DoubleClick: the entry by index instead
    int value = 1;         // Check: the state to set (0, 1; 2 for a tri-state box)
    std::string dialog;    // the resource this is meant for (case ignored); "" = any

    static DialogAction click(int item);
    static DialogAction doubleClick(int item);                     // no selection change
    static DialogAction doubleClick(int item, const std::string &entry);
    static DialogAction check(int item, int value = 1);
    static DialogAction radio(int item);
    static DialogAction select(int item, const std::string &entry);
    static DialogAction selectIndex(int item, int index);
    static DialogAction type(int item, const std::string &text);
    static DialogAction closeBox();
    // The same action, checked to land on the named dialog.
    DialogAction in(const std::string &resourceName) const;

    std::string describe() const;
};

// What a dialog and its items showed at one moment.
struct DialogSnapshot {
    struct Item {
        int kind = 0;
        std::string label, text;
        std::vector<std::string> entries;
        int state = 0;
        bool sensitive = true, visible = true;
    };
    std::string resource, title;
    std::map<int, Item> items;   // by item number
};

// What happened, in order: dialogs shown and closed, events sent, and the
// labels the plug-in changed on a modeless dialog that is up (a status
// dialog's lines, which the user reads as they change).
struct DialogEventRecord {
    enum What { ShownModal, ShownModeless, Event, Closed, Relabelled };
    What what = Event;
    std::string resource;
    int dlgNum = 0;
    int item = 0;
    bool doubleClick = false;
    bool byUser = false;       // Closed: by the close box, not F_ApiClose
    std::optional<int> answer; // Event: the plug-in's F_ApiReturnValue
    std::string label;         // Relabelled: the item's new label
    DialogSnapshot view;       // Shown: as it came up; Closed: as it was left
};

struct PromptRecord {
    std::string message;
    std::string defaultText;
    std::optional<std::string> answer;   // none: cancelled
    bool answered = true;                // false: nothing was queued, so it was cancelled
};

class Dialogs : public AreaState {
public:
    explicit Dialogs(Session &session);
    ~Dialogs() override;

    // -- Resources. The dialogs folder of the session's plug-in folder
    // (where the driver installs resources/dialogs) is read on first use;
    // tests may add folders or single resources before that or after.
    void addResourceFolder(const std::string &folder);
    void addResource(const std::string &text);
    ResourceCatalogue &catalogue();

    // -- The scripted user.
    // Actions for the next modal dialog(s): each modal dialog takes actions
    // from the front while it is up, so nested dialogs just follow in order.
    void queue(const DialogAction &action);
    void queue(std::initializer_list<DialogAction> actions);
    size_t pending() const { return queue_.size(); }
    void clearQueue() { queue_.clear(); }
    // Applies the action at once to the modeless dialog that is up (the
    // one named by action.dialog, or the last shown). False (and a script
    // error) when there is none or the action does not apply.
    bool act(const DialogAction &action);

    // -- Prompts (F_ApiPromptString, F_ApiPromptInt): answers in order.
    void answerPrompt(const std::string &text);
    void cancelPrompt();
    std::deque<std::optional<std::string>> promptAnswers;
    std::vector<PromptRecord> prompts;

    // -- Reading back.
    size_t openCount() const { return open_.size(); }   // dialog resources not closed
    // The open dialog of that resource name (last opened), or 0.
    Handle findOpen(const std::string &resourceName) const;
    Handle modelessUp(const std::string &resourceName = "") const;
    Handle modalUp() const { return modalStack_.empty() ? 0 : modalStack_.back(); }
    std::vector<Handle> openDialogs() const { return open_; }
    std::string resourceName(Handle dialog) const;
    std::vector<DialogEventRecord> log;
    // Adds to the log (or to the prompts) and to what the user saw in
    // order (Session::screen); note() returns the record's index.
    size_t note(const DialogEventRecord &rec);
    void notePrompt(const PromptRecord &rec);
    // The actions queued for modal dialogs and not yet taken, in order.
    const std::deque<DialogAction> &queued() const { return queue_; }
    DialogSnapshot snapshot(Handle dialog) const;
    // The records of one kind for a resource (case ignored), in order.
    std::vector<DialogEventRecord> records(DialogEventRecord::What what, const std::string &resource) const;
    // A readable view of a dialog and its items.
    static std::string describe(const DialogSnapshot &view);

    // -- The API side (called by the F_Api... entry points).
    Handle open(const std::string &name);
    int runModal(int dlgNum, Handle dialog);
    int showModeless(int dlgNum, Handle dialog);
    int close(Handle dialog, bool byUser);
    Dialog *find(Handle dialog) const;
    Handle itemHandle(Handle dialog, int itemNum) const;   // 0 when none

private:
    enum class Outcome { Stay, Closed, Error };
    Outcome perform(Handle dialog, const DialogAction &action, bool modal);
    std::optional<int> deliver(Handle dialog, int item, bool doubleClick);
    Outcome refuse(const std::string &why);

    Session &session_;
    ResourceCatalogue catalogue_;
    bool loaded_ = false;
    std::deque<DialogAction> queue_;
    std::vector<Handle> open_;          // in opening order
    std::vector<Handle> modalStack_;
    std::vector<Handle> modelessOrder_; // shown modeless, last shown last
    bool aborting_ = false;             // a script error closes every modal dialog up
};

Dialogs &dialogs(Session &session);

} // namespace fmsim
