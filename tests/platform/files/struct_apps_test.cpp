// struct_apps_test.cpp -- XML instances read and written through structure
// applications: which application an open takes (processing instruction,
// DOCTYPE, open parameter, none; the user's definitions before
// FrameMaker's), tables typed by the template's definitions, the round
// trip through an XML save, and the failures of a missing template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/files/struct_apps.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

// FrameMaker's home folder in the default session, as FP_FM_HomeDir reports it. The fixture
// installs FrameMaker's structure definitions and templates under its "Structure" folder, so
// "$STRUCTDIR" in a definition names that folder.
const char kHome[] = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019";
// The user's definitions document in the default session. Tests write it to add applications or to
// replace FrameMaker's; with a minor version of 1 the "15" folder becomes "15.1".
const char kUserApps[] = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\structapps.fm";

// Copies an API-owned string and frees it, so each getter's result can be compared in one
// expression. The caller must not use `s` afterwards, and a null string comes back as "".
std::string take(StringT s)
{
    // A null pointer is mapped to "" first, because building a std::string from null is undefined.
    std::string out = s ? s : "";
    F_ApiDeallocateString(&s);
    return out;
}

// A definitions document with one XML application per entry.
struct AppDef {
    // Each field must point at a string, even an empty one, because structAppsFm dereferences
    // doctype and templatePath to test them for emptiness.
    const char *name;
    const char *doctype;
    const char *templatePath;
};

// Builds a definitions document with one main flow "A" whose StructureApplications element holds
// one XMLApplication per entry. Each has an ApplicationName, plus a DOCTYPE and a Template only
// when those strings are non-empty. For example, {"Mine", "", ""} yields just the name element,
// which readStructApps later reports with no DOCTYPE and no template.
std::string structAppsFm(const std::vector<AppDef> &apps)
{
    std::string out = "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\">"
                      "<element tag=\"StructureApplications\">";
    for (const AppDef &a : apps) {
        out += "<element tag=\"XMLApplication\"><element tag=\"ApplicationName\"><text>" + std::string(a.name) +
               "</text></element>";
        if (*a.doctype)
            out += "<element tag=\"DOCTYPE\"><text>" + std::string(a.doctype) + "</text></element>";
        if (*a.templatePath)
            out += "<element tag=\"Template\"><text>" + std::string(a.templatePath) + "</text></element>";
        out += "</element>";
    }
    // Closes StructureApplications, the flow and the document, in the reverse of the order they
    // were opened.
    return out + "</element></flow></fm-document>";
}

