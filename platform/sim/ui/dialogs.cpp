// dialogs.cpp -- dialogs and their items as objects, the modal and
// modeless runs and the scripted user's actions.
#include "platform/sim/ui/dialogs.h"

#include <algorithm>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/sim/core/closers.h"
#include "platform/sim/os/plugin_files.h"

namespace fmsim {

namespace {

// Every item kind whose properties the declaration below sets up.
const int kItemKinds[] = {FK_DlgBox,   FK_DlgButton,  FK_DlgCheckBox, FK_DlgRadioButton, FK_DlgImage,
                          FK_DlgScrollBox, FK_DlgEditBox, FK_DlgTriBox, FK_DlgLabel,       FK_DlgPopUp};

// These three predicates decide both which properties each kind declares and which template fields
// open() stores on a new item.
bool hasLabel(int kind) { return kind != FK_DlgBox && kind != FK_DlgImage; }
bool hasState(int kind)
{
    return kind == FK_DlgCheckBox || kind == FK_DlgRadioButton || kind == FK_DlgTriBox ||
           kind == FK_DlgScrollBox || kind == FK_DlgPopUp;
}
bool hasEntries(int kind) { return kind == FK_DlgScrollBox || kind == FK_DlgPopUp; }

// ASCII case is ignored, matching the capitalised catalogue keys, so actions and record lookups
// may spell a resource name in any case.
bool sameName(const std::string &a, const std::string &b) { return upperAscii(a) == upperAscii(b); }

} // namespace

FMSIM_DECLARE_PROPS(dialogs)
{
    // A dialog's label property holds its title. The three properties declared with true are the
    // ones Dialog::get computes rather than reads from storage.
    s.declare(kDialog, FP_Label, PType::String, false);
    s.declare(kDialog, FP_ScreenX, PType::Int, false);
    s.declare(kDialog, FP_ScreenY, PType::Int, false);
    s.declare(kDialog, FP_DoubleClick, PType::Int, true);
    s.declare(kDialog, FP_NumItems, PType::Int, true);
    s.declare(kDialog, FP_DockDialog, PType::Int, false, int64_t{1});
    s.declare(kDialog, FP_IsDialogVisible, PType::Int, true);
    for (int k : kItemKinds) {
        Kind kind = static_cast<Kind>(k);
        if (hasLabel(k))
            s.declare(kind, FP_Label, PType::String, false);
        if (hasState(k))
            s.declare(kind, FP_State, PType::Int, false);
        if (hasEntries(k))
            s.declare(kind, FP_Labels, PType::Strings, false);
        if (k == FK_DlgEditBox)
            s.declare(kind, FP_Text, PType::String, false);
        s.declare(kind, FP_Sensitivity, PType::Int, false, int64_t{1});
        s.declare(kind, FP_Visibility, PType::Int, false, int64_t{1});
    }
}

// A dialog opened from a resource. Its items live and die with it.
class Dialog : public Object {
public:
    // Modal lasts only while runModal runs and turns back to No at its end; Modeless lasts until
    // the dialog is closed.
    enum class Shown { No, Modal, Modeless };

    Dialog(Kind kind, Handle handle, const DialogTemplate &t) : Object(kind, handle), resource(t.name) {}

    // The resource name as written in its file; actions, log records and lookups match against it.
    std::string resource;
    // Keyed by item number (controlId - 100). The map's order makes snapshots and group clearing
    // go through items by number.
    std::map<int, Handle> items;   // by item number
    Shown shown = Shown::No;
    // The number the plug-in passed when showing the dialog; every event and record carries it
    // back.
    int dlgNum = 0;
    // True only while deliver passes a double-click event to the plug-in, so FP_DoubleClick reads
    // 1 only during that call.
    bool doubleClick = false;

    Status get(int num, PType want, Value &out) const override
    {
        // Object::get runs first, so an unknown property or wrong type fails as usual; only then
        // are the three computed values written over the result.
        Status st = Object::get(num, want, out);
        if (st != Status::Ok)
            return st;
        if (num == FP_DoubleClick)
            out = int64_t{doubleClick ? 1 : 0};
        else if (num == FP_NumItems)
            out = int64_t(items.size());
        else if (num == FP_IsDialogVisible)
            out = int64_t{shown != Shown::No ? 1 : 0};
        return Status::Ok;
    }
};

// One control of an open dialog. The kind is the handle's top byte.
class DialogItem : public Object {
public:
    // The link is turned from a control id into an item number, so link=102 becomes 2, and no link
    // becomes -1.
    DialogItem(Kind kind, Handle handle, Dialog *dialog, const ItemTemplate &t)
        : Object(kind, handle), dialog(dialog), number(t.controlId - 100), group(t.group),
          link(t.link ? t.link - 100 : -1), isDefault(t.isDefault), image(t.image)
    {
    }

