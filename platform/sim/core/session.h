// session.h -- one simulated FrameMaker session: the object store, the
// session object's properties, alerts, the console, notifications,
// client plug-ins, the loaded module and the scripted user's queues.
//
// There is at most one session at a time (FrameMaker runs one per
// process); the API entry points reach it through Session::current().
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/fapi_client.h"
#include "platform/sim/core/objects.h"

namespace fmsim {

struct AlertRecord {
    std::string text;
    int type = 0;
    int answer = 0;
    bool answered = true;      // false: nobody answered it, the safe answer was taken
    bool withCancel = false;   // FrameMaker's own Yes / No / Cancel question (2 = Cancel)
};

// One thing the user saw come up, in the order it came: an alert, text on
// the console, the main window's label, a dialog's record or a prompt
// (the dialogs' own logs), an Esc seen by a cancel poll. Each points into
// the log that holds it, so a transcript can tell what came when.
struct ScreenRecord {
    enum What { Alert, Console, Label, Dialog, Prompt, Esc };
    What what = Alert;
    size_t index = 0;    // Alert, Dialog, Prompt: into its log; Console: where its text
                         // begins in `console`; Esc: the poll that saw it
    size_t length = 0;   // Console: how many bytes it printed
    std::string text;    // Label: the label now shown
};

struct NotificationRecord {
    int notification = 0;
    bool state = false;
};

// A client plug-in that other plug-ins reach with F_ApiCallClient.
struct FakeClient {
    std::string name;
    std::vector<std::string> messages;   // every message received, in order
    int answer = 0;                      // what it returns
    // Optional behaviour run on each message (after recording it); its
    // result, when set, replaces `answer`.
    std::function<std::optional<int>(const std::string &)> onMessage;
};

struct CallbackRecord {
    std::string what;   // "initialize", "command", "dialog", "notify"
    int a = 0, b = 0, c = 0;
    Handle doc = 0;
    std::string text;
};

class Session;

// A session property whose write FrameMaker acts on (the active document
// or book takes the focus) is written by the model area that owns it,
// registered from its own file; the others are stored as declared.
using SessionWriter = Status (*)(Session &session, int num, PType given, const Value &in);
void registerSessionWriter(int num, SessionWriter writer);

class SessionObject : public Object {
public:
    SessionObject() : Object(kSession, 0) {}
    Status set(int num, PType given, const Value &in) override;
};

// State of one model area (documents, dialogs, menus, files ...), kept by
// the session and reached with Session::area<T>(). Each area owns its
// state in its own files, so areas grow without touching this one.
class AreaState {
public:
    virtual ~AreaState() = default;
};

class Session {
public:
    struct Options {
        int fmMajor = 15;        // FrameMaker 2019
        int fmMinor = 0;
        // FrameMaker's home folder (session 87): its Structure folder
        // holds FrameMaker's structure applications.
        std::string homeFolder = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019";
        // The plug-in's folder, where the module and its data files sit.
        std::string pluginFolder = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019\\fminit\\Plugins\\HV_Arbolet";
        std::string clientName = "HV_Arbolet";
        std::string mainWindowLabel = "Adobe FrameMaker 2019";
        // The room a maximized document window takes (session 35 and 36).
        int screenWidth = 1600;
        int screenHeight = 900;
        // The host folder the simulated Windows drives map onto; empty
        // means a fresh temporary folder for the session.
        std::string rootFolder;
        // The session's environment (APPDATA, windir, ...).
        std::map<std::string, std::string> environment = {
            {"APPDATA", "C:\\Users\\Writer\\AppData\\Roaming"},
            {"windir", "C:\\Windows"},
        };
    };

    explicit Session(Options options);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The session the API calls act on; null when none is running.
    static Session *current() { return current_; }

    const Options &options() const { return options_; }
    ObjectStore &store() { return store_; }
    SessionObject &sessionObject() { return session_; }

    // Resolves (docId, objId) as the API does: (0, 0) is the session.
    Object *resolve(Handle docId, Handle objId)
    {
        if (objId == 0)
            return docId == 0 ? &session_ : nullptr;
        return store_.find(objId);
    }

    // Text encoding: off until the plug-in enables Unicode and UTF-8.
    bool unicode = false;
    bool utf8 = false;
    bool fdeInitialised = false;
    // FrameMaker has quit: the plug-in closed the session (F_ApiClose of
    // object 0). Nothing reaches the module from then on.
    bool quit = false;