// Each test starts from a fresh simulated session with FrameMaker's definitions copied in. The
// helpers go through the API the way a plug-in would, so what they return (0 on failure) is what
// the API returns.
class StructAppsTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // This runs after the base SetUp because the copy needs the session that SetUp creates.
        installFrameMakerApps();
    }
    void installFrameMakerApps()
    {
        // Copies the fixtures' structure folder into the simulated file system at kHome\Structure.
        // The home structapps.fm and the templates the tests expect, such as
        // xml\ArboletTest\template.fm, come from here.
        fmsim::installFolder(session(), std::string(HV_FIXTURES_DIR) + "/structure",
                             std::string(kHome) + "\\Structure");
    }
    // Opens as a plug-in does, naming an application in the open
    // parameters when one is given.
    F_ObjHandleT open(const std::string &path, const char *app = nullptr)
    {
        // The default parameter list owns its strings. The default application name is freed
        // before a copy of `app` replaces it, and the whole list is freed after the open.
        F_PropValsT params = F_ApiGetOpenDefaultParams();
        if (app) {
            // The index is looked up by property rather than assumed, so the code does not depend
            // on the order of the default list.
            IntT i = F_ApiGetPropIndex(&params, FS_StructuredOpenApplication);
            F_ApiDeallocateString(&params.val[i].propVal.u.sval);
            params.val[i].propVal.u.sval = F_StrCopyString(app);
        }
        // The open may return a property list. It is freed only when one was given, whether the
        // open succeeded or not.
        F_PropValsT *ret = nullptr;
        F_ObjHandleT doc = F_ApiOpen(path.c_str(), &params, &ret);
        F_ApiDeallocatePropVals(&params);
        if (ret)
            F_ApiDeallocatePropVals(ret);
        return doc;
    }
    // Sets the file type and always replaces the save application; the default "" names none.
    // Returns the document's id when the save succeeds and 0 when it fails, for example when the
    // target folder does not exist.
    F_ObjHandleT save(F_ObjHandleT doc, const std::string &path, int type, const char *app = "")
    {
        F_PropValsT params = F_ApiGetSaveDefaultParams();
        params.val[F_ApiGetPropIndex(&params, FS_FileType)].propVal.u.ival = type;
        IntT i = F_ApiGetPropIndex(&params, FS_StructuredSaveApplication);
        F_ApiDeallocateString(&params.val[i].propVal.u.sval);
        params.val[i].propVal.u.sval = F_StrCopyString(app);
        F_PropValsT *ret = nullptr;
        F_ObjHandleT id = F_ApiSave(doc, path.c_str(), &params, &ret);
        F_ApiDeallocatePropVals(&params);
        if (ret)
            F_ApiDeallocatePropVals(ret);
        return id;
    }
    // Reaches into the simulator's state for fields the API does not expose, such as structApp and
    // definitions made while reading. It dereferences without a check, so `doc` must be open.
    fmsim::Document &model(F_ObjHandleT doc) { return *session().area<fmsim::DocState>().doc(doc); }
    F_ObjHandleT root(F_ObjHandleT doc)
    {
        // The inner call passes 0 as the document because the main flow is a property of the
        // document object itself.
        return F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    }
    std::string tag(F_ObjHandleT doc, F_ObjHandleT e)
    {
        F_ObjHandleT def = F_ApiGetId(doc, e, FP_ElementDef);
        // An element with no definition gives "", which never equals a tag searched for by find.
        return def ? take(F_ApiGetString(doc, def, FP_Name)) : "";
    }
    // The first element of the tag below `from` (pre-order).
    F_ObjHandleT find(F_ObjHandleT doc, F_ObjHandleT from, const std::string &wanted)
    {
        for (F_ObjHandleT c = F_ApiGetId(doc, from, FP_FirstChildElement); c;
             c = F_ApiGetId(doc, c, FP_NextSiblingElement)) {
            if (tag(doc, c) == wanted)
                return c;
            if (F_ObjHandleT below = find(doc, c, wanted))
                return below;
        }
        return 0;
    }
};

TEST_F(StructAppsTest, TheSessionNamesFrameMakersHomeFolder)
{
    EXPECT_EQ(take(F_ApiGetString(0, 0, FP_FM_HomeDir)), kHome);
    // The home folder is read-only. The set is expected to fail with FE_ReadOnly and leave the
    // value read above unchanged.
    F_ApiSetString(0, 0, FP_FM_HomeDir, "C:\\Elsewhere");
    EXPECT_EQ(FA_errno, FE_ReadOnly);
    EXPECT_EQ(fmsim::homeStructAppsPath(session()), std::string(kHome) + "\\Structure\\structapps.fm");
    EXPECT_EQ(fmsim::userStructAppsPath(session()), kUserApps);
}

TEST_F(StructAppsTest, TheUsersFolderCarriesTheMinorVersionWhenThereIsOne)
{
    fmsim::Driver::Options o;
    o.fmMinor = 1;
    o.homeFolder = "D:\\FM";
    // Restarts the session with these options, so the home folder and user path below come from
    // `o` and not from the defaults.
    startSession(o);
    EXPECT_EQ(take(F_ApiGetString(0, 0, FP_FM_HomeDir)), "D:\\FM");
    EXPECT_EQ(fmsim::userStructAppsPath(session()),
              "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15.1\\structapps.fm");
    fmsim::Driver::Options none;
    none.environment.erase("APPDATA");
    // With APPDATA removed from the environment there is no user folder, and the user definitions
    // path is "" instead of a path built on an empty base.
    startSession(none);
    EXPECT_EQ(fmsim::userStructAppsPath(session()), "");
}

