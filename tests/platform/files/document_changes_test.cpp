// document_changes_test.cpp -- what a save writes of the simulated model:
// every change marks the document changed and reads back after a save;
// calls through a closed document fail; nesting to the format's limit and
// a clear message beyond it; the loader's reason on the host's console;
// entities in a file's attributes expand within bounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

// Fixture for the change tests: build() makes one chapter with named elements and named objects to
// change, and reread() proves that a save writes everything it holds in a form that reads back the
// same.
class DocumentChangesTest : public hvtest::SimTest {
public:
    // Builds Chapter > Para "p" holding the text "One" and a marker element "mark", then adds the
    // variable format "Version" and the marker type "Index" that the change cases edit.
    F_ObjHandleT build()
    {
        builder_ = std::make_unique<hvtest::DocBuilder>(session());
        builder_->def("Para", "Body").def("Mark", "", FV_FO_MARKER);
        doc_ = builder_->build(E("Chapter", {E("Para", {T("One"), E("Mark").as("mark")}).as("p")}).as("root"));
        fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc_);
        d.addNamed(FO_VarFmt, "Version").store(FP_Fmt, std::string("1"));
        d.addNamed(FO_MarkerType, "Index");
        // Cleared after the named objects are added, so each case's first read of FP_DocIsModified
        // is 0 and a later 1 can only come from the change under test.
        d.modified = false;
        return doc_;
    }
    // Looks up the handles named with .as() in build(), so it needs build() to have run first;
    // otherwise builder_ is still null.
    F_ObjHandleT operator[](const std::string &n) const { return (*builder_)[n]; }
    // The paragraph object is the one at the beginning of element p's text range, taken from the
    // range's first location.
    F_ObjHandleT pgf() { return F_ApiGetTextRange(doc_, (*this)["p"], FP_TextRange).beg.objId; }
    // Round trip: write the XML, load it as a second document, write that again and expect the
    // same text. Equal output shows every written value was read back. The first text is returned
    // for the callers' substring checks.
    std::string reread()
    {
        std::string xml = fmsim::writeDocumentXml(session(), doc_);
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\again.fm");
        // On a failed load r.error carries the loader's reason; the test goes on with r.doc 0, so
        // the later comparison fails as well.
        EXPECT_NE(r.doc, 0u) << r.error;
        std::string again = fmsim::writeDocumentXml(session(), r.doc);
        // The reloaded copy is closed with FF_CLOSE_MODIFIED so it does not stay open in the
        // session.
        F_ApiClose(r.doc, FF_CLOSE_MODIFIED);
        EXPECT_EQ(again, xml);
        return xml;
    }

    // Handle of the document under test; 0 until build() or a test sets it.
    F_ObjHandleT doc_ = 0;
    std::unique_ptr<hvtest::DocBuilder> builder_;
};

TEST_F(DocumentChangesTest, EveryChangeASaveWritesMarksTheDocumentAndReadsBack)
{
    // One change: a name for the trace, the API calls that make it, and a fragment that must
    // appear in the saved XML.
    struct Case {
        const char *what;
        std::function<void(DocumentChangesTest &)> change;
        const char *written;     // in the saved file
    };
    const Case cases[] = {
        {"element label", [](DocumentChangesTest &t) { F_ApiSetString(t.doc_, t["p"], FP_ContextLabel, "L1"); },
         "label=\"L1\""},
        {"collapsed", [](DocumentChangesTest &t) { F_ApiSetInt(t.doc_, t["p"], FP_ElementIsCollapsed, 1); },
         "collapsed=\"yes\""},
        {"variable definition",
         [](DocumentChangesTest &t) {
             F_ObjHandleT v = F_ApiGetNamedObject(t.doc_, FO_VarFmt, "Version");
             F_ApiSetString(t.doc_, v, FP_Fmt, "2.40");
         },
         "definition=\"2.40\""},
        {"marker text",
         [](DocumentChangesTest &t) {
             F_ObjHandleT m = F_ApiGetId(t.doc_, t["mark"], FP_Object);
             F_ApiSetString(t.doc_, m, FP_MarkerText, "see also");
         },
         "marker-text=\"see also\""},
        {"marker type",
         [](DocumentChangesTest &t) {
             F_ObjHandleT m = F_ApiGetId(t.doc_, t["mark"], FP_Object);
             F_ApiSetId(t.doc_, m, FP_MarkerTypeId, F_ApiGetNamedObject(t.doc_, FO_MarkerType, "Index"));
         },
         "marker-type=\"Index\""},
        {"paragraph format", [](DocumentChangesTest &t) { F_ApiSetString(t.doc_, t.pgf(), FP_Name, "Note"); },
         "<paragraph-props at=\"0\" format=\"Note\"/>"},
        {"paragraph number", [](DocumentChangesTest &t) { F_ApiSetString(t.doc_, t.pgf(), FP_PgfNumber, "1.1"); },
         "number=\"1.1\""},
    };
    // Each case starts a new session and builds anew, so changes made by earlier cases do not
    // reach this case's modified flag or file.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        startSession();
        build();
        // An ASSERT, because if the new document already read as modified, the check after the
        // change would prove nothing.
        ASSERT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 0);
        c.change(*this);
        EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 1);
        // reread() checks the round trip; find() then checks that this change's own attribute is
        // in the written file.
        EXPECT_NE(reread().find(c.written), std::string::npos);
        // Closing without saving needs the question.
        EXPECT_EQ(F_ApiClose(doc_, 0), FE_DocModified);
    }
}

