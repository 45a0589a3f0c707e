// settings_session.h -- a FrameMaker session on a drive of its own in
// which the plug-in keeps its settings in the per-user folder, for tests
// of the dialogs that read and write the settings document: starting with
// a settings document of the test's making, restarting on the same
// drives, reading back what the document on disk holds, and choosing a
// command with the actions its dialogs take.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "Common/documents/attributes.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"

namespace hvtest {

inline std::string userSettingsFolder(int fm)
{
    return "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\" + std::to_string(fm) +
           "\\Tarnhollow\\HV_Arbolet";
}

// The text of one attribute of the document file format.
inline std::string attributeText(const std::string &name, const std::vector<std::string> &values)
{
    std::string s = "<attribute name=\"" + name + "\">";
    for (const auto &v : values)
        s += "<value>" + v + "</value>";
    return s + "</attribute>";
}

// The shipped settings document with the general settings given (each
// replacing the shipped one, or added to "SettingsGroupC") and the
// elements given (file-format text) as the content of
// "GeneralAttributeSettings".
inline std::string shippedSettingsWith(const std::map<std::string, std::vector<std::string>> &settings,
                                       const std::string &attributeSettings = "")
{
    const std::string groupTag = "<element tag=\"SettingsGroupC\">";
    std::string doc = resourceText("HV_Arbolet_Settings.fm");
    const size_t group = doc.find(groupTag);
    EXPECT_NE(group, std::string::npos);
    for (const auto &[name, values] : settings) {
        size_t at = doc.find("<attribute name=\"" + name + "\">", group);
        if (at != std::string::npos && at < doc.find("</element>", group))
            doc.erase(at, doc.find("</attribute>", at) + 12 - at);
        doc.insert(group + groupTag.size(), attributeText(name, values));
    }
    if (!attributeSettings.empty()) {
        const std::string empty = "<element tag=\"GeneralAttributeSettings\"/>";
        const size_t at = doc.find(empty);
        EXPECT_NE(at, std::string::npos);
        doc.replace(at, empty.size(),
                    "<element tag=\"GeneralAttributeSettings\">" + attributeSettings + "</element>");
    }
    return doc;
}

// The settings document as an older version of the plug-in made it: its
// element definitions and values stop at Setting13, without Setting14 to
// Setting29.
inline std::string olderSettingsDoc(const std::string &doc)
{
    std::string out;
    size_t from = 0;
    while (from < doc.size()) {
        size_t end = doc.find('\n', from);
        end = end == std::string::npos ? doc.size() : end + 1;
        const std::string line = doc.substr(from, end - from);
        bool later = false;
        for (int n = 14; n <= 29; ++n)
            later = later || line.find("name=\"Setting" + std::to_string(n) + "\"") != std::string::npos;
        if (!later)
            out += line;
        from = end;
    }
    return out;
}

// The question an OK asks when the user's settings document is open in a
// window holding changes of their own.
inline std::string saveOpenCopyQuestion(int fm)
{
    return kMessageHeader +
           "Your settings document is open in a window, with changes of your own that are not saved:\n\n" +
           userSettingsFolder(fm) + "\\HV_Arbolet_Settings.fm\n\nSave that window now, with your changes "
           "and the new settings?\n\nWith No, both stay in the window, not saved, until you save it.";
}

class SettingsSessionTest : public SimTest {
protected:
    using Act = fmsim::DialogAction;