// Which application an open takes, from what the instance and the open
// say. The instances differ in their processing instruction, their
// DOCTYPE and their highest-level element.
TEST_F(StructAppsTest, TheApplicationIsChosenByInstructionThenDoctypeThenParameter)
{
    // A template whose catalog defines article, memo and report, with a paragraph in its flow.
    // Cases read through Arbolet-Other must show the catalog but not this text.
    const std::string other = std::string(kHome) + "\\Structure\\other.fm";
    fmsim::writeFile(session(), other,
                     "<fm-document version=\"1\"><element-catalog>"
                     "<element-def tag=\"article\" type=\"container\"/>"
                     "<element-def tag=\"memo\" type=\"container\"/>"
                     "<element-def tag=\"report\" type=\"container\"/></element-catalog>"
                     "<flow name=\"A\" main=\"yes\"><paragraph><text>not the instance's</text></paragraph></flow>"
                     "</fm-document>");
    // Adds Arbolet-Other, which takes the DOCTYPE "none" and uses the template written above, to
    // FrameMaker's applications.
    fmsim::writeFile(session(), kUserApps,
                     structAppsFm({{"Arbolet-Other", "none", "$STRUCTDIR\\other.fm"}}));
    // Each case separates the application the instance is read with (`app`) from the name the
    // document keeps for its next save (`keeps`). These differ only when the processing
    // instruction names an application that does not exist, as in the "Nowhere" case with the
    // parameter "Nowhere-Else".
    struct Case {
        const char *pi;        // "" for none
        const char *doctype;   // "" for none
        const char *root;
        const char *param;     // nullptr: none given
        const char *app;       // what the document reads with ("" none)
        const char *keeps;     // the name it keeps for a save
    } cases[] = {
        {"Arbolet-Other", "article", "article", nullptr, "Arbolet-Other", "Arbolet-Other"},
        {"", "article", "article", nullptr, "Arbolet-Test", "Arbolet-Test"},
        {"", "chapter", "article", "Arbolet-Other", "Arbolet-Test", "Arbolet-Test"},   // DOCTYPE first
        {"", "", "article", nullptr, "Arbolet-Test", "Arbolet-Test"},                  // by the element
        {"", "report", "report", "Arbolet-Other", "Arbolet-Other", "Arbolet-Other"},  // an SGML one's type
        {"Nowhere", "article", "article", nullptr, "Arbolet-Test", "Arbolet-Test"},
        {"Nowhere", "report", "report", "Nowhere-Else", "", "Nowhere"},
        {"", "report", "report", nullptr, "", ""},
        {"Arbolet-Memo", "article", "memo", nullptr, "Arbolet-Memo", "Arbolet-Memo"},  // no template
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string xml = "<?xml version=\"1.0\"?>\n";
        if (*c.pi)
            xml += "<?hv-structure-application " + std::string(c.pi) + "?>\n";
        if (*c.doctype)
            xml += "<!DOCTYPE " + std::string(c.doctype) + ">\n";
        xml += "<" + std::string(c.root) + "><para>text</para></" + c.root + ">";
        // Each case gets its own file, so every open makes a new document and none reuses an
        // earlier one.
        std::string path = "C:\\Docs\\case" + std::to_string(++n) + ".xml";
        fmsim::writeFile(session(), path, xml);
        F_ObjHandleT doc = open(path, c.param);
        ASSERT_NE(doc, 0u) << path << " " << session().console;
        EXPECT_EQ(model(doc).structApp, c.keeps) << path;
        // Read with a template, "para" is a tag its catalog lacks;
        // without one, every tag is made for the catalog on reading, and
        // "para" holds text, so it makes paragraphs.
        bool typed = std::string(c.app) == "Arbolet-Test" || std::string(c.app) == "Arbolet-Other";
        fmsim::ElementDef *para = model(doc).defByName("para");
        // When read through a template, the made definition for "para" stays out of the catalog
        // and has no paragraph format. When made on reading, it joins the catalog with "Body".
        EXPECT_EQ(para->inCatalog, !typed) << path;
        EXPECT_EQ(para->pgfFormat, typed ? "" : "Body") << path;
        // memo is defined either by Arbolet-Other's template catalog (other.fm) or because the
        // instance's own root element is memo and its definition was made on reading.
        EXPECT_EQ(model(doc).defByName("memo") != nullptr, std::string(c.app) == "Arbolet-Other" ||
                                                               std::string(c.root) == "memo")
            << path;
        EXPECT_EQ(model(doc).checkParagraphs(), "") << path;
        // With a template, the text is a Body paragraph not tied to para. Without one, the
        // paragraph belongs to the para element, so the dump shows its tag.
        EXPECT_EQ(fmsim::dumpParagraphs(session(), doc), "flow \"A\"\n  " + std::string(typed ? "Body " : "Body <para> ") + "\"text\"\n")
            << path;
    }
}