    Dialog *dialog;
    int number;
    int group;
    int link;          // item number of the linked pop-up / text box, or -1
    bool isDefault;
    std::string image;

    int kindNum() const { return int(kind()); }
    // Reads 0 when no state is stored.
    int state() const { return int(storedInt(FP_State, 0)); }
    // Gives an empty list when FP_Labels is absent or holds something other than strings.
    std::vector<std::string> entries() const
    {
        const Value *v = stored(FP_Labels);
        return v && std::holds_alternative<std::vector<std::string>>(*v)
                   ? std::get<std::vector<std::string>>(*v)
                   : std::vector<std::string>();
    }
    // Both read as 1 when the property was never stored.
    bool usable() const { return storedInt(FP_Sensitivity, 1) != 0; }
    bool shown() const { return storedInt(FP_Visibility, 1) != 0; }

    // A state set by the plug-in is checked before storing: a pop-up with 3 entries takes -1 to 2,
    // and 3 returns BadValue with nothing stored. Values given as a type other than Int go
    // straight to Object::set.
    Status set(int num, PType given, const Value &in) override
    {
        if (num == FP_State && given == PType::Int && std::holds_alternative<int64_t>(in)) {
            int64_t v = std::get<int64_t>(in);
            if (!validState(v))
                return Status::BadValue;
        }
        // The old label is kept so that writing the same label again logs nothing.
        const std::string before = num == FP_Label ? storedString(FP_Label) : std::string();
        Status st = Object::set(num, given, in);
        if (st != Status::Ok)
            return st;
        if (num == FP_Label && storedString(FP_Label) != before)
            noteRelabelled();
        if (num == FP_State && kindNum() == FK_DlgRadioButton && state() == 1)
            clearGroupExceptThis();
        // New entries keep the selection only while it is in range.
        if (num == FP_Labels && state() >= int(entries().size()))
            store(FP_State, int64_t{-1});
        return Status::Ok;
    }

    bool validState(int64_t v) const
    {
        // Kinds without a state accept any value.
        switch (kindNum()) {
        case FK_DlgCheckBox: case FK_DlgRadioButton: return v == 0 || v == 1;
        case FK_DlgTriBox: return v >= 0 && v <= 2;
        case FK_DlgScrollBox: case FK_DlgPopUp: return v >= -1 && v < int64_t(entries().size());
        default: return true;
        }
    }