// Moving the window and hiding it are view settings: the document must still read as unmodified.
TEST_F(DocumentChangesTest, ViewChangesLeaveTheDocumentUnchanged)
{
    build();
    F_ApiSetInt(0, doc_, FP_ScreenX, 40);
    F_ApiSetInt(0, doc_, FP_IsOnScreen, 0);
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 0);
}

// An object handle is only valid with the document it belongs to. A closed document's id fails
// every call with FE_BadDocId, including calls that use an object handle that was valid before the
// close.
TEST_F(DocumentChangesTest, PropertyCallsThroughAClosedOrForeignDocumentFail)
{
    build();
    F_ObjHandleT p = (*this)["p"];
    F_ObjHandleT other = hvtest::DocBuilder(session(), "C:\\other.fm").build(E("Chapter"));
    // FA_errno is reset before each failing call, so each check sees that call's error alone.
    FA_errno = 0;
    EXPECT_EQ(F_ApiGetId(other, p, FP_ParentElement), 0u);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    EXPECT_EQ(F_ApiGetId(doc_, p, FP_ParentElement), (*this)["root"]);
    // The flow handle is taken while other is open, so the set after the close uses a handle that
    // really existed.
    F_ObjHandleT flow = F_ApiGetId(0, other, FP_MainFlowInDoc);
    ASSERT_EQ(F_ApiClose(other, FF_CLOSE_MODIFIED), FE_Success);
    FA_errno = 0;
    F_ApiSetString(other, flow, FP_Name, "B");
    EXPECT_EQ(FA_errno, FE_BadDocId);
    FA_errno = 0;
    // The get returns 0 and sets FE_BadDocId, so a 0 read from a closed document cannot be taken
    // for a real value.
    EXPECT_EQ(F_ApiGetInt(other, other, FP_DocIsModified), 0);
    EXPECT_EQ(FA_errno, FE_BadDocId);
}

// Nesting: the format holds 400 levels of elements; a file with more
// fails with a message that says so and where, and a document built
// deeper is not saved into a file that could not be read back.
TEST_F(DocumentChangesTest, NestingReadsAndWritesToTheLimitAndNoFurther)
{
    for (int levels : {399, 400, 401}) {
        SCOPED_TRACE(levels);
        std::string xml = "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\">\n";
        for (int i = 0; i < levels; ++i)
            xml += "<element tag=\"S\">\n";
        xml += "<text>deep</text>";
        for (int i = 0; i < levels; ++i)
            xml += "</element>";
        xml += "</flow></fm-document>\n";
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\deep.fm");
        if (levels <= 400) {
            ASSERT_NE(r.doc, 0u) << r.error;
            // Up to 400 levels the loaded document fits the format, and a save of it must load
            // into the same element tree.
            EXPECT_TRUE(fmsim::fitsTheFormat(session(), r.doc));
            std::string again = fmsim::writeDocumentXml(session(), r.doc);
            fmsim::LoadResult r2 = fmsim::loadDocumentXml(session(), again, "C:\\deep2.fm");
            ASSERT_NE(r2.doc, 0u) << r2.error;
            EXPECT_EQ(fmsim::dumpElementTree(session(), r2.doc), fmsim::dumpElementTree(session(), r.doc));
            if (levels == 400) {
                // One level more through the API: the save refuses it.
                fmsim::Document &d = *session().area<fmsim::DocState>().doc(r.doc);
                F_ObjHandleT e = d.flow(d.mainFlow)->root;
                while (F_ObjHandleT c = F_ApiGetId(r.doc, e, FP_FirstChildElement)) {
                    if (!F_ApiGetId(r.doc, c, FP_ElementDef))
                        break;
                    e = c;
                }
                // A new element at the start of e, with e's definition, is nested one level deeper
                // than any level the file held.
                F_ElementLocT at{e, 0, 0};
                ASSERT_NE(F_ApiNewElementInHierarchy(r.doc, F_ApiGetId(r.doc, e, FP_ElementDef), &at), 0u);
                EXPECT_FALSE(fmsim::fitsTheFormat(session(), r.doc));
                // Only a failure is required; the exact error code the refused save returns is not
                // checked.
                EXPECT_NE(fmsim::saveFile(session(), r.doc, "C:\\deep.fm", FV_SaveFmtBinary, ""), FE_Success);
            }
        } else {
            EXPECT_EQ(r.doc, 0u);
            // The open yields no document, and the reason gives the line and the limit.
            EXPECT_EQ(r.error, "line 402: elements nested deeper than 400 levels");
        }
    }
}