TEST_F(StructAppsTest, TheUsersDefinitionsReplaceFrameMakersOfTheSameNameAndAddTheirOwn)
{
    fmsim::writeFile(session(), kUserApps,
                     structAppsFm({{"Arbolet-Test", "mine", "C:\\Mine\\t.fm"}, {"Mine", "", ""}}));
    std::vector<fmsim::StructApp> apps = fmsim::readStructApps(session());
    std::vector<std::string> names;
    for (const auto &a : apps)
        names.push_back(a.name + (a.xml ? "" : " (SGML)") + " " + (a.doctypes.empty() ? "" : a.doctypes[0]) +
                        " " + a.templatePath);
    // The user's entries come first in their own order, followed by FrameMaker's entries whose
    // names the user did not take.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Arbolet-Test mine C:\\Mine\\t.fm",
                         "Mine  ",
                         "Arbolet-Memo memo ",
                         "Arbolet-SGML (SGML) report " + std::string(kHome) +
                             "\\Structure\\xml\\ArboletTest\\template.fm",
                     }));
    // FrameMaker's Arbolet-Test no longer takes the type "article".
    fmsim::writeFile(session(), "C:\\Docs\\a.xml", "<!DOCTYPE article><article/>");
    F_ObjHandleT doc = open("C:\\Docs\\a.xml");
    ASSERT_NE(doc, 0u);
    // With Arbolet-Test now taking only "mine", neither the DOCTYPE nor the root element "article"
    // matches any application.
    EXPECT_EQ(model(doc).structApp, "");
}

TEST_F(StructAppsTest, DefinitionsThatCannotBeReadAreReportedAndPassedOver)
{
    // A document that is well formed but has no StructureApplications content.
    fmsim::writeFile(session(), kUserApps, "<fm-document version=\"1\"><bogus/></fm-document>");
    std::vector<fmsim::StructApp> apps = fmsim::readStructApps(session());
    // The unreadable user file is skipped, leaving FrameMaker's three definitions in their usual
    // order.
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0].name, "Arbolet-Test");
    EXPECT_NE(session().console.find("Cannot read structure applications from " + std::string(kUserApps) + ": "),
              std::string::npos)
        << session().console;
    // Reading them leaves no document open.
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