    void clearGroupExceptThis();
    void noteRelabelled() const;
};

namespace {
// Returns null when there is no current session, no item has that number, or the stored object is
// not a DialogItem.
DialogItem *itemOf(const Dialog &d, int number)
{
    auto it = d.items.find(number);
    if (it == d.items.end())
        return nullptr;
    Session *s = Session::current();
    return s ? dynamic_cast<DialogItem *>(s->store().find(it->second)) : nullptr;
}
} // namespace

namespace {
// A log record of the dialog, its resource and number filled in.
DialogEventRecord recordFor(DialogEventRecord::What what, const Dialog &d)
{
    DialogEventRecord rec;
    rec.what = what;
    rec.resource = d.resource;
    rec.dlgNum = d.dlgNum;
    return rec;
}
} // namespace

// A label changed while its dialog is up modelessly is something the user
// sees happen; the log keeps it.
void DialogItem::noteRelabelled() const
{
    // Relabelling a modal dialog, or one not yet shown, leaves no record.
    Session *s = Session::current();
    if (!s || dialog->shown != Dialog::Shown::Modeless)
        return;
    DialogEventRecord rec = recordFor(DialogEventRecord::Relabelled, *dialog);
    rec.item = number;
    rec.label = storedString(FP_Label);
    dialogs(*s).note(rec);
}

// Other buttons are reset with store, not set, so their own set logic, group clearing included,
// does not run again. Group 0 counts as a group too.
void DialogItem::clearGroupExceptThis()
{
    for (const auto &entry : dialog->items) {
        DialogItem *other = itemOf(*dialog, entry.first);
        if (other && other != this && other->kindNum() == FK_DlgRadioButton && other->group == group)
            other->store(FP_State, int64_t{0});
    }
}

// ---------------------------------------------------------------------------
// Actions.

DialogAction DialogAction::click(int item)
{
    // Every builder except closeBox starts from click(item) and then changes the kind.
    DialogAction a;
    a.kind = Click;
    a.item = item;
    return a;
}

DialogAction DialogAction::doubleClick(int item)
{
    DialogAction a = click(item);
    a.kind = DoubleClick;
    return a;
}

DialogAction DialogAction::doubleClick(int item, const std::string &entry)
{
    DialogAction a = doubleClick(item);
    a.text = entry;
    // Index -2 tells chooseEntry and describe that the entry is named by its text; the first entry
    // with equal text is used.
    a.index = -2;   // select by text first
    return a;
}

DialogAction DialogAction::check(int item, int value)
{
    DialogAction a = click(item);
    a.kind = Check;
    a.value = value;
    return a;
}

DialogAction DialogAction::radio(int item)
{
    DialogAction a = click(item);
    a.kind = Radio;
    return a;
}

DialogAction DialogAction::select(int item, const std::string &entry)
{
    DialogAction a = click(item);
    a.kind = Select;
    a.text = entry;
    a.index = -2;
    return a;
}

// The index is checked only when the action is performed.
DialogAction DialogAction::selectIndex(int item, int index)
{
    DialogAction a = click(item);
    a.kind = Select;
    a.index = index;
    return a;
}

DialogAction DialogAction::type(int item, const std::string &text)
{
    DialogAction a = click(item);
    a.kind = Type;
    a.text = text;
    return a;
}

DialogAction DialogAction::closeBox()
{
    DialogAction a;
    a.kind = CloseBox;
    return a;
}

// A copy bound to one dialog by resource name; with no name the action goes to whichever dialog is
// up.
DialogAction DialogAction::in(const std::string &resourceName) const
{
    DialogAction a = *this;
    a.dialog = resourceName;
    return a;
}

// For example, select(3, "Blue") reads select 3 "Blue", and selectIndex(3, 1).in("Colours") reads
// select 3 #1 (in Colours).
std::string DialogAction::describe() const
{
    std::ostringstream o;
    switch (kind) {
    case Click: o << "click " << item; break;
    case DoubleClick: o << "double-click " << item; break;
    case Check: o << "check " << item << " " << value; break;
    case Radio: o << "radio " << item; break;
    case Select: o << "select " << item; break;
    case Type: o << "type " << item << " \"" << text << "\""; break;
    case CloseBox: o << "close box"; break;
    }
    if ((kind == Select || kind == DoubleClick) && index == -2)
        o << " \"" << text << "\"";
    else if (kind == Select)
        o << " #" << index;
    if (!dialog.empty())
        o << " (in " << dialog << ")";
    return o.str();
}

// ---------------------------------------------------------------------------
// The area.

Dialogs::Dialogs(Session &session) : session_(session) {}

Dialogs::~Dialogs() = default;

Dialogs &dialogs(Session &session)
{
    return session.area<Dialogs>();
}

// The installed folder is read only on the first call. Folders and texts added later go in after
// it, so they replace installed dialogs of the same name.
ResourceCatalogue &Dialogs::catalogue()
{
    if (!loaded_) {
        loaded_ = true;
        // FrameMaker finds the module's dialogs where the module was
        // installed, never in the build's sources.
        catalogue_.addFolder(pluginDialogHostFolder(session_), pluginDialogFolder(session_));
    }
    return catalogue_;
}

void Dialogs::addResourceFolder(const std::string &folder)
{
    catalogue().addFolder(folder);
}

void Dialogs::addResource(const std::string &text)
{
    catalogue().addText(text, "(test resource)");
}

// Actions are taken from the front by runModal, one per step of a modal run.
void Dialogs::queue(const DialogAction &action)
{
    queue_.push_back(action);
}

void Dialogs::queue(std::initializer_list<DialogAction> actions)
{
    for (const auto &a : actions)
        queue_.push_back(a);
}

void Dialogs::answerPrompt(const std::string &text)
{
    promptAnswers.push_back(text);
}

void Dialogs::cancelPrompt()
{
    // An empty answer stands for the user cancelling the prompt.
    promptAnswers.push_back(std::nullopt);
}

Dialog *Dialogs::find(Handle dialog) const
{
    // A handle of any other kind gives null without a store lookup.
    if (kindOf(dialog) != kDialog)
        return nullptr;
    return dynamic_cast<Dialog *>(session_.store().find(dialog));
}

Handle Dialogs::itemHandle(Handle dialog, int itemNum) const
{
    Dialog *d = find(dialog);
    if (!d)
        return 0;
    auto it = d->items.find(itemNum);
    return it == d->items.end() ? 0 : it->second;
}

std::string Dialogs::resourceName(Handle dialog) const
{
    Dialog *d = find(dialog);
    return d ? d->resource : std::string();
}

// Searches from the most recently opened, so the newest of several dialogs with the same name is
// found.
Handle Dialogs::findOpen(const std::string &name) const
{
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (Dialog *d = find(*it); d && sameName(d->resource, name))
            return *it;
    return 0;
}

// The most recently shown modeless dialog wins; an empty name matches any.
Handle Dialogs::modelessUp(const std::string &name) const
{
    for (auto it = modelessOrder_.rbegin(); it != modelessOrder_.rend(); ++it) {
        Dialog *d = find(*it);
        if (d && d->shown == Dialog::Shown::Modeless && (name.empty() || sameName(d->resource, name)))
            return *it;
    }
    return 0;
}

// A resource that is known but failed to parse raises a script error with its parse message as
// well as FE_BadName. A name that is simply unknown only fails. The new dialog is not shown until
// showModeless or runModal.
Handle Dialogs::open(const std::string &name)
{
    std::string error;
    const DialogTemplate *t = catalogue().find(name, &error);
    if (!t) {
        if (!error.empty())
            session_.scriptError("dialog resource " + name + " does not read: " + error);
        fail(FE_BadName);
        return 0;
    }
    Dialog &d = session_.store().make<Dialog>(kDialog, *t);
    d.store(FP_Label, t->title);
    d.store(FP_ScreenX, int64_t{t->x});
    d.store(FP_ScreenY, int64_t{t->y});
    for (const auto &it : t->items) {
        // Each item is owned by the dialog and stores only the properties its kind has; the item
        // map is keyed by number, not control id.
        DialogItem &item = session_.store().make<DialogItem>(static_cast<Kind>(it.kind), &d, it);
        item.owner = d.handle();
        if (hasLabel(it.kind))
            item.store(FP_Label, it.label);
        if (it.kind == FK_DlgEditBox)
            item.store(FP_Text, it.text);
        if (hasEntries(it.kind))
            item.store(FP_Labels, it.entries);
        if (hasState(it.kind))
            item.store(FP_State, int64_t{it.state});
        item.store(FP_Sensitivity, int64_t{it.sensitive ? 1 : 0});
        item.store(FP_Visibility, int64_t{it.visible ? 1 : 0});
        d.items[item.number] = item.handle();
    }
    open_.push_back(d.handle());
    return d.handle();
}

// Returns the record's index so a caller can fill in fields later; the screen record refers to the
// same index.
size_t Dialogs::note(const DialogEventRecord &rec)
{
    log.push_back(rec);
    session_.screen.push_back({ScreenRecord::Dialog, log.size() - 1, 0, {}});
    return log.size() - 1;
}

void Dialogs::notePrompt(const PromptRecord &rec)
{
    prompts.push_back(rec);
    session_.screen.push_back({ScreenRecord::Prompt, prompts.size() - 1, 0, {}});
}

// The record and its snapshot are taken before anything is destroyed, so the log shows the dialog
// as it was. The dialog leaves open_ and modelessOrder_; a modal run notices the loss through find
// and ends.
int Dialogs::close(Handle dialog, bool byUser)
{
    Dialog *d = find(dialog);
    if (!d) {
        fail(FE_BadObjId);
        return FE_BadObjId;
    }
    DialogEventRecord rec = recordFor(DialogEventRecord::Closed, *d);
    rec.byUser = byUser;
    rec.view = snapshot(dialog);
    note(rec);
    for (const auto &entry : d->items)
        session_.store().destroy(entry.second);
    session_.store().destroy(dialog);
    open_.erase(std::remove(open_.begin(), open_.end(), dialog), open_.end());
    modelessOrder_.erase(std::remove(modelessOrder_.begin(), modelessOrder_.end(), dialog), modelessOrder_.end());
    return FE_Success;
}

// A dialog already up modally is refused. Showing one again moves it to the end of modelessOrder_,
// making it the target of act, and replaces its dlgNum.
int Dialogs::showModeless(int dlgNum, Handle dialog)
{
    Dialog *d = find(dialog);
    if (!d) {
        fail(FE_BadObjId);
        return FE_BadObjId;
    }
    if (d->shown == Dialog::Shown::Modal) {
        fail(FE_BadParameter);
        return FE_BadParameter;
    }
    d->shown = Dialog::Shown::Modeless;
    d->dlgNum = dlgNum;
    modelessOrder_.erase(std::remove(modelessOrder_.begin(), modelessOrder_.end(), dialog), modelessOrder_.end());
    modelessOrder_.push_back(dialog);
    DialogEventRecord rec = recordFor(DialogEventRecord::ShownModeless, *d);
    rec.view = snapshot(dialog);
    note(rec);
    return FE_Success;
}

// Runs from the queue until the dialog is gone, an action closes it, or an abort delivers the
// close box. Runs can nest, and aborting_ clears only when the outermost one ends, so an abort
// closes every modal dialog that is up.
int Dialogs::runModal(int dlgNum, Handle dialog)
{
    Dialog *d = find(dialog);
    if (!d) {
        fail(FE_BadObjId);
        return FE_BadObjId;
    }
    if (d->shown != Dialog::Shown::No) {
        fail(FE_BadParameter);
        return FE_BadParameter;
    }
    d->shown = Dialog::Shown::Modal;
    d->dlgNum = dlgNum;
    std::string name = d->resource;
    DialogEventRecord rec;
    rec.what = DialogEventRecord::ShownModal;
    rec.resource = name;
    rec.dlgNum = dlgNum;
    rec.view = snapshot(dialog);
    note(rec);
    modalStack_.push_back(dialog);
    for (;;) {
        if (!find(dialog))
            break;   // the plug-in closed it from one of its events
        if (aborting_) {
            deliver(dialog, -1, false);
            break;
        }
        if (queue_.empty()) {
            // With nothing queued the run cannot go on; the abort makes the next step deliver the
            // close box so the plug-in unwinds.
            session_.scriptError("no action queued for the modal dialog " + name + " (dialog " +
                                 std::to_string(dlgNum) + ")");
            aborting_ = true;
            continue;
        }
        DialogAction action = queue_.front();
        queue_.pop_front();
        // An action bound to another dialog is refused, which also aborts every modal run.
        if (!action.dialog.empty() && !sameName(action.dialog, name)) {
            refuse("'" + action.describe() + "' was meant for " + action.dialog + ", but " + name + " is up");
            continue;
        }
        if (perform(dialog, action, true) == Outcome::Closed)
            break;
    }
    if (Dialog *still = find(dialog))
        still->shown = Dialog::Shown::No;
    modalStack_.pop_back();
    if (modalStack_.empty())
        aborting_ = false;
    return FE_Success;
}

// Only modal runs abort; a refused modeless action just reports its error and leaves the queue as
// it is.
Dialogs::Outcome Dialogs::refuse(const std::string &why)
{
    session_.scriptError(why);
    // Every modal dialog that is up now closes by its close box, so the
    // plug-in unwinds instead of the script running on into wrong dialogs.
    if (!modalStack_.empty()) {
        aborting_ = true;
        queue_.clear();
    }
    return Outcome::Error;
}

// Returns false only when the action is refused; an action that closes the dialog still counts as
// done.
bool Dialogs::act(const DialogAction &action)
{
    Handle h = modelessUp(action.dialog);
    if (!h) {
        refuse("'" + action.describe() + "': no modeless dialog is up" +
               (action.dialog.empty() ? std::string() : " named " + action.dialog));
        return false;
    }
    return perform(h, action, false) != Outcome::Error;
}

// The session's return value is saved and cleared around the call, so the answer is only what the
// plug-in gave for this event, and an outer event's value survives. With no connection the answer
// stays empty.
std::optional<int> Dialogs::deliver(Handle dialog, int item, bool doubleClick)
{
    Dialog *d = find(dialog);
    if (!d)
        return std::nullopt;
    d->doubleClick = doubleClick;
    int dlgNum = d->dlgNum;
    DialogEventRecord rec;
    rec.what = DialogEventRecord::Event;
    rec.resource = d->resource;
    rec.dlgNum = dlgNum;
    rec.item = item;
    rec.doubleClick = doubleClick;
    // Logged as the user acts, before what the plug-in does about it; the
    // answer is filled in once the plug-in has given it.
    const size_t at = note(rec);
    std::optional<int> saved = session_.returnValue;
    session_.returnValue.reset();
    if (session_.connected())
        session_.callDialogEvent(dlgNum, item, 0);
    std::optional<int> answer = session_.returnValue;
    session_.returnValue = saved;
    if (Dialog *still = find(dialog))
        still->doubleClick = false;
    // The record is reached through its index because events the plug-in causes during the call
    // may add records.
    log[at].answer = answer;
    return answer;
}

// Checks that the item exists, is visible and is sensitive, then changes its state as a user
// would, then delivers the event. State is written with store, bypassing DialogItem::set, so radio
// group clearing is done here explicitly.
Dialogs::Outcome Dialogs::perform(Handle dialog, const DialogAction &a, bool modal)
{
    Dialog *d = find(dialog);
    if (!d)
        return Outcome::Closed;
    std::string where = " in " + d->resource;
    if (a.kind == DialogAction::CloseBox) {
        // The close box is event item -1. For a modeless dialog that the plug-in did not close
        // itself, closing follows as a user close.
        deliver(dialog, -1, false);
        // A modal run ends here; a modeless dialog is gone for good.
        if (!modal && find(dialog))
            close(dialog, true);
        return Outcome::Closed;
    }
    DialogItem *item = itemOf(*d, a.item);
    if (!item)
        return refuse("'" + a.describe() + "'" + where + ": there is no item " + std::to_string(a.item));
    if (!item->shown())
        return refuse("'" + a.describe() + "'" + where + ": item " + std::to_string(a.item) + " is hidden");
    if (!item->usable())
        return refuse("'" + a.describe() + "'" + where + ": item " + std::to_string(a.item) + " is greyed out");
    int kind = item->kindNum();
    auto wrongKind = [&]() {
        return refuse("'" + a.describe() + "'" + where + ": item " + std::to_string(a.item) + " is a " +
                      itemKindWord(kind));
    };
    // With pop-up entries "Pick", "A4", "Letter", selecting "A4" sets state 1 and puts A4 in the
    // linked text box, while selecting "Pick" (index 0) leaves the box alone.
    auto chooseEntry = [&]() -> bool {
        std::vector<std::string> entries = item->entries();
        int idx = a.index;
        if (idx == -2) {
            auto it = std::find(entries.begin(), entries.end(), a.text);
            idx = it == entries.end() ? -1 : int(it - entries.begin());
        }
        if (idx < 0 || idx >= int(entries.size())) {
            refuse("'" + a.describe() + "'" + where + ": item " + std::to_string(a.item) + " has no such entry");
            return false;
        }
        item->store(FP_State, int64_t{idx});
        // A choice of a drop-down fills its text box; the leading entry is
        // no choice.
        if (kind == FK_DlgPopUp && idx > 0 && item->link >= 0)
            if (DialogItem *box = itemOf(*d, item->link))
                box->store(FP_Text, entries[size_t(idx)]);
        return true;
    };
    bool doubleClick = false;
    switch (a.kind) {
    case DialogAction::Click:
        if (kind == FK_DlgLabel || kind == FK_DlgBox || kind == FK_DlgImage)
            return wrongKind();
        // A checkbox toggles, a tribox cycles 0, 1, 2, 0, and a radio button turns on and turns
        // off its group. Other clickable kinds change nothing before the event.
        if (kind == FK_DlgCheckBox)
            item->store(FP_State, int64_t{item->state() ? 0 : 1});
        else if (kind == FK_DlgTriBox)
            item->store(FP_State, int64_t{(item->state() + 1) % 3});
        else if (kind == FK_DlgRadioButton) {
            item->store(FP_State, int64_t{1});
            item->clearGroupExceptThis();
        }
        break;
    case DialogAction::DoubleClick:
        if (kind == FK_DlgLabel || kind == FK_DlgBox || kind == FK_DlgImage)
            return wrongKind();
        // A double-click with an entry text selects that entry first; without one only the event
        // is flagged.
        if (a.index == -2 && !chooseEntry())
            return Outcome::Error;
        doubleClick = true;
        break;
    case DialogAction::Check:
        if (kind != FK_DlgCheckBox && kind != FK_DlgTriBox)
            return wrongKind();
        if (!item->validState(a.value))
            return refuse("'" + a.describe() + "'" + where + ": no such state");
        item->store(FP_State, int64_t{a.value});
        break;
    case DialogAction::Radio:
        if (kind != FK_DlgRadioButton)
            return wrongKind();
        item->store(FP_State, int64_t{1});
        item->clearGroupExceptThis();
        break;
    case DialogAction::Select:
        if (kind != FK_DlgScrollBox && kind != FK_DlgPopUp)
            return wrongKind();
        if (!chooseEntry())
            return Outcome::Error;
        break;
    case DialogAction::Type:
        if (kind != FK_DlgEditBox)
            return wrongKind();
        item->store(FP_Text, a.text);
        break;
    case DialogAction::CloseBox:
        break;
    }
    std::optional<int> answer = deliver(dialog, a.item, doubleClick);
    // The plug-in may have closed the dialog from its event.
    if (!find(dialog))
        return Outcome::Closed;
    // A push button closes a modal dialog unless the plug-in asked to keep
    // it up; other items never close it.
    if (modal && kind == FK_DlgButton && answer != FR_ModalStayUp)
        return Outcome::Closed;
    return Outcome::Stay;
}

// An unknown handle gives an empty view. Items are keyed by number, and state is 0 for kinds that
// have none.
DialogSnapshot Dialogs::snapshot(Handle dialog) const
{
    DialogSnapshot view;
    Dialog *d = find(dialog);
    if (!d)
        return view;
    view.resource = d->resource;
    view.title = d->storedString(FP_Label);
    for (const auto &entry : d->items) {
        DialogItem *item = itemOf(*d, entry.first);
        if (!item)
            continue;
        DialogSnapshot::Item &v = view.items[entry.first];
        v.kind = item->kindNum();
        if (hasLabel(v.kind))
            v.label = item->storedString(FP_Label);
        v.text = item->storedString(FP_Text);
        v.entries = item->entries();
        v.state = hasState(v.kind) ? item->state() : 0;
        v.sensitive = item->usable();
        v.visible = item->shown();
    }
    return view;
}

// Matching records in log order; the resource name is compared ignoring ASCII case.
std::vector<DialogEventRecord> Dialogs::records(DialogEventRecord::What what, const std::string &resource) const
{
    std::vector<DialogEventRecord> out;
    for (const auto &r : log)
        if (r.what == what && sameName(r.resource, resource))
            out.push_back(r);
    return out;
}

// Hidden items are left out. A typical line is 2 checkbox "Bold" state 1; lists show their entries
// in brackets, and text boxes show their text instead of a label.
std::string Dialogs::describe(const DialogSnapshot &view)
{
    std::ostringstream o;
    o << view.resource << " \"" << view.title << "\"\n";
    for (const auto &[number, item] : view.items) {
        int kind = item.kind;
        if (!item.visible)
            continue;
        o << "    " << number << " " << itemKindWord(kind);
        if (hasLabel(kind) && !hasEntries(kind) && kind != FK_DlgEditBox)
            o << " \"" << item.label << "\"";
        if (kind == FK_DlgEditBox)
            o << " \"" << item.text << "\"";
        if (hasEntries(kind)) {
            o << " [";
            for (size_t i = 0; i < item.entries.size(); ++i)
                o << (i ? ", " : "") << "\"" << item.entries[i] << "\"";
            o << "]";
        }
        if (hasState(kind))
            o << " state " << item.state;
        if (!item.sensitive)
            o << " (greyed)";
        o << "\n";
    }
    return o.str();
}

namespace {
// Closes as the plug-in's doing, not the user's; the int argument is ignored.
int closeDialog(Session &session, Handle id, int)
{
    return dialogs(session).close(id, false);
}
} // namespace

// Registers closeDialog as the closer for dialog handles.
FMSIM_REGISTER_CLOSER(dialogs, kDialog, closeDialog)

} // namespace fmsim