TEST_F(DocumentChangesTest, AFailedOpenTellsTheConsoleTheFileLineAndReason)
{
    std::string xml = "<fm-document version=\"1\">\n<flow name=\"A\">\n<element tag=\"P\">\n"
                      "<text color=\"Mauve\">x</text>\n</element>\n</flow>\n</fm-document>\n";
    fmsim::writeFile(session(), "C:\\Docs\\bad.fm", xml);
    FA_errno = 0;
    // ret may be set even when the open fails, so it is freed whenever it is non-null.
    F_PropValsT *ret = nullptr;
    EXPECT_EQ(F_ApiOpen("C:\\Docs\\bad.fm", nullptr, &ret), 0u);
    if (ret)
        F_ApiDeallocatePropVals(ret);
    EXPECT_NE(FA_errno, 0);
    EXPECT_NE(session().console.find("Cannot open C:\\Docs\\bad.fm: line 4: unknown colour Mauve\n"),
              std::string::npos)
        << session().console;
}

// Entities in a document file's attributes expand, but only so far: a
// few levels of nested references, each expanding to 300 KB, referenced
// from many elements, or ten levels (3 GB) from one, stop the open.
TEST_F(DocumentChangesTest, AttributeEntitiesExpandWithinTheBoundsOfTheFile)
{
    // Entity l0 is "lol" (3 bytes) and each l(k) holds ten references to l(k-1), so l(k) expands
    // to 3·10^k bytes. The chapter's label uses "who", which nests "name". Each of the given
    // number of P elements has a label of the top level.
    auto file = [](int levels, int elements) {
        std::string xml = "<!DOCTYPE fm-document [<!ENTITY who \"HV &name;\"><!ENTITY name \"Arbolet\">"
                          "<!ENTITY l0 \"lol\">";
        for (int level = 1; level <= levels; ++level) {
            xml += "<!ENTITY l" + std::to_string(level) + " \"";
            for (int i = 0; i < 10; ++i)
                xml += "&l" + std::to_string(level - 1) + ";";
            xml += "\">";
        }
        xml += "]>\n<fm-document version=\"1\"><flow name=\"A\" main=\"yes\">\n<element tag=\"Chapter\" label=\"&who;\">\n";
        for (int i = 0; i < elements; ++i)
            xml += "<element tag=\"P\" label=\"&l" + std::to_string(levels) + ";\"/>";
        return xml + "\n</element></flow></fm-document>\n";
    };
    // file(3, 2): each label expands to 3000 bytes, 1000 "lol". file(5, 3000): 300 KB per label
    // times 3000 labels. file(9, 1): one label of 3·10^9 bytes.
    fmsim::writeFile(session(), "C:\\Docs\\ok.fm", file(3, 2));
    fmsim::writeFile(session(), "C:\\Docs\\many.fm", file(5, 3000));
    fmsim::writeFile(session(), "C:\\Docs\\deep.fm", file(9, 1));
    F_PropValsT *ret = nullptr;
    F_ObjHandleT doc = F_ApiOpen("C:\\Docs\\ok.fm", nullptr, &ret);
    if (ret)
        F_ApiDeallocatePropVals(ret);
    ASSERT_NE(doc, 0u) << session().console;
    F_ObjHandleT chapter = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    // The chapter's label "HV &name;" expands through the second entity to "HV Arbolet".
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, chapter, FP_ContextLabel)), "HV Arbolet");
    F_ObjHandleT p = F_ApiGetId(doc, chapter, FP_FirstChildElement);
    std::string laughs;
    for (int i = 0; i < 1000; ++i)
        laughs += "lol";
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, p, FP_ContextLabel)), laughs);
    // The expected bound for many.fm is 100 times this file's own size, so it is read from the
    // written file rather than fixed here.
    const std::string many = fmsim::readFile(session(), "C:\\Docs\\many.fm").value_or("");
    // The two refusals name different bounds: 100 times the file's size for many.fm and 1048576
    // bytes for deep.fm.
    const struct {
        const char *path;
        std::string reason;
    } refused[] = {
        {"C:\\Docs\\many.fm", "line 4: entities expand to more than " + std::to_string(100 * many.size()) + " bytes"},
        {"C:\\Docs\\deep.fm", "line 4: entities expand to more than 1048576 bytes"},
    };
    for (const auto &r : refused) {
        // Cleared so that a message left by an earlier open cannot satisfy this file's find().
        session().console.clear();
        EXPECT_EQ(F_ApiOpen(r.path, nullptr, &ret), 0u) << r.path;
        if (ret)
            F_ApiDeallocatePropVals(ret);
        EXPECT_NE(session().console.find(std::string("Cannot open ") + r.path + ": " + r.reason + "\n"),
                  std::string::npos)
            << session().console;
    }
}

} // namespace