TEST_F(StructAppsTest, ATableOpensAsATableThroughItsApplication)
{
    // The instance has no processing instruction. The expectations below show it is read through
    // Arbolet-Test.
    fmsim::writeFile(session(), "C:\\Docs\\prices.xml", hvtest::fixtureText("table_article.xml"));
    F_ObjHandleT doc = open("C:\\Docs\\prices.xml");
    ASSERT_NE(doc, 0u) << session().console;
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc),
              "flow \"A\" (main)\n"
              "  article [id=\"a1\"] [keywords=\"tables\",\"xml\"]\n"
              "    head\n"
              "      \"Prices\"\n"
              "    p\n"
              "      \"Before the \"\n"
              "      b\n"
              "        \"table\"\n"
              "      \" \"\n"
              "      b\n"
              "        \"here\"\n"
              "      \".\"\n"
              "    table [frame=\"all\"]\n"
              "      caption\n"
              "        \"Price list\"\n"
              "      thead\n"
              "        tr\n"
              "          th\n"
              "            \"Item\"\n"
              "          th\n"
              "            \"Price\"\n"
              "      tbody\n"
              "        tr\n"
              "          td [cols=\"1\"]\n"
              "            \"Tea\"\n"
              "          td\n"
              "            \"2\"\n"
              "        tr\n"
              "          td\n"
              "            \"Cake\"\n"
              "          td\n"
              "            p\n"
              "              \"3\"\n"
              "            p\n"
              "              \"or 4\"\n"
              "    graphic [file=\"logo.png\"]\n"
              "    note [lang=\"en\"]\n"
              "      \"Not defined by the application\"\n");
    // Inline b text is merged into its p's paragraph. The note's text is a plain Body paragraph
    // because note has no definition. The last p elements inside a cell each make their own cell
    // paragraph.
    EXPECT_EQ(fmsim::dumpParagraphs(session(), doc),
              "flow \"A\"\n"
              "  Heading1 <head> \"Prices\"\n"
              "  Body <p> \"Before the table here.\"\n"
              "  title TableTitle <caption> \"Price list\"\n"
              "  cell CellHeading <th> \"Item\"\n"
              "  cell CellHeading <th> \"Price\"\n"
              "  cell CellBody <td> \"Tea\"\n"
              "  cell CellBody <td> \"2\"\n"
              "  cell CellBody <td> \"Cake\"\n"
              "  cell Body <p> \"3\"\n"
              "  cell Body <p> \"or 4\"\n"
              "  Body \"Not defined by the application\"\n"
              // The graphic element's frame imports the file it names.
              "    at 0: anchored frame, 1 graphic\n");
    EXPECT_EQ(model(doc).checkParagraphs(), "");
    EXPECT_EQ(model(doc).structApp, "Arbolet-Test");
    // The template's catalog and formats came with it, its text did not.
    EXPECT_NE(F_ApiGetNamedObject(doc, FO_TblFmt, "Format A"), 0u);
    EXPECT_EQ(F_ApiGetInt(doc, F_ApiGetNamedObject(doc, FO_ElementDef, "td"), FP_ElementDefType), FV_FO_TBL_CELL);

    // The table and its parts stand behind the elements.
    F_ObjHandleT tblElem = find(doc, root(doc), "table");
    EXPECT_EQ(F_ApiGetInt(doc, tblElem, FP_ElementType), FV_FO_TBL);
    // FP_Object links the table element to the table object that holds the rows and cells.
    F_ObjHandleT tbl = F_ApiGetId(doc, tblElem, FP_Object);
    ASSERT_NE(tbl, 0u);
    // The document's table list is expected to hold exactly this one table.
    EXPECT_EQ(F_ApiGetId(0, doc, FP_FirstTblInDoc), tbl);
    EXPECT_EQ(F_ApiGetId(doc, tbl, FP_NextTblInDoc), 0u);
    EXPECT_EQ(F_ApiGetInt(doc, tbl, FP_TblTitlePosition), 1);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, tbl, FP_TblTag)), "Format A")
        << "a table takes its definition's table format";
    std::vector<int> rowTypes;
    std::vector<std::string> cells;
    for (F_ObjHandleT row = F_ApiGetId(doc, tbl, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
        EXPECT_EQ(F_ApiGetId(doc, row, FP_RowTbl), tbl);
        rowTypes.push_back(F_ApiGetInt(doc, row, FP_RowType));
        for (F_ObjHandleT cell = F_ApiGetId(doc, row, FP_FirstCellInRow); cell;
             cell = F_ApiGetId(doc, cell, FP_NextCellInRow)) {
            EXPECT_EQ(F_ApiGetId(doc, cell, FP_CellRow), row);
            F_ObjHandleT pgf = F_ApiGetId(doc, cell, FP_FirstPgf);
            // The element of a cell's first paragraph is the cell element, except where the cell
            // holds p elements. That is why the last cell reports "p" and not "td".
            cells.push_back(tag(doc, F_ApiGetId(doc, pgf, FP_Element)));
        }
    }
    // The row from thead is a heading row; both rows from tbody are body rows.
    EXPECT_EQ(rowTypes, (std::vector<int>{FV_ROW_HEADING, FV_ROW_BODY, FV_ROW_BODY}));
    EXPECT_EQ(cells, (std::vector<std::string>{"th", "th", "td", "td", "td", "p"}));
    F_ObjHandleT graphicElem = find(doc, root(doc), "graphic");
    EXPECT_EQ(F_ApiGetInt(doc, graphicElem, FP_ElementType), FV_FO_GRAPHIC);
    F_ObjHandleT frame = F_ApiGetId(doc, graphicElem, FP_Object);
    F_ObjHandleT image = F_ApiGetId(doc, frame, FP_FirstGraphicInFrame);
    EXPECT_EQ(F_ApiGetObjectType(doc, image), FO_Inset);
    // The fixture writes file="logo.png". It is resolved against the instance's folder, C:\Docs.
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, image, FP_InsetFile)), "C:\\Docs\\logo.png")
        << "a relative file is named from the instance's folder";

    // A list attribute holds the words; an undefined element and an
    // attribute that the definition lacks are kept as they came.
    F_AttributesT attrs = F_ApiGetAttributes(doc, root(doc));
    // The root has id and keywords. keywords comes second, and its list value splits into the two
    // words "tables" and "xml".
    ASSERT_EQ(attrs.len, 2u);
    EXPECT_EQ(std::string(attrs.val[1].name), "keywords");
    EXPECT_EQ(attrs.val[1].values.len, 2u);
    F_ApiDeallocateAttributes(&attrs);
    // note has no definition in the application, so its definition was made on reading and stays
    // outside the catalog.
    EXPECT_FALSE(model(doc).defByName("note")->inCatalog);
}

