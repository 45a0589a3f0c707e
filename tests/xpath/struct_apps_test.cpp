// struct_apps_test.cpp -- the library's look-ups over FrameMaker's
// structure-application definitions: FrameMaker's own and the user's
// structapps.fm found open or opened, and the application names listed,
// by kind and by document type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "platform/fapi.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"
#include "xpath/engine.h"
#include "xpath/struct_apps.h"

namespace {

// FrameMaker's folder; installFrameMakers copies the fixture definitions into its Structure
// subfolder.
const char kHome[] = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019";
// The user's structapps.fm, which has the same file name as FrameMaker's.
const char kUserApps[] = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\structapps.fm";

// A definitions document of XML applications: name and document types.
std::string structAppsFm(const std::vector<std::pair<std::string, std::vector<std::string>>> &apps)
{
    // Each application becomes an XMLApplication element with its ApplicationName and one DOCTYPE
    // per document type.
    std::string out = "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\">"
                      "<element tag=\"StructureApplications\">";
    for (const auto &[name, types] : apps) {
        out += "<element tag=\"XMLApplication\"><element tag=\"ApplicationName\"><text>" + name + "</text></element>";
        for (const auto &t : types)
            out += "<element tag=\"DOCTYPE\"><text>" + t + "</text></element>";
        out += "</element>";
    }
    return out + "</element></flow></fm-document>";
}

class StructApps : public hvtest::SimTest {
protected:
    void installFrameMakers()
    {
        fmsim::installFolder(session(), std::string(HV_FIXTURES_DIR) + "/structure",
                             std::string(kHome) + "\\Structure");
    }
    // Arbolet-Memo is also among FrameMaker's applications, which lets the tests check that a name
    // is listed only once.
    void installUsers()
    {
        fmsim::writeFile(session(), kUserApps,
                         structAppsFm({{"User-Book", {"book"}}, {"Arbolet-Memo", {"memo", "note"}},
                                       {"alpha-User", {"chapter"}}}));
    }
    // Copies the names into a vector and frees the library's list; the arguments pass straight
    // through.
    std::vector<std::string> names(IntT which, IntT kind, const char *docType = "", IntT only = 0, IntT front = 0,
                                   IntT sort = 0)
    {
        F_StringsT list = hv_StructAppsGetNames(which, kind, docType, only, front, sort);
        std::vector<std::string> out;
        for (UIntT i = 0; i < list.len; ++i)
            out.push_back(list.val[i]);
        hv_StringsFree(&list);
        return out;
    }
    std::string pathOf(F_ObjHandleT doc) { return hvtest::takeString(F_ApiGetString(0, doc, FP_Name)); }
};

TEST_F(StructApps, DefinitionsFoundOpenOrOpened)
{
    installFrameMakers();
    installUsers();
    // The second argument 0 forbids opening, and the file is not open yet.
    EXPECT_EQ(hv_DocOpenStructApps(hv_STRUCTAPPS_FRAMEMAKER, 0, 1), 0u) << "not open, not to be opened";
    F_ObjHandleT fm = hv_DocOpenStructApps(hv_STRUCTAPPS_FRAMEMAKER, 1, 1);
    ASSERT_NE(fm, 0u);
    EXPECT_EQ(pathOf(fm), std::string(kHome) + "\\Structure\\structapps.fm");
    EXPECT_EQ(hv_DocOpenStructApps(hv_STRUCTAPPS_FRAMEMAKER, 1, 1), fm) << "found open the second time";
    // Only the two source codes are accepted here; 3 and 0 give nothing.
    EXPECT_EQ(hv_DocOpenStructApps(3, 1, 1), 0u);
    EXPECT_EQ(hv_DocOpenStructApps(0, 1, 1), 0u);
    // Each is found by its own path: with only the user's open, asking for
    // FrameMaker's never gives the user's, though their file names agree.
    F_ApiClose(fm, FF_CLOSE_MODIFIED);
    // The user's file is opened from its own path.
    F_ObjHandleT user = hv_DocOpenStructApps(hv_STRUCTAPPS_USER, 1, 1);
    ASSERT_NE(user, 0u);
    EXPECT_EQ(pathOf(user), kUserApps);
    // The user's document is open but is not FrameMaker's, and opening is forbidden, so nothing
    // comes back.
    EXPECT_EQ(hv_DocOpenStructApps(hv_STRUCTAPPS_FRAMEMAKER, 0, 1), 0u);
    fm = hv_DocOpenStructApps(hv_STRUCTAPPS_FRAMEMAKER, 1, 1);
    EXPECT_NE(fm, user);
    EXPECT_EQ(pathOf(fm), std::string(kHome) + "\\Structure\\structapps.fm");
}

TEST_F(StructApps, NamesByKindAndSource)
{
    installFrameMakers();
    installUsers();
    // The first argument picks FrameMaker's definitions, the second the kind; 0 lists every kind,
    // XML before SGML.
    EXPECT_EQ(names(1, hv_STRUCTAPPS_XML), (std::vector<std::string>{"Arbolet-Test", "Arbolet-Memo"}));
    EXPECT_EQ(names(1, hv_STRUCTAPPS_SGML), (std::vector<std::string>{"Arbolet-SGML"}));
    EXPECT_EQ(names(1, 0), (std::vector<std::string>{"Arbolet-Test", "Arbolet-Memo", "Arbolet-SGML"}));
    EXPECT_EQ(names(2, 0), (std::vector<std::string>{"User-Book", "Arbolet-Memo", "alpha-User"}));
    // Both: an application defined in both is listed once.
    EXPECT_EQ(names(3, 0), (std::vector<std::string>{"Arbolet-Test", "Arbolet-Memo", "Arbolet-SGML", "User-Book",
                                                     "alpha-User"}));
    // The last argument sorts the names without regard to case, so alpha-User comes first.
    EXPECT_EQ(names(3, 0, "", 0, 0, 1), (std::vector<std::string>{"alpha-User", "Arbolet-Memo", "Arbolet-SGML",
                                                                  "Arbolet-Test", "User-Book"}));
    // The documents read stay open.
    EXPECT_NE(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

TEST_F(StructApps, NamesForADocumentType)
{
    installFrameMakers();
    installUsers();
    struct {
        const char *docType;
        IntT only, front;
        std::vector<std::string> want;
    } cases[] = {
        {"chapter", 1, 0, {"Arbolet-Test", "alpha-User"}},
        {"chapter", 0, 1, {"Arbolet-Test", "alpha-User", "Arbolet-Memo", "Arbolet-SGML", "User-Book"}},
        {"note", 0, 1, {"Arbolet-Memo", "Arbolet-Test", "Arbolet-SGML", "User-Book", "alpha-User"}},
        {"chapter", 0, 0, {"Arbolet-Test", "Arbolet-Memo", "Arbolet-SGML", "User-Book", "alpha-User"}},
        {"nothing", 1, 0, {}},
        {"Chapter", 1, 0, {}},   // document types compare exactly
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.docType) + " only=" + std::to_string(c.only) + " front=" + std::to_string(c.front));
        EXPECT_EQ(names(3, 0, c.docType, c.only, c.front), c.want);
    }
}

TEST_F(StructApps, MissingDefinitionsGiveNoNamesAndKeepTheLimits)
{
    // With neither file present the list is empty and no document is opened.
    EXPECT_TRUE(names(3, 0).empty());
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
    installUsers();
    // No FrameMaker definitions: "both" reads the user's alone, once.
    EXPECT_EQ(names(3, 0), (std::vector<std::string>{"User-Book", "Arbolet-Memo", "alpha-User"}));
    // The user's, left open, never answers for FrameMaker's.
    EXPECT_TRUE(names(1, 0).empty());
    // The default match bound and expression length limit are both 1000.
    EXPECT_EQ(xpath_MaxMatches, 1000);
    EXPECT_EQ(xpath_MaxExprLength, 1000);
}

} // namespace