namespace {

// Text saves flatten elements. Text in the child Emph joins its paragraph's line, "\n" in text
// ends a line, every line ends in CRLF, and the empty Para gives an empty line.
TEST_F(DocumentChangesTest, SavedAsTextEachParagraphIsALine)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").def("Emph");
    doc_ = b.build(E("Chapter", {E("Para", {T("one "), E("Emph", {T("two")}), T(" three")}),
                                 E("Para", {T("line\nbreak")}), E("Para")}));
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\out.txt", FV_SaveFmtText, ""), FE_Success);
    EXPECT_EQ(fmsim::readFile(session(), "C:\\out.txt").value_or(""), "one two three\r\nline\r\nbreak\r\n\r\n");
}

TEST_F(DocumentChangesTest, CopiedTextKeepsItsColourAndCharacterFormat)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body");
    doc_ = b.build(E("Chapter", {E("Para", {T("red")}).as("p"), E("Para").as("q")}));
    fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc_);
    // Red is a new named colour. The colour and the character tag are set over all of p's text,
    // which is then selected and copied.
    F_ObjHandleT red = F_ApiNewNamedObject(doc_, FO_Color, "Red");
    F_TextRangeT r = F_ApiGetTextRange(doc_, b["p"], FP_TextRange);
    F_PropValT colour{};
    colour.propIdent.num = FP_Color;
    colour.propVal.valType = FT_Id;
    colour.propVal.u.ival = IntT(red);
    F_ApiSetTextPropVal(doc_, &r, &colour);
    F_PropValT tag{};
    tag.propIdent.num = FP_CharTag;
    tag.propVal.valType = FT_String;
    tag.propVal.u.sval = const_cast<StringT>("Emphasis");
    F_ApiSetTextPropVal(doc_, &r, &tag);
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &r);
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
    // The paste goes to the start of q, and the properties are read at that same location.
    ASSERT_TRUE(fmsim::selectAsUser(d, b["q"], fmsim::UserSelection::Start));
    ASSERT_EQ(F_ApiPaste(doc_, 0), FE_Success);
    F_TextLocT at = F_ApiGetTextRange(doc_, b["q"], FP_TextRange).beg;
    F_PropValT got = F_ApiGetTextPropVal(doc_, &at, FP_Color);
    EXPECT_EQ(F_ObjHandleT(got.propVal.u.ival), red);
    F_PropValT fmt = F_ApiGetTextPropVal(doc_, &at, FP_CharTag);
    EXPECT_STREQ(fmt.propVal.u.sval, "Emphasis");
    // The string returned by the get is allocated for the caller and freed here; the colour value
    // holds no allocation.
    F_ApiDeallocateString(&fmt.propVal.u.sval);
}

} // namespace