TEST_F(StructAppsTest, SavedAsXmlAndOpenedAgainTheDocumentIsTheSame)
{
    fmsim::writeFile(session(), "C:\\Docs\\prices.xml", hvtest::fixtureText("table_article.xml"));
    F_ObjHandleT doc = open("C:\\Docs\\prices.xml");
    ASSERT_NE(doc, 0u) << session().console;
    std::string tree = fmsim::dumpElementTree(session(), doc);
    std::string pgfs = fmsim::dumpParagraphs(session(), doc);
    // The save fails and returns 0 while C:\Out does not exist; once the folder is made, the same
    // save returns the document.
    ASSERT_EQ(save(doc, "C:\\Out\\prices.xml", FV_SaveFmtXml), 0u);   // no such folder
    fmsim::makeFolders(session(), "C:\\Out");
    ASSERT_EQ(save(doc, "C:\\Out\\prices.xml", FV_SaveFmtXml), doc);
    std::string saved = fmsim::readFile(session(), "C:\\Out\\prices.xml").value_or("");
    // rfind at position 0 checks that the file starts with this text. The keyword list is written
    // back joined by a space, and the processing instruction names the application the document
    // was read with.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<?hv-structure-application Arbolet-Test?>\n"
                          "<!DOCTYPE article SYSTEM \"article.dtd\">\n"
                          "<article id=\"a1\" keywords=\"tables xml\"><head>Prices</head>",
                          0),
              0u)
        << saved;
    // FF_CLOSE_MODIFIED closes the document without asking, even though it has changed.
    ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);

    F_ObjHandleT again = open("C:\\Out\\prices.xml");
    ASSERT_NE(again, 0u) << session().console;
    EXPECT_EQ(model(again).structApp, "Arbolet-Test");
    // The graphic outside the new instance's folder is named by its full
    // path, so that it is still the same file.
    const std::string moved = "graphic [file=\"C:\\Docs\\logo.png\"]";
    EXPECT_NE(saved.find("<graphic file=\"C:\\Docs\\logo.png\"/>"), std::string::npos) << saved;
    const std::string asRead = "graphic [file=\"logo.png\"]";
    ASSERT_NE(tree.find(asRead), std::string::npos);
    // The only expected difference from the first tree is the graphic's attribute, which now holds
    // the full path of the same file.
    tree.replace(tree.find(asRead), asRead.size(), moved);
    EXPECT_EQ(fmsim::dumpElementTree(session(), again), tree);
    EXPECT_EQ(fmsim::dumpParagraphs(session(), again), pgfs);
    EXPECT_EQ(model(again).checkParagraphs(), "");
    EXPECT_NE(F_ApiGetId(0, again, FP_FirstTblInDoc), 0u);
    // A plain save writes it back to its own file, the same again.
    EXPECT_EQ(save(again, "", FV_SaveFmtBinary), again);
    EXPECT_EQ(fmsim::readFile(session(), "C:\\Out\\prices.xml").value_or(""), saved);
}