    // Alerts: the scripted user's answers, in order (0 the first button:
    // OK or Yes; any other number the second: Cancel or No; FrameMaker's
    // own questions read them as their own choices); every alert shown
    // with the answer it got. A note or warning, which has one button,
    // answers 0 when none is queued; a question with none queued answers
    // the second button and is a script error. alert() gives the answer
    // as queued; F_ApiAlert answers FrameMaker's 0 or -1 for it.
    std::deque<int> alertAnswers;
    std::vector<AlertRecord> alerts;
    int alert(const std::string &text, int type);
    // Asks the question of the record and returns the answer: the next
    // queued one, else the safe answer, recorded as unanswered and as a
    // script error, so a missing script line cannot pass unseen.
    int ask(AlertRecord question, int safeAnswer);
    static bool oneButtonAlert(int type);

    // Console (F_Printf): everything printed, and print() to add to it.
    std::string console;
    void print(const std::string &text);

    // What the user saw, in order (see ScreenRecord).
    std::vector<ScreenRecord> screen;

    // Notifications the module registered, in call order, and the set in
    // force now.
    std::vector<NotificationRecord> notificationLog;
    std::set<int> notifications;
    bool isRegistered(int notification) const { return notifications.count(notification) != 0; }

    // F_ApiReturnValue of the callback in progress.
    std::optional<int> returnValue;

    // Client plug-ins.
    FakeClient &client(const std::string &name);   // finds or registers
    FakeClient *findClient(const std::string &name);
    std::map<std::string, FakeClient> clients;

    // F_ApiUserCancel: answers true at the polls listed (1-based).
    std::set<int> cancelAtPolls;
    int cancelPolls = 0;

    // F_ApiFcodes: every code run, and the result to give.
    std::vector<int> fcodesRun;
    int fcodesResult = 0;

    // The module's callbacks, once connected.
    bool connected() const { return callbacks_.initialize != nullptr; }
    void connect(F_ClientConnectFnT connectFn);
    void callInitialize(int kind);
    void callCommand(int command);
    void callDialogEvent(int dlg, int item, int modifiers);
    // Delivers a notification when the module registered for it; returns
    // what the module answered through F_ApiReturnValue.
    std::optional<int> notify(int notification, Handle doc, const std::string &sparm, int iparm);
    std::vector<CallbackRecord> callbackLog;

    // Problems met while running the scripted user (an answer the script
    // did not give, an action on a missing item ...). A test fails when
    // any are left; the host stops on them.
    std::vector<std::string> scriptErrors;
    void scriptError(const std::string &what) { scriptErrors.push_back(what); }

    // Callback nesting depth (a modal dialog re-enters the dialog-event
    // callback from inside a command).
    int callbackDepth = 0;

    // The state of a model area, made on first use with (Session &).
    // Every API call reaches an area, so each area type has a slot number
    // of its own (taken on its first use in the program) instead of a
    // look-up by type.
    template <class T>
    T &area()
    {
        static const size_t slot = takeAreaSlot();
        if (slot >= areaSlots_.size())
            areaSlots_.resize(slot + 1, nullptr);
        AreaState *&a = areaSlots_[slot];
        if (!a) {
            auto made = std::make_unique<T>(*this);
            a = made.get();
            areas_.emplace(std::type_index(typeid(T)), std::move(made));
        }
        return static_cast<T &>(*a);
    }

    Options &mutableOptions() { return options_; }

private:
    Options options_;
    ObjectStore store_;
    SessionObject session_;
    F_ClientCallbacksT callbacks_{};
    // Declared last: areas go before the objects they may point into.
    std::unordered_map<std::type_index, std::unique_ptr<AreaState>> areas_;
    std::vector<AreaState *> areaSlots_;      // by slot, into areas_
    static size_t takeAreaSlot();
    static inline Session *current_ = nullptr;
};

// Sets FA_errno (failures only; the platform never clears it).
void fail(int code);

} // namespace fmsim

// Registers a session property's writer from a model area's file at load
// time:
//   FMSIM_REGISTER_SESSION_WRITER(active_doc, FP_ActiveDoc, writeActive);
#define FMSIM_REGISTER_SESSION_WRITER(tag, num, fn)                            \
    namespace {                                                                \
    struct FmsimSessionWriter_##tag {                                          \
        FmsimSessionWriter_##tag() { ::fmsim::registerSessionWriter(num, fn); } \
    } fmsim_session_writer_instance_##tag;                                     \
    }