    void SetUp() override
    {
        SimTest::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("hv-settings-session-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
    }
    void TearDown() override
    {
        SimTest::TearDown();
        startSession();   // lets go of the drives before they are removed
        std::filesystem::remove_all(root_);
    }

    // FrameMaker and the plug-in started on this test's drives; a
    // settings document given is the user's copy before the start.
    void start(int fm = 15, const std::string &doc = "")
    {
        fm_ = fm;
        fmsim::Driver::Options o;
        o.fmMajor = fm;
        o.rootFolder = root_.string();
        startSession(o);
        if (!doc.empty()) {
            fmsim::makeFolders(session(), userSettingsFolder(fm));
            fmsim::writeFile(session(), userDoc(), doc);
        }
        startPlugin();
        ASSERT_TRUE(driver().alerts().empty()) << driver().alertTexts()[0];
    }
    // FrameMaker quit and started again on the same drives.
    void restart()
    {
        ASSERT_TRUE(driver().quit()) << driver().quitStoppedBy();
        start(fm_);
    }

    std::string userDoc() const { return userSettingsFolder(fm_) + "\\HV_Arbolet_Settings.fm"; }
    std::string docBytes() { return fmsim::readFile(session(), userDoc()).value_or(""); }

    // The values the settings document on disk holds for the general
    // setting; {"(missing)"} when "SettingsGroupC" has no such attribute.
    std::vector<std::string> storedGroupC(const std::string &name)
    {
        const std::string text = docBytes();
        const size_t group = text.find("<element tag=\"SettingsGroupC\">");
        const size_t end = text.find("</element>", group);
        size_t at = text.find("<attribute name=\"" + name + "\">", group);
        if (group == std::string::npos || at == std::string::npos || at > end)
            return {"(missing)"};
        const size_t close = text.find("</attribute>", at);
        std::vector<std::string> values;
        for (size_t v = text.find("<value>", at); v < close; v = text.find("<value>", v + 1)) {
            const size_t from = v + 7;
            values.push_back(text.substr(from, text.find("</value>", from) - from));
        }
        return values;
    }

    fmsim::Dialogs &dialogs() { return fmsim::dialogs(session()); }
    // Chooses the command from its menu; the actions work its dialogs and
    // must all be taken.
    void choose(const std::string &tag, const std::vector<Act> &actions)
    {
        for (const Act &a : actions)
            dialogs().queue(a);
        ASSERT_TRUE(fmsim::chooseCommand(session(), tag));
        EXPECT_EQ(dialogs().pending(), 0u);
        dialogs().clearQueue();
    }
    // The dialog of that resource as it last came up and as it was left.
    fmsim::DialogSnapshot shownView(const std::string &resource)
    {
        auto r = dialogs().records(fmsim::DialogEventRecord::ShownModal, resource);
        return r.empty() ? fmsim::DialogSnapshot() : r.back().view;
    }
    fmsim::DialogSnapshot closedView(const std::string &resource)
    {
        auto r = dialogs().records(fmsim::DialogEventRecord::Closed, resource);
        return r.empty() ? fmsim::DialogSnapshot() : r.back().view;
    }
    // For a dialog that works on the settings document, opened by run
    // (a started session's first command): with the settings document
    // gone the first message and no dialog; with the dialog's resource
    // gone the second, the document closed unchanged.
    void expectNoDialogWithoutTheDocumentOrTheResource(const std::function<void()> &run, const std::string &resource)
    {
        const std::string before = docBytes();
        fmsim::removeFile(session(), userDoc());
        run();
        EXPECT_EQ(driver().alertTexts(),
                  (std::vector<std::string>{kMessageHeader + "An error has occurred while accessing your settings "
                                                             "document. This command will need to abort. Please "
                                                             "contact Tarnhollow."}));
        EXPECT_TRUE(dialogs().log.empty());

        fmsim::writeFile(session(), userDoc(), before);
        fmsim::removeFile(session(), session().options().pluginFolder + "\\dialogs\\" + resource + ".dlg");
        run();
        EXPECT_EQ(alertsSince(1), (std::vector<std::string>{kMessageHeader + "A critical error occurred opening "
                                                                             "the dialog box. Please contact "
                                                                             "Tarnhollow."}));
        EXPECT_EQ(docBytes(), before);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
    }
    // The user opens their settings document on screen, as from File >
    // Open.
    fmsim::Handle openUsersCopyOnScreen()
    {
        int status = 0;
        fmsim::Handle doc = fmsim::openFile(session(), userDoc(), true, false, status);
        EXPECT_NE(doc, 0u) << status;
        return doc;
    }
    // An edit of the user's own in that window, not saved: a general
    // setting set in FrameMaker's attribute dialog.
    void editAsUser(fmsim::Handle doc, const std::string &setting, const std::string &value)
    {
        fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc);
        fmsim::Handle group = hv_ElemFindByAttrValue(doc, 0, "SettingsGroupC", "*", "*", "Main");
        ASSERT_NE(group, 0u);
        ASSERT_TRUE(fmsim::selectAsUser(d, group, fmsim::UserSelection::Element));
        fmsim::setAttributeAsUser(session(), d, setting, {value});
    }
    // The window's document as its file would hold it, unsaved.
    std::string windowText(fmsim::Handle doc) { return fmsim::writeDocumentXml(session(), doc); }

    std::vector<std::string> alertsSince(size_t n)
    {
        std::vector<std::string> all = driver().alertTexts();
        return n < all.size() ? std::vector<std::string>(all.begin() + long(n), all.end())
                              : std::vector<std::string>();
    }

    std::filesystem::path root_;
    int fm_ = 15;
};

} // namespace hvtest