TEST_F(StructAppsTest, AGraphicsFileIsNamedFromTheInstancesFolderAndFollowsItsSaves)
{
    fmsim::makeFolders(session(), "C:\\Other");
    fmsim::makeFolders(session(), "C:\\Docs\\Images");
    fmsim::writeFile(session(), "C:\\Docs\\Images\\a.png", "png");
    fmsim::writeFile(session(), "C:\\Docs\\guide.xml",
                     "<!DOCTYPE article SYSTEM \"article.dtd\">\n"
                     "<article><graphic file=\"images\\a.png\"/><graphic/></article>");
    F_ObjHandleT doc = open("C:\\Docs\\guide.xml");
    ASSERT_NE(doc, 0u) << session().console;
    F_ObjHandleT first = find(doc, root(doc), "graphic");
    F_ObjHandleT image = F_ApiGetId(doc, F_ApiGetId(doc, first, FP_Object), FP_FirstGraphicInFrame);
    // "images\a.png" is resolved against C:\Docs, and the name that results carries the folder's
    // own spelling, "Images".
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, image, FP_InsetFile)), "C:\\Docs\\Images\\a.png");
    F_ObjHandleT second = F_ApiGetId(doc, first, FP_NextSiblingElement);
    EXPECT_EQ(F_ApiGetId(doc, F_ApiGetId(doc, second, FP_Object), FP_FirstGraphicInFrame), 0u)
        << "a graphic element naming no file has an empty frame";

    // Where the file is (case aside) below the instance's folder, it is
    // named from there; elsewhere by its full path.
    struct Case {
        const char *path;
        const char *written;
    } cases[] = {
        {"C:\\Docs\\copy.xml", "<graphic file=\"Images\\a.png\"/><graphic/>"},
        {"c:\\docs\\images\\copy.xml", "<graphic file=\"a.png\"/><graphic/>"},
        {"C:\\Other\\copy.xml", "<graphic file=\"C:\\Docs\\Images\\a.png\"/><graphic/>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Each save re-targets `doc` at c.path, so the next case saves from there.
        ASSERT_EQ(save(doc, c.path, FV_SaveFmtXml), doc);
        std::string saved = fmsim::readFile(session(), c.path).value_or("");
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
        // (The save made the document that file: a copy beside it is
        // opened as a new document.)
        std::string beside = c.path;
        // Replaces "copy" with "again", for example giving c:\docs\images\again.xml, so the open
        // reads the saved text as a separate document.
        beside.replace(beside.rfind("copy"), 4, "again");
        fmsim::writeFile(session(), beside, saved);
        F_ObjHandleT again = open(beside);
        ASSERT_NE(again, doc);
        ASSERT_NE(again, 0u) << session().console;
        F_ObjHandleT g = F_ApiGetId(again, find(again, root(again), "graphic"), FP_Object);
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(again, F_ApiGetId(again, g, FP_FirstGraphicInFrame),
                                                    FP_InsetFile)),
                  "C:\\Docs\\Images\\a.png")
            << "the same file, wherever the instance went";
        // Each reopened copy is closed before the next case, so it cannot be confused with a later
        // open.
        F_ApiClose(again, FF_CLOSE_MODIFIED);
    }

    // A graphic copied in has no file: the element's own attribute (the
    // application declares it) is written as it was read.
    F_ApiSetString(doc, image, FP_InsetFile, "");
    ASSERT_EQ(FA_errno, FE_Success);
    ASSERT_EQ(save(doc, "C:\\Other\\copied.xml", FV_SaveFmtXml), doc);
    EXPECT_NE(fmsim::readFile(session(), "C:\\Other\\copied.xml").value_or("").find(
                  "<graphic file=\"images\\a.png\"/>"),
              std::string::npos);
}

TEST_F(StructAppsTest, ASaveNamingAnApplicationWritesItAndTheNextOpenTakesIt)
{
    fmsim::writeFile(session(), "C:\\Docs\\plain.xml", "<article><p>one</p></article>");
    // No DOCTYPE, but the highest-level element is a type of Arbolet-Test.
    F_ObjHandleT doc = open("C:\\Docs\\plain.xml");
    ASSERT_NE(doc, 0u);
    // The save names Arbolet-Memo, and the processing instruction is written right before the root
    // element.
    ASSERT_EQ(save(doc, "C:\\Docs\\memo.xml", FV_SaveFmtXml, "Arbolet-Memo"), doc);
    std::string saved = fmsim::readFile(session(), "C:\\Docs\\memo.xml").value_or("");
    EXPECT_NE(saved.find("<?hv-structure-application Arbolet-Memo?>\n<article>"), std::string::npos) << saved;
    ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);
    F_ObjHandleT again = open("C:\\Docs\\memo.xml");
    ASSERT_NE(again, 0u);
    // Arbolet-Memo has no template: its elements are made on reading.
    EXPECT_EQ(model(again).structApp, "Arbolet-Memo");
    // Arbolet-Memo has no template, so p's definition is made on reading and gets the "Body"
    // format.
    EXPECT_EQ(model(again).defByName("p")->pgfFormat, "Body");
}

TEST_F(StructAppsTest, AnApplicationWhoseTemplateCannotBeReadFailsTheOpen)
{
    const std::string home = kHome;
    fmsim::writeFile(session(), home + "\\Structure\\book.fm",
                     "<fm-book version=\"1\" root=\"Book\"></fm-book>");
    // Three applications whose templates fail differently: a missing file, a book, and a relative
    // name resolved beside the user's definitions file, whose text is not a valid document.
    fmsim::writeFile(session(), kUserApps,
                     structAppsFm({{"Missing", "m", "C:\\Gone\\t.fm"},
                                   {"Book", "b", "$STRUCTDIR\\book.fm"},
                                   {"Broken", "x", "broken.fm"}}));   // beside the user's file
    fmsim::writeFile(session(), "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\broken.fm",
                     "<fm-document version=\"1\"><x/></fm-document>");
    struct Case {
        const char *root;
        std::string why;
    } cases[] = {
        {"m", "the template C:\\Gone\\t.fm of the structure application \"Missing\" cannot be read"},
        {"b", "the template " + home + "\\Structure\\book.fm of the structure application \"Book\": it is a book"},
        {"x", "the template C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\broken.fm of the "
              "structure application \"Broken\": line 1: unexpected <x> in <fm-document>"},
    };
    for (const Case &c : cases) {
        std::string path = "C:\\Docs\\" + std::string(c.root) + ".xml";
        // Each instance is just a root element, which matches its application through that
        // application's DOCTYPE.
        fmsim::writeFile(session(), path, "<" + std::string(c.root) + "/>");
        // The console is cleared so that the check below matches exactly this open's one message.
        session().console.clear();
        EXPECT_EQ(open(path), 0u) << path;
        EXPECT_EQ(FA_errno, FE_BadParameter);
        EXPECT_EQ(session().console, "Cannot open " + path + ": " + c.why + "\n");
        // A failed template read must not leave the instance, or the template itself, open.
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u) << "nothing is left open";
    }
}

// Structure that the table model does not expect (text and cells where
// rows belong, a row outside any part) still opens, with consistent
// paragraphs, and writes back the same.
TEST_F(StructAppsTest, TablesOfOddStructureOpenAndRoundTrip)
{
    // Loose text in a table body, a caption after a row, a cell and a row outside any table, and a
    // table nested in a cell.
    const char *odd[] = {
        "<article><table><tbody>loose<td>c</td></tbody></table></article>",
        "<article><table><tr><td>a</td></tr><caption>late</caption></table></article>",
        "<article><td>alone</td><tr><td>x</td></tr><table/></article>",
        ("<article><table><tbody><tr><td><table><tbody><tr><td>in</td></tr></tbody></table></td></tr></tbody>"
         "</table></article>"),
    };
    int n = 0;
    for (const char *xml : odd) {
        std::string path = "C:\\Docs\\odd" + std::to_string(++n) + ".xml";
        fmsim::writeFile(session(), path, xml);
        F_ObjHandleT doc = open(path);
        ASSERT_NE(doc, 0u) << xml;
        EXPECT_EQ(model(doc).checkParagraphs(), "") << xml;
        std::string tree = fmsim::dumpElementTree(session(), doc);
        // An empty path writes the XML back over the instance it was read from, so reopening
        // `path` reads what was saved.
        ASSERT_EQ(save(doc, "", FV_SaveFmtXml), doc);
        ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);
        F_ObjHandleT again = open(path);
        ASSERT_NE(again, 0u) << xml;
        EXPECT_EQ(fmsim::dumpElementTree(session(), again), tree) << xml;
    }
}

} // namespace
